"""Damaged reference files, in a real terminal: each file in turn is emptied, cut inside a
record, overwritten with random bytes, given a count far beyond its length, given a line
of 100,000 characters, grown to 20 GB without a line end, replaced by a folder or a FIFO,
or made unreadable, and the program walks each road that reads it. Every case comes to the
one outcome the table gives it: the road's own result ("display"), a message, the form or
menu asked again, the service not offered, the main menu, or the fatal-error screen with
its code. The program must not crash, hang or spin, and the terminal must come back as it
was.

The road is walked one named screen at a time: before each key the driver waits until the
program sits waiting for a key on a screen that holds still (tmux_harness.settle), names
that screen, and presses what the road says for it. A screen the road has no key for fails
the case with the screen it saw.

A road is a name in ROADS; a later road joins with its keys there and its lines in CASES.
"""

import os
import random
import re
import sys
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
    width = FIXED_COUNTS[name]
    return (b" %d" % HUGE)[-width:].ljust(width) + data[width:]


def long_line(name, data):
    return b"X" * 100000 + b"\r\n" + data


CONTENT_DAMAGE = {
    "empty": lambda name, data: b"",
    "cut inside a record": cut,
    "random bytes": random_bytes,
    "count beyond the file": huge_count,
    "a 100,000-character line": long_line,
}


def damage(telo, name, how):
    path = telo.path(name)
    if how == "a folder":
        os.remove(path)
        os.mkdir(path)
    elif how == "a FIFO":
        os.remove(path)
        os.mkfifo(path)
    elif how == "unreadable":
        os.chmod(path, 0)
    elif how == "20 GB without a line end":
        telo.write_file(name, b"")
        os.truncate(path, 20 << 30)  # sparse: zeros the disk does not hold
    elif how == "count beyond the file" and name == "AREACODE.BIN":
        # Its record count is its length: a sparse file of 1.5 billion records.
        os.truncate(path, 1500000000 * 61)
    else:
        telo.write_file(name, CONTENT_DAMAGE[how](name, original(name)))


# ---- the screens ---------------------------------------------------------------------

FATAL = re.compile(r"fatal error number  (\d+)  has been|can't find a required file")
MESSAGES = ["SORRY, THAT DATA IS NOT AVAILABLE", "is not available in the", "Call pricing information is not available",
            "You must specify your COMPLETE phone number"]

# The screens a road can come to, by name: a pattern, and the row it stands on (None: any
# row). The first that matches names the screen.
SCREENS = [
    ("fatal error", FATAL, None),
    ("phone question", re.compile(r"Do you wish to provide"), None),
    ("message", re.compile("|".join(re.escape(m) for m in MESSAGES)), None),
    ("exit screen", re.compile(r"Thanks for using TELO\(tm\)!"), None),
    ("quit question", re.compile(r"Do you REALLY want to QUIT\?"), None),
    ("title", re.compile(r"Hello, this is TELO\(tm\) 5\.3"), None),
    ("setup form", re.compile(r"Your full name\.+░"), None),
    ("city form", re.compile(r"Name of your city\.+░"), None),
    ("time zone", re.compile(r"What is your time zone\?"), None),
    ("area cities", re.compile(r"Select the (.* )?city in (area|country code)"), None),
    ("prefix towns", re.compile(r"\d{3}: [A-Z ]+ \(\d{3}\)( or |, )"), None),
    ("country cities", re.compile(r"Cities in country code"), None),
    ("country menu", re.compile(r"INTERNATIONAL COUNTRY MENU"), None),
    ("modem port", re.compile(r"Specify your modem serial port"), None),
    ("colour question", re.compile(r"Do you have a color monitor\?"), None),
    ("setup question", re.compile(r"Is this info correct"), None),
    ("help topics", re.compile(r"HELP TOPICS"), 2),
    ("help text", re.compile(r"HELP info for:  "), 1),
    ("advertisers", re.compile(r"YELLOW PAGES LISTING OF ADVERTISERS"), 1),
    ("rate display", re.compile(r"Today is "), 1),
    ("services menu", re.compile(r"(LONG DISTANCE|INTERNATIONAL) SERVICES MENU"), None),
    ("place form", re.compile(r"(AREA|CITY) CODE you are calling TO\.+░|COUNTRY CODE or COUNTRY NAME\.+░"), None),
    ("local form", re.compile(r"calling TO\.+░"), None),
    ("main menu", re.compile(r"MAIN MENU"), 2),
]


