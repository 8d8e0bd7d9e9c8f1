"""Builds the reference files that TELO reads, from public numbering and place data."""
