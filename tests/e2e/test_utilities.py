#!/usr/bin/python3
"""Every item of the main menu and of the utility menu opened and left, in a real
terminal with the delivered data: the utilities (dialing into a pseudo-terminal standing
in for the modem, conversion, billing periods, prefixes, duplication through the
delivered ZOZEZUDO, the setup redone), help from the main menu and from F1 on a rate
display, the advertisers, and quitting with the terminal restored.
"""
import os
import select
import shutil
import tempfile
import time
import unittest

from reference_data import setup_record
from tmux_harness import SOURCE_DIR, TeloSession, require_tmux_and_binary



class Modem:
    """A pseudo-terminal whose slave side the program opens as its serial port."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.device = os.ttyname(self.slave)
        self.received = b""

    def read_until(self, wanted, timeout=10.0):
        deadline = time.monotonic() + timeout
        while wanted not in self.received:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("the modem got %r, not %r" % (self.received, wanted))
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                self.received += os.read(self.master, 1024)
        return self.received

    def close(self):
        os.close(self.master)
        os.close(self.slave)


class UtilitiesRoad(unittest.TestCase):
    def setUp(self):
        self.modem = Modem()
        self.drive_a = tempfile.mkdtemp(prefix="telo-e2e-drive-a-")

    def tearDown(self):
        self.modem.close()
        shutil.rmtree(self.drive_a, ignore_errors=True)

    def leave_to_main_menu(self, telo, key="Escape"):
        telo.press(key)
        return telo.wait_for("MAIN MENU", row=2)

    def test_every_item_opened_and_left(self):
        env = {"TELO_COM2": self.modem.device, "TELO_DRIVE_A": self.drive_a}
        with TeloSession(data="*", files={"TLSETUP.BIN": setup_record(555, modem_port="2")}, env=env, start=False) as telo:
            shutil.copy(os.path.join(SOURCE_DIR, "tools", "ZOZEZUDO"), telo.path("ZOZEZUDO"))
            telo.start()
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            rows = telo.wait_for("MAIN MENU", row=2)
            self.assertEqual(rows[13][2:47], "J - DUPLICATE TELO(tm) for yourself or others")

            # F UTILITIES.
            telo.type("f")
            rows = telo.wait_for("UTILITY MENU", row=2)
            expected = ["A - REDO setup information",
                        "B - DIAL a phone number, using modem on serial port 2",
                        "C - CONVERT alphanumeric phone number to digits",
                        "D - BILLING period information",
                        "E - PREFIX lookup by town name",
                        "F - DUPLICATE TELO(tm) for yourself or others"]
            for i, item in enumerate(expected):
                self.assertEqual(rows[4 + i][2:2 + len(item)], item)

            # C CONVERT.
            telo.type("c")
            telo.wait_for("Convert an alphanumeric phone number to all digits.")
            telo.type("1-800-FLOWERS")
            telo.press("Escape")
            telo.wait_for("The number is:  1-800-3569377")
            telo.wait_for("That was fun.")
            telo.press("Enter")
            telo.wait_for("UTILITY MENU", row=2)

            # B DIAL: the modem gets its lines; +++ once the handset is picked up.
            telo.type("b")
            telo.wait_for("Dial a phone number using modem connected to serial port 2.")
            telo.type("555-TAXI")
            telo.press("Escape")
            telo.wait_for("Dialing 5558294...")
            telo.wait_for("Pick up your phone handset now", timeout=15)
            self.assertEqual(self.modem.read_until(b"ATDT5558294\r"), b"AT\rATDT5558294\r")
            telo.press("Enter")
            self.assertEqual(self.modem.read_until(b"\x1a"), b"AT\rATDT5558294\r+++\r\x1a")
            telo.wait_for("UTILITY MENU", row=2)

            # D BILLING: the residential services, to the end.
            telo.type("d")
            telo.wait_for("Billing period info for various services", row=2)
            telo.type("a")
            rows = telo.wait_for("Listing of RESIDENTIAL services and billing periods", row=1)
            telo.wait_for("Press any key to continue...", row=25)
            self.assertEqual(rows[3][2:9], "Service")
            self.assertRegex(rows[5][59:76], r"^ +\d+ (Sec|Min) +\d+ (Sec|Min)$")
            telo.press("Enter")
            telo.wait_for("UTILITY MENU", row=2)

            # E PREFIX: SAN DIEGO fills more than a page; ESC at the page wait.
            telo.type("e")
            telo.wait_for("Find PREFIXES for a city or suburb name.")
            telo.type("san diego")
            telo.press("Escape")
            rows = telo.wait_for("Press any key to continue, or ESC to exit...", row=25)
            self.assertIn("Prefixes For Local Communities Which Match (SAN DIEGO)", rows[0])
            self.assertRegex(rows[5][0:14], r"^ \d{3} SAN DIEGO$")
            self.assertRegex(rows[19][40:54], r"^ \d{3} SAN DIEGO$")
            telo.press("Escape")
            telo.wait_for("UTILITY MENU", row=2)

            # F DUPLICATE: a backup from C: (this folder) to A: (a mapped folder).
            telo.type("f")
            telo.wait_for("DUPLICATION MENU", row=2)
            telo.type("a")
            rows = telo.wait_for("TELO(tm) program backup or copy")
            self.assertEqual(rows[5][48:50], "C:")
            self.assertEqual(rows[6][48:50], "A:")
            telo.press("Escape")
            rows = telo.wait_for("file(s) copied to A:", timeout=30)
            self.assertEqual(rows[0].rstrip(), "Copy or backup TELO (tm) files...")
            copied = set(os.listdir(self.drive_a))
            self.assertTrue({"TLSETUP.BIN", "HELP.DAT", "ZOZEZUDO", "CARTS.BIN", "TELO"} <= copied, copied)
            # The program itself goes with the copy, although this folder does not hold it.
            self.assertEqual(os.path.getsize(os.path.join(self.drive_a, "TELO")), os.path.getsize(telo.binary))
            telo.press("Enter")
            telo.wait_for("DUPLICATION MENU", row=2)
            # A FROM left empty leaves the form for the menu, copying nothing.
            telo.type("c")
            telo.wait_for("TELO(tm) program backup or copy")
            telo.type("  ")
            telo.press("Escape")
            rows = telo.wait_for("DUPLICATION MENU", row=2)
            self.assertNotIn("Copy or backup TELO (tm) files...", "\n".join(rows))
            telo.press("Escape")
            telo.wait_for("UTILITY MENU", row=2)

            # A REDO: the dialog again, now without a modem.
            telo.type("a")
            telo.wait_for("Important - please specify this SETUP information correctly!")
            telo.type("E2E TESTER")
            telo.press("Enter")
            telo.type("619 555-0142")
            telo.press("Escape")
            telo.wait_for("Specify your modem serial port", row=2)
            telo.type("a")
            telo.wait_for("Do you have a color monitor?")
            telo.type("n")
            telo.wait_for("Is this info correct")
            telo.type("y")
            rows = telo.wait_for("UTILITY MENU", row=2)
            self.assertEqual(rows[5][2:49], "B - CONVERT alphanumeric phone number to digits")
            self.leave_to_main_menu(telo)

            # G HELP: a topic, ESC while it is shown, ESC at the topics.
            telo.type("g")
            telo.wait_for("HELP TOPICS", row=2)
            telo.type("a")
            telo.wait_for("HELP info for:  ABOUT THESE RATES.  The tariffs are illustrative", row=1)
            telo.press("Escape")
            telo.wait_for("HELP TOPICS", row=2)
            self.leave_to_main_menu(telo)

            # I YELLOW PAGES.
            telo.type("i")
            rows = telo.wait_for("TELO(tm) YELLOW PAGES LISTING OF ADVERTISERS", row=1)
            self.assertEqual(rows[3][1:22], "HARBORSIDE FISH GRILL")
            self.leave_to_main_menu(telo, "Enter")

            # J DUPLICATE from the main menu.
            telo.type("j")
            telo.wait_for("DUPLICATION MENU", row=2)
            self.leave_to_main_menu(telo)

            # E DIRECTORY, H FAST, and the long-distance items: opened and left.
            for letter in "ehbcd":
                telo.type(letter)
                telo.wait_for("MAIN MENU", row=2, gone=True)
                self.leave_to_main_menu(telo)

            # A LOCAL to a rate display, F1 for help there, and back.
            telo.type("a")
            telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
            telo.type("555-0199")
            telo.press("Escape")
            telo.wait_for("F1=Help", row=23)
            telo.press("F1")
            telo.wait_for("HELP TOPICS", row=2)
            telo.type("b")
            telo.wait_for("HELP info for:  ", row=1)
            telo.press("Escape")
            telo.wait_for("HELP TOPICS", row=2)
            telo.press("Escape")
            telo.wait_for("F1=Help", row=23)
            telo.press("Escape")
            telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
            self.leave_to_main_menu(telo)

            self.assertEqual(telo.quit_from_main_menu(), 0)
            self.assertTrue(telo.terminal_restored())


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