def name_screen(lines):
    text = "\n".join(lines)
    for name, pattern, row in SCREENS:
        if pattern.search(lines[row - 1] if row else text):
            return name
    return None


# ---- the roads -----------------------------------------------------------------------

SETUP_KEYS = {"city form": ["DENVER", "Enter", "COLORADO", "Enter"], "time zone": ["a"], "area cities": ["a"],
              "modem port": ["a"], "colour question": ["n"], "setup question": ["y"]}
PLACE_KEYS = {"services menu": ["a"], "area cities": ["a"], "country cities": ["a"], "country menu": ["a"]}
# Each road: whether it starts from a stored setup, the phone number its setup dialog is
# given, the main-menu item it takes, the keys it presses on each screen, the screens that
# are its result, and the screens whose second showing means it was asked again.
ROADS = {
    "start-up": {"stored": True},
    "setup, local caller": {"stored": False, "keys": {"setup form": ["TESTER", "Enter", "619 %s-0142" % LOCAL_PREFIX,
                                                                     "Enter"], **SETUP_KEYS}, "again": ["setup form"]},
    "setup, distant caller": {"stored": False, "keys": {"setup form": ["TESTER", "Enter", FAR_PHONE, "Enter"],
                                                        **SETUP_KEYS}, "again": ["setup form"]},
    # A prefix of Coronado or Oceanside: the menu of its towns.
    "local pricing": {"stored": True, "menu": "A - LOCAL call information",
                      "keys": {"local form": ["435-0199", "Escape"], "prefix towns": ["a"]}, "again": ["local form"]},
    # Colorado by distance; a California city of another LATA, priced from CAWTS.BIN;
    # the United Kingdom by its code.
    "residential pricing": {"stored": True, "menu": "B - RESIDENTIAL",
                            "keys": {"place form": ["303", "Enter"], **PLACE_KEYS}},
    "business pricing": {"stored": True, "menu": "C - BUSINESS", "keys": {"place form": ["415", "Enter"], **PLACE_KEYS}},
    "international pricing": {"stored": True, "menu": "D - INTERNATIONAL",
                              "keys": {"place form": ["44", "Enter"], **PLACE_KEYS}},
    "help": {"stored": True, "menu": "G - HELP - telecommunications service definitions, etc.",
             "keys": {"help topics": ["a"]}, "again": ["help topics"]},
    "yellow pages": {"stored": True, "menu": "I - YELLOW PAGES listing of advertisers"},
}
RESULTS = {"help text": "display", "advertisers": "display", "rate display": "display"}
for _road in ("residential pricing", "business pricing", "international pricing"):
    ROADS[_road]["again"] = ["services menu", "place form"]

# The way home once the road has come to its outcome; any other screen takes Escape.
HOME_KEYS = {"fatal error": ["Enter"], "phone question": ["N"], "message": ["Enter"], "exit screen": ["Enter"],
             "quit question": ["y"], "title": ["Enter"], "setup question": ["y"], "modem port": ["a"],
             "colour question": ["n"], "time zone": ["a"], "area cities": ["a"]}


