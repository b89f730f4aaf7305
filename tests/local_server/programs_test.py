"""The local-server program and `run --local-server`, as processes. Arguments: the paths of local-server, drive and
session-server."""
import os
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
SERVER, DRIVE, SESSIONS = (Path(argument).resolve() for argument in sys.argv[1:4])

# Stands in for the game: it makes a guest on the server that `run` names, then ends as it is told to.
GAME = f"""#!/bin/sh
printf 'until "New town"\\nwait 1\\ntap "New town"\\nuntil _town 60\\n' | "{DRIVE}" --no-shots "$@" - || exit 99
exit "$GAME_STATUS"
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
