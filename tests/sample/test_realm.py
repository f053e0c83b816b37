"""The sample server's saved world, and its folder across kills and restarts."""

import os
import pickle
import re
import resource
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request
from pathlib import Path

from sample.content.formats import tables
from sample.server.features.accounts import Accounts
from sample.server.realm import Realm, Role, Saved
from sample.server.service import Ports

_ROOT = Path(__file__).resolve().parents[2]
_GUEST = b"type=46"
"""A form of the account service that makes an account."""


class RealmTest(unittest.TestCase):
    def test_a_folder_without_a_world_starts_a_new_one_after_another_was_loaded(self):
        realm = Realm()
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            realm.load(Path(first))
            realm.new_id()
            realm.commit()
            realm.load(Path(second))
            self.assertEqual(realm.saved.last_id, 1000)
            realm.load(Path(first))
            self.assertEqual(realm.saved.last_id, 1001)

    def test_a_world_that_an_earlier_server_saved_loads_and_gets_no_ports_yet(self):
        with tempfile.TemporaryDirectory() as folder:
            folder = Path(folder)
            # As the server wrote it before it kept its ports, at its stops and every 30 s.
            earlier = Saved()
            earlier.roles[1001] = Role(1001, "ann", 1, "Dee", profession=1, sex=0, diamonds=49_000)
            (folder / "realm.pickle").write_bytes(pickle.dumps(earlier))
            realm = Realm()
            realm.load(folder)
            self.assertEqual(realm.roles[1001].diamonds, 49_000)
            self.assertEqual(realm[Ports], Ports(0, 0))
            realm.commit()
            self.assertEqual(pickle.loads((folder / "realm.pickle").read_bytes()).roles[1001].name, "Dee")
            self.assertEqual(sorted(path.name for path in folder.iterdir()), ["realm.pickle"])


def _listing(folder):
    return {path: (path.lstat().st_size, path.lstat().st_mtime_ns) for path in folder.rglob("*")}


class Server:
    """The server by itself in a process of its own, as docs/sample-server.md starts it; `largest_file` limits the size
    of what it writes, as a full disk does."""

    def __init__(self, content, folder, largest_file=None):
        self.folder = folder
        self.process = subprocess.Popen(
            [sys.executable, "-m", "sample.server", "--quiet", str(content), str(folder)],
            cwd=_ROOT,
            env={**os.environ, "PYTHONPATH": str(_ROOT)},
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            preexec_fn=largest_file
            and (lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (largest_file, largest_file))),
        )
        self.first = self.process.stdout.readline()

    def http_port(self):
        text = tables.unsecured((self.folder / "package" / "system.ini").read_bytes()).decode()
        return int(re.search(r"(?m)^port=(\d+)$", text)[1])

    def ports(self):
        realm = Realm()
        realm.load(self.folder)
        return realm[Ports]

    def post(self, form):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.http_port()}/", form, timeout=30) as answer:
            return answer.read().decode()

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        return self.ended()

    def stop(self):
        self.process.terminate()
        return self.ended()

    def ended(self):
        """What it said on its standard error; a server that goes on serving fails the test rather than hang it."""
        return self.process.communicate(timeout=60)[1]


class KilledServerTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.content, self.folder = Path(scratch.name) / "content", Path(scratch.name) / "server"
        (self.content / "package" / "res").mkdir(parents=True)
        settings = "[net]\nport=0\nportB=0\nurlB=\nmodulus=\n"
        (self.content / "package" / "system.ini").write_bytes(tables.secured(settings.encode()))

    def start(self, largest_file=None):
        server = Server(self.content, self.folder, largest_file)
        self.addCleanup(lambda: server.process.poll() is None and server.stop())
        return server

    def test_what_the_server_confirmed_outlives_a_kill_and_the_server_comes_back_on_its_ports(self):
        server = self.start()
        self.assertIn("Serving.", server.first)
        ports = server.ports()
        self.assertEqual(server.http_port(), ports.http)
        self.assertNotIn(0, (ports.http, ports.game))
        name = re.search("<username_yk>(.*?)</username_yk>", server.post(_GUEST))[1]
        package = _listing(self.folder / "package")
        # At once after the answer, long before any save by the clock.
        server.kill()
        realm = Realm()
        realm.load(self.folder)
        self.assertIn(name, realm[Accounts])

        again = self.start()
        self.assertIn("Serving.", again.first)
        self.assertEqual(again.ports(), ports)
        self.assertEqual(again.http_port(), ports.http)
        self.assertEqual(_listing(self.folder / "package"), package, "a running game's package must stay as it was")
        self.assertIn("<status>1</status>", again.post(_GUEST))
        self.assertNotIn("taken", again.stop())

    def test_a_port_that_another_has_taken_meanwhile_is_replaced_and_said(self):
        server = self.start()
        ports = server.ports()
        server.kill()
        with socket.create_server(("127.0.0.1", ports.http)):
            again = self.start()
            self.assertIn("Serving.", again.first)
            self.assertNotEqual(again.http_port(), ports.http)
            self.assertEqual(again.ports().game, ports.game)
            told = again.stop()
        self.assertIn(f"the HTTP port {ports.http} that this folder's server had is taken", told)

    def test_a_second_server_on_the_folder_is_refused_in_one_line_having_changed_nothing(self):
        server = self.start()
        listing = _listing(self.folder)
        second = self.start()
        told = second.ended()
        self.assertEqual(second.process.returncode, 1)
        self.assertEqual(
            told, f"Another sample server is serving from {self.folder}: stop it first, or give another folder.\n"
        )
        self.assertEqual(_listing(self.folder), listing)
        self.assertIn("<status>1</status>", server.post(_GUEST))

    def test_the_folder_stays_refused_whatever_is_done_to_the_names_in_it(self):
        def put_back(folder):
            # As a backup that puts its copy of the folder's files back does.
            (folder / "lock.copy").write_bytes(b"")
            (folder / "lock.copy").replace(folder / "lock")

        attacks = {
            # As a cleaner of stray files does.
            "removed": lambda folder: (folder / "lock").unlink(missing_ok=True),
            "put back": put_back,
        }
        base = self.folder
        for name, attack in attacks.items():
            with self.subTest(name):
                self.folder = base / name
                server = self.start()
                self.assertIn("Serving.", server.first)
                attack(self.folder)
                second = self.start()
                self.assertEqual(
                    second.ended(),
                    f"Another sample server is serving from {self.folder}: stop it first, or give another folder.\n",
                )
                self.assertIn("<status>1</status>", server.post(_GUEST))
                server.kill()
                self.assertIn("Serving.", self.start().first, "a lock left by a kill refuses nobody")

    def test_a_folder_that_refuses_the_first_writes_is_said_in_one_line(self):
        # The package's settings are written first, then the world with the server's key.
        for largest_file in (16, 256):
            with self.subTest(largest_file=largest_file):
                server = self.start(largest_file)
                told = server.ended()
                self.assertEqual(server.process.returncode, 1)
                self.assertEqual(
                    told,
                    f"The sample server cannot write to {self.folder} (File too large): make it writable, or give "
                    "another folder.\n",
                )

    def test_a_folder_that_cannot_be_made_is_said_in_one_line(self):
        self.folder.write_bytes(b"")
        self.folder = self.folder / "world"
        server = self.start()
        told = server.ended()
        self.assertEqual(server.process.returncode, 1)
        self.assertEqual(
            told,
            f"The sample server cannot write to {self.folder} (Not a directory): make it writable, or give another folder.\n",
        )


if __name__ == "__main__":
    unittest.main()
