"""The first start in an empty working directory: the whole setup dialog, TLSETUP.BIN as
stored, and the next start that goes straight to the main menu in the chosen colours."""

import re
import unittest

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
