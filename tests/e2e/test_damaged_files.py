"""Damaged reference files, in a real terminal: each file in turn is replaced by a folder
or a FIFO, made unreadable or grown to 20 GB without a line end, and the program walks
each road that reads it; of the damaged contents, one case of each reader whose road
shows a message for it. Every case comes to the one outcome the table gives it: the road's
own result ("display"), a message, the form or menu asked again, the service not offered,
the main menu, or the fatal-error screen with its code. The program must not crash, hang
or spin, and the terminal must come back as it was. The rest of the damaged contents
(empty, cut inside a record, random bytes, a count beyond the file, a 100,000-character
line) walk the same roads in process, on the test backend: tests/damaged.

The road is walked one named screen at a time: before each key the driver waits until the
program sits waiting for a key on a screen that holds still (tmux_harness.settle), names
that screen, and presses what the road says for it. A screen the road has no key for fails
the case with the screen it saw.

A road is a name in ROADS; a later road joins with its keys there and its lines in CASES.
"""

import os
import re
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

from reference_data import setup_record
from tmux_harness import DATA_DIR, UNPRIVILEGED, TeloSession, require_tmux_and_binary

LOCAL_PREFIX = "234"  # a San Diego exchange of the delivered data
FAR_PHONE = "303 555-0142"  # Colorado: AREACODE.BIN and ABBREV.DAT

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


