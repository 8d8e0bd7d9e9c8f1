"""The command-line price query beside the full screen: the wall time of `telo --price`
for one New York number over every residential service against the full delivered data
(start to exit), and the time the full program takes to put the main menu up after its
title screen. Run by run_bench.sh; TELO_BINARY names the program."""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from reference_data import setup_record
from tmux_harness import TeloSession, require_tmux_and_binary  # noqa: E402

RUNS = 30
SETUP = {"TLSETUP.BIN": setup_record(232, "SAN DIEGO")}


def price_times(folder):
    times = []
    for _ in range(RUNS):
        start = time.monotonic()
        done = subprocess.run([folder.binary, "--price", "212", "--minutes", "10"], cwd=folder.dir,
                              capture_output=True, text=True)
        times.append(time.monotonic() - start)
        if done.returncode != 0 or "NEW YORK" not in done.stdout:
            raise SystemExit("telo --price failed (%d): %s" % (done.returncode, done.stderr))
    return times, done.stdout.count("\n")


def main_menu_time():
    """From the key on the title screen to the main menu on the terminal."""
    with TeloSession(data="*", files=SETUP) as telo:
        telo.wait_for("Press any key to continue...", timeout=20)
        start = time.monotonic()
        telo.press("Enter")
        while "MAIN MENU" not in telo.text():
            if time.monotonic() - start > 20:
                raise SystemExit("the main menu did not come:\n" + telo.text())
            time.sleep(0.002)
        return time.monotonic() - start


def main():
    require_tmux_and_binary()
    with TeloSession(data="*", files=SETUP, start=False) as folder:
        times, lines = price_times(folder)
    menu = main_menu_time()
    print("telo --price 212 --minutes 10, every residential service, %d runs (%d lines each):" % (RUNS, lines))
    print("  median %6.1f ms, slowest %6.1f ms   (goal: well under 100 ms)" % (
        statistics.median(times) * 1000, max(times) * 1000))
    print("title screen key to the main menu: %6.1f ms   (for comparison; read through tmux)" % (menu * 1000))


if __name__ == "__main__":
    main()
