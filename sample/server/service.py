"""Starts and stops the whole server."""

import asyncio
import contextlib
import fcntl
import importlib
import os
import pkgutil
import sys
import tempfile
import traceback
from dataclasses import dataclass

from sample.content.repoint import repoint
from sample.server import features, hooks
from sample.server.http import serve_http
from sample.server.player import serve_player
from sample.server.realm import realm
from sample.server.rsa import KeyPair

HOST = "127.0.0.1"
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
        self.reason = reason = error.strerror or str(error)
        super().__init__(
            folder, f"The sample server cannot write to {folder} ({reason}): make it writable, or give another folder."
        )


@dataclass
class Ports:
    """Where the server listened last, so that a server started again on the same folder takes the same ports, and a
    game that is still running finds it when it reconnects. 0 is none yet."""

    http: int = 0
    game: int = 0


def _claim(folder):
    """Takes the folder for this process, or raises a FolderError before anything in it has changed. Gives the lock,
    which holds as long as it stays open and goes with the process however it ends. It is taken on the folder itself,
    not on a file in it, so that nothing done to the names in the folder (a lock file removed by a cleaner, or put back
    from a backup) lets a second server in beside the first."""
    try:
        folder.mkdir(parents=True, exist_ok=True)
        lock = os.open(folder, os.O_RDONLY | os.O_DIRECTORY | os.O_CLOEXEC)
    except OSError as error:
        raise FolderUnwritable(folder, error) from None
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        os.close(lock)
        raise FolderInUse(folder) from None
    try:
        # The world is written through a draft beside it.
        tempfile.TemporaryFile(dir=folder).close()
    except OSError as error:
        os.close(lock)
        raise FolderUnwritable(folder, error) from None
    return lock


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
        try:
            function()
        except Exception:
            realm.fault(traceback.format_exc())


@contextlib.asynccontextmanager
async def serving(content, folder, quiet=False):
    """Serves the built `content` with its state in `folder`, on the ports that the folder's server had last if they are
    free. Gives a package for the client that names those ports and the server's key. A `quiet` world has nobody who
    moves of their own accord. Raises a FolderError, having changed nothing, if another server serves from the folder
    or it cannot be written."""
    lock = _claim(folder)
    try:
        for module in pkgutil.iter_modules(features.__path__):
            importlib.import_module(f"{features.__name__}.{module.name}")
        realm.content, realm.quiet = content, quiet
        realm.load(folder)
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
        package = folder / "package"
        try:
            repoint(content / "package", package, realm.http_port, realm[KeyPair].modulus)
            realm.commit()
        except OSError as error:
            # As a full disk refuses: said as a folder that cannot be written, before anything has started.
            for listener in listeners:
                listener.close()
            raise FolderUnwritable(folder, error) from None
        hooks.emit("started")
        timers = [
            asyncio.create_task(_repeat(*timer)) for timer in [*hooks.timers, (_SECONDS_BETWEEN_SAVES, realm.commit)]
        ]
        try:
            yield package
        finally:
            for timer in timers:
                timer.cancel()
            for listener in listeners:
                listener.close()
            for player in list(realm.players):
                player.leave_game()
            realm.commit()
    finally:
        os.close(lock)
