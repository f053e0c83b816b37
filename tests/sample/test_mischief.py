"""The sample server's mischief, which the soak sets on the client."""

import asyncio
import unittest

from sample.server import mischief


class Player:
    def __init__(self):
        self.frames, self.hung_up = [], False

    def write_frame(self, message_id, body, result):
        self.frames.append((message_id, bytes(body), result))
        mischief.sent(self, message_id)

    def hang_up(self):
        self.hung_up = True


class MischiefTest(unittest.IsolatedAsyncioTestCase):
    async def asyncTearDown(self):
        mischief.stop()
        mischief.unwatch()

    async def test_it_is_off_until_started_and_then_does_each_kind_of_harm(self):
        player, body = Player(), bytes(range(40))
        mischief.send(player, 0x1234, body, 0)
        self.assertEqual(player.frames, [(0x1234, body, 0)])

        mischief.start(7)
        for _ in range(400):
            mischief.send(player, 0x1234, body, 0)
        self.assertEqual(set(mischief.done), {"refuse", "delay", "repeat", "cut", "garble"})
        refused = [frame for frame in player.frames if frame[2] == 1]
        self.assertEqual(len(refused), mischief.done["refuse"])
        self.assertTrue(any(len(frame[1]) < len(body) for frame in player.frames))

    async def test_pushes_go_to_connected_players_under_the_ids_that_the_client_takes(self):
        player = Player()
        player.is_closing = lambda: False
        mischief.connected(player)
        mischief.take_pushed([0x2003, 0x9001])
        mischief.start(3)
        await asyncio.sleep(3)
        self.assertGreater(mischief.done["push"], 0)
        self.assertTrue(all(frame[0] in (0x2003, 0x9001) for frame in player.frames))

    async def test_a_watch_notes_the_frames_and_hangs_up_once_after_the_chosen_one(self):
        player = Player()
        mischief.watch(cut=2)
        for message_id in (0x1049, 0x200F, 0x2003):
            mischief.send(player, message_id, b"", 0)
        self.assertTrue(player.hung_up)
        self.assertEqual(mischief.watched(), [0x1049, 0x200F, 0x2003])


if __name__ == "__main__":
    unittest.main()
