#!/usr/bin/env python3
"""Checks that every header in src/ includes only its own floor and those below (docs/architecture.md)."""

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

# These know nothing of the game, so the rule holds for their sources too.
GAME_FREE = {"platform", "runtime"}

INCLUDE = re.compile(r'\s*#\s*include\s+"((\w+)/[^"]+)"')


def faults_in(path, root):
    folder = path.relative_to(root).parts[0]
    if folder not in FLOOR_OF:
        yield f"{path}: {folder}/ is on no floor"
    elif path.suffix == ".hpp" or folder in GAME_FREE:
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            match = INCLUDE.match(line)
            # The generated art/ headers are on no floor: they hold only constants.
            if match and FLOOR_OF.get(match[2], 0) > FLOOR_OF[folder]:
                yield f"{path}:{number}: {folder}/ reaches up to {match[1]}"


def main():
    root = Path(sys.argv[1])
    sources = sorted(root.rglob("*.[ch]pp"))
    faults = [fault for path in sources for fault in faults_in(path, root)] if sources else [f"{root}: no sources"]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
