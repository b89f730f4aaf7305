"""Two friends, each a `drive` process with a home folder of her own, against one local server and one session server
on loopback, all of them processes: Leo gives Mia his friend code and says yes to her request; he visits her town from
his list and she hears of it; Leo founds an alliance, Mia asks to join, he lets her in, and she gives stars until the
alliance's mission is done and takes its chest; both make accounts and chat; then Leo challenges her, from her
profile in a visit, to a duel of each of the five duel games in turn, and she takes each challenge from its
notification.
Arguments: the paths of local-server, drive and session-server. With WORDBOROUGH_SHOTS=DIR each scene's screenshots go
to DIR/test_two_friends/<scene>/<learner>.

    python3 tests/journeys/friends/friends_test.py build/dev/local-server build/dev/drive build/dev/session-server
"""
import re
import sqlite3
import sys
import time
import unittest
from contextlib import closing
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "duels"))
sys.path.insert(0, str(HERE.parent / "social"))
from duels_test import DUELS, Duels, dumps  # noqa: E402
from played import PlayedGame  # noqa: E402

SOCIAL = HERE.parent / "social"
ALLIANCE = HERE.parent / "alliance"

# Leo's way into Mia's town: from his list of friends.
VISIT_FROM_THE_LIST = """until obj_context_social
wait 2
tap obj_context_social
until gui_social
wait 1.5
until user_profile_social_ui
wait 2
tap "Visit"
until obj_context_likecity 30
"""

# The first of the favourite games on a profile, the one she has played most.
FIRST_FAVOURITE = (822, 300)

# The duel games a friend is challenged to here, each her favourite in turn. The tile of the grammar game, the three gaps,
# the memory sequence or tap-and-say challenges her to that game at once; the conveyor's opens the challenge's choice of
# games, where Leo turns the row to it.
CHALLENGED = (7, 4, 5, 8, 10)
CHALLENGED_AT_ONCE = (7, 10, 4, 5)
# The challenge's row of games as it opens, the one in the middle chosen, and its arrow that brings the next one in.
CAROUSEL = (7, 10, 4, 5, 8)
NEXT_GAME = (640 + 322, 360 + 118)


