"""Runs the game against the sample server: `python3 -m sample.play BUILD_FOLDER [the host's options]`."""

import asyncio
import contextlib
import ctypes
import fcntl
import json
import os
import re
import shlex
import signal
import sys
import tempfile
from pathlib import Path

from sample.files import Folder
from sample.server.realm import LARGEST_WORLD, WORLD, realm
from sample.server.service import FolderInUse, FolderUnwritable, WorldUnreadable

_ROOT = Path(__file__).resolve().parent.parent
"""The project's root, where the server is started from."""
_SERVER_PID = "VELORA_SAMPLE_SERVER"
"""Names the server's process to the game, for a replay's `server freeze` and `server thaw`."""
_SERVER_FOLDER = "sample-server"
"""Where in the data folder the server keeps its world and the package that it makes for the game."""
_LOG = "velora.log"
"""The game's whole log, in the data folder; the terminal shows only its warnings and errors unless told otherwise."""


def data_folder(options, scratch):
    """Where the client and the server keep their files. A replay starts from nothing."""
    if "--data" in options[:-1]:
        return Path(options[options.index("--data") + 1]).resolve()
    if "--replay" in options:
        return scratch
    return Path(os.environ.get("XDG_DATA_HOME") or Path.home() / ".local/share") / "velora"


def sandbox(home):
    """An environment whose home is an empty folder, so that anything the game writes outside its data folder shows."""
    home.mkdir()
    # Libraries may keep caches; those are not the game's files.
    return {
        **os.environ,
        "HOME": str(home),
        "XDG_CACHE_HOME": str(home.parent / "cache"),
        "XDG_DATA_HOME": "",
        "XDG_CONFIG_HOME": "",
    }


async def copy_lines(source, log):
    """Passes the game's log on, and keeps it."""
    while line := await source.readline():
        sys.stderr.buffer.write(line)
        log.append(line)
    sys.stderr.flush()


_ALBUM, _ALBUM_BOX = "album", "dui1"
"""Where the desktop keeps the pictures that the game saves to the album, and the boxes that ask for one: a picture
of the account forms shows the password."""
_ALBUM_FORMS = {3: "RegistInput", 19: "RegistInput", 8: "ModifyPassword"}
"""The forms whose request to the account service, by its data type, ends in a picture when their box is ticked."""
_SENT = re.compile(rb"HttpServiceController::sendRequest (\d+)")
_SAVED = re.compile(rb"(?:Saved|Cannot save) the screen(?: as)? (.+)")


def _replay_lines(replay):
    for line in replay.read_text().splitlines():
        command, _, rest = line.strip().partition(" ")
        if command == "include":
            yield from _replay_lines(replay.parent / rest.strip())
        else:
            yield command, rest.strip()


def ticked_forms(replay):
    """The forms whose album box the replay, with what it includes, taps; None for a box tapped without its form."""
    forms = set()
    for command, rest in _replay_lines(replay):
        *path, name = rest.split("/")
        if command == "tap" and name == _ALBUM_BOX:
            forms.add(path[-1] if path else None)
    return forms


def pictured_forms(log):
    """The name of each picture that the game saved, with the form whose request went last before it."""
    form, pictures = None, {}
    for line in log:
        if sent := _SENT.search(line):
            form = _ALBUM_FORMS.get(int(sent[1]), form)
        elif saved := _SAVED.search(line):
            pictures[Path(saved[1].decode(errors="replace").strip()).name] = form
    return pictures


def _unasked_pictures(log, data, replay):
    ticked, pictured = ticked_forms(replay), pictured_forms(log)
    for path in sorted((data / _ALBUM).glob("*")) if (data / _ALBUM).is_dir() else []:
        form = pictured.get(path.name)
        # A box tapped without its form may be that of any; a picture that the log does not place, of any box.
        asked = (form in ticked or None in ticked) if form else bool(ticked)
        if not asked:
            yield f"{path.relative_to(data)} is a picture of {form or 'a form'} that the player did not ask for"


def _is_plain(path):
    """A plain file itself, not a link to one: a link may lead out of the folder, or to a FIFO that never ends."""
    return not path.is_symlink() and path.is_file()


def leaks(log, data, home, replay=None):
    """What a strict run must not find: a secret of the run in the log, a password in the clear among the client's files,
    a file outside the data folder, or a picture in the album of a form whose box the `replay` never ticked."""
    found = []
    text = b"".join(log)
    for secret in sorted(realm.secrets):
        if secret.encode() in text:
            found.append(f"the log holds the secret {secret[:2]}…")
    passwords = [secret.encode() for secret in realm.passwords]
    for file in (path for path in data.rglob("*") if _is_plain(path) and _SERVER_FOLDER not in path.parts):
        content = file.read_bytes()
        found += [
            f"{file.relative_to(data)} holds a password in the clear" for secret in passwords if secret in content
        ]
    found += [f"the game wrote {path.relative_to(home)} outside its data folder" for path in home.rglob("*")]
    if replay:
        found += _unasked_pictures(log, data, replay)
    return found