class Walk:
    """One case: the road walked to its outcome, then home and out."""

    def __init__(self, telo, road):
        self.telo, self.road = telo, ROADS[road]
        self.outcome, self.outcome_screen, self.fatal_seen = None, None, False
        self.shown = {}
        self.steps = []

    def run(self):
        """Returns the outcome once the program has ended."""
        chosen = False
        for _ in range(60):
            lines = self.telo.settle(accept=lambda lines: name_screen(lines) is not None)
            if lines is None:
                return self.outcome
            name = name_screen(lines)
            self.shown[name] = self.shown.get(name, 0) + 1
            self.steps.append(name)
            if name == "fatal error":
                self.fatal_seen = True
            if self.outcome is None:
                self.outcome = self.outcome_of(name, lines, chosen)
                if self.outcome is not None:
                    self.outcome_screen = lines
            if self.outcome is None and name == "main menu":
                self.telo.type(self.road["menu"][0].lower())
                chosen = True
                continue
            if self.outcome is None:
                keys = ["Enter"] if name == "title" else self.road.get("keys", {}).get(name)
            else:
                keys = HOME_KEYS.get(name, ["Escape"])
            if keys is None or name is None or self.shown[name] > 8:
                raise AssertionError("the road %s has no key for %s after %s; the screen:\n%s" % (
                    "" if self.outcome is None else "home", "this screen" if name is None else "the " + name,
                    " > ".join(map(str, self.steps[:-1])), "\n".join(lines)))
            for key in keys:
                if key in ("Enter", "Escape"):
                    self.telo.press(key)
                else:
                    self.telo.type(key)
        raise AssertionError("the road goes round in circles: " + " > ".join(map(str, self.steps)))

    def outcome_of(self, name, lines, chosen):
        if name == "fatal error":
            return "fatal %s" % (FATAL.search("\n".join(lines)).group(1) or "53")
        if name in ("message", "phone question"):
            return "message"
        if name in RESULTS:
            return RESULTS[name]
        if name in self.road.get("again", []) and self.shown[name] > 1:
            return "asked again"
        if name == "main menu":
            if "menu" not in self.road or chosen:
                return "main menu"
            if self.road["menu"] not in "\n".join(lines):
                return "not offered"
        return None


def walk(name, how, road):
    """Runs one case; returns its outcome and the screen it came to, or raises
    AssertionError."""
    files = {"TLSETUP.BIN": setup_record()} if ROADS[road]["stored"] else {}
    with TeloSession(data="*", files=files, start=False, unprivileged=how == "unreadable") as telo:
        damage(telo, name, how)
        telo.start()
        walker = Walk(telo, road)
        outcome = walker.run()
        status = telo.exit_status(timeout=20)
        if status != (1 if walker.fatal_seen else 0):
            raise AssertionError("exit status %d after %s (%s)" % (status, outcome, " > ".join(walker.steps)))
        if not telo.terminal_restored():
            raise AssertionError("terminal not restored after %s" % outcome)
        return outcome, "\n".join(walker.outcome_screen or []), walker.steps


# ---- the table -----------------------------------------------------------------------

