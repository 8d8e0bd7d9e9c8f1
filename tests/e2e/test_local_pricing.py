#!/usr/bin/python3
"""The first whole road, in a real terminal: main menu, LOCAL, a prefix, the rate display
checked against the figures in the delivered data files, timing a call, a discount, other
sample lengths, printing through a stand-in lp, a command shell, and back to the menu.

Runs build/telo (or $TELO_BINARY) in a private tmux server at 80 x 25, in a temporary
working directory holding the delivered data and a stored setup for a caller on a local
619 exchange.
"""
import csv
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SOURCE = os.environ.get("TELO_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BINARY = os.environ.get("TELO_BINARY", os.path.join(SOURCE, "build", "telo"))
DATA = os.path.join(SOURCE, "data")
SOCKET = "telo-e2e-local-%d" % os.getpid()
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


# ---- a private tmux server ----

def tmux(*args, check=True):
    return subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null"] + list(args), check=check,
                          capture_output=True, text=True)


def screen():
    out = tmux("capture-pane", "-p", "-t", "telo").stdout.split("\n")
    rows = [line.ljust(80) for line in out[:25]]
    return rows + [" " * 80] * (25 - len(rows))


def at(rows, row, column, length):
    return rows[row - 1][column - 1:column - 1 + length]


def wait_for(text, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        rows = screen()
        if any(text in r for r in rows):
            return rows
        time.sleep(0.05)
    raise AssertionError("never saw %r; the screen was:\n%s" % (text, "\n".join(screen())))


def keys(*names):
    tmux("send-keys", "-t", "telo", *names)


def typed(text):
    tmux("send-keys", "-t", "telo", "-l", text)


def expect(actual, wanted, what):
    if actual != wanted:
        raise AssertionError("%s: got %r, wanted %r" % (what, actual, wanted))


# ---- the road ----

def setup_record(prefix, city):
    values = ["E2E TESTER", "619%d0142" % prefix, city, "CA", "H", "US", " 117.15", " 32.717", "-8", "",
              " 7", " 0", " 1", "", "", " 8191"]
    return "".join(v.ljust(30)[:30] for v in values).encode("ascii")


def main():
    prefixes = read_prefixes()
    caller = prefixes[0]
    called = next(p for p in prefixes if p[1] != caller[1])
    first = first_minute_charge(caller[1], called[1])
    date, key, additional = local_tariff(first)
    names, descriptions = period_text(key)
    rates = [f32(first), f32(additional), f32(f32(0.7) * f32(first)), f32(f32(0.7) * f32(additional)),
             f32(f32(0.4) * f32(first)), f32(f32(0.4) * f32(additional))]
    present = [k for k in range(3) if names[k]]
    zone = {4: "ZONE 1 ", 8: "ZONE 2 ", 10: "ZONE 3 "}.get(first, "TOLL " if first > 10 else "")

    work = tempfile.mkdtemp(prefix="telo-e2e-local-")
    try:
        for name in os.listdir(DATA):
            if name not in ("README.md", "NOTICE"):
                shutil.copy(os.path.join(DATA, name), work)
        with open(os.path.join(work, "TLSETUP.BIN"), "wb") as f:
            f.write(setup_record(caller[0], caller[2]))
        # A stand-in print system: a default destination, and lp keeping the job.
        bin_dir = os.path.join(work, "bin")
        os.mkdir(bin_dir)
        job_file = os.path.join(work, "printed.txt")
        for name, body in (("lpstat", 'echo "system default destination: e2e"\n'),
                           ("lp", 'cat > "%s"\n' % job_file)):
            with open(os.path.join(bin_dir, name), "w") as f:
                f.write("#!/bin/sh\n" + body)
            os.chmod(os.path.join(bin_dir, name), 0o755)
        command = "cd %s && exec env PATH=%s:%s SHELL=/bin/sh %s" % (work, bin_dir, os.environ["PATH"],
                                                                     os.path.abspath(BINARY))
        tmux("new-session", "-d", "-s", "telo", "-x", "80", "-y", "25", command)

        wait_for("Press any key to continue...")
        keys("x")
        rows = wait_for("MAIN MENU")
        expect(rows[4][2:28], "A - LOCAL call information", "main menu item A")
        typed("a")
        wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
        typed("%d-0199" % called[0])
        keys("Escape")

        # The rate display, against the data files.
        rows = wait_for("Today is ")
        expect(at(rows, 2, 3, 40).rstrip(), "Calling from:  %d (%s)" % (caller[0], caller[2]), "row 2")
        expect(at(rows, 3, 3, 40).rstrip(), "Calling to:    %d (%s)" % (called[0], called[2]), "row 3")
        expect(at(rows, 5, 3, 76).rstrip(), "Rates effective " + date, "row 5")
        expect(at(rows, 8, 3, 76), "The approximate PACIFIC BELL OF SAN DIEGO direct dial MEASURED RATE charges ",
               "row 8")
        expect(at(rows, 9, 3, 40).rstrip(), "for this " + zone + "call are:", "row 9")
        expect(at(rows, 12, 3, 12), "First 1 Min:", "row 12")
        expect(at(rows, 13, 3, 22), "Each additional 1 Min:", "row 13")
        for k in present:
            expect(at(rows, 10, 37, 43).find(names[k]) >= 0, True, "period name %s" % names[k])
            expect(at(rows, 12, 15 * k + 35, 13), cost_text(first_charge(rates[2 * k], 1)), "row 12 period %d" % k)
            expect(at(rows, 13, 15 * k + 35, 13), cost_text(first_charge(rates[2 * k + 1], 1)),
                   "row 13 period %d" % k)
            for s, minutes in enumerate((3, 10, 30)):
                expect(at(rows, 15 + s, 15 * k + 35, 13),
                       cost_text(sample_cost(rates[2 * k], rates[2 * k + 1], minutes, 1)),
                       "sample %d period %d" % (minutes, k))
            expect(at(rows, 19 + k, 3, 76).startswith(names[k] + ":"), True, "description row %d" % (19 + k))
            expect(descriptions[k][:40] in rows[18 + k], True, "description %d" % k)
        expect(rows[22][:19], "F1=Help            ", "legend")

        # F5: a few seconds of a timed call, then stopped.
        keys("F5")
        wait_for("Timing in Progress")
        rows = wait_for("This 3 Sec call:")
        expect(at(rows, 16, 35, 13), cost_text(first_charge(rates[0], 1)), "timing cost")
        expect(at(rows, 24, 1, 19), "F5=Stop Timing     ", "timing legend")
        keys("F5")
        rows = wait_for("Timing Completed")
        expect(at(rows, 24, 1, 19), "F5=Start Timing    ", "legend after timing")

        # F2: a discount of 25 percent.
        keys("F2")
        wait_for("Discount Rate Screen")
        typed("25")
        keys("Enter")
        rows = wait_for("User-specified 25 percent discount factor in effect")
        expect(at(rows, 12, 35, 13), cost_text(first_charge(rates[0], f32(0.75))), "discounted first charge")

        # F3: other sample lengths, for the rest of the run.
        keys("F3")
        wait_for("Change Sample Call Times")
        for value in ("5", "15", "45"):
            typed(value)
            keys("Enter")
        rows = wait_for("Sample 45 Min call:")
        for s, minutes in enumerate((5, 15, 45)):
            expect(at(rows, 15 + s, 3, 19).rstrip(), "Sample %d Min call:" % minutes, "sample label")
            expect(at(rows, 15 + s, 35, 13), cost_text(sample_cost(rates[0], rates[1], minutes, f32(0.75))),
                   "discounted sample %d" % minutes)

        # F6: printed through the stand-in lp.
        keys("F6")
        wait_for("Ready to print?")
        typed("y")
        deadline = time.time() + 10
        while not (os.path.exists(job_file) and open(job_file, encoding="utf-8").read().endswith("\f")):
            if time.time() > deadline:
                raise AssertionError("nothing printed")
            time.sleep(0.05)
        job = open(job_file, encoding="utf-8").read().split("\n")
        expect(job[0], " ", "printout line 1")
        expect(job[1].startswith("TELO(tm) 5.3 -- rate information printed on "), True, "printout line 2")
        expect(job[3], "Calling from:  %d (%s)" % (caller[0], caller[2]), "printout from line")
        expect(job[6], "Rates effective " + date, "printout date")
        expect(job[8], "User-specified 25 percent discount factor in effect", "printout discount")
        expect("Sample 45 Min call:" in "\n".join(job), True, "printout samples")
        expect(job.count("_" * 79), 25, "lines for notes")
        expect(job[-1], "\f", "form feed")
        wait_for("Today is ")

        # F8: the command shell, and back.
        keys("F8")
        wait_for("Type EXIT to return to the TELO(tm) program.")
        typed("echo E2E-SHELL-$((6*7))")
        keys("Enter")
        wait_for("E2E-SHELL-42")
        typed("exit")
        keys("Enter")
        rows = wait_for("Today is ")
        wait_for("User-specified 25 percent discount factor in effect")

        # ESC: the form for the next local call; an empty TO: the main menu.
        keys("Escape")
        rows = wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
        expect(at(rows, 7, 49, 3), "%d" % caller[0], "FROM set back to the caller's prefix")
        keys("Escape")
        wait_for("MAIN MENU")
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(work, ignore_errors=True)
    print("local pricing road: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
