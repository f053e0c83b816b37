"""What a strict run of the game checks once the game has ended."""

import fcntl
import os
import re
import shlex
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from lines import Lines, python
from sample.content.formats import tables
from sample.play import _whole_log, copy_world, leaks, listening
from sample.server.realm import WORLD, realm

_ROOT = Path(__file__).resolve().parents[2]
_GAME = """#!/bin/sh
trap 'echo ended > "$GAME_ENDED"; exit 0' TERM
echo "the game plays" >&2
while :; do sleep 0.05; done
"""
"""A game that plays until it is stopped, and notes that it was."""


class LeaksTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self.scratch.cleanup)
        self.data, self.home = Path(self.scratch.name) / "data", Path(self.scratch.name) / "home"
        (self.data / "sample-server").mkdir(parents=True)
        self.home.mkdir()
        realm.secrets, realm.passwords = set(), set()
        realm.secret("hunter22", password=True)
        realm.secret("c0ffee5167", password=False)

    def test_a_clean_run_finds_nothing(self):
        (self.data / "login.dat").write_bytes(b"\x8a\x11 only a cipher of it")
        self.assertEqual(leaks([b"login ok\n"], self.data, self.home), [])

    def test_each_place_a_secret_must_not_be_is_named(self):
        (self.data / "settings").mkdir()
        (self.data / "settings" / "login.ini").write_bytes(b"password=hunter22\n")
        # The server's own files and a sign at rest are not the client's concern.
        (self.data / "sample-server" / WORLD).write_bytes(b"hunter22")
        (self.data / "sign").write_bytes(b"c0ffee5167")
        (self.home / ".velora").write_bytes(b"")
        found = leaks([b"sending sign c0ffee5167\n", b"typed hunter22\n"], self.data, self.home)
        self.assertEqual(
            found,
            [
                "the log holds the secret c0…",
                "the log holds the secret hu…",
                "settings/login.ini holds a password in the clear",
                "the game wrote .velora outside its data folder",
            ],
        )

    def test_the_whole_log_that_the_game_kept_is_searched_and_a_replays_goes_beside_its_screenshots(self):
        # The terminal showed only a warning; the file holds the debug line with the secret.
        shown = [b"warning: no sound\n"]
        self.assertEqual(_whole_log(self.data, shown, ()), shown)
        (self.data / "velora.log").write_bytes(b"warning: no sound\nsending sign c0ffee5167\n")
        shots = Path(self.scratch.name) / "shots"
        shots.mkdir()
        log = _whole_log(self.data, shown, ("--replay", "a.replay", "--screenshots", str(shots)))
        self.assertEqual(leaks(log, self.data, self.home), ["the log holds the secret c0…"])
        self.assertEqual((shots / "velora.log").read_bytes(), (self.data / "velora.log").read_bytes())

    def test_a_log_that_is_not_the_games_own_file_is_never_read(self):
        shown = [b"warning: no sound\n"]
        outside = Path(self.scratch.name) / "outside.txt"
        outside.write_bytes(b"the user's own\n")
        cases = {"a link": lambda log: log.symlink_to(outside), "a FIFO": os.mkfifo}
        for name, make in cases.items():
            with self.subTest(name):
                (self.data / "velora.log").unlink(missing_ok=True)
                make(self.data / "velora.log")
                child = python(_WHOLE_LOG, str(self.data))
                self.assertEqual(child.stdout, f"{shown}\n", child.stderr)

    def test_a_picture_in_the_album_is_found_unless_the_replay_ticked_the_box_of_its_form(self):
        (self.data / "album").mkdir()
        (self.data / "album" / "screen-001.png").write_bytes(b"\x89PNG")
        steps, opening = Path(self.scratch.name) / "run.replay", Path(self.scratch.name) / "steps" / "register.replay"
        opening.parent.mkdir()
        steps.write_text("include steps/register.replay\ntap hdo/b1\ntap ModifyPassword/dui1\n")
        # The registration, then the login that follows it, and then the picture.
        log = [b"HttpServiceController::sendRequest 3\n", b"HttpServiceController::sendRequest 2\n"]
        log.append(f"Saved the screen as {self.data}/album/screen-001.png\n".encode())
        self.assertEqual(leaks(log, self.data, self.home), [], "a run without a replay may have ticked it by hand")
        for registration, found in (
            (
                "tap RegistInput/b2\n",
                ["album/screen-001.png is a picture of RegistInput that the player did not ask for"],
            ),
            ("tap RegistInput/dui1\ntap RegistInput/b2\n", []),
            ("tap dui1\ntap RegistInput/b2\n", []),
        ):
            opening.write_text(registration)
            self.assertEqual(leaks(log, self.data, self.home, steps), found, registration)
        steps.write_text("tap RegistInput/b2\n")
        self.assertEqual(
            leaks([], self.data, self.home, steps),
            ["album/screen-001.png is a picture of a form that the player did not ask for"],
            "a picture that the log does not place needs a box",
        )


