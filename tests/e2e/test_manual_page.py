#!/usr/bin/python3
"""The manual page telo(1) and `telo --help` tell of the same options; the page has the
usual sections and passes mandoc's and groff's checks; `telo --version` prints the version in
the GNU form."""
import os
import re
import shutil
import subprocess
import unittest

from tmux_harness import BINARY, SOURCE_DIR

PAGE = os.path.join(SOURCE_DIR, "doc", "telo.1.in")
BUILD_DIR = os.environ.get("TELO_BUILD_DIR", os.path.dirname(BINARY))
BUILT_PAGE = os.path.join(BUILD_DIR, "telo.1")  # the page as installed, its folders filled in
OPTION = re.compile(r"(?<![\w-])--[a-z][a-z-]*")


def page_sections():
    with open(PAGE) as f:
        text = f.read()
    return {m[1]: m[2] for m in re.finditer(r"^\.SH ([A-Z ]+)\n(.*?)(?=^\.SH |\Z)", text, re.M | re.S)}


class ManualPage(unittest.TestCase):
    def test_sections(self):
        self.assertEqual(list(page_sections())[:8], ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES",
                                                     "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"])

    def test_the_page_and_help_list_the_same_options(self):
        help_text = subprocess.run([BINARY, "--help"], capture_output=True, text=True, timeout=20).stdout
        on_page = set(OPTION.findall(page_sections()["OPTIONS"].replace("\\-", "-")))
        in_help = set(OPTION.findall(help_text))
        self.assertGreaterEqual(len(on_page), 11)
        self.assertEqual(on_page, in_help)
        synopsis = set(OPTION.findall(page_sections()["SYNOPSIS"].replace("\\-", "-")))
        self.assertEqual(synopsis, on_page)

    def test_each_form_takes_the_same_options_in_the_synopses(self):
        # Each form's options as --help's usage and the page's SYNOPSIS list them, by the
        # option that names the form; the bare full-screen form aside (--folder goes with
        # every form).
        help_text = subprocess.run([BINARY, "--help"], capture_output=True, text=True, timeout=20).stdout
        usage = help_text[:help_text.index("\nEach form")]
        in_help = [OPTION.findall(form) for form in re.split(r"^(?:Usage:)?\s+telo\b", usage, flags=re.M)[1:]]
        synopsis = page_sections()["SYNOPSIS"].replace("\\-", "-")
        on_page = [OPTION.findall(form) for form in synopsis[:synopsis.index(".PP")].split(".br")]
        def by_form(forms):
            return {options[0]: set(options) for options in forms if options and options[0] != "--folder"}
        self.assertGreaterEqual(len(by_form(in_help)), 7)
        self.assertEqual(by_form(in_help), by_form(on_page))

    def test_exit_statuses_agree(self):
        help_text = subprocess.run([BINARY, "--help"], capture_output=True, text=True, timeout=20).stdout
        on_page = re.findall(r"^\.B (\d+)$", page_sections()["EXIT STATUS"], re.M)
        in_help = re.findall(r"(?:^|[:,] )(\d{1,2}) ", help_text[help_text.index("Exit status"):].replace("\n", " "))
        self.assertEqual(on_page, in_help)

    def test_version(self):
        done = subprocess.run([BINARY, "--version"], capture_output=True, text=True, timeout=20)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        lines = done.stdout.split("\n")
        self.assertEqual(lines[0], "telo (TELO) 5.3")
        self.assertRegex(lines[1], r"^Copyright \(C\) \d{4} ")
        self.assertIn("licences", lines[2])
        self.assertTrue(os.path.isabs(lines[2].split(" are in ")[1].rstrip(".")), lines[2])

    def test_the_checkers_find_nothing(self):
        with open(BUILT_PAGE) as f:
            page = f.read()
        self.assertNotIn("@", page)  # every folder filled in
        self.assertRegex(page.split("\n")[0], r'^\.TH TELO 1 \d{4}-\d\d-\d\d "TELO 5\.3" "User Commands"$')
        if shutil.which("mandoc"):  # in the Makefile's dependencies
            lint = subprocess.run(["mandoc", "-Tlint", "-W", "warning", BUILT_PAGE], capture_output=True, text=True, timeout=60)
            self.assertEqual((lint.returncode, lint.stdout + lint.stderr), (0, ""))
        groff = subprocess.run(["groff", "-man", "-ww", "-z", BUILT_PAGE], capture_output=True, text=True, timeout=60)
        self.assertEqual((groff.returncode, groff.stderr), (0, ""))

    def test_see_also_names_pages_with_their_sections(self):
        see_also = page_sections()["SEE ALSO"]
        pages = re.findall(r"^\.BR (\S+) \((\d)\)", see_also, re.M)
        self.assertGreaterEqual(len(pages), 2)
        named = re.findall(r"^\.BR? (\S+)", see_also, re.M)
        self.assertEqual(len(named), len(pages), see_also)  # no page without its section


if __name__ == "__main__":
    unittest.main()
