"""What the sample server does with the main chain of tasks."""

import struct
import unittest
from unittest import mock

from in_game import InGameTest, answer_at, request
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


class VisitTest(InGameTest):
    """A visit counts where the game tells the server that the hero walked, however fast he went past."""

    def setUp(self):
        super().setUp()
        patcher = mock.patch.object(Player, "later", lambda *_, **__: None)  # no look now and then: only the moves
        patcher.start()
        self.addCleanup(patcher.stop)
        self.enter_town()
        self.task = TASKS[20]  # the board's round of town, to Elder Maren
        self.assertEqual(self.task.verb, "Visit")
        self.elder = self.task.place[1].position

    def walk(self, *points, map_id=None):
        """The moves that the game tells, each from the one before; the hero starts far from the elder."""
        self.player.hero.position = (self.elder[0] + 600, self.elder[1] + 300)
        self.player.role[Journal].progress[self.task.id] = 0
        for x, y in points:
            body = Wire().u16(map_id or self.player.hero.stage.map.id, x, y).u8(2).u16(220, 180)
            self.player.dispatch(request(0x9100, body))
        self.assertEqual(realm.faults, [])
        return self.player.role[Journal].progress[self.task.id]

    def test_a_visit_counts_at_a_move_told_by_her_or_on_a_straight_walk_past_her(self):
        (x, y), reach = self.elder, quests.TALKING_DISTANCE
        cases = {
            "a move told beside her": ([(x + 100, y + 300), (x + 40, y + 20)], 1),
            # Told on either side of her, every look between them too late or too early, as in a fast game.
            "past her between two moves told": ([(x + 400, y + 100), (x - 400, y + 100)], 1),
            "a walk that stays out of her reach": ([(x + 400, y + reach + 20), (x - 400, y + reach + 20)], 0),
            "by her on another map, just before the change": ([(x, y)], 0),
        }
        for case, (points, counted) in cases.items():
            with self.subTest(case):
                other = self.player.hero.stage.map.id + 1 if case.endswith("change") else None
                self.assertEqual(self.walk(*points, map_id=other), counted)


class BountyBoardTest(InGameTest):
    """The board of a day: what it tells done of what the day allows, and what it lets be taken."""

    def setUp(self):
        super().setUp()
        patcher = mock.patch.object(Player, "later", lambda *_, **__: None)  # the watch for visits
        patcher.start()
        self.addCleanup(patcher.stop)
        self.enter_town()

    def send(self, message_id, body, at):
        # The board's bounties are answered under the id before the request's.
        return answer_at(self, message_id, body, at, {0x2742: 0x2741}.get(message_id))

    def board(self, at):
        """The bounties done and allowed that the board tells."""
        _, reply = self.send(0x2740, Wire(), at)
        return struct.unpack_from("<HH", reply)

    def hand_in(self, task, at):
        self.assertEqual(self.send(0x2743, Wire().u32(task.id), at)[0], 0)
        self.player.role[Journal].progress[task.id] = task.count
        self.assertEqual(self.send(0x2745, Wire().u32(task.id).u8(0), at)[0], 0)

    def test_the_bounties_of_a_day_start_again_at_its_turn(self):
        from sample.server.daily import DAY, today

        midnight = (today() + 1) * DAY
        board = self.player.role[quests.Board]
        first, second = board.tasks[:2]
        self.hand_in(first, midnight - 60)
        self.assertEqual(self.board(midnight - 1), (1, quests.BOUNTIES_A_DAY))
        self.assertEqual(self.send(0x2743, Wire().u32(first.id), midnight - 1)[0], 1, "handed in today")
        # The next day: none done, and the board's tasks are on offer again.
        self.assertEqual(self.board(midnight), (0, quests.BOUNTIES_A_DAY))
        self.hand_in(first, midnight + 1)
        self.hand_in(second, midnight + 2)
        self.assertEqual(self.board(midnight + DAY - 1), (2, quests.BOUNTIES_A_DAY))

    def test_no_more_bounties_are_taken_in_a_day_than_the_board_tells_it_allows(self):
        from sample.server.daily import DAY, today

        at, role = today() * DAY + 60, self.player.role
        board = role[quests.Board]
        for task in board.tasks:
            self.hand_in(task, at)
        role.diamonds = quests.REFRESH_PRICE
        self.assertEqual(self.send(0x2742, Wire(), at)[0], 0)
        fifth, sixth = [task for task in board.tasks if task.id not in board.handed_in][:2]
        self.assertEqual(self.send(0x2743, Wire().u32(fifth.id), at)[0], 0, "the fifth, under way")
        self.assertEqual(self.send(0x2743, Wire().u32(sixth.id), at), (1, Wire().str("No more bounties today.").data))
        self.assertEqual(self.board(at), (quests.BOUNTIES_A_DAY - 1, quests.BOUNTIES_A_DAY))
        self.assertEqual(self.send(0x2743, Wire().u32(sixth.id), at + DAY)[0], 0, "the next day")


if __name__ == "__main__":
    unittest.main()
