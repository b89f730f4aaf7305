"""Two learners, each a `drive` process with a home folder of her own, duel each other against one local server and one
session server on loopback, all of them processes. Arguments: the paths of local-server, drive and session-server, then
the names of the tests to run (all when none are given). With WORDBOROUGH_SHOTS=DIR each learner's screenshots go to
DIR/<test>/<learner>.

    python3 tests/journeys/duels/duels_test.py build/dev/local-server build/dev/drive build/dev/session-server \\
        Duels.test_memory_sequence
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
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


def result_columns(texts):
    """The two columns of a duel's result, from its "VS" on: each side's texts, with its x taken from the column's left
    edge, so that one learner's own column can be held against the other's column of her opponent."""
    names = [text for text, *_ in texts]
    if "VS" not in names:
        return None
    own, opponent = [], []
    for text, x, y, width, height in texts[names.index("VS") + 1:]:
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


def taps(moves, every, count, shots=()):
    """Plays by taps at fixed points, one move each `every` seconds, cycling through the moves; a move is the lines
    of one answer."""
    lines = []
    for number in range(count):
        lines.append(f"wait {every}")
        lines.extend(moves[number % len(moves)])
        if number in shots:
            lines.append(f"shot play_{number:02}.png")
    return "\n".join(lines) + "\n"


def ending(result, pages):
    """Waits for the duel's result, looks at it while its badges show and once they have gone, and dumps it; a result
    of rounds in pages turns each column's pages and dumps each."""
    script = f"""until {result} 240
wait 2
shot result_badges.png
wait 12
shot result.png
dump
"""
    for page in range(1, pages):
        script += f"tap 495 257\nwait 0.5\ntap 1095 257\nwait 0.5\nshot result_page_{page}.png\ndump\n"
    return script


# The card games: six cards, two rows of the board, tapped where nothing of the result lies.
CARDS = [(512, 150), (768, 150), (256, 430), (512, 430), (768, 430), (1024, 430)]
GRAMMAR = [(420, 540), (858, 540), (420, 612), (858, 612)]
GAPS = [(340, 516), (624, 516), (908, 516), (340, 580), (624, 580), (908, 580)]
MIC = (640, 562)


def tap(point):
    return [f"tap {point[0]} {point[1]}"]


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

    def start(self, who, script, linked=True):
        """One learner's game as a process of its own."""
        folder = (self.shots / who) if self.shots else (self.folder / "shots" / who)
        folder.mkdir(parents=True, exist_ok=True)
        command = [DRIVE, "--seed", str(SEEDS[who]), "--home", self.folder / who, "--server", self.url]
        if linked:
            command += ["--session-server", self.session_address]
        if not self.shots:
            command.append("--no-shots")
        self.scripts += 1
        file = self.folder / f"{who}_{self.scripts}.drive"
        file.write_text(script)
        return subprocess.Popen(command + [file], cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def finish(self, who, process, timeout=600):
        try:
            output, errors = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            output, errors = process.communicate()
        self.assertEqual(process.returncode, 0, f"{who}: {errors[-3000:]}\n{output[-2000:]}")
        return output

    def play_all(self, scripts, linked=True):
        """Runs both learners' scripts at the same time, and gives each one's output."""
        processes = {who: self.start(who, script, linked) for who, script in scripts.items()}
        return {who: self.finish(who, process) for who, process in processes.items()}

    def duel(self, game, result, moves, every, count, pages=1):
        """Both learners open the game and choose the duel at the same moment, so that the session server matches
        them; each plays her own moves. Checks that both results hold the same two columns, mirrored: each one's
        answers and score are what the other sees as her opponent's. Gives the outputs."""
        scripts = {}
        for who in SEEDS:
            middle = taps(moves[who], every, count, shots=(2, count // 2))
            scripts[who] = opening(game) + middle + ending(result, pages)
        outputs = self.play_all(scripts)
        views = {who: [result_columns(texts) for texts in dumps(outputs[who])] for who in SEEDS}
        for who in SEEDS:
            self.assertEqual(len(views[who]), pages)
            self.assertNotIn(None, views[who], f"{who}'s result has no VS:\n" + outputs[who][-2000:])
        for page, (leo, mia) in enumerate(zip(views["leo"], views["mia"])):
            self.assertEqual(leo[0], mia[1], f"page {page + 1}: Leo's own column is not what Mia sees of him")
            self.assertEqual(leo[1], mia[0], f"page {page + 1}: Mia's own column is not what Leo sees of her")
            self.assertNotEqual(leo[0], [], "an empty result")
        return outputs

    def test_grammar(self):
        self.duel(7, "gui_mg_result", {"leo": [tap(GRAMMAR[0])], "mia": [tap(GRAMMAR[3])]}, 0.7, 150)

    def test_memory_sequence(self):
        self.duel(4, "gui_mg_multi_result", {"leo": [tap(point) for point in CARDS],
                                             "mia": [tap(point) for point in reversed(CARDS)]}, 0.6, 150, pages=6)

    def test_tap_and_say(self):
        # Leo opens the cards from the top left and gives each a wrong name; Mia opens them the other way round and
        # says nothing.
        self.duel(5, "gui_mg_multi_result", {"leo": [["say umbrella", *tap(point)] for point in CARDS],
                                             "mia": [tap(point) for point in reversed(CARDS)]}, 4, 22)

    def test_conveyor(self):
        self.duel(8, "gui_mg_result", {"leo": [["say umbrella", *tap(MIC)]], "mia": [tap(MIC)]}, 3, 40)

    def test_three_gaps(self):
        self.duel(10, "gui_mg_result", {"leo": [tap(point) for point in GAPS],
                                        "mia": [tap(point) for point in reversed(GAPS)]}, 0.8, 150)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
