"""Serves purchases in the mall to one role of the sample server, for the save row of velora_bench.

    python3 bench/support/serve_purchases.py FOLDER

Answers each line of its standard input with the seconds that one went through the server's dispatch until its reply
was written: "saved" with the world written to FOLDER, whole and synced, before the reply, as the server serves;
"unsaved" with the world kept in memory only; "bare" only the synced whole write of the world's bytes, what the disk
costs alone."""

import asyncio
import importlib
import pkgutil
import struct
import sys
import time
from pathlib import Path

from sample.files import Folder
from sample.server import features, hooks, record
from sample.server.features.accounts import Account, Accounts
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.rsa import KeyPair
from sample.server.wire import Request

_BUY, _BOUGHT = 0x4E06, 0x4E07
_POTIONS = 101
"""The mall's second hot offer: ten potions."""


class Writer:
    def __init__(self):
        self.replied = False

    def is_closing(self):
        return False

    def write(self, data):
        self.replied = self.replied or struct.unpack_from("<H", data, 2)[0] == _BOUGHT

    def close(self):
        pass


def _purchase():
    body = struct.pack("<hH", _POTIONS, 1)
    return Request(struct.pack(Request.HEAD.format, Request.HEAD.size + len(body), 0, 0, _BUY, 0, 0, 0) + body)


async def _serve(folder):
    for module in pkgutil.iter_modules(features.__path__):
        importlib.import_module(f"{features.__name__}.{module.name}")
    folder = Folder.open(folder)
    realm.load(folder)
    # What a world holds after a player's first start: the key, an account and a role with its first things.
    realm[KeyPair]
    realm[Accounts]["ann"] = Account("a password")
    writer = Writer()
    player = Player(writer)
    player.account = "ann"
    player.role = realm.roles[1001] = Role(1001, "ann", 1, "Dee", profession=1, sex=0)
    hooks.emit("created", player.role)
    realm.commit()
    for line in sys.stdin:
        kind = line.strip()
        player.role.diamonds = 50_000
        writer.replied = False
        realm.folder = folder if kind == "saved" else None
        world, request = record.encode(realm.saved), _purchase()
        start = time.perf_counter()
        if kind == "bare":
            folder.write("bare.json", world, secret=True)
        else:
            player.dispatch(request)
            while not writer.replied:
                await asyncio.sleep(0)
        print(time.perf_counter() - start, flush=True)


if __name__ == "__main__":
    asyncio.run(_serve(Path(sys.argv[1])))
