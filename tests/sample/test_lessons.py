"""What the sample server does with the new player's lessons."""

import struct
import unittest
from unittest import mock

from in_game import InGameTest, request
from sample.server.features.guide import FORCED_GUIDE
from sample.server.features.quests import TASKS
from sample.server.player import Player
from sample.server.wire import Wire

LESSONS_TASK = 5
TASK_LIST = 0x271A


def guide_of_last_record(body):
    """A task's record ends with its guide, the way it pops up, a count and its flags."""
    return struct.unpack_from("<I", body, len(body) - 8)[0]


class LessonsTest(InGameTest):
    def setUp(self):
        super().setUp()
        patcher = mock.patch.object(Player, "later", lambda *_, **__: None)  # the watch for visits
        patcher.start()
        self.addCleanup(patcher.stop)

    def test_a_task_whose_lesson_was_finished_comes_without_it_at_the_next_login(self):
        lesson = TASKS[LESSONS_TASK].guide
        self.player.dispatch(request(0x341A, Wire().u32(FORCED_GUIDE)))
        # The task that the first lesson leads to comes with its own lesson, until the game says that it is done.
        self.player.dispatch(request(TASK_LIST, Wire()))
        self.assertEqual(guide_of_last_record(self.sent(TASK_LIST + 1)[-1]), lesson)
        self.player.dispatch(request(0x341A, Wire().u32(lesson)))
        self.player.dispatch(request(TASK_LIST, Wire()))
        self.assertEqual(guide_of_last_record(self.sent(TASK_LIST + 1)[-1]), 0)


if __name__ == "__main__":
    unittest.main()
