"""The answers to a world script's dialogs: each is told in the chat, and one that names nobody is refused."""

import unittest

from sample.server.features import teams
from sample.server.features.friends import ANN
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.wire import Wire
from test_items import Writer, request


class TeamTest(unittest.TestCase):
    def setUp(self):
        self.faults, realm.faults = realm.faults, []
        self.writer = Writer()
        self.player = Player(self.writer)
        self.player.role = Role(1, "a", 1, "Dee", profession=1, sex=0)

    def tearDown(self):
        realm.faults = self.faults

    def answer(self, message_id, body):
        self.writer.frames.clear()
        self.player.dispatch(request(message_id, body))
        return self.writer.frames

    def test_each_answer_is_told_in_the_chat(self):
        for message_id, value, told in (
            (0xD01A, ANN.id, "Joined Ann's team."),
            (0xD018, ANN.id, "Declined Ann's invitation."),
            (0x4310, teams.FOR, "Voted for the removal."),
            (0x4310, teams.AGAINST, "Voted against the removal."),
        ):
            with self.subTest(told):
                ((pushed, result, body),) = self.answer(message_id, Wire().u32(value))
                self.assertEqual((pushed, result), (0x8004, 0))
                self.assertIn(told.encode(), body)
        self.assertEqual(self.player.role[teams.Team].leader, "Ann")
        self.assertEqual(realm.faults, [])

    def test_an_answer_to_nobody_or_an_unknown_vote_is_refused_and_changes_nothing(self):
        for message_id, value in ((0xD01A, 999), (0xD018, 999), (0x4310, 2)):
            with self.subTest(hex(message_id)):
                ((_, result, _),) = self.answer(message_id, Wire().u32(value))
                self.assertNotEqual(result, 0)
        self.assertEqual(self.player.role[teams.Team].leader, "")
