"""The sample server's saved world, and its folder across kills and restarts."""

import asyncio
import contextlib
import errno
import io
import itertools
import os
import pickle
import re
import resource
import shutil
import signal
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.request
from pathlib import Path
from unittest import mock

from in_game import Writer
from lines import Lines, python
from sample.content.formats import tables
from sample.looks import Profession
from sample.server.features.accounts import Account, Accounts
from sample import files
from sample.files import Folder
from sample.server import hooks, record
from sample.server.player import Player
from sample.server.realm import WORLD, Realm, Role, Saved, WorldUnsaved, _put_back, _without
from sample.server.realm import realm as the_realm
from sample.server.wire import Request, Wire, frame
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
            earlier = Realm()
            earlier.load(folder)
            earlier.roles[1001] = Role(1001, "ann", 1, "Dee", profession=1, sex=0, diamonds=49_000, position=(3, 4))
            earlier[Accounts]["ann"] = Account("secret")
            earlier.saved.kept.pop(Ports, None)
            earlier.commit()
            realm = Realm()
            realm.load(folder)
            self.assertEqual(realm.roles[1001].diamonds, 49_000)
            self.assertEqual(realm.roles[1001].position, (3, 4))
            self.assertTrue(realm[Accounts]["ann"].has_password("secret"))
            self.assertEqual(realm[Ports], Ports(0, 0))
            self.assertEqual(sorted(path.name for path in folder.iterdir()), [WORLD])
            self.assertEqual((folder / WORLD).stat().st_mode & 0o777, 0o600, "the world holds the server's key")

    def test_an_object_that_the_world_reaches_twice_stays_one_through_a_write_and_an_undoing(self):
        world = Saved()
        role = world.roles[1001] = world.roles[1002] = Role(1001, "ann", 1, "Dee", profession=1, sex=0)
        role.rival = role
        loaded = record.decode(record.encode(world))
        self.assertIs(loaded.roles[1001], loaded.roles[1002])
        self.assertIs(loaded.roles[1001].rival, loaded.roles[1001])
        role.level, world.roles[1003] = 99, Role(1003, "bo", 1, "Eve", profession=1, sex=0)
        _put_back(world, loaded)
        self.assertEqual((sorted(world.roles), role.level), ([1001, 1002], 45))
        self.assertTrue(world.roles[1001] is world.roles[1002] is role.rival is role)

    def test_a_program_that_loads_a_world_without_the_servers_features_reads_it_whole(self):
        with tempfile.TemporaryDirectory() as folder:
            written = Realm()
            written.load(Path(folder))
            written.roles[1001] = Role(1001, "ann", 1, "Dee", profession=Profession.WARRIOR, sex=0)
            written[Accounts]["ann"] = Account("secret")
            written.commit()
            # As the soak and the tests read what a server kept, importing nothing of its features themselves.
            reader = (
                "import sys; from sample.server.realm import Realm; r = Realm(); r.load(sys.argv[1]); print(r.roles)"
            )
            child = python(reader, folder)
            self.assertEqual(child.stderr, "")
            self.assertIn("Dee", child.stdout)
            self.assertEqual(sorted(path.name for path in Path(folder).iterdir()), [WORLD])

    def test_a_pickled_world_is_set_aside_unread_and_a_new_one_begins(self):
        with tempfile.TemporaryDirectory() as folder:
            folder = Path(folder)
            ran = folder / "ran"
            pickled = pickle.dumps(_Planted(str(ran)))
            (folder / "realm.pickle").write_bytes(pickled)
            realm, told = _loaded(folder)
            self.assertFalse(ran.exists(), "the pickle ran its code")
            self.assertEqual(realm.saved.last_id, 1000)
            self.assertEqual((folder / "realm.pickle.old").read_bytes(), pickled)
            self.assertFalse((folder / "realm.pickle").exists())
            self.assertEqual(len(told), 1, told)
            self.assertIn("is set aside as realm.pickle.old", told[0])

    def test_what_is_made_at_the_name_that_a_world_is_set_aside_to_meanwhile_is_never_replaced(self):
        # Made just after the name was seen free, as a racing program would; with the kernel's rename that replaces
        # nothing, and without it.
        for name, renames in {"renameat2": getattr(files, "_renameat2", None), "a link and an unlink": None}.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch, Folder.open(scratch) as folder:
                (Path(scratch) / WORLD).write_bytes(b"no world")
                seen = folder.exists

                def exists(entry):
                    free = seen(entry)
                    if entry == WORLD + ".old":
                        (Path(scratch) / entry).write_bytes(b"made meanwhile")
                    return free

                with mock.patch.object(folder, "exists", exists), mock.patch.object(
                    files, "_renameat2", renames, create=True
                ):
                    _, told = _loaded(folder)
                self.assertEqual((Path(scratch) / "realm.json.old").read_bytes(), b"made meanwhile")
                self.assertEqual((Path(scratch) / "realm.json.old.2").read_bytes(), b"no world")
                self.assertIn("it is set aside as realm.json.old.2", told[0])

    def test_a_world_that_names_what_is_not_the_servers_own_data_runs_nothing_and_is_set_aside(self):
        worlds = {
            "not JSON": b"\x80\x04 pickled",
            "a function": b'{"object":"os:system","fields":{}}',
            "a module not loaded": b'{"object":"sample.nothing:Saved","fields":{}}',
            "a class of another library": b'{"object":"subprocess:Popen","fields":{"args":"true"}}',
            "an exception": b'{"object":"sample.server.wire:Refused","fields":{}}',
            # Loaded classes of the server's own that are no records: its folder, a connection, the realm itself.
            "a folder": b'{"object":"sample.server.realm:Saved","fields":{"roles":{"object":"sample.files:Folder",'
            b'"fields":{"descriptor":0,"path":"/"}}}}',
            "a connection": b'{"object":"sample.server.player:Player","fields":{}}',
            "the realm": b'{"object":"sample.server.realm:Realm","fields":{}}',
            "a class that is no record": b'{"object":"sample.server.realm:Saved","fields":{"kept":{"dict":[[{"class":'
            b'"sample.files:Folder"},1]]}}}',
            "a bare list": b"[1, 2]",
        }
        for name, data in worlds.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                folder = Path(folder)
                (folder / WORLD).write_bytes(data)
                (folder / WORLD).chmod(0o600)
                realm, told = _loaded(folder)
                self.assertEqual(realm.saved.last_id, 1000)
                self.assertEqual((folder / (WORLD + ".old")).read_bytes(), data)
                self.assertEqual(len(told), 1, told)
                self.assertIn("cannot be read", told[0])

    def test_only_a_plain_world_of_this_user_alone_is_read_and_writing_it_replaces_what_stands_there(self):
        def linked(world):
            world.symlink_to(_outside(world))

        def hard_linked(world):
            os.link(_outside(world), world)

        def shared(world):
            world.write_bytes(_ELSEWHERE)
            world.chmod(0o666)

        def another_users(world):
            world.write_bytes(_ELSEWHERE)
            os.chown(world, os.geteuid() + 1, -1)

        cases = {
            "a link": linked,
            "a hard link": hard_linked,
            "writable by others": shared,
            "a FIFO": os.mkfifo,
            "a folder": lambda world: (world / "inside").mkdir(parents=True),
        }
        if os.geteuid() == 0:
            cases["another user's"] = another_users
        for name, make in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                folder = Path(scratch) / "server"
                folder.mkdir()
                make(folder / WORLD)
                with _deadline(5, "the world's reader waited on what stands at its name"):
                    realm, _ = _loaded(folder)
                self.assertEqual(realm.saved.last_id, 1000, "a world that is not this user's alone was read")
                realm.new_id()
                realm.commit()
                self.assertTrue(stat.S_ISREG((folder / WORLD).lstat().st_mode))
                self.assertEqual((folder / WORLD).stat().st_nlink, 1)
                self.assertEqual((folder / WORLD).stat().st_mode & 0o777, 0o600)
                if (Path(scratch) / "elsewhere").exists():
                    self.assertEqual((Path(scratch) / "elsewhere").read_bytes(), _ELSEWHERE, "written through a link")

    def test_a_draft_that_stands_in_the_way_is_never_written_through(self):
        drafts = {
            "a link": lambda draft: draft.symlink_to(_outside(draft)),
            "a hard link": lambda draft: os.link(_outside(draft), draft),
            "a stale draft open to all": lambda draft: os.close(os.open(draft, os.O_CREAT | os.O_WRONLY, 0o666)),
            "a folder": lambda draft: (draft / "inside").mkdir(parents=True),
        }
        for name, make in drafts.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                folder = Path(scratch) / "server"
                folder.mkdir()
                realm, _ = _loaded(folder)
                make(folder / (WORLD + ".new"))
                realm.new_id()
                realm.commit()
                self.assertEqual(sorted(path.name for path in folder.iterdir()), [WORLD])
                self.assertEqual((folder / WORLD).stat().st_mode & 0o777, 0o600)
                self.assertEqual((folder / WORLD).stat().st_nlink, 1)
                if (Path(scratch) / "elsewhere").exists():
                    self.assertEqual((Path(scratch) / "elsewhere").read_bytes(), _ELSEWHERE, "written through a link")
                self.assertEqual(_loaded(folder)[0].saved.last_id, 1001)


_ELSEWHERE = record.encode(Saved(last_id=5000))
"""A world of its own, of the user's, outside the server's folder."""


def _outside(path):
    """A file of the user's beside the server's folder."""
    outside = path.parent.parent / "elsewhere"
    outside.write_bytes(_ELSEWHERE)
    return outside


class _Planted:
    """A pickle that makes a folder when it is loaded, as one that another user put there would run their code."""

    def __init__(self, path):
        self.path = path

    def __reduce__(self):
        return os.mkdir, (self.path,)


def _loaded(folder):
    """A realm that has loaded the folder, and the lines that it said."""
    said = io.StringIO()
    realm = Realm()
    with contextlib.redirect_stderr(said):
        realm.load(folder)
    return realm, said.getvalue().splitlines()


@contextlib.contextmanager
def _deadline(seconds, what):
    """Fails the test with `what` rather than let it hang."""

    def expired(*_):
        raise AssertionError(what)

    earlier = signal.signal(signal.SIGALRM, expired)
    signal.alarm(seconds)
    try:
        yield
    finally:
        signal.alarm(0)
        signal.signal(signal.SIGALRM, earlier)


_BOUND = 'mount --make-rprivate / && mount --bind "$1" "$2" || exit 77; shift 2; exec "$@"'
"""Runs a command in a mount namespace of its own, in which the folder $1 is bound at $2: the mount goes with it."""


def _no_mounts():
    """Why nothing can be mounted in a namespace of a test's own here, or None."""
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return "mounting needs root and unshare"
    with tempfile.TemporaryDirectory() as scratch:
        probe = subprocess.run(
            ["unshare", "-m", "sh", "-c", _BOUND + "; true", "sh", scratch, scratch, "true"], capture_output=True
        )
    return f"no mount namespace here ({probe.stderr.decode().strip()})" if probe.returncode else None


def _listing(folder):
    return {path: (path.lstat().st_size, path.lstat().st_mtime_ns) for path in folder.rglob("*")}


class Server:
    """The server by itself in a process of its own, as docs/sample-server.md starts it; `largest_file` limits the size
    of what it writes, as a full disk does."""

    def __init__(self, content, folder, largest_file=None, user=None, wrapper=(), root=None):
        self.folder = folder
        above = ["--root", str(root)] if root else []
        self.process = subprocess.Popen(
            [*wrapper, sys.executable, "-m", "sample.server", "--quiet", *above, str(content), str(folder)],
            cwd=_ROOT,
            env={**os.environ, "PYTHONPATH": str(_ROOT)},
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            preexec_fn=largest_file
            and (lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (largest_file, largest_file))),
            user=user,
        )
        self.errors = Lines(self.process.stderr, "the server")
        self.first = Lines(self.process.stdout, "the server").next("its first line")

    def accounts(self):
        realm = Realm()
        realm.load(self.folder)
        return realm[Accounts]

    def http_port(self):
        package = Path(re.search(r"--package (.*) --data", self.first)[1])  # the one that it serves, as it says
        text = tables.unsecured((package / "system.ini").read_bytes()).decode()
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
        self.process.wait(timeout=60)
        return self.errors.rest()


class KilledServerTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.content, self.folder = Path(scratch.name) / "content", Path(scratch.name) / "server"
        (self.content / "package" / "res").mkdir(parents=True)
        settings = "[net]\nport=0\nportB=0\nurlB=\nmodulus=\n"
        (self.content / "package" / "system.ini").write_bytes(tables.secured(settings.encode()))

    def start(self, largest_file=None, user=None, wrapper=(), root=None):
        server = Server(self.content, self.folder, largest_file, user, wrapper, root)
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

    def test_a_change_that_cannot_be_written_is_refused_as_the_servers_and_the_server_goes_on(self):
        server = self.start()
        self.assertIn("<status>1</status>", server.post(_GUEST))
        before = set(server.accounts())
        # As a disk that fills up meanwhile: the world no longer fits.
        _, most = resource.prlimit(server.process.pid, resource.RLIMIT_FSIZE)
        resource.prlimit(server.process.pid, resource.RLIMIT_FSIZE, (256, most))
        refused = server.post(_GUEST)
        self.assertIn("<status>2</status>", refused)
        self.assertIn("<message>The server cannot save that (File too large).</message>", refused)
        self.assertEqual(set(server.accounts()), before, "the refused account was kept")
        resource.prlimit(server.process.pid, resource.RLIMIT_FSIZE, (most, most))
        added = re.search("<username_yk>(.*?)</username_yk>", server.post(_GUEST))[1]
        self.assertEqual(set(server.accounts()), before | {added})
        told = server.stop().splitlines()
        self.assertEqual(
            told,
            [
                f"server: the world cannot be written to {self.folder / WORLD} (File too large): changes are refused "
                "until it can",
                f"server: the world can be written again to {self.folder / WORLD}",
            ],
        )

    def test_a_folder_that_refuses_the_first_writes_is_said_in_one_line(self):
        # The package's settings are written first, then the world with the server's key; and the world is written at
        # every start, so a disk already full is told even when nothing else would need writing anew.
        cases = {"the settings": (16, False), "the world": (256, False), "nothing changed": (64, True)}
        for name, (largest_file, served_before) in cases.items():
            with self.subTest(name):
                if served_before:
                    self.start().stop()
                server = self.start(largest_file)
                told = server.ended()
                self.assertEqual(server.process.returncode, 1)
                self.assertEqual(
                    told,
                    f"The sample server cannot write to {self.folder} (File too large): make it writable, or give "
                    "another folder.\n",
                )

    def test_a_world_that_is_there_but_cannot_be_read_is_said_and_nothing_is_written_over_it(self):
        if os.geteuid() != 0:
            self.skipTest("a world that its owner cannot read needs a server as another user, which needs root")
        other = 65534
        self.folder.mkdir()
        world = self.folder / WORLD
        world.write_bytes(b'{"unread": true}')
        world.chmod(0o200)
        os.chown(self.folder, other, -1)
        os.chown(world, other, -1)
        self.folder.parent.chmod(0o755)
        server = self.start(user=other)
        told = server.ended()
        self.assertEqual(server.process.returncode, 1)
        self.assertEqual(
            told,
            f"The sample server cannot read its world in {self.folder} (Permission denied): nothing is written over "
            "it. Mend it, or give another folder.\n",
        )
        self.assertEqual(world.read_bytes(), b'{"unread": true}')
        self.assertEqual(sorted(path.name for path in self.folder.iterdir()), [WORLD])

    def test_what_is_mounted_in_the_folder_keeps_all_that_it_holds_and_the_server_serves_beside_it(self):
        # The server starts twice on each, since what a mount point does to a start it does at every start.
        if reason := _no_mounts():
            self.skipTest(reason)
        (self.content / "package" / "txt").mkdir()
        (self.content / "package" / "txt" / "names.txt").write_bytes(b"names")
        # Where it is mounted, whether another user made what is mounted, and where the world is then kept.
        cases = {
            "realm.json.new": (False, WORLD),
            WORLD: (False, "realm.json.2"),
            "package/txt": (False, WORLD),
            "package": (True, WORLD),
        }
        base = self.folder
        # With /proc, and without it, as in a chroot or a container that mounts none.
        wrappers = {"": _BOUND, "without /proc": _BOUND.replace(" ||", " && mount -t tmpfs none /proc ||")}
        for (at, (theirs, world)), (proc, wrapper) in itertools.product(cases.items(), wrappers.items()):
            with self.subTest(at, proc=proc):
                self.folder = base / f"{at.replace('/', '-')}{'-no-proc' if proc else ''}"
                outside = self.folder.parent / f"{self.folder.name}.outside"
                (outside / "inside").mkdir(parents=True)
                for bait in (outside / "bait", outside / "inside" / "bait"):
                    bait.write_bytes(b"the user's own")
                if theirs:
                    for path in (outside, outside / "inside"):
                        os.chown(path, 65534, -1)
                (self.folder / at).mkdir(parents=True)
                mount = ["unshare", "-m", "sh", "-c", wrapper, "sh", str(outside), str(self.folder / at)]
                said = f"server: {self.folder / at} is a mount point, which is left as it is with all that it holds"
                for _ in range(2):
                    server = self.start(wrapper=mount)
                    self.assertIn("Serving.", server.first)
                    self.assertIn("<status>1</status>", server.post(_GUEST))
                    told = server.stop()
                    self.assertEqual(sorted(path.name for path in outside.rglob("*")), ["bait", "bait", "inside"])
                    self.assertEqual({path.read_bytes() for path in outside.rglob("bait")}, {b"the user's own"})
                    mounts = [line for line in told.splitlines() if "mount point" in line]
                    self.assertEqual(len(mounts), 1, told)
                    self.assertTrue(mounts[0].startswith(said), told)
                world = record.decode((self.folder / world).read_bytes(), Saved)
                self.assertEqual(len(world[Accounts]), 2, "a start lost the world of the one before")

    def test_a_folder_of_another_users_that_cannot_be_listed_is_set_aside_and_what_belongs_there_made(self):
        # In a data folder that the player owns and all may write, as a phone's card gives; the server is the player.
        if os.geteuid() != 0:
            self.skipTest("another user's folder and a server as the player need root")
        player, other = 4242, 65534
        self.folder.parent.chmod(0o755)
        (self.content / "package" / "txt").mkdir()
        (self.content / "package" / "txt" / "names.txt").write_bytes(b"names")
        for at in ("sample-server", WORLD, "package", "package/txt"):
            with self.subTest(at):
                data = self.folder.parent / f"data-{at.replace('/', '-')}"
                self.folder = data / "sample-server"
                theirs = self.folder / at if at != "sample-server" else self.folder
                aside = theirs.with_name(theirs.name + ".old")
                theirs.mkdir(parents=True)
                (theirs / "bait").write_bytes(b"theirs")
                for path in (data, *(folder for folder in theirs.parents if data in folder.parents)):
                    os.chown(path, player, -1)
                    path.chmod(0o777)
                os.chown(theirs, other, -1)
                os.chown(theirs / "bait", other, -1)
                theirs.chmod(0o700)
                # A start, and the next, which finds what the first set aside and leaves it as it is.
                for start in range(2):
                    server = self.start(user=player, root=data)
                    self.assertIn("Serving.", server.first)
                    self.assertIn("<status>1</status>", server.post(_GUEST))
                    told = server.stop()
                    said = f"server: {theirs} is another user's and cannot be removed: it is set aside as"
                    self.assertEqual(told.count(said), 1 - start, told)
                self.assertEqual((aside / "bait").read_bytes(), b"theirs")
                self.assertEqual((aside.stat().st_uid, self.folder.stat().st_uid), (other, player))
                self.assertEqual(len(record.decode((self.folder / WORLD).read_bytes(), Saved)[Accounts]), 2)
                self.assertEqual((self.folder / "package" / "txt" / "names.txt").read_bytes(), b"names")

    def test_every_folder_made_and_every_rename_is_synced_into_its_folder(self):
        strace = shutil.which("strace")
        probe = strace and subprocess.run([strace, "-o", os.devnull, "true"], capture_output=True)
        if not probe or probe.returncode:
            self.skipTest("the server's syncs are seen through strace, which is not here or may not trace")
        log = self.folder.parent / "syncs.txt"
        self.folder = self.folder / "made" / "server"
        command = [strace, "-f", "-y", "-qq", "-e", "trace=fsync,fdatasync", "-o", str(log)]
        server = self.start(wrapper=command)
        self.assertIn("Serving.", server.first)
        traced = log.read_text()
        # Stopped itself, since strace leaves what it traces running when it is stopped.
        os.kill(int(traced.split()[0]), signal.SIGTERM)
        server.ended()
        synced = set(re.findall(r"f(?:data)?sync\(\d+<([^>]*)>\)\s+= 0", traced))
        package = self.folder / "package"
        # The folders made, into those that hold them; the world and the package's settings, and their folders.
        wanted = {self.folder.parent.parent, self.folder.parent, self.folder, package}
        wanted |= {self.folder / (WORLD + ".new"), package / "system.ini.new"}
        self.assertEqual({str(path) for path in wanted} - synced, set(), synced)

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


