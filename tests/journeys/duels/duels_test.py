"""Two learners, each a `drive` process with a home folder of her own, duel each other against one local server and one
session server on loopback, all of them processes. Arguments: the paths of local-server, drive and session-server, then
the names of the tests to run (all when none are given). With WORDBOROUGH_SHOTS=DIR each learner's screenshots go to
DIR/<test>/<learner>.

    python3 tests/journeys/duels/duels_test.py build/dev/local-server build/dev/drive build/dev/session-server \\
        Duels.test_memory_sequence
"""
import os
import queue
import re
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from contextlib import closing
from pathlib import Path

HERE = Path(__file__).resolve().parent
TEXTS = HERE.parent.parent.parent / "content" / "texts"
NEWCOMER = HERE.parent / "alliance" / "1_newcomer.drive"
SERVER, DRIVE, SESSIONS = (Path(argument).resolve() for argument in sys.argv[1:4])
LABEL = re.compile(r'^"(.*)" \[(-?\d+) (-?\d+) (\d+)x(\d+)\]$')

# Leo and Mia get different default names from different seeds.
SEEDS = {"leo": 1, "mia": 7}


def labels(dump):
    """The texts of a `dump`, as (text, x, y, width, height), in the order they were drawn."""
    found = []
    for line in dump.splitlines():
        match = LABEL.match(line)
        if match:
            found.append((match[1], *map(int, match.groups()[1:])))
    return found


def dumps(output):
    """The texts of each `dump` a script printed, in order: a dump lists the instances, then the texts."""
    found, texts = [], None
    for line in output.splitlines():
        if line.startswith('"'):
            if texts is None:
                texts = []
                found.append(texts)
            texts.extend(labels(line))
        else:
            texts = None
    return found


def card_screen_titles():
    """The title of the reward cards in every language: the first text that the card screen, which opens over the
    result, draws."""
    titles = set()
    for file in (TEXTS / "en" / "rewards.tsv", TEXTS / "translations" / "rewards.tsv"):
        for line in file.read_text().splitlines():
            key, *texts = line.split("\t")
            if key == "rewards":
                titles.update(text for text in texts if text)
    return titles


CARD_SCREEN = card_screen_titles()


def result_columns(texts):
    """The two columns of a duel's result, from its "VS" on: each side's texts, with its x taken from the column's left
    edge, so that one learner's own column can be held against the other's column of her opponent. What the reward
    cards draw over the result is not the result's."""
    names = [text for text, *_ in texts]
    if "VS" not in names:
        return None
    own, opponent = [], []
    for text, x, y, width, height in texts[names.index("VS") + 1:]:
        if text in CARD_SCREEN:
            break
        if not (110 <= x and x + width <= 1170 and 60 <= y <= 600):
            continue
        (own if x + width / 2 < 640 else opponent).append((text, x - (0 if x < 640 else 600), y))
    return sorted(own), sorted(opponent)


def opening(game):
    """From the town to the choice of a duel in that game, through its context action."""
    return f"""until obj_context_alliances
wait 1
action {27 + game}
until "Duel" 30
wait 1.5
shot mode.png
tap "Duel"
wait 0.5
shot search.png
"""


def taps(moves, every, count, shots=(), dump_at=None):
    """Plays by taps at fixed points, one move each `every` seconds, cycling through the moves; a move is the lines
    of one answer. Takes the screenshots after the moves numbered in `shots`, and a dump before move `dump_at`."""
    lines = []
    for number in range(count):
        if number == dump_at:
            lines.append("dump")
        lines.append(f"wait {every}")
        lines.extend(moves[number % len(moves)])
        if number in shots:
            lines.append(f"shot play_{number:02}.png")
    return "\n".join(lines) + "\n"


def taking_the_cards():
    """Lets the reward cards come over a duel's result, if it deals any (a learner with nothing right may have none),
    and taps them until they have gone, as a child does: the result stands out of sight behind them. A tap where no
    card is falls where the result has nothing."""
    return "wait 12\n" + "tap 640 400\nwait 0.7\n" * 16 + "gone gui_card_reward 20\nwait 2\n"


def ending(result, pages):
    """Waits for the duel's result, looks at it while its badges show, takes the reward cards over it, and dumps it; a
    result of rounds in pages turns each column's pages and dumps each."""
    return (f"until {result} 240\nwait 2\nshot result_badges.png\n" + taking_the_cards() +
            looking_at_the_result(pages))