def choose_in_the_carousel(game):
    """Turns the challenge's row of games until that game stands in the middle, and sends the challenge."""
    turns = (CAROUSEL.index(game) - len(CAROUSEL) // 2) % len(CAROUSEL)
    return ("shot carousel.png\n" + f"tap {NEXT_GAME[0]} {NEXT_GAME[1]}\nwait 0.8\n" * turns +
            'shot carousel_turned.png\ntap "Play"\nwait 2\n')


class TwoFriends(Duels):
    """Leo and Mia, each a game against the two servers; of the duels' tests it plays only its own journey."""

    # Each scene keeps its screenshots apart.
    scene = ""

    def shots_of(self, who):
        return (self.shots or self.folder / "shots") / self.scene / who

    def play(self, who, script, **fills):
        """One of the journey's scripts, from a file or as text, with its @NAME@ marks filled in; gives its dumps."""
        text = script.read_text() if isinstance(script, Path) else script
        for name, value in fills.items():
            text = text.replace(f"@{name.upper()}@", value)
        return dumps(self.finish(who, self.start(who, text, linked=False)))

    def user_of(self, who):
        return int(re.search(r"<user_id>([1-9]\d*)</user_id>", (self.folder / who / "accounts.xml").read_text())[1])

    def make_favourite(self, user, game):
        """Makes the game the one she has played most."""
        with closing(sqlite3.connect(self.folder / "server" / "server.sqlite")) as database:
            most = database.execute("SELECT MAX(times) FROM games_finished WHERE user_id = ?", (user,)).fetchone()[0]
            database.execute("INSERT INTO games_finished VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET times = "
                             "excluded.times", (user, game, (most or 0) + 5))
            database.commit()

    def challenge(self, game, scripts):
        """Leo visits Mia from his list, opens her profile and challenges her to her favourite game, the first of
        them; once it is sent, Mia takes the challenge from its notification, and both play their scripts in the
        duel."""
        leo = (VISIT_FROM_THE_LIST + "wait 4\ntap gui_playername\nuntil favorite_game_social 20\nwait 1.5\n"
               f"shot profile.png\ntap {FIRST_FAVOURITE[0]} {FIRST_FAVOURITE[1]}\nuntil gui_challenge_mg\nwait 2\n" +
               ("" if game in CHALLENGED_AT_ONCE else choose_in_the_carousel(game)) +
               f"shot challenge_sent.png\nuntil gui_mg_{game} 180\n" + scripts["leo"])
        mark = self.shots_of("leo") / "challenge_sent.png"
        leo_game = self.start("leo", leo, with_shots=True)
        mia = None
        try:
            while not mark.exists() and leo_game.poll() is None:
                time.sleep(0.2)
            # Mia's game is read by her dumps alone: a `LiveGame` would read its answers on a thread of its own.
            mia = self.start("mia", None, fed=lambda process: PlayedGame(process=process))
            screen = mia.play("until obj_context_alliances 60\nwait 2")
            for _ in range(6):
                if screen.notification("mgchallenge"):
                    break
                screen = mia.play("wait 10")
            # Once it has slid into its place.
            point = mia.play("wait 1.5").notification("mgchallenge")
            self.assertIsNotNone(point, f"no challenge among Mia's notifications {screen.notifications()}")
            status, output, errors = mia.end(
                f"shot notification.png\ntap {point[0]} {point[1]}\nuntil gui_challenge_mg\nwait 2\n"
                f'shot challenge_received.png\ntap "Play"\nuntil gui_mg_{game} 180\n' + scripts["mia"], timeout=600)
            self.assertEqual(status, 0, f"mia: {errors[:1500]}\n{output[-1500:]}")
            return {"mia": output, "leo": self.finish("leo", leo_game)}
        finally:
            # Neither game outlives its duel, so that the next one finds its home free.
            for process in (leo_game, mia and mia.process):
                if process and process.poll() is None:
                    process.kill()
                    process.communicate()

    def times_shown(self, texts, line):
        return sum(text == line for text, *_ in texts)

    def test_two_friends(self):
        self.scene = "friends"
        texts = self.play("leo", SOCIAL / "1_own_code.drive")[0]
        names = [text for text, *_ in texts]
        code = names[names.index("Your code") + 1]
        self.play("mia", SOCIAL / "2_add_by_code.drive", code=code)
        self.play("leo", SOCIAL / "3_accept.drive")

        self.scene = "visit"
        self.play("leo", SOCIAL / "4_visit.drive")
        self.play("mia", SOCIAL / "5_sees_visit.drive")

        self.scene = "alliance"
        (self.folder / "leo" / "Options.ini").write_text("[DEBUG]\nCheat=1\n")
        self.play("leo", ALLIANCE / "2_found.drive")
        self.play("mia", ALLIANCE / "3_ask_to_join.drive")
        self.play("leo", ALLIANCE / "4_accept.drive")
        self.play("mia", ALLIANCE / "7_donate.drive")
        self.play("mia", ALLIANCE / "9_chest.drive")

        self.scene = "chat"
        for who in ("leo", "mia"):
            self.play(who, SOCIAL / "6_register.drive", email=f"{who}@example.org")
        hello, answer = "Hello Mia! I liked your town.", "Thank you Leo! Come again."
        self.assertEqual(self.times_shown(self.play("leo", SOCIAL / "7_say_hello.drive")[0], hello), 1)
        seen = self.play("mia", SOCIAL / "8_answer.drive")[0]
        self.assertEqual(self.times_shown(seen, hello), 1, "Mia sees Leo's hello once")
        self.assertEqual(self.times_shown(seen, answer), 1, "and her answer once")
        self.assertLess(next(y for text, x, y, *_ in seen if text == hello),
                        next(y for text, x, y, *_ in seen if text == answer), "in the order they were said")

        mia = self.user_of("mia")
        for game, duel in ((game, DUELS[game]) for game in CHALLENGED):
            with self.subTest(game=game):
                self.scene = f"duel_{game}"
                self.make_favourite(mia, game)
                self.duel(game, *duel, openings=lambda scripts: self.challenge(game, scripts))


def load_tests(loader, tests, pattern):
    return unittest.TestSuite([TwoFriends("test_two_friends")])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
