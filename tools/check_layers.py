#!/usr/bin/env python3
"""Fails when a source or test file includes a layer above its own.

Layers from the bottom: platform, ui, refdata, rates, the features (pricing, directory,
fastlookup, utilities), shell. A file may include its own layer and those below it; a
feature never includes another feature. src/main.cpp may include anything, and the test
folders that are no layer (support, data, e2e) are not checked.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

LEVELS = {
    "platform": 0,
    "ui": 1,
    "refdata": 2,
    "rates": 3,
    "pricing": 4,
    "directory": 4,
    "fastlookup": 4,
    "utilities": 4,
    "shell": 5,
}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')


def allowed(own, target):
    return target == own or LEVELS[target] < LEVELS[own]


def violations(root):
    found = []
    for top in ("src", "tests"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(root)
            if len(rel.parts) < 3 or rel.parts[1] not in LEVELS:
                continue  # src/main.cpp, and the test folders that are no layer
            own = rel.parts[1]
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(1) in LEVELS and not allowed(own, match.group(1)):
                    found.append(f"{rel}:{number}: {own} includes {match.group(1)}: {line.strip()}")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    if not (root / "src").is_dir():
        print(f"check_layers: no src/ under {root}", file=sys.stderr)
        return 2
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"check_layers: {len(found)} include(s) reach a layer above their own")
        return 1
    print("check_layers: every include stays in its layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
