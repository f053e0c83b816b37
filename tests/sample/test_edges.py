"""Every whole number that the world's check lets into a field is one that the features take: a field that keys a table
or indexes a list declares it, as a field sent in fewer bytes declares its width, so that a world whose numbers no
feature can take is not read, rather than failing a handler with the player waiting."""

import asyncio
import random
import typing
import unittest
from unittest import mock

from sample.looks import Mount
from sample.server import hooks, record
from sample.server.features.bags import POTION, Item
from sample.server.features.duelling import Duelling
from sample.server.features.mercenaries import CANDIDATES, SMELT_BARS, Mercenary, Piece
from sample.server.features.mounts import Stable
from sample.server.features.rewards import TIMED_GIFT_SECONDS, Gifts
from sample.server.features.role import Standing
from sample.server.features.strengthen import MULTIPLIERS, Alchemy
from sample.server.features.trade import Trade
from sample.server.realm import Role, realm
from sample.server.wire import BadRequest, Refused, Request
from sample.world import RUINED_COURT, WALLED_COURT
from test_garbled import garbage
from test_widths import _ONES, WireWidthTest

_BODIES = (_ONES[0], _ONES[3], _ONES[4], _ONES[5])
"""Bodies that name nothing, and the id 1 in the widths that most requests send it in."""


def _edges(hint):
    """The values at the edges of what the field's check lets in, and the small ones where they are let in: None for a
    field that holds no whole number, or names its values as a table."""
    options = typing.get_args(hint) if typing.get_origin(hint) in (typing.Union, type(int | None)) else (hint,)
    for option in options:
        if option is int:
            return (record.SMALLEST, -1, 0, record.LARGEST)
        if typing.get_origin(option) is typing.Annotated:
            for check in typing.get_args(option)[1:]:
                if isinstance(check, record.within) and isinstance(check.values, range):
                    values = check.values
                    return tuple(
                        sorted({values.start, values.stop - 1, *(small for small in (-1, 0) if small in values)})
                    )
    return None


def _fields(world):
    """Each field of the world's objects that holds a whole number, by its class and name: the first object that has it,
    and the values at its edges. Ids are left out."""
    found, seen, waiting = {}, set(), [world]
    while waiting:
        value = waiting.pop()
        if id(value) in seen or type(value) in (bool, int, float, str, bytes, type(None)):
            continue
        seen.add(id(value))
        if isinstance(value, dict):
            waiting.extend(value.values())
        elif isinstance(value, (list, tuple, set, frozenset)):
            waiting.extend(value)
        if not record.is_kept(type(value)):
            continue
        for name, hint, _ in record._declared(type(value)):
            held = vars(value).get(name)
            # An id names its object, under which a table of the world holds it: one changed alone is no world.
            if name == "id":
                continue
            if type(held) is int and (type(value), name) not in found and (edges := _edges(hint)) is not None:
                found[(type(value), name)] = (value, edges)
            else:
                waiting.append(held)
    return found


class FieldEdgeTest(WireWidthTest):
    """A role's world as the widths' test makes it, and its handlers."""

    test_every_field_sent_as_it_stands_is_declared_within_its_wire_field = None  # run by its own module

    def test_every_value_that_a_field_lets_in_is_one_that_every_handler_takes(self):
        with mock.patch.object(realm, "commit"):  # a world of edges is written by no one
            failed = asyncio.run(self.failed_at_edges())
        self.maxDiff = None
        self.assertEqual(failed, [])

    async def failed_at_edges(self):
        """What each handler failed with once a field of the world was given a value at an edge of what its check
        lets in, that it did not fail with before."""
        player = self.player_in_game()
        # A world that the handlers made, as a role's is after some play.
        chance = random.Random(44)
        self.failures(player, [*_ONES, *(garbage(chance) for _ in range(20))])
        player = self.player_in_game(player)
        before = {(message_id, kind) for message_id, kind, _ in self.failures(player, _BODIES)}
        fields = _fields(realm.saved)
        self.assertGreater(len(fields), 40, "too few fields were found to judge")
        failed = []
        for (kind, name), (holder, edges) in sorted(fields.items(), key=lambda item: str(item[0])):
            kept = vars(holder)[name]
            for edge in edges:
                vars(holder)[name] = edge
                try:
                    player = self.player_in_game(player)
                except Exception as error:
                    failed.append(f"{kind.__qualname__}.{name} = {edge}: entering {type(error).__name__}: {error}")
                    vars(holder)[name] = kept
                    player = self.player_in_game(player)
                    continue
                for message_id, failure, text in self.failures(player, _BODIES):
                    if (message_id, failure) not in before:
                        failed.append(f"{kind.__qualname__}.{name} = {edge}: {message_id:#06x} {text}")
                        break
                vars(holder)[name] = kept
        return failed

    def test_a_world_whose_number_keys_no_row_of_its_table_is_unreadable(self):
        # Those that a login or a handler would look up: the first of each pair is taken, the second refused.
        cases = [
            (Item(POTION.id), "magic", POTION.id, record.LARGEST),
            (Item(POTION.id), "gems", {0: POTION.id}, {0: record.LARGEST}),
            (Duelling(), "score", 0, record.SMALLEST),
            (Gifts(), "timed", len(TIMED_GIFT_SECONDS), len(TIMED_GIFT_SECONDS) + 1),
            (Gifts(), "online", 0, -1),
            (Stable(), "current", Mount.BEETLE, 0),
            (Trade(), "cargo", 0, 255),
            (Standing(), "title", 0, record.LARGEST),
            (Alchemy(), "uses", len(MULTIPLIERS), len(MULTIPLIERS) + 1),
            (Mercenary(min(CANDIDATES)), "template", max(CANDIDATES), record.LARGEST),
            (Piece(POTION.id), "smelt_level", max(SMELT_BARS), max(SMELT_BARS) + 1),
            # A role stands on a place of the world, never on a court that only a fight or a dungeon leaves.
            (Role(1, "a", 1, "Dee", profession=1, sex=0), "map_id", RUINED_COURT.id, WALLED_COURT.id),
        ]
        for holder, name, taken, refused in cases:
            with self.subTest(f"{type(holder).__qualname__}.{name}"):
                vars(holder)[name] = taken
                self.assertEqual(vars(record.decode(record.encode(holder)))[name], taken)
                vars(holder)[name] = refused
                with self.assertRaisesRegex(record.Unreadable, f"the {name} of a {type(holder).__qualname__} is"):
                    record.decode(record.encode(holder))

    def failures(self, player, bodies):
        """What each handler failed with, other than a refusal, on each of the bodies, with the player's role in game."""
        found = []
        for message_id, handler in sorted(hooks.handlers.items()):
            for body in bodies:
                try:
                    handler.function(player, Request.of(message_id, body, player.role.id))
                except (BadRequest, Refused):
                    pass
                except Exception as error:
                    found.append((message_id, type(error), f"{type(error).__name__}: {error}"))
                if player.role is None:
                    player = self.player_in_game(player)
        return found


if __name__ == "__main__":
    unittest.main()
