"""Files that are not what they should be. The caller's setup when the machine says no: a
full disk (a file-size limit), a folder that cannot be written, a setup file that cannot
be read; each ends on the fatal-error screen with its code, leaves the old file as it was
and no temporary file behind, and puts the terminal back. Special files in place of
reference files: never waited on, never read without end."""

import os
import re
import subprocess
import unittest

from tmux_harness import BINARY, UNPRIVILEGED, TeloSession, open_to_everyone, require_tmux_and_binary, _quote

# 17 records: not a stored setup, so the dialog runs and then writes the file.
OLD_SETUP = b"".join(("OLD RECORD %d" % r).ljust(30).encode("ascii") for r in range(1, 18))
# The modes of the files bind the program: as root it runs as another user.
BOUND_BY_MODES = UNPRIVILEGED or "env"


def wrapper(telo, command, folder_mode=None):
    """A script in the session's folder that starts the program under `command`; with
    folder_mode, the folder has that mode while the program runs (and only then, so that
    the session's own notes can still be written beside it)."""
    path = telo.path(".run-telo")
    with open(path, "w") as f:
        if folder_mode is None:
            f.write("#!/bin/sh\nexec %s %s\n" % (command, _quote(BINARY)))
        else:
            f.write("#!/bin/sh\nchmod %o .\n%s %s\nstatus=$?\nchmod 755 .\nexit $status\n"
                    % (folder_mode, command, _quote(BINARY)))
    os.chmod(path, 0o755)
    return path


def answer_setup_dialog(telo):
    telo.wait_for("Important - please specify this SETUP information correctly!")
    telo.type("pat tester")
    telo.press("Enter")
    telo.type("619 555-0142")
    telo.press("Enter")
    telo.wait_for("Specify your modem serial port")
    telo.type("a")
    telo.wait_for("Do you have a color monitor?")
    telo.type("n")
    telo.wait_for("Is this info correct (Y or N)?")
    telo.type("y")


class WriteFailures(unittest.TestCase):
    def run_case(self, prepare, command, dialog, code, folder_mode=None):
        """prepare(telo) damages the session and gives the setup file's content, which the
        failure must leave as it was (None: there is no setup file)."""
        telo = TeloSession(data="*", files={"TLSETUP.BIN": OLD_SETUP}, start=False)
        try:
            telo.binary = wrapper(telo, command, folder_mode)
            old = prepare(telo)
            telo.start()
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            if dialog:
                answer_setup_dialog(telo)
            lines = telo.wait_for("fatal error number")
            self.assertIn("I'm very sorry, but fatal error number  %d  has been" % code, lines[1])
            telo.press("Enter")
            telo.wait_for("Thanks for using TELO(tm)!")
            telo.press("Enter")
            self.assertEqual(telo.exit_status(), 1)
            self.assertTrue(telo.terminal_restored())
            os.chmod(telo.dir, 0o755)
            leftovers = [n for n in os.listdir(telo.dir) if n.startswith("TLSETUP.BIN.~")]
            self.assertEqual(leftovers, [])
            if old is not None:
                os.chmod(telo.path("TLSETUP.BIN"), 0o644)
                self.assertEqual(telo.read_file("TLSETUP.BIN"), old)
        finally:
            os.chmod(telo.dir, 0o755)
            telo.close()

    def test_a_full_disk_is_code_61(self):
        # SIGXFSZ would end the program with half a file; ignored, the write fails.
        self.run_case(lambda telo: OLD_SETUP, "prlimit --fsize=400", True, 61)

    def test_a_folder_that_cannot_be_written_is_code_70(self):
        def readable(telo):
            open_to_everyone(telo.dir)
            return OLD_SETUP

        self.run_case(readable, BOUND_BY_MODES, True, 70, folder_mode=0o555)

    def test_a_setup_file_that_cannot_be_read_is_code_70_not_an_empty_setup(self):
        def unreadable(telo):
            with open(telo.path("TLSETUP.BIN"), "wb") as f:
                f.write(OLD_SETUP[:480])  # a stored setup, if it could be read
            open_to_everyone(telo.dir)
            os.chmod(telo.path("TLSETUP.BIN"), 0)
            return OLD_SETUP[:480]

        self.run_case(unreadable, BOUND_BY_MODES, False, 70)

    def test_a_folder_in_place_of_the_setup_file_is_code_75(self):
        def folder(telo):
            os.remove(telo.path("TLSETUP.BIN"))
            os.mkdir(telo.path("TLSETUP.BIN"))
            return None

        self.run_case(folder, "env", False, 75)


