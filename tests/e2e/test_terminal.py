"""The program on a real terminal: size notice, glyphs, keys that must stay keys, and the
terminal given back on every way out."""

import os
import signal
import sys
import time
import unittest

from reference_data import read_prefixes, setup_record
from tmux_harness import TeloSession, require_tmux_and_binary

TITLE = "Hello, this is TELO(tm) 5.3"
TITLE_END = "Press any key to continue..."
NOTICE = "TELO needs a terminal of at least 80 columns and 25 rows"
SETUP_QUESTION = "Do you wish to provide your call pricing SETUP information now?"
GOODBYE = "Thanks for using TELO(tm)!"
MENU_PROMPT = "Please enter your choice, or press ESC to exit this menu:"
TERMINALS = ["xterm-256color", "tmux-256color", "screen", "linux"]


def title_shown(telo):
    telo.wait_for(TITLE)
    return telo.wait_for(TITLE_END)


def leave_by_declining_setup(telo):
    """Title, a key, ESC on the setup form, N to the question: the exit screen, a key."""
    telo.press("Enter")
    telo.wait_for("SETUP information")
    telo.press("Escape")
    telo.wait_for(SETUP_QUESTION)
    telo.type("N")
    telo.wait_for(GOODBYE)
    telo.wait_for(TITLE_END)
    telo.press("Enter")


class TerminalSize(unittest.TestCase):
    def test_a_small_terminal_shows_the_notice_until_it_is_resized(self):
        with TeloSession(data="*", width=80, height=24) as telo:
            telo.wait_for(NOTICE, row=1)
            telo.resize(79, 25)  # one column short is still too small
            telo.wait_for(NOTICE, row=1)
            telo.resize(80, 25)
            lines = title_shown(telo)
            self.assertNotIn(NOTICE, "\n".join(lines))
            self.assertTrue(lines[0].startswith(TITLE))

    def test_an_80_by_24_window_says_the_size_needed_and_esc_or_q_quits(self):
        # tmux does not take the window-size request: the notice stays.
        for key in ("Escape", "q"):
            with self.subTest(key=key), TeloSession(data="*", width=80, height=24) as telo:
                lines = telo.wait_for("press ESC or q to quit", row=3)
                self.assertTrue(lines[0].startswith(NOTICE))
                self.assertEqual(lines[1].strip(), "this one has 80 columns and 24 rows.")
                telo.press(key)
                self.assertEqual(telo.exit_status(), 0)
                self.assertTrue(telo.terminal_restored())

    def test_a_larger_terminal_shows_the_screen_at_its_top_left(self):
        with TeloSession(data="*", width=100, height=30) as telo:
            lines = title_shown(telo)
            self.assertTrue(lines[0].startswith(TITLE))
            self.assertEqual(lines[1][:80], "─" * 80)
            self.assertEqual(lines[1][80:].strip(), "")
            self.assertIn(TITLE_END, lines[23])
            self.assertEqual([line.strip() for line in lines[25:]], [""] * 5)

    def test_shrinking_below_the_size_and_back_redraws_the_screen(self):
        with TeloSession(data="*") as telo:
            before = title_shown(telo)
            telo.resize(60, 20)
            telo.wait_for("TELO needs a terminal")
            telo.resize(80, 25)
            after = title_shown(telo)
            self.assertEqual(after[0], before[0])
            self.assertEqual(after[24], before[24])

    def test_after_the_notice_every_row_of_the_menu_comes_back(self):
        # The notice covers the top rows; the menu's prompt row (which blinks) and every
        # other row come back as they were, from the model, not from what the terminal kept.
        prefixes = read_prefixes()
        with TeloSession(data="*", files={"TLSETUP.BIN": setup_record(prefixes[0][0], prefixes[0][2])}) as telo:
            telo.wait_for(TITLE_END)
            telo.press("Enter")
            before = telo.wait_for(MENU_PROMPT, row=23)
            for width, height in ((60, 20), (80, 12), (40, 25)):
                telo.resize(width, height)
                telo.wait_for("this one has %d columns and %d rows." % (width, height))
                telo.resize(80, 25)
                after = telo.wait_for(MENU_PROMPT, row=23)
                self.assertNotIn("this one has", "\n".join(after))
                # Rows 1 and 2 carry the clock; the rest is the menu as it was.
                self.assertEqual(after[2:], before[2:], (width, height))


class Glyphs(unittest.TestCase):
    def test_the_title_screen_comes_out_as_unicode_on_every_terminal_type(self):
        for term in TERMINALS:
            with self.subTest(term=term), TeloSession(data="*", term=term) as telo:
                lines = title_shown(telo)
                text = "\n".join(lines)
                self.assertEqual(lines[1], "─" * 80)  # code page 437 196 across the row
                self.assertEqual(lines[22], "─" * 80)
                for glyph in "╔═╗║╚╝█":
                    self.assertIn(glyph, text)
                self.assertNotIn("?", text.replace(TITLE, ""))  # no glyph lost on the way