# One content damage of each reader whose road shows a message for it; the rest of the
# content damage runs in process (tests/damaged), where no terminal is needed.
CONTENT_DAMAGE = {
    "empty": lambda name, data: b"",
    "cut inside a record": cut,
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
    # A road of the command line: a whole number of Dillingham, one of the many cities of
    # 907. It comes to "its town" when it prices that one town, "every city" when it prices
    # several places, else "status N"; ", named" when it says that PFIXNANP.DAT was not read.
    "price a whole number": {"stored": True, "command": ["--price", "907-842-1234"]},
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


def command_outcome(telo, args):
    """Runs the command line in the session's folder, without a terminal; returns its
    outcome and what it wrote."""
    prefix = UNPRIVILEGED.split() if telo.unprivileged else []
    done = subprocess.run(prefix + [telo.binary] + args, cwd=telo.dir, capture_output=True, text=True, timeout=20)
    places = done.stdout.count("Calling to")
    if done.returncode != 0:
        outcome = "status %d" % done.returncode
    elif places == 1 and "Calling to   907, DILLINGHAM, ALASKA" in done.stdout:
        outcome = "its town"
    else:
        outcome = "every city" if places > 1 else "no place"
    if "telo: PFIXNANP.DAT" in done.stderr:
        outcome += ", named"
    return outcome, done.stderr + done.stdout


def walk(name, how, road):
    """Runs one case; returns its outcome and the screen it came to, or raises
    AssertionError."""
    files = {"TLSETUP.BIN": setup_record()} if ROADS[road]["stored"] else {}
    with TeloSession(data="*", files=files, start=False, unprivileged=how == "unreadable") as telo:
        damage(telo, name, how)
        if "command" in ROADS[road]:
            outcome, written = command_outcome(telo, ROADS[road]["command"])
            return outcome, written, []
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
# their place. PFIXNANP.DAT is read by the command line alone; one it cannot read is named
# and prices a whole number as every city of its area code, as a missing one does. A YELLOWPG.DAT whose check total is wrong makes the item do nothing at all.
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
PFIXAREA.DAT  a folder                  setup, local caller    fatal 75
PFIXAREA.DAT  a folder                  local pricing          fatal 75
PFIXAREA.DAT  a FIFO                    setup, local caller    fatal 75
PFIXAREA.DAT  a FIFO                    local pricing          fatal 75
PFIXAREA.DAT  unreadable                setup, local caller    fatal 70
PFIXAREA.DAT  unreadable                local pricing          fatal 70
PFIXAREA.DAT  20 GB without a line end  setup, local caller    fatal 75
PFIXAREA.DAT  20 GB without a line end  local pricing          fatal 75
MTRX619.DAT   a folder                  start-up               main menu
MTRX619.DAT   a folder                  local pricing          not offered
MTRX619.DAT   a FIFO                    start-up               main menu
MTRX619.DAT   a FIFO                    local pricing          not offered
MTRX619.DAT   unreadable                start-up               main menu
MTRX619.DAT   unreadable                local pricing          not offered
MTRX619.DAT   20 GB without a line end  start-up               main menu
MTRX619.DAT   20 GB without a line end  local pricing          fatal 75
MTRX619.DAT   empty                     local pricing          message
RATES619.DAT  a folder                  start-up               main menu
RATES619.DAT  a folder                  local pricing          not offered
RATES619.DAT  a FIFO                    start-up               main menu
RATES619.DAT  a FIFO                    local pricing          not offered
RATES619.DAT  unreadable                start-up               main menu
RATES619.DAT  unreadable                local pricing          not offered
RATES619.DAT  20 GB without a line end  start-up               main menu
RATES619.DAT  20 GB without a line end  local pricing          fatal 75
RATES619.DAT  cut inside a record       local pricing          message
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
AREACODE.BIN  empty                     residential pricing    message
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
INTERRTS.BIN  a folder                  start-up               main menu
INTERRTS.BIN  a folder                  residential pricing    not offered
INTERRTS.BIN  a FIFO                    start-up               main menu
INTERRTS.BIN  a FIFO                    residential pricing    not offered
INTERRTS.BIN  unreadable                start-up               main menu
INTERRTS.BIN  unreadable                residential pricing    not offered
INTERWTS.BIN  a folder                  start-up               main menu
INTERWTS.BIN  a folder                  business pricing       not offered
INTERWTS.BIN  a FIFO                    start-up               main menu
INTERWTS.BIN  a FIFO                    business pricing       not offered
INTERWTS.BIN  unreadable                start-up               main menu
INTERWTS.BIN  unreadable                business pricing       not offered
CAWTS.BIN     a folder                  business pricing       fatal 75
CAWTS.BIN     a FIFO                    business pricing       fatal 75
CAWTS.BIN     unreadable                business pricing       fatal 70
CAWTS.BIN     empty                     business pricing       message
INTLCODE.BIN  a folder                  start-up               main menu
INTLCODE.BIN  a folder                  international pricing  not offered
INTLCODE.BIN  a FIFO                    start-up               main menu
INTLCODE.BIN  a FIFO                    international pricing  not offered
INTLCODE.BIN  unreadable                start-up               main menu
INTLCODE.BIN  unreadable                international pricing  not offered
INTLCODE.BIN  empty                     international pricing  message
INTLRTS.BIN   a folder                  start-up               main menu
INTLRTS.BIN   a folder                  international pricing  not offered
INTLRTS.BIN   a FIFO                    start-up               main menu
INTLRTS.BIN   a FIFO                    international pricing  not offered
INTLRTS.BIN   unreadable                start-up               main menu
INTLRTS.BIN   unreadable                international pricing  not offered
HELP.DAT      a folder                  start-up               main menu
HELP.DAT      a folder                  help                   not offered
HELP.DAT      a FIFO                    start-up               main menu
HELP.DAT      a FIFO                    help                   not offered
HELP.DAT      unreadable                start-up               main menu
HELP.DAT      unreadable                help                   not offered
HELP.DAT      20 GB without a line end  start-up               main menu
HELP.DAT      20 GB without a line end  help                   fatal 75
YELLOWPG.DAT  a folder                  yellow pages           fatal 75
YELLOWPG.DAT  a FIFO                    yellow pages           fatal 75
YELLOWPG.DAT  unreadable                yellow pages           fatal 70
YELLOWPG.DAT  20 GB without a line end  yellow pages           fatal 75
PFIXNANP.DAT  a folder                  price a whole number   every city, named
PFIXNANP.DAT  a FIFO                    price a whole number   every city, named
PFIXNANP.DAT  unreadable                price a whole number   every city, named
PFIXNANP.DAT  20 GB without a line end  price a whole number   every city, named
PFIXNANP.DAT  cut inside a record       price a whole number   every city, named
ZONES.DAT     a folder                  price a whole number   its town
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

    def test_a_damaged_content_of_each_reader(self):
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
