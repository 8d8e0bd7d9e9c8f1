"""The call log and the price query as users run them, against the full delivered data and
against data ten and a hundred times larger. Run by run_bench.sh; TELO_BINARY names the
program, and the plain baseline program (telo_plain_pricer) stands beside it.

  - `telo --calls` on realistic logs of 10^3 to 10^6 calls (call_log_gen.py: every area
    code, cities, calls abroad by country and city code, mixed formats, a fixed seed),
    the median of several runs beside the median of the plain program on the same log in
    the same run, their ratio, the time per call (linear: the same at every size), that
    time less the start-up (a log of its header alone, timed apart) and the peak memory
    of each;
  - `telo --price 212`: the median warm answer and the openings of each reference file
    (strace, when the machine has it);
  - a lookup deep in the data (the last city of the last area code) and a 200-call log on
    the delivered data and on data ten and a hundred times larger, with the zones in use.

No figure here includes the start-up sound: the command line plays none. The full-screen
program's start-up sound (five tones, about 0.27 s) is played before its title screen,
so that price_bench's "title screen key to the main menu" leaves it out too."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
sys.path.insert(0, here)
from call_log_gen import write_formats, write_log  # noqa: E402
from reference_data import setup_record  # noqa: E402
from scaled_data import write_scaled  # noqa: E402
from tmux_harness import TeloSession, require_tmux_and_binary  # noqa: E402

SETUP = {"TLSETUP.BIN": setup_record(232, "SAN DIEGO")}
SIZES = [(1000, 7), (10000, 7), (100000, 5), (1000000, 3)]  # calls, runs
STARTUP_RUNS = 15
GOAL_RATIO, MOST_RATIO, MOST_PEAK_KB = 2.0, 3.0, 150 * 1024
RATE_RECORD = 50
FORMAT_SIZE = (100000, 5)  # calls, runs
GNU_TIME = "/usr/bin/time"


def run(args, cwd):
    """Wall time in seconds and peak memory in KB of one run; fails on a bad exit. The peak
    that a parent reads for its child starts from the parent's own size at the fork (Linux
    keeps it across the exec), and this process holds the logs and the scaled data: for the
    program's own peak, take peak_kb."""
    start = time.monotonic()
    child = subprocess.Popen(args, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, rusage = os.wait4(child.pid, 0)
    elapsed = time.monotonic() - start
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("%s failed: %s" % (" ".join(args), err))
    return elapsed, rusage.ru_maxrss


def peak_kb(args, cwd):
    """The peak memory in KB of one run of the program itself: GNU time, a small program,
    starts it and reads its peak. Without GNU time, run's figure, this process included."""
    if not os.access(GNU_TIME, os.X_OK):
        return run(args, cwd)[1]
    with tempfile.NamedTemporaryFile("r", suffix=".peak") as out:
        run([GNU_TIME, "-f", "%M", "-o", out.name] + args, cwd)
        return int(out.read().split()[-1])


def services_in(folder, name):
    """N of record 1 of a rate file: the services a local caller is offered."""
    with open(os.path.join(folder, name), "rb") as f:
        return int(float(f.read(RATE_RECORD)[:40].decode("latin-1").split(",")[0].strip() or 0))


def side_by_side(telo, plain, folder, log, runs):
    """Medians of the program and the plain one, their runs taken in turn, and the peak of
    one more run of each."""
    domestic, abroad = services_in(folder, "INTERRTS.BIN"), services_in(folder, "INTLRTS.BIN")
    commands = {"telo": [telo, "--calls", log], "plain": [plain, log, str(domestic), str(abroad)]}
    times = {"telo": [], "plain": []}
    for _ in range(runs):
        for who, args in commands.items():
            times[who].append(run(args, folder)[0])
    return {who: (statistics.median(t), peak_kb(commands[who], folder)) for who, t in times.items()}


def openings(telo, folder, args):
    """The openings of each file of the folder that the query makes, by strace; nothing
    when the machine has no strace."""
    strace = shutil.which("strace")
    if not strace:
        return None
    with tempfile.NamedTemporaryFile("r", suffix=".trace") as trace:
        subprocess.run([strace, "-f", "-e", "trace=openat", "-o", trace.name, telo] + args, cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        counts = {}
        for line in trace:
            found = re.search(r'openat\([^"]*"([^"]+)"', line)
            if found and "ENOENT" not in line and "/" not in found.group(1):
                counts[found.group(1)] = counts.get(found.group(1), 0) + 1
    return counts


def warm_median(telo, folder, args, runs):
    run([telo] + args, folder)  # the first run brings the files into memory
    return statistics.median(run([telo] + args, folder)[0] for _ in range(runs))


def deepest_city(folder):
    """The last area code of AREACODE.BIN and the name of its last city."""
    with open(os.path.join(folder, "AREACODE.BIN"), "rb") as f:
        data = f.read()
    last = data[(len(data) // 61 - 3) * 61:(len(data) // 61 - 2) * 61].decode("latin-1")
    return last[0:3].strip(), last[27:57].strip()


def main():
    require_tmux_and_binary()
    telo = os.environ["TELO_BINARY"]
    plain = os.path.join(os.path.dirname(telo), "telo_plain_pricer")
    if not os.access(plain, os.X_OK):
        raise SystemExit("no plain baseline program at " + plain)
    lines = []
    with TeloSession(data="*", files=SETUP, start=False) as folder:
        # What a run costs before its first call: a log of its header alone.
        header = os.path.join(folder.dir, "header.csv")
        write_log(folder.dir, 1, header)
        with open(header) as f:
            first = f.readline()
        with open(header, "w") as f:
            f.write(first)
        start = side_by_side(telo, plain, folder.dir, header, STARTUP_RUNS)
        startup = start["telo"][0]
        os.remove(header)
        lines.append("telo --calls on a realistic log, beside the plain program (C++ -O2, the same log, as many")
        lines.append("simple tariffs priced period by period), medians of the runs taken in turn:")
        lines.append("  start-up, a log of its header alone (median of %d): telo %.1f ms, plain %.1f ms"
                     % (STARTUP_RUNS, startup * 1000, start["plain"][0] * 1000))
        lines.append("   calls   runs   telo ms  plain ms  ratio  telo us/call  less start-up  telo peak KB  plain peak KB")
        per_call = []
        for calls, runs in SIZES:
            log = os.path.join(folder.dir, "log%d.csv" % calls)
            write_log(folder.dir, calls, log)
            figures = side_by_side(telo, plain, folder.dir, log, runs)
            (t, tpeak), (p, ppeak) = figures["telo"], figures["plain"]
            per_call.append(t / calls * 1e6)
            lines.append("%8d %6d %9.0f %9.0f %6.2f %13.2f %14.2f %13d %14d" % (
                calls, runs, t * 1000, p * 1000, t / p, t / calls * 1e6, (t - startup) / calls * 1e6, tpeak, ppeak))
            os.remove(log)
        lines.append("  (goal: at most %.0f times the plain program at 10^6 calls, never %.0f; the time per call"
                     " the same from 10^4 up; peak under %d KB)" % (GOAL_RATIO, MOST_RATIO, MOST_PEAK_KB))
        lines.append("  time per call at 10^6 / at 10^4: %.2f" % (per_call[-1] / per_call[1]))

        # The same calls as bills and phones export them: their columns, dates and separators
        # may cost at most a tenth more than the program's own three columns.
        lines.append("telo --calls on the same %d calls in each format, medians of %d warm runs:" % FORMAT_SIZE)
        log = os.path.join(folder.dir, "formats.csv")
        write_log(folder.dir, FORMAT_SIZE[0], log)
        formats = write_formats(log, folder.dir)
        timed = {name: warm_median(telo, folder.dir, ["--calls", path] + options, FORMAT_SIZE[1])
                 for name, (path, options) in formats.items()}
        for name in formats:
            lines.append("   %-9s %8.0f ms  %5.2f of plain" % (name, timed[name] * 1000, timed[name] / timed["plain"]))
        lines.append("  (goal: every format at most 1.10 of plain)")
        for path, _ in formats.values():
            os.remove(path)
        os.remove(log)

        price = ["--price", "212", "--minutes", "10"]
        lines.append("telo --price 212 --minutes 10, warm, median of 30: %.1f ms   (goal: under 3 ms)"
                     % (warm_median(telo, folder.dir, price, 30) * 1000))
        opened = openings(telo, folder.dir, price)
        if opened is None:
            lines.append("  (no strace on this machine: the openings of each file are not counted)")
        else:
            lines.append("  openings of each reference file (strace -e trace=openat): " +
                         ", ".join("%s %d" % kv for kv in sorted(opened.items())) +
                         "   (goal: at most 2 each)")

        log200 = os.path.join(folder.dir, "log200.csv")
        write_log(folder.dir, 200, log200)
        lines.append("A lookup deep in the data (the last city of the last area code) and a 200-call log, the zones")
        lines.append("of ZONES.DAT in use, medians of 7 warm runs:")
        lines.append("   data          ZONES.DAT MB  lookup ms  lookup peak KB  200 calls ms  200 calls peak KB")
        for k in (1, 10, 100):
            where = folder.dir if k == 1 else tempfile.mkdtemp(prefix="telo-x%d-" % k)
            try:
                if k > 1:
                    write_scaled(folder.dir, k, where)
                code, city = deepest_city(where)
                lookup = warm_median(telo, where, ["--price", code, "--city", city], 7)
                lookup_peak = peak_kb([telo, "--price", code, "--city", city], where)
                calls = warm_median(telo, where, ["--calls", log200], 7)
                peak = peak_kb([telo, "--calls", log200], where)
                lines.append("   %-13s %12.1f %10.1f %15d %13.1f %18d" % (
                    "delivered" if k == 1 else "%d times" % k, os.path.getsize(os.path.join(where, "ZONES.DAT")) / 1e6,
                    lookup * 1000, lookup_peak, calls * 1000, peak))
            finally:
                if k > 1:
                    shutil.rmtree(where, ignore_errors=True)
    for line in lines:
        print(line)
    print("  (the peaks are the program's own, by %s)" % (GNU_TIME if os.access(GNU_TIME, os.X_OK) else
          "the parent's reading: no GNU time here, so they include this benchmark's own size"))
    print("  (none of these figures includes a sound: the command line plays none, and the full program's"
          " start-up sound comes before the title screen that price_bench starts from)")


if __name__ == "__main__":
    main()
