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
            self.assertEqual((done.returncode, done.stdout, done.stderr), (0, "6 entries added to TELODIR3.BIN; everything in the file was kept\n", ""))
            self.assertEqual(there.read("TELODIR3.BIN"), default)
            self.assertEqual(there.telo("--export-directory=" + name).returncode, 0)
            self.assertEqual(there.read(name), here.read(name))
        self.assertTrue(here.read("out.vcf").startswith(b"BEGIN:VCARD\r\nVERSION:3.0\r\nUID:urn:uuid:"))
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

        # Many that do not fit: the first few named, the rest counted, one short line.
        folder = Folder(self, full)
        folder.write("many.csv", ("First Name,Last Name\r\n" + "".join(
            "N%d,Many\r\n" % k for k in range(1, 9))).encode())
        done = folder.telo("--import-directory", "many.csv")
        self.assertEqual(done.returncode, 8)
        self.assertEqual(done.stderr,
                         "telo: 8 contacts did not fit, the directory holds 100 entries at most: N1 Many; N2 Many;"
                         " N3 Many; N4 Many; N5 Many and 3 more; TELODIR3.BIN is left as it was\n")

    def test_options_that_make_no_exchange(self):
        folder = Folder(self, entry("Ann", "Lee"))
        for args, message in [
            (["--export-directory", "out.txt"],
             "telo: --export-directory writes FILE.vcf (vCard) or FILE.csv, or another name with --format, not out.txt"
             " (telo --help lists the options)\n"),
            (["--import-directory"], "telo: --import-directory needs a FILE (telo --help lists the options)\n"),
            (["--export-directory", "a.vcf", "--csv"],
             "telo: --export-directory takes its FILE and --format, no other option (telo --help lists the options)\n"),
            (["--export-directory", "-"],
             "telo: --export-directory - (standard output) needs --format vcard or --format csv"
             " (telo --help lists the options)\n"),
            (["--import-directory", "-", "--format", "ldif"],
             "telo: --format is vcard or csv, not ldif (telo --help lists the options)\n"),
        ]:
            done = folder.telo(*args)
            self.assertEqual((done.returncode, done.stdout, done.stderr), (2, "", message), args)
        self.assertEqual(os.listdir(folder.dir), ["TELODIR3.BIN"])


    def telo_piped(self, folder, args, data):
        return subprocess.run([BINARY, *args], cwd=folder.dir, input=data, capture_output=True, timeout=60)

    def test_standard_output_and_input_with_a_format(self):
        with open(os.path.join(DATA_DIR, "TELODIR.DEF"), "rb") as f:
            default = f.read()
        here = Folder(self, default)
        for fmt, name in (("vcard", "out.vcf"), ("csv", "out.csv")):
            piped = self.telo_piped(here, ["--export-directory", "-", "--format", fmt], b"")
            self.assertEqual((piped.returncode, piped.stderr), (0, b""), fmt)
            self.assertEqual(here.telo("--export-directory", name).returncode, 0)
            self.assertEqual(piped.stdout, here.read(name), fmt)
            there = Folder(self)
            done = self.telo_piped(there, ["--folder", ".", "--import-directory", "-"], piped.stdout)
            self.assertEqual((done.returncode, done.stderr), (0, b""), fmt)
            self.assertEqual(done.stdout, b"6 entries added to TELODIR3.BIN; everything in the file was kept\n")
            self.assertEqual(there.read("TELODIR3.BIN"), default, fmt)
            # Given a format, a file of the other one is refused.
            other = "csv" if fmt == "vcard" else "vcard"
            done = self.telo_piped(there, ["--folder", ".", "--import-directory", "-", "--format", other], piped.stdout)
            self.assertEqual(done.returncode, 7, fmt)
            self.assertTrue(done.stderr.startswith(b"telo: standard input: "), done.stderr)
        done = here.telo("--export-directory", "list.txt", "--format", "csv")
        self.assertEqual((done.returncode, done.stdout), (0, "6 entries written to list.txt\n"))
        self.assertEqual(here.read("list.txt"), here.read("out.csv"))

    def test_an_address_books_export_says_what_it_did_not_keep_and_a_second_import_adds_nothing(self):
        folder = Folder(self)
        folder.write("google.csv", (
            "First Name,Middle Name,Last Name,Organization Name,Birthday,Labels,E-mail 1 - Label,E-mail 1 - Value,"
            "Phone 1 - Label,Phone 1 - Value,Address 1 - Street,Address 1 - City,Address 1 - Region,"
            "Address 1 - Postal Code,Notes\r\n"
            "Jane,Q.,Public,SDG&E,1980-04-01,* myContacts,Home,jane@example.com,Mobile,(619) 555-0102,"
            "12 Elm St,San Diego,CA,92101,likes tea\r\n"
            "Wei,,HUANG,,,* myContacts,Work,wei@example.com,Work,619-555-0103,"
            "4000 Mission Bay Boulevard North Suite 210,San Diego,CA,92109,\r\n"
            "Aaron,,*Aardvark,,,* myContacts,,,,,,,,,\r\n").encode())
        done = folder.telo("--folder", ".", "--import-directory", "google.csv")
        self.assertEqual((done.returncode, done.stdout), (0, "3 entries added to TELODIR3.BIN\n"))
        self.assertEqual(done.stderr.splitlines(), [
            "telo: ignored, as no field of the directory holds them: Birthday (1 entry), E-mail 1 - Value (2 entries)",
            "telo: 1 value cut to 30 characters: Address of Wei HUANG",
            "telo: 1 contact whose last name began with \"*\", the directory's mark of a deleted entry, kept without"
            " it: Aaron Aardvark",
        ])
        stored = folder.read("TELODIR3.BIN")
        self.assertEqual(stored[:60 * 1], b"Jane Q.".ljust(30) + b"Public".ljust(30))
        self.assertEqual(stored[210:240], b"(619) 555-0102".ljust(30))
        self.assertEqual(stored[390 * 2 + 30:390 * 2 + 60], b"Aardvark".ljust(30))
        done = folder.telo("--import-directory", "google.csv")
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stdout, "no entry added to TELODIR3.BIN\n")
        self.assertEqual(done.stderr, "telo: 3 already in the directory (the same name and number), not added again\n",
                         "nothing is said lost of what was not added")
        self.assertEqual(folder.read("TELODIR3.BIN"), stored)

    def test_another_programs_parser_reads_every_card_with_its_uid(self):
        try:
            import vobject
        except ImportError:
            self.skipTest("python3-vobject is not installed (make deps installs it)")
        with open(os.path.join(DATA_DIR, "TELODIR.DEF"), "rb") as f:
            default = f.read()
        folder = Folder(self, default + entry("Jane Q.", "Public Jr.") + entry("Jane Q.", "Public Jr."))
        uids = []
        for _ in range(2):
            self.assertEqual(folder.telo("--export-directory", "out.vcf").returncode, 0)
            cards = list(vobject.readComponents(folder.read("out.vcf").decode("utf-8")))
            self.assertEqual(len(cards), 8)
            uids.append([card.uid.value for card in cards])
            for card in cards:
                self.assertTrue(card.uid.value.startswith("urn:uuid:"))
                self.assertTrue(card.fn.value)
        self.assertEqual(uids[0], uids[1], "the same UID for the same entry in every export")
        self.assertEqual(len(set(uids[0])), 8, "each card its own UID, two equal entries too")
        self.assertEqual(cards[-1].n.value.family, "Public")
        self.assertEqual(cards[-1].n.value.suffix, "Jr.")
        self.assertEqual(cards[-1].fn.value, "Jane Q. Public Jr.")
        # What the other parser writes back comes in whole.
        there = Folder(self)
        there.write("back.vcf", "".join(card.serialize() for card in cards).encode("utf-8"))
        done = there.telo("--folder", ".", "--import-directory", "back.vcf")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout, "7 entries added to TELODIR3.BIN\n")
        self.assertEqual(there.read("TELODIR3.BIN"), default + entry("Jane Q.", "Public Jr."))


if __name__ == "__main__":
    unittest.main()
