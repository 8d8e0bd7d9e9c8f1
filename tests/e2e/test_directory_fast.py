#!/usr/bin/python3
"""The user's own files in a real terminal: the personal directory converted from an old
TELODIR2.BIN, an entry added, found, the directory printed, an entry deleted, left and
visited again compacted; then a local and a residential long-distance lookup stored with
F7, each played back from FAST TELO straight to its rate display, and one deleted; and two
lookups stored on a local exchange played back after the setup is redone off them.

The working directory holds the delivered data (TELODIR.DEF among it) and a stored setup
for a caller on a local 619 exchange.
"""
import unittest

from reference_data import index_marks, printed_job, read_prefixes, setup_record, stand_in_printer
from tmux_harness import TeloSession, require_tmux_and_binary


def old_entry(*fields):
    """A TELODIR2.BIN record: eight fields of 30 bytes."""
    return b"".join(f.ljust(30)[:30].encode("ascii") for f in (list(fields) + [""] * 8)[:8])


def names_in(directory_bytes):
    """(first, last) of each 390-byte record."""
    out = []
    for at in range(0, len(directory_bytes) - 389, 390):
        record = directory_bytes[at:at + 390].decode("ascii")
        out.append((record[0:30].strip(), record[30:60].strip()))
    return out


class Key(str):
    """A named key to press ("Escape", "F7" ...)."""


class Typed(str):
    """Text to type."""


def go(telo, keys, text, row=None):
    """Presses or types the keys, then waits for the text (on the row when given)."""
    if isinstance(keys, Key):
        telo.press(keys)
    else:
        telo.type(keys)
    return telo.wait_for(text, row=row)


