"""The call log priced by every residential service against the full delivered data: the
wall time and peak memory of `telo --calls` on logs of 10,000 and 100,000 calls (many
area codes, starts all over the week, 1 to 60 minutes), as calls per second beside one
`telo --price` query. Run by run_bench.sh; TELO_BINARY names the program."""

import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from reference_data import setup_record
from tmux_harness import TeloSession, require_tmux_and_binary  # noqa: E402

SETUP = {"TLSETUP.BIN": setup_record(232, "SAN DIEGO")}
AREAS = ["212", "303", "415", "312", "713", "206", "305", "617", "404", "202", "503", "602", "816", "901"]


def write_log(path, calls):
    rng = random.Random(24)
    with open(path, "w") as f:
        f.write("account,number,start,duration,note\n")
        for i in range(calls):
            minutes = rng.randint(1, 60)
            f.write("A%d,%s-555-%04d,2026-12-%02d %02d:%02d:%02d,%d:%02d,call %d\n" % (
                i % 7, rng.choice(AREAS), i % 10000, rng.randint(1, 28), rng.randint(0, 23), rng.randint(0, 59),
                rng.randint(0, 59), minutes, rng.randint(0, 59), i))


def timed(folder, args):
    """The best of three runs, with the peak memory of the process in KB."""
    best, peak = None, 0
    for _ in range(3):
        start = time.monotonic()
        child = subprocess.Popen([folder.binary] + args, cwd=folder.dir, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
        _, status, rusage = os.wait4(child.pid, 0)
        elapsed = time.monotonic() - start
        err = child.stderr.read().decode()
        child.stderr.close()
        if os.waitstatus_to_exitcode(status) != 0:
            raise SystemExit("telo %s failed: %s" % (" ".join(args), err))
        best = elapsed if best is None else min(best, elapsed)
        peak = max(peak, rusage.ru_maxrss)
    return best, peak


def main():
    require_tmux_and_binary()
    with TeloSession(data="*", files=SETUP, start=False) as folder:
        price, _ = timed(folder, ["--price", "212", "--minutes", "10"])
        figures = []
        for calls in (10000, 100000):
            path = os.path.join(folder.dir, "log%d.csv" % calls)
            write_log(path, calls)
            figures.append((calls,) + timed(folder, ["--calls", path]))
    print("telo --price 212 --minutes 10, every residential service: %6.1f ms (best of 3)" % (price * 1000))
    for calls, seconds, peak in figures:
        print("telo --calls, %6d calls by every residential service: %6.0f ms, %8.0f calls/s, peak %6d KB"
              % (calls, seconds * 1000, calls / seconds, peak))
    print("  (goal: 100,000 calls under 1000 ms; the peak memory the same for both logs)")


if __name__ == "__main__":
    main()
