"""Starts and stops the whole server."""

import asyncio
import contextlib
import importlib
import pkgutil
import traceback

from sample.content.repoint import repoint
from sample.server import features, hooks
from sample.server.http import serve_http
from sample.server.player import serve_player
from sample.server.realm import realm
from sample.server.rsa import KeyPair

HOST = "127.0.0.1"
_SECONDS_BETWEEN_SAVES = 30


async def _repeat(seconds, function):
    while True:
        await asyncio.sleep(seconds)
        try:
            function()
        except Exception:
            realm.fault(traceback.format_exc())


@contextlib.asynccontextmanager
async def serving(content, folder, quiet=False):
    """Serves the built `content` on free ports, with its state in `folder`. Gives a package for the client that names
    those ports and the server's key. A `quiet` world has nobody who moves of their own accord."""
    for module in pkgutil.iter_modules(features.__path__):
        importlib.import_module(f"{features.__name__}.{module.name}")
    realm.content, realm.quiet = content, quiet
    realm.load(folder)
    asyncio.get_running_loop().set_exception_handler(
        lambda _, context: realm.fault("".join(traceback.format_exception(context.get("exception"))))
    )

    listeners = [await asyncio.start_server(serve, HOST, 0) for serve in (serve_http, serve_player)]
    realm.http_port, realm.game_port = (listener.sockets[0].getsockname()[1] for listener in listeners)
    package = folder / "package"
    repoint(content / "package", package, realm.http_port, realm[KeyPair].modulus)
    hooks.emit("started")
    timers = [asyncio.create_task(_repeat(*timer)) for timer in [*hooks.timers, (_SECONDS_BETWEEN_SAVES, realm.save)]]
    try:
        yield package
    finally:
        for timer in timers:
            timer.cancel()
        for listener in listeners:
            listener.close()
        for player in list(realm.players):
            player.leave_game()
        realm.save()
