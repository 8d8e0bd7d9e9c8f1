"""The roads of the program under every terminal type it is used on, in a UTF-8 and in a
C locale: the title screen's lines, a form edited with Home, End and the arrows, a paged
menu turned with PgDn and PgUp, the main menu, the local pricing road with its F-keys,
F9 on a long-distance display with the chart of costs by length that F9 opens from it, and
Mexico by its country code and its city codes.
In the C locale nothing but ASCII reaches the terminal: lines go through its line-drawing
set, the rest as look-alikes of one column, so the layout holds. Terminal types that the
program cannot drive are refused at once, the terminal untouched.

The cases run side by side, each in its own tmux server.
"""

import datetime
import os
import re
import subprocess
import sys
import time
import unittest
import zoneinfo
from concurrent.futures import ThreadPoolExecutor

from reference_data import setup_record
from tmux_harness import BINARY, DATA_DIR, TeloSession, require_tmux_and_binary

TERMS = ["xterm-256color", "xterm", "screen", "screen-256color", "tmux-256color", "linux", "vt220"]
LOCALES = {"UTF-8": {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}, "C": {"LC_ALL": "C", "LANG": "C"}}
MENU_PROMPT = "Please enter your choice"
# The empty cell of a form field: a light shade, or the checker board of the line-drawing set.
EMPTY_CELL = {"UTF-8": "░", "C": "▒"}



def cities_of(area):
    with open(os.path.join(DATA_DIR, "AREACODE.BIN"), "rb") as f:
        data = f.read()
    records = [data[i:i + 61] for i in range(0, len(data) - 122, 61)]
    return [r[27:57].decode("ascii").strip() for r in records if r[:3] == area.encode()]


def session(term, locale, **kwargs):
    return TeloSession(data="*", term=term, env=LOCALES[locale], line_drawing=True, **kwargs)


def check_output(telo, locale):
    """In the C locale every byte sent is ASCII."""
    if locale == "C":
        sent = telo.read_file(".output")
        assert len(sent) > 1000, "only %d bytes recorded" % len(sent)
        wide = sorted({b for b in sent if b >= 0x80})
        assert not wide, "bytes other than ASCII sent: %s" % [hex(b) for b in wide[:8]]


def title(telo):
    lines = telo.wait_for("Press any key to continue...")
    assert lines[1] == "─" * 80, "row 2: %r" % lines[1]
    assert lines[0].startswith("Hello, this is TELO(tm) 5.3"), lines[0]
    return lines


def quit_from_main_menu(telo):
    """Out from the main menu: exit status 0, the terminal as it was."""
    telo.wait_for("MAIN MENU", row=2)
    status = telo.quit_from_main_menu()
    assert status == 0, "exit status %d" % status
    assert telo.terminal_restored(), "terminal not restored"


def to_the_first_residential_service(telo):
    """From the title screen to the area-code form of the first residential service."""
    title(telo)
    telo.press("Enter")
    telo.wait_for("A - LOCAL call information")
    telo.type("b")
    telo.wait_for("RESIDENTIAL LONG DISTANCE SERVICES MENU")
    telo.type("a")
    telo.wait_for("The AREA CODE you are calling TO")


