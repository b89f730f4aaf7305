"""Two learners of one alliance, each a `drive` process with a home folder of her own, against one local server and one
session server on loopback, all of them processes, while the servers go away for 45 s and come back: the session server
is cut off (a relay in front of it closes, with every connection through it) during Leo's search for a duel, and again
as soon as Mia has taken his challenge; the local server is stopped while Leo writes in the alliance's chat and Mia
gives it a star, and started again on the same port and store, where the first answer to each is then cut off on its
way back; as soon as the session server is back the second time, both look for a duel, log in to it again within
10 s and duel each other to the result; the session server goes a third time while both look at the result, and once
it is back Leo asks for a rematch, which Mia takes. Nothing is sent twice, nothing is lost, and while a server is away the
children are told so. The games keep to the wall clock throughout, as games in windows do. Arguments: the paths of
local-server, drive and session-server. With WORDBOROUGH_SHOTS=DIR each learner's screenshots go to DIR/<learner>.

    python3 tests/journeys/outages/outages_test.py build/release/local-server build/release/drive \\
        build/release/session-server
"""
import os
import re
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
from contextlib import closing
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "duels"))
sys.path.insert(0, str(HERE.parent / "social"))
from duels_test import DRIVE, GRAMMAR, NEWCOMER, REMATCH, SEEDS, SERVER, SESSIONS  # noqa: E402
from duels_test import dumps, opening, result_columns, taking_the_cards, tap, taps  # noqa: E402
from played import PlayedGame  # noqa: E402

ALLIANCE = HERE.parent / "alliance"
SOCIAL = HERE.parent / "social"
# Mia hears that she is in the alliance, and that Leo made her one of its leaders.
WELCOMED = """until "Welcome! Your alliance said yes." 60
wait 1
tap "OK"
until "You are now a leader of your alliance!"
wait 1
tap "OK"
gone gui_alliance_info_dialog
wait 2
shot welcomed.png
"""
HELLO = "Hello Owls! The server is back."
# What an empty chat box says.
KIND = "Write something kind"
AWAY_MESSAGE = "This needs the internet. Please connect and try again."
# The acknowledgement of a message.
DISMISS = "tap btn_gui_yes\ngone p_gui_user_confirm 10"
# The star donation's button, on the donations tab.
GIVE_A_STAR = "871 615"
# From the town to the alliance's tab of the chat.
ALLIANCE_CHAT = 'until btn_social_control 20\nwait 1\ntap btn_social_control\nuntil tb_chat\nwait 2\ntap "ALLIANCE"\n'
# From a duel against the game's own player to the choice of games.
LEAVE_THE_DUEL = "key back\nuntil btn_gui_yes 10\nwait 1\ntap btn_gui_yes\ngone gui_mg_7 30\n"
# How long a server stays away.
AWAY = 45
# How soon after the session server goes each child plays the game's own player in place of the other. The games take
# about 8 s, the link's five attempts and the 5 s before the game's own player is set up; a loaded machine stretches
# them, and the journey allows for it.
BOUND = 20
# How soon after the session server's return each game, asked for a duel at once, has logged in to it again.
RETURN_BOUND = 10
# A login of the session link, with the learner's token.
LOGIN = re.compile(rb"module=auth&type=login&token=([^&\n]*)\n")