def looking_at_the_result(pages):
    """Looks at the result and dumps it, and turns each column's pages of a result of rounds and dumps each."""
    script = "shot result.png\ndump\n"
    for page in range(1, pages):
        script += f"tap 495 257\nwait 0.5\ntap 1095 257\nwait 0.5\nshot result_page_{page}.png\ndump\n"
    return script


# The card games: six cards, two rows of the board, tapped where nothing of the result lies.
CARDS = [(512, 150), (768, 150), (256, 430), (512, 430), (768, 430), (1024, 430)]
GRAMMAR = [(420, 540), (858, 540), (420, 612), (858, 612)]
GAPS = [(340, 516), (624, 516), (908, 516), (340, 580), (624, 580), (908, 580)]
MIC = (640, 562)
# The duel result's rematch button, over its VS, and its finish button.
REMATCH = (640, 260)
FINISH = (740, 645)


def tap(point):
    return [f"tap {point[0]} {point[1]}"]


def word_on_card(texts, x, y):
    """The word an open card shows, on its plate below the picture that was tapped at (x, y); None when it shows none."""
    for text, left, top, width, height in texts:
        if abs(left + width / 2 - x) < 90 and 140 < top + height / 2 - y < 220:
            return text
    return None


# How each duel game is played by fixed taps: the result's screen, each learner's moves, the seconds between moves,
# how many moves, and the result's pages. The memory sequence played so never wins a round; its own test watches the
# cards light up.
DUELS = {
    7: ("gui_mg_result", {"leo": [tap(GRAMMAR[0])], "mia": [tap(GRAMMAR[3])]}, 0.7, 150),
    4: ("gui_mg_multi_result", {"leo": [tap(point) for point in CARDS],
                                "mia": [tap(point) for point in reversed(CARDS)]}, 0.6, 150, 6),
    # Leo opens the cards from the top left and gives each a wrong name; Mia opens them the other way round and says
    # nothing.
    5: ("gui_mg_multi_result", {"leo": [["say umbrella", *tap(point)] for point in CARDS],
                                "mia": [tap(point) for point in reversed(CARDS)]}, 4, 22),
    8: ("gui_mg_result", {"leo": [["say umbrella", *tap(MIC)]], "mia": [tap(MIC)]}, 3, 40),
    10: ("gui_mg_result", {"leo": [tap(point) for point in GAPS], "mia": [tap(point) for point in reversed(GAPS)]},
         0.8, 150),
}


