#!/usr/bin/python3
"""The delivered reference files read the way their formats describe them, the figures the
program should show for them, and the stored setup the end-to-end scripts start from:
one module the scripts share.
"""
import csv
import math
import os
import struct
import time

from tmux_harness import DATA_DIR as DATA

CENT = "\u00a2"


# ---- the delivered data, read the way the program's formats describe it ----

def fields(line):
    return next(csv.reader([line], skipinitialspace=True))


def read_prefixes():
    """(prefix, exchange code, exchange name) up to the 999 end record."""
    out = []
    with open(os.path.join(DATA, "PFIX619.DAT"), encoding="ascii") as f:
        for line in f:
            if not line.strip():
                continue
            p, code, name = fields(line.strip())[:3]
            if int(float(p)) == 999:
                break
            out.append((int(float(p)), code.strip(), name.strip()))
    return out


def first_minute_charge(code_a, code_b):
    with open(os.path.join(DATA, "MTRX619.DAT"), encoding="ascii") as f:
        lines = [l.rstrip("\n") for l in f]
    n = int(float(lines[0]))
    codes = [c.strip() for c in fields(lines[1])][:n]
    low, high = sorted([code_a, code_b])
    row = fields(lines[2 + codes.index(high)])
    assert row[0].strip() == high
    return float(row[1 + codes.index(low)])


def local_tariff(first):
    with open(os.path.join(DATA, "RATES619.DAT"), encoding="ascii") as f:
        lines = [l.rstrip("\n") for l in f]
    start = next(i for i, l in enumerate(lines) if l.startswith("** ") and
                 fields(l[3:])[0] == "PACIFIC BELL OF SAN DIEGO")
    header = fields(lines[start][3:])
    pairs = int(float(lines[start + 1]))
    for line in lines[start + 2:start + 2 + pairs]:
        k, a = (float(x) for x in fields(line)[:2])
        if k == first:
            return header[1], header[2], a
    raise AssertionError("no additional charge for %s" % first)


def period_text(key):
    names = ["", "", ""]
    with open(os.path.join(DATA, "HOUR.DAT"), encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if line == "** END":
                break
            if line.startswith("** "):
                names = (fields(line[3:]) + ["", "", ""])[:3]
            elif line.startswith(key + ","):
                return names, (fields(line)[1:] + ["", "", ""])[:3]
    raise AssertionError("no period key %s" % key)


# ---- the program's arithmetic on 4-byte reals and its cost pictures ----

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def half_up(x):
    return math.floor(x + 0.5)


def cost_text(cost):
    if cost > f32(0.999):
        return ("$%.2f" % (half_up(cost * 100) / 100)).rjust(9) + "   "
    return " " * 7 + ("%.1f" % (half_up(cost * 1000) / 10)).rjust(4) + " " + CENT


def first_charge(rate, factor):
    return f32(f32(f32(rate * 60) * factor) / 6000)


def sample_cost(first, additional, minutes, factor):
    seconds = f32(minutes * 60)
    extra = seconds - 60
    n = 0 if extra <= 0 else math.floor((60 - 1 + extra) / 60)
    part1 = f32(f32(first * 60) / 60)
    part2 = f32(f32(f32(additional * 60) * n) / 60)
    return f32(f32(f32(part1 + part2) * factor) / 100)


def at(rows, row, column, length):
    """`length` cells of a screen row from `column` (rows and columns from 1)."""
    return rows[row - 1].ljust(80)[column - 1:column - 1 + length]


# ---- the road ----

def setup_record(prefix=234, city="SAN DIEGO", modem_port=""):
    """TLSETUP.BIN: 16 records of 30 bytes for a caller on a local 619 exchange, with a
    modem on `modem_port` when one is named."""
    values = ["E2E TESTER", "619%s0142" % prefix, city, "CA", "H", "US", " 117.15", " 32.717", "-8", modem_port,
              " 7", " 0", " 1", "", "", " 8191"]
    return "".join(v.ljust(30)[:30] for v in values).encode("ascii")


def stand_in_printer(telo):
    """A default print destination, and an lp that keeps the job in printed.txt."""
    os.mkdir(telo.path("bin"))
    for name, body in (("lpstat", 'echo "system default destination: e2e"\n'),
                       ("lp", 'cat > "%s"\n' % telo.path("printed.txt"))):
        telo.write_file("bin/" + name, "#!/bin/sh\n" + body)
        os.chmod(telo.path("bin/" + name), 0o755)
    telo.env["PATH"] = telo.path("bin") + ":" + os.environ["PATH"]


def printed_job(telo, ending, timeout=10.0):
    """The job the stand-in lp kept, once it ends with `ending` (its form feed line)."""
    deadline = time.monotonic() + timeout
    while not (os.path.exists(telo.path("printed.txt")) and telo.read_file("printed.txt").endswith(ending)):
        if time.monotonic() >= deadline:
            raise AssertionError("nothing printed")
        time.sleep(0.02)
    return telo.read_file("printed.txt")

CALLER = (32.717, 117.15)   # as the stored setup places a San Diego caller
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]


