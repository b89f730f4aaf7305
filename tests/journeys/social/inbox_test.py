"""Every kind of message the server puts into a learner's inbox, put there as a teacher does, with `local-server
--post-message`, while her game runs: Leo stands in his town, a `drive` process fed line by line, against one
local-server process, and Mia is a second learner, whose name the messages carry. Each message raises its notification
at the town's next poll, and a tap on it does what it says, once; the message that bars the learner signs her out.
Arguments: the paths of local-server and drive. With WORDBOROUGH_SHOTS=DIR the screenshots go to DIR/inbox; with
DEVICE=phone both games play on phones.

    python3 tests/journeys/social/inbox_test.py build/dev/local-server build/dev/drive
"""
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import unittest
from contextlib import closing
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from played import PlayedGame  # noqa: E402

HERE = Path(__file__).resolve().parent
NEWCOMER = HERE.parent / "alliance" / "1_newcomer.drive"
SERVER, DRIVE = (Path(argument).resolve() for argument in sys.argv[1:3])
POLL = "wait 31\nwait 2"
DEVICE = ["--device", os.environ["DEVICE"]] if os.environ.get("DEVICE") else []


class Inbox(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp())
        cls.data = cls.folder / "server"
        cls.server = subprocess.Popen([SERVER, "--data", cls.data], stdout=subprocess.PIPE, text=True)
        cls.url = cls.server.stdout.readline().strip()
        shots = os.environ.get("WORDBOROUGH_SHOTS")
        cls.shots = Path(shots).resolve() / "inbox" if shots else None
        for who, seed in (("leo", 1), ("mia", 7)):
            (cls.folder / who).mkdir()
            subprocess.run([DRIVE, *DEVICE, "--no-shots", "--seed", str(seed), "--home", cls.folder / who, "--server",
                            cls.url, NEWCOMER], cwd=cls.folder, check=True, capture_output=True)
        cls.leo, cls.mia = cls.user_id("leo"), cls.user_id("mia")
        (cls.folder / "shots").mkdir()
        command = [DRIVE, *DEVICE, "--seed", "1", "--home", cls.folder / "leo", "--server", cls.url]
        if cls.shots:
            cls.shots.mkdir(parents=True, exist_ok=True)
        else:
            command.append("--no-shots")
        environment = dict(os.environ, ASAN_OPTIONS=":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                                            "detect_leaks=0"])))
        cls.game = PlayedGame(command, cls.shots or cls.folder / "shots", environment)
        cls.game.play("until obj_context_alliances 60\nwait 3")

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()

    @classmethod
    def user_id(cls, who):
        return re.search(r"<user_id>([1-9]\d*)</user_id>", (cls.folder / who / "accounts.xml").read_text())[1]

    def post(self, kind, content, detail=None):
        command = [SERVER, "--data", self.data, "--post-message", self.leo, str(kind), content]
        if detail:
            command += ["--detail", detail]
        return subprocess.run(command, check=True, capture_output=True, text=True).stdout.strip()

    def status_of(self, message):
        with closing(sqlite3.connect(self.data / "server.sqlite")) as database:
            return database.execute("SELECT status FROM inbox WHERE id = ?", (message,)).fetchone()[0]

    def tap_notification(self, key, shot, shown):
        """Waits a poll or two for the notification, taps it once it has slid into its place, and waits for what it
        shows; gives the screen then."""
        for _ in range(3):
            if self.game.play(POLL).notification(key):
                point = self.game.play("wait 1.5").notification(key)
                self.assertIsNotNone(point, f"{key} went away")
                screen = self.game.play(f'tap {point[0]} {point[1]}\nuntil "{shown}" 15')
                self.game.play(f"wait 2\nshot {shot}.png")
                return screen
        self.fail(f"no notification {key} among {self.game.play().notifications()}")

    def assert_raised_once(self, key):
        """A poll later the notification is not back."""
        self.assertNotIn(key, " ".join(self.game.play(POLL).notifications()))

    def take_cards(self):
        """Opens the card reward and turns its cards, one tap each, until it has gone."""
        screen = self.game.play('tap "Rewards"\nuntil "Tap to turn a card"')
        for _ in range(12):
            if not screen.has("gui_card_reward"):
                return screen
            screen = self.game.play("tap 640 360\nwait 2.2")
        self.fail(f"the cards stay\n{screen}")

    def cash(self):
        """The cash on the heads-up display: the first text that reads as an amount with a thousands comma."""
        return next(int(text.replace(",", "")) for text, *_ in self.game.play().texts
                    if re.fullmatch(r"\d{1,3}(,\d{3})+", text))

    def test_1_each_message_opens_what_it_says_once(self):
        rows = [
            # type, content, detail, notification, shown after the tap, what closes it
            (1, f"1-{self.mia}-0", f'"{self.mia}-1"', "friendreqaccepted", "You have a new friend",
             "tap btn_icon_center"),
            (1, f"0-{self.mia}-0", f'"{self.mia}-0"', "friendreqrejected", "Your friend request was not accepted",
             "tap btn_icon_center"),
            (1, f"1-{self.mia}-1", f'"{self.mia}-1"', "friendcodereward", "This mayor used your friend code",
             self.take_cards),
            (2, "", '{"Status": "present", "Title_Text": "Spring Fair", "Body_Text": "Play three word games."}',
             "newevent", "Spring Fair", "tap btn_gui_no"),
            (3, f"{self.mia}-4-1", None, "newlike", "+4", "wait 1"),
            (8, "RIVERA-7", '{"Code": "RIVERA-7", "Name": "Ms Rivera", "Status": 1}', "veskaro", "Ms Rivera",
             'tap "OK"'),
            (10, "77-social-cash-10-x-y", None, "giftreward", "My rewards", "tap btn_game_gui_close"),
        ]
        for number, (kind, content, detail, key, shown, close) in enumerate(rows, 1):
            with self.subTest(key):
                message = self.post(kind, content, detail)
                screen = self.tap_notification(key, f"{number:02}_{key}", shown)
                self.assertTrue(screen.shows(shown), f"{key}: no \"{shown}\" after the tap\n{screen}")
                screen = close() if callable(close) else self.game.play(close + "\nwait 2")
                self.assertFalse(screen.shows(shown), f"{key}: \"{shown}\" stays\n{screen}")
                self.assert_raised_once(key + message)

    def test_2_a_server_reward_is_paid_once(self):
        message = self.post(5, "cash-100")
        before = self.cash()
        self.tap_notification("cashreward", "10_cashreward", f"{before + 100:,}")
        self.assertEqual(self.cash(), before + 100)
        self.assert_raised_once("cashreward" + message)
        self.assertEqual(self.cash(), before + 100, "paid again")

    def test_3_messages_without_a_notification(self):
        """A reset of the questions, a chat ban told this way, and a rank in the alliance change what they say and
        raise nothing."""
        reset = self.post(4, "1")
        chat_ban = self.post(6, "chatban")
        screen = self.game.play(POLL)
        self.assertEqual(self.status_of(reset), 2, "the reset is marked done")
        self.assertTrue(screen.has("obj_context_alliances"), f"still in the town\n{screen}")
        self.post(9, f"member-0-0-{self.mia}-upgraded")
        screen = self.game.play(POLL + "\nshot 11_upgraded.png")
        self.assertTrue(screen.shows("You are now a leader of your alliance!"), str(screen))
        screen = self.game.play('tap "OK"\nwait 2')
        self.assertFalse(screen.has("gui_alliance_info_dialog"), str(screen))
        self.assertEqual(self.status_of(chat_ban), 0)

    def play_mia(self, script):
        """Mia's game plays a script of its own, beside Leo's, which waits meanwhile."""
        folder = (self.shots or self.folder / "shots") / "mia"
        folder.mkdir(parents=True, exist_ok=True)
        command = [DRIVE, *DEVICE, "--seed", "7", "--home", self.folder / "mia", "--server", self.url, script]
        if not self.shots:
            command.insert(1, "--no-shots")
        played = subprocess.run(command, cwd=folder, capture_output=True, text=True)
        self.assertEqual(played.returncode, 0, f"mia: {played.stderr[:2000]}")

    def test_4_an_alliance_invitation_from_its_founder(self):
        """Mia founds the Owl Club and invites Leo from her discoveries; his next poll raises the invitation, a tap
        shows it, and his yes makes him a member, once."""
        (self.folder / "mia" / "Options.ini").write_text("[DEBUG]\nCheat=1\n")
        self.play_mia(HERE / "13_found.drive")
        self.play_mia(HERE / "14_invite.drive")
        self.tap_notification("alliance_invi", "13_alliance_invitation", "Owl Club")
        screen = self.game.play()
        # Of the row's two answers, the yes stands left of the no.
        accept = min(((x + width // 2, y + height // 2) for kind, x, y, width, height, _ in screen.instances
                      if kind == "btn_icon_center"), default=None)
        self.assertIsNotNone(accept, f"no answer to tap\n{screen}")
        screen = self.game.play(f'tap {accept[0]} {accept[1]}\nuntil "You are now a member of Owl Club!" 15\n'
                                "wait 1\nshot 14_joined.png")
        screen = self.game.play('tap "OK"\ngone gui_alliance_info_dialog\nwait 1')
        self.assertFalse(screen.has("gui_alliance_invitations"), str(screen))
        with closing(sqlite3.connect(self.data / "server.sqlite")) as database:
            members = database.execute("SELECT user_id FROM alliance_members ORDER BY user_id").fetchall()
        self.assertEqual(sorted(str(user) for user, in members), sorted([self.leo, self.mia]))
        self.assert_raised_once("alliance_invi")

    def test_5_a_learner_barred_by_the_server_is_signed_out(self):
        with closing(sqlite3.connect(self.data / "server.sqlite")) as database:
            database.execute("UPDATE players SET banned_until = strftime('%s', 'now') + 3600 WHERE id = ?",
                             (self.leo,))
            database.commit()
        self.post(6, "blacklisted")
        screen = self.game.play(POLL + '\nuntil "Who is playing today?" 30\nwait 1\nshot 12_signed_out.png')
        self.assertFalse(screen.has("obj_context_alliances"), f"still in the town\n{screen}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
