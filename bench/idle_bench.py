"""Idle figures of the program on a real terminal (tmux): the time from start to the first
complete title screen, then, for 10 s at the main menu, the CPU time it uses and the bytes
it sends to the terminal. Run by run_bench.sh; TELO_BINARY names the program."""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from tmux_harness import TeloSession, require_tmux_and_binary  # noqa: E402

IDLE_SECONDS = 10.0
TITLE_PARTS = ("Hello, this is TELO(tm) 5.3", "╚", "Press any key to continue...")

# The setup dialog of a first run, answered as a caller in San Diego with a colour screen:
# each prompt on the screen and the keys that answer it.
SETUP_ANSWERS = [
    ("Your full name", ["type:BENCH USER", "Enter", "type:619 555-0142", "Enter"]),
    ("modem serial port", ["type:A"]),
    ("color monitor", ["type:Y"]),
    ("FOREGROUND COLOR", ["type:P"]),
    ("BACKGROUND COLOR", ["type:B"]),
    ("Is this info correct", ["type:Y"]),
]


def press(telo, keys):
    for key in keys:
        if key.startswith("type:"):
            telo.type(key[5:])
        else:
            telo.press(key)


def time_to_title(telo):
    while True:
        text = telo.text()
        if all(part in text for part in TITLE_PARTS):
            return time.monotonic() - telo.started_at
        if time.monotonic() - telo.started_at > 20:
            raise SystemExit("no title screen within 20 s:\n" + text)
        time.sleep(0.002)


def reach_main_menu(telo):
    telo.press("Enter")
    answered = set()
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        text = telo.text()
        if "MAIN MENU" in text:
            return
        for prompt, keys in SETUP_ANSWERS:
            if prompt in text and prompt not in answered:
                answered.add(prompt)
                press(telo, keys)
                break
        time.sleep(0.05)
    raise SystemExit("the main menu did not come:\n" + telo.text())


def cpu_seconds(pid):
    """CPU time of the process so far, in nanosecond steps where the kernel keeps them."""
    try:
        with open("/proc/%d/schedstat" % pid) as f:
            return int(f.read().split()[0]) / 1e9
    except (OSError, ValueError, IndexError):
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    require_tmux_and_binary()
    with TeloSession(data="*") as telo:
        title = time_to_title(telo)
        reach_main_menu(telo)
        telo.wait_for("MAIN MENU")
        pid = telo.pid()
        time.sleep(1.0)  # let the first frame of the menu go out before counting
        telo.count_output()
        cpu_before, bytes_before, start = cpu_seconds(pid), telo.output_bytes(), time.monotonic()
        time.sleep(IDLE_SECONDS)
        cpu_after, bytes_after, end = cpu_seconds(pid), telo.output_bytes(), time.monotonic()
        if "MAIN MENU" not in telo.text():
            raise SystemExit("the main menu went away while idle:\n" + telo.text())
    elapsed = end - start
    cpu_percent = 100.0 * (cpu_after - cpu_before) / elapsed
    rate = (bytes_after - bytes_before) / elapsed
    print("idle at the main menu for %.1f s:" % elapsed)
    print("  CPU time            %6.3f %% of one core   (goal: under 1 %%)" % cpu_percent)
    print("  output to terminal  %6.1f bytes/s         (goal: under 100 bytes/s: the clock and the prompt blink)" % rate)
    print("start to the first complete title screen: %.0f ms (no goal set; counted from starting tmux)" % (title * 1000))


if __name__ == "__main__":
    main()