class RefusedChangeTest(unittest.TestCase):
    _ASK, _ANSWER, _TOLD = 0x7FF0, 0x7FF1, 0x7FF3

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        the_realm.load(Path(scratch.name))
        self.addCleanup(lambda: (the_realm.folder.close(), setattr(the_realm, "folder", None)))
        self.role = the_realm.roles[1001] = Role(1001, "ann", 1, "Dee", profession=1, sex=0)
        the_realm.commit()
        self.player, self.onlooker = Player(Writer()), Player(Writer())
        self.player.role = self.onlooker.role = self.role

        def spend(player, request):
            self.role.diamonds -= 100
            self.onlooker.send(self._TOLD, Wire().u32(self.role.diamonds))
            return Wire().u32(self.role.diamonds)

        hooks.handlers[self._ASK] = hooks.Handler(spend, self._ANSWER, False)
        self.addCleanup(hooks.handlers.pop, self._ASK)

    def ask(self, then=lambda: None):
        """As the server meets a request: in a turn of its event loop, whose end writes the world; `then` runs after
        the request in the same turn."""

        async def turn():
            self.player.dispatch(Request(struct.pack("<HBBHIBB", 12, 0, 0, self._ASK, self.role.id, 0, 0)))
            then()
            await asyncio.sleep(0)

        asyncio.run(turn())

    def test_a_reply_whose_change_cannot_be_written_is_a_refusal_and_the_change_is_undone(self):
        failure = OSError(errno.EIO, "Input/output error")
        with mock.patch.object(Folder, "write", side_effect=failure), contextlib.redirect_stderr(io.StringIO()) as said:
            self.ask()
        refusal = frame(self._ANSWER, Wire().str("The server cannot save that (Input/output error)."), 1)
        self.assertEqual(self.player._writer.written, [refusal])
        self.assertEqual(self.onlooker._writer.written, [], "a push told of a change that was undone")
        self.assertEqual(self.role.diamonds, 50_000, "the role that the connection holds keeps the change")
        self.assertIs(the_realm.roles[1001], self.role)
        self.assertIn("(Input/output error): changes are refused until it can", said.getvalue())

        self.ask()
        self.assertEqual(self.player._writer.written[1:], [frame(self._ANSWER, Wire().u32(49_900), 0)])
        self.assertEqual(self.onlooker._writer.written, [frame(self._TOLD, Wire().u32(49_900), 0)])

    def test_a_reply_waiting_when_another_write_of_its_turn_fails_is_a_refusal(self):
        def timer_saves():
            # As the 30 s save, or an account form, writes the world in the same turn as the request.
            with contextlib.suppress(WorldUnsaved):
                the_realm.commit()

        failure = OSError(errno.ENOSPC, "No space left on device")
        with mock.patch.object(Folder, "write", side_effect=failure), contextlib.redirect_stderr(io.StringIO()):
            self.ask(then=timer_saves)
        refusal = frame(self._ANSWER, Wire().str("The server cannot save that (No space left on device)."), 1)
        self.assertEqual(self.player._writer.written, [refusal], "a reply confirmed a change that was undone")
        self.assertEqual(self.onlooker._writer.written, [])
        self.assertEqual(self.role.diamonds, 50_000)

    def test_a_turn_that_names_its_roles_is_weighed_by_them_and_refused_with_the_rest_where_it_changed_another(self):
        """A stage's fighters name the roles of its heroes, and their turn's mark holds those alone: a blow at Eve
        stands beside a refused purchase, while a turn that changed a role that it did not name cannot be told apart
        from the purchase, and is refused with it."""
        from sample.server.stage import Vitals

        eve = the_realm.roles[1002] = Role(1002, "eve", 1, "Eve", profession=1, sex=0)
        eve[Vitals].hp = 100
        the_realm.commit()
        gold = self.role.gold

        def blow():
            the_realm.turn_begins([eve.id])
            eve[Vitals].hp = 7
            self.onlooker.send(self._TOLD, Wire().u32(7))

        def stray():
            the_realm.turn_begins([eve.id])
            eve[Vitals].hp = 5
            self.role.gold += 5
            self.onlooker.send(self._TOLD, Wire().u32(5))

        failure = OSError(errno.ENOSPC, "No space left on device")
        for then, kept, told in ((blow, 7, [frame(self._TOLD, Wire().u32(7), 0)]), (stray, 7, [])):
            with self.subTest(then.__name__):
                self.onlooker._writer.written.clear()
                with mock.patch.object(Folder, "write", side_effect=failure), contextlib.redirect_stderr(io.StringIO()):
                    self.ask(then=then)
                self.assertEqual((self.role.diamonds, self.role.gold, eve[Vitals].hp), (50_000, gold, kept))
                self.assertEqual(self.onlooker._writer.written, told, "what the turn told stands with it alone")

    def test_a_turn_that_told_nothing_is_refused_apart_from_the_turn_after_it_in_the_same_read(self):
        """Turns of one read, the first telling nothing and changing what the world must keep: a full disk refuses it
        alone, so a blow after it, a figure of play, stands and is told, as it does after one or after two such turns,
        or after idle timers' turns; a payment after it is refused as well."""
        from sample.server import service
        from sample.server.features import pets
        from sample.server.stage import Vitals

        eve = the_realm.roles[1002] = Role(1002, "eve", 1, "Eve", profession=1, sex=0)
        eve[Vitals].hp = 100
        the_realm.commit()
        gold, eves_gold = self.role.gold, eve.gold

        def silent():
            the_realm.turn_begins()
            self.role.gold += 5

        def blow():
            the_realm.turn_begins([eve.id])
            eve[Vitals].hp -= 10
            self.onlooker.send(self._TOLD, Wire().u32(eve[Vitals].hp))

        def pays():
            the_realm.turn_begins()
            eve.gold += 5
            self.onlooker.send(self._TOLD, Wire().u32(eve.gold))

        async def read(turns):
            for turn in turns:
                turn()
            await asyncio.sleep(0)

        def idle():
            # A go of the pets' timer with no pet to walk: a turn that names no roles.
            service._timer_goes_off(pets.follow_owners)

        failure = OSError(errno.ENOSPC, "No space left on device")
        for name, turns, struck in (
            ("a blow", [silent, blow], True),
            ("a blow after two", [silent, silent, blow], True),
            ("a payment", [silent, pays], False),
            ("a blow after idle timers", [silent, idle, idle, blow], True),
            ("a payment after an idle timer", [silent, idle, pays], False),
        ):
            with self.subTest(name):
                self.onlooker._writer.written.clear()
                hp = eve[Vitals].hp - 10 * struck
                with mock.patch.object(Folder, "write", side_effect=failure), contextlib.redirect_stderr(io.StringIO()):
                    asyncio.run(read(turns))
                self.assertEqual((self.role.gold, eve.gold, eve[Vitals].hp), (gold, eves_gold, hp))
                told = [frame(self._TOLD, Wire().u32(hp), 0)] if struck else []
                self.assertEqual(self.onlooker._writer.written, told, "a blow refused with the change before it")

    def test_an_idle_servers_timers_copy_no_world_and_a_turn_that_may_change_it_still_marks_it(self):
        """The timers of an idle server, whose goes find nothing to do (no pet to walk, nobody fighting, nobody out
        strolling in a quiet world), name no roles: however many go off between two writes, none copies the world to
        mark where its turn begins. A turn that may change anything still marks where the next begins, once for a
        stretch of idle timers after it."""
        from sample.server import service
        from sample.server.features import combat, pets, strollers

        idle = [pets.follow_owners, combat.move_fighters, strollers.stroll]
        the_realm.quiet = True
        self.addCleanup(setattr, the_realm, "quiet", False)
        players, the_realm.players = the_realm.players, set()
        self.addCleanup(setattr, the_realm, "players", players)

        async def goes(timers):
            for timer in timers:
                service._timer_goes_off(timer)

        with mock.patch.object(record, "encode", wraps=record.encode) as copies:
            asyncio.run(goes(idle * 10))
            self.assertEqual((copies.call_count, the_realm._turns), (0, []), "idle timers copied the world")

            def silent():
                the_realm.turn_begins()
                self.role.gold += 5

            async def after_a_change():
                silent()
                await goes(idle * 10)

            asyncio.run(after_a_change())
        self.assertEqual(copies.call_count, 1, "one mark after the change, for the idle timers that follow it")
        self.assertEqual(len(the_realm._turns), 1)

    def test_a_turn_that_changed_a_role_that_only_the_next_turn_named_is_refused_with_the_rest(self):
        """Two stages' fighters, Eve's and then Bob's, beside a refused purchase: where each changed the roles that it
        named, both stand; where Eve's turn paid Bob, whose role only the next turn named, it cannot be weighed apart
        and the write refuses every turn, rather than tell of a payment that the world then puts back."""
        from sample.server.stage import Vitals

        eve = the_realm.roles[1002] = Role(1002, "eve", 1, "Eve", profession=1, sex=0)
        bob = the_realm.roles[1003] = Role(1003, "bob", 1, "Bob", profession=1, sex=0)
        eve[Vitals].hp = bob[Vitals].hp = 100
        the_realm.commit()
        gold = bob.gold

        def stages(pays_bob):
            def then():
                the_realm.turn_begins([eve.id])
                eve[Vitals].hp -= 10
                bob.gold += 5 if pays_bob else 0
                self.onlooker.send(self._TOLD, Wire().u32(eve[Vitals].hp))
                the_realm.turn_begins([bob.id])
                bob[Vitals].hp -= 10
                self.onlooker.send(self._TOLD, Wire().u32(bob[Vitals].hp))

            return then

        failure = OSError(errno.ENOSPC, "No space left on device")
        told = [frame(self._TOLD, Wire().u32(90), 0)] * 2
        for name, pays_bob, told in (("apart", False, told), ("crossed", True, [])):
            with self.subTest(name):
                self.onlooker._writer.written.clear()
                with mock.patch.object(Folder, "write", side_effect=failure), contextlib.redirect_stderr(io.StringIO()):
                    self.ask(then=stages(pays_bob))
                self.assertEqual((self.role.diamonds, bob.gold), (50_000, gold))
                self.assertEqual(self.onlooker._writer.written, told, "a payment told and then put back")
                eve[Vitals].hp = bob[Vitals].hp = 100
                the_realm.commit()


def _dee_in_a_new_world(test):
    """Dee, a new role, in a world of its own for the test, whose faults the test keeps; the world is written."""
    scratch = tempfile.TemporaryDirectory()
    test.addCleanup(scratch.cleanup)
    the_realm.load(Path(scratch.name))
    test.addCleanup(lambda: (the_realm.folder.close(), setattr(the_realm, "folder", None)))
    faults, the_realm.faults = the_realm.faults, []
    test.addCleanup(setattr, the_realm, "faults", faults)
    role = the_realm.roles[1001] = Role(1001, "ann", 1, "Dee", profession=1, sex=0)
    the_realm.commit()
    return role


