#!/usr/bin/env python3
"""Fails when a source or test file includes a layer above its own, or when the pure half
reaches the screens.

Layers from the bottom:
  the pure half   platform (files, clock, printer, serial, text), refdata, rates, quotes,
                  contacts (the directory file and other programs' contact files)
  the screens     platform/console (screen model, keys, terminal), ui, dialogs, display
  the features    pricing, directory, fastlookup, utilities
  the command line, cli, then the shell
A file may include its own layer and those below it; a feature never includes another
feature. The pure half and the command line include nothing of the screens: no ui/ and no
platform/console/ header, whatever their place in the order. src/main.cpp may include
anything, and the test folders that are no layer (support, data, fuzz, stress, e2e) are
not checked.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

LEVELS = {
    "platform": 0,
    "refdata": 1,
    "rates": 2,
    "quotes": 3,
    "contacts": 4,
    "platform/console": 5,
    "ui": 6,
    "dialogs": 7,
    "display": 8,
    "pricing": 9,
    "directory": 9,
    "fastlookup": 9,
    "utilities": 9,
    "cli": 10,
    "shell": 11,
}
# Layers that must build and link without the console and the UI kit.
PURE = {"platform", "refdata", "rates", "quotes", "contacts", "cli"}
SCREENS = {"platform/console", "ui", "dialogs", "display", "pricing", "directory", "fastlookup", "utilities"}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(parts):
    """The layer of a path inside src/ or tests/ given as its parts below that folder."""
    if len(parts) >= 3 and parts[0] == "platform" and parts[1] == "console":
        return "platform/console"
    if len(parts) >= 2 and parts[0] in LEVELS:
        return parts[0]
    return None


def allowed(own, target):
    if own in PURE and target in SCREENS:
        return False
    return target == own or LEVELS[target] < LEVELS[own]


def violations(root):
    found = []
    for top in ("src", "tests"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(root)
            own = layer_of(rel.parts[1:])
            if own is None:
                continue  # src/main.cpp, and the test folders that are no layer
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = layer_of(tuple(match.group(1).split("/")))
                if target is not None and not allowed(own, target):
                    found.append(f"{rel}:{number}: {own} includes {target}: {line.strip()}")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    if not (root / "src").is_dir():
        print(f"check_layers: no src/ under {root}", file=sys.stderr)
        return 2
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"check_layers: {len(found)} include(s) reach a layer above their own or the screens from the pure half")
        return 1
    print("check_layers: every include stays in its layer or below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
