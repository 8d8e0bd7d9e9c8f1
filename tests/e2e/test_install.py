#!/usr/bin/python3
"""Installing: the build's install rules put the program (stripped), ZOZEZUDO (among the
program's helpers, off PATH), the delivered files with NOTICE, the manual page and the
bash completion under a staging folder (DESTDIR); the installed program, run from an
empty folder that holds only a setup, prices a call and offers every service from the
installed reference files; run from a folder of no files of its own, it keeps the
user's files in the XDG data folder; uninstalling removes all of it again.
"""
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

from reference_data import setup_record
from test_setup import answer_setup, finish_setup, past_title
from tmux_harness import BINARY, DATA_DIR, SOURCE_DIR, TeloSession, require_tmux_and_binary

BUILD_DIR = os.environ.get("TELO_BUILD_DIR", os.path.dirname(BINARY))
INSTALLED_DATA = os.environ.get("TELO_INSTALLED_DATA", "/usr/local/share/telo")
PREFIX = os.path.dirname(os.path.dirname(INSTALLED_DATA))
QUERY = ["--price", "1 (212) 555-0142", "--minutes", "10", "--at", "16:55", "--day", "mon"]


def elf_sections(path):
    """The section names of an ELF file (64-bit, little-endian)."""
    with open(path, "rb") as f:
        data = f.read()
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    def header(i):
        return struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize)
    names_at = header(shstrndx)[4]
    return {data[names_at + header(i)[0]:data.index(b"\0", names_at + header(i)[0])].decode() for i in range(shnum)}


def delivered():
    return sorted(n for n in os.listdir(DATA_DIR) if n != "README.md")


class Install(unittest.TestCase):
    def setUp(self):
        self.stage = tempfile.mkdtemp(prefix="telo-install-")
        self.addCleanup(shutil.rmtree, self.stage, True)
        self.env = dict(os.environ, DESTDIR=self.stage)
        done = subprocess.run(["cmake", "--install", BUILD_DIR, "--strip"], env=self.env, capture_output=True,
                              text=True)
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
        self.assertEqual(os.listdir(self.staged(PREFIX + "/bin")), ["telo"])
        for program in ("/bin/telo", "/libexec/telo/ZOZEZUDO"):
            self.assertTrue(os.access(self.staged(PREFIX + program), os.X_OK), program)
        self.assertTrue(os.path.isfile(self.staged(PREFIX + "/share/bash-completion/completions/telo")))
        # Stripped: no symbol table and no debugging information, unlike the build's own.
        self.assertEqual(elf_sections(self.staged(PREFIX + "/bin/telo")) & {".symtab", ".debug_info"}, set())
        self.assertIn(".debug_info", elf_sections(BINARY))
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
            self.assertEqual(nowhere.stderr, "telo: ABBREV.DAT is missing from %s and from %s\n"
                             % (os.path.realpath(folder), INSTALLED_DATA))

        done = subprocess.run(["cmake", "-P", os.path.join(BUILD_DIR, "telo_uninstall.cmake")], env=self.env,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        left = [os.path.join(d, f) for d, _, files in os.walk(self.stage) for f in files]
        self.assertEqual(left, [])
        self.assertFalse(os.path.exists(self.staged(INSTALLED_DATA)))

    def test_the_users_files_in_the_data_folder_of_the_platform(self):
        # From a folder that holds none of the program's files, the first run's setup goes
        # to $XDG_DATA_HOME/telo, made for the user alone; the command line finds it there
        # from any folder, and the installed tariff of a service is never changed.
        xdg = tempfile.mkdtemp(prefix="telo-xdg-")
        self.addCleanup(shutil.rmtree, xdg, True)
        env = {"TELO_DATA": self.staged(INSTALLED_DATA), "XDG_DATA_HOME": xdg, "TELO_HOME": ""}
        program = self.staged(PREFIX + "/bin/telo")
        mine = os.path.join(xdg, "telo")
        with TeloSession(binary=program, env=env) as telo:
            past_title(telo)
            answer_setup(telo, "pat tester", "619 232-0142")
            finish_setup(telo)
            telo.type("y")
            telo.wait_for("MAIN MENU", row=2)
            self.assertEqual(telo.quit_from_main_menu(), 0)
            # Nothing of ours where it started (the harness keeps its own dot files there).
            self.assertEqual([n for n in os.listdir(telo.dir) if not n.startswith(".")], [])
            self.assertEqual(os.stat(mine).st_mode & 0o777, 0o700)
            self.assertIn("TLSETUP.BIN", os.listdir(mine))

            # The command line, from the same folder, uses the same setup; a tariff
            # exported to a file named from here and imported again is written beside
            # the user's files, and the installed rate file stays as it was.
            run_env = dict(os.environ, **env)
            def run(*args):
                return subprocess.run([program, *args], cwd=telo.dir, env=run_env, capture_output=True,
                                      text=True, timeout=20)
            priced = run(*QUERY)
            self.assertEqual(priced.returncode, 0, priced.stderr)
            self.assertIn("HARBORLIGHT 619 CLUB", priced.stdout)
            installed_rates = self.staged(INSTALLED_DATA + "/INTERRTS.BIN")
            with open(installed_rates, "rb") as f:
                rates_before = f.read()
            exported = run("--tariff-export", "HARBORLIGHT 619 CLUB", "mine.tariff")
            self.assertEqual(exported.returncode, 0, exported.stderr)
            with open(os.path.join(telo.dir, "mine.tariff")) as f:
                tariff = f.read()
            self.assertIn('service = "HARBORLIGHT 619 CLUB"', tariff)
            with open(os.path.join(telo.dir, "mine.tariff"), "w") as f:
                f.write(tariff.replace('service = "HARBORLIGHT 619 CLUB"', 'service = "MY OWN PLAN"'))
            imported = run("--tariff-import", "mine.tariff")
            self.assertEqual(imported.returncode, 0, imported.stderr)
            self.assertIn("INTERRTS.BIN", os.listdir(mine))
            self.assertIn("MY OWN PLAN", run(*QUERY).stdout)
            with open(installed_rates, "rb") as f:
                self.assertEqual(f.read(), rates_before)

            # A missing --folder is named, and nothing is made for it.
            refused = run("--folder", "nowhere", *QUERY)
            self.assertEqual((refused.returncode, refused.stderr), (1, "telo: the folder of your files, nowhere, "
                                                                       "cannot be used: No such file or directory\n"))
            self.assertFalse(os.path.exists(os.path.join(telo.dir, "nowhere")))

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


class InstallPaths(unittest.TestCase):
    def test_a_path_that_cannot_be_carried_whole_is_refused_before_anything_runs(self):
        script = os.path.join(SOURCE_DIR, "tools", "install.sh")
        for variable, value in [("PREFIX", '/tmp/a"b'), ("PREFIX", "/tmp/a;b"), ("DESTDIR", "/tmp/$(echo x)"),
                                ("DESTDIR", "/tmp/`echo x`"), ("INSTALL_BUILD", "b\\c"), ("PREFIX", "/tmp/a\nb")]:
            env = dict(os.environ, PREFIX="/usr/local", DESTDIR="", INSTALL_BUILD="never-made")
            env[variable] = value
            done = subprocess.run([script, "install"], cwd=SOURCE_DIR, env=env,
                                  capture_output=True, text=True, timeout=20)
            self.assertEqual(done.returncode, 2, value)
            self.assertEqual(done.stdout, "")
            self.assertTrue(done.stderr.startswith("make install: %s (%s) holds a character" % (variable, value)),
                            done.stderr)
            self.assertFalse(os.path.exists(os.path.join(SOURCE_DIR, "never-made")))


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
