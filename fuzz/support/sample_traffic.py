"""Writes the seeds of the fuzz target frames: what the sample server sends a client, as the bytes of its stream.

    python3 fuzz/support/sample_traffic.py FOLDER

One file for each request that the server handles: the frames that entered a new role into the game, then those that
answered the request, with an empty body and with a body of zeros, as one role makes them in turn. The server runs on a world of its own in a temporary
folder."""

import asyncio
import hashlib
import importlib
import pkgutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2]))

from sample.server import features, hooks  # noqa: E402
from sample.server.player import Player  # noqa: E402
from sample.server.realm import Role, realm  # noqa: E402
from sample.server.wire import Request, Wire  # noqa: E402

_ENTER = 0x2006
# The client sends no more than this to a handler that has not failed on it.
_BODIES = (b"", bytes(32))
# What the sample's first frames show in a few seconds of the game: the target plays no more of an input.
_MOST_FRAMES = 64


class Recorder:
    """The stream's writer: keeps what is written."""

    def __init__(self):
        self.data = bytearray()

    def is_closing(self):
        return False

    def write(self, data):
        self.data += data

    def close(self):
        pass


def frames(data):
    """The frames of a stream, each as its bytes."""
    found = []
    while len(data) >= 5:
        length = max(5, int.from_bytes(data[:2], "little"))
        found.append(bytes(data[:length]))
        data = data[length:]
    return found


async def enter():
    """A new role in the game, on a connection of its own, and the frames that brought it in."""
    recorder = Recorder()
    player = Player(recorder)
    player.account = "ann"
    role = Role(realm.new_id(), "ann", 1, f"Dee{realm.new_id()}", profession=1, sex=0)
    realm.roles[role.id] = role
    player.dispatch(Request.of(_ENTER, Wire().str("ann").data + bytes(10), role.id))
    await asyncio.sleep(0.01)
    entry = frames(bytes(recorder.data))
    recorder.data.clear()
    return player, recorder, entry


async def traffic():
    seeds = {}
    player, recorder, entry = await enter()
    for message_id in sorted(hooks.handlers):
        if message_id == _ENTER:
            continue
        for body in _BODIES:
            # As garbled: what the server cannot read it refuses, and that is traffic too.
            player.dispatch(Request.of(message_id, body, player.role.id), garbled=True)
            await asyncio.sleep(0.01)
            answer = frames(bytes(recorder.data))
            recorder.data.clear()
            if answer:
                seeds[f"{message_id:04x}-{len(body)}"] = b"".join((entry + answer)[-_MOST_FRAMES:])
            if not player.role:  # it has left the game
                player, recorder, entry = await enter()
    player.leave_game()
    return seeds


def main(folder):
    for module in pkgutil.iter_modules(features.__path__):
        importlib.import_module(f"{features.__name__}.{module.name}")
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as world:
        realm.load(Path(world))
        seeds = asyncio.run(traffic())
    written = set()
    for name, data in sorted(seeds.items()):
        digest = hashlib.sha1(data).hexdigest()
        if digest not in written:
            written.add(digest)
            (folder / name).write_bytes(data)
    print(f"{len(written)} seeds in {folder}")


if __name__ == "__main__":
    main(sys.argv[1])