# Every file the roads read, the damage done to it, the road walked, and what the road must
# come to. The start-up probe opens the thirteen probed files: a file it cannot open hides
# the services that need it. The setup finds a county caller's exchange in PFIXAREA.DAT
# (not probed) and reads PFIX619.DAT only for a 619 prefix that PFIXAREA.DAT lacks; a distant
# caller's setup reads AREACODE.BIN, ABBREV.DAT and ZONES.DAT (the caller's zone; a file it
# cannot read gives no zone). ZONES.DAT also gives the called place's clock on the rate
# display; without it the record files' offsets serve, so it never ends the program.
# CAWTS.BIN and YELLOWPG.DAT are not probed either: their roads open them whatever stands in
# their place. A YELLOWPG.DAT whose check total is wrong makes the item do nothing at all.
CASES = """
PFIX619.DAT   a folder                  start-up               main menu
PFIX619.DAT   a folder                  setup, local caller    main menu
PFIX619.DAT   a folder                  local pricing          not offered
PFIX619.DAT   a FIFO                    start-up               main menu
PFIX619.DAT   a FIFO                    setup, local caller    main menu
PFIX619.DAT   a FIFO                    local pricing          not offered
PFIX619.DAT   unreadable                start-up               main menu
PFIX619.DAT   unreadable                setup, local caller    main menu
PFIX619.DAT   unreadable                local pricing          not offered
PFIX619.DAT   20 GB without a line end  start-up               main menu
PFIX619.DAT   20 GB without a line end  setup, local caller    main menu
PFIX619.DAT   20 GB without a line end  local pricing          display
PFIX619.DAT   empty                     start-up               main menu
PFIX619.DAT   empty                     setup, local caller    main menu
PFIX619.DAT   empty                     local pricing          display
PFIX619.DAT   cut inside a record       start-up               main menu
PFIX619.DAT   cut inside a record       setup, local caller    main menu
PFIX619.DAT   cut inside a record       local pricing          display
PFIX619.DAT   random bytes              start-up               main menu
PFIX619.DAT   random bytes              setup, local caller    main menu
PFIX619.DAT   random bytes              local pricing          display
PFIX619.DAT   a 100,000-character line  start-up               main menu
PFIX619.DAT   a 100,000-character line  setup, local caller    main menu
PFIX619.DAT   a 100,000-character line  local pricing          display
PFIXAREA.DAT  a folder                  setup, local caller    fatal 75
PFIXAREA.DAT  a folder                  local pricing          fatal 75
PFIXAREA.DAT  a FIFO                    setup, local caller    fatal 75
PFIXAREA.DAT  a FIFO                    local pricing          fatal 75
PFIXAREA.DAT  unreadable                setup, local caller    fatal 70
PFIXAREA.DAT  unreadable                local pricing          fatal 70
PFIXAREA.DAT  20 GB without a line end  setup, local caller    fatal 75
PFIXAREA.DAT  20 GB without a line end  local pricing          fatal 75
PFIXAREA.DAT  empty                     setup, local caller    main menu
PFIXAREA.DAT  empty                     local pricing          display
PFIXAREA.DAT  cut inside a record       setup, local caller    main menu
PFIXAREA.DAT  cut inside a record       local pricing          display
PFIXAREA.DAT  random bytes              setup, local caller    main menu
PFIXAREA.DAT  random bytes              local pricing          display
PFIXAREA.DAT  a 100,000-character line  setup, local caller    main menu
PFIXAREA.DAT  a 100,000-character line  local pricing          display
MTRX619.DAT   a folder                  start-up               main menu
MTRX619.DAT   a folder                  local pricing          not offered
MTRX619.DAT   a FIFO                    start-up               main menu
MTRX619.DAT   a FIFO                    local pricing          not offered
MTRX619.DAT   unreadable                start-up               main menu
MTRX619.DAT   unreadable                local pricing          not offered
MTRX619.DAT   20 GB without a line end  start-up               main menu
MTRX619.DAT   20 GB without a line end  local pricing          fatal 75
MTRX619.DAT   empty                     start-up               main menu
MTRX619.DAT   empty                     local pricing          message
MTRX619.DAT   cut inside a record       start-up               main menu
MTRX619.DAT   cut inside a record       local pricing          message
MTRX619.DAT   random bytes              start-up               main menu
MTRX619.DAT   random bytes              local pricing          message
MTRX619.DAT   count beyond the file     start-up               main menu
MTRX619.DAT   count beyond the file     local pricing          display
MTRX619.DAT   a 100,000-character line  start-up               main menu
MTRX619.DAT   a 100,000-character line  local pricing          message
RATES619.DAT  a folder                  start-up               main menu
RATES619.DAT  a folder                  local pricing          not offered
RATES619.DAT  a FIFO                    start-up               main menu
RATES619.DAT  a FIFO                    local pricing          not offered
RATES619.DAT  unreadable                start-up               main menu
RATES619.DAT  unreadable                local pricing          not offered
RATES619.DAT  20 GB without a line end  start-up               main menu
RATES619.DAT  20 GB without a line end  local pricing          fatal 75
RATES619.DAT  empty                     start-up               main menu
RATES619.DAT  empty                     local pricing          asked again
RATES619.DAT  cut inside a record       start-up               main menu
RATES619.DAT  cut inside a record       local pricing          message
RATES619.DAT  random bytes              start-up               main menu
RATES619.DAT  random bytes              local pricing          asked again
RATES619.DAT  count beyond the file     start-up               main menu
RATES619.DAT  count beyond the file     local pricing          display
RATES619.DAT  a 100,000-character line  start-up               main menu
RATES619.DAT  a 100,000-character line  local pricing          display
HOUR.DAT      a folder                  start-up               main menu
HOUR.DAT      a folder                  local pricing          not offered
HOUR.DAT      a folder                  residential pricing    not offered
HOUR.DAT      a folder                  business pricing       not offered
HOUR.DAT      a folder                  international pricing  not offered
HOUR.DAT      a FIFO                    start-up               main menu
HOUR.DAT      a FIFO                    local pricing          not offered
HOUR.DAT      a FIFO                    residential pricing    not offered
HOUR.DAT      a FIFO                    business pricing       not offered
HOUR.DAT      a FIFO                    international pricing  not offered
HOUR.DAT      unreadable                start-up               main menu
HOUR.DAT      unreadable                local pricing          not offered
HOUR.DAT      unreadable                residential pricing    not offered
HOUR.DAT      unreadable                business pricing       not offered
HOUR.DAT      unreadable                international pricing  not offered
HOUR.DAT      20 GB without a line end  start-up               main menu
HOUR.DAT      20 GB without a line end  local pricing          fatal 75
HOUR.DAT      20 GB without a line end  residential pricing    fatal 75
HOUR.DAT      20 GB without a line end  business pricing       fatal 75
HOUR.DAT      20 GB without a line end  international pricing  fatal 75
HOUR.DAT      empty                     start-up               main menu
HOUR.DAT      empty                     local pricing          asked again
HOUR.DAT      empty                     residential pricing    asked again
HOUR.DAT      empty                     business pricing       asked again
HOUR.DAT      empty                     international pricing  asked again
HOUR.DAT      cut inside a record       start-up               main menu
HOUR.DAT      cut inside a record       local pricing          display
HOUR.DAT      cut inside a record       residential pricing    display
HOUR.DAT      cut inside a record       business pricing       display
HOUR.DAT      cut inside a record       international pricing  asked again
HOUR.DAT      random bytes              start-up               main menu
HOUR.DAT      random bytes              local pricing          asked again
HOUR.DAT      random bytes              residential pricing    asked again
HOUR.DAT      random bytes              business pricing       asked again
HOUR.DAT      random bytes              international pricing  asked again
HOUR.DAT      a 100,000-character line  start-up               main menu
HOUR.DAT      a 100,000-character line  local pricing          display
HOUR.DAT      a 100,000-character line  residential pricing    display
HOUR.DAT      a 100,000-character line  business pricing       display
HOUR.DAT      a 100,000-character line  international pricing  display
AREACODE.BIN  a folder                  start-up               main menu
AREACODE.BIN  a folder                  setup, distant caller  main menu
AREACODE.BIN  a folder                  residential pricing    not offered
AREACODE.BIN  a folder                  business pricing       not offered
AREACODE.BIN  a FIFO                    start-up               main menu
AREACODE.BIN  a FIFO                    setup, distant caller  main menu
AREACODE.BIN  a FIFO                    residential pricing    not offered
AREACODE.BIN  a FIFO                    business pricing       not offered
AREACODE.BIN  unreadable                start-up               main menu
AREACODE.BIN  unreadable                setup, distant caller  main menu
AREACODE.BIN  unreadable                residential pricing    not offered
AREACODE.BIN  unreadable                business pricing       not offered
AREACODE.BIN  empty                     start-up               main menu
AREACODE.BIN  empty                     setup, distant caller  message
AREACODE.BIN  empty                     residential pricing    message
AREACODE.BIN  empty                     business pricing       message
AREACODE.BIN  cut inside a record       start-up               main menu
AREACODE.BIN  cut inside a record       setup, distant caller  main menu
AREACODE.BIN  cut inside a record       residential pricing    display
AREACODE.BIN  cut inside a record       business pricing       display
AREACODE.BIN  random bytes              start-up               main menu
AREACODE.BIN  random bytes              setup, distant caller  message
AREACODE.BIN  random bytes              residential pricing    message
AREACODE.BIN  random bytes              business pricing       message
AREACODE.BIN  count beyond the file     start-up               main menu
AREACODE.BIN  count beyond the file     setup, distant caller  message
AREACODE.BIN  count beyond the file     residential pricing    message
AREACODE.BIN  count beyond the file     business pricing       message
AREACODE.BIN  a 100,000-character line  start-up               main menu
AREACODE.BIN  a 100,000-character line  setup, distant caller  message
AREACODE.BIN  a 100,000-character line  residential pricing    message
AREACODE.BIN  a 100,000-character line  business pricing       message
ABBREV.DAT    a folder                  start-up               fatal 75
ABBREV.DAT    a folder                  setup, distant caller  fatal 75
ABBREV.DAT    a folder                  residential pricing    fatal 75
ABBREV.DAT    a folder                  business pricing       fatal 75
ABBREV.DAT    a FIFO                    start-up               fatal 75
ABBREV.DAT    a FIFO                    setup, distant caller  fatal 75
ABBREV.DAT    a FIFO                    residential pricing    fatal 75
ABBREV.DAT    a FIFO                    business pricing       fatal 75
ABBREV.DAT    unreadable                start-up               fatal 70
ABBREV.DAT    unreadable                setup, distant caller  fatal 70
ABBREV.DAT    unreadable                residential pricing    fatal 70
ABBREV.DAT    unreadable                business pricing       fatal 70
ABBREV.DAT    20 GB without a line end  start-up               fatal 75
ABBREV.DAT    20 GB without a line end  setup, distant caller  fatal 75
ABBREV.DAT    20 GB without a line end  residential pricing    fatal 75
ABBREV.DAT    20 GB without a line end  business pricing       fatal 75
ABBREV.DAT    empty                     start-up               main menu
ABBREV.DAT    empty                     setup, distant caller  main menu
ABBREV.DAT    empty                     residential pricing    display
ABBREV.DAT    empty                     business pricing       display
ABBREV.DAT    cut inside a record       start-up               main menu
ABBREV.DAT    cut inside a record       setup, distant caller  main menu
ABBREV.DAT    cut inside a record       residential pricing    display
ABBREV.DAT    cut inside a record       business pricing       display
ABBREV.DAT    random bytes              start-up               main menu
ABBREV.DAT    random bytes              setup, distant caller  main menu
ABBREV.DAT    random bytes              residential pricing    display
ABBREV.DAT    random bytes              business pricing       display
ABBREV.DAT    count beyond the file     start-up               main menu
ABBREV.DAT    count beyond the file     setup, distant caller  main menu
ABBREV.DAT    count beyond the file     residential pricing    display
ABBREV.DAT    count beyond the file     business pricing       display
ABBREV.DAT    a 100,000-character line  start-up               main menu
ABBREV.DAT    a 100,000-character line  setup, distant caller  main menu
ABBREV.DAT    a 100,000-character line  residential pricing    display
ABBREV.DAT    a 100,000-character line  business pricing       display
ZONES.DAT     a folder                  setup, distant caller  main menu
ZONES.DAT     a folder                  residential pricing    display
ZONES.DAT     a folder                  business pricing       display
ZONES.DAT     a folder                  international pricing  display
ZONES.DAT     a FIFO                    setup, distant caller  main menu
ZONES.DAT     a FIFO                    residential pricing    display
ZONES.DAT     a FIFO                    business pricing       display
ZONES.DAT     a FIFO                    international pricing  display
ZONES.DAT     unreadable                setup, distant caller  main menu
ZONES.DAT     unreadable                residential pricing    display
ZONES.DAT     unreadable                business pricing       display
ZONES.DAT     unreadable                international pricing  display
ZONES.DAT     20 GB without a line end  setup, distant caller  main menu
ZONES.DAT     20 GB without a line end  residential pricing    display
ZONES.DAT     20 GB without a line end  business pricing       display
ZONES.DAT     20 GB without a line end  international pricing  display
ZONES.DAT     empty                     setup, distant caller  main menu
ZONES.DAT     empty                     residential pricing    display
ZONES.DAT     empty                     business pricing       display
ZONES.DAT     empty                     international pricing  display
ZONES.DAT     cut inside a record       setup, distant caller  main menu
ZONES.DAT     cut inside a record       residential pricing    display
ZONES.DAT     cut inside a record       business pricing       display
ZONES.DAT     cut inside a record       international pricing  display
ZONES.DAT     random bytes              setup, distant caller  main menu
ZONES.DAT     random bytes              residential pricing    display
ZONES.DAT     random bytes              business pricing       display
ZONES.DAT     random bytes              international pricing  display
ZONES.DAT     a 100,000-character line  setup, distant caller  main menu
ZONES.DAT     a 100,000-character line  residential pricing    display
ZONES.DAT     a 100,000-character line  business pricing       display
ZONES.DAT     a 100,000-character line  international pricing  display
INTERRTS.BIN  a folder                  start-up               main menu
INTERRTS.BIN  a folder                  residential pricing    not offered
INTERRTS.BIN  a FIFO                    start-up               main menu
INTERRTS.BIN  a FIFO                    residential pricing    not offered
INTERRTS.BIN  unreadable                start-up               main menu
INTERRTS.BIN  unreadable                residential pricing    not offered
INTERRTS.BIN  empty                     start-up               main menu
INTERRTS.BIN  empty                     residential pricing    asked again
INTERRTS.BIN  cut inside a record       start-up               main menu
INTERRTS.BIN  cut inside a record       residential pricing    display
INTERRTS.BIN  random bytes              start-up               main menu
INTERRTS.BIN  random bytes              residential pricing    asked again
INTERRTS.BIN  count beyond the file     start-up               main menu
INTERRTS.BIN  count beyond the file     residential pricing    display
INTERRTS.BIN  a 100,000-character line  start-up               main menu
INTERRTS.BIN  a 100,000-character line  residential pricing    asked again
INTERWTS.BIN  a folder                  start-up               main menu
INTERWTS.BIN  a folder                  business pricing       not offered
INTERWTS.BIN  a FIFO                    start-up               main menu
INTERWTS.BIN  a FIFO                    business pricing       not offered
INTERWTS.BIN  unreadable                start-up               main menu
INTERWTS.BIN  unreadable                business pricing       not offered
INTERWTS.BIN  empty                     start-up               main menu
INTERWTS.BIN  empty                     business pricing       asked again
INTERWTS.BIN  cut inside a record       start-up               main menu
INTERWTS.BIN  cut inside a record       business pricing       display
INTERWTS.BIN  random bytes              start-up               main menu
INTERWTS.BIN  random bytes              business pricing       asked again
INTERWTS.BIN  count beyond the file     start-up               main menu
INTERWTS.BIN  count beyond the file     business pricing       display
INTERWTS.BIN  a 100,000-character line  start-up               main menu
INTERWTS.BIN  a 100,000-character line  business pricing       asked again
CAWTS.BIN     a folder                  business pricing       fatal 75
CAWTS.BIN     a FIFO                    business pricing       fatal 75
CAWTS.BIN     unreadable                business pricing       fatal 70
CAWTS.BIN     empty                     business pricing       message
CAWTS.BIN     cut inside a record       business pricing       display
CAWTS.BIN     random bytes              business pricing       message
CAWTS.BIN     count beyond the file     business pricing       display
CAWTS.BIN     a 100,000-character line  business pricing       message
INTLCODE.BIN  a folder                  start-up               main menu
INTLCODE.BIN  a folder                  international pricing  not offered
INTLCODE.BIN  a FIFO                    start-up               main menu
INTLCODE.BIN  a FIFO                    international pricing  not offered
INTLCODE.BIN  unreadable                start-up               main menu
INTLCODE.BIN  unreadable                international pricing  not offered
INTLCODE.BIN  empty                     start-up               main menu
INTLCODE.BIN  empty                     international pricing  message
INTLCODE.BIN  cut inside a record       start-up               main menu
INTLCODE.BIN  cut inside a record       international pricing  display
INTLCODE.BIN  random bytes              start-up               main menu
INTLCODE.BIN  random bytes              international pricing  message
INTLCODE.BIN  count beyond the file     start-up               main menu
INTLCODE.BIN  count beyond the file     international pricing  display
INTLCODE.BIN  a 100,000-character line  start-up               main menu
INTLCODE.BIN  a 100,000-character line  international pricing  message
INTLRTS.BIN   a folder                  start-up               main menu
INTLRTS.BIN   a folder                  international pricing  not offered
INTLRTS.BIN   a FIFO                    start-up               main menu
INTLRTS.BIN   a FIFO                    international pricing  not offered
INTLRTS.BIN   unreadable                start-up               main menu
INTLRTS.BIN   unreadable                international pricing  not offered
INTLRTS.BIN   empty                     start-up               main menu
INTLRTS.BIN   empty                     international pricing  asked again
INTLRTS.BIN   cut inside a record       start-up               main menu
INTLRTS.BIN   cut inside a record       international pricing  display
INTLRTS.BIN   random bytes              start-up               main menu
INTLRTS.BIN   random bytes              international pricing  asked again
INTLRTS.BIN   count beyond the file     start-up               main menu
INTLRTS.BIN   count beyond the file     international pricing  display
INTLRTS.BIN   a 100,000-character line  start-up               main menu
INTLRTS.BIN   a 100,000-character line  international pricing  asked again
HELP.DAT      a folder                  start-up               main menu
HELP.DAT      a folder                  help                   not offered
HELP.DAT      a FIFO                    start-up               main menu
HELP.DAT      a FIFO                    help                   not offered
HELP.DAT      unreadable                start-up               main menu
HELP.DAT      unreadable                help                   not offered
HELP.DAT      20 GB without a line end  start-up               main menu
HELP.DAT      20 GB without a line end  help                   fatal 75
HELP.DAT      empty                     start-up               main menu
HELP.DAT      empty                     help                   asked again
HELP.DAT      cut inside a record       start-up               main menu
HELP.DAT      cut inside a record       help                   display
HELP.DAT      random bytes              start-up               main menu
HELP.DAT      random bytes              help                   asked again
HELP.DAT      a 100,000-character line  start-up               main menu
HELP.DAT      a 100,000-character line  help                   display
YELLOWPG.DAT  a folder                  yellow pages           fatal 75
YELLOWPG.DAT  a FIFO                    yellow pages           fatal 75
YELLOWPG.DAT  unreadable                yellow pages           fatal 70
YELLOWPG.DAT  20 GB without a line end  yellow pages           fatal 75
YELLOWPG.DAT  empty                     yellow pages           main menu
YELLOWPG.DAT  cut inside a record       yellow pages           main menu
YELLOWPG.DAT  random bytes              yellow pages           main menu
YELLOWPG.DAT  a 100,000-character line  yellow pages           display
"""


