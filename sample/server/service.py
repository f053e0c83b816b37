"""Starts and stops the whole server."""

import asyncio
import contextlib
import sys
import traceback
from dataclasses import dataclass

from sample.content.repoint import repoint
from sample.files import Folder
from sample.server import hooks
from sample.server.http import serve_http
from sample.server.player import serve_player
from sample.server.realm import WorldUnsaved, realm, say
from sample.server.record import U16
from sample.server.rsa import KeyPair

HOST = "127.0.0.1"
PACKAGE = "package"
"""The folder of the server's folder that holds the package that it makes for the game; beside it where something is
mounted there."""
_SECONDS_BETWEEN_SAVES = 30


class FolderError(Exception):
    """The server's folder cannot be used. Its text is one line for the person who started the server."""

    def __init__(self, folder, text):
        super().__init__(text)
        self.folder = folder


class FolderInUse(FolderError):
    def __init__(self, folder):
        super().__init__(
            folder, f"Another sample server is serving from {folder}: stop it first, or give another folder."
        )


class FolderUnwritable(FolderError):
    def __init__(self, folder, error):
        self.reason = reason = error if isinstance(error, str) else error.strerror or str(error)
        super().__init__(
            folder, f"The sample server cannot write to {folder} ({reason}): make it writable, or give another folder."
        )


class WorldUnreadable(FolderUnwritable):
    """The world is there but cannot be read: it is no missing world, and nothing is written over it."""

    def __init__(self, folder, error):
        super().__init__(folder, error)
        Exception.__init__(
            self,
            f"The sample server cannot read its world in {folder} ({self.reason}): nothing is written over it. Mend "
            "it, or give another folder.",
        )


@dataclass
class Ports:
    """Where the server listened last, so that a server started again on the same folder takes the same ports, and a
    game that is still running finds it when it reconnects. 0 is none yet."""

    http: U16 = 0
    game: U16 = 0


def _entered(folder, root):
    if root is None:
        return Folder.open(folder, say=say)
    current = Folder.open(root, say=say)
    try:
        for name in folder.relative_to(root).parts:
            inner = current.folder(name)
            current.close()
            current = inner
    except BaseException:
        current.close()
        raise
    return current


def _claim(folder, root=None):
    """Takes the folder for this process, or raises a FolderError before anything in it has changed. Gives the folder,
    whose lock holds as long as it stays open and goes with the process however it ends. It is taken on the folder
    itself, not on a file in it, so that nothing done to the names in the folder (a lock file removed by a cleaner, or
    put back from a backup) lets a second server in beside the first. A `root` is a folder above it whose own folders
    are the user's choice: from there on, none is followed as a link."""
    try:
        claimed = _entered(folder, root)
    except OSError as error:
        raise FolderUnwritable(folder, error) from None
    if not claimed.lock():
        claimed.close()
        raise FolderInUse(folder) from None
    try:
        # What a stop left half-written is this server's own: no other program's sweep is counted on.
        claimed.remove_drafts(folders=[claimed.usable(PACKAGE)])
    except OSError as error:
        claimed.close()
        raise FolderUnwritable(folder, error) from None
    return claimed


async def _listen(serve, port, kind):
    """A listener on that port if it is free, or else on a new one, which is said."""
    if port:
        try:
            return await asyncio.start_server(serve, HOST, port)
        except OSError as error:
            listener = await asyncio.start_server(serve, HOST, 0)
            print(
                f"server: the {kind} port {port} that this folder's server had is taken ({error.strerror}), so it "
                f"listens on {listener.sockets[0].getsockname()[1]}: a game still running from before cannot "
                "reconnect, and must be started again",
                file=sys.stderr,
                flush=True,
            )
            return listener
    return await asyncio.start_server(serve, HOST, 0)


async def _repeat(seconds, function):
    while True:
        await asyncio.sleep(seconds)
        _timer_goes_off(function)