class CopyWorldTest(unittest.TestCase):
    def test_only_a_plain_world_of_this_user_is_copied_to_be_played_on(self):
        def another_users(world):
            world.write_bytes(b"world")
            os.chown(world, os.geteuid() + 1, -1)

        def linked(world):
            (world.parent / "elsewhere").write_bytes(b"world")
            world.symlink_to("elsewhere")

        def hard_linked(world):
            (world.parent / "elsewhere").write_bytes(b"world")
            os.link(world.parent / "elsewhere", world)

        def writable_by_the_group(world):
            world.write_bytes(b"world")
            world.chmod(0o664)

        cases = {
            "own": (lambda world: world.write_bytes(b"world"), True),
            "missing": (lambda world: None, False),
            "a link": (linked, False),
            "a FIFO": (os.mkfifo, False),
            "writable by the group": (writable_by_the_group, False),
            "hard-linked": (hard_linked, False),
        }
        if os.geteuid() == 0:
            cases["another user's"] = (another_users, False)
        for name, (make, copied) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                folder, apart = Path(scratch) / "sample-server", Path(scratch) / "apart"
                folder.mkdir()
                apart.mkdir()
                make(folder / WORLD)
                copy_world(folder, apart)
                self.assertEqual([path.name for path in apart.iterdir()], [WORLD] if copied else [])
                if copied:
                    self.assertEqual((apart / WORLD).read_bytes(), b"world")
                    self.assertEqual((apart / WORLD).stat().st_mode & 0o777, 0o600)

    def test_where_something_is_mounted_at_the_world_the_world_kept_beside_it_is_copied(self):
        if os.geteuid() != 0 or not shutil.which("unshare"):
            self.skipTest("mounting needs root and unshare")
        with tempfile.TemporaryDirectory() as scratch:
            folder, apart, outside = Path(scratch) / "sample-server", Path(scratch) / "apart", Path(scratch) / "outside"
            for made in (folder / WORLD, apart, outside):
                made.mkdir(parents=True)
            (outside / "bait").write_bytes(b"the user's own")
            (folder / "realm.json.2").write_bytes(b"world")
            (folder / "realm.json.2").chmod(0o600)
            copied = subprocess.run(
                ["unshare", "-m", "sh", "-c", _BOUND, "sh", outside, folder / WORLD, sys.executable, "-c", _COPY],
                cwd=_ROOT,
                env={**os.environ, "PYTHONPATH": str(_ROOT)},
                input=f"{folder}\n{apart}\n",
                capture_output=True,
                text=True,
                timeout=60,
            )
            if copied.returncode == 77:
                self.skipTest(f"no mount namespace here ({copied.stderr.strip()})")
            self.assertEqual(copied.returncode, 0, copied.stderr)
            self.assertEqual([path.name for path in apart.iterdir()], [WORLD])
            self.assertEqual((apart / WORLD).read_bytes(), b"world")
            self.assertEqual((outside / "bait").read_bytes(), b"the user's own")


