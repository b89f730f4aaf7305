"""The local-server program and `run --local-server`, as processes. Arguments: the paths of local-server, drive and
session-server."""
import os
import re
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
from contextlib import closing
from pathlib import Path
from urllib.parse import urlparse

ROOT = Path(__file__).resolve().parents[2]
CLASS = (("Mia", 310), ("Ben", 420), ("Ada", 530))
SERVER, DRIVE, SESSIONS = (Path(argument).resolve() for argument in sys.argv[1:4])

# Stands in for the game: it makes a guest on the server that `run` names, then ends as it is told to.
GAME = f"""#!/bin/sh
printf 'until "New town"\\nwait 1\\ntap "New town"\\nuntil _town 60\\n' | "{DRIVE}" --no-shots "$@" - || exit 99
exit "$GAME_STATUS"
"""


# A tablet of the class at its front door: the administration page behind the partner's logo, the group's code, and
# its link button.
LINK_TABLET = """until "New town"
wait 2
tap 56 48
wait 1.5
tap 406 128
until gui_device_group
wait 1.5
tap tb_player_name
type {code}
key enter
wait 0.5
tap 375 564
until "Ada Town"
wait 1
tap 1180 75
gone gui_admin_page
key escape
gone gui_front_info
"""

# A learner of the class plays in her own town, and leaves it for the next one.
PLAY = """until "{mayor}"
wait 1.5
tap "{mayor}"
until _town 60
wait 3
until "{cash}"
key escape
until btn_gui_yes
wait 1
tap btn_gui_yes
"""


def is_listening(url):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", urlparse(url).port)) == 0


def session_listening(address):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", int(address.rsplit(":", 1)[1]))) == 0


