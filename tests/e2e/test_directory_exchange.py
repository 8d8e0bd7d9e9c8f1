#!/usr/bin/python3
"""telo --export-directory and --import-directory in a folder: the delivered default
directory out as vCard and CSV, into an empty folder and out again unchanged; bad input
as one line on standard error, its exit status, and TELODIR3.BIN as it was."""
import os
import shutil
import subprocess
import tempfile
import unittest

from tmux_harness import BINARY, DATA_DIR


def entry(first, last):
    return (first.ljust(30) + last.ljust(30)).ljust(390).encode("ascii")


class Folder:
    def __init__(self, test, directory=None):
        self.dir = tempfile.mkdtemp(prefix="telo-exchange-")
        test.addCleanup(shutil.rmtree, self.dir, True)
        if directory is not None:
            self.write("TELODIR3.BIN", directory)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def telo(self, *args):
        return subprocess.run([BINARY, *args], cwd=self.dir, capture_output=True, text=True, timeout=60)


class DirectoryExchange(unittest.TestCase):
    def test_round_trip_through_both_formats(self):
        with open(os.path.join(DATA_DIR, "TELODIR.DEF"), "rb") as f:
            default = f.read()
        here = Folder(self, default)
        for name in ("out.vcf", "out.csv"):
            done = here.telo("--export-directory", name)
            self.assertEqual((done.returncode, done.stderr), (0, ""))
            self.assertEqual(done.stdout, "6 entries written to %s\n" % name)
            there = Folder(self)
            there.write("in", here.read(name))
            # A folder that holds none of the program's files yet is the user's folder
            # when named so.
            done = there.telo("--folder", ".", "--import-directory", "in")
            self.assertEqual((done.returncode, done.stdout, done.stderr), (0, "6 entries added to TELODIR3.BIN\n", ""))
            self.assertEqual(there.read("TELODIR3.BIN"), default)
            self.assertEqual(there.telo("--export-directory=" + name).returncode, 0)
            self.assertEqual(there.read(name), here.read(name))
        self.assertTrue(here.read("out.vcf").startswith(b"BEGIN:VCARD\r\nVERSION:3.0\r\nN:"))
        self.assertTrue(here.read("out.csv").startswith(b"First Name,Last Name,Company Name,"))

    def test_bad_input_is_one_line_a_status_and_the_directory_untouched(self):
        full = b"".join(entry("F%d" % k, "L%d" % k) for k in range(100))
        cases = [
            ("a file that does not exist", None, 1,
             "telo: in.vcf: No such file or directory; TELODIR3.BIN is left as it was\n"),
            ("a vCard with no END", b"BEGIN:VCARD\r\nN:Lee;Ann\r\n", 7,
             "telo: in.vcf: the vCard begun on line 1 has no END:VCARD; TELODIR3.BIN is left as it was\n"),
            ("binary bytes", bytes(range(256)), 7,
             "telo: in.vcf: not a text file (a control byte on line 1); TELODIR3.BIN is left as it was\n"),
            ("a 10 MB line", b"BEGIN:VCARD\nNOTE:" + b"x" * (10 << 20) + b"\nEND:VCARD\n", 7,
             "telo: in.vcf: line 2 is longer than 1048576 bytes; TELODIR3.BIN is left as it was\n"),
        ]
        for what, data, status, message in cases:
            folder = Folder(self, entry("Ann", "Lee"))
            if data is not None:
                folder.write("in.vcf", data)
            done = folder.telo("--import-directory", "in.vcf")
            self.assertEqual((done.returncode, done.stdout), (status, ""), what)
            self.assertEqual(done.stderr, message, what)
            self.assertEqual(folder.read("TELODIR3.BIN"), entry("Ann", "Lee"), what)

        folder = Folder(self, full)
        folder.write("in.csv", b"First Name,Last Name,Phone Number\r\nAnn,Lee,1\r\n,,2\r\nBob,Ray,3\r\n")
        done = folder.telo("--import-directory", "in.csv")
        self.assertEqual((done.returncode, done.stdout), (8, ""))
        self.assertEqual(done.stderr,
                         "telo: 1 contact with neither a name nor a company skipped\n"
                         "telo: 2 contacts did not fit, the directory holds 100 entries at most: Ann Lee; Bob Ray;"
                         " TELODIR3.BIN is left as it was\n")
        self.assertEqual(folder.read("TELODIR3.BIN"), full)

    def test_options_that_make_no_exchange(self):
        folder = Folder(self, entry("Ann", "Lee"))
        for args, message in [
            (["--export-directory", "out.txt"],
             "telo: --export-directory writes FILE.vcf (vCard) or FILE.csv, not out.txt (telo --help lists the options)\n"),
            (["--import-directory"], "telo: --import-directory needs a FILE (telo --help lists the options)\n"),
            (["--export-directory", "a.vcf", "--csv"],
             "telo: --export-directory takes its FILE and no other option (telo --help lists the options)\n"),
        ]:
            done = folder.telo(*args)
            self.assertEqual((done.returncode, done.stdout, done.stderr), (2, "", message), args)
        self.assertEqual(os.listdir(folder.dir), ["TELODIR3.BIN"])


if __name__ == "__main__":
    unittest.main()
