"""Photographs the duels and the alliance screens in a language and on a device, to be looked at: the duel journeys'
learners (tests/journeys/duels/duels_test.py) and the alliance journey's three (tests/journeys/alliance/) play their
scripts in homes whose language was picked at the front door first, each a `drive` process on a device of the given
kind, against a local server and a session server of their own.

    python3 tests/journeys/duels/screens.py build/release es phone shots/duels
    python3 tests/journeys/duels/screens.py build/release hi pc shots/duels alliance test_grammar

The pictures go to FOLDER/LANG/DEVICE/<test>/<learner>, the alliance's to FOLDER/LANG/DEVICE/alliance/<learner>.
The journeys' scripts tap and wait for English texts, and each quoted text is put in the language here: a whole text of
the game becomes its translation, and a text of the game with its values filled in becomes the longest piece of the
translation between the values (or the whole translation, when the values are numbers). A wait for a sentence that is
no text of the game, a message that the server words, waits for the alliance's message box instead. Without names of
tests all of them play, and the alliance's; "alliance" names the alliance's.
"""
import csv
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
JOURNEYS = HERE.parent
TEXTS = JOURNEYS.parent.parent / "content" / "texts"
BUILD, LANGUAGE, DEVICE, OUT = Path(sys.argv[1]).resolve(), sys.argv[2], sys.argv[3], Path(sys.argv[4]).resolve()
WANTED = sys.argv[5:]
QUOTED = re.compile(r'"([^"]*)"')
PLACEHOLDER = re.compile(r"&&\w+&&|%[sd]|\{\d*\}")


def read_texts():
    """Each key's English text, and its translation into the language (the English one where there is none)."""
    english, translated = {}, {}
    for file in sorted((TEXTS / "en").glob("*.tsv")):
        for line in file.read_text().splitlines():
            if line and not line.startswith("#") and "\t" in line:
                key, text = line.split("\t", 1)
                english.setdefault(key, text)
    for file in sorted((TEXTS / "translations").glob("*.tsv")):
        rows = [row for row in csv.reader(file.open(), delimiter="\t", quoting=csv.QUOTE_NONE)
                if row and not row[0].startswith("#")]
        if not rows or LANGUAGE not in rows[0]:
            continue
        column = rows[0].index(LANGUAGE)
        for row in rows[1:]:
            if len(row) > column and row[column]:
                translated[row[0]] = row[column]
    return english, translated


ENGLISH, TRANSLATED = read_texts()
SHOWN = set(TRANSLATED.values())
# The key of each English text; where two keys share one, the one that the screens of these journeys show.
BY_TEXT = {"Leaderboards": "leaderboards"}
for _key, _text in ENGLISH.items():
    BY_TEXT.setdefault(_text, _key)


def in_language(text):
    """What the script should look for or tap in the language instead of the English `text`."""
    if LANGUAGE == "en" or text.startswith("{") or text in SHOWN:
        return text
    # A key is put in the language when its line is read, and the first lines are read before the home's language
    # is: the translation goes in as it stands.
    if text in BY_TEXT:
        return TRANSLATED.get(BY_TEXT[text], text)
    for key, template in ENGLISH.items():
        if text.isupper() and template.upper() == text:
            return "{^" + key + "}"
    for key, template in ENGLISH.items():
        pieces = PLACEHOLDER.split(template)
        whole = re.fullmatch("(.*)".join(re.escape(piece) for piece in pieces), text)
        if whole or any(text in piece for piece in pieces):
            translation = TRANSLATED.get(key, template)
            if whole and all(value.isdigit() for value in whole.groups()):
                values = iter(whole.groups())
                return PLACEHOLDER.sub(lambda _: next(values), translation)
            return max(PLACEHOLDER.split(translation), key=len).strip()
    return None if re.search(r"[a-z]{3,} [a-z]{3,}", text) else text


def translate(script):
    """The script with each quoted text put in the language."""
    lines = []
    for line in script.split("\n"):
        command = line.split(" ")[0]
        if command in ("tap", "until", "gone"):
            # The server's messages are worded by the server: what waits for one waits for its dialog.
            if command == "until" and any(in_language(text) is None for text in QUOTED.findall(line)):
                line = QUOTED.sub("gui_alliance_info_dialog", line)
            line = QUOTED.sub(lambda match: '"' + (in_language(match[1]) or match[1]) + '"', line)
        lines.append(line)
    return "\n".join(lines)


NAMES = {"leo": "Leo", "mia": "Mia"}


def rename(name):
    """From the town to her profile's names, where the mayor's name becomes `name`, and back."""
    return ("until obj_context_alliances\nwait 1\ntap gui_playername\nuntil gui_player_profile 20\nwait 2\n"
            "tap 644 226\nuntil tb_player_chat\nwait 1\ntap tb_player_chat\nwait 0.5\n" + "key backspace\n" * 12 +
            f"type {name}\nkey enter\nwait 0.5\nshot names.png\ntap 730 535\nwait 1.5\nkey escape\n"
            "gone gui_player_profile 10\nwait 1\n")


def language_first():
    return (JOURNEYS / "screens" / f"_lang_{LANGUAGE}.drive").read_text()