class UserFiles(unittest.TestCase):
    def start(self, telo):
        telo.start()
        telo.wait_for("Press any key to continue...")
        go(telo, Key("Enter"), "MAIN MENU", row=2)

    def test_directory_converted_changed_and_compacted(self):
        prefixes = read_prefixes()
        old = (old_entry("Ann", "Smith", "Acme Travel", "1 Main St", "San Diego", "CA", "92101", "619 555-0101") +
               old_entry("Bo", "Diaz") + old_entry("Cy", "Young"))
        with TeloSession(data="*", files={"TLSETUP.BIN": setup_record(prefixes[0][0], prefixes[0][2]),
                                          "TELODIR2.BIN": old}, start=False) as telo:
            stand_in_printer(telo)
            self.start(telo)
            go(telo, Typed("e"), "DIRECTORY MENU (3 entries)", row=2)
            self.assertEqual(names_in(telo.read_file("TELODIR3.BIN")), [("Ann", "Smith"), ("Bo", "Diaz"), ("Cy", "Young")])

            # Add: the form gives the letters back in upper case; converted entries keep theirs.
            go(telo, Typed("a"), "ADD an entry to the TELO directory.")
            telo.type("Zoe")
            telo.press("Enter")
            telo.type("McQuist")
            go(telo, Key("Escape"), "DIRECTORY MENU (4 entries)", row=2)

            # Find "mcquist", which the form makes MCQUIST, finds the entry added as McQuist.
            go(telo, Typed("c"), "TELO directory SEARCH.")
            telo.type("mcquist")
            go(telo, Key("Escape"), "The following names contain (MCQUIST)", row=2)
            telo.wait_for("A - ZOE MCQUIST", row=5)
            go(telo, Key("Escape"), "DIRECTORY MENU (4 entries)", row=2)
            # And "smith" (SMITH) finds the converted entry kept as Smith.
            go(telo, Typed("c"), "TELO directory SEARCH.")
            telo.type("smith")
            go(telo, Key("Escape"), "The following names contain (SMITH)", row=2)
            telo.wait_for("A - Ann Smith", row=5)
            go(telo, Key("Escape"), "DIRECTORY MENU (4 entries)", row=2)

            # Print: CR LF lines through the stand-in lp.
            go(telo, Typed("e"), "Ready to print?")
            telo.type("y")
            job = printed_job(telo, b"\f\r\n").split(b"\r\n")
            self.assertIn(b"     TELO(tm) Personal Directory Listing  ", job[1])
            self.assertEqual(job[3], b"     Ann Smith")
            self.assertEqual(job[6], b"     San Diego, CA 92101")
            self.assertIn(b"     ZOE MCQUIST", job)
            telo.wait_for("DIRECTORY MENU (4 entries)", row=2)

            # Delete the first entry: question, starred item, still 4 slots.
            go(telo, Typed("b"), "Directory - DELETE Menu", row=2)
            go(telo, Typed("a"), "OK to delete this entry?")
            self.assertIn("Acme Travel", telo.text())
            go(telo, Typed("y"), "A - *Ann Smith", row=5)
            go(telo, Key("Escape"), "DIRECTORY MENU (4 entries)", row=2)

            # Leaving compacts; the next visit sees three entries in their order.
            go(telo, Key("Escape"), "MAIN MENU", row=2)
            self.assertEqual(names_in(telo.read_file("TELODIR3.BIN")),
                             [("Bo", "Diaz"), ("Cy", "Young"), ("ZOE", "MCQUIST")])
            self.assertEqual(telo.read_file("TELODIR2.BIN"), old)
            go(telo, Typed("e"), "DIRECTORY MENU (3 entries)", row=2)
            go(telo, Typed("d"), "Directory LIST Menu", row=2)
            rows = telo.screen()
            self.assertEqual([rows[4 + i][2:2 + len(t)] for i, t in enumerate(
                ["A - Bo Diaz", "B - Cy Young", "C - ZOE MCQUIST"])], ["A - Bo Diaz", "B - Cy Young", "C - ZOE MCQUIST"])
            go(telo, Key("Escape"), "DIRECTORY MENU (3 entries)", row=2)
            go(telo, Key("Escape"), "MAIN MENU", row=2)
            self.assertEqual(telo.quit_from_main_menu(), 0)

    def store_with_f7(self, telo, name):
        """F7 on the rate display shown: the lookup stored under `name`; back on the display."""
        go(telo, Key("F7"), "FAST TELO ADD", row=2)
        telo.type(name)
        go(telo, Key("Escape"), "Today is ", row=1)

    def play_back(self, telo, letter, name, to_line):
        """FAST TELO from the main menu, the stored lookup played back: straight to its rate
        display; ESC there: the main menu."""
        go(telo, Typed("h"), "FAST TELO MENU", row=2)
        go(telo, Typed("a"), "FAST TELO PLAYBACK MENU", row=2)
        telo.wait_for("%s - %s" % (letter.upper(), name))
        go(telo, Typed(letter), "Today is ", row=1)
        self.assertEqual(telo.row(3), to_line)
        go(telo, Key("Escape"), "MAIN MENU", row=2)

    def local_caller(self):
        """A session of a caller on the first local exchange, and an exchange of another
        town (prefix, code, name)."""
        prefixes = read_prefixes()
        caller = prefixes[0]
        called = next(p for p in prefixes if p[1] != caller[1])
        return TeloSession(data="*", files={"TLSETUP.BIN": setup_record(caller[0], caller[2])}, start=False), called

    def price_local(self, telo, typed):
        """LOCAL from the main menu to the number typed: the rate display's to-line."""
        go(telo, Typed("a"), "LOCAL call pricing information.")
        telo.type(typed)
        go(telo, Key("Escape"), "Today is ", row=1)
        return telo.row(3)

    def test_fast_telo_stored_played_back_and_deleted(self):
        session, called = self.local_caller()
        with session as telo:
            self.start(telo)
            # A local lookup, stored.
            local_to = self.price_local(telo, "%d-0199" % called[0])
            self.assertIn("(%s)" % called[2], local_to)
            self.store_with_f7(telo, "Call home")
            stored = telo.read_file("FASTTELO.BIN")
            self.assertEqual(len(stored), 80)
            self.assertEqual(stored[:30], b"CALL HOME".ljust(30))
            self.assertEqual(stored[30:40], b" 0".ljust(10))  # LOCAL, item 0 of the main menu
            self.assertEqual(stored[50:60], (" %d" % called[0]).encode().ljust(10))
            go(telo, Key("Escape"), "LOCAL call pricing information.")
            go(telo, Key("Escape"), "MAIN MENU", row=2)

            # A residential long-distance lookup: the first service, area 303, its second city.
            go(telo, Typed("b"), "RESIDENTIAL LONG DISTANCE SERVICES MENU")
            go(telo, Typed("a"), "The AREA CODE you are calling TO")
            telo.type("303")
            go(telo, Key("Enter"), "city in area 303")
            go(telo, Typed("b"), "Today is ", row=1)
            distant_to = telo.row(3)
            self.assertIn("Calling to   303, ", distant_to)
            self.store_with_f7(telo, "Colorado")
            self.assertEqual(len(telo.read_file("FASTTELO.BIN")), 160)
            self.assertEqual(telo.read_file("FASTTELO.BIN")[110:120], b" 1".ljust(10))  # RESIDENTIAL
            telo.press("Escape")
            telo.wait_for("long distance calling information.")
            go(telo, Key("Escape"), "RESIDENTIAL LONG DISTANCE SERVICES MENU")
            go(telo, Key("Escape"), "MAIN MENU", row=2)

            # Each played back straight to its own display.
            self.play_back(telo, "b", "COLORADO", distant_to)
            self.play_back(telo, "a", "CALL HOME", local_to)

            # The local one deleted; the other stays.
            go(telo, Typed("h"), "FAST TELO MENU", row=2)
            go(telo, Typed("b"), "FAST-TELO DELETE", row=2)
            go(telo, Typed("a"), "FAST TELO MENU", row=2)
            stored = telo.read_file("FASTTELO.BIN")
            self.assertEqual((len(stored), stored[:30]), (80, b"COLORADO".ljust(30)))
            go(telo, Typed("a"), "FAST TELO PLAYBACK MENU", row=2)
            self.assertNotIn("CALL HOME", telo.text())
            go(telo, Key("Escape"), "FAST TELO MENU", row=2)
            go(telo, Key("Escape"), "MAIN MENU", row=2)
            self.assertEqual(telo.quit_from_main_menu(), 0)
            self.assertTrue(telo.terminal_restored())

    def redo_setup(self, telo, phone, city_letter=None):
        """UTILITIES, REDO with `phone` (and the city of that letter when the number is
        not on a local exchange), no modem, no colours; back at the main menu."""
        go(telo, Typed("f"), "UTILITY MENU", row=2)
        go(telo, Typed("a"), "Important - please specify this SETUP information correctly!")
        telo.type("E2E TESTER")
        telo.press("Enter")
        telo.type(phone)
        telo.press("Enter")
        if city_letter:
            go(telo, Typed(""), "city in area")
            telo.type(city_letter)
        go(telo, Typed(""), "Specify your modem serial port")
        go(telo, Typed("a"), "Do you have a color monitor?")
        go(telo, Typed("n"), "Is this info correct")
        go(telo, Typed("y"), "UTILITY MENU", row=2)
        go(telo, Key("Escape"), "MAIN MENU", row=2)

    def test_fast_telo_after_the_setup_is_redone_off_the_local_exchanges(self):
        session, called = self.local_caller()
        with session as telo:
            self.start(telo)
            self.price_local(telo, "%d" % called[0])
            self.store_with_f7(telo, "Call home")
            go(telo, Key("Escape"), "LOCAL call pricing information.")
            go(telo, Key("Escape"), "MAIN MENU", row=2)
            # A residential service for everyone (that prices area codes, not Mexican city
            # codes) listed after one offered only on the local exchanges, to area 303.
            marks = index_marks("INTERRTS.BIN")
            first_local_only = next(i for i, (_, mark) in enumerate(marks) if mark != "*")
            pick = next(i for i, (name, mark) in enumerate(marks)
                        if i > first_local_only and mark == "*" and "MEXIC" not in name.upper())
            service = marks[pick][0]
            go(telo, Typed("b"), "RESIDENTIAL LONG DISTANCE SERVICES MENU")
            go(telo, Typed(chr(ord("a") + pick)), "The AREA CODE you are calling TO")
            telo.type("303")
            go(telo, Key("Enter"), "city in area 303")
            go(telo, Typed("a"), "Today is ", row=1)
            distant_to = telo.row(3)[:66]
            self.store_with_f7(telo, "Denver")
            stored = telo.read_file("FASTTELO.BIN")
            self.assertEqual([stored[70:75], stored[150:155]], [b"L1FFF", b"L1FFF"])
            for key in ("Escape", "Escape", "Escape"):
                telo.press(key)
            telo.wait_for("MAIN MENU", row=2)

            # Off the local exchanges: LOCAL is gone and the services move up; the local
            # lookup says so, the residential one prices the same service and city.
            self.redo_setup(telo, "716 555 1234", city_letter="b")
            go(telo, Typed("g"), "FAST TELO MENU", row=2)
            go(telo, Typed("a"), "FAST TELO PLAYBACK MENU", row=2)
            go(telo, Typed("a"), "CALL HOME WAS STORED FOR ANOTHER SETUP -")
            self.assertIn("PLEASE LOOK IT UP AGAIN", telo.text())
            go(telo, Key("Enter"), "MAIN MENU", row=2)
            go(telo, Typed("g"), "FAST TELO MENU", row=2)
            go(telo, Typed("a"), "FAST TELO PLAYBACK MENU", row=2)
            go(telo, Typed("b"), "Today is ", row=1)
            self.assertEqual(telo.row(3)[:66], distant_to)
            self.assertIn("The approximate %s direct dial" % service, telo.text())
            self.assertIn("CHEEKTOWAGA", telo.row(2))
            go(telo, Key("Escape"), "MAIN MENU", row=2)
            self.assertEqual(telo.read_file("FASTTELO.BIN"), stored)  # nothing deleted
            self.assertEqual(telo.quit_from_main_menu(), 0)


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