class Relay:
    """Passes TCP connections on to a server, until it is stopped: then the port refuses connections and those that
    were open are cut, as when the server's machine drops off the network; started again, on the same port, it passes
    new ones on. It notes when each connection first carries a login of the session link, and it can cut off the
    answer to one HTTP request after passing the request on, as when the network fails at the worst moment."""

    def __init__(self, target):
        self.target = target
        self.port = 0
        self.listener = None
        self.open = []
        self.lock = threading.Lock()
        self.logins = []  # (moment, token) of each login of the session link that passed, in order.
        self.connections = 0
        self.cut_requests = []  # Texts of requests whose answers are to be cut off, each once.
        self.answers_cut = 0
        self.start()

    def start(self):
        """Returns the moment from which it passes connections on."""
        self.listener = socket.create_server(("127.0.0.1", self.port))
        self.port = self.listener.getsockname()[1]
        threading.Thread(target=self.accept, args=(self.listener,), daemon=True).start()
        return time.monotonic()

    def stop(self):
        # A listener that is only closed goes on accepting in the thread that waits on it.
        try:
            self.listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.listener.close()
        with self.lock:
            for connection in self.open:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                connection.close()
            self.open.clear()

    def cut_answer(self, *texts):
        """Cuts off the answer to the next request whose decoded text holds all of the texts."""
        with self.lock:
            self.cut_requests.append(texts)

    def accept(self, listener):
        while True:
            try:
                client, _ = listener.accept()
            except OSError:
                return
            try:
                server = socket.create_connection(self.target)
            except OSError:
                client.close()
                continue
            with self.lock:
                self.open += [client, server]
                self.connections += 1
                connection = {"number": self.connections, "sent": b"", "cut": False, "logins": 0}
            for source, sink, upwards in ((client, server, True), (server, client, False)):
                threading.Thread(target=self.pipe, args=(source, sink, connection, upwards), daemon=True).start()

    def pipe(self, source, sink, connection, upwards):
        try:
            while data := source.recv(65536):
                if upwards:
                    self.look_at(connection, data)
                elif connection["cut"]:
                    break
                sink.sendall(data)
        except OSError:
            pass
        for end in (source, sink):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def look_at(self, connection, data):
        with self.lock:
            connection["sent"] += data
            logins = LOGIN.findall(connection["sent"])
            for token in logins[connection["logins"]:]:
                self.logins.append((time.monotonic(), token))
            connection["logins"] = len(logins)
            text = urllib.parse.unquote_plus(connection["sent"].decode("latin-1"))
            for texts in self.cut_requests:
                if not connection["cut"] and all(part in text for part in texts):
                    connection["cut"] = True
                    self.cut_requests.remove(texts)
                    self.answers_cut += 1
                    break


class Learner(PlayedGame):
    """A learner's game fed line by line, whose log is read meanwhile so that a full pipe never stops it."""

    def __init__(self, command, folder):
        super().__init__(command, folder, dict(os.environ))
        self.errors = []
        threading.Thread(target=lambda: self.errors.extend(self.process.stderr), daemon=True).start()

    def play(self, script=""):
        try:
            return super().play(script)
        except AssertionError as failure:
            raise AssertionError(f"{failure}\n{''.join(self.errors)[-3000:]}") from None

    def until(self, test, seconds, step="wait 1"):
        """Plays `step` until the dump passes the test; gives that dump, or fails after `seconds` of the wall clock."""
        deadline = time.monotonic() + seconds
        while not test(screen := self.play(step)):
            if time.monotonic() > deadline:
                raise AssertionError(f"not within {seconds} s; the screen shows:\n{screen}")
        return screen