def road_setup_form_and_paged_menu(term, locale):
    """No setup yet: the setup form edited with the cursor keys, the city menu of 303
    turned forward and back, the main menu, and out."""
    cities = cities_of("303")
    with session(term, locale) as telo:
        telo.count_output()
        title(telo)
        telo.press("Enter")
        telo.wait_for("Your full name")
        telo.type("ABCD")
        telo.press("Home")
        telo.type("X")      # XBCD
        telo.press("Right", "Right")
        telo.type("Y")      # XBCY
        telo.press("Left")
        telo.type("Z")      # XBCZ
        telo.press("End")   # the last cell of the padded field
        telo.type("E")
        telo.press("Home")
        telo.press("Up")    # from the first field round to the last
        telo.type("303 555-0142")
        lines = telo.wait_for("303 555-0142", row=7)
        assert "XBCZ" + EMPTY_CELL[locale] * 25 + "E" in lines[5], lines[5]
        telo.press("Enter")
        lines = telo.wait_for("+ to see next menu", row=21)
        assert "A - " + cities[0] in lines[4], lines[4]
        telo.press("PgDn")
        lines = telo.wait_for("- to see last menu", row=21)
        assert "A - " + cities[26] in lines[4], lines[4]
        assert "+ to see next" not in lines[20]
        telo.press("PgUp")
        lines = telo.wait_for("+ to see next menu", row=21)
        assert "A - " + cities[0] in lines[4], lines[4]
        telo.type("a")
        telo.wait_for("Specify your modem serial port")
        telo.type("a")
        telo.wait_for("Do you have a color monitor?")
        telo.type("n")
        telo.wait_for("Is this info correct")
        telo.type("y")
        lines = telo.wait_for("MAIN MENU", row=2)
        # Double lines where UTF-8 goes through, single ones from the line-drawing set.
        assert lines[4][0] in "║│" and lines[4][2:].startswith("A - RESIDENTIAL long distance"), lines[4]
        assert lines[2][:2] in ("╠═", "├─"), lines[2]
        quit_from_main_menu(telo)
        check_output(telo, locale)


def road_local_pricing(term, locale):
    """A stored local setup: the main menu, LOCAL, the rate display and its F-keys, back."""
    with session(term, locale, files={"TLSETUP.BIN": setup_record()}) as telo:
        telo.count_output()
        title(telo)
        telo.press("Enter")
        telo.wait_for(MENU_PROMPT)
        lines = telo.wait_for("A - LOCAL call information")
        telo.type("a")
        telo.wait_for("LOCAL call pricing information.")
        telo.type("236-0199")
        telo.press("Escape")
        lines = telo.wait_for("Today is ", row=1)
        assert "Calling to:    236 (SAN DIEGO)" in lines[2], lines[2]
        assert lines[22].startswith("F1=Help"), lines[22]
        telo.press("F5")
        telo.wait_for("Timing in Progress", row=15)
        telo.press("F5")
        telo.wait_for("Timing Completed", row=17)
        telo.press("F2")
        telo.wait_for("Discount Rate Screen")
        telo.type("25")
        telo.press("Enter")
        telo.wait_for("User-specified 25 percent discount factor in effect", row=7)
        telo.press("Escape")
        telo.wait_for("LOCAL call pricing information.")
        telo.press("Escape")
        quit_from_main_menu(telo)
        check_output(telo, locale)


def st_johns_clocks():
    """The clock texts St. John's shows now and a minute before, by the system's time-zone
    database, as the rate display writes them."""
    now = datetime.datetime.now(zoneinfo.ZoneInfo("America/St_Johns"))
    texts = []
    for t in (now - datetime.timedelta(minutes=1), now):
        hour = t.hour % 12 or 12
        texts.append("%2d:%02d %s" % (hour, t.minute, "am" if t.hour < 12 else "pm"))
    return texts


def road_long_distance_clock(term, locale):
    """A caller of a stored local setup, on San Diego's clock, prices a call to St. John's,
    Newfoundland: the second clock of the rate display is St. John's, half an hour off any
    whole-hour offset that AREACODE.BIN can hold, by its zone in ZONES.DAT."""
    env = dict(LOCALES[locale], TZ="America/Los_Angeles")
    with TeloSession(data="*", term=term, env=env, line_drawing=True,
                     files={"TLSETUP.BIN": setup_record()}) as telo:
        to_the_first_residential_service(telo)
        telo.type("709")
        telo.press("Enter")
        telo.wait_for("A - ST. JOHN'S")
        telo.type("a")  # ST. JOHN'S
        telo.wait_for("Today is ", row=1)
        deadline = time.monotonic() + 10
        while not re.fullmatch(r"[ 1]\d:\d\d [ap]m", telo.screen()[2][70:78]):
            assert time.monotonic() < deadline, "no second clock on row 3: %r" % telo.screen()[2]
            time.sleep(0.02)
        clock = telo.screen()[2][70:78]
        assert clock in st_johns_clocks(), "row 3 clock %r, St. John's: %s" % (clock, st_johns_clocks())
        for _ in range(4):
            telo.press("Escape")
            try:
                telo.wait_for("MAIN MENU", row=2, timeout=3)
                break
            except AssertionError:
                pass
        quit_from_main_menu(telo)


