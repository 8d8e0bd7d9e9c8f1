"""When to call: `telo --price NUMBER --when` (every service of the kind priced for one
place at each of the 7 x 24 hours of the coming week) beside `telo --price NUMBER` for the
same place in the same run, so that the difference of the medians is what the week costs.
Places spread as users call them: a near and a far area code, a city code abroad, and a
country's first city. Run by run_bench.sh; TELO_BINARY names the program."""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from reference_data import setup_record
from tmux_harness import TeloSession, require_tmux_and_binary  # noqa: E402

RUNS = 21
SETUP = {"TLSETUP.BIN": setup_record(232, "SAN DIEGO")}
PLACES = [["212"], ["907", "--city", "NOME"], ["+44 20 7946 0000"], ["+81 3 1234 5678"]]
FIXED = ["--date", "2027-03-08", "--at", "09:00", "--minutes", "10"]


def median_ms(folder, args):
    times = []
    for _ in range(RUNS):
        start = time.monotonic()
        done = subprocess.run([folder.binary, "--price"] + args + FIXED, cwd=folder.dir, capture_output=True,
                              text=True)
        times.append(time.monotonic() - start)
        if done.returncode != 0:
            raise SystemExit("telo --price %s failed (%d): %s" % (" ".join(args), done.returncode, done.stderr))
    return statistics.median(times) * 1000, done.stdout


def main():
    require_tmux_and_binary()
    print("telo --price NUMBER --when beside telo --price NUMBER, medians of %d runs (10-minute call):" % RUNS)
    print("  %-22s %10s %10s %12s   %s" % ("place", "--price", "--when", "difference", "goal: the week under 20 ms"))
    with TeloSession(data="*", files=SETUP, start=False) as folder:
        for place in PLACES:
            plain, _ = median_ms(folder, place)
            week, text = median_ms(folder, place + ["--when"])
            grids = text.count("\nMon ")
            label = " ".join(place) + (" (%d places)" % grids if grids > 1 else "")
            print("  %-22s %8.1f ms %8.1f ms %9.1f ms" % (label, plain, week, week - plain))


if __name__ == "__main__":
    main()
