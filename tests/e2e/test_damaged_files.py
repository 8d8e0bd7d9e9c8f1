"""Damaged reference files, in a real terminal: each file in turn is emptied, cut inside a
record, overwritten with random bytes, given a count far beyond its length, given a line
of 100,000 characters, grown to 20 GB without a line end, replaced by a folder or made
unreadable, and the program walks each road that reads it. Every case must end on a screen the user can act on (the road's own
result, a message, the service not offered) or on the fatal-error screen with its code;
the program must not crash, hang or spin, and the terminal must come back as it was.

A road is a name in ROADS and the files it reads in READS; a later road joins with a
driver rule or two and a line in READS.
"""

import os
import random
import re
import sys
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

from reference_data import setup_record
from tmux_harness import DATA_DIR, TeloSession, require_tmux_and_binary

LOCAL_PREFIX = "234"  # a San Diego exchange of the delivered data
FAR_PHONE = "303 555-0142"  # Colorado: AREACODE.BIN and ABBREV.DAT
HUGE = 999999999

# ---- the damage ----------------------------------------------------------------------

def original(name):
    with open(os.path.join(DATA_DIR, name), "rb") as f:
        return f.read()


def cut(name, data):
    if name.endswith(".BIN"):  # inside a 61-byte record near the middle
        return data[:len(data) // 2 // 61 * 61 + 30]
    middle = len(data) // 2
    while data[middle - 1:middle] in (b"\n", b"\r"):
        middle += 1
    return data[:middle]


def random_bytes(name, data):
    return random.Random(name).randbytes(len(data))


# The first count of each file that has one, and where it stands.
COUNTS = {
    "ABBREV.DAT": rb"^\s*\d+",
    "MTRX619.DAT": rb"^\s*\d+",
    "RATES619.DAT": rb"(?m)(?<=\n)\s*\d+(?=\r?\n)",
}


# Counts in the first characters of record 1 of the record files that have one, and how
# many characters they have.
FIXED_COUNTS = {"INTLCODE.BIN": 5, "INTERRTS.BIN": 40, "INTERWTS.BIN": 40, "INTLRTS.BIN": 40, "CAWTS.BIN": 40}


def huge_count(name, data):
    if name in COUNTS:
        return re.sub(COUNTS[name], b" %d" % HUGE, data, count=1)
    if name in FIXED_COUNTS:
        width = FIXED_COUNTS[name]
        return (b" %d" % HUGE)[-width:].ljust(width) + data[width:]
    return None  # a count written nowhere: see sparse_size


def long_line(name, data):
    return b"X" * 100000 + b"\r\n" + data


# Damages that are a content; None where the damage does not apply to the file.
CONTENT_DAMAGE = {
    "empty": lambda name, data: b"",
    "cut inside a record": cut,
    "random bytes": random_bytes,
    "count beyond the file": huge_count,
    "a 100,000-character line": long_line,
}


def damage(telo, name, how):
    path = telo.path(name)
    data = original(name)
    if how == "a folder":
        os.remove(path)
        os.mkdir(path)
    elif how == "unreadable":
        os.chmod(path, 0)
    elif how == "20 GB without a line end":
        telo.write_file(name, b"")
        os.truncate(path, 20 << 30)  # sparse: zeros the disk does not hold
    elif how == "count beyond the file" and name == "AREACODE.BIN":
        # Its record count is its length: a sparse file of 1.5 billion records.
        os.truncate(path, 1500000000 * 61)
    else:
        telo.write_file(name, CONTENT_DAMAGE[how](name, data))


def applies(name, how):
    if how == "20 GB without a line end":
        return name.endswith(".DAT")
    if how != "count beyond the file":
        return True
    return name in COUNTS or name in FIXED_COUNTS or name == "AREACODE.BIN"


# ---- the roads -----------------------------------------------------------------------


# What each road starts from, and whether it ends once the main menu is reached.
ROADS = {
    "start-up": {"setup": True, "phone": None},
    "setup, local caller": {"setup": False, "phone": "619 %s-0142" % LOCAL_PREFIX},
    "setup, distant caller": {"setup": False, "phone": FAR_PHONE},
    "local pricing": {"setup": True, "phone": None, "menu": "A - LOCAL call information"},
    # Colorado by distance; a California city of another LATA, priced from CAWTS.BIN;
    # the United Kingdom by its code.
    "residential pricing": {"setup": True, "phone": None, "menu": "B - RESIDENTIAL", "place": "303"},
    "business pricing": {"setup": True, "phone": None, "menu": "C - BUSINESS", "place": "415"},
    "international pricing": {"setup": True, "phone": None, "menu": "D - INTERNATIONAL", "place": "44"},
    "help": {"setup": True, "phone": None, "menu": "G - HELP - telecommunications service definitions, etc."},
    "yellow pages": {"setup": True, "phone": None, "menu": "I - YELLOW PAGES listing of advertisers"},
}
LONG_DISTANCE = ["residential pricing", "business pricing"]

# Every file the roads of today read, with the roads that read it (the start-up probe
# opens all of them). `opened` lists the roads that open the file whatever the probe said,
# so that a folder or an unreadable file there must end on the fatal-error screen.
READS = {
    # The setup finds a county caller's exchange in PFIXAREA.DAT first, and reads this
    # file only for a 619 prefix that PFIXAREA.DAT lacks.
    "PFIX619.DAT": {"roads": ["start-up", "setup, local caller", "local pricing"], "opened": []},
    # Not probed: the county's prefixes by area code, read for the caller's own exchange
    # and for the towns of a prefix typed without its code.
    "PFIXAREA.DAT": {"roads": ["setup, local caller", "local pricing"],
                     "opened": ["setup, local caller", "local pricing"]},
    "MTRX619.DAT": {"roads": ["start-up", "local pricing"], "opened": []},
    "RATES619.DAT": {"roads": ["start-up", "local pricing"], "opened": []},
    "HOUR.DAT": {"roads": ["start-up", "local pricing"] + LONG_DISTANCE + ["international pricing"], "opened": []},
    "AREACODE.BIN": {"roads": ["start-up", "setup, distant caller"] + LONG_DISTANCE, "opened": []},
    "ABBREV.DAT": {"roads": ["start-up", "setup, distant caller"] + LONG_DISTANCE,
                   "opened": ["start-up", "setup, distant caller"]},
    # Not probed: the caller's zone after the setup (a file it cannot read gives no zone).
    "ZONES.DAT": {"roads": ["setup, distant caller"], "opened": []},
    "INTERRTS.BIN": {"roads": ["start-up", "residential pricing"], "opened": []},
    "INTERWTS.BIN": {"roads": ["start-up", "business pricing"], "opened": []},
    # Not probed at start-up: the road opens it whatever is in its place.
    "CAWTS.BIN": {"roads": ["business pricing"], "opened": ["business pricing"]},
    "INTLCODE.BIN": {"roads": ["start-up", "international pricing"], "opened": []},
    "INTLRTS.BIN": {"roads": ["start-up", "international pricing"], "opened": []},
    "HELP.DAT": {"roads": ["start-up", "help"], "opened": []},
    "YELLOWPG.DAT": {"roads": ["yellow pages"], "opened": ["yellow pages"]},
    # Read for the called place's clock on the rate display; without it the record files'
    # offsets serve, so it never ends the program.
    "ZONES.DAT": {"roads": LONG_DISTANCE + ["international pricing"], "opened": []},
}

FATAL = re.compile(r"fatal error number  (\d+)  has been|can't find a required file")
# Screens that take one key whatever the case.
ANSWERS = [
    (r"Thanks for using TELO\(tm\)!", "Enter"),
    (r"Do you REALLY want to QUIT\?", "y"),
    (r"Hello, this is TELO\(tm\) 5\.3", "Enter"),
    (r"What is your time zone\?", "a"),
    (r"Select the (.* )?city in (area|country code)", "a"),
    (r"\d{3}: [A-Z ]+ \(\d{3}\)( or |, )", "a"),
    (r"Cities in country code", "a"),
    (r"INTERNATIONAL COUNTRY MENU", "a"),
    (r"Specify your modem serial port", "a"),
    (r"Do you have a color monitor\?", "n"),
    (r"Is this info correct", "y"),
]
MESSAGES = ["SORRY, THAT DATA IS NOT AVAILABLE", "is not available in the", "Call pricing information is not available",
            "You must specify your COMPLETE phone number"]


def walk(name, how, road):
    """Runs one case; returns (outcome, detail) or raises AssertionError."""
    plan = ROADS[road]
    files = {"TLSETUP.BIN": setup_record()} if plan["setup"] else {}
    with TeloSession(data="*", files=files, start=False) as telo:
        damage(telo, name, how)
        telo.start()
        outcome = drive(telo, plan)
        status = telo.exit_status(timeout=15)
        if status != (1 if outcome.startswith("fatal") else 0):
            raise AssertionError("exit status %d after %s" % (status, outcome))
        if not telo.terminal_restored():
            raise AssertionError("terminal not restored after %s" % outcome)
        return outcome


def drive(telo, plan):
    """Answers whatever the program shows until it has ended; returns what the road came
    to: "fatal NN", "message", "display", "asked again" (the form came back), "not
    offered" or "main menu"."""
    state = {"outcome": None, "forms": 0, "asked_local": False, "asked_service": False, "asked_place": False,
             "chosen": False, "topic_chosen": False}
    reacted_to, reacted_at = None, 0.0
    seen, seen_since, cpu_since = None, time.monotonic(), cpu_now(telo)
    for _ in range(2000):
        if os.path.exists(telo.path(".telo-exit")):
            return state["outcome"] or "ended"
        text = "\n".join(telo.screen())
        if differs(text, seen):
            seen, seen_since, cpu_since = text, time.monotonic(), cpu_now(telo)
        quiet = time.monotonic() - seen_since
        if quiet >= 10:
            now = cpu_now(telo)
            used = "%.1f s of CPU" % (now - cpu_since) if now is not None and cpu_since is not None else "gone"
            raise AssertionError("no answer within 10 s (%s); the screen:\n%s" % (used, text))
        # React to a screen once it has held still; to the same screen again only once the
        # program has sat idle on it (the keys led back to it).
        if quiet >= 0.05 and (differs(text, reacted_to) or (time.monotonic() - reacted_at > 1.0 and
                                                            idle(telo, cpu_since, quiet))):
            if react(telo, plan, text, state):
                reacted_to, reacted_at = text, time.monotonic()
        time.sleep(0.02)
    raise AssertionError("the road goes round in circles; the screen:\n" + text)


def react(telo, plan, text, state):
    """Presses what the screen asks for; False for a screen that asks for nothing (the
    program at work, or keys still arriving)."""
    rows = text.split("\n")
    fatal = FATAL.search(text)
    if fatal:
        state["outcome"] = "fatal %s" % (fatal.group(1) or "53")
        check_idle(telo)
        telo.press("Enter")
    elif any(m in text for m in MESSAGES):
        state["outcome"] = state["outcome"] or "message"
        check_idle(telo)
        telo.type("N" if "Do you wish to provide" in text else "\r")
    elif any(re.search(pattern, text) for pattern, _ in ANSWERS):
        telo.press(next(key for pattern, key in ANSWERS if re.search(pattern, text)))
    elif re.search(r"Your full name\.+░", text):  # the setup form, not yet filled in
        state["forms"] += 1
        if state["forms"] > 1:  # asked again: the setup cannot be done with this data
            telo.press("Escape")
        else:
            fill(telo, "TESTER", plan["phone"])
    elif re.search(r"Name of your city\.+░", text):
        fill(telo, "DENVER", "COLORADO")
    elif "HELP TOPICS" in rows[1]:
        # A topic once (an empty list refuses the letter), then back to the main menu.
        if state["topic_chosen"]:
            telo.press("Escape")
        else:
            state["topic_chosen"] = True
            telo.type("a")
    elif "HELP info for:  " in rows[0] or "YELLOW PAGES LISTING OF ADVERTISERS" in rows[0]:
        state["outcome"] = state["outcome"] or "display"
        check_idle(telo)
        telo.press("Escape")
    elif "Today is " in rows[0]:
        state["outcome"] = state["outcome"] or "display"
        check_idle(telo)
        telo.press("Escape")
    elif re.search(r"(LONG DISTANCE|INTERNATIONAL) SERVICES MENU", text):
        if state["asked_service"]:  # back from the form, or a menu with nothing to choose
            state["outcome"] = state["outcome"] or "asked again"
            telo.press("Escape")
        else:
            state["asked_service"] = True
            telo.type("a")
    elif re.search(r"(AREA|CITY) CODE you are calling TO\.+░|COUNTRY CODE or COUNTRY NAME\.+░", text):
        if state["asked_place"]:  # the form for the next call: back to the services menu
            state["outcome"] = state["outcome"] or "asked again"
            telo.press("Escape")
        else:
            state["asked_place"] = True
            telo.type(plan["place"])
            telo.press("Enter")
    elif re.search(r"calling TO\.+░", text):  # the local form with TO empty
        if state["asked_local"]:
            state["outcome"] = state["outcome"] or "asked again"
            telo.press("Escape")
        else:
            state["asked_local"] = True
            telo.type("435-0199")  # Coronado or Oceanside: the menu of its towns
            telo.press("Escape")
    elif "MAIN MENU" in text:
        wanted = plan.get("menu")
        if (wanted and not state["asked_local"] and not state["asked_service"] and not state["chosen"]
                and state["outcome"] is None):
            if wanted in text:
                state["chosen"] = True
                telo.type(wanted[0].lower())
                # Every road leads away from the main menu; until the program has taken the
                # key (slow on a busy machine) the menu still on screen is not a way back.
                deadline = time.monotonic() + 10
                while not differs("\n".join(telo.screen()), text) and time.monotonic() < deadline:
                    time.sleep(0.02)
                return True
            state["outcome"] = "not offered"
        state["outcome"] = state["outcome"] or "main menu"
        check_idle(telo)
        telo.press("Escape")
    else:
        return False
    return True


def fill(telo, *values):
    """Answers the fields of a form in turn."""
    for value in values:
        telo.type(value)
        telo.press("Enter")


def differs(a, b):
    """More than the blinking cursor of a form (a cell or two) tells the screens apart."""
    if a is None or b is None:
        return True
    return sum(x != y for x, y in zip(a, b)) + abs(len(a) - len(b)) > 2


def cpu_now(telo):
    """The program's CPU time so far, None when it is not (or no longer) running."""
    try:
        return telo.cpu_seconds(telo.pid(timeout=0.5))
    except (AssertionError, OSError):
        return None


def idle(telo, cpu_before, seconds):
    now = cpu_now(telo)
    return now is not None and cpu_before is not None and now - cpu_before < 0.3 * seconds


def check_idle(telo):
    """A program waiting for a key uses no CPU (a spinning loop would use all of it)."""
    pid = telo.pid()
    before = telo.cpu_seconds(pid)
    time.sleep(0.3)
    used = telo.cpu_seconds(pid) - before
    if used > 0.1:
        raise AssertionError("%.2f s of CPU in 0.3 s while waiting for a key" % used)


# ---- the table -----------------------------------------------------------------------

def cases(damages):
    return [(name, how, road) for name, reads in READS.items() for how in damages for road in reads["roads"]
            if applies(name, how)]


def expected(name, how, road, outcome):
    """Why the outcome is wrong, or None."""
    if how in ("a folder", "unreadable") and road in READS[name]["opened"]:
        if not outcome.startswith("fatal") or outcome == "fatal 53":
            return "a %s that the road opens must end on the fatal-error screen with its code" % how
    return None


class DamagedFiles(unittest.TestCase):
    def run_cases(self, damages):
        table = cases(damages)
        with ThreadPoolExecutor(max_workers=min(12, os.cpu_count() or 2)) as pool:
            results = list(pool.map(lambda case: _attempt(*case), table))
        for (name, how, road), (outcome, error) in zip(table, results):
            print("%-13s %-26s %-22s %s" % (name, how, road, outcome or "FAILED"), file=sys.stderr)
            with self.subTest(file=name, damage=how, road=road):
                if error:
                    self.fail(error)
                self.assertIsNone(expected(name, how, road, outcome), outcome)
                self.assertIn(outcome.split()[0], ("fatal", "message", "display", "asked", "not", "main"), outcome)

    def test_damaged_contents(self):
        self.run_cases(list(CONTENT_DAMAGE))

    def test_a_folder_in_place_of_a_file(self):
        self.run_cases(["a folder"])

    def test_text_files_larger_than_any_real_one(self):
        self.run_cases(["20 GB without a line end"])

    def test_unreadable_files(self):
        if os.geteuid() == 0:
            self.skipTest("running as root, who can read any file")
        self.run_cases(["unreadable"])


def _attempt(name, how, road):
    try:
        return walk(name, how, road), None
    except AssertionError as e:
        return None, str(e)


if __name__ == "__main__":
    require_tmux_and_binary()
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() and result.testsRun > 0 else 1)
