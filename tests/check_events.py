#!/usr/bin/env python3
"""Checks that no class gives one of its ancestors' user event numbers another meaning (docs/architecture.md).

An event sent to a type reaches its children too, and a child's handler replaces its parent's: so where a parent
calls 0 "open_or_close" and a child calls 0 "tapped", a message meant for every window would tap the child. A child
may handle an ancestor's event its own way, but under the ancestor's name.
"""

import re
import sys
from pathlib import Path

CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+Kind<\s*(\w+)\s*(?:,\s*(\w+)\s*)?>")
OWN_ENUM = re.compile(r"\benum\s+Event\s*(?::\s*\w+\s*)?\{([^}]*)\}")
USED_ENUM = re.compile(r"\busing\s+enum\s+(\w+)::Event\s*;")
SHARED_ENUM = re.compile(r"\bnamespace\s+(\w+)\s*\{\s*enum\s+Event\s*(?::\s*\w+\s*)?\{([^}]*)\}")


def without_comments(text):
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r"/\*.*?\*/", "", text, flags=re.S)


def body_after(text, start):
    """The text between the first brace after start and its partner."""
    opening = text.index("{", start)
    depth = 0
    for end in range(opening, len(text)):
        depth += {"{": 1, "}": -1}.get(text[end], 0)
        if depth == 0:
            return text[opening:end]
    return text[opening:]


def enumerators(listing, where, faults):
    """Number to name; every event is written with its number."""
    events = {}
    for item in filter(None, (part.strip() for part in listing.split(","))):
        name, _, number = (side.strip() for side in item.partition("="))
        if not re.fullmatch(r"-?\d+", number):
            faults.append(f"{where}: event {name} needs a plain number")
            continue
        if int(number) in events:
            faults.append(f"{where}: events {events[int(number)]} and {name} share {number}")
        events[int(number)] = name
    return events


def main():
    root = Path(sys.argv[1])
    faults = []
    texts = {path: without_comments(path.read_text(encoding="utf-8")) for path in sorted(root.rglob("*.[ch]pp"))}
    shared = {}
    for path, text in texts.items():
        for match in SHARED_ENUM.finditer(text):
            shared[match[1]] = enumerators(match[2], f"{path}: {match[1]}", faults)

    classes = {}
    for path, text in texts.items():
        for match in CLASS.finditer(text):
            body = body_after(text, match.end())
            events = {}
            if own := OWN_ENUM.search(body):
                events = enumerators(own[1], f"{path}: {match[1]}", faults)
            elif used := USED_ENUM.search(body):
                events = shared.get(used[1], {})
            classes[match[1]] = (match[3], events, path)

    for name, (parent, events, path) in sorted(classes.items()):
        ancestor = parent
        while ancestor in classes:
            grandparent, inherited, _ = classes[ancestor]
            for number, event in sorted(events.items()):
                if inherited.get(number, event) != event:
                    faults.append(
                        f"{path}: {name}::{event} is {number}, which {ancestor} calls {inherited[number]}")
            ancestor = grandparent

    for fault in faults:
        print(fault)
    return 1 if faults or not classes else 0


if __name__ == "__main__":
    sys.exit(main())
