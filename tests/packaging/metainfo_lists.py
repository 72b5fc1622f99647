#!/usr/bin/python3
"""The AppStream file names every menu entry the package installs and every program they start.

Usage: metainfo_lists.py PACKAGING_FOLDER
Every *.desktop file there is a <launchable type="desktop-id">, and the program in its Exec line a
<provides><binary>, so a software centre offers each window of the lesson.
"""

import glob
import os
import sys
import xml.etree.ElementTree as ET


def main():
    folder = sys.argv[1]
    metainfo = glob.glob(os.path.join(folder, "*.metainfo.xml"))
    if len(metainfo) != 1:
        sys.exit(f"{len(metainfo)} metainfo files in {folder}")
    root = ET.parse(metainfo[0]).getroot()
    launchables = {e.text for e in root.findall("launchable") if e.get("type") == "desktop-id"}
    binaries = {e.text for e in root.findall("provides/binary")}
    faults = []
    for desktop in sorted(glob.glob(os.path.join(folder, "*.desktop"))):
        name = os.path.basename(desktop)
        if name not in launchables:
            faults.append(f"{name} is not a launchable")
        with open(desktop, encoding="utf-8") as f:
            execs = [line.split("=", 1)[1].split()[0] for line in f if line.startswith("Exec=")]
        for program in execs:
            if program not in binaries:
                faults.append(f"{program} ({name}) is not a provided binary")
    if faults:
        sys.exit(f"{os.path.basename(metainfo[0])}: " + "; ".join(faults))
    print(f"{len(launchables)} launchables, {len(binaries)} binaries")


if __name__ == "__main__":
    main()
