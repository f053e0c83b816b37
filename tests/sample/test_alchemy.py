"""What the sample server does with alchemy's uses of a day."""

import unittest
from unittest import mock

from in_game import InGameTest, request
from sample.server.daily import DAY, today
from sample.server.features.strengthen import MULTIPLIERS
from sample.server.player import Player
from sample.server.realm import realm
from sample.server.wire import Request, Wire


class UsesOfADayTest(InGameTest):
    def setUp(self):
        super().setUp()
        self.player.role.diamonds = 1000

    def send(self, player, message_id, at):
        """The result of a request that the server reads at `at` on its clock, and the uses spent that it tells."""
        player._writer.frames.clear()
        with mock.patch("time.time", return_value=at):
            player.dispatch(request(message_id, Wire()))
        self.assertEqual(realm.faults, [])
        result, reply = next((result, body) for sent, result, body in player._writer.frames if sent == message_id + 1)
        return result, Request.of(0, reply).u8() if result == 0 else None

    def test_the_uses_of_a_day_are_the_roles_and_start_again_at_its_turn(self):
        midnight = (today() + 1) * DAY
        for use in range(len(MULTIPLIERS)):
            self.assertEqual(self.send(self.player, 0x6F02, midnight - 60), (0, use + 1))
        self.assertEqual(self.send(self.player, 0x6F02, midnight - 50)[0], 1, "all spent")
        # Logged in again the same day, the role has spent them still.
        again = Player(type(self.writer)())
        again.role = self.player.role
        self.assertEqual(self.send(again, 0x6F00, midnight - 1), (0, len(MULTIPLIERS)))
        self.assertEqual(self.send(again, 0x6F02, midnight - 1)[0], 1)
        # The next day allows them all again, at the price of the first.
        diamonds = self.player.role.diamonds
        self.assertEqual(self.send(again, 0x6F00, midnight), (0, 0))
        self.assertEqual(self.send(again, 0x6F02, midnight), (0, 1))
        self.assertEqual(self.player.role.diamonds, diamonds)


if __name__ == "__main__":
    unittest.main()
