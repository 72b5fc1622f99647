#!/usr/bin/env python3
"""The windows' includes go one way (docs/architecture.md, section 1): app/ may include tasks/
and appearance/, which include neither app/ nor each other. What a window below needs of one
above, it asks by a signal that app/Windows.cpp connects. Prints every include against the
direction and fails when there is one.
Usage: window_includes.py SOURCE_DIR"""
import pathlib
import re
import sys

# Folder: the window folders its files must not include.
FORBIDDEN = {"tasks": ("app", "appearance"), "appearance": ("app", "tasks")}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^/"]+)/[^"]*"', re.MULTILINE)


def wrong_includes(root):
    for folder, above in FORBIDDEN.items():
        for path in sorted((root / folder).iterdir()):
            if path.suffix not in (".h", ".cpp"):
                continue
            for match in INCLUDE.finditer(path.read_text(encoding="utf-8")):
                if match.group(1) in above:
                    line = path.read_text(encoding="utf-8").count("\n", 0, match.start()) + 1
                    yield f"{folder}/{path.name}:{line}: includes {match.group(0).strip().split()[-1]}"


def main():
    found = list(wrong_includes(pathlib.Path(sys.argv[1])))
    for line in found:
        print(line)
    if found:
        sys.exit(f"{len(found)} include(s) against the windows' direction")
    print("tasks/ and appearance/ include no window above them")


if __name__ == "__main__":
    main()
