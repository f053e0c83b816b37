"""What the tests of the server's features share: a connection that keeps the frames written to it, and a player in
the game on it."""

import struct
import unittest
from unittest import mock

from sample.server.features.maps import open_stage
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.stage import Hero
from sample.server.wire import Request
from sample.world import TOWN


class Writer:
    """The sending end of a connection: it keeps each frame written, as its bytes and as (id, result, body)."""

    def __init__(self):
        self.written = []
        self.frames = []
        self.closing = False

    def is_closing(self):
        return self.closing

    def close(self):
        self.closing = True

    def write(self, data):
        self.written.append(bytes(data))
        length, message_id, result = struct.unpack_from("<HHB", data)
        self.frames.append((message_id, result, data[5:length]))


def request(message_id, body):
    return Request.of(message_id, body)


def answer_at(test, message_id, body, at, reply_id=None):
    """The result and the reply of a request that the server reads at `at` on its clock, from the test's player and
    writer; the server may complain of nothing meanwhile. The reply comes under the id after the request's unless
    `reply_id` names another."""
    test.writer.frames.clear()
    with mock.patch("time.time", return_value=at):
        test.player.dispatch(request(message_id, body))
    test.assertEqual(realm.faults, [])
    reply_id = message_id + 1 if reply_id is None else reply_id
    return next((result, reply) for replied, result, reply in test.writer.frames if replied == reply_id)


class InGameTest(unittest.TestCase):
    """Dee in the game, a new role with nothing of the world's, and the server's complaints kept for the test."""

    def setUp(self):
        self.faults, realm.faults = realm.faults, []
        self.addCleanup(setattr, realm, "faults", self.faults)
        self.writer = Writer()
        self.player = Player(self.writer)
        self.player.role = Role(1, "a", 1, "Dee", profession=1, sex=0)

    def enter_town(self):
        """Puts Dee's hero in town, where the players' heroes stand, until the test ends."""
        self.player.hero = Hero(self.player.role, self.player)
        open_stage(TOWN.id).admit(self.player)
        self.addCleanup(lambda: self.player.hero.stage.remove(self.player.hero))

    def sent(self, message_id):
        """The bodies of what went out under that id."""
        return [body for sent, _result, body in self.writer.frames if sent == message_id]

    def with_rook(self):
        """Rook, a second player, and Dee in the realm's players until the test ends: Rook's connection and its
        writer are `self.rook` and `self.rook_writer`."""
        self.rook_writer = Writer()
        self.rook = Player(self.rook_writer)
        self.rook.role = Role(2, "rook", 1, "Rook", profession=1, sex=0)
        for player in (self.player, self.rook):
            realm.players.add(player)
            self.addCleanup(realm.players.discard, player)
