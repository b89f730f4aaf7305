#!/usr/bin/env python3
"""Checks that the two bags of shared state, `Globals` and `_player`, gain no field (docs/architecture.md).

A feature keeps its own state (`state<FeatureState>()`) instead. The fields that either has are counted here; one
that moves out lowers its figure below, and one that comes in fails the check until it goes where it belongs.
"""

import re
import sys
from pathlib import Path

FROZEN = {
    # class: the most fields it may have, its bases' included
    "Globals": 63,
    "_player": 164,
}


def without_comments(text):
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r"/\*.*?\*/", "", text, flags=re.S)


def definition(texts, name):
    """The bases and the text between the braces of the class, or None."""
    for text in texts:
        match = re.search(r"\b(?:class|struct)\s+" + name + r"\b\s*(?:final\s*)?(:[^;{]*)?\{", text)
        if not match:
            continue
        bases = re.findall(r"(?:public|protected|private)?\s*(?:virtual\s+)?([\w:]+)\s*(?:<[^>]*>)?\s*(?:,|$)",
                           (match[1] or ":")[1:])
        depth, start = 0, match.end() - 1
        for end in range(start, len(text)):
            depth += {"{": 1, "}": -1}.get(text[end], 0)
            if depth == 0:
                return bases, text[start + 1 : end]
    return None


def top_level_statements(body):
    """The declarations of the class itself: what lies outside nested braces, split at semicolons."""
    flat, depth = [], 0
    for char in body:
        if char == "{":
            depth += 1
            if depth == 1:
                flat.append("{}")
        elif char == "}":
            depth -= 1
            if depth == 0:
                flat.append(";") # A function's body ends its statement without one.
        elif depth == 0:
            flat.append(char)
    text = re.sub(r"\b(?:public|protected|private)\s*:", ";", "".join(flat))
    return [part.strip() for part in text.split(";") if part.strip()]


def without_template_arguments(text):
    while True:
        shorter = re.sub(r"<[^<>]*>", "", text)
        if shorter == text:
            return text
        text = shorter


def is_field(statement):
    if re.match(r"(?:using|friend|enum|static|typedef|template)\b", statement):
        return False
    # A function has its parameter list before any initialiser.
    head = re.split(r"[={]", without_template_arguments(statement), maxsplit=1)[0]
    return "(" not in head and "operator" not in head


def fields(texts, name):
    """The fields of the class and of those of its bases that the game defines; None for a class it does not."""
    found = definition(texts, name)
    if found is None:
        return None
    bases, body = found
    own = []
    for statement in filter(is_field, top_level_statements(body)):
        # `int a = 0, b = 0;` declares two.
        bare = re.sub(r"\([^()]*\)|\{[^{}]*\}|\"[^\"]*\"", "", without_template_arguments(statement))
        own += [statement] * (bare.count(",") + 1)
    for base in bases:
        if base != "Kind":
            own += fields(texts, base) or []
    return own


def main():
    root = Path(sys.argv[1])
    faults = []
    texts = [without_comments(path.read_text(encoding="utf-8")) for path in sorted(root.rglob("*.hpp"))]
    for name, most in FROZEN.items():
        found = fields(texts, name)
        if found is None:
            faults.append(f"no class {name}")
        elif len(found) > most:
            faults.append(f"{name} has {len(found)} fields, more than {most}: a feature keeps its state itself")
        elif len(found) < most:
            print(f"{name} is down to {len(found)} fields: lower its figure in {Path(__file__).name}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