def parse_cases(table):
    """{(file, damage, road): outcome}; a case written twice is a mistake in the table."""
    cases = {}
    for line in table.strip().splitlines():
        name, how, road, outcome = re.split(r"\s{2,}", line.strip())
        if road not in ROADS:
            raise ValueError("no road %r" % road)
        if (name, how, road) in cases:
            raise ValueError("%s, %s, %s is in the table twice" % (name, how, road))
        cases[(name, how, road)] = outcome
    return cases


TABLE = parse_cases(CASES)


class DamagedFiles(unittest.TestCase):
    results = {}

    @classmethod
    def setUpClass(cls):
        # All cases share one pool, so that no damage waits for the slowest case of another.
        table = list(TABLE)
        with ThreadPoolExecutor(max_workers=min(12, os.cpu_count() or 2)) as pool:
            cls.results = dict(zip(table, pool.map(lambda case: _attempt(*case), table)))

    def check(self, damages):
        ran = 0
        for (name, how, road), expected in TABLE.items():
            if how not in damages:
                continue
            ran += 1
            outcome, screen, steps, error = self.results[(name, how, road)]
            print("%-13s %-25s %-22s %s" % (name, how, road, outcome or "FAILED"), file=sys.stderr)
            with self.subTest(file=name, damage=how, road=road):
                if error:
                    self.fail(error)
                self.assertEqual(outcome, expected, "by %s; the screen it came to:\n%s" % (" > ".join(steps), screen))
        self.assertGreater(ran, 0, "no case of %s in the table" % ", ".join(damages))

    def test_damaged_contents(self):
        self.check(list(CONTENT_DAMAGE))

    def test_a_folder_in_place_of_a_file(self):
        self.check(["a folder"])

    def test_a_fifo_in_place_of_a_file(self):
        self.check(["a FIFO"])

    def test_text_files_larger_than_any_real_one(self):
        self.check(["20 GB without a line end"])

    def test_unreadable_files(self):
        self.check(["unreadable"])


def _attempt(name, how, road):
    try:
        outcome, screen, steps = walk(name, how, road)
        return outcome, screen, [str(step) for step in steps], None
    except AssertionError as e:
        return None, "", [], str(e)


if __name__ == "__main__":
    require_tmux_and_binary()
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() and result.testsRun > 0 else 1)