_BOUND = 'mount --make-rprivate / && mount --bind "$1" "$2" || exit 77; shift 2; exec "$@"'
"""Runs a command in a mount namespace of its own, in which the folder $1 is bound at $2: the mount goes with it."""
_COPY = """
import sys
from pathlib import Path
from sample.play import copy_world
folder, apart = (Path(line) for line in sys.stdin.read().split())
copy_world(folder, apart)
"""


class ListeningTest(unittest.TestCase):
    """How the launcher sees that a server serves again, from the kernel's table of TCP sockets."""

    def test_only_a_listening_socket_on_the_port_counts(self):
        header = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        rows = {
            "listening": "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000 0 1\n",
            "connected": "   1: 0100007F:1F91 0100007F:D2C4 01 00000000:00000000 00:00000000 00000000  1000 0 2\n",
        }
        with tempfile.TemporaryDirectory() as folder:
            table = Path(folder) / "tcp"
            table.write_text(header + "".join(rows.values()))
            missing = Path(folder) / "tcp6"
            for port, listens in ((0x1F90, True), (0x1F91, False), (0x1F92, False)):
                with self.subTest(port=port):
                    self.assertEqual(listening(port, (str(missing), str(table))), listens)


class LauncherTest(unittest.TestCase):
    """The launcher that `./run` ends in, on a build whose game is a stand-in."""

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = Path(scratch.name)
        self.build, self.data, self.temporary = self.scratch / "build", self.scratch / "data", self.scratch / "tmp"
        (self.build / "sample" / "package").mkdir(parents=True)
        settings = "[net]\nport=0\nportB=0\nurlB=\nmodulus=\n"
        (self.build / "sample" / "package" / "system.ini").write_bytes(tables.secured(settings.encode()))
        (self.build / "bin").mkdir()
        (self.build / "bin" / "velora").write_text(_GAME)
        (self.build / "bin" / "velora").chmod(0o755)
        self.data.mkdir()
        self.temporary.mkdir()
        self.ended = self.scratch / "game-ended"

    def launch(self, wrapper=()):
        """The launcher, once its game plays, and what it said before; `wrapper` runs it."""
        self.ended.unlink(missing_ok=True)
        launcher = subprocess.Popen(
            [*wrapper, sys.executable, "-m", "sample.play", str(self.build), "--data", str(self.data)],
            cwd=_ROOT,
            env={**os.environ, "PYTHONPATH": str(_ROOT), "TMPDIR": str(self.temporary), "GAME_ENDED": str(self.ended)},
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            text=True,
        )
        self.addCleanup(self.stop, launcher)
        launcher.lines, said = Lines(launcher.stderr, "the launcher"), []
        while (line := launcher.lines.next("its game's first line")) not in ("the game plays\n", ""):
            said.append(line)
        self.assertEqual(line, "the game plays\n", said)
        return launcher, said

    def stop(self, launcher, stop=signal.SIGTERM):
        """Its status, and whether its game ended with it."""
        if launcher.poll() is None:
            launcher.send_signal(stop)
        launcher.wait(timeout=30)
        launcher.said = launcher.lines.rest()
        deadline = time.monotonic() + 10
        while not self.ended.exists() and time.monotonic() < deadline:
            time.sleep(0.05)
        return launcher.returncode, self.ended.exists()

    def test_a_launcher_stopped_by_a_signal_stops_its_game_and_leaves_no_scratch(self):
        # Ctrl+C, as before; each says so in one line.
        said = {signal.SIGTERM: "SIGTERM", signal.SIGHUP: "the terminal closing", signal.SIGINT: "Ctrl+C"}
        for stop in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(stop.name):
                launcher, _ = self.launch()
                server = self.server_of(launcher)
                self.assertEqual(self.stop(launcher, stop), (128 + stop, True), "the game was left running")
                self.assertEqual(launcher.said, f"The game and the sample server stopped: {said[stop]} ended them.\n")
                self.assertFalse(_running(server), "the server was left running")
                self.assertEqual(list(self.temporary.iterdir()), [])
                # The server let its folder go.
                self.assertEqual(self.stop(self.launch()[0]), (128 + signal.SIGTERM, True))

    def server_of(self, launcher):
        """The launcher's server: the child of its that `ps` names."""
        children = Path(f"/proc/{launcher.pid}/task/{launcher.pid}/children").read_text().split()
        servers = [int(pid) for pid in children if _state(int(pid), "comm").strip() == "sample-server"]
        self.assertEqual(len(servers), 1, [_state(int(pid), "comm") for pid in children])
        self.assertIn("-m\0sample.server\0", _state(servers[0], "cmdline"))
        return servers[0]

    def test_the_server_is_a_process_of_its_own_that_may_be_frozen_killed_and_started_again_by_hand(self):
        launcher, _ = self.launch()
        server = self.server_of(launcher)
        os.kill(server, signal.SIGSTOP)
        _until(lambda: _state(server, "stat").split()[2] == "T", "the server to be frozen")
        self.assertNotEqual(_state(launcher.pid, "stat").split()[2], "T", "the launcher was frozen with the server")
        os.kill(server, signal.SIGCONT)
        os.kill(server, signal.SIGKILL)
        _until(lambda: not _running(server), "the server to end")
        # The launcher says so, and how to start it again: as docs/sample-server.md does, on the folder of ./run's
        # world, which the killed server let go.
        told = launcher.lines.next("the launcher's word of its server")
        self.assertTrue(
            told.startswith("The sample server has stopped (SIGKILL ended it) and ./run does not start it ")
        )
        self.assertTrue(told.endswith("choose Reconnect in the game.\n"), told)
        folder, command = re.fullmatch(r"cd (\S+) && (.+)", re.search(r"`(.+)`", told)[1]).groups()
        self.assertEqual(shlex.split(command)[-2:], [str(self.build / "sample"), str(self.data / "sample-server")])
        serves_again = "A sample server serves the game again: choose Reconnect in the game if it asks.\n"
        again = self.start_by_hand(command, folder)
        self.assertEqual(launcher.lines.next("the launcher's word that a server serves again"), serves_again)
        self.assertIsNone(launcher.poll(), "the launcher ended with its server")
        self.assertFalse(self.ended.exists(), "the game ended with its server")
        # The one started by hand goes too, and a third comes: each is told once.
        again.terminate()
        again.wait(timeout=30)
        told = launcher.lines.next("the launcher's word that the server has gone again")
        self.assertEqual(
            told,
            f"The sample server has stopped again, so the game cannot reach it: to play on, start it with `cd {folder} "
            f"&& {command}` and choose Reconnect in the game.\n",
        )
        again = self.start_by_hand(command, folder)
        self.assertEqual(launcher.lines.next("the launcher's word that a server serves again"), serves_again)
        # The launcher stops the game; the server that was started by hand is not its own, and serves on.
        self.assertEqual(self.stop(launcher, signal.SIGINT), (128 + signal.SIGINT, True))
        self.assertEqual(launcher.said, "The game stopped: Ctrl+C ended it.\n")
        self.assertIsNone(again.poll())

    def start_by_hand(self, command, folder):
        """The server that the launcher's words start, once it serves."""
        again = subprocess.Popen(
            shlex.split(command),
            cwd=shlex.split(folder)[0],
            env={**os.environ, "PYTHONPATH": str(_ROOT)},
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
        )
        self.addCleanup(lambda: again.poll() is None and (again.terminate(), again.wait()))
        self.assertTrue(Lines(again.stdout, "the server started again").next("its first line").startswith("Serving."))
        return again

    def test_a_launcher_that_is_killed_takes_its_game_and_its_server_with_it(self):
        launcher, _ = self.launch()
        server = self.server_of(launcher)
        launcher.kill()
        _until(self.ended.exists, "the game to end")
        _until(lambda: not _running(server), "the server to end")

    def test_a_data_folder_that_a_game_started_without_the_launcher_plays_on_is_left_as_it_is(self):
        # The game locks its data folder itself while it plays.
        game = os.open(self.data, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, game)
        fcntl.flock(game, fcntl.LOCK_EX | fcntl.LOCK_NB)
        launcher = subprocess.run(
            [sys.executable, "-m", "sample.play", str(self.build), "--data", str(self.data)],
            cwd=_ROOT,
            env={**os.environ, "PYTHONPATH": str(_ROOT), "TMPDIR": str(self.temporary)},
            capture_output=True,
            text=True,
            timeout=60,
        )
        self.assertEqual(launcher.returncode, 1)
        self.assertEqual(
            launcher.stderr,
            f"Another game is playing on the data folder {self.data}: close it first, or give this one another "
            "folder with --data.\n",
        )
        self.assertEqual(list(self.data.iterdir()), [])
        self.assertFalse(self.ended.exists(), "a second game was started")

    def test_a_server_folder_that_cannot_be_written_in_a_data_folder_that_can_is_named(self):
        folder = self.data / "sample-server"
        folder.mkdir()
        wrapper = ["unshare", "-rm", "sh", "-c", _READ_ONLY, "sh", str(folder)]
        if subprocess.run([*wrapper, "true"], capture_output=True).returncode:
            self.skipTest("no mount namespace can be made here to make a folder read-only")
        _, said = self.launch(wrapper)
        self.assertEqual(len(said), 1, said)
        self.assertTrue(said[0].startswith(f"The sample server's folder {folder} cannot be written ("), said)

    def test_a_link_in_place_of_the_servers_folders_is_never_followed(self):
        outside = self.scratch / "outside"
        outside.mkdir()
        (outside / "notes.txt").write_bytes(b"the user's own")
        cases = {"sample-server": "sample-server", "its package": "sample-server/package"}
        for name, link in cases.items():
            with self.subTest(name):
                shutil.rmtree(self.data / link, ignore_errors=True)
                (self.data / link).parent.mkdir(exist_ok=True)
                (self.data / link).symlink_to(outside)
                launcher, said = self.launch()
                self.stop(launcher)
                self.assertEqual(sorted(path.name for path in outside.iterdir()), ["notes.txt"], said)
                self.assertEqual((outside / "notes.txt").read_bytes(), b"the user's own")
                for folder in ("sample-server", "sample-server/package"):
                    self.assertTrue(stat.S_ISDIR((self.data / folder).lstat().st_mode), folder)
                self.assertTrue((self.data / "sample-server" / WORLD).is_file())

    def test_a_stale_draft_of_the_servers_is_cleared_by_the_server(self):
        drafts = self.data / "sample-server" / "package"
        drafts.mkdir(parents=True)
        (drafts / "system.ini.new").write_bytes(b"half")
        (drafts.parent / (WORLD + ".new")).write_bytes(b"half")
        launcher, _ = self.launch()
        self.stop(launcher)
        self.assertFalse((drafts / "system.ini.new").exists())
        self.assertFalse((drafts.parent / (WORLD + ".new")).exists())


def _state(pid, name):
    """A file of the process's in /proc, as text; "" once it is gone."""
    try:
        return Path(f"/proc/{pid}/{name}").read_text()
    except OSError:
        return ""


def _running(pid):
    return _state(pid, "stat").split()[2:3] not in ([], ["Z"])


def _until(condition, what, seconds=20):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {seconds} s for {what}")
        time.sleep(0.02)


_WHOLE_LOG = """
import sys
from pathlib import Path
from sample.play import _whole_log
print(_whole_log(Path(sys.argv[1]), [b"warning: no sound\\n"], ()))
"""
"""The log's reading in a child, which would wait on a FIFO for ever."""


_READ_ONLY = 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 1; shift; exec "$@"'
"""Runs the rest of its words with the folder that it is given read-only, in a mount namespace of its own."""


if __name__ == "__main__":
    unittest.main()