# ---- the delivered data, read the way the program's formats describe them ----

def records(name, length):
    with open(os.path.join(DATA, name), "rb") as f:
        data = f.read().decode("ascii")
    return [data[i:i + length] for i in range(0, len(data) - length + 1, length)]


def number(text):
    head = text.strip().split(",")[0].split()
    try:
        return float(head[0]) if head else 0.0
    except ValueError:
        return 0.0


def long_date(yymmdd):
    yy, mm, dd = int(yymmdd[:2]), int(yymmdd[2:4]), int(yymmdd[4:6])
    return "%s %d, %d" % (MONTHS[mm - 1], dd, (2000 if yy < 50 else 1900) + yy)


def index_marks(rate_file):
    """(name, availability mark) of each service of a rate file, in index order."""
    recs = records(rate_file, 50)
    return [tuple(f.strip() for f in fields(recs[i][:40])[:2]) for i in range(1, int(number(recs[0][:40])) + 1)]


def service(rate_file, name):
    """(header fields, note, rows) of a service, as the front end reads its records."""
    recs = records(rate_file, 50)
    for i in range(1, int(number(recs[0][:40])) + 1):
        index = recs[i]
        if fields(index[:40])[0] == name:
            first, count = int(number(index[40:45])), int(number(index[45:50]))
            header = [f.strip() for f in fields(recs[first - 1][:40])]
            note = recs[first][:40].strip()
            return header, note, [fields(r) for r in recs[first + 1:first + count - 1]]
    raise AssertionError("no service %s in %s" % (name, rate_file))


def rates_by_key(rows, key):
    row = next(r for r in rows if r[0] == key)
    return [f32(f32(float(x)) / 100) for x in row[2:8]]


def rates_by_miles(rows, miles):
    row = next(r for r in rows if miles <= float(r[1]))
    return [f32(f32(float(x)) / 100) for x in row[2:8]]


def cities(code):
    """(record, fields) of every city of an area code."""
    recs = records("AREACODE.BIN", 61)[:-2]
    return [(n + 1, r) for n, r in enumerate(recs) if r[:3] == code]


def miles_to(city):
    lat, lon = number(city[19:24]) / 100, number(city[14:19]) / 100
    a, b, c, e = (math.radians(v) for v in (CALLER[0], lat, CALLER[1], lon))
    x = math.sin(a) * math.sin(b) + math.cos(a) * math.cos(b) * math.cos(abs(c - e))
    return math.acos(min(1.0, x)) * 3961.069


def state_name(abbreviation):
    with open(os.path.join(DATA, "ABBREV.DAT"), encoding="ascii") as f:
        items = [i for line in f for i in fields(line.strip()) if line.strip()]
    pairs = dict(zip(items[1::2], items[2::2]))
    return pairs[abbreviation]


def countries():
    recs = records("INTLCODE.BIN", 81)
    return recs[1:int(number(recs[0][:5])) + 1]


def charge(rate, seconds):
    return f32(f32(f32(rate) * seconds) / 6000)
