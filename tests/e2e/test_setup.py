"""The first start in an empty working directory: the whole setup dialog, TLSETUP.BIN as
stored, and the next start that goes straight to the main menu in the chosen colours."""

import datetime
import re
import unittest
import zoneinfo

from reference_data import setup_record
from tmux_harness import TeloSession, require_tmux_and_binary


def past_title(telo):
    telo.wait_for("Press any key to continue...")
    telo.press("Enter")


def answer_setup(telo, name, phone):
    telo.wait_for("Important - please specify this SETUP information correctly!")
    telo.type(name)
    telo.press("Enter")
    telo.type(phone)
    telo.press("Enter")


def first_prefix_of(name):
    with open(__import__("tmux_harness").DATA_DIR + "/PFIX619.DAT") as f:
        for line in f:
            number, code, town = [part.strip().strip('"') for part in line.split(",")]
            if town == name:
                return number


def local_display(telo, to, typed_from=None):
    """LOCAL from the main menu to prefix `to` (from `typed_from` when given, else from the
    caller's own prefix as the form has it): rows 2-22 of the rate display, the clocks
    left out."""
    telo.type("a")
    telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
    telo.type(to)
    telo.press("Enter")
    if typed_from:
        telo.type(typed_from)
    telo.press("Enter")
    rows = telo.wait_for("Today is ", row=1)
    telo.press("Escape")
    telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
    telo.press("Escape")
    telo.wait_for("MAIN MENU", row=2)
    return [row[:66].rstrip() for row in rows[1:22]]


def finish_setup(telo):
    """No modem, no colours; the verification screen as shown."""
    telo.wait_for("Specify your modem serial port")
    telo.type("a")
    telo.wait_for("Do you have a color monitor?")
    telo.type("n")
    return telo.wait_for("Is this info correct")


