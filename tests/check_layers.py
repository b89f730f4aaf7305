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

# The uses by type (exists<T>, perform_event<T>, Target::all<T>, create<T>, type_of<T> and the like) of a class that
# a higher floor defines as a kind, wherever its name comes from: a forward declaration on a lower floor or in the file
# itself, a header that includes another, or a fwd.hpp. A lower floor tells a higher one what changed through an
# interface or a function that it declares and the higher floor implements, and makes or asks after a higher class
# through a role that the class plays; the controllers that start-up makes are always there, and may be named. These
# uses are what is left, each with its reason. A new one is a fault, and so is one of these that is gone and still
# listed: a use that was cut stays cut.
STILL_USES_BY_TYPE = {
    ("player/alliance_records.cpp", "btn_giftbox"):
        "the gift box's count is written through its interface (GiftCount), to every box, which no role can list",
    ("town/interaction/actions/town_actions.cpp", "gui_social"):
        "the action to add a friend is offered only in a build that has the friends' window, which the action table "
        "says by its type before any role is cast",
    ("ui/buttons/close_buttons.cpp", "p_profile_modal"):
        "the settings' close button holds back while a profile stands over it, unless the profile is its own panel",
    ("ui/buttons/close_buttons.cpp", "gui_connection_hints"):
        "the games' close button holds back while the hints on a poor connection stand",
}

KIND = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+Kind<")
# Comments and texts say nothing of what the code uses.
COMMENT = re.compile(r'("(?:\\.|[^"\\\n])*")|//[^\n]*|/\*.*?\*/', re.S)
TEMPLATE_ARGUMENTS = re.compile(r"\b\w+<([\w\s,:]*)>")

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


def kinds_by_floor(sources, root):
    """Every class that a source defines as a kind, with the floor of its folder."""
    floors = {}
    for path in sources:
        folder = path.relative_to(root).parts[0]
        for name in KIND.findall(path.read_text(encoding="utf-8")):
            floors[name] = FLOOR_OF.get(folder, -1)
    return floors


def uses_by_type(path, root, kinds, controllers):
    """The classes of higher floors that the file names by type, and how often."""
    floor = FLOOR_OF.get(path.relative_to(root).parts[0], 0)
    code = COMMENT.sub(lambda match: match[1] or "", path.read_text(encoding="utf-8"))
    used = {}
    for match in TEMPLATE_ARGUMENTS.finditer(code):
        for argument in match[1].split(","):
            name = argument.strip().split("::")[-1]
            if kinds.get(name, -1) > floor and name not in controllers:
                used[name] = used.get(name, 0) + 1
    return used


def by_type_faults(sources, root, controllers):
    kinds = kinds_by_floor(sources, root)
    found = set()
    for path in sources:
        relative = path.relative_to(root).as_posix()
        for name, count in sorted(uses_by_type(path, root, kinds, controllers).items()):
            found.add((relative, name))
            if (relative, name) not in STILL_USES_BY_TYPE:
                yield f"{path}: names {name} of a higher floor by type ({count}); tell it through an interface or a " \
                      "function the floor declares, or a role the class plays"
    for relative, name in sorted(set(STILL_USES_BY_TYPE) - found):
        yield f"{root}: {relative} no longer names {name} by type; take it off STILL_USES_BY_TYPE"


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
    faults += list(by_type_faults(sources, root, controllers))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