class Keys(unittest.TestCase):
    def test_ctrl_c_is_a_key_and_does_not_end_the_program(self):
        with TeloSession(data="*") as telo:
            title_shown(telo)
            telo.press("C-c")  # any key leaves the title screen
            telo.wait_for("SETUP information")
            self.assertEqual(telo.info("alternate_on"), "1")


    def test_typing_echoes_at_once_while_the_form_cursor_blinks(self):
        with TeloSession(data="*") as telo:
            title_shown(telo)
            telo.press("Enter")
            telo.wait_for("Your full name")
            delays = []
            for n, letter in enumerate("ABCDEFGHIJK"):
                time.sleep(0.037 * n % 0.4)  # land at another point of the blink each time
                typed = time.monotonic()
                telo.type(letter)
                telo.wait_for("." + "ABCDEFGHIJK"[:n + 1], timeout=2, row=6)
                delays.append(time.monotonic() - typed)
            delays.sort()
            # The median, so that one slow moment of the machine does not decide; the
            # blink alone would hold a key back for up to 0.4 s.
            self.assertLess(delays[len(delays) // 2], 0.05, delays)


class WaysOut(unittest.TestCase):
    def test_leaving_the_program_gives_the_terminal_back(self):
        with TeloSession(data="*") as telo:
            title_shown(telo)
            leave_by_declining_setup(telo)
            self.assertEqual(telo.exit_status(), 0)
            self.assertTrue(telo.terminal_restored())

    def test_signals_restore_the_terminal_and_end_the_program(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGINT):
            with self.subTest(signal=sig.name), TeloSession(data="*") as telo:
                title_shown(telo)
                telo.signal(sig)
                self.assertEqual(telo.exit_status(), 128 + sig)
                self.assertTrue(telo.terminal_restored())

    def test_ctrl_z_suspends_with_the_terminal_restored_and_resuming_redraws(self):
        with TeloSession(data="*", interactive=True) as telo:
            title_shown(telo)
            telo.press("C-z")
            telo.wait_for("Stopped")  # the shell's own report, on the normal screen
            self.assertEqual(telo.info("alternate_on"), "0")
            self.assertEqual(telo.info("cursor_flag"), "1")
            self.assertEqual(telo.info("wrap_flag"), "1")
            telo.type("fg")
            telo.press("Enter")
            title_shown(telo)
            self.assertEqual(telo.info("alternate_on"), "1")
            telo.press("Enter")  # keys reach the program again
            telo.wait_for("SETUP information")


class SignalsWhileTheShellRuns(unittest.TestCase):
    """F8's shell holds the terminal (an interactive shell puts itself in a process group of
    its own, in the foreground). A signal that ends the program then hangs the shell up,
    takes the terminal back and restores it, and the program ends with the signal's status:
    it is not stopped by SIGTTOU while restoring from the background (under a shell with job
    control), and no orphaned shell keeps the terminal (without one)."""

    def test_the_terminal_comes_back_whatever_signal_ends_the_program(self):
        prefixes = read_prefixes()
        caller, called = prefixes[0], next(p for p in prefixes if p[1] != prefixes[0][1])
        for interactive in (True, False):
            for sig in (signal.SIGTERM, signal.SIGHUP):
                with self.subTest(job_control=interactive, signal=sig.name), \
                        TeloSession(data="*", files={"TLSETUP.BIN": setup_record(caller[0], caller[2])},
                                    env={"SHELL": "/bin/sh"}, interactive=interactive) as telo:
                    telo.wait_for(TITLE_END)
                    telo.press("Enter")
                    telo.wait_for("MAIN MENU")
                    telo.type("a")
                    telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
                    telo.type("%d-0199" % called[0])
                    telo.press("Escape")
                    telo.wait_for("Today is ", row=1)
                    program = telo.pid()
                    telo.press("F8")
                    telo.wait_for("Type exit to return to the TELO(tm) program.")
                    telo.type("echo $$ > .shell-pid; echo SHELL-READY")
                    telo.press("Enter")
                    telo.wait_for("SHELL-READY")
                    shell = int(telo.read_file(".shell-pid"))
                    os.kill(program, sig)
                    self.assertEqual(telo.exit_status(), 128 + sig)
                    self.assertTrue(telo.terminal_restored())
                    deadline = time.monotonic() + 5
                    while os.path.exists("/proc/%d" % shell) and time.monotonic() < deadline:
                        time.sleep(0.02)
                    self.assertFalse(os.path.exists("/proc/%d" % shell), "the shell outlived the program")


if __name__ == "__main__":
    require_tmux_and_binary()
    result = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if result.wasSuccessful() and result.testsRun > 0 else 1)