class FullDiskTest(unittest.TestCase):
    """A disk that has no room refuses a change, and answers what asks for none: the mall opens again after a purchase
    that it refused, and shows its goods, until there is room to buy."""

    _AREAS, _OFFERS, _DETAIL, _BUY, _TEMPLATE, _GOODS, _CARD = 0x4E00, 0x4E02, 0x4E04, 0x4E06, 0x2B56, 0x2600, 0x4318

    def setUp(self):
        from sample.server.features import arena, dungeons, items, npc_stores, shop  # noqa: F401, the handlers asked
        from sample.server.features.maps import open_stage
        from sample.server.stage import Hero
        from sample.world import TOWN

        # A new role, as the disk filled before it opened the mall.
        self.role = _dee_in_a_new_world(self)
        the_realm.commit()
        self.writer = Writer()
        self.player = Player(self.writer)
        self.player.role = self.role
        self.player.hero = Hero(self.role, self.player)
        open_stage(TOWN.id).admit(self.player)
        self.addCleanup(lambda: self.player.hero.stage.remove(self.player.hero))
        self.offer = shop.OFFERS[3][1]  # a timed offer, whose first sight the server notes

    def ask(self, message_id, body):
        """The result and body of the reply, as the server gives it at the end of a turn of its event loop."""
        from in_game import request

        async def turn():
            self.player.dispatch(request(message_id, body))
            await asyncio.sleep(0)

        asyncio.run(turn())
        self.assertEqual(the_realm.faults, [])
        replied, result, reply = self.writer.frames[-1]
        self.assertEqual(replied, message_id + 1)
        return result, reply

    def trader(self):
        from sample.server.stage import Npc

        return next(npc.id for npc in self.player.hero.stage.all(Npc) if npc.name == "Trader Isolde")

    def test_on_a_full_disk_what_asks_for_no_change_is_answered_and_only_a_change_is_refused(self):
        full = OSError(errno.ENOSPC, "No space left on device")
        refused = Wire().str("The server cannot save that (No space left on device).").data
        buy = Wire().u16(3 * 100 + 1, 1)
        with mock.patch.object(Folder, "write", side_effect=full), contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(self.ask(self._BUY, buy), (1, refused))
            self.assertEqual(self.role.diamonds, 50_000)
            for name, message_id, body in [
                ("the areas", self._AREAS, Wire()),
                ("the goods of an area", self._OFFERS, Wire().u16(1)),
                ("the goods with a timed offer", self._OFFERS, Wire().u16(3)),
                ("an offer's detail", self._DETAIL, Wire().u16(3 * 100 + 1).u32(self.offer.what.id)),
                ("an item's detail", self._TEMPLATE, Wire().u32(self.offer.what.id)),
                ("a trader's goods", self._GOODS, Wire().u64(self.trader()).u32(0)),
                ("a turned card's detail", self._CARD, Wire().u8(0)),
                ("the finals, first looked at", 0x5C3E, Wire()),
            ]:
                with self.subTest(name):
                    result, reply = self.ask(message_id, body)
                    self.assertEqual(result, 0, reply)
            self.assertEqual(self.ask(self._BUY, buy), (1, refused))
        with contextlib.redirect_stderr(io.StringIO()) as said:
            self.assertEqual(self.ask(self._BUY, buy)[0], 0)
        self.assertEqual(self.role.diamonds, 50_000 - self.offer.price)
        self.assertIn("can be written again", said.getvalue())

    def test_on_a_full_disk_a_fight_goes_on_and_its_figures_are_written_with_the_next_write(self):
        from sample.server.features import combat
        from sample.server.features.maps import open_stage
        from sample.server.stage import Hero, Monster, Vitals
        from sample.world import FIELD

        full = OSError(errno.ENOSPC, "No space left on device")
        refused = Wire().str("The server cannot save that (No space left on device).").data
        buy, goblin = (self._BUY, Wire().u16(3 * 100 + 1, 1)), None

        def turn(*requests, struck=False):
            """What the player is told of a turn of the event loop: his requests, and the goblin's blow if `struck`."""

            async def run():
                for message_id, body in requests:
                    self.player.dispatch(Request.of(message_id, body))
                if struck:
                    combat.hurt(goblin, self.player.hero, 100)
                await asyncio.sleep(0)

            self.writer.frames.clear()
            asyncio.run(run())
            self.assertEqual(the_realm.faults, [])
            return {message_id: (result, body) for message_id, result, body in self.writer.frames}

        # He comes into the game on a world written before it kept his figures, and a refusal leaves them his role's.
        self.player.hero.stage.remove(self.player.hero)
        del self.role.kept[Vitals]
        the_realm.commit()
        with mock.patch.object(Folder, "write", side_effect=full), contextlib.redirect_stderr(io.StringIO()):
            hero = self.player.hero = Hero(self.role, self.player)
            self.assertEqual(turn(buy), {self._BUY + 1: (1, refused)})
        self.assertIs(self.role[Vitals], hero.vitals)

        open_stage(FIELD.id).admit(self.player, FIELD.monsters[0].position)
        goblin = min(hero.stage.all(Monster), key=hero.distance_to)
        goblin.hp = goblin.max_hp = 1_000_000  # so that no blow fells it, which the world would keep
        attack = (0x9102, Wire().u64(goblin.id).u32(combat.normal_attack(self.role).id))
        turn(attack)
        hp, soul, goblin_hp = hero.hp, hero.soul, goblin.hp
        with mock.patch.object(Folder, "write", side_effect=full), contextlib.redirect_stderr(io.StringIO()):
            # The hero's blow and the goblin's, where the world holds nothing else that changed.
            told = turn(attack, struck=True)
            self.assertEqual(told[0x9103], (0, Wire().u32(soul + combat.SOUL_PER_HIT, 100).data))
            self.assertEqual((told[0x9106][0], told[0x9105][0]), (0, 0), "each blow is told")
            self.assertLess(goblin.hp, goblin_hp)
            self.assertEqual((hero.hp, hero.soul), (hp - 100, soul + combat.SOUL_PER_HIT))
            # A turn that changes the world beside them is refused whole, and what it told of undone.
            told = turn(buy, struck=True)
            self.assertEqual(told, {self._BUY + 1: (1, refused)})
            self.assertEqual((hero.hp, self.role.diamonds), (hp - 100, 50_000))
        with contextlib.redirect_stderr(io.StringIO()):
            turn(struck=True)
        kept = record.decode(the_realm.folder.read(the_realm.world)).roles[1001][Vitals]
        self.assertEqual((kept.hp, kept.soul), (hp - 200, soul + combat.SOUL_PER_HIT))

    def test_on_a_full_disk_a_hero_who_falls_is_seen_to_fall_and_comes_back_whole_in_town(self):
        from sample.server.features import combat, hud
        from sample.server.features.maps import open_stage
        from sample.server.stage import Monster, Vitals
        from sample.world import FIELD, TOWN

        full = OSError(errno.ENOSPC, "No space left on device")
        refused = Wire().str("The server cannot save that (No space left on device).").data
        revive, revived, fallen, revival_offered, came_back = 0x3701, 0x3707, 0x9903, 0x3700, 0x2007

        def turn(do):
            """What the player is told of a turn of the event loop in which `do` runs."""

            async def run():
                do()
                await asyncio.sleep(0)

            self.writer.frames.clear()
            asyncio.run(run())
            self.assertEqual(the_realm.faults, [])
            return {message_id: (result, body) for message_id, result, body in self.writer.frames}

        def enter():
            """A login of the role on a new connection, after the account's check."""
            self.player.leave_game()
            self.writer = Writer()
            self.player = Player(self.writer)
            self.player.role = self.role
            the_realm.players.add(self.player)
            self.player.send(came_back)
            hooks.emit("entering_game", self.player)

        def felled():
            """A goblin's fatal blow in the meadow."""
            open_stage(FIELD.id).admit(self.player, FIELD.monsters[0].position)
            hero = self.player.hero
            goblin = min(hero.stage.all(Monster), key=hero.distance_to)
            told = turn(lambda: combat.hurt(goblin, hero, hero.hp))
            self.assertEqual(told[fallen], (0, Wire().u64(hero.id).data), "the game sees him fall")
            self.assertEqual(told[revival_offered][0], 0, "and offers his revival")
            self.assertEqual((hero.hp, self.role.map_id), (0, FIELD.id))
            return hero

        def kept():
            role = record.decode(the_realm.folder.read(the_realm.world)).roles[self.role.id]
            return role[Vitals].hp, role.map_id

        # A role that has played before, last written in the meadow.
        self.addCleanup(lambda: the_realm.players.discard(self.player))
        turn(enter)
        open_stage(FIELD.id).admit(self.player, FIELD.monsters[0].position)
        the_realm.commit()
        written = kept()
        self.assertEqual(written, (self.player.hero.max_hp, FIELD.id))
        with mock.patch.object(Folder, "write", side_effect=full), contextlib.redirect_stderr(io.StringIO()):
            # The revival on the spot costs diamonds, a change beside his figures: it is refused whole, and he lies
            # where he fell, as the game was told.
            hero = felled()
            self.assertEqual(
                turn(lambda: self.player.dispatch(Request.of(revive, Wire().u8(hud.ON_THE_SPOT)))),
                {revived: (1, refused)},
            )
            self.assertEqual((hero.hp, hero.stage.map.id, self.role.diamonds), (0, FIELD.id, 50_000))
            # The free one takes him home whole, where his role says that he stands.
            told = turn(lambda: self.player.dispatch(Request.of(revive, Wire().u8(0))))
            self.assertEqual(told[revived], (0, Wire().u8(0).data))
            self.assertEqual((hero.hp, hero.stage.map.id, self.role.map_id), (hero.max_hp, TOWN.id, TOWN.id))

            # One who falls and leaves before he chooses comes back at his next login whole, in town.
            hero = felled()
            turn(enter)
            self.assertEqual(self.writer.frames[0][:2], (came_back, 0))
            hero = self.player.hero
            self.assertEqual((hero.hp, hero.stage.map.id, self.role.map_id), (hero.max_hp, TOWN.id, TOWN.id))
            self.assertEqual(kept(), written, "the disk has what it had")
        with contextlib.redirect_stderr(io.StringIO()):
            turn(lambda: combat.hurt(hero, hero, 100))
        self.assertEqual(kept(), (hero.max_hp - 100, TOWN.id), "and the next write takes where he stands")

    def test_on_a_full_disk_an_answer_that_the_game_waits_no_reply_to_is_refused_as_a_tip(self):
        from sample.server.features import teams
        from sample.server.features.friends import ANN
        from sample.server.hooks import TIP, tip
        from in_game import request

        async def turn():
            self.player.dispatch(request(0xD01A, Wire().u32(ANN.id)))
            await asyncio.sleep(0)

        full = OSError(errno.ENOSPC, "No space left on device")
        with mock.patch.object(Folder, "write", side_effect=full), contextlib.redirect_stderr(io.StringIO()):
            self.writer.frames.clear()
            asyncio.run(turn())
        told = tip("The server cannot save that (No space left on device).").data
        self.assertEqual(self.writer.frames, [(TIP, 0, told)])
        self.assertEqual(self.role[teams.Team].leader, "")


