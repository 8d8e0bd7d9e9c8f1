"""The program's memory on reference files 100 times the delivered size, generated into a
temporary folder: the largest resident size (VmHWM) of build/telo on two roads through
them, beside the goal of 50 MB. Run by run_bench.sh; TELO_BINARY names the program.

- A caller in area 716 answers the setup dialog: the area code search runs over
  AREACODE.BIN with every city record 100 times, and the city menu lists them all.
- A caller on a 619 exchange answers the setup dialog and prices a local call: the
  prefix list has 100 times its prefixes before the delivered ones.
Every other file gets 99 copies of itself after its own end, so that a reader that takes
a whole file into memory shows in the figure.
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from tmux_harness import DATA_DIR, TeloSession, require_tmux_and_binary  # noqa: E402

GOAL_MB = 50
TIMES = 100
AREA_RECORD = 61


def grow(name, data):
    if name == "AREACODE.BIN":
        body, tail = data[:-2 * AREA_RECORD], data[-2 * AREA_RECORD:]
        records = [body[i:i + AREA_RECORD] for i in range(0, len(body), AREA_RECORD)]
        return b"".join(r * TIMES for r in records) + tail
    if name == "PFIX619.DAT":
        filler = b"".join(b" %d,FILL,\"FILLER %d\"\r\n" % (1000 + i, i) for i in range(TIMES * 170))
        return filler + data
    return data * TIMES


def make_folder():
    folder = tempfile.mkdtemp(prefix="telo-load-")
    for name in sorted(os.listdir(DATA_DIR)):
        path = os.path.join(DATA_DIR, name)
        if name in ("README.md", "NOTICE") or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        with open(os.path.join(folder, name), "wb") as f:
            f.write(grow(name, data))
    return folder


def peak_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def setup_dialog(telo, phone):
    telo.wait_for("Press any key to continue...")
    telo.press("Enter")
    telo.wait_for("Important - please specify this SETUP information correctly!")
    telo.type("LOAD BENCH")
    telo.press("Enter")
    telo.type(phone)
    telo.press("Enter")


def finish_setup(telo):
    telo.wait_for("Specify your modem serial port", timeout=30)
    telo.type("a")
    telo.wait_for("Do you have a color monitor?")
    telo.type("n")
    telo.wait_for("Is this info correct (Y or N)?")
    telo.type("y")
    telo.wait_for("MAIN MENU", row=2, timeout=30)


def road_716(telo):
    setup_dialog(telo, "716 555-0142")
    telo.wait_for("city in area 716", timeout=30)
    telo.type("a")
    finish_setup(telo)


def road_619(telo):
    setup_dialog(telo, "619 555-0142")
    finish_setup(telo)
    telo.type("a")
    telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.", timeout=30)
    telo.type("555-0199")
    telo.press("Escape")
    telo.wait_for("Today is ", row=1, timeout=30)


def main():
    require_tmux_and_binary()
    source = make_folder()
    size = sum(os.path.getsize(os.path.join(source, n)) for n in os.listdir(source)) / 1e6
    print("Memory on reference files %d times the delivered size (%.0f MB in all):" % (TIMES, size))
    try:
        for what, road in (("setup in area 716 (area code search, city menu)", road_716),
                           ("setup in 619 and a local lookup", road_619)):
            telo = TeloSession(start=False)
            try:
                os.rmdir(telo.dir)
                shutil.copytree(source, telo.dir)
                telo.start()
                road(telo)
                mb = peak_mb(telo.pid())
                print("  %-50s %6.1f MB peak resident   (goal: under %d MB)" % (what, mb, GOAL_MB))
            finally:
                telo.close()
    finally:
        shutil.rmtree(source, ignore_errors=True)


if __name__ == "__main__":
    main()