def stored_setup():
    """A caller on the local 619 exchange 555."""
    values = ["PAT TESTER", "6195550142", "SAN DIEGO", "CA", "H", "US", " 117.15", " 32.717", "-8", "",
              " 7", " 0", " 1", "", "", " 8191"]
    return "".join(v.ljust(30) for v in values).encode("ascii")


class SpecialFiles(unittest.TestCase):
    def test_a_fifo_is_absent_and_dev_zero_unreadable(self):
        # A FIFO once blocked start-up in open for ever; /dev/zero grew memory without end.
        with TeloSession(data="*", files={"TLSETUP.BIN": stored_setup()}, start=False) as telo:
            os.remove(telo.path("HOUR.DAT"))
            os.mkfifo(telo.path("HOUR.DAT"))
            telo.start()
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            lines = telo.wait_for("MAIN MENU", row=2)
            self.assertNotIn("LOCAL", "\n".join(lines))  # it needs HOUR.DAT
            self.assertEqual(telo.quit_from_main_menu(), 0)

        with TeloSession(data="*", files={"TLSETUP.BIN": stored_setup()}, start=False) as telo:
            os.remove(telo.path("ABBREV.DAT"))
            os.symlink("/dev/zero", telo.path("ABBREV.DAT"))
            telo.start()
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            lines = telo.wait_for("fatal error number")
            self.assertIn("fatal error number  75  has been", lines[1])
            telo.press("Enter")
            telo.wait_for("Thanks for using TELO(tm)!")
            telo.press("Enter")
            self.assertEqual(telo.exit_status(), 1)
            self.assertTrue(telo.terminal_restored())

class CommandLineWriters(unittest.TestCase):
    """The command line's writers under a file-size limit: SIGXFSZ once ended an import
    half way (status 153) with a temporary file left beside HOUR.DAT or TELODIR3.BIN."""

    def run_limited(self, telo, limit, *args):
        return subprocess.run(["prlimit", "--fsize=%d" % limit, BINARY, *args], cwd=telo.dir,
                              capture_output=True, text=True, timeout=60)

    def leftovers(self, telo):
        return [n for n in os.listdir(telo.dir) if ".~" in n]

    def test_a_file_size_limit_is_a_full_disk_and_nothing_changes(self):
        with TeloSession(data="*", files={"TLSETUP.BIN": stored_setup()}, start=False) as telo:
            exported = subprocess.run([BINARY, "--tariff-export", "HARBORLIGHT 619 CLUB"], cwd=telo.dir,
                                      capture_output=True, text=True, timeout=60)
            self.assertEqual(exported.returncode, 0, exported.stderr)
            tariff = exported.stdout.replace('service = "HARBORLIGHT 619 CLUB"', 'service = "MINE"')
            tariff = re.sub(r'period_names = \["[^"]*"', 'period_names = ["MYDAY"', tariff)
            tariff = re.sub(r'period_key = "[^"]*"\n', "", tariff)
            telo.write_file("mine.tariff", tariff.encode("ascii"))
            vcards = "".join("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe%d;Jane;;;\r\nTEL:619-555-%04d\r\nEND:VCARD\r\n"
                             % (i, i) for i in range(50))
            telo.write_file("many.vcf", vcards.encode("ascii"))
            hours, rates = telo.read_file("HOUR.DAT"), telo.read_file("INTERRTS.BIN")
            # Below HOUR.DAT's size, then between it and the rate file's: HOUR.DAT written
            # and then taken back, since both files change or neither.
            for limit in (len(hours) // 2, len(hours) + 400):
                done = self.run_limited(telo, limit, "--tariff-import", "mine.tariff")
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertEqual(len(done.stderr.splitlines()), 1, done.stderr)
                self.assertIn("File too large (run-time failure 61)", done.stderr)
                self.assertEqual(self.leftovers(telo), [])
                self.assertEqual(telo.read_file("HOUR.DAT"), hours, limit)
                self.assertEqual(telo.read_file("INTERRTS.BIN"), rates, limit)
            done = self.run_limited(telo, 4000, "--import-directory", "many.vcf")
            self.assertEqual(done.returncode, 1, done.stderr)
            self.assertIn("File too large", done.stderr)
            self.assertEqual(self.leftovers(telo), [])
            self.assertFalse(os.path.exists(telo.path("TELODIR3.BIN")) and
                             os.path.getsize(telo.path("TELODIR3.BIN")) > 4000)
            # A temporary file that a killed import left is ours to clear at the next import.
            telo.write_file("HOUR.DAT.~AbC123", b"half")
            telo.write_file("INTERRTS.BIN.~xYz789", b"half")
            done = subprocess.run([BINARY, "--tariff-import", "mine.tariff"], cwd=telo.dir,
                                  capture_output=True, text=True, timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(self.leftovers(telo), [])


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
