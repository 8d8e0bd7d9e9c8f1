#!/usr/bin/python3
"""The manual page telo(1) and `telo --help` tell of the same options; the page has the
usual sections; `telo --version` prints the version."""
import os
import re
import subprocess
import unittest

from tmux_harness import BINARY, SOURCE_DIR

PAGE = os.path.join(SOURCE_DIR, "doc", "telo.1.in")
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

    def test_exit_statuses_agree(self):
        help_text = subprocess.run([BINARY, "--help"], capture_output=True, text=True, timeout=20).stdout
        on_page = re.findall(r"^\.B (\d+)$", page_sections()["EXIT STATUS"], re.M)
        in_help = re.findall(r"(?:^|[:,] )(\d{1,2}) ", help_text[help_text.index("Exit status"):].replace("\n", " "))
        self.assertEqual(on_page, in_help)

    def test_version(self):
        done = subprocess.run([BINARY, "--version"], capture_output=True, text=True, timeout=20)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, "TELO(tm) 5.3\n", ""))


if __name__ == "__main__":
    unittest.main()
