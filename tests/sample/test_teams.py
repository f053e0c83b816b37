"""The answers to a world script's dialogs: each is told in the chat, and one that names nobody is refused where the
player looks."""

import unittest

from in_game import InGameTest, request
from sample.server.features import teams
from sample.server.features.friends import ANN
from sample.server.hooks import TIP, tip
from sample.server.realm import realm
from sample.server.wire import Wire


class TeamTest(InGameTest):
    def answer(self, message_id, body):
        self.writer.frames.clear()
        self.player.dispatch(request(message_id, body))
        return self.writer.frames

    def test_each_answer_is_told_in_the_chat(self):
        for message_id, value, told in (
            (0xD01A, ANN.id, "Joined Ann's team."),
            (0xD018, ANN.id, "Declined Ann's invitation."),
            # Nobody opens a vote on a removal here: either answer is told that it counts in none.
            (0x4310, teams.FOR, "No vote on removing a member of your team waits for your answer."),
            (0x4310, teams.AGAINST, "No vote on removing a member of your team waits for your answer."),
        ):
            with self.subTest(told, value=value):
                ((pushed, result, body),) = self.answer(message_id, Wire().u32(value))
                self.assertEqual((pushed, result), (0x8004, 0))
                self.assertIn(told.encode(), body)
        self.assertEqual(self.player.role[teams.Team].leader, "Ann")
        self.assertEqual(realm.faults, [])

    def test_a_refusal_is_told_as_a_tip_since_the_game_waits_for_no_reply(self):
        for name, message_id, value, told, faults in (
            ("a join of nobody's team", 0xD01A, 999, "There is no such player.", 0),
            ("a refusal of nobody's invitation", 0xD018, 999, "There is no such player.", 0),
            ("a vote that is neither", 0x4310, 2, "The sample server cannot do that.", 1),
        ):
            with self.subTest(name):
                self.assertEqual(self.answer(message_id, Wire().u32(value)), [(TIP, 0, tip(told).data)])
                self.assertEqual(len(realm.faults), faults)
        self.assertEqual(self.player.role[teams.Team].leader, "")
