"""The road from the title screen through the main menu to the quit question, with a few
reference files present and a stored setup."""

import datetime
import re
import unittest
import zoneinfo

from tmux_harness import TeloSession, require_tmux_and_binary


def record(value):
    return value.ljust(30)[:30]


def stored_setup(phone, city, state, letter, lon, lat, zone, local, fg=" 7", bg=" 0"):
    values = ["TEST CALLER", phone, city, state, letter, "US", lon, lat, zone, "", fg, bg, local,
              "", "", " 8191"]
    return "".join(record(v) for v in values)


NEW_YORK = stored_setup("2125551234", "NEW YORK", "NY", "A", " 73.94", " 40.67", "-5", " 0")


def menu_clock(moment):
    """The menu's date and clock text for a moment: MM-DD-YY, two blanks, h:mm am/pm."""
    hour = moment.hour % 12 or 12
    return "%s  %2d:%02d %s" % (moment.strftime("%m-%d-%y"), hour, moment.minute, "am" if moment.hour < 12 else "pm")


class MainMenu(unittest.TestCase):
    def test_a_machine_on_greenwich_time_shows_the_callers_clock(self):
        san_diego = stored_setup("6192345678", "SAN DIEGO", "CA", "H", " 117.15", " 32.717", "-8", " 1")
        with TeloSession(data=["HOUR.DAT", "ABBREV.DAT"], files={"TLSETUP.BIN": san_diego}, env={"TZ": "UTC"}) as telo:
            telo.wait_for("Hello, this is TELO(tm) 5.3")
            telo.press("Enter")
            zone = zoneinfo.ZoneInfo("America/Los_Angeles")
            before = datetime.datetime.now(zone)
            lines = telo.wait_for("MAIN MENU", row=2)
            after = datetime.datetime.now(zone)
            # The minute may turn while the screen is read.
            self.assertIn(lines[1][60:78], {menu_clock(before), menu_clock(after)})
            self.assertEqual(telo.quit_from_main_menu(), 0)

    def test_items_and_letters_follow_the_files_present(self):
        files = ["HOUR.DAT", "HELP.DAT", "INTLCODE.BIN", "INTLRTS.BIN", "ABBREV.DAT"]
        with TeloSession(data=files, files={"TLSETUP.BIN": NEW_YORK}) as telo:
            telo.wait_for("Hello, this is TELO(tm) 5.3")
            telo.press("Enter")
            telo.wait_for("MAIN MENU", row=2)
            # The prompt is drawn after the items: once it is there, the menu is whole.
            lines = telo.wait_for("Please enter your choice, or press ESC to exit this menu:", row=23)
            expected = ["A - INTERNATIONAL call information",
                        "B - DIRECTORY of names, phone numbers, and addresses",
                        "C - UTILITIES - redo setup, etc.",
                        "D - HELP - telecommunications service definitions, etc.",
                        "E - FAST TELO - playback a previous call lookup sequence",
                        "F - YELLOW PAGES listing of advertisers",
                        "G - DUPLICATE TELO(tm) for yourself or others"]
            for i, item in enumerate(expected):
                self.assertEqual(lines[4 + i][2:2 + len(item)], item)
            self.assertEqual(lines[11].strip("║ "), "")
            self.assertRegex(lines[1][60:78], r"\d\d-\d\d-\d\d  [ 1]\d:\d\d [ap]m")
            self.assertIn("Please enter your choice, or press ESC to exit this menu:", lines[22])

            # ESC, then N: back at the main menu.
            telo.press("Escape")
            telo.wait_for("Do you REALLY want to QUIT?")
            telo.type("n")
            telo.wait_for("A - INTERNATIONAL call information")

            # An item that needs no reference file: the directory, empty here, and back.
            telo.type("b")
            telo.wait_for("DIRECTORY MENU (0 entries)", row=2)
            telo.press("Escape")
            telo.wait_for("MAIN MENU", row=2)

            # ESC, then Y: the exit screen, a key, the terminal given back.
            telo.press("Escape")
            telo.wait_for("Do you REALLY want to QUIT?")
            telo.type("Y")
            lines = telo.wait_for("Press any key to continue...")
            self.assertEqual(lines[0].strip(), "*****  Thanks for using TELO(tm)!  *****")
            telo.press("Space")
            self.assertEqual(telo.exit_status(), 0)
            self.assertTrue(telo.terminal_restored())

    def test_missing_abbreviations_with_a_stored_setup_end_on_the_file_not_found_screen(self):
        with TeloSession(data=["HOUR.DAT"], files={"TLSETUP.BIN": NEW_YORK}) as telo:
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            telo.wait_for("Sorry, but TELO(tm) can't find a required file.")
            telo.press("Enter")
            telo.wait_for("Thanks for using TELO(tm)!")
            telo.press("Enter")
            self.assertEqual(telo.exit_status(), 1)
            self.assertTrue(telo.terminal_restored())


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