def duels():
    """The duel journeys, their scripts put in the language, on the device."""
    sys.argv[1:] = [str(BUILD / "local-server"), str(BUILD / "drive"), str(BUILD / "session-server")]
    sys.path.insert(0, str(HERE))
    import duels_test

    newcomer = language_first() + duels_test.NEWCOMER.read_text()
    duels_test.NEWCOMER = type("Script", (), {"read_text": staticmethod(lambda: newcomer)})
    opening = duels_test.opening
    duels_test.opening = lambda game: translate(opening(game))
    # The result of a game of questions lies under its reward cards, which are turned before it is looked at.
    looking = duels_test.looking_at_the_result
    # The learners of the games of questions stop answering well before their duel can end, so that its result is
    # photographed while its badges still show; the questions left run out of time. The conveyor's pictures wait for
    # an answer however long it takes, so its learners answer to the end.
    for game in (7, 10):
        result, moves, every, count, *rest = duels_test.DUELS[game]
        duels_test.DUELS[game] = (result, moves, every, min(count, int(40 / every)), *rest)
    # The reward cards come over the result 9 s after it, one for each star and a further one for each silver or gold
    # card, which is swapped: the taps go on until the screen has gone, and a tap there on the result touches nothing.
    # Four taps left a fifth card, or the cards spread out to be read, over the result's picture.
    turn_cards = "tap 640 360\nwait 2.2\n"
    duels_test.ending = lambda result, pages: (f"until {result} 240\nwait 2\nshot result_badges.png\nwait 10\n" +
                                               turn_cards + "shot cards_turned.png\n" + turn_cards * 6 +
                                               "gone gui_card_reward 20\nwait 2\n" + looking(pages))
    look = duels_test.LiveGame.look
    duels_test.LiveGame.look = lambda self, script="", kind="obj_card_wave_effect": look(self, translate(script), kind)

    class Shots(duels_test.Duels):
        def setUp(self):
            # The learners' default names may be the same, and then the pictures cannot tell them apart: each gives
            # herself a name of her own in her profile.
            super().setUp()
            self.play_all({who: rename(NAMES[who]) for who in duels_test.SEEDS}, linked=False)

        def start(self, who, script, linked=True, with_shots=False):
            return super().start(who, None if script is None else translate(script), linked, True)

        def user_id(self, name):
            # The friend challenge looks Mia up by her default name; here she has her own.
            return super().user_id(NAMES["mia"] if name == "Mayor 3" else name)

    # The device goes after drive's name, through a wrapper that the learners' commands start.
    wrapper = Path(tempfile.mkdtemp()) / "drive"
    wrapper.write_text(f'#!/bin/sh\nexec "{BUILD / "drive"}" --device {DEVICE} "$@"\n')
    wrapper.chmod(0o755)
    duels_test.DRIVE = wrapper
    os.environ["WORDBOROUGH_SHOTS"] = str(OUT / LANGUAGE / DEVICE)
    names = [name for name in WANTED if name.startswith("test_")] or [
        "test_grammar", "test_memory_sequence", "test_tap_and_say", "test_conveyor", "test_three_gaps",
        "test_friend_challenge_from_the_profile", "test_rematch_accepted_then_refused", "test_peer_killed_mid_duel"]
    suite = unittest.TestSuite(Shots(name) for name in names)
    return unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful()


# As the alliance journey plays them, so that each has names of her own.
ALLIANCE_SEEDS = {"leo": 1, "mia": 7, "sam": 3}


def alliance():
    """The alliance journey of play.sh, its scripts put in the language, on the device."""
    work = Path(tempfile.mkdtemp())
    out = OUT / LANGUAGE / DEVICE / "alliance"
    for who in ("leo", "mia", "sam"):
        (work / who).mkdir(parents=True)
        (out / who).mkdir(parents=True, exist_ok=True)
    (work / "leo" / "Options.ini").write_text("[DEBUG]\nCheat=1\n")
    server = subprocess.Popen([BUILD / "local-server", "--data", work / "server"], stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    here = JOURNEYS / "alliance"
    steps = [("leo", "1_newcomer"), ("leo", "2_found"), ("mia", "1_newcomer"), ("mia", "3_ask_to_join"),
             ("leo", "4_accept"), ("sam", "1_newcomer"), ("sam", "3_ask_to_join"), ("leo", "5_manage"),
             ("sam", "6_kicked"), ("mia", "7_donate"), ("mia", "8_gift"), ("mia", "9_chest")]
    good = True
    try:
        for who, name in steps:
            script = translate((here / f"{name}.drive").read_text())
            if name == "1_newcomer":
                script = language_first() + script
            if DEVICE == "phone":
                # A phone's keyboard takes the enter key before another box is tapped.
                script = re.sub(r"^(type .*)\n(?!key enter)", r"\1\nkey enter\n", script, flags=re.M)
            file = work / f"{who}_{name}.drive"
            file.write_text(script)
            run = subprocess.run([BUILD / "drive", "--device", DEVICE, "--seed", str(ALLIANCE_SEEDS[who]), "--home",
                                  work / who, "--server", url, file],
                                 cwd=out / who, capture_output=True, text=True)
            print(f"{who} {name}: {'done' if run.returncode == 0 else 'FAILED ' + run.stderr[:300] + ' ... ' + run.stderr[-1200:]}", flush=True)
            good = good and run.returncode == 0
    finally:
        server.terminate()
    return good


if __name__ == "__main__":
    results = []
    if not WANTED or "alliance" in WANTED:
        results.append(alliance())
    if not WANTED or any(name.startswith("test_") for name in WANTED):
        results.append(duels())
    sys.exit(0 if all(results) else 1)