def _in_use(data):
    """Whether a game plays on the data folder, which it locks itself while it plays, with or without this launcher's
    server: then nothing of it may change."""
    try:
        folder = os.open(data, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    except OSError:
        return False  # the server makes it, or says why it cannot
    try:
        fcntl.flock(folder, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return False
    except BlockingIOError:
        return True
    except OSError:
        return False  # a folder that takes no lock: the game says so itself
    finally:
        os.close(folder)  # which lets it go for the game


async def play(build, options, data, scratch, run=None):
    try:
        if _in_use(data):
            raise FolderInUse(data)
        return await _play_on(build, options, data, scratch, data / _SERVER_FOLDER, root=data, run=run)
    except FolderUnwritable as error:
        # The game's own message for a data folder that it cannot write must still reach the player, who logs in with
        # the accounts of the world kept there.
        if isinstance(error, WorldUnreadable):
            said = f"{error} The game plays on a new world apart, whose changes are lost at the end."
        elif _writable(data):
            said = (
                f"The sample server's folder {error.folder} cannot be written ({error.reason}): it plays on a copy of "
                "its world, whose changes are lost at the end. Make room there or make that folder writable, or give "
                "another data folder with --data."
            )
        else:
            said = (
                f"The data folder {data} cannot be written ({error.reason}): the game will say that it cannot keep its "
                "data, and the sample server plays on a copy of its world, whose changes are lost at the end. Make the "
                "folder writable, or give another one with --data."
            )
        print(said, file=sys.stderr, flush=True)
        apart = scratch / _SERVER_FOLDER
        try:
            apart.mkdir()
            if not isinstance(error, WorldUnreadable):
                copy_world(error.folder, apart)
            return await _play_on(build, options, data, scratch, apart, run=run)
        except (OSError, FolderUnwritable, ServerFailed) as again:
            # The temporary folder refuses too.
            print(again, file=sys.stderr, flush=True)
            return 1
    except FolderInUse:
        print(
            f"Another game is playing on the data folder {data}: close it first, or give this one another folder "
            "with --data.",
            file=sys.stderr,
            flush=True,
        )
        return 1
    except ServerFailed as error:
        print(error, file=sys.stderr, flush=True)
        return 1


def copy_world(folder, apart):
    """Copies the world of the server's `folder` into `apart`, if it is a plain file of this user's alone: the folder is
    entered without following a link, and a world that another user could have put there, or that a link stands for,
    is never read. Where something is mounted at the world's name, the world is the one that the server keeps beside
    it."""
    try:
        with Folder.open(folder.parent, make=False) as above, above.folder(folder.name, make=False) as server:
            world = server.read(server.usable(WORLD), most=LARGEST_WORLD)
    except OSError as error:
        # The copy is played on and dropped; the world where it was kept is left as it is.
        print(
            f"The sample server's world in {folder} cannot be read ({error.strerror}): a new one begins",
            file=sys.stderr,
        )
        world = None
    if world is not None:
        with Folder.open(apart) as copy:
            copy.write(WORLD, world, secret=True)


def _writable(folder):
    try:
        tempfile.TemporaryFile(dir=folder).close()
        return True
    except OSError:
        return False


_PRCTL = ctypes.CDLL(None, use_errno=True).prctl
"""Looked up now: what runs in a child between its fork and its program does as little as it can."""
_PR_SET_PDEATHSIG = 1
_SERVER_PATIENCE = 10
"""Seconds that the server has to write its world and end once it is asked to stop, before it is killed."""


def _ending_with(launcher, own_group=False):
    """Run in a child before it starts its program: the child gets SIGTERM when the launcher ends, however it ends (a
    kill among others), so that no game or server is left running without it. In a process group of its `own`, the
    terminal's Ctrl+C does not reach it: the launcher stops it itself, and so knows whether it was still serving."""

    def prepare():
        if own_group:
            os.setpgid(0, 0)
        _PRCTL(_PR_SET_PDEATHSIG, int(signal.SIGTERM))
        if os.getppid() != launcher:
            os._exit(1)  # it ended before the line above

    return prepare


class ServerFailed(Exception):
    """The server ended before it served, for no reason of its folder's: it has said why itself. One line."""


class Server:
    """The sample server, as a process of its own that `ps` names `sample-server`: it may be frozen, killed and started
    again by hand (docs/sample-server.md) while the game plays. It tells the launcher on a pipe what it serves or why
    it cannot, and at its end what it complained of and the run's secrets."""

    def __init__(self, process, report):
        self.process, self.report = process, report
        self.ended = {}
        """What the server told at its end; nothing if it was killed."""

    @classmethod
    async def start(cls, content, folder, quiet, root):
        """The server, serving; raises a FolderError as the server gives it, having started nothing."""
        reading, writing = os.pipe()
        try:
            process = await asyncio.create_subprocess_exec(
                sys.executable,
                *("-m", "sample.server", content, folder, "--report", str(writing)),
                *(["--quiet"] if quiet else []),
                *(["--root", root] if root else []),
                cwd=_ROOT,
                env={**os.environ, "PYTHONPATH": str(_ROOT)},
                stdin=asyncio.subprocess.DEVNULL,
                stdout=asyncio.subprocess.DEVNULL,
                pass_fds=(writing,),
                preexec_fn=_ending_with(os.getpid(), own_group=True),
            )
        finally:
            os.close(writing)
        report = asyncio.StreamReader()
        transport, _ = await asyncio.get_running_loop().connect_read_pipe(
            lambda: asyncio.StreamReaderProtocol(report), os.fdopen(reading, "rb")
        )
        server = cls(process, report)
        server.transport = transport
        told = await server._told()
        if "package" in told:
            server.package, server.port = Path(told["package"]), told.get("game")
            return server
        await server.stop()
        if "refused" not in told:
            raise ServerFailed(f"The sample server ended before it served, with the status {process.returncode}.")
        folder, reason = Path(told["folder"]), told["reason"]
        raise {"in use": lambda: FolderInUse(folder), "unreadable": lambda: WorldUnreadable(folder, reason)}.get(
            told["refused"], lambda: FolderUnwritable(folder, reason)
        )()

    async def _told(self):
        """The next line of the report, or nothing once the server has ended."""
        line = await self.report.readline()
        try:
            return json.loads(line) if line else {}
        except ValueError:
            return {}

    async def stop(self):
        """Asks the server to stop, waits for its end and the last of its report, and says whether it was still
        running. One that was frozen is let go first, and one that does not end in time is killed."""
        running = self.process.returncode is None
        if running:
            with contextlib.suppress(ProcessLookupError):  # killed meanwhile
                self.process.terminate()
                self.process.send_signal(signal.SIGCONT)
            try:
                await asyncio.wait_for(self.process.wait(), _SERVER_PATIENCE)
            except asyncio.TimeoutError:
                self.process.kill()
                await self.process.wait()
        while told := await self._told():
            if "faults" in told:
                self.ended = told
        self.transport.close()
        return running


def _how_it_ended(status):
    return f"{signal.Signals(-status).name} ended it" if status < 0 else f"it ended with the status {status}"


_WATCH_SECONDS = 0.5
"""How often the launcher looks, once its server has gone, whether a server listens on the game's port again."""
_LISTEN = "0A"
"""The state of a listening socket in the kernel's tables of TCP sockets."""


def listening(port, tables=("/proc/net/tcp", "/proc/net/tcp6")):
    """Whether a socket of this machine listens on the TCP `port`, as the kernel's tables show: a server there is one
    that the game can reach. Nothing connects to it, since a server takes a connection for a player's."""
    for table in tables:
        try:
            lines = Path(table).read_text().splitlines()[1:]
        except OSError:
            continue  # a machine without IPv6
        for line in lines:
            fields = line.split()
            if len(fields) > 3 and fields[3] == _LISTEN and int(fields[1].rpartition(":")[2], 16) == port:
                return True
    return False


async def _until_listening(port, serves):
    while listening(port) != serves:
        await asyncio.sleep(_WATCH_SECONDS)


def _say(line):
    print(line, file=sys.stderr, flush=True)


async def _tell_when_gone(server, content, folder):
    """Says in one line, once the server has ended while the game plays, that the game cannot reach it, that the
    launcher does not start it again, and how to start it by hand (docs/sample-server.md). Then says in one line each
    time that a server serves the game's port again, however it was started, and each time that it stops."""
    status = await server.process.wait()
    command = shlex.join([sys.executable, "-m", "sample.server", str(content), str(folder)])
    again = f"`cd {shlex.quote(str(_ROOT))} && {command}`"
    _say(
        f"The sample server has stopped ({_how_it_ended(status)}) and ./run does not start it again, so the game "
        f"cannot reach it: to play on, start it with {again} and choose Reconnect in the game."
    )
    if not server.port:
        return
    while True:
        await _until_listening(server.port, True)
        _say("A sample server serves the game again: choose Reconnect in the game if it asks.")
        await _until_listening(server.port, False)
        _say(
            f"The sample server has stopped again, so the game cannot reach it: to play on, start it with {again} and "
            "choose Reconnect in the game."
        )


async def _play_on(build, options, data, scratch, server_folder, root=None, run=None):
    strict = "--strict" in options
    home = scratch / "home"
    server = await Server.start(build / "sample", server_folder, "--replay" in options, root)
    watch = asyncio.create_task(_tell_when_gone(server, build / "sample", server_folder))
    try:
        game = await asyncio.create_subprocess_exec(
            build / "bin/velora",
            "--package",
            server.package,
            "--data",
            data,
            *options,
            stderr=asyncio.subprocess.PIPE,
            # A replay may freeze the server and let it go on, as one that stops answering for a while.
            env={**(sandbox(home) if strict else os.environ), _SERVER_PID: str(server.process.pid)},
            preexec_fn=_ending_with(os.getpid()),
        )
        log = []
        try:
            await copy_lines(game.stderr, log)
            status = await game.wait()
        finally:
            watch.cancel()  # the end of the game's run, which stops the server, is no news
            if game.returncode is None:
                game.terminate()
                await game.wait()
    finally:
        watch.cancel()
        if await server.stop() and run is not None:
            run.server_stopped = True
    # What the server complained of and kept secret is its own, as it told them at its end.
    realm.faults = list(server.ended.get("faults", []))
    realm.secrets, realm.passwords = set(server.ended.get("secrets", [])), set(server.ended.get("passwords", []))
    if strict and not server.ended:
        realm.faults.append(f"the sample server ended before the game, with the status {server.process.returncode}")
    log = _whole_log(data, log, options)
    if realm.faults and strict:
        print(f"The server had {len(realm.faults)} complaints. The first: {realm.faults[0]}", file=sys.stderr)
        return status or 1
    replay = Path(options[options.index("--replay") + 1]) if "--replay" in options[:-1] else None
    if strict and (found := leaks(log, data, home, replay)):
        print(
            f"The run left {len(found)} secrets or files where they should not be. The first: {found[0]}",
            file=sys.stderr,
        )
        return status or 1
    return status


def _whole_log(data, shown, options):
    """The log that the game kept, or else what it showed; a replay's goes beside its screenshots, since its data
    folder goes at the end."""
    try:
        with Folder.open(data, make=False) as folder:
            kept = folder.read(_LOG)
    except OSError:
        kept = None
    if kept is None:
        return shown
    if "--screenshots" in options[:-1]:
        try:
            (Path(options[options.index("--screenshots") + 1]) / _LOG).write_bytes(kept)
        except OSError:
            pass  # the screenshots' folder says for itself that it cannot be written
    return kept.splitlines(keepends=True)


_STOPS = (signal.SIGTERM, signal.SIGHUP)
"""The signals that end a run as Ctrl+C does, as when the terminal is closed: the game is stopped with the server, and
the scratch folder goes, with the copy of a world that could not be written where it was kept."""


async def _until_stopped(work):
    """Gives what `work` gives, or the number of the signal that stopped it."""
    task, loop, stopped = asyncio.current_task(), asyncio.get_running_loop(), []
    for number in _STOPS:
        loop.add_signal_handler(number, lambda number=number: stopped or (stopped.append(number), task.cancel()))
    try:
        return await work
    except asyncio.CancelledError:
        if not stopped:
            raise
        return 128 + stopped[0]


_STOPPED_BY = {signal.SIGINT: "Ctrl+C", signal.SIGTERM: "SIGTERM", signal.SIGHUP: "the terminal closing"}


class _Run:
    server_stopped = False
    """Whether the launcher stopped its server at the end, which was still running then: one killed before, and
    started again by hand, is left serving."""


def main(build, *options):
    run = _Run()
    with tempfile.TemporaryDirectory(prefix="velora-") as scratch:
        scratch = Path(scratch)
        try:
            data = data_folder(options, scratch / "data")
            status = asyncio.run(_until_stopped(play(Path(build).resolve(), options, data, scratch, run)))
        except KeyboardInterrupt:
            status = 128 + signal.SIGINT
        except OSError as error:
            # The storage failed where nothing more particular could be said: told in one line, as the server's are.
            print(
                f"The launcher cannot go on: {error.strerror or error} ({error.filename or 'no file'})", file=sys.stderr
            )
            return 1
    if by := _STOPPED_BY.get(status - 128):
        # The launcher's own signal: the game is stopped, and the server that it started.
        told = "The game and the sample server stopped" if run.server_stopped else "The game stopped"
        print(f"{told}: {by} ended {'them' if run.server_stopped else 'it'}.", file=sys.stderr, flush=True)
    elif status < 0:
        print(f"The game stopped: {signal.Signals(-status).name} ended it.", file=sys.stderr, flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
