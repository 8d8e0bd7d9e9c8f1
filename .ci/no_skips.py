#!/usr/bin/python3
"""Fails when a test case of the run was skipped or not run: CI runs every road (as root,
with tmux and every package the build installs), so a skipped case here is a road that
no one checked. Reads the JUnit file ctest wrote (with the whole output of passed tests)
and prints each skipped case with the reason it gave."""

import re
import sys
import xml.etree.ElementTree as ElementTree

# What a skip looks like in a test program's output: GoogleTest's marker, and unittest's
# line for a skipped case (the end-to-end scripts run verbose) or its summary.
SKIP_MARKS = re.compile(r"^\[  SKIPPED \] .*$|^.* \.\.\. skipped .*$|\(skipped=\d+\)", re.M)


def skipped_cases(junit_path):
    """(test, why) for every case that did not run to its end."""
    found = []
    for case in ElementTree.parse(junit_path).getroot().iter("testcase"):
        name = case.get("name")
        output = "".join(node.text or "" for node in case.iter("system-out"))
        if case.get("status") not in ("run", "fail") or case.find("skipped") is not None:
            found.append((name, "ctest: %s" % (case.get("status") or "skipped")))
        for mark in SKIP_MARKS.findall(output):
            found.append((name, mark.strip()))
    return found


def main(junit_path):
    found = skipped_cases(junit_path)
    for name, why in found:
        print("skipped in CI: %s: %s" % (name, why), file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