def road_comparison_chart(term, locale):
    """A long-distance rate display, F9's comparison of services, and F9 again: the chart of
    every service's cost by the length of the call, its marks told apart on every terminal,
    the legend and the left-out line naming every service compared; a key brings the
    comparison back as it was; F10 there the week of the call, and a key the comparison
    again; ESC the rate display."""
    with session(term, locale, files={"TLSETUP.BIN": setup_record()}) as telo:
        telo.count_output()
        to_the_first_residential_service(telo)
        telo.type("212")
        telo.press("Enter")
        telo.wait_for("F9=Compare Services", row=25)
        telo.press("F9")
        telo.wait_for("Every service for this call, cheapest first", row=1)
        comparison = telo.wait_for("F9=Chart by Length", row=25)
        compared = [r[2:28].strip() for r in comparison[7:23]
                    if r[:2] in ("  ", "> ") and r[2:3].strip()]
        telo.press("F9")
        telo.wait_for("What each service costs by the length of the call", row=1)
        chart = telo.wait_for("Any key=Return", row=25)
        minutes = [i for i, r in enumerate(chart) if r.rstrip().endswith("60 min")]
        assert len(minutes) == 1, "no minute labels:\n" + "\n".join(chart)
        plot = chart[4:minutes[0] - 1]
        cheapest = [i for i, r in enumerate(chart) if r.startswith("  Cheapest: ")]
        assert cheapest, "no change line:\n" + "\n".join(chart)
        marks, charted = [], []
        for line in chart[minutes[0] + 1:cheapest[0]]:
            for entry in line[2:].split("   "):
                if entry.strip():
                    marks.append(entry[0])
                    charted.append(entry[2:].strip())
        assert len(set(marks)) == len(marks), "marks alike: %s" % marks
        left_out = [r for r in chart if r.startswith("  Left out, cannot price this call: ")]
        left = left_out[0].split(": ", 1)[1].strip().split(", ") if left_out else []
        assert sorted(charted + left) == sorted(compared), "%s + %s, compared %s" % (charted, left, compared)
        # The cheapest at one minute is never hidden under another mark.
        first = chart[cheapest[0]][len("  Cheapest: "):].split(" up to ")[0].split(" at every")[0]
        assert any(marks[charted.index(first)] in r[9:69] for r in plot), "%s's mark not plotted" % first
        telo.type("x")
        back = telo.wait_for("F9=Chart by Length", row=25)
        # As it was, the clocks of rows 2 and 3 aside.
        clockless = lambda rows: [r[:66] if i in (1, 2) else r for i, r in enumerate(rows)]
        assert clockless(back) == clockless(comparison), "\n".join(back)
        # F10 there: the week of the same call, seven days of 24 hours, and what to do.
        telo.press("F10")
        telo.wait_for("When to call: the cheapest service at each hour of the week", row=1)
        week = telo.wait_for("Any key=Return", row=25)
        days = [r[:3] for r in week[5:12]]
        assert days == ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"], "\n".join(week)
        assert all(len(r.rstrip()) > 70 for r in week[5:12]), "a day without its hours:\n" + "\n".join(week)
        assert "night there (10 pm to 8 am)" in "\n".join(week), "\n".join(week)
        for start in ("Now, ", "Cheapest hour, ", "Cheapest awake hour, "):
            assert any(r.startswith(start) for r in week[16:24]), "no %r line:\n%s" % (start, "\n".join(week))
        telo.type("x")
        again = telo.wait_for("F9=Chart by Length", row=25)
        assert clockless(again) == clockless(comparison), "\n".join(again)
        telo.press("Escape")
        telo.wait_for("F9=Compare Services", row=25)
        telo.press("Escape")
        telo.wait_for("The AREA CODE you are calling TO")
        telo.press("Escape")
        telo.wait_for("RESIDENTIAL LONG DISTANCE SERVICES MENU")
        telo.press("Escape")
        quit_from_main_menu(telo)
        check_output(telo, locale)


