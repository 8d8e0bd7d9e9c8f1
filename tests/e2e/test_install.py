#!/usr/bin/python3
"""Installing: the build's install rules put the program, ZOZEZUDO, the delivered files
with NOTICE and the manual page under a staging folder (DESTDIR); the installed program,
run from an empty folder that holds only a setup, prices a call and offers every service
from the installed reference files; uninstalling removes all of it again.
"""
import os
import shutil
import subprocess
import tempfile
import unittest

from reference_data import setup_record
from tmux_harness import BINARY, DATA_DIR, TeloSession, require_tmux_and_binary

BUILD_DIR = os.environ.get("TELO_BUILD_DIR", os.path.dirname(BINARY))
INSTALLED_DATA = os.environ.get("TELO_INSTALLED_DATA", "/usr/local/share/telo")
PREFIX = os.path.dirname(os.path.dirname(INSTALLED_DATA))
QUERY = ["--price", "1 (212) 555-0142", "--minutes", "10", "--at", "16:55", "--day", "mon"]


def delivered():
    return sorted(n for n in os.listdir(DATA_DIR) if n != "README.md")


class Install(unittest.TestCase):
    def setUp(self):
        self.stage = tempfile.mkdtemp(prefix="telo-install-")
        self.addCleanup(shutil.rmtree, self.stage, True)
        self.env = dict(os.environ, DESTDIR=self.stage)
        done = subprocess.run(["cmake", "--install", BUILD_DIR], env=self.env, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)

    def staged(self, path):
        return self.stage + path

    def folder_with_setup_only(self):
        folder = tempfile.mkdtemp(prefix="telo-user-")
        self.addCleanup(shutil.rmtree, folder, True)
        with open(os.path.join(folder, "TLSETUP.BIN"), "wb") as f:
            f.write(setup_record(232, "SAN DIEGO"))
        return folder

    def test_files_in_place_a_priced_call_and_uninstalling(self):
        for program in ("telo", "ZOZEZUDO"):
            self.assertTrue(os.access(self.staged(PREFIX + "/bin/" + program), os.X_OK), program)
        self.assertEqual(sorted(os.listdir(self.staged(INSTALLED_DATA))), delivered())
        with open(self.staged(PREFIX + "/share/man/man1/telo.1")) as f:
            page = f.read()
        self.assertIn(INSTALLED_DATA, page)  # FILES names where the reference files are

        # From a folder that holds only the setup, the reference files come from the
        # installed folder (here under the staging folder, so TELO_DATA names it) and give
        # the figures of a folder that holds them all.
        folder = self.folder_with_setup_only()
        env = dict(os.environ, TELO_DATA=self.staged(INSTALLED_DATA))
        installed = subprocess.run([self.staged(PREFIX + "/bin/telo"), *QUERY], cwd=folder, env=env,
                                   capture_output=True, text=True, timeout=20)
        self.assertEqual(installed.returncode, 0, installed.stderr)
        self.assertIn("HARBORLIGHT 619 CLUB", installed.stdout)
        full = tempfile.mkdtemp(prefix="telo-full-")
        self.addCleanup(shutil.rmtree, full, True)
        for name in delivered():
            shutil.copy(os.path.join(DATA_DIR, name), full)
        shutil.copy(os.path.join(folder, "TLSETUP.BIN"), full)
        here = subprocess.run([BINARY, *QUERY], cwd=full, capture_output=True, text=True, timeout=20)
        self.assertEqual(installed.stdout, here.stdout)
        self.assertEqual(os.listdir(folder), ["TLSETUP.BIN"])

        # Without TELO_DATA the program looks in the folder it was installed for.
        if not os.path.exists(INSTALLED_DATA):
            env.pop("TELO_DATA")
            nowhere = subprocess.run([self.staged(PREFIX + "/bin/telo"), *QUERY], cwd=folder, env=env,
                                     capture_output=True, text=True, timeout=20)
            self.assertEqual(nowhere.returncode, 4)
            self.assertEqual(nowhere.stderr, "telo: ABBREV.DAT is missing from this folder and from %s\n"
                             % INSTALLED_DATA)

        done = subprocess.run(["cmake", "-P", os.path.join(BUILD_DIR, "telo_uninstall.cmake")], env=self.env,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        left = [os.path.join(d, f) for d, _, files in os.walk(self.stage) for f in files]
        self.assertEqual(left, [])
        self.assertFalse(os.path.exists(self.staged(INSTALLED_DATA)))

    def test_full_screen_from_a_folder_with_only_a_setup(self):
        folder = self.folder_with_setup_only()
        with TeloSession(binary=self.staged(PREFIX + "/bin/telo"),
                         files={"TLSETUP.BIN": open(os.path.join(folder, "TLSETUP.BIN"), "rb").read()},
                         env={"TELO_DATA": self.staged(INSTALLED_DATA)}) as telo:
            telo.wait_for("Hello, this is TELO(tm) 5.3")
            telo.press("Enter")
            lines = telo.wait_for("MAIN MENU", row=2)
            self.assertIn("A - LOCAL call information", lines[4])
            self.assertIn("J - DUPLICATE TELO(tm) for yourself or others", lines[13])
            # The directory starts from the installed TELODIR.DEF.
            telo.type("e")
            telo.wait_for("DIRECTORY MENU (6 entries)", row=2)


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
