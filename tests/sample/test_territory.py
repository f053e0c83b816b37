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