class Setup(unittest.TestCase):
    def test_local_caller_dialog_file_and_second_start_in_colours(self):
        prefix = first_prefix_of("SAN DIEGO")
        with TeloSession(data="*") as telo:
            past_title(telo)
            answer_setup(telo, "pat tester", "619 %s-0142" % prefix)
            telo.wait_for("Specify your modem serial port")
            telo.type("c")  # Serial Port 2
            telo.wait_for("Do you have a color monitor?")
            telo.type("y")
            telo.wait_for("CHOOSE A FOREGROUND COLOR")
            telo.type("o")  # LtYellow
            telo.wait_for("CHOOSE A BACKGROUND COLOR")
            telo.type("b")  # Blue
            lines = telo.wait_for("Is this info correct (Y or N)?")
            self.assertEqual(lines[5].rstrip(), "  (619) %s-0142" % prefix)
            self.assertEqual(lines[6].rstrip(), "  (SAN DIEGO, CALIFORNIA)")
            self.assertEqual(lines[8].rstrip(), "Modem attached to serial port:  2")
            self.assertEqual(lines[10].rstrip(), "Foreground color: LtYellow")
            self.assertEqual(lines[11].rstrip(), "Background color: Blue")
            telo.type("y")
            lines = telo.wait_for("MAIN MENU", row=2)
            self.assertIn("A - LOCAL call information", lines[4])

            stored = telo.read_file("TLSETUP.BIN").decode("ascii")
            self.assertEqual(len(stored), 480)
            records = [stored[i:i + 30] for i in range(0, 480, 30)]
            expected = ["PAT TESTER", "619%s0142" % prefix, "SAN DIEGO", "CA", "H", "US",
                        " 117.15", " 32.717", "-8", "2", " 14", " 1", " 1", "", "", " 8191"]
            self.assertEqual(records, [value.ljust(30) for value in expected])
            self.assertEqual(telo.quit_from_main_menu(), 0)

        with TeloSession(data="*", files={"TLSETUP.BIN": stored}) as again:
            past_title(again)
            lines = again.wait_for("MAIN MENU", row=2)
            self.assertIn("A - LOCAL call information", lines[4])
            coloured = "\n".join(again.screen(colours=True))
            # Bright yellow (93) on blue (44) from the first cell, and no other colours
            # up to the menu title.
            before_title = coloured[:coloured.index("MAIN MENU")]
            self.assertEqual(sorted(set(re.findall(r"\x1b\[([0-9;]+)m", before_title))), ["44", "93"])
            self.assertEqual(again.quit_from_main_menu(), 0)

    def test_the_first_setup_shows_san_diegos_clock_not_the_machines(self):
        """A machine kept on Tokyo's clock: the setup's menus show San Diego's time."""
        prefix = first_prefix_of("SAN DIEGO")
        with TeloSession(data="*", env={"TZ": "Asia/Tokyo"}) as telo:
            past_title(telo)
            answer_setup(telo, "pat tester", "619 %s-0142" % prefix)
            lines = telo.wait_for("Specify your modem serial port")
            shown = lines[1][60:78].strip()
            home = zoneinfo.ZoneInfo("America/Los_Angeles")
            now = datetime.datetime.now(home)
            # The minute may have turned between the screen and this reading.
            near = [now - datetime.timedelta(minutes=1), now, now + datetime.timedelta(minutes=1)]
            texts = ["%s %d:%02d %s" % (t.strftime("%m-%d-%y"), (t.hour % 12) or 12, t.minute,
                                         "am" if t.hour < 12 else "pm") for t in near]
            self.assertIn(re.sub(" +", " ", shown), texts)

    def test_caller_elsewhere_chooses_a_city_and_never_sees_local(self):
        with TeloSession(data="*") as telo:
            past_title(telo)
            answer_setup(telo, "Lee", "1 (716) 555 1234")
            lines = telo.wait_for("city in area 716")
            self.assertIn("Select the NEW YORK city in area 716", lines[1])
            self.assertIn("A - BUFFALO", lines[4])
            telo.type("b")
            telo.wait_for("Specify your modem serial port")
            telo.type("a")
            telo.wait_for("Do you have a color monitor?")
            telo.type("n")
            lines = telo.wait_for("Is this info correct")
            self.assertEqual(lines[8].rstrip(), "No modem.")
            telo.type("y")
            lines = telo.wait_for("MAIN MENU", row=2)
            self.assertIn("A - RESIDENTIAL long distance call information", lines[4])
            self.assertNotIn("LOCAL call information", "\n".join(lines))
            stored = telo.read_file("TLSETUP.BIN").decode("ascii")
            self.assertEqual(stored[30:60].rstrip(), "7165551234")
            self.assertEqual(stored[60:90].rstrip(), "CHEEKTOWAGA")
            self.assertEqual(stored[90:120].rstrip(), "NY")
            self.assertEqual(stored[180:210].rstrip(), " 78.75")  # longitude of the city record
            self.assertEqual(stored[240:270].rstrip(), "-5")
            self.assertEqual(stored[360:390].rstrip(), " 0")
            self.assertEqual(telo.quit_from_main_menu(), 0)

    def test_a_county_caller_under_858_is_local_and_priced_as_a_619_caller(self):
        with TeloSession(data="*") as telo:
            past_title(telo)
            answer_setup(telo, "Lee", "858 454-1234")
            lines = finish_setup(telo)
            self.assertEqual(lines[6].rstrip(), "  (LA JOLLA, CALIFORNIA)")
            telo.type("y")
            lines = telo.wait_for("MAIN MENU", row=2)
            self.assertIn("A - LOCAL call information", lines[4])
            from_858 = local_display(telo, "420")
            self.assertEqual(from_858[0], "║ Calling from:  454 (LA JOLLA)")
            self.assertEqual(from_858[1], "║ Calling to:    420 (CHULA VISTA)")
            telo.type("f")
            self.assertIn("PREFIX lookup by town name", "\n".join(telo.wait_for("UTILITY MENU")))
            telo.press("Escape")
            telo.wait_for("MAIN MENU", row=2)
            stored = telo.read_file("TLSETUP.BIN").decode("ascii")
            self.assertEqual(len(stored), 480)
            self.assertEqual([stored[i:i + 30].rstrip() for i in (30, 60, 120, 360)], ["8584541234", "LA JOLLA", "H", " 1"])
            self.assertEqual(telo.quit_from_main_menu(), 0)

        with TeloSession(data="*", files={"TLSETUP.BIN": setup_record()}) as telo:
            past_title(telo)
            telo.wait_for("MAIN MENU", row=2)
            self.assertEqual(local_display(telo, "420", typed_from="454"), from_858)
            self.assertEqual(telo.quit_from_main_menu(), 0)

    def test_a_760_caller_in_the_desert_is_not_local(self):
        with TeloSession(data="*") as telo:
            past_title(telo)
            answer_setup(telo, "Lee", "760 325-1234")  # Palm Springs
            lines = telo.wait_for("city in area 760")
            self.assertIn("Select the CALIFORNIA city in area 760", lines[1])
            telo.type("a")
            finish_setup(telo)
            telo.type("y")
            lines = telo.wait_for("MAIN MENU", row=2)
            self.assertIn("A - RESIDENTIAL long distance call information", lines[4])
            self.assertNotIn("LOCAL call information", "\n".join(lines))
            self.assertEqual(telo.read_file("TLSETUP.BIN").decode("ascii")[360:390].rstrip(), " 0")
            self.assertEqual(telo.quit_from_main_menu(), 0)

    def test_declining_the_setup_ends_the_program_and_leaves_no_file(self):
        with TeloSession(data="*") as telo:
            past_title(telo)
            answer_setup(telo, "Lee", "555-1234")
            telo.wait_for("Do you wish to provide your call pricing SETUP information now?")
            telo.type("n")
            telo.wait_for("Thanks for using TELO(tm)!")
            telo.press("Enter")
            self.assertEqual(telo.exit_status(), 0)
            self.assertFalse(__import__("os").path.exists(telo.path("TLSETUP.BIN")))


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
