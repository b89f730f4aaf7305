#!/usr/bin/env python3
"""Counts the requests to the server that are still answered by a `{target, event}` callback (docs/architecture.md).

A request answers to a continuation (`on_answer`, server/http/continuation.hpp); a callback made of a target and an
event is the old way, in which the reply's handler fills a struct that the target inherits and sends it a number.
Each top-level folder of src/ may make at most as many as its figure below: one more fails the check, and one fewer
asks for the figure to be lowered with it. A folder that is not named may make none.

A callback is counted where a request is made with it: written in place (`{this, x_answered}`), made in the argument
(`Callback{this, x_answered}`, also inside a lambda or a choice), or through a name that the same file gives it
(`const Callback answered{this, x_answered};`, `const Callback answered = ... Callback{this, x} ...;`, or a lambda's
capture `answered = Callback{this, x}`).
"""

import re
import sys
from pathlib import Path

STILL_CALLS_BACK = {
    # folder of src/: the most `{target, event}` request callbacks it may make
    "accounts": 0,
    "app": 0,
    "data": 0,
    "learning": 0,
    "minigames": 0,
    "multiplayer": 0,
    "player": 0,
    "rewards": 0,
    "screens": 0,
    "server": 0,
    "town": 0,
}

# The reply structs of server/replies/ that a class may still inherit, for the handler to fill: each with its reason.
STILL_INHERITED = {
}
INHERITS = re.compile(r"\bpublic\s+(\w+Reply)\b")

# The functions that send a request, with the place of the argument that the answer goes to. The first six are the
# requests themselves; the others pass their caller's callback on to one.
REQUESTS = {
    "scp_http_request": 0,
    "scp_http_request_post": 0,
    "scp_http_request_jpost": 0,
    "post_text_as_form": 0,
    "get_game_data": 0,
    "set_game_data": 0,
    "send_push_token": 0,
    "refresh_own_profile": 0,
    "scp_upload_all_qr_progression_data": 0,
    "scp_get_player_cache": 1,
    "upload_profile": 1,
    "send_score": 2,
    "scp_upload_all_qr_data_for_minigame": 2,
}

# The files that define the requests, whose own calls pass a callback on.
DEFINITIONS = {"server/http/requests.cpp", "server/http/game_data.cpp"}

CALL = re.compile(r"(?<!\w)(" + "|".join(REQUESTS) + r")\s*\(")
NAMED = re.compile(r"\bCallback\s+(\w+)\s*=?\s*\{([^{}]*)\}")
# A name given the value of an expression, or a lambda's capture.
ASSIGNED = re.compile(r"\bCallback\s+(\w+)\s*=\s*([^;]*);")
CAPTURED = re.compile(r"[\[,]\s*(\w+)\s*=\s*(Callback\s*[{(])")
MADE = re.compile(r"\bCallback\s*[{(]")


# In one pass, so that a "//" inside a text begins no comment and a quote inside a comment begins no text.
TOKENS = re.compile(
    r'(?P<raw>R"(?P<delimiter>\w*)\(.*?\)(?P=delimiter)")'
    r'|(?P<text>"(\\.|[^"\\\n])*")'
    r"|(?P<char>'(\\.|[^'\\])')"
    r"|(?P<line>//[^\n]*)"
    r"|(?P<block>/\*.*?\*/)",
    re.S,
)


def without_comments_and_strings(text):
    def blank(token):
        if token["raw"] or token["text"]:
            return '""'
        return "' '" if token["char"] else ""

    return TOKENS.sub(blank, text)


def arguments(text, start):
    """The top-level arguments of the call whose parenthesis opens just before `start`."""
    found, depth, begin = [], 0, start
    for end in range(start, len(text)):
        char = text[end]
        if char in "([{":
            depth += 1
        elif char in ")]}":
            if depth == 0:
                found.append(text[begin:end].strip())
                return found
            depth -= 1
        elif char == "," and depth == 0:
            found.append(text[begin:end].strip())
            begin = end + 1
    return found


def is_target_and_event(braced):
    """Whether a braced list has two elements: a target and an event."""
    braced = re.sub(r"^Callback\s*", "", braced)
    if not (braced.startswith("{") and braced.endswith("}")):
        return False
    return len([part for part in arguments(braced[1:-1] + ")", 0) if part]) == 2


def makes_target_and_event(text):
    """Whether the text makes a `Callback` of a target and an event anywhere in it."""
    for made in MADE.finditer(text):
        inside = arguments(text + ")", made.end())
        if len([part for part in inside if part]) == 2:
            return True
    return False


def requests_in(text):
    """How many requests the text makes, and how many of them with a `{target, event}` callback."""
    named = {name for name, inside in NAMED.findall(text) if is_target_and_event("{" + inside + "}")}
    named |= {name for name, value in ASSIGNED.findall(text) if makes_target_and_event(value)}
    for capture in CAPTURED.finditer(text):
        if len([part for part in arguments(text + ")", capture.end(2)) if part]) == 2:
            named.add(capture[1])
    requests = callbacks = 0
    for call in CALL.finditer(text):
        given = arguments(text, call.end())
        place = REQUESTS[call[1]]
        if place >= len(given) or re.match(r"(const\s+)?(Callback|ReplyTo)\b\s*[&\w]", given[place]):
            continue  # A declaration.
        requests += 1
        if is_target_and_event(given[place]) or given[place] in named or makes_target_and_event(given[place]):
            callbacks += 1
    return requests, callbacks


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[1] / "src"
    counts, requests = {}, 0
    for path in sorted(root.rglob("*.[ch]pp")):
        relative = path.relative_to(root)
        if relative.as_posix() in DEFINITIONS:
            continue
        made, found = requests_in(without_comments_and_strings(path.read_text(encoding="utf-8")))
        requests += made
        if found:
            counts[relative.parts[0]] = counts.get(relative.parts[0], 0) + found
    if requests == 0:
        print(f"{root}: no requests found")
        return 1

    faults = []
    inherited = set()
    for path in sorted(root.rglob("*.hpp")):
        inherited |= set(INHERITS.findall(without_comments_and_strings(path.read_text(encoding="utf-8"))))
    for name in sorted(inherited - set(STILL_INHERITED)):
        faults.append(f"a class inherits {name}: answer its request with a continuation (on_answer)")
    for name in sorted(set(STILL_INHERITED) - inherited):
        faults.append(f"no class inherits {name} any more: take it out of STILL_INHERITED in {Path(__file__).name}")
    for folder in sorted(set(counts) | set(STILL_CALLS_BACK)):
        found, most = counts.get(folder, 0), STILL_CALLS_BACK.get(folder, 0)
        if found > most:
            faults.append(f"{folder}/ makes {found} requests with a {{target, event}} callback, more than {most}: "
                          "answer a new request with a continuation (on_answer)")
        elif found < most:
            faults.append(f"{folder}/ is down to {found} requests with a {{target, event}} callback: lower its "
                          f"figure in {Path(__file__).name}")
    for fault in faults:
        print(fault)
    print(f"{sum(counts.values())} of {requests} requests with a {{target, event}} callback; "
          f"{len(inherited)} reply structs inherited")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