class Outages(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        shots = os.environ.get("WORDBOROUGH_SHOTS")
        self.shots = Path(shots).resolve() if shots else None
        self.data = self.folder / "server"
        self.start_server(port=0)
        # The games reach the local server through a relay of their own, which can cut an answer off.
        self.web = Relay(("127.0.0.1", self.server_port()))
        self.addCleanup(self.web.stop)
        self.url = f"http://127.0.0.1:{self.web.port}/"
        self.sessions = self.enterContext(
            subprocess.Popen([SESSIONS, "--data", self.data, "--port", "0"], stdout=subprocess.PIPE, text=True))
        self.addCleanup(self.sessions.terminate)
        host, port = self.sessions.stdout.readline().strip().rsplit(":", 1)
        self.relay = Relay((host, int(port)))
        self.addCleanup(self.relay.stop)
        self.games = []
        self.addCleanup(self.end_games)

    def start_server(self, port):
        self.server = subprocess.Popen([SERVER, "--data", self.data, "--port", str(port)], stdout=subprocess.PIPE,
                                       text=True)
        self.server_url = self.server.stdout.readline().strip()
        self.assertTrue(self.server_url, "the local server did not start")

    def server_port(self):
        return int(self.server_url.rsplit(":", 1)[1].strip("/"))

    def stop_server(self):
        self.web.stop()
        self.server.terminate()
        self.server.wait(timeout=30)
        self.server.stdout.close()

    def end_games(self):
        for game in self.games:
            if game.process.poll() is None:
                game.process.kill()
                game.process.communicate()
        if self.server.poll() is None:
            self.server.terminate()
            self.server.wait(timeout=30)
            self.server.stdout.close()

    def command(self, who, live):
        command = [DRIVE, "--seed", str(SEEDS[who]), "--home", self.folder / who, "--server", self.url]
        if live:
            command += ["--session-server", f"127.0.0.1:{self.relay.port}", "--real-time"]
        if not self.shots:
            command.append("--no-shots")
        return command

    def script(self, who, script, **fills):
        """Plays one of the journeys' scripts, or a text, in her game on the virtual clock, unlinked."""
        text = script.read_text() if isinstance(script, Path) else script
        for name, value in fills.items():
            text = text.replace(f"@{name.upper()}@", value)
        folder = self.shots_of(who)
        file = self.folder / f"{who}.drive"
        file.write_text(text)
        done = subprocess.run(self.command(who, live=False) + [file], cwd=folder, capture_output=True, text=True,
                              timeout=600)
        self.assertEqual(done.returncode, 0, f"{who}: {done.stderr[:1500]}\n{done.stdout[-1500:]}")
        return dumps(done.stdout)

    def shots_of(self, who):
        folder = (self.shots or self.folder / "shots") / who
        folder.mkdir(parents=True, exist_ok=True)
        return folder

    def live(self, who):
        """Her game, fed line by line and keeping to the wall clock, linked to the session server through the relay."""
        game = Learner(self.command(who, live=True), self.shots_of(who))
        self.games.append(game)
        return game

    def test_servers_away(self):
        for who in SEEDS:
            self.script(who, NEWCOMER)
        (self.folder / "leo" / "Options.ini").write_text("[DEBUG]\nCheat=1\n")
        self.script("leo", ALLIANCE / "2_found.drive")
        self.script("mia", ALLIANCE / "3_ask_to_join.drive")
        self.script("leo", ALLIANCE / "4_accept.drive")
        self.script("mia", WELCOMED)
        for who in SEEDS:
            self.script(who, SOCIAL / "6_register.drive", email=f"{who}@example.org")

        leo, mia = self.live("leo"), self.live("mia")
        for game in (leo, mia):
            game.play("until obj_context_alliances 60\nwait 2")
        self.search_while_the_session_server_is_away(leo)
        self.chat_and_donation_while_the_local_server_is_away(leo, mia)
        self.challenge_while_the_session_server_is_away(leo, mia)
        self.both_duel_to_the_result(leo, mia)
        self.rematch_after_the_session_server_was_away(leo, mia)

    def search_while_the_session_server_is_away(self, leo):
        """Leo looks for a duel, and the session server goes while he waits: within seconds the game's own player
        takes the place of the opponent he waited for, as when nobody is found, and he leaves that duel."""
        leo.play(opening(7) + "until obj_loading_screen 20\nwait 2\nshot search_before.png")
        self.relay.stop()
        away = time.monotonic()
        leo.until(lambda screen: not screen.has("obj_loading_screen") and screen.shows("Offline"), 10)
        leo.play("wait 2\nshot search_away.png\n" + LEAVE_THE_DUEL +
                 "until gui_mg_icon 30\nkey back\nuntil obj_context_alliances 30")
        time.sleep(max(0.0, AWAY - (time.monotonic() - away)))
        self.relay.start()

    def chat_and_donation_while_the_local_server_is_away(self, leo, mia):
        """Leo writes in the alliance's chat and Mia gives it a star while the local server is stopped: each is told
        that it needs the internet, and nothing is charged or lost. Once it is back, each does it again, and the star
        and the message each arrive once."""
        leo.play(ALLIANCE_CHAT + f"wait 3\ntap tb_chat\nwait 0.5\ntype {HELLO}\nkey enter\nwait 0.5")
        mia.play("tap obj_context_alliances\nuntil gui_alliance_controller\nwait 2\n"
                 'tap "DONATIONS"\nuntil "0/5"\nwait 1.5')
        self.assertEqual(self.donations(), [])
        self.stop_server()
        away = time.monotonic()
        for who, game, action in (("leo", leo, "tap btn_icon_center"), ("mia", mia, f"tap {GIVE_A_STAR}")):
            game.play(f'{action}\nuntil "{AWAY_MESSAGE}" 10\nwait 1\nshot {who}_told.png\n{DISMISS}')
        self.assertTrue(leo.play().shows(HELLO), "Leo's message stays in the box")
        self.assertTrue(mia.play().shows("0/5"), "Mia's star was not given")
        time.sleep(max(0.0, AWAY - (time.monotonic() - away)))
        self.start_server(self.server_port())
        self.web.start()
        # The first message and the first star that reach it lose their answers on the way back, after the server
        # has taken them; the games send them again, and the server takes each once.
        self.web.cut_answer('"alliance_chat"', '"create"')
        self.web.cut_answer('"alliance"', '"donate"')
        self.send_until(leo, "tap btn_icon_center", lambda screen: self.chat_rows() == 1)
        self.send_until(mia, f"tap {GIVE_A_STAR}", lambda screen: screen.shows("1/5"))
        self.assertEqual(self.web.answers_cut, 2, "both answers were cut off")
        # Leo's message leaves his box and stands in his chat.
        sent = leo.until(lambda screen: screen.shows(HELLO) and screen.shows(KIND), 20)
        self.assertEqual(sum(text == HELLO for text, *_ in sent.texts), 1, "Leo reads his message once")
        leo.play("wait 1\nshot leo_sent.png\nkey back\ngone gui_chat_controller 10\nwait 1")
        mia.play("wait 3\nshot mia_gave.png\nkey back\ngone gui_alliance_controller 10\nwait 1.5\n"
                 f'{ALLIANCE_CHAT}until "{HELLO}" 20\nwait 2\nshot mia_reads.png')
        self.assertEqual(sum(text == HELLO for text, *_ in mia.play().texts), 1, "Mia reads Leo's message once")
        mia.play("key back\ngone gui_chat_controller 10\nwait 1")
        self.assertEqual(self.chat_rows(), 1, "the message went once")
        self.assertEqual(len(self.donations()), 1, "one star given, once")

    def send_until(self, game, action, done, seconds=60):
        """Taps until it is done, once the server is back: a tap while the game still finds no server is told so."""
        deadline = time.monotonic() + seconds
        while True:
            screen = game.play(f"{action}\nwait 3")
            if screen.shows(AWAY_MESSAGE):
                game.play(f"wait 1\n{DISMISS}")
            elif done(screen):
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"not done {seconds} s after the server came back:\n{screen}")

    def both_duel_to_the_result(self, leo, mia):
        """As soon as the session server is back, both look for a duel, each game logs in to the server again within
        RETURN_BOUND seconds, and they play the duel to its result, which mirrors each other's."""
        moves = {"leo": [tap(GRAMMAR[0])], "mia": [tap(GRAMMAR[3])]}
        outputs, failures = {}, []
        back = self.relay.start()

        def play(who, game):
            try:
                game.play(opening(7) + taps(moves[who], 0.7, 150) + "until gui_mg_result 240\nwait 2\n" +
                          taking_the_cards() + "shot result.png")
                outputs[who] = game.play()
            except AssertionError as failure:
                failures.append(f"{who}: {failure}")

        players = [threading.Thread(target=play, args=(who, game)) for who, game in (("leo", leo), ("mia", mia))]
        for player in players:
            player.start()
        for player in players:
            player.join()
        self.assertEqual(failures, [])
        # Each game's first login after the return, by its token.
        first = {}
        for at, token in self.relay.logins:
            if at >= back:
                first.setdefault(token, at - back)
        print(f"logins after the session server's return: {', '.join(f'{late:.1f} s' for late in first.values())}",
              file=sys.stderr)
        self.assertEqual(len(first), 2, "each game logs in again")
        self.assertLessEqual(max(first.values()), RETURN_BOUND, "both log in again soon after the server's return")
        for who, other in (("leo", "mia"), ("mia", "leo")):
            own, opponent = result_columns(outputs[who].texts)
            self.assertEqual(own, result_columns(outputs[other].texts)[1], f"{who}'s column as the other sees it")
            self.assertNotEqual(own, [], "an empty result")
            self.assertFalse(outputs[who].shows("Offline"), f"{who} played the other, not the game's own player")

    def both(self, scripts):
        """Plays each learner's script on a thread of her own, so that both games keep to the wall clock at once."""
        failures = []

        def play(game, script):
            try:
                game.play(script)
            except AssertionError as failure:
                failures.append(str(failure))

        sides = [threading.Thread(target=play, args=pair) for pair in scripts]
        for side in sides:
            side.start()
        for side in sides:
            side.join()
        self.assertEqual(failures, [])

    def rematch_after_the_session_server_was_away(self, leo, mia):
        """Both stand on the result while the session server goes away for AWAY seconds. Once it is back, Leo asks
        for a rematch and Mia takes it, and they duel each other again, not the game's own player."""
        self.relay.stop()
        self.both([(game, f"wait {AWAY}") for game in (leo, mia)])
        self.relay.start()
        self.both([(leo, f"wait {RETURN_BOUND}\nshot rematch_back.png\ntap {REMATCH[0]} {REMATCH[1]}\nwait 1\n"
                          "shot rematch_asked.png"),
                   (mia, f"wait {RETURN_BOUND + 7}\nshot rematch_offered.png\ntap {REMATCH[0]} {REMATCH[1]}\nwait 1\n"
                          "shot rematch_accepting.png")])
        self.both([(game, "gone gui_mg_result 60\nuntil btn_choice_box 90\nwait 3\nshot rematch_started.png")
                   for game in (leo, mia)])
        for who, game in (("leo", leo), ("mia", mia)):
            self.assertFalse(game.play().shows("Offline"), f"{who} plays the other again, not the game's own player")

    def challenge_while_the_session_server_is_away(self, leo, mia):
        """Leo challenges Mia from her profile in a visit, and the session server goes as soon as she has taken the
        challenge: on both sides the game's own player takes the place of the other within seconds, and each leaves
        that duel."""
        with closing(sqlite3.connect(self.data / "server.sqlite")) as database:
            database.execute("INSERT INTO games_finished SELECT id, 7, 5 FROM players WHERE chat_name = 'Mayor 3'")
            database.commit()
        leo.play('tap obj_context_explore\nuntil gui_explore\nwait 3\ntap "Visit"\nwait 6\ntap gui_playername\n'
                 "until favorite_game_social 20\nwait 1.5\ntap favorite_game_social\nuntil gui_challenge_mg\nwait 2\n"
                 "shot challenge_sent.png")
        mia.until(lambda screen: screen.notification("mgchallenge"), 90, "wait 3")
        point = mia.play("wait 1.5").notification("mgchallenge")
        mia.play(f"tap {point[0]} {point[1]}\nuntil gui_challenge_mg\nwait 2\nshot challenge_received.png\n"
                 'tap "Play"')
        self.relay.stop()
        away = time.monotonic()
        failures = []

        def plays_the_bot(who, game):
            # Each game is asked on a thread of its own: a game that waits for the next line keeps its clock still.
            try:
                game.until(lambda screen: screen.has("gui_mg_7") and not screen.has("obj_loading_screen") and
                           screen.shows("Offline"), BOUND, "wait 0.5")
                game.play(f"wait 1\nshot challenge_away_{who}.png")
            except AssertionError as failure:
                failures.append(f"{who} still waits for the other {BOUND} s after the cut: {failure}")

        sides = [threading.Thread(target=plays_the_bot, args=side) for side in (("leo", leo), ("mia", mia))]
        for side in sides:
            side.start()
        for side in sides:
            side.join()
        self.assertEqual(failures, [])
        # Each goes back to her own town while the server is away, with the game she has: Leo was visiting Mia's.
        leo.play(LEAVE_THE_DUEL + "until gui_mg_icon 30\nkey back\nuntil obj_context_gohome 30\nwait 1\n"
                 "tap obj_context_gohome\nuntil p_gui_user_confirm\nwait 1.5\ntap btn_gui_yes\n"
                 "until obj_context_alliances 60\nwait 2")
        mia.play(LEAVE_THE_DUEL + "until gui_mg_icon 30\nkey back\nuntil obj_context_alliances 30\nwait 2")
        time.sleep(max(0.0, AWAY - (time.monotonic() - away)))

    def chat_rows(self):
        with closing(sqlite3.connect(self.data / "server.sqlite")) as database:
            return database.execute("SELECT COUNT(*) FROM alliance_chat WHERE text = ?", (HELLO,)).fetchone()[0]

    def donations(self):
        with closing(sqlite3.connect(self.data / "server.sqlite")) as database:
            return database.execute("SELECT kind, amount FROM alliance_donations").fetchall()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