class Programs(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def test_the_server_refuses_a_taken_port_and_stops_when_asked(self):
        with subprocess.Popen([SERVER], stdout=subprocess.PIPE, text=True) as server:
            try:
                url = server.stdout.readline().strip()
                self.assertTrue(is_listening(url))
                second = subprocess.run([SERVER, "--port", str(urlparse(url).port)], capture_output=True, timeout=30)
                self.assertEqual(second.returncode, 1)
            finally:
                server.terminate()
        self.assertEqual(server.returncode, 0)

    def test_two_tablets_take_the_class_of_one_group_and_each_learner_plays_in_her_own_town(self):
        data = self.folder / "store"
        code = subprocess.run([SERVER, "--data", data, "--make-device-group"], capture_output=True, text=True,
                              check=True, timeout=60).stdout.strip()
        with closing(sqlite3.connect(data / "server.sqlite")) as database:
            for mayor, cash in CLASS:
                row = database.execute(
                    "INSERT INTO players (email, password, chat_name, user_name, cash) VALUES (?, ?, ?, ?, ?)",
                    (f"{mayor.lower()}@school.example", f"digest of {mayor}", mayor, f"{mayor} Town", cash))
                database.execute("INSERT INTO device_group_members (code, user_id) VALUES (?, ?)",
                                 (code, row.lastrowid))
            database.commit()

        with subprocess.Popen([SERVER, "--data", data], stdout=subprocess.PIPE, text=True) as server:
            try:
                url = server.stdout.readline().strip()
                for tablet in ("first", "second"):
                    script = LINK_TABLET.format(code=code) + "".join(
                        PLAY.format(mayor=mayor, cash=cash) for mayor, cash in CLASS)
                    played = subprocess.run([DRIVE, "--no-shots", "--home", self.folder / tablet, "--server", url, "-"],
                                            input=script, text=True, capture_output=True, timeout=600)
                    self.assertEqual(played.returncode, 0, played.stdout[-3000:] + played.stderr[-3000:])
            finally:
                server.terminate()

        # A tablet signs each learner in with a key of its own, never with her password's digest, and a learner's
        # latest download replaces the key of the one before: only the second tablet's keys are left.
        with closing(sqlite3.connect(data / "server.sqlite")) as database:
            keys = {key for (key,) in database.execute("SELECT key FROM device_keys")}
        self.assertEqual(len(keys), len(CLASS))
        for tablet in ("first", "second"):
            registry = (self.folder / tablet / "accounts.xml").read_text()
            for mayor, _ in CLASS:
                self.assertIn(f"{mayor} Town", registry)
            self.assertNotIn("digest of", registry)
            held = set(re.findall(r"device-[0-9a-f]+", registry))
            self.assertEqual(len(held), len(CLASS))
            self.assertEqual(held == keys, tablet == "second")

    def test_the_teachers_commands_refuse_a_learner_a_type_or_an_observer_that_is_not_there(self):
        data = self.folder / "store"

        def teacher(*arguments):
            return subprocess.run([SERVER, "--data", data, *arguments], capture_output=True, text=True, timeout=60)

        code = teacher("--make-device-group").stdout.strip()
        mia = teacher("--add-group-member", code, "mia@school.example", "Mia", "310").stdout.strip()
        self.assertEqual(teacher("--make-observer", "RIVERA-7", "Ms Rivera", "Teacher").returncode, 0)
        for arguments, refusal in [
            (("--post-message", str(int(mia) + 1), "5", "cash-100"), f"there is no learner {int(mia) + 1}"),
            (("--post-message", mia, "0", "cash-100"), "there is no message type 0"),
            (("--post-message", mia, "11", "cash-100"), "there is no message type 11"),
            (("--observer-report", "RIVERA-8"), "there is no observer RIVERA-8"),
        ]:
            refused = teacher(*arguments)
            self.assertEqual((refused.returncode, refused.stdout), (1, ""), arguments)
            self.assertIn(refusal, refused.stderr)
        with closing(sqlite3.connect(data / "server.sqlite")) as database:
            self.assertEqual(database.execute("SELECT count(*) FROM inbox").fetchone(), (0,))

        # What is there is still taken: a message to Mia, and the report of an observer whom nobody follows yet.
        self.assertRegex(teacher("--post-message", mia, "5", "cash-100").stdout, r"^[0-9]+\n$")
        report = teacher("--observer-report", "rivera-7")
        self.assertEqual((report.returncode, report.stdout), (0, ""))

    def test_a_learner_registers_on_one_tablet_finds_her_town_on_another_and_a_third_offline_is_told(self):
        journeys = ROOT / "tests/journeys/sign_in"
        with subprocess.Popen([SERVER, "--data", self.folder / "store"], stdout=subprocess.PIPE, text=True) as server:
            try:
                url = server.stdout.readline().strip()

                def play(tablet, script, *server_option):
                    (self.folder / tablet).mkdir()
                    played = subprocess.run(
                        [DRIVE, "--no-shots", "--home", self.folder / tablet, *server_option, "-"],
                        input=script, text=True, capture_output=True, timeout=600)
                    self.assertEqual(played.returncode, 0, played.stdout[-3000:] + played.stderr[-3000:])

                play("first", (journeys / "1_register.drive").read_text(), "--server", url)
                registry = (self.folder / "first/accounts.xml").read_text()
                town = next(name for name in re.findall(r"<city>([^<]*)</city>", registry) if name)
                play("second", (journeys / "2_sign_in_again.drive").read_text().replace("@TOWN@", town),
                     "--server", url)
                play("third", (journeys / "3_offline.drive").read_text())
            finally:
                server.terminate()
        self.assertIn("mia@example.com", (self.folder / "second/accounts.xml").read_text())
        self.assertNotIn("mia@example.com", (self.folder / "third/accounts.xml").read_text())

    def test_a_learner_signs_in_by_phone_with_the_code_the_server_printed_after_a_wrong_one(self):
        journeys = ROOT / "tests/journeys/sign_in"
        (self.folder / "leo").mkdir()
        with subprocess.Popen([SERVER, "--data", self.folder / "store"], stdout=subprocess.PIPE, text=True) as server:
            try:
                url = server.stdout.readline().strip()
                with subprocess.Popen([DRIVE, "--no-shots", "--home", self.folder / "leo", "--server", url, "-"],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      text=True) as drive:
                    drive.stdin.write((journeys / "4_phone_number.drive").read_text())
                    drive.stdin.flush()
                    code = re.search(r"is (\d{4})$", server.stdout.readline().strip()).group(1)
                    drive.stdin.write((journeys / "5_phone_code.drive").read_text()
                                      .replace("@CODE@", code).replace("@WRONG@", "1111" if code != "1111" else "2222"))
                    drive.stdin.close()
                    self.assertEqual(drive.wait(timeout=600), 0, drive.stdout.read()[-3000:])
            finally:
                server.terminate()
        registry = (self.folder / "leo/accounts.xml").read_text()
        self.assertIn("+3557700900123", registry)

    def test_a_guest_registers_from_her_town_and_signs_in_elsewhere_with_her_new_email_and_password(self):
        journeys = ROOT / "tests/journeys/sign_in"
        with subprocess.Popen([SERVER, "--data", self.folder / "store"], stdout=subprocess.PIPE, text=True) as server:
            try:
                url = server.stdout.readline().strip()

                def play(tablet, script, *server_option):
                    (self.folder / tablet).mkdir(exist_ok=True)
                    played = subprocess.run(
                        [DRIVE, "--no-shots", "--home", self.folder / tablet, *server_option, "-"],
                        input=script, text=True, capture_output=True, timeout=600)
                    self.assertEqual(played.returncode, 0, played.stdout[-3000:] + played.stderr[-3000:])

                def registry():
                    return (self.folder / "eve/accounts.xml").read_text()

                play("eve", (ROOT / "tests/journeys/alliance/1_newcomer.drive").read_text(), "--server", url)
                guest = next(int(uid) for uid in re.findall(r"<user_id>(\d+)</user_id>", registry()) if uid != "0")
                town = next(name for name in re.findall(r"<city>([^<]*)</city>", registry()) if name)
                cash = int(re.search(r"<iCash>(\d+)</iCash>",
                                     (self.folder / f"eve/player_save_{guest}.xml").read_text()).group(1))
                play("eve", (journeys / "6_guest_registers.drive").read_text()
                     .replace("@TOWN@", town).replace("@CASH@", f"{cash:,}"), "--server", url)
                self.assertIn("eve@example.com", registry())
                play("eve", (journeys / "7_change_details.drive").read_text(), "--server", url)
                play("fay", (journeys / "2_sign_in_again.drive").read_text().replace("@TOWN@", town)
                     .replace("mia@example.com", "eve.new@example.com").replace("tulips12", "roses123")
                     + f'until "{cash:,}" 30\n', "--server", url)
                digest = re.findall(r"<pass>([^<]+)</pass>", registry())
                play("eve", (journeys / "8_offline_password.drive").read_text())
                self.assertEqual(re.findall(r"<pass>([^<]+)</pass>", registry()), digest)
            finally:
                server.terminate()
        # The guest's own account, with her town, is the one that has the new e-mail and password now.
        with closing(sqlite3.connect(self.folder / "store/server.sqlite")) as database:
            self.assertEqual(database.execute("SELECT id, is_guest, user_name FROM players WHERE email = ?",
                                              ("eve.new@example.com",)).fetchall(), [(guest, 0, town)])
            self.assertEqual(database.execute("SELECT password FROM players WHERE id = ?", (guest,)).fetchone()[0],
                             digest[0])
        self.assertIn("eve.new@example.com", (self.folder / "fay/accounts.xml").read_text())

    def test_run_starts_the_server_for_the_game_and_stops_it_however_the_game_ends(self):
        release = self.folder / "build/release"
        release.mkdir(parents=True)
        (release / "local-server").symlink_to(SERVER)
        (release / "session-server").symlink_to(SESSIONS)
        (release / "wordborough").write_text(GAME)
        (release / "wordborough").chmod(0o755)
        (self.folder / "tools").mkdir()
        (self.folder / "tools/setup.sh").write_text("game_packages=()\ninstall_packages() { :; }\nbuild() { :; }\n")
        shutil.copy(ROOT / "run", self.folder)

        for status in (0, 3):
            result = subprocess.run(
                [self.folder / "run", "--local-server", "--home", self.folder / f"home {status}"],
                env={**os.environ, "XDG_DATA_HOME": str(self.folder), "GAME_STATUS": str(status)},
                stdout=subprocess.PIPE, text=True, timeout=240)
            self.assertEqual(result.returncode, status)
            url = result.stdout.splitlines()[0].split()[-1]
            sessions = result.stdout.splitlines()[1].split()[-1]
            deadline = time.monotonic() + 30
            while is_listening(url) or session_listening(sessions):
                self.assertLess(time.monotonic(), deadline, "a server outlived the game")
                time.sleep(0.05)

        store = next(file for file in (self.folder / "wordborough-local-server").iterdir() if "-" not in file.suffix)
        with closing(sqlite3.connect(store)) as database:
            self.assertEqual(database.execute("SELECT count(*) FROM players").fetchone(), (2,))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