class LiveGame:
    """A learner's game that plays its lines as they are written, so that what she does next follows what she saw:
    the memory sequence lights its cards up one after another, with ripples round the one that is lit."""

    AT = re.compile(r"^at (-?\d+) (-?\d+)$")
    # The longest that lines may take to play: an `until` waits 240 s at most, and a loaded machine plays slower.
    LINES_TAKE = 420

    def __init__(self, process):
        self.process = process
        self.output = []
        # The game's lines are read on a thread of their own, so that a game that hangs fails the test with a message
        # instead of holding it for ever.
        # Its log is read meanwhile too: a full pipe would stop the game.
        self.lines = queue.Queue()
        self.errors = []
        threading.Thread(target=self.read_lines, daemon=True).start()
        self.error_reader = threading.Thread(target=lambda: self.errors.extend(self.process.stderr), daemon=True)
        self.error_reader.start()

    def read_lines(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def log(self):
        """What the game has written to its log, once it has ended."""
        self.error_reader.join(timeout=60)
        return "".join(self.errors)

    def look(self, script="", kind="obj_card_wave_effect", seconds=LINES_TAKE):
        """Plays the lines, then looks for a lit card, or another kind of thing; gives its place, or None. Fails when
        the game has not answered within `seconds`."""
        self.process.stdin.write(script + f"where {kind}\n")
        self.process.stdin.flush()
        deadline = time.monotonic() + seconds
        lit = None
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                self.process.kill()
                last = script.strip().splitlines()[-1:] or ["where " + kind]
                raise AssertionError(f"the game did not answer within {seconds} s; it was playing: {last[0]}")
            if line is None:
                break
            if line.startswith("where "):
                return lit
            at = self.AT.match(line)
            if at:
                lit = lit or (int(at[1]), int(at[2]))
            else:
                self.output.append(line)
        self.process.wait(timeout=60)
        errors = self.log()
        raise AssertionError("the game stopped:\n" + (errors if len(errors) < 3000 else errors[:1000] + "\n...\n" +
                                                      errors[-1500:]))

    def watch(self, count, seconds=150):
        """Waits for the next `count` cards to light up, and gives their places in that order."""
        deadline = time.monotonic() + seconds
        lit = []
        # The last card of the round before may still be lit, with short breaks between its ripples.
        dark = 0
        while dark < 3:
            if time.monotonic() > deadline:
                raise AssertionError(f"the cards of the round before stayed lit for {seconds} s")
            dark = dark + 1 if self.look("wait 0.25\n") is None else 0
        while len(lit) < count:
            if time.monotonic() > deadline:
                raise AssertionError(f"saw {lit} light up in {seconds} s, not {count} cards")
            place = self.look("wait 0.25\n")
            if place and (not lit or lit[-1] != place):
                lit.append(place)
        return lit

    def close(self, script):
        """Plays the last lines and gives all that the game printed."""
        self.look(script)
        self.process.stdin.close()
        try:
            self.process.wait(timeout=600)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("the game did not end within 600 s of its last line")
        rest = []
        while (line := self.lines.get(timeout=60)) is not None:
            rest.append(line)
        return "\n".join(self.output + rest) + "\n", self.log()


class Duels(unittest.TestCase):
    """Each test: the two learners make their towns, then duel in one game from matchmaking to the result."""

    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.scripts = 0
        shots = os.environ.get("WORDBOROUGH_SHOTS")
        self.shots = Path(shots).resolve() / self.id().split(".")[-1] if shots else None
        data = self.folder / "server"
        self.server = self.enterContext(subprocess.Popen([SERVER, "--data", data], stdout=subprocess.PIPE, text=True))
        self.addCleanup(self.server.terminate)
        self.url = self.server.stdout.readline().strip()
        self.sessions = self.enterContext(
            subprocess.Popen([SESSIONS, "--data", data, "--port", "0"], stdout=subprocess.PIPE, text=True))
        self.addCleanup(self.sessions.terminate)
        self.session_address = self.sessions.stdout.readline().strip()
        self.assertTrue(self.url and self.session_address, "the servers did not start")
        self.play_all({who: NEWCOMER.read_text() for who in SEEDS}, linked=False)

    def start(self, who, script, linked=True, with_shots=False, fed=LiveGame):
        """One learner's game as a process of its own; a script that must leave its screenshots asks for them. Without a
        script, the game plays what is written to it, and `fed` reads what it answers (a `LiveGame`)."""
        folder = self.shots_of(who)
        folder.mkdir(parents=True, exist_ok=True)
        command = [DRIVE, "--seed", str(SEEDS[who]), "--home", self.folder / who, "--server", self.url]
        if linked:
            command += ["--session-server", self.session_address]
        environment = dict(os.environ)
        if not self.shots and not with_shots:
            command.append("--no-shots")
        else:
            # Screenshots draw through the system's GL driver, which leaves its allocations behind when it is unloaded
            # at exit. The game's own leaks are the unit tests' to find.
            environment["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        if script is None:
            return fed(subprocess.Popen(command + ["-"], cwd=folder, env=environment, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True))
        self.scripts += 1
        file = self.folder / f"{who}_{self.scripts}.drive"
        file.write_text(script)
        return subprocess.Popen(command + [file], cwd=folder, env=environment, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)

    def user_id(self, name):
        with closing(sqlite3.connect(self.folder / "server" / "server.sqlite")) as database:
            return database.execute("SELECT id FROM players WHERE chat_name = ?", (name,)).fetchone()[0]

    def shots_of(self, who):
        return (self.shots / who) if self.shots else (self.folder / "shots" / who)

    def finish(self, who, process, timeout=600):
        try:
            output, errors = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            output, errors = process.communicate()
            self.fail(f"{who}'s game did not end within {timeout} s:\n{errors[-1500:]}\n{output[-1500:]}")
        self.assertEqual(process.returncode, 0, f"{who}: {errors[:1500]}\n{output[-1500:]}")
        return output

    def wait_for_shot(self, who, process, name, seconds=300):
        """Waits until the learner's game has taken the screenshot, which marks a point of her script."""
        mark = self.shots_of(who) / name
        deadline = time.monotonic() + seconds
        while not mark.exists() and process.poll() is None:
            if time.monotonic() > deadline:
                process.kill()
                self.fail(f"{who}'s game took no {name} within {seconds} s")
            time.sleep(0.2)

    def play_all(self, scripts, linked=True):
        """Runs both learners' scripts at the same time, and gives each one's output."""
        processes = {who: self.start(who, script, linked) for who, script in scripts.items()}
        return {who: self.finish(who, process) for who, process in processes.items()}

    def duel(self, game, result, moves, every, count, pages=1, board=None, openings=None):
        """Both learners open the game and choose the duel at the same moment, so that the session server matches
        them; each plays her own moves, and both results must show the same answers and scores, mirrored. With a
        `board` (the rows of the words under its cards), both dump the board before their fortieth move, and it must be
        the same on both sides. Other `openings` take both scripts from the first move on, and play them."""
        scripts = {}
        for who in SEEDS:
            scripts[who] = (taps(moves[who], every, count, shots=(2, count // 2), dump_at=40 if board else None) +
                            ending(result, pages))
        if openings:
            outputs = openings(scripts)
        else:
            outputs = self.play_all({who: opening(game) + script for who, script in scripts.items()})
        if board:
            cards = {who: sorted((text, x, y) for text, x, y, *_ in dumps(outputs[who])[0]
                                 if any(low <= y <= high for low, high in board)) for who in SEEDS}
            self.assertEqual(len(cards["leo"]), 6, "six cards")
            self.assertEqual(cards["leo"], cards["mia"], "the same cards in the same places")
        self.assert_mirrored(outputs, pages, after=1 if board else 0)
        return outputs

    def assert_mirrored(self, outputs, pages, after=0):
        """Both results hold the same two columns, page by page: each one's own is what the other sees of her. The
        result's dumps follow the first `after` ones."""
        views = {who: [result_columns(texts) for texts in dumps(outputs[who])[after:]] for who in SEEDS}
        for who in SEEDS:
            self.assertEqual(len(views[who]), pages)
            self.assertNotIn(None, views[who], f"{who}'s result has no VS:\n" + outputs[who][-2000:])
        for page, (leo, mia) in enumerate(zip(views["leo"], views["mia"])):
            self.assertEqual(leo[0], mia[1], f"page {page + 1}: Leo's own column is not what Mia sees of him")
            self.assertEqual(leo[1], mia[0], f"page {page + 1}: Mia's own column is not what Leo sees of her")
            self.assertNotEqual(leo[0], [], "an empty result")

    def test_grammar(self):
        self.duel(7, *DUELS[7])

    def play_live(self, play):
        """Plays `play`(who, game) for both learners at once, each in a thread of her own with a game that plays what
        is written to it; gives what each game printed."""
        games = {who: self.start(who, None, with_shots=bool(self.shots)) for who in SEEDS}
        outputs, failures = {}, []

        def run(who):
            game = games[who]
            try:
                play(who, game)
                outputs[who], errors = game.close("")
                self.assertEqual(game.process.returncode, 0, f"{who}: {errors[-1500:]}")
            except BaseException as failure:  # noqa: B036 - handed to the test's own thread
                game.process.kill()
                failures.append(failure)

        players = [threading.Thread(target=run, args=(who,)) for who in SEEDS]
        for player in players:
            player.start()
        for player in players:
            player.join()
        if failures:
            raise failures[0]
        return outputs

    def look_at_the_result(self, game, result, pages):
        """Waits for the duel's result and looks at it with its badges; turns the reward cards once they come over it,
        and looks at the result again, page by page."""
        game.look(f"until {result} 240\nwait 2\nshot result_badges.png\n")
        if game.look("wait 9\n", "gui_card_reward") or game.look("wait 3\n", "gui_card_reward"):
            game.look("wait 1.5\nshot cards.png\n")
            while game.look("tap 640 400\nwait 0.7\n", "gui_card_reward"):
                pass
        game.look("wait 2\n" + looking_at_the_result(pages))

    def test_memory_sequence(self):
        """Each learner listens to the cards as they light up, and plays back the rounds that are hers in the right
        order while the other lets the clock run: Leo takes rounds 1, 3, 4 and 6, Mia rounds 2 and 5. Both see the
        same board, and results that mirror each other with 160 points to 80."""
        takes = {"leo": {1, 3, 4, 6}, "mia": {2, 5}}
        boards = {}

        def play(who, game):
            game.look(opening(4))
            for rounds in range(1, 7):
                lit = game.watch(rounds)
                if rounds == 1:
                    first = len(game.output)
                    game.look("dump\n")
                    boards[who] = labels("\n".join(game.output[first:]))
                if rounds in takes[who]:
                    # Her clock runs once the last card has lit up.
                    game.look('until "00:14" 30\n' + "".join(f"tap {x} {y}\nwait 0.4\n" for x, y in lit) +
                              f"shot play_{rounds}.png\n")
            self.look_at_the_result(game, "gui_mg_multi_result", 6)

        outputs = self.play_live(play)
        cards = {who: sorted((text, x, y) for text, x, y, *_ in boards[who] if 300 <= y <= 330 or 580 <= y <= 610)
                 for who in SEEDS}
        self.assertEqual(len(cards["leo"]), 6, "six cards")
        self.assertEqual(cards["leo"], cards["mia"], "the same cards in the same places")
        self.assert_mirrored(outputs, 6, after=1)
        scores = {who: [text for text, *_ in dumps(outputs[who])[1]] for who in SEEDS}
        self.assertIn("160", scores["leo"])
        self.assertIn("80", scores["mia"])

    def test_tap_and_say(self):
        """Each learner opens her cards and reads the word each one shows: Leo opens them from the top left and says
        every word right; Mia opens them the other way round, a little slower, and says the first, third and fifth
        right and the others wrong, and keeps her last card until she sees that Leo has finished.
        Leo's six and his finish make 280 points, Mia's three 120, and both results say so, mirrored."""
        right = {"leo": {0, 1, 2, 3, 4, 5}, "mia": {0, 2, 4}}
        order = {"leo": CARDS, "mia": list(reversed(CARDS))}
        said = {who: [] for who in SEEDS}

        def play(who, game):
            game.look(opening(5) + 'until "01:29" 120\n')
            for number, (x, y) in enumerate(order[who]):
                if who == "mia" and number == 5:
                    # Leo's end reaches her with his finish: his 240 become 280, and her clock drops to 15 s.
                    game.look('until "280/280" 150\nshot last_card.png\n')
                first = len(game.output)
                game.look(f"tap {x} {y}\nwait 0.4\ndump\n")
                word = word_on_card(labels("\n".join(game.output[first:])), x, y)
                said[who].append(word if number in right[who] else "umbrella")
                game.look(f"say {said[who][-1]}\nwait {4.5 if who == 'leo' else 5.5}\n" +
                          (f"shot play_{number}.png\n" if number in (1, 4) else ""))
            self.look_at_the_result(game, "gui_mg_multi_result", 1)

        outputs = self.play_live(play)
        self.assertNotIn(None, said["leo"] + said["mia"], "a card that showed no word")
        self.assertEqual(len(set(said["leo"])), 6, "six cards, six words")
        self.assertLessEqual({said["mia"][number] for number in right["mia"]}, set(said["leo"]), "the same cards")
        # Each looked at the word of each of her six cards before the result.
        self.assert_mirrored(outputs, 1, after=6)
        for who, own, other in (("leo", "280", "120"), ("mia", "120", "280")):
            columns = result_columns(dumps(outputs[who])[-1])
            self.assertIn(own, [text for text, *_ in columns[0]], f"{who}'s own score")
            self.assertIn(other, [text for text, *_ in columns[1]], f"{who}'s opponent's score")

    def test_conveyor(self):
        self.duel(8, *DUELS[8])

    def test_three_gaps(self):
        self.duel(10, *DUELS[10])

    def test_friend_challenge_from_the_profile(self):
        """Leo visits Mia's town, opens her profile and challenges her to her favourite game; Mia takes the challenge
        from its notification, and both play the grammar duel of one session to its result."""
        mia_id = self.user_id("Mayor 3")
        with closing(sqlite3.connect(self.folder / "server" / "server.sqlite")) as database:
            database.execute("INSERT INTO games_finished VALUES (?, 7, 5)", (mia_id,))
            database.commit()
        leo = ("until obj_context_alliances\nwait 1\ntap obj_context_explore\nuntil gui_explore\nwait 3\n"
               'shot explore.png\ntap "Visit"\nwait 6\ntap gui_playername\nuntil favorite_game_social 20\nwait 1.5\n'
               "shot profile.png\ntap favorite_game_social\nuntil gui_challenge_mg\nwait 2\nshot challenge_sent.png\n"
               "until btn_choice_box 180\n" + taps([tap(GRAMMAR[0])], 0.7, 150) + ending("gui_mg_result", 1))
        mia = ("until obj_context_alliances\nwait 20\nshot notification.png\ntap 1227 220\nuntil gui_challenge_mg\n"
               'wait 2\nshot challenge_received.png\ntap "Play"\nuntil btn_choice_box 180\n' +
               taps([tap(GRAMMAR[3])], 0.7, 150) + ending("gui_mg_result", 1))
        leo_game = self.start("leo", leo, with_shots=True)
        self.wait_for_shot("leo", leo_game, "challenge_sent.png")
        outputs = {"mia": self.finish("mia", self.start("mia", mia)), "leo": self.finish("leo", leo_game)}
        self.assert_mirrored(outputs, 1)

    def test_rematch_accepted_then_refused(self):
        """Leo asks for a rematch of tap-and-say and Mia takes it; after the second duel he asks again and she leaves
        the result instead, which turns his offer down: his result comes back well before his wait is over."""
        moves = {"leo": [tap(point) for point in CARDS], "mia": [tap(point) for point in reversed(CARDS)]}
        # Whatever the score, a card comes over the result 9 s after it; the rematch button comes once it has gone.
        result = ("until gui_mg_multi_result 240\nwait 2\nshot {name}.png\nuntil gui_card_reward 20\nwait 2\n" +
                  "tap 640 400\nwait 1\n" * 5 + "gone gui_card_reward 20\nwait 1.5\n")
        duel = {who: taps(moves[who], 4, 6) for who in SEEDS}
        leo = (opening(5) + duel["leo"] + result.format(name="result_1") +
               f"tap {REMATCH[0]} {REMATCH[1]}\nwait 1\nshot rematch_asked.png\n"
               "gone gui_mg_multi_result 60\nuntil btn_image_object 60\nwait 3\nshot rematch_started.png\n" +
               duel["leo"] + result.format(name="result_2") +
               f"tap {REMATCH[0]} {REMATCH[1]}\nwait 1\nshot rematch_asked_again.png\n"
               'until "VS" 45\nwait 1\nshot rematch_refused.png\ndump\n')
        mia = (opening(5) + duel["mia"] + result.format(name="result_1") +
               f"wait 7\nshot rematch_offered.png\ntap {REMATCH[0]} {REMATCH[1]}\nwait 1\nshot rematch_accepting.png\n"
               "gone gui_mg_multi_result 60\nuntil btn_image_object 60\nwait 3\nshot rematch_started.png\n" +
               duel["mia"] + result.format(name="result_2") +
               f"wait 7\nshot rematch_offered_again.png\ntap {FINISH[0]} {FINISH[1]}\n"
               "gone gui_mg_multi_result 30\nwait 2\nshot left.png\n")
        outputs = self.play_all({"leo": leo, "mia": mia})
        self.assertIn("VS", [text for text, *_ in dumps(outputs["leo"])[-1]], "Leo's result is back")

    def test_peer_killed_mid_duel(self):
        """Mia's game is killed in the middle of a grammar duel; Leo is told that she has left, and his game goes back
        to the games."""
        leo = (opening(7) + taps([tap(GRAMMAR[0])], 0.7, 30) +
               'until "Your opponent has left the game." 120\nwait 1\nshot opponent_left.png\n'
               "tap btn_gui_yes\ngone gui_mg_7 30\nuntil gui_mg_icon 30\nwait 1.5\nshot back_to_games.png\n")
        mia = opening(7) + taps([tap(GRAMMAR[3])], 0.7, 20) + "shot before_the_end.png\nwait 600\n"
        leo_game = self.start("leo", leo)
        mia_game = self.start("mia", mia, with_shots=True)
        self.wait_for_shot("mia", mia_game, "before_the_end.png")
        mia_game.kill()
        mia_game.communicate()
        self.finish("leo", leo_game)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