def _timer_goes_off(function):
    """One turn of a timer of the server's own (`@every`: the monsters' and the champions' turns, the pets' and the
    strollers' walks, the world's write every 30 s). Most change no more of the world than the figures of play (a
    blow's hit points, a duel's score when the hero falls to it) or nothing of it at all (a walk), and stand on a full
    disk; a helper's blow that fells a dungeon's last foe gives the run's reward, and is refused, each player whom it
    told something told why by a tip instead. It is a turn apart from the requests read before it, with which it
    shares a write, or a purchase that the disk refused would take the monster's blow and the pet's walk with it, told
    to nobody while the stage goes on with them. A timer that changes no role itself names none (`hooks.every`)."""
    realm.turn_begins(hooks.roles_of_timer(function))
    realm.timer_told, realm.timer_turn = set(), function
    try:
        function()
    except WorldUnsaved:
        pass  # said when it first failed so
    except Exception:
        realm.fault(traceback.format_exc())
    finally:
        realm.timer_told = realm.timer_turn = None


@contextlib.contextmanager
def turn_apart(part, roles=None):
    """A `part` of a timer's work that is a turn of its own, as each stage's blows of the fighters' turn: a full disk
    refuses it for its own change alone, not for another part's, and tells those whom it told something why, beside
    the parts that stand, once for each part while the disk stays full. `roles` are the ids of the only roles that it
    may change, if it names them (`Realm.turn_begins`)."""
    realm.turn_begins(roles)
    outer, outer_turn = realm.timer_told, realm.timer_turn
    realm.timer_told = set() if outer is not None else None
    realm.timer_turn = (outer_turn, part)
    try:
        yield
    finally:
        realm.timer_told, realm.timer_turn = outer, outer_turn


@contextlib.asynccontextmanager
async def serving(content, folder, quiet=False, root=None):
    """Serves the built `content` with its state in `folder`, on the ports that the folder's server had last if they are
    free. Gives a package for the client that names those ports and the server's key. A `quiet` world has nobody who
    moves of their own accord. A `root` above the folder is where the user's choice ends: no folder below it is followed
    as a link. Raises a FolderError, having changed nothing, if another server serves from the folder or it cannot be
    written; the world is written whole at the start, so a disk that has no room for it is told then."""
    claimed = _claim(folder, root)
    try:
        realm.content, realm.quiet = content, quiet
        try:
            realm.load(claimed)
        except OSError as error:
            raise WorldUnreadable(folder, error) from None
        # What a world of an earlier server is brought up to goes to the disk with the start's write.
        hooks.emit("loaded")
        asyncio.get_running_loop().set_exception_handler(
            lambda _, context: realm.fault("".join(traceback.format_exception(context.get("exception"))))
        )

        ports = realm[Ports]
        listeners = [
            await _listen(serve_http, ports.http, "HTTP"),
            await _listen(serve_player, ports.game, "game"),
        ]
        realm.http_port, realm.game_port = (listener.sockets[0].getsockname()[1] for listener in listeners)
        ports.http, ports.game = realm.http_port, realm.game_port
        try:
            package_name = claimed.usable(PACKAGE)
            with claimed.folder(package_name) as package:
                repoint(content / "package", package, realm.http_port, realm[KeyPair].modulus)
            realm.commit(always=True, tell=False)
        except (OSError, WorldUnsaved) as error:
            # As a full disk refuses: said as a folder that cannot be written, before anything has started.
            for listener in listeners:
                listener.close()
            raise FolderUnwritable(folder, getattr(error, "reason", error)) from None
        hooks.emit("started")
        timers = [
            asyncio.create_task(_repeat(*timer)) for timer in [*hooks.timers, (_SECONDS_BETWEEN_SAVES, realm.commit)]
        ]
        try:
            yield claimed.path / package_name
        finally:
            for timer in timers:
                timer.cancel()
            for listener in listeners:
                listener.close()
            realm.stopping = True
            for player in list(realm.players):
                player.leave_game()
            with contextlib.suppress(WorldUnsaved):
                realm.commit()
    finally:
        claimed.close()
        realm.folder, realm.stopping = None, False