def road_mexico_by_its_codes(term, locale):
    """The Mexico plan: 52, Mexico's country code, gives the paged menu of every Mexican city
    led by its city code under a title that names Mexico; a Mexican city code gives its city
    at once (844 is Saltillo here, not the toll-free code)."""
    with session(term, locale, files={"TLSETUP.BIN": setup_record()}) as telo:
        telo.count_output()
        title(telo)
        telo.press("Enter")
        telo.wait_for("A - LOCAL call information")
        telo.type("b")
        lines = telo.wait_for("SOL Y MAR MEXICO PLAN")
        letter = next(r[r.index("SOL Y MAR") - 4] for r in lines if "- SOL Y MAR MEXICO PLAN" in r)
        telo.type(letter.lower())
        telo.wait_for("The CITY CODE you are calling TO")
        telo.type("52")
        telo.press("Enter")
        lines = telo.wait_for("+ to see next menu", row=21)
        assert "Select the MEXICO city in country code 52" in lines[1], lines[1]
        assert "A - 33 (GUADALAJARA)" in lines[4], lines[4]
        telo.press("PgDn")
        lines = telo.wait_for("- to see last menu", row=21)
        assert re.search(r"A - \d+ \(", lines[4]), lines[4]
        telo.press("Escape")
        telo.wait_for("The CITY CODE you are calling TO")
        telo.type("844")
        telo.press("Enter")
        lines = telo.wait_for("Today is ", row=1)
        assert "Calling to   52, 844 (SALTILLO), MEXICO" in lines[2], lines[2]
        for key in ("Escape", "Escape", "Escape"):
            telo.press(key)
        quit_from_main_menu(telo)
        check_output(telo, locale)


ROADS = [road_setup_form_and_paged_menu, road_local_pricing, road_long_distance_clock, road_comparison_chart,
         road_mexico_by_its_codes]


def _attempt(road, term, locale):
    try:
        road(term, locale)
        return None
    except AssertionError as e:
        return str(e)


class EveryTerminal(unittest.TestCase):
    def test_the_roads_under_every_terminal_type_and_locale(self):
        table = [(road, term, locale) for road in ROADS for term in TERMS for locale in LOCALES]
        with ThreadPoolExecutor(max_workers=min(14, os.cpu_count() or 2)) as pool:
            errors = list(pool.map(lambda case: _attempt(*case), table))
        for (road, term, locale), error in zip(table, errors):
            with self.subTest(road=road.__name__, term=term, locale=locale):
                if error:
                    self.fail(error)

    def test_a_terminal_that_cannot_place_the_cursor_or_no_type_is_refused_at_once(self):
        cases = [("dumb", "TELO needs a terminal that can place its cursor, which dumb cannot"),
                 (None, "TELO needs the terminal type in TERM"),
                 ("no-such-terminal", "TELO does not know the terminal type no-such-terminal")]
        for term, message in cases:
            with self.subTest(term=term), TeloSession(start=False) as telo:
                # The program's TERM is replaced (or removed) for it alone; it starts once
                # the pane's output is being recorded, so that anything it sends is seen.
                setting = "TERM=%s" % term if term else "-u TERM"
                command = ("cd %s; while [ ! -e go ]; do sleep 0.02; done; stty -g > .stty-before; "
                           "env %s %s 2> .stderr; echo $? > .telo-exit; stty -g > .stty-after; "
                           "exec sleep 100000") % (telo.dir, setting, BINARY)
                telo._tmux("new-session", "-d", "-s", "telo", "-x", "80", "-y", "25", "sh", "-c", command)
                telo._server = True
                telo.count_output()
                telo.write_file("go", "")
                self.assertEqual(telo.exit_status(timeout=5), 1)
                self.assertEqual(telo.read_file(".stderr").decode(), "telo: " + message + "\n")
                self.assertEqual(telo.output_bytes(), 0)
                self.assertTrue(telo.terminal_restored())


if __name__ == "__main__":
    require_tmux_and_binary()
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() and result.testsRun > 0 else 1)