class FullDiskMapTest(unittest.TestCase):
    """On a full disk the game and the server stand on the same map, whichever way the hero goes from one to another:
    a change of map whose turn changes nothing else goes on, as a step does; one that comes with a change that the
    world must keep, as a purchase or its own price, is refused whole, and the hero stays where the game shows him."""

    _ENTRY, _BUY = 0x9001, 0x4E06
    _REFUSED = "The server cannot save that (No space left on device)."
    _FULL = OSError(errno.ENOSPC, "No space left on device")

    def setUp(self):
        from sample.server.features import arena, dungeons, guild, hud, shop, trade  # noqa: F401, the handlers asked
        from sample.server.features.maps import open_stage
        from sample.server.features.role import Standing
        from sample.world import TOWN

        self.role = _dee_in_a_new_world(self)
        ravens = the_realm[guild.Guilds].by_id[7001]
        ravens.members[self.role.id] = guild.Member(self.role.id, "Dee", 45, 1, 0, guild.LEADER)
        self.role[Standing].guild_id = ravens.id
        self.ravens = ravens
        the_realm.commit()
        self.writer = Writer()
        self.player = Player(self.writer)
        self.player.role = self.role
        the_realm.players.add(self.player)
        self.addCleanup(lambda: self.player.leave_game())
        self.told = []
        """Every frame that the game has been sent."""
        self.turn(lambda: hooks.emit("entering_game", self.player))
        self.assertEqual(self.player.hero.stage, open_stage(TOWN.id))

    def turn(self, *steps, disk=None, seconds=0):
        """Runs each step in one turn of the event loop, as the requests of one read and the timers due then, with
        the disk failing so if `disk`, and the timers due in the `seconds` after it; gives what the player was told."""

        async def run():
            for step in steps:
                step()
            for _ in range(3):
                await asyncio.sleep(0)
            await asyncio.sleep(seconds)

        self.writer.frames.clear()
        with mock.patch.object(Folder, "write", side_effect=disk), contextlib.redirect_stderr(io.StringIO()):
            asyncio.run(run())
        self.assertEqual(the_realm.faults, [])
        self.told += self.writer.frames
        return list(self.writer.frames)

    def ask(self, message_id, body=Wire()):
        return lambda: self.player.dispatch(Request.of(message_id, body))

    def later(self, function):
        """What a timer of the player's does, such as the arena's match."""
        return lambda: self.player.later(0, function, self.player)

    def game_map(self):
        """The map type and id of the last map that the game was told to enter."""
        body = next(body for message_id, result, body in reversed(self.told) if message_id == self._ENTRY)
        return body[15], int.from_bytes(body[16:18], "little")

    def connection(self):
        """What the connection keeps, by kind."""
        return {kind: dict(vars(each)) for kind, each in vars(self.player).get("kept", {}).items()}

    def stands(self):
        """Where the server's stage holds the hero, once it is plain that he stands on it alone."""
        hero = self.player.hero
        self.assertIs(hero.stage.units.get(hero.id), hero)
        return hero.stage.map_type, hero.stage.map.id

    def ways(self):
        """Each way from map to map: the name of the function that serves it, how the hero is brought where it
        begins, with room on the disk, and its turn."""
        from sample.server.features import arena
        from sample.server.features.maps import open_stage
        from sample.server.features.trade import VICTIMS
        from sample.world import FIELD, TOWN

        robbed = Wire().u32(VICTIMS[0][1].id).u8(0).u32(0)  # the rob request names the caravan by its owner

        def stand(map_id, position=None):
            return lambda: open_stage(map_id).admit(self.player, position)

        def fallen():
            stand(FIELD.id)()
            self.player.hero.hp = 0

        def queued():
            self.player.role[arena.Duelling].queued = True
            self.player.role[arena.Duelling].queues += 1

        def applied():
            self.ravens.strongholds = {"applied": 31, "fight_at": 0}

        stronghold = self.ask(0x3892, Wire().u32(31))
        portal = TOWN.portals[0]
        tile = Wire().u16(portal.position[0] // 32, portal.position[1] // 32).u8(0)
        dungeon = Wire().u32(1).u8(1).u32(0).u8(1)  # the hard one, for its fee
        return [
            ("maps.take_portal", stand(TOWN.id, portal.position), [self.ask(0x9004, tile)]),
            # The world map's travel asks the way, walks to the portal at its end and takes it.
            (
                "maps.route",
                stand(TOWN.id),
                [self.ask(0x9300, Wire().u16(FIELD.id).u8(0).u16(0, 0)), self.ask(0x9004, tile)],
            ),
            ("hud.revive", fallen, [self.ask(0x3701, Wire().u8(0))]),
            ("hud.go_to_town", stand(FIELD.id), [self.ask(0x5004)]),
            ("dungeons.enter", stand(TOWN.id), [self.ask(0x4304, dungeon)]),
            ("dungeons.leave", lambda: self.ask(0x4304, dungeon)(), [self.ask(0x430B)]),
            (
                "arena._match",
                queued,
                [self.later(lambda player: arena._match(player, player.role[arena.Duelling].queues))],
            ),
            (
                "arena.leave_arena",
                lambda: (queued(), arena._match(self.player, self.role[arena.Duelling].queues)),
                [self.ask(0x5C2B)],
            ),
            ("arena._battlefield", stand(TOWN.id), [self.later(arena._battlefield)]),
            ("arena.leave_battlefield", lambda: arena._battlefield(self.player), [self.ask(0x5C0F)]),
            ("trade.rob", stand(TOWN.id), [self.ask(0xD083, robbed)]),
            ("trade.leave", lambda: self.ask(0xD083, robbed)(), [self.ask(0x6A06)]),
            ("guild.enter_fortress_battle", stand(TOWN.id), [self.ask(0x38B1, Wire().u64(7002))]),
            ("guild.leave_fortress_battle", lambda: self.ask(0x38B1, Wire().u64(7002))(), [self.ask(0x38B7)]),
            ("guild.enter_stronghold_battle", lambda: (stand(TOWN.id)(), applied()), [stronghold]),
            ("guild.leave_stronghold", lambda: (applied(), stronghold()), [self.ask(0x389A)]),
        ]

    def test_every_way_from_map_to_map_leaves_the_game_and_the_stage_on_one_map(self):
        buy = self.ask(self._BUY, Wire().u16(3 * 100 + 1, 1))
        outcomes = {}
        for name, begin, steps in self.ways():
            for bought in (False, True):
                with self.subTest(name, with_a_purchase=bought):
                    self.turn(begin)
                    before, diamonds, kept = self.stands(), self.role.diamonds, self.connection()
                    self.assertEqual(self.game_map(), before)
                    told = self.turn(*([buy] if bought else []), *steps, disk=self._FULL)
                    self.assertEqual(self.game_map(), self.stands(), "the game and the server stand apart")
                    self.assertEqual(self.role.diamonds, diamonds, "what he paid for was kept")
                    if self.stands() == before:
                        said = [body for message_id, result, body in told if result or message_id == hooks.TIP]
                        self.assertTrue(any(self._REFUSED.encode() in body for body in said), "nothing told why")
                        self.assertEqual(self.connection(), kept, "the connection holds what the move did")
                    outcomes[name, bought] = self.stands() != before
        # What costs nothing and changes only where he stands goes on; what the world must keep beside it is refused.
        self.assertEqual(
            {name for (name, bought), went in outcomes.items() if went and not bought},
            {
                "maps.take_portal",
                "maps.route",
                "hud.revive",
                "hud.go_to_town",
                "dungeons.leave",
                "arena.leave_arena",
                "arena._battlefield",
                "arena.leave_battlefield",
                "trade.leave",
                "guild.enter_fortress_battle",
                "guild.leave_fortress_battle",
                "guild.leave_stronghold",
            },
        )
        # A purchase that another request of the same read asked for is refused alone: the move is its own turn.
        self.assertEqual(
            {name for (name, bought), went in outcomes.items() if went and bought},
            {name for (name, bought), went in outcomes.items() if went and not bought},
        )

    def test_the_pet_stays_beside_the_hero_on_the_map_where_the_game_shows_them(self):
        from sample.server.features import pets
        from sample.server.features.maps import open_stage
        from sample.world import FIELD, TOWN

        portal = TOWN.portals[0]
        tile = Wire().u16(portal.position[0] // 32, portal.position[1] // 32).u8(0)
        for name, steps, went in (
            # The hard dungeon's fee is refused with the entry; a portal on foot changes only where he stands.
            ("a refused entry", [self.ask(0x4304, Wire().u32(1).u8(1).u32(0).u8(1))], False),
            ("a portal", [self.ask(0x9004, tile)], True),
        ):
            with self.subTest(name):
                card = self.role[pets.Pets].cards[0]
                card.on_altar = True
                self.turn(
                    lambda: open_stage(TOWN.id).admit(self.player, portal.position),
                    self.ask(0x6606, Wire().u64(card.id).u8(1)),
                )
                town, pet = open_stage(TOWN.id), self.player[pets.Following].pet
                self.assertIs(town.units.get(pet.id), pet)
                where = pet.position
                self.turn(*steps, disk=self._FULL)
                self.assertEqual(self.game_map(), self.stands())
                stage, following = self.player.hero.stage, self.player[pets.Following].pet
                self.assertIs(stage, open_stage(FIELD.id) if went else town)
                self.assertIs(following.stage, stage)
                self.assertIs(stage.units.get(following.id), following)
                # One pet of his, wherever he stands; the one left behind has gone from the town.
                his = [
                    unit
                    for each in (town, open_stage(FIELD.id))
                    for unit in each.units.values()
                    if isinstance(unit, pets.WorldPet) and unit.owner is self.player.hero
                ]
                self.assertEqual(his, [following])
                if not went:
                    self.assertIs(following, pet)
                    self.assertEqual(pet.position, where)

    def test_an_entry_to_the_game_refused_with_its_turn_leaves_the_role_out_of_the_game(self):
        from sample.server.features.maps import open_stage
        from sample.world import TOWN

        self.turn(self.player.leave_game)
        self.player = Player(self.writer)
        self.player.account = "ann"
        entry = Wire().str("ann").data + bytes(10)
        enter = lambda: self.player.dispatch(Request.of(0x2006, entry, self.role.id))  # noqa: E731
        for room in (False, True):
            with self.subTest(room=room):
                # With the gold that something else of its turn spent, which the world must keep.
                told = self.turn(
                    lambda: setattr(self.role, "gold", self.role.gold - 1), enter, disk=None if room else self._FULL
                )
                self.assertEqual(told[0][:2], (0x2007, 0 if room else 1))
                self.assertEqual(self.player in the_realm.players, room)
                hero = self.player.hero
                self.assertEqual(hero.stage is open_stage(TOWN.id), room)
                self.assertEqual(hero.id in open_stage(TOWN.id).units, room)
        self.assertEqual(self.role.gold, 2_000_000 - 1)

    def test_a_first_entry_to_the_game_on_a_full_disk_makes_its_records_and_writes_them_when_it_can(self):
        """A role of an account that has never entered the game gets there on a full disk, though its entry makes the
        records of a dozen features: they hold what their first use made, and go to the disk with the next write;
        a record that a request changed beyond its making is refused as any change is."""
        from sample.server.features import guide, vip
        from sample.server.features.maps import open_stage
        from sample.world import TOWN

        self.turn(self.player.leave_game)
        eve = the_realm.roles[1002] = Role(1002, "ann", 1, "Eve", profession=1, sex=0)
        the_realm.commit()
        self.player = Player(self.writer)
        self.player.account = "ann"
        entry = Wire().str("ann").data + bytes(10)
        told = self.turn(lambda: self.player.dispatch(Request.of(0x2006, entry, eve.id)), disk=self._FULL)
        self.assertEqual(told[0][:2], (0x2007, 0))
        self.assertIn(self.player, the_realm.players)
        self.assertIs(self.player.hero.stage, open_stage(TOWN.id))
        self.assertIn(vip.Vip, eve.kept)
        # The end of a lesson, which the world must keep, is refused; the records made stand. The game waits for no
        # reply to it: the refusal is a tip, the one word that it shows whatever it waits for.
        self.assertNotIn(guide.Lessons, eve.kept)
        told = self.turn(self.ask(0x341A, Wire().u32(guide.FORCED_GUIDE)), disk=self._FULL)
        self.assertNotIn(guide.Lessons, eve.kept)
        self.assertEqual([message_id for message_id, _, _ in told], [hooks.TIP])
        self.assertIn(self._REFUSED.encode(), told[0][2])
        self.turn(the_realm.commit)
        saved = record.decode(the_realm._kept, type(the_realm.saved)).roles[eve.id]
        self.assertEqual(set(saved.kept) - {guide.Lessons}, set(eve.kept) - {guide.Lessons})

    def test_the_turn_of_the_day_refuses_nothing_on_a_full_disk_and_is_written_with_the_next_write(self):
        """The counts of a day start again whether or not the world can be written, and what the day allows is then
        refused only for what it costs."""
        from sample.server.daily import DAY, today
        from sample.server.features import dungeons

        self.role[dungeons.Delving].top_ups = 0
        self.turn(the_realm.commit)
        top_ups = lambda: self.role[dungeons.Delving].top_ups  # noqa: E731, through the door of its day
        view, buy = self.ask(0x431B, Wire().u8(0)), self.ask(0x431B, Wire().u8(1))
        with mock.patch("time.time", return_value=(today() + 1) * DAY + 1):
            told = self.turn(view, disk=self._FULL)
            self.assertEqual(told[-1][:2], (0x431C, 0))
            self.assertEqual(top_ups(), dungeons.TOP_UPS)
            told = self.turn(buy, disk=self._FULL)
            self.assertEqual(told[-1][:2], (0x431C, 1))
            self.assertEqual(top_ups(), dungeons.TOP_UPS)
            self.turn(view)
        saved = record.decode(the_realm._kept, type(the_realm.saved)).roles[self.role.id][dungeons.Delving]
        self.assertEqual((saved.day, saved.top_ups), (today() + 1, dungeons.TOP_UPS))

    def test_a_move_that_another_write_took_is_told_though_the_rest_of_its_turn_is_refused(self):
        """As a form's write, between the move and a purchase of the same turn that the filled disk then refuses."""
        from sample.server.features.maps import open_stage
        from sample.world import FIELD, TOWN

        portal = TOWN.portals[0]
        tile = Wire().u16(portal.position[0] // 32, portal.position[1] // 32).u8(0)
        full = []

        def write(*_arguments, **_options):
            if full:
                raise self._FULL

        self.turn(lambda: open_stage(TOWN.id).admit(self.player, portal.position))
        diamonds = self.role.diamonds
        told = self.turn(
            self.ask(0x9004, tile),
            the_realm.commit,
            lambda: full.append(True),
            self.ask(self._BUY, Wire().u16(3 * 100 + 1, 1)),
            disk=write,
        )
        self.assertEqual((self.game_map(), self.stands()), ((0, FIELD.id), (0, FIELD.id)))
        self.assertIn((0x9005, 0), [frame[:2] for frame in told])
        self.assertEqual(self.role.diamonds, diamonds)
        self.assertTrue(any(result and self._REFUSED.encode() in body for _, result, body in told))

    def test_what_a_refused_move_set_to_follow_it_never_comes(self):
        """A stronghold's battle, whose entry is refused with the guild's claim on it, sends no scores or result of a
        battle that was never fought to the hero, who still stands in town; with room, they come."""
        from sample.server.features import guild
        from sample.server.features.maps import open_stage
        from sample.world import TOWN

        battle = (0x3897, 0x3899)
        enter = self.ask(0x3892, Wire().u32(31))
        for disk in (self._FULL, None):
            with self.subTest(full=bool(disk)):
                self.turn(lambda: open_stage(TOWN.id).admit(self.player))
                self.ravens.strongholds = {"applied": 31, "fight_at": 0}
                the_realm.commit()
                with mock.patch.object(guild, "RESULT_WAIT_SECONDS", 1.05):
                    told = self.turn(enter, disk=disk, seconds=1.1)
                self.assertEqual(self.game_map(), self.stands())
                self.assertEqual(self.stands() == (0, TOWN.id), bool(disk))
                heard = [message_id for message_id, _, _ in told if message_id in battle]
                self.assertEqual(heard, [] if disk else [0x3897, 0x3899])

    def test_a_queue_for_a_duel_ends_in_its_match_or_is_refused_in_its_own_reply(self):
        """The game that was told it queues waits for the match, and no word but the match ends its wait: a disk that
        filled meanwhile takes the hero to the court all the same, with the mercenary who rests for the duel; a queue
        that the disk cannot take is refused at once, in the reply that the game's wait shows, and no match follows;
        one left on a full disk finds nobody."""
        from sample.server.features import arena, mercenaries
        from sample.looks import MercenaryLook

        wren = mercenaries.Mercenary(MercenaryLook.HUNTRESS, state=mercenaries.IN_BATTLE)
        self.role[mercenaries.Roster][wren.id] = wren
        the_realm.commit()
        queue, leave = self.ask(0x5C19, Wire().u64(0).u8(0)), self.ask(0x5C21, Wire().u8(4))
        writes = []

        def filling(*_arguments, **_options):
            """A disk that takes the first write of the turn and fills then."""
            writes.append(True)
            if len(writes) > 1:
                raise self._FULL

        def heard(told):
            return [(message_id, result) for message_id, result, _ in told if message_id in (0x5C20, 0x5C22, 0x5C31)]

        with mock.patch.object(arena, "MATCHED_AFTER", 0.05):
            told = self.turn(queue, disk=filling, seconds=0.2)
            self.assertEqual(heard(told), [(0x5C20, 0), (0x5C31, 0)])
            self.assertFalse([body for message_id, _, body in told if message_id == hooks.TIP], "a refusal told")
            self.assertEqual(self.game_map(), self.stands())
            self.assertEqual(self.stands()[0], arena.ARENA)
            self.assertEqual((wren.state, wren.aside), (mercenaries.FREE, True))
            self.turn(self.ask(0x5C2B))
            self.assertEqual(self.stands()[0], 0)

            told = self.turn(queue, disk=self._FULL, seconds=0.2)
            self.assertEqual(heard(told), [(0x5C20, 1)])
            self.assertIn(self._REFUSED.encode(), told[0][2])
            self.assertEqual(self.stands()[0], 0)

            told = self.turn(queue, lambda: writes.clear(), seconds=0)
            told = self.turn(leave, disk=self._FULL, seconds=0.2)
            self.assertEqual(heard(told), [(0x5C22, 0)])
            self.assertEqual(self.stands()[0], 0)
        self.turn(the_realm.commit)

    def test_the_watch_for_visits_goes_on_past_a_visit_that_the_disk_refused(self):
        """A visit counted on a full disk is refused with its turn, but the watch that counts visits follows nothing
        that was refused: it goes on, and counts the visit once the world can be written again."""
        import time

        from sample.server.features import quests

        task = quests.TASKS[4]
        self.assertEqual((task.verb, task.place[0].id), ("Visit", self.stands()[1]))
        journal = self.role[quests.Journal]
        journal.progress[task.id] = 0
        self.turn(the_realm.commit)
        self.player.hero.position = task.place[1].position
        room_at = time.monotonic() + 1.75  # the watch's first three looks are refused, its fourth finds room

        def disk(*_arguments, **_options):
            if time.monotonic() < room_at:
                raise self._FULL

        told = self.turn(self.ask(0x271A), disk=disk, seconds=2.4)
        tips = [body for message_id, _, body in told if message_id == hooks.TIP]
        self.assertEqual([self._REFUSED.encode() in body for body in tips], [True], "told once, not at every look")
        self.assertEqual(journal.progress[task.id], 1)
        self.assertIn(0x271C, [message_id for message_id, _, _ in told])

    def test_a_turn_refused_beside_others_undoes_only_what_it_did_itself(self):
        """Turns that share one write on a full disk: a potion's, which uses up the potion and heals, is refused with
        what it set to follow it; the opponent's blow beside it stands, with his next blow, and a duel's count-down
        that changed nothing goes off too."""
        hero, followed = self.player.hero, []
        hero.hp = 100
        self.turn(the_realm.commit)
        gold = self.role.gold

        def potion(player):
            player.role.gold -= 1
            player.hero.hp += 50
            player.later(0, lambda: followed.append("healed"))

        def blow(player):
            player.hero.hp -= 10
            player.later(0, lambda: followed.append("next blow"))

        def count_down(player):
            player.later(0, lambda: followed.append("fight"))

        told = self.turn(self.later(potion), self.later(blow), self.later(count_down), disk=self._FULL, seconds=0.05)
        self.assertEqual(sorted(followed), ["fight", "next blow"])
        self.assertEqual((self.role.gold, hero.hp), (gold, 90))
        tips = [body for message_id, _, body in told if message_id == hooks.TIP]
        self.assertEqual([self._REFUSED.encode() in body for body in tips], [True], "the potion's refusal alone")

    def test_a_match_that_the_disk_took_the_queue_of_goes_on_beside_a_refused_purchase(self):
        from sample.server.features import arena

        duelling = self.role[arena.Duelling]
        duelling.queued, duelling.queues = True, duelling.queues + 1
        self.turn(the_realm.commit)
        diamonds, buy = self.role.diamonds, self.ask(self._BUY, Wire().u16(3 * 100 + 1, 1))
        match = self.later(lambda player: arena._match(player, duelling.queues))
        # The purchase is read as the match's timer goes off: one write for both.
        told = self.turn(match, lambda: asyncio.get_running_loop().call_soon(buy), disk=self._FULL, seconds=0.05)
        self.assertEqual((self.game_map(), self.stands()[0]), ((arena.ARENA, self.stands()[1]), arena.ARENA))
        self.assertIn(0x5C31, [message_id for message_id, _, _ in told])
        self.assertEqual(self.role.diamonds, diamonds)
        self.assertIn((self._BUY + 1, 1), [frame[:2] for frame in told])
        self.turn(self.ask(0x5C2B))

    def test_a_form_of_the_account_service_is_refused_for_its_own_change_beside_a_blow(self):
        """A form posted to the account service after the opponent's blow shares its write: the new account is refused
        with status 2, and the blow stands with his next blow."""
        from sample.server import http

        hero, followed, answers = self.player.hero, [], []
        hero.hp, accounts = 100, dict(the_realm[Accounts])
        self.turn(the_realm.commit)

        def blow(player):
            player.hero.hp -= 10
            player.later(0, lambda: followed.append("next blow"))

        def form():
            answers.append(http._answer_saved(http.HttpRequest("POST", "/", "", {}, b"type=46")))

        def after_the_blow():
            # The form is read after the blow's timer went off and before their write.
            loop = asyncio.get_running_loop()
            loop.call_soon(loop.call_soon, form)

        self.turn(self.later(blow), after_the_blow, disk=self._FULL, seconds=0.05)
        self.assertEqual((followed, hero.hp), (["next blow"], 90))
        ((_, _, body),) = answers
        self.assertIn(b"<status>2</status>", body)
        self.assertEqual(dict(the_realm[Accounts]), accounts, "the guest's account was kept")

    def test_what_a_refused_request_set_to_follow_it_never_comes(self):
        """An order of diamonds, refused on a full disk, is never credited a moment later, though the disk has room by
        then; with room, it is."""
        from sample.server.features import recharge

        order = self.ask(0x4CBA, Wire().u32(recharge.CARDS[1][1]).u16(0).u32(1))
        for full in (True, False):
            with self.subTest(full=full):
                writes = []

                def write(*_arguments, **_options):
                    writes.append(True)
                    if full and len(writes) == 1:
                        raise self._FULL

                diamonds = self.role.diamonds
                told = self.turn(order, disk=write, seconds=1.1)
                self.assertEqual(told[0][:2], (0x4CBB, 1 if full else 0))
                credited = [message_id for message_id, _, _ in told if message_id == 0x4A06]
                self.assertEqual(credited, [] if full else [0x4A06])
                self.assertEqual(self.role.diamonds, diamonds + (0 if full else recharge.CARDS[1][2]))

    def _a_mercenary_aside_for_a_duel(self):
        """Wren, the hero's mercenary in battle, stands aside for the duel that he is matched to."""
        from sample.server.features import arena, mercenaries
        from sample.looks import MercenaryLook

        wren = mercenaries.Mercenary(MercenaryLook.HUNTRESS, state=mercenaries.IN_BATTLE)
        self.role[mercenaries.Roster][wren.id] = wren
        duelling = self.role[arena.Duelling]
        self.turn(lambda: setattr(duelling, "queued", True), lambda: arena._match(self.player, duelling.queues))
        self.assertEqual((wren.state, wren.aside), (mercenaries.FREE, True))
        return wren

    def _back_in_battle_in_the_world_and_on_the_disk_after_the_next_write(self, wren):
        from sample.server.features import mercenaries

        self.assertEqual((wren.state, wren.aside), (mercenaries.IN_BATTLE, False))
        self.turn(the_realm.commit)
        saved = record.decode(the_realm._kept, type(the_realm.saved)).roles[self.role.id][mercenaries.Roster]
        self.assertEqual((saved[wren.id].state, saved[wren.id].aside), (mercenaries.IN_BATTLE, False))

    def test_a_mercenary_who_stood_aside_for_a_duel_lets_him_leave_it_and_come_back_on_a_full_disk(self):
        """Her return to the fight beside him follows where he stands, as his place does: the world can make it at its
        next write, and makes it again at his next entry if it never could."""
        from sample.server.features import arena, mercenaries
        from sample.server.features.maps import open_stage
        from sample.world import TOWN

        wren = self._a_mercenary_aside_for_a_duel()
        self.assertEqual(self.stands()[0], arena.ARENA)
        # Sent to rest after the duel, by the player's word, which the world must keep: refused, she stays aside.
        told = self.turn(self.ask(0x6E80, Wire().u64(wren.id).u8(1)), disk=self._FULL)
        self.assertEqual([frame[:2] for frame in told], [(0x6E81, 1)])
        self.assertEqual((wren.state, wren.aside), (mercenaries.FREE, True))

        self.turn(self.ask(0x5C2B), disk=self._FULL)
        self.assertEqual(self.game_map(), self.stands())
        self.assertIs(self.player.hero.stage, open_stage(TOWN.id))
        self.assertEqual((wren.state, wren.aside), (mercenaries.IN_BATTLE, False))

        # Left with her aside, as a server stopped before it could write her return leaves her, by one who had been in
        # the game before, whose records of it are made.
        entry = Wire().str("ann").data + bytes(10)
        for disk in (None, self._FULL):
            wren.state, wren.aside = mercenaries.FREE, True
            self.turn(self.player.leave_game)
            self.player = Player(self.writer)
            self.player.account = "ann"
            told = self.turn(lambda: self.player.dispatch(Request.of(0x2006, entry, self.role.id)), disk=disk)
            self.assertEqual(told[0][:2], (0x2007, 0))
        self.assertIn(self.player, the_realm.players)
        # Written with the next write that can be made.
        self._back_in_battle_in_the_world_and_on_the_disk_after_the_next_write(wren)

    def test_a_leave_of_the_game_read_beside_a_refused_purchase_stands_for_its_own_turn(self):
        """The connection closes in the read of a purchase that the disk refuses: the leave is a turn of its own, so
        the mercenary who stood aside for the duel that he leaves is back in battle, and on the disk with the next
        write, while the purchase alone is refused."""
        wren = self._a_mercenary_aside_for_a_duel()
        diamonds = self.role.diamonds
        told = self.turn(self.ask(self._BUY, Wire().u16(3 * 100 + 1, 1)), self.player.leave_game, disk=self._FULL)
        self.assertIn((self._BUY + 1, 1), [frame[:2] for frame in told])
        self.assertEqual(self.role.diamonds, diamonds)
        self.assertNotIn(self.player, the_realm.players)
        self._back_in_battle_in_the_world_and_on_the_disk_after_the_next_write(wren)

    def test_a_duel_lost_by_a_leave_on_a_full_disk_stays_lost_and_goes_to_the_disk_with_the_next_write(self):
        """The connection closes after "Fight!" in a read whose write the disk refuses: the duel's loss is a figure of
        play, which stands with the court left, in the world that the game is later told of and on the disk once it
        has room, whether the leave is read beside a refused purchase, alone, or after a turn that told nothing and
        is refused for its own change; so does the exit's."""
        from sample.server.features import arena

        buy = self.ask(self._BUY, Wire().u16(3 * 100 + 1, 1))
        leave, exit_ = self.player.leave_game, self.ask(0x5C2B)
        duelling = self.role[arena.Duelling]

        def silent():
            # A turn of the same read that changes what the world must keep and tells nothing.
            with self.player._turn():
                self.role.gold -= 1

        for name, steps in (
            ("beside a refused purchase", [buy, leave]),
            ("alone", [leave]),
            ("after a change that told nothing", [silent, leave]),
            ("the exit after a change that told nothing", [silent, exit_]),
        ):
            with self.subTest(name):
                if self.player not in the_realm.players:
                    self.player.role = self.role
                    the_realm.players.add(self.player)
                    self.turn(lambda: hooks.emit("entering_game", self.player))
                duelling.queued, duelling.queues = True, duelling.queues + 1
                self.turn(lambda: arena._match(self.player, duelling.queues))
                self.turn(self.ask(0x9012, Wire().u32(0)), lambda: arena._begin(self.player))  # the court held
                self.assertTrue(self.player.hero.stage.rivals_fight)
                self.player.hero.hp -= 1  # the opponent ahead, whom a lost connection loses to
                self.turn(the_realm.commit)
                score, gold, diamonds = duelling.score, self.role.gold, self.role.diamonds
                self.turn(*steps, disk=self._FULL)
                self.assertIsNone(self.player[arena.Duel].court)
                self.assertEqual((self.role.gold, self.role.diamonds), (gold, diamonds), "what was refused")
                lost = score + arena.LOST
                self.assertEqual(duelling.score, lost, "the loss is dodged by a full disk")
                self.turn(the_realm.commit)
                kept = record.decode(the_realm._kept, type(the_realm.saved)).roles[self.role.id]
                self.assertEqual((kept[arena.Duelling].score, kept.gold), (lost, gold))

    def test_a_timer_of_the_servers_read_beside_a_refused_purchase_stands_for_its_own_turn(self):
        """The server's own timers (the monsters' turns, the pets', the strollers') share a write with the requests
        read just before them: the goblin's blow stands and is told though the purchase before it is refused."""
        from sample.server import service
        from sample.server.features import combat
        from sample.server.features.maps import open_stage
        from sample.server.stage import Monster
        from sample.world import FIELD

        open_stage(FIELD.id).admit(self.player, FIELD.monsters[0].position)
        hero = self.player.hero
        goblin = min(hero.stage.all(Monster), key=hero.distance_to)
        goblin.position, goblin.enemy = hero.position, hero
        self.turn(the_realm.commit)
        hp, diamonds = hero.hp, self.role.diamonds
        buy = self.ask(self._BUY, Wire().u16(3 * 100 + 1, 1))
        told = self.turn(buy, lambda: service._timer_goes_off(combat.move_fighters), disk=self._FULL)
        self.assertIn((self._BUY + 1, 1), [frame[:2] for frame in told])
        self.assertEqual(self.role.diamonds, diamonds)
        self.assertLess(hero.hp, hp)
        self.assertIn(0x9104, [message_id for message_id, _, _ in told], "the blow is told")
        self.turn(the_realm.commit)
        kept = record.decode(the_realm._kept, type(the_realm.saved)).roles[self.role.id]
        self.assertEqual(kept.kept[type(hero.vitals)].hp, hero.hp)

    def test_a_timer_that_names_no_roles_changes_none_of_them_itself(self):
        """A timer that names no roles as its turn begins (`every(changes_roles=False)`) promises that what it changes
        between the marks of the world is nothing that the world keeps, or only what a turn of its own, begun inside
        it, names: else a full disk would weigh its change as the next turn's. Each such timer goes off in a busy town,
        a pet left behind, the townsfolk out strolling and a goblin striking the hero, and between each two beginnings
        of a turn the world changes only in the roles that the turn that began there named."""
        from sample.server import service
        from sample.server.features import combat, pets, strollers
        from sample.server.features.friends import TOWNSFOLK
        from sample.server.stage import Monster
        from sample.world import FIELD, TILE

        card = self.role[pets.Pets].cards[0]
        card.on_altar = True
        self.turn(self.ask(0x6606, Wire().u64(card.id).u8(1)))
        hero, town = self.player.hero, self.player.hero.stage
        goblin = town.add(Monster(FIELD.monsters[0]))
        goblin.position, goblin.enemy = hero.position, hero
        out = [strollers.come_out(role, strollers.HOMES[0]) for role in TOWNSFOLK]
        self.addCleanup(lambda: [town.remove(unit) for unit in (goblin, *out) if unit.stage is town])
        the_realm.quiet, quiet = False, the_realm.quiet
        self.addCleanup(setattr, the_realm, "quiet", quiet)

        def own_changes(timer):
            """For each turn that the timer's go began, the roles that it named, and whether the world changed beyond
            them until the next turn began or the go ended."""
            marks, begins = [], the_realm.turn_begins

            def marked(roles=None):
                marks.append((None if roles is None else frozenset(roles), record.encode(the_realm.saved)))
                return begins(roles)

            with mock.patch.object(the_realm, "turn_begins", side_effect=marked):
                self.turn(lambda: service._timer_goes_off(timer))
            ends = [world for _, world in marks[1:]] + [record.encode(the_realm.saved)]
            return [
                (named, _without(record.decode(before), named) != _without(record.decode(after), named))
                for (named, before), after in zip(marks, ends)
            ]

        silent = [function for _seconds, function in hooks.timers if hooks.roles_of_timer(function) == ()]
        self.assertEqual(
            {function.__name__ for function in silent}, {"follow_owners", "stroll", "move_fighters"}, "each one's case"
        )
        for timer in silent:
            x, y = hero.position
            hero.position = x + 6 * TILE, y  # the pet falls behind
            goblin.position = hero.position
            hp = self.role[type(hero.vitals)].hp
            with self.subTest(timer.__name__):
                changed = own_changes(timer)
                self.assertEqual(changed[0], (frozenset(), False), "the timer's own turn changed the world")
                self.assertNotIn(None, [named for named, _ in changed], "a turn of its that may change anything")
                self.assertEqual([beyond for _, beyond in changed], [False] * len(changed), changed)
                # Each had something to do.
                if timer is combat.move_fighters:
                    self.assertEqual(changed[1][0], {self.role.id}, "the stage's blows are a turn that names its hero")
                    self.assertLess(self.role[type(hero.vitals)].hp, hp, "the goblin struck")
                elif timer is pets.follow_owners:
                    pet = self.player[pets.Following].pet
                    self.assertEqual(pet.position, pets._beside(hero.position), "the pet followed")
                else:
                    self.assertNotEqual({unit.position for unit in out}, {strollers.HOMES[0]}, "the townsfolk strolled")

    def test_a_pet_at_its_owners_side_stays_there_and_follows_him_when_he_walks_away(self):
        """The pets' timer walks a pet that has fallen behind to its owner's side, and tells nothing of one that stands
        there, as it does where it comes out: an idle player's pet costs his stage no frame at each go."""
        from sample.server import service
        from sample.server.features import pets
        from sample.world import TILE

        card = self.role[pets.Pets].cards[0]
        card.on_altar = True
        self.turn(self.ask(0x6606, Wire().u64(card.id).u8(1)))
        pet, hero = self.player[pets.Following].pet, self.player.hero

        def walks():
            told = self.turn(lambda: service._timer_goes_off(pets.follow_owners))
            return [
                body
                for message_id, _result, body in told
                if message_id == 0x9101 and pet.id.to_bytes(8, "little") in body
            ]

        self.assertEqual(walks(), [], "a pet beside its owner walked to where it stood")
        x, y = hero.position
        hero.position = x + 6 * TILE, y
        self.assertNotEqual(walks(), [], "a pet left behind follows")
        self.assertEqual(pet.position, (x + 4 * TILE, y + TILE))
        self.assertEqual(walks(), [])

    def test_a_hero_whose_connection_closed_beside_a_refused_change_of_map_stands_on_no_map(self):
        """The hard dungeon's entry, whose fee the disk refuses, and the connection lost in the same read: the move is
        put back, but the player has gone, and his hero is not put back on the town for nobody to play."""
        from sample.server.features import pets
        from sample.server.features.maps import open_stage
        from sample.world import TOWN

        town, hero = open_stage(TOWN.id), self.player.hero
        card = self.role[pets.Pets].cards[0]
        card.on_altar = True
        self.turn(self.ask(0x6606, Wire().u64(card.id).u8(1)))
        self.assertIn(self.player[pets.Following].pet.id, town.units)
        enter = self.ask(0x4304, Wire().u32(1).u8(1).u32(0).u8(1))
        self.turn(enter, self.player.leave_game, disk=self._FULL)
        self.assertNotIn(self.player, the_realm.players)
        his = [unit for unit in town.units.values() if unit is hero or getattr(unit, "owner", None) is hero]
        self.assertEqual(his, [], "a hero whom nobody plays stands in the town with his pet")
        self.assertIsNone(hero.stage)

    def test_a_helpers_blow_that_clears_a_dungeon_on_a_full_disk_is_refused_and_says_why(self):
        """A timer of the server's own that gives what the world must keep, as the run's reward when a helper fells the
        last foe, is refused whole on a full disk: the player hears why rather than nothing."""
        from sample.server import service
        from sample.server.features import combat
        from sample.server.features.friends import BORIN
        from sample.server.stage import Monster

        for disk, cleared in ((None, True), (self._FULL, False)):
            with self.subTest(full=bool(disk)):
                self.turn(self.ask(0x4304, Wire().u32(1).u8(0).u32(BORIN.id).u8(0)))
                court = self.player.hero.stage
                (helper,) = court.all(combat.Companion)
                first, second = court.all(Monster)
                first.hp, second.hp, second.position, helper.enemy = 0, 1, helper.position, second
                gold = self.role.gold
                told = self.turn(lambda: service._timer_goes_off(combat.move_fighters), disk=disk)
                self.assertEqual(self.role.gold > gold, cleared)
                self.assertEqual(0x4308 in [message_id for message_id, _, _ in told], cleared, "the run's result")
                tips = [body for message_id, _, body in told if message_id == hooks.TIP]
                self.assertEqual([self._REFUSED.encode() in body for body in tips], [] if cleared else [True])

    def test_the_fighters_of_a_stage_whose_turn_the_disk_refuses_leave_the_blows_of_another_stage_standing(self):
        """One go of the fighters' timer plays every stage: a helper's blow that clears Dee's dungeon, whose reward a
        full disk refuses, drops that stage's blows alone, and a goblin's blow at Eve in the meadow beside it, which
        changes only her figures, is told and kept."""
        from sample.server import service
        from sample.server.features import combat
        from sample.server.features.friends import BORIN
        from sample.server.features.maps import open_stage
        from sample.server.stage import Monster, Vitals
        from sample.world import FIELD

        eve = Player(Writer())
        eve.role = the_realm.roles[1002] = Role(1002, "eve", 1, "Eve", profession=1, sex=0)
        the_realm.players.add(eve)
        self.addCleanup(eve.leave_game)
        self.turn(
            lambda: hooks.emit("entering_game", eve),
            lambda: open_stage(FIELD.id).admit(eve, FIELD.monsters[0].position),
            self.ask(0x4304, Wire().u32(1).u8(0).u32(BORIN.id).u8(0)),
        )
        goblin = min(eve.hero.stage.all(Monster), key=eve.hero.distance_to)
        goblin.position, goblin.enemy = eve.hero.position, eve.hero
        court = self.player.hero.stage
        (helper,) = court.all(combat.Companion)
        first, second = court.all(Monster)
        first.hp, second.hp, second.position, helper.enemy = 0, 1, helper.position, second
        self.turn(the_realm.commit)
        hp = eve.hero.hp
        eve._writer.frames.clear()
        told = self.turn(lambda: service._timer_goes_off(combat.move_fighters), disk=self._FULL)
        self.assertNotIn(0x4308, [message_id for message_id, _, _ in told], "a result that the disk refused")
        self.assertTrue(any(self._REFUSED.encode() in body for message_id, _, body in told if message_id == hooks.TIP))
        self.assertLess(eve.hero.hp, hp, "the meadow's blow was dropped with the dungeon's")
        self.assertIn(0x9104, [message_id for message_id, _, _ in eve._writer.frames], "and not told")
        self.turn(the_realm.commit)
        kept = record.decode(the_realm._kept, type(the_realm.saved)).roles[eve.role.id]
        self.assertEqual(kept[Vitals].hp, eve.hero.hp)

    def test_a_killing_blow_that_the_disk_refuses_leaves_the_foe_standing_and_the_run_to_be_finished(self):
        """The hero's blow that fells a dungeon's last foe gives the run's reward, which a full disk refuses: the foe
        stands with the health that the game still shows, no card may be turned, and once the disk has room the run is
        finished by the next blow."""
        from sample.server.features import combat
        from sample.server.stage import Monster

        self.turn(self.ask(0x4304, Wire().u32(1).u8(0).u32(0).u8(0)))
        court = self.player.hero.stage
        first, last = court.all(Monster)
        first.hp, last.hp = 0, 1
        self.turn(the_realm.commit)
        gold, experience = self.role.gold, self.role.experience
        strike = self.ask(0x9102, Wire().u64(last.id).u32(combat.normal_attack(self.role).id))
        with mock.patch.object(combat, "CORPSE_SECONDS", 0), mock.patch.object(combat, "RETURN_SECONDS", 0):
            told = self.turn(strike, disk=self._FULL, seconds=0.05)
            self.assertEqual([frame[:2] for frame in told], [(0x9103, 1)])
            self.assertEqual((last.hp, last.stage, court.over), (1, court, False), "the foe fell on the server alone")
            self.assertEqual((self.role.gold, self.role.experience), (gold, experience))
            self.assertEqual(self.turn(self.ask(0x4309, Wire().u8(0)))[-1][:2], (0x430A, 1), "a card of no clear")

            told = self.turn(strike, seconds=0.05)
        self.assertIn((0x9903, 0), [frame[:2] for frame in told])
        self.assertIn((0x4308, 0), [frame[:2] for frame in told], "the run cannot be finished")
        self.assertTrue(court.over)
        self.assertGreater(self.role.gold, gold)
        self.assertEqual(self.turn(self.ask(0x4309, Wire().u8(0)))[-1][:2], (0x430A, 0))

    def test_the_blow_that_fells_the_arena_opponent_on_a_full_disk_ends_the_duel_with_its_result(self):
        """The duel's end changes only the figures of play, his hit points and the score: on a full disk the blow that
        fells the opponent stands, the result comes, and the score goes to the disk with the next write. He is no
        monster, so the achievements' count of monsters slain, which would make the blow a change that the disk must
        take, stays as it was."""
        from sample.server.features import arena, combat, rewards
        from sample.server.features.rewards import Deeds
        from sample.server.stage import Monster
        from sample.world import FIELD

        duelling, deeds = self.role[arena.Duelling], self.role[Deeds]
        duelling.queued, duelling.queues = True, duelling.queues + 1
        self.turn(lambda: arena._match(self.player, duelling.queues))
        self.turn(self.ask(0x9012, Wire().u32(0)), lambda: arena._begin(self.player))  # the court held, "Fight!"
        (rival,) = self.player.hero.stage.all(combat.Rival)
        rival.hp = 1
        self.turn(the_realm.commit)
        score, kills = duelling.score, deeds.counts["kills"]
        told = self.turn(
            self.ask(0x9102, Wire().u64(rival.id).u32(combat.normal_attack(self.role).id)), disk=self._FULL
        )
        self.assertIn((0x9103, 0), [frame[:2] for frame in told])
        self.assertIn((0xD099, 0), [frame[:2] for frame in told], "the duel won shows no result")
        self.assertEqual((rival.hp, duelling.score, deeds.counts["kills"]), (0, score + arena.WON, kills))
        self.assertFalse([body for message_id, _, body in told if message_id == hooks.TIP], "a refusal told")
        self.turn(the_realm.commit)
        kept = record.decode(the_realm._kept, type(the_realm.saved)).roles[self.role.id]
        self.assertEqual(kept[arena.Duelling].score, score + arena.WON)
        self.turn(self.ask(0x5C2B))
        rewards.count_kill(Monster(FIELD.monsters[0]), self.player.hero)
        self.assertEqual(deeds.counts["kills"], kills + 1, "a monster slain counts")

    def test_a_robbery_whose_winning_blow_the_disk_refuses_is_won_by_the_blow_that_the_disk_takes(self):
        """The blow that fells a caravan's guard wins the robbery's gold, which a full disk refuses: the guard stands
        again with his health and the robbery goes on, to be won by the blow that fells him once there is room."""
        from sample.server.features import combat, trade

        self.turn(self.ask(0xD083, Wire().u32(trade.VICTIMS[0][1].id).u8(0).u32(0)), self.ask(0x9012, Wire().u32(0)))
        robbery = self.player[trade.Robbery]
        guard, gold = robbery.guard, self.role.gold
        guard.hp = 1
        self.turn(the_realm.commit)
        strike = self.ask(0x9102, Wire().u64(guard.id).u32(combat.normal_attack(self.role).id))
        told = self.turn(strike, disk=self._FULL)
        self.assertEqual([frame[:2] for frame in told], [(0x9103, 1)])
        self.assertEqual((guard.hp, robbery.guard, self.role.gold), (1, guard, gold), "the robbery ended unwon")
        told = self.turn(strike)
        self.assertIn((0x6A05, 0), [frame[:2] for frame in told], "the robbery cannot be won")
        self.assertEqual(self.role.gold - gold, trade.VICTIMS[0][2] + 25 * guard.level)
        self.turn(self.ask(0x6A06))

    def test_a_helpers_blow_refused_at_each_go_of_the_fighters_says_why_once_and_clears_the_run_with_room(self):
        """The helper fells the last foe at each go of the fighters' turn while the disk is full, and each time the foe
        stands again: the player hears why once, not every 1.2 s, and the first go that the disk takes clears the
        run."""
        from sample.server import service
        from sample.server.features import combat
        from sample.server.features.friends import BORIN
        from sample.server.stage import Monster

        self.turn(self.ask(0x4304, Wire().u32(1).u8(0).u32(BORIN.id).u8(0)))
        court = self.player.hero.stage
        (helper,) = court.all(combat.Companion)
        first, last = court.all(Monster)
        first.hp, last.hp, last.position, helper.enemy = 0, 1, helper.position, last
        self.turn(the_realm.commit)
        go = lambda: service._timer_goes_off(combat.move_fighters)  # noqa: E731
        told = [frame for _ in range(3) for frame in self.turn(go, disk=self._FULL)]
        self.assertEqual(
            [self._REFUSED.encode() in body for message_id, _, body in told if message_id == hooks.TIP], [True]
        )
        self.assertEqual((last.hp, court.over), (1, False))
        told = self.turn(go)
        self.assertIn((0x4308, 0), [frame[:2] for frame in told])
        self.assertTrue(court.over)

    def test_each_refused_turn_of_a_timer_is_told_once_and_a_closed_connection_is_forgotten(self):
        """The helper's blow refused at each go is told once; another timer's turn, refused beside it, as a gift that
        the world must keep, is told too, once; and a connection that closes holds no place among those told."""
        from sample.server import service
        from sample.server.features import combat
        from sample.server.features.friends import BORIN
        from sample.server.purse import earn
        from sample.server.stage import Monster

        self.turn(self.ask(0x4304, Wire().u32(1).u8(0).u32(BORIN.id).u8(0)))
        court = self.player.hero.stage
        (helper,) = court.all(combat.Companion)
        first, last = court.all(Monster)
        first.hp, last.hp, last.position, helper.enemy = 0, 1, helper.position, last
        self.turn(the_realm.commit)

        def gift():
            earn(self.player, gold=1)

        fighters = lambda: service._timer_goes_off(combat.move_fighters)  # noqa: E731
        gifts = lambda: service._timer_goes_off(gift)  # noqa: E731
        told = [frame for _ in range(2) for frame in self.turn(fighters, gifts, disk=self._FULL)]
        tips = [body for message_id, _, body in told if message_id == hooks.TIP]
        self.assertEqual([self._REFUSED.encode() in body for body in tips], [True, True], "each refusal once")
        self.assertIn(self.player, the_realm.told_of_timers)
        self.player.leave_game()
        self.assertNotIn(self.player, the_realm.told_of_timers)

        # Nor does a connection that closes in the read of a timer's turn that told it something, refused after.
        self.player.role = self.role
        the_realm.players.add(self.player)
        self.turn(lambda: hooks.emit("entering_game", self.player))
        self.turn(gifts, lambda: (self.player.leave_game(), self.writer.close()), disk=self._FULL)
        self.assertNotIn(self.player, the_realm.told_of_timers)

    def test_a_change_of_map_refused_in_the_read_of_a_new_entry_of_its_role_leaves_the_new_hero_in_the_game(self):
        """The hard dungeon's entry, whose fee the disk refuses, and in the same read the role's entry to the game
        again, on its own connection or on another: the move is put back without taking the new entry's hero off the
        map that the game was told of, and the hero of the entry that it replaced stands nowhere."""
        from sample.server.features.maps import open_stage
        from sample.world import TOWN

        entry = Wire().str("ann").data + bytes(10)
        for again in ("its own connection", "another"):
            with self.subTest(again):
                old, hero = self.player, self.player.hero
                self.turn(lambda: open_stage(TOWN.id).admit(old))
                new = old if again == "its own connection" else Player(Writer())
                new.account = "ann"
                self.told = []
                told = self.turn(
                    self.ask(0x4304, Wire().u32(1).u8(1).u32(0).u8(1)),
                    lambda: new.dispatch(Request.of(0x2006, entry, self.role.id)),
                    disk=self._FULL,
                )
                self.assertEqual([frame[:2] for frame in told if frame[0] == 0x4305], [(0x4305, 1)])
                told = new._writer.frames
                self.assertIn((0x2007, 0), [frame[:2] for frame in told])
                self.assertEqual(the_realm.players & {old, new}, {new})
                town, entered = open_stage(TOWN.id), new.hero
                self.assertIs(entered.stage, town)
                self.assertIs(town.units.get(entered.id), entered)
                self.assertIsNot(entered, hero)
                self.assertIsNone(hero.stage, "the hero of the entry replaced stands on a map")
                gone = [body for message_id, _, body in told if message_id == 0x9007]
                self.assertNotIn(Wire().u64(entered.id).data, gone[1:], "the game was told that its hero went")
                self.player, self.writer = new, new._writer

    def test_every_way_from_map_to_map_is_played_here(self):
        """Each function of the server that takes a hero to another map, found in its code."""
        moving = set()
        for path in (_ROOT / "sample" / "server").rglob("*.py"):
            for function in re.split(r"\n(?=(?:@.*\n)*def )", path.read_text()):
                name = re.match(r"(?:@.*\n)*def (\w+)", function)
                if name and re.search(r"\.admit\(|\bgo_back\(", function) and path.name != "stage.py":
                    moving.add(f"{path.stem}.{name.group(1)}")
        # Beside the stage's own door: the way back that others call, and the entry to the game, which the login's
        # reply refuses (the test above).
        moving -= {"maps.go_back", "maps.enter"}
        self.assertEqual(moving - {name for name, _, _ in self.ways()}, set())


if __name__ == "__main__":
    unittest.main()
