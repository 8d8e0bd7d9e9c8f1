#!/usr/bin/python3
"""The bash completion of telo, sourced in a plain bash as bash-completion sources it:
the options (the same list as --help), the values of --kind and --day, file names for the
options that take a FILE (names with blanks kept whole), folders only for --folder."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from tmux_harness import BINARY, SOURCE_DIR

SCRIPT = os.path.join(SOURCE_DIR, "doc", "telo.bash-completion")

# Completes the words given as arguments (the last one is the word being completed) and
# prints each proposal on a line.
DRIVER = r'''
source "$1"; shift
COMP_WORDS=(telo "$@"); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
complete -p telo >/dev/null || exit 9
_telo
printf '%s\n' "${COMPREPLY[@]}"
'''


class Completion(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="telo-completion-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        for name in ("bill.csv", "my calls.csv", "phone.vcf"):
            open(os.path.join(self.folder, name), "w").close()
        os.mkdir(os.path.join(self.folder, "files"))

    def complete(self, *words):
        done = subprocess.run(["bash", "--norc", "--noprofile", "-c", DRIVER, "bash", SCRIPT, *words],
                              cwd=self.folder, capture_output=True, text=True, timeout=20)
        self.assertEqual((done.returncode, done.stderr), (0, ""), words)
        return sorted(line for line in done.stdout.split("\n") if line)

    def test_every_option_of_the_help_and_no_other(self):
        help_text = subprocess.run([BINARY, "--help"], capture_output=True, text=True, timeout=20).stdout
        in_help = set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text))
        self.assertEqual(set(self.complete("--")), in_help)
        self.assertEqual(self.complete("--ti"), [])
        self.assertEqual(self.complete("--ta"), ["--tariff-export", "--tariff-import"])

    def test_values(self):
        cases = [
            (("--price", "212", "--kind", ""), ["business", "international", "local", "residential"]),
            (("--price", "212", "--kind", "b"), ["business"]),
            (("--price", "212", "--kind", "=", "in"), ["international"]),  # --kind=in
            (("--price", "212", "--day", "t"), ["thursday", "tuesday"]),
            (("--price", "212", "--day", "S"), ["saturday", "sunday"]),
            (("--calls", ""), ["bill.csv", "files", "my calls.csv", "phone.vcf"]),
            (("--calls", "my"), ["my calls.csv"]),
            (("--import-directory", "p"), ["phone.vcf"]),
            (("--folder", ""), ["files"]),
            (("--tariff-export", "KESTREL", "b"), ["bill.csv"]),
            (("--price", ""), []),  # a number of the user's own
            (("--minutes", "1"), []),
        ]
        for words, expected in cases:
            self.assertEqual(self.complete(*words), expected, words)


if __name__ == "__main__":
    unittest.main()
