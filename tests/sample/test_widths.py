"""Every field of the world that the server sends as it stands declares no more than the wire field that it is sent in
carries, so that whatever a world that is read may hold can be told to a client."""

import asyncio
import importlib
import pkgutil
import random
import tempfile
import typing
import unittest
from pathlib import Path
from unittest import mock

from sample.server import features, hooks, record
from sample.server.features.maps import open_stage
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.wire import BadRequest, Refused, Request, Wire, carried
from test_garbled import _ENTER, Writer, garbage

_BODIES = 60
_ONES = [
    b"".join(int(1).to_bytes(width, "little") for width in widths)
    for widths in ((), (1,), (2,), (4,), (8,), (8, 2), (8, 8), (4, 4), (2, 8), (8, 4), (4, 8), (1, 8), (8, 1), (2, 2))
]
"""Bodies that name the id 1 in the widths that requests send ids in."""


class _Traced(int):
    """A whole number of the world's that remembers whose field it is, as long as it is sent as it stands."""

    def __new__(cls, value, origin):
        made = super().__new__(cls, value)
        made.origin = origin
        return made


def _declared_range(kind, name):
    """The whole numbers that the field `name` of the class may hold, as it declares them; None for one that holds no
    whole number, or names its values otherwise."""
    for field, hint, _ in record._declared(kind):
        if field != name:
            continue
        options = typing.get_args(hint) if typing.get_origin(hint) in (typing.Union, type(int | None)) else (hint,)
        for option in options:
            if option is int:
                return range(record.SMALLEST, record.LARGEST + 1)
            if typing.get_origin(option) is typing.Annotated:
                for check in typing.get_args(option)[1:]:
                    if isinstance(check, record.within) and isinstance(check.values, range):
                        return check.values
    return None


def _trace(value, seen):
    """Has every whole number that an object of the world keeps in a declared field remember that field, however deep
    the object lies."""
    if id(value) in seen or type(value) in (bool, int, float, str, bytes, type(None)):
        return
    seen.add(id(value))
    if isinstance(value, dict):
        for item in value.values():
            _trace(item, seen)
    elif isinstance(value, (list, tuple, set, frozenset)):
        for item in value:
            _trace(item, seen)
    if not record.is_kept(type(value)):
        return
    for name, _, _ in record._declared(type(value)):
        held = vars(value).get(name)
        if type(held) is int:
            vars(value)[name] = _Traced(held, (type(value), name))
        else:
            _trace(held, seen)


class WireWidthTest(unittest.TestCase):
    def setUp(self):
        for module in pkgutil.iter_modules(features.__path__):
            importlib.import_module(f"{features.__name__}.{module.name}")
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        for name in ("saved", "faults", "folder"):
            self.addCleanup(setattr, realm, name, getattr(realm, name))
        realm.load(Path(folder.name))
        realm.faults = []
        # Shared maps of a fresh world, without the heroes that other tests leave standing there.
        open_stage.cache_clear()
        self.addCleanup(open_stage.cache_clear)

    def test_every_field_sent_as_it_stands_is_declared_within_its_wire_field(self):
        # A world of traced numbers is written by no one, nor marked as text where a turn begins, as a leave of the
        # game does. Nor is it met by what the handlers put off: the sweep never lets a timer go off, and one left to go
        # off as the loop closes would find a world that cannot be encoded.
        with mock.patch.object(realm, "commit"), mock.patch.object(realm, "turn_begins"), mock.patch.object(
            Player, "later"
        ):
            sent = asyncio.run(self.widths_sent())
        self.assertGreater(len(sent), 40, "too few fields were seen sent to judge")
        wider = sorted(
            f"{kind.__module__.rpartition('.')[2]}.{kind.__qualname__}.{name}: from {declared.start} to "
            f"{declared.stop - 1}, sent in {width} byte{'s' * (width > 1)}"
            for (kind, name), widths in sent.items()
            for width in widths
            if (declared := _declared_range(kind, name)) is not None
            and (declared.start < carried(width).start or declared.stop > carried(width).stop)
        )
        self.assertEqual(wider, [])

    async def widths_sent(self):
        """The widths that each field of the world was sent in, while every handler took bodies of every kind from a
        role whose world the handlers had made before."""
        sent = {}
        numbers = Wire._numbers

        def noted(wire, width, values):
            for value in values:
                if isinstance(value, _Traced):
                    sent.setdefault(value.origin, set()).add(width)
            return numbers(wire, width, values)

        player = self.player_in_game()
        for traced in (False, True):
            chance = random.Random(44)
            if traced:
                _trace(realm.saved, set())
            with mock.patch.object(Wire, "_numbers", noted):
                for message_id, handler in sorted(hooks.handlers.items()):
                    bodies = [*_ONES, *(garbage(chance) for _ in range(_BODIES))]
                    for body in bodies:
                        try:
                            handler.function(player, Request.of(message_id, body, player.role.id))
                        except (BadRequest, Refused):
                            pass
                        except Exception:  # told by the test of garbled requests
                            pass
                        if player.role is None:
                            player = self.player_in_game(player)
        return sent

    def player_in_game(self, player=None):
        if player is None:
            player = Player(Writer())
            player.account = "ann"
            role = Role(realm.new_id(), "ann", 1, "Dee", profession=1, sex=0)
            realm.roles[role.id] = role
            self.role = role
        hooks.handlers[_ENTER].function(player, Request.of(_ENTER, Wire().str("ann").data + bytes(10), self.role.id))
        return player


if __name__ == "__main__":
    unittest.main()
