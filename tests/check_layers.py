#!/usr/bin/env python3
"""Checks the floors of src/ (docs/architecture.md).

A header includes only its own floor and those below, and so does every file of the three lowest floors. Any other
source file may also reach up, but only to three kinds of header: another folder's fwd.hpp, the header of a controller that start-up makes (so it is always there), or a
header that declares no object type: free functions and plain values.
"""

import re
import sys
from pathlib import Path

# From the ground up. Folders that share a floor may include each other.
FLOORS = [
    ["platform"],
    ["runtime"],
    ["core"],
    ["data"],
    ["ui"],
    ["server"],
    ["accounts", "player"],
    ["learning", "speech"],
    ["town"],
    ["rewards"],
    ["minigames", "multiplayer"],
    ["screens"],
    ["app"],
]
FLOOR_OF = {folder: floor for floor, folders in enumerate(FLOORS) for folder in folders}

# These know nothing of the game, and the core nothing of the floors above it (they register what it asks of them),
# so the rule holds for their sources too.
REACH_NOTHING_ABOVE = {"platform", "runtime", "core"}

# The folders above its own that each folder's sources still reach, through the three kinds of header. Any other is a
# fault, and so is an entry that no source needs any more: a reach that was cut stays cut.
STILL_REACHES_UP = {
    "data": {"ui", "server", "accounts"},
    "ui": {"server", "player", "accounts", "speech", "town", "screens"},
    "server": {"player", "accounts", "town"},
    "accounts": {"learning", "town", "rewards", "screens"},
    "player": {"speech", "town", "rewards"},
    "town": {"rewards", "minigames", "multiplayer", "screens"},
    "rewards": {"minigames", "screens"},
    "minigames": {"screens"},
    "multiplayer": {"screens"},
}

# The uses by type (exists<T>, perform_event<T>, Target::all<T>, create<T> and the like) that each folder's sources
# still make of the classes a higher floor's fwd.hpp declares. A lower floor tells a higher one what changed through an
# interface that it declares and the screen implements, and makes or asks after a higher class through a role that the
# class plays; these are what is left. More is a fault, and so is fewer without lowering the number: a use that was
# cut stays cut.
STILL_USES_BY_TYPE = {"rewards": 1, "town": 1}

INCLUDE = re.compile(r'\s*#\s*include\s+"((\w+)/[^"]+)"')
OBJECT_TYPE = re.compile(r"\b(?:class|struct)\s+\w+\s*(?:final\s*)?:\s*public\s+Kind<")
MADE_AT_START = re.compile(r"\bcreate_missing<([^>]*)>")


def controllers_made_at_start(root):
    """The controllers that exist from start-up to the end, by the names of their headers."""
    start_up = (root / "app" / "start_up.cpp").read_text(encoding="utf-8")
    return {name.strip() for names in MADE_AT_START.findall(start_up) for name in names.split(",")}


def may_reach_up_to(header, root, controllers):
    path = root / header
    if path.name == "fwd.hpp" or path.stem in controllers:
        return True
    return path.exists() and not OBJECT_TYPE.search(path.read_text(encoding="utf-8"))


def uses_by_type(path, root):
    """How many times the file names, by type, a class that a higher floor's fwd.hpp declares."""
    folder = path.relative_to(root).parts[0]
    text = path.read_text(encoding="utf-8")
    count = 0
    for match in INCLUDE.finditer(text):
        header = root / match[1]
        if header.name != "fwd.hpp" or FLOOR_OF.get(match[2], 0) <= FLOOR_OF.get(folder, 0) or not header.exists():
            continue
        for name in re.findall(r"^class (\w+);", header.read_text(encoding="utf-8"), re.M):
            count += len(re.findall(r"\b\w+<" + name + r"\b", text))
    return count


def by_type_faults(sources, root):
    counted = {}
    for path in sources:
        folder = path.relative_to(root).parts[0]
        counted[folder] = counted.get(folder, 0) + uses_by_type(path, root)
    for folder in sorted(set(counted) | set(STILL_USES_BY_TYPE)):
        found, kept = counted.get(folder, 0), STILL_USES_BY_TYPE.get(folder, 0)
        if found > kept:
            yield f"{root}: {folder}/ uses {found} classes of higher floors by type, {kept} are left; tell them " \
                  "through an interface the floor declares, or a role the class plays"
        elif found < kept:
            yield f"{root}: {folder}/ uses {found} classes of higher floors by type; lower STILL_USES_BY_TYPE to it"


def faults_in(path, root, controllers, reached):
    folder = path.relative_to(root).parts[0]
    if folder not in FLOOR_OF:
        yield f"{path}: {folder}/ is on no floor"
        return
    strict = path.suffix == ".hpp" or folder in REACH_NOTHING_ABOVE
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        match = INCLUDE.match(line)
        # The generated art/ headers are on no floor: they hold only constants.
        if not match or FLOOR_OF.get(match[2], 0) <= FLOOR_OF[folder]:
            continue
        reached.add((folder, match[2]))
        if strict:
            yield f"{path}:{number}: {folder}/ reaches up to {match[1]}"
        elif match[2] not in STILL_REACHES_UP.get(folder, ()):
            yield f"{path}:{number}: {folder}/ reaches up to {match[1]}, and no source of {folder}/ reaches {match[2]}/ now"
        elif not may_reach_up_to(match[1], root, controllers):
            yield f"{path}:{number}: {folder}/ reaches up to {match[1]}, which is no fwd.hpp, start-up controller " \
                  "or header of free functions"


def main():
    root = Path(sys.argv[1])
    sources = sorted(root.rglob("*.[ch]pp"))
    if not sources:
        print(f"{root}: no sources")
        return 1
    controllers = controllers_made_at_start(root)
    reached = set()
    faults = [fault for path in sources for fault in faults_in(path, root, controllers, reached)]
    faults += [f"{root}: no source of {folder}/ reaches up to {above}/ any more; take it off STILL_REACHES_UP"
               for folder, folders in STILL_REACHES_UP.items() for above in sorted(folders)
               if (folder, above) not in reached]
    faults += list(by_type_faults(sources, root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
