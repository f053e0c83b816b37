"""What the sample server does with the main chain of tasks."""

import struct
import unittest
from unittest import mock

from in_game import InGameTest, request
from sample.server.features import quests
from sample.server.features.quests import MAIN, TASKS, Journal
from sample.server.player import Player
from sample.server.realm import realm
from sample.server.wire import Wire


class ChainTest(InGameTest):
    def setUp(self):
        super().setUp()
        # The watch for visits, called again by hand.
        patcher = mock.patch.object(Player, "later", lambda *_, **__: None)
        patcher.start()
        self.addCleanup(patcher.stop)
        self.enter_town()

    def ask(self, message_id, body):
        self.writer.frames.clear()
        self.player.dispatch(request(message_id, body))
        self.assertEqual(realm.faults, [])
        ((result, reply),) = [(result, body) for sent, result, body in self.writer.frames if sent == message_id + 1]
        self.assertEqual(result, 0)
        return reply

    def test_every_task_of_the_main_chain_is_offered_and_handed_in_by_the_player_with_its_reward_shown(self):
        journal, hero, number = self.player.role[Journal], self.player.hero, 1
        for _ in range(len(TASKS)):  # a chain that comes round again fails, rather than runs on
            if not number:
                break
            task = TASKS[number]
            self.assertEqual(task.kind, MAIN)
            experience, gold = task.pay
            reward = struct.pack("<2I", experience, gold)
            # On offer: its dialog tells the story and the reward, and it waits for the player's accept.
            offer = self.ask(0x2708, Wire().u32(number))
            self.assertIn(task.story.encode(), offer)
            self.assertIn(reward, offer)
            if task.verb == "Visit":
                hero.position = task.place[1].position  # by the one to visit, who counts him there at once
            self.ask(0x2702, Wire().u32(number))
            if task.verb != "Visit":
                journal.progress[number] = task.count
            self.assertTrue(journal.is_met(task))
            # Done: the dialog that hands it in says so, with what the one visited says, and the reward.
            done = self.ask(0x270F, Wire().u32(number))
            self.assertIn((task.words or task.story).encode(), done)
            self.assertIn(reward, done)
            before = self.player.role.gold
            (number,) = struct.unpack("<I", self.ask(0x2706, Wire().u32(number).u64(0, 0)))
            self.assertEqual(self.player.role.gold - before, gold)
            (change,) = self.sent(0x271C)
            if number:
                # The follow-up comes on offer, to be taken and handed in by hand: no flag does either.
                self.assertEqual(change[-1], 0, "neither taken nor handed in by itself")
                self.assertEqual(struct.unpack_from("<IB", change, 2 + 6 + 1), (number, 0))
        self.assertEqual(set(journal.progress) & {task.id for task in TASKS.values() if task.kind == MAIN}, set())


if __name__ == "__main__":
    unittest.main()
