"""Requests whose bodies are garbled, as the soak's mischief sends them: the server refuses them, and never fails."""

import asyncio
import importlib
import pkgutil
import random
import tempfile
import unittest
from pathlib import Path

from sample.server import features, hooks
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.wire import BadRequest, Refused, Request, Wire

from in_game import Writer

_ENTER = 0x2006
_BODIES = 60


def garbage(chance):
    """Random bytes, or bytes that are mostly the small numbers that ids and counts are made of."""
    if chance.randrange(2):
        return chance.randbytes(chance.randrange(96))
    return bytes(chance.choice((0, 0, 0, 1, 2, 3, 5, 44, 255)) for _ in range(chance.randrange(40)))


class GarbledRequestTest(unittest.TestCase):
    def setUp(self):
        for module in pkgutil.iter_modules(features.__path__):
            importlib.import_module(f"{features.__name__}.{module.name}")
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.saved, self.faults = realm.saved, realm.faults
        self.addCleanup(setattr, realm, "saved", self.saved)
        self.addCleanup(setattr, realm, "faults", self.faults)
        # The folder goes at the end: later tests write no world into it.
        self.addCleanup(setattr, realm, "folder", realm.folder)
        realm.load(Path(self.folder.name))
        realm.faults = []

    def player_in_game(self):
        player = Player(Writer())
        player.account = "ann"
        role = Role(realm.new_id(), "ann", 1, f"Dee{realm.new_id()}", profession=1, sex=0)
        realm.roles[role.id] = role
        hooks.handlers[_ENTER].function(player, Request.of(_ENTER, Wire().str("ann").data + bytes(10), role.id))
        return player

    def test_every_handler_refuses_garbage_or_reads_it_but_never_fails(self):
        # Some handlers answer later, on the event loop.
        self.assertEqual(asyncio.run(self.failures()), [])

    async def failures(self):
        chance = random.Random(43)
        failures = set()
        for message_id, handler in sorted(hooks.handlers.items()):
            for _ in range(_BODIES):
                player = self.player_in_game()
                try:
                    handler.function(player, Request.of(message_id, garbage(chance), player.role.id))
                except (BadRequest, Refused):
                    pass
                except Exception as error:
                    failures.add(f"{message_id:#06x} {handler.function.__name__}: {type(error).__name__} {error}")
                player.leave_game()
        return sorted(failures)


if __name__ == "__main__":
    unittest.main()
