"""The delivered reference data made k times larger, for timing lookups deep in large data:
every area code of AREACODE.BIN holds its cities k times (the copies named "CITY 2" ...
"CITY k"), every country of INTLCODE.BIN likewise (as far as its five-character count
allows), and ZONES.DAT names the zone of every record of both, so that the zones are in
use all the way down. Every other file is the delivered one.

    scaled_data.py DATA_FOLDER K OUTPUT_FOLDER
"""

import os
import shutil
import sys

AREA_RECORD = 61
COUNTRY_RECORD = 81
MOST_COUNTRY_RECORDS = 99999  # record 1 holds the count in five characters


def read_zones(folder):
    """{section: {record: (code, city, zone)}} of ZONES.DAT."""
    zones, section = {}, None
    with open(os.path.join(folder, "ZONES.DAT"), encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line.startswith("** "):
                section = line[3:].split(",")[0].strip()
                if section == "END":
                    break
                zones.setdefault(section, {})
                continue
            parts = line.split(",")
            if section is None or len(parts) < 4 or not parts[0].strip().isdigit():
                continue
            zones[section][int(parts[0])] = parts[-1].strip()
    return zones


def named(name, copy):
    """The city name of copy `copy` (from 2), within the 30 characters of the field."""
    suffix = " %d" % copy
    return (name.rstrip()[:30 - len(suffix)] + suffix).ljust(30)


def groups(records, code_of):
    """Runs of consecutive records with the same code, as (first index, last index + 1)."""
    runs, start = [], 0
    for i in range(1, len(records) + 1):
        if i == len(records) or code_of(records[i]) != code_of(records[start]):
            runs.append((start, i))
            start = i
    return runs


def scale_area_file(folder, out, k, zones):
    with open(os.path.join(folder, "AREACODE.BIN"), "rb") as f:
        data = f.read()
    count = len(data) // AREA_RECORD
    records = [data[i * AREA_RECORD:(i + 1) * AREA_RECORD] for i in range(count - 2)]
    tail = data[(count - 2) * AREA_RECORD:]
    lines, body = [], []
    for start, end in groups(records, lambda r: r[0:3]):
        for copy in range(1, k + 1):
            for i in range(start, end):
                record = records[i]
                if copy > 1:
                    city = named(record[27:57].decode("latin-1"), copy).encode("latin-1")
                    record = record[:27] + city + record[57:]
                body.append(record)
                zone = zones.get(i + 1)
                if zone:
                    lines.append('%d,%s,"%s",%s' % (len(body), record[0:3].decode("latin-1").strip(),
                                                    record[27:57].decode("latin-1").strip(), zone))
    with open(os.path.join(out, "AREACODE.BIN"), "wb") as f:
        f.write(b"".join(body) + tail)
    return lines


def scale_country_file(folder, out, k, zones):
    with open(os.path.join(folder, "INTLCODE.BIN"), "rb") as f:
        data = f.read()
    n = int(float(data[:5].decode("latin-1").strip() or 0))
    records = [data[i * COUNTRY_RECORD:(i + 1) * COUNTRY_RECORD] for i in range(1, n + 1)]
    k = max(1, min(k, MOST_COUNTRY_RECORDS // max(1, n)))
    lines, body = [], []
    for start, end in groups(records, lambda r: r[0:4]):
        for copy in range(1, k + 1):
            for i in range(start, end):
                record = records[i]
                if copy > 1:
                    city = named(record[25:55].decode("latin-1"), copy).encode("latin-1")
                    record = record[:25] + city + record[55:]
                body.append(record)
                zone = zones.get(i + 2)
                if zone:
                    lines.append('%d,%s,"%s",%s' % (len(body) + 1, record[0:4].decode("latin-1").strip(),
                                                    record[25:55].decode("latin-1").strip(), zone))
    first = data[:COUNTRY_RECORD]
    first = ("%5d" % len(body)).encode("latin-1") + first[5:]
    with open(os.path.join(out, "INTLCODE.BIN"), "wb") as f:
        f.write(first + b"".join(body) + data[(n + 1) * COUNTRY_RECORD:])
    return lines, k


def write_scaled(folder, k, out):
    """Writes the data k times larger into `out`; gives the factor INTLCODE.BIN could take."""
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(folder):
        # The reference files and the setup; no call log of a benchmark.
        if os.path.isfile(os.path.join(folder, name)) and not name.endswith(".csv"):
            shutil.copyfile(os.path.join(folder, name), os.path.join(out, name))
    zones = read_zones(folder)
    area_lines = scale_area_file(folder, out, k, zones.get("AREACODE.BIN", {}))
    country_lines, country_k = scale_country_file(folder, out, k, zones.get("INTLCODE.BIN", {}))
    with open(os.path.join(out, "ZONES.DAT"), "w", encoding="latin-1", newline="\n") as f:
        f.write("** AREACODE.BIN\n" + "\n".join(area_lines) + "\n** INTLCODE.BIN\n" + "\n".join(country_lines) +
                "\n** END\n")
    return country_k


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    write_scaled(sys.argv[1], int(sys.argv[2]), sys.argv[3])


if __name__ == "__main__":
    main()
