"""What the sample server does with the help between friends' manors."""

import struct
import unittest
from unittest import mock

from in_game import InGameTest, answer_at, request
from sample.server.daily import DAY, today
from sample.server.features import territory
from sample.server.wire import Wire


class HelpOfADayTest(InGameTest):
    def send(self, message_id, body, at):
        return answer_at(self, message_id, body, at)

    def helps(self, at):
        """The helps given and allowed that the list of friends tells."""
        _, reply = self.send(0xD046, Wire(), at)
        return struct.unpack_from("<HH", reply)

    def test_the_helps_of_a_day_start_again_at_its_turn(self):
        midnight, friend = (today() + 1) * DAY, next(iter(territory.NEIGHBOURS))
        self.assertEqual(self.send(0x6325, Wire().u8(territory.GIVE).u32(friend), midnight - 60)[0], 0)
        self.assertEqual(self.helps(midnight - 1), (1, territory.MOST_HELPS))
        self.assertEqual(self.helps(midnight), (0, territory.MOST_HELPS))
        self.assertEqual(self.send(0x6325, Wire().u8(territory.GIVE).u32(friend), midnight + 1)[0], 0)
        self.assertEqual(self.helps(midnight + DAY - 1), (1, territory.MOST_HELPS))

    def offered(self, at):
        """The helps offered to the player's own manor, and the most, that its main screen tells."""
        self.writer.frames.clear()
        with mock.patch("time.time", return_value=at):
            self.player.dispatch(request(0x6320, Wire()))
        (reply,) = [body for replied, _, body in self.writer.frames if replied == 0xD074]
        parts = reply[5]
        return struct.unpack_from("<HH", reply, 6 + 12 * parts)

    def test_the_helps_offered_to_his_own_manor_come_again_at_the_days_turn(self):
        midnight, friend = (today() + 1) * DAY, next(iter(territory.NEIGHBOURS))
        offered = self.offered(midnight - 60)
        self.assertEqual(self.send(0x6325, Wire().u8(territory.TAKE).u32(friend), midnight - 60)[0], 0)
        self.assertEqual(self.offered(midnight - 1), (offered[0] - 1, offered[1]))
        self.assertNotEqual(self.send(0x6325, Wire().u8(territory.TAKE).u32(friend), midnight - 1)[0], 0)
        self.assertEqual(self.offered(midnight), offered)
        self.assertEqual(self.send(0x6325, Wire().u8(territory.TAKE).u32(friend), midnight + 1)[0], 0)


if __name__ == "__main__":
    unittest.main()


class PaidOnceTest(InGameTest):
    """A wait ended early for diamonds is paid once: asked again once it has ended, as a game that heard nothing of
    its first request may, it is refused and takes nothing."""

    def test_a_plot_ripened_or_an_explorer_called_back_is_paid_for_once(self):
        started = 1_000_000
        self.player.role.diamonds = 100
        with mock.patch("time.time", return_value=started):
            manor = territory._manor(self.player)
        manor.ripe_at[territory.FARM] = started + 3600
        manor.explorers[1] = 7, started + 3600
        cases = [
            ("a plot ripened", 0xD07A, Wire().u8(territory.FARM).u8(2), "That is ripe already."),
            ("an explorer called back", 0xD04D, Wire().u8(1), "That explorer is back already."),
        ]
        for name, message_id, body, refused in cases:
            with self.subTest(name):
                before = self.player.role.diamonds
                self.assertEqual(answer_at(self, message_id, body, started)[0], 0)
                self.assertEqual(self.player.role.diamonds, before - territory.FEE)
                result, reply = answer_at(self, message_id, body, started + 1)
                self.assertNotEqual(result, 0)
                self.assertIn(refused.encode(), reply)
                self.assertEqual(self.player.role.diamonds, before - territory.FEE, "the second is not paid")
