"""The new-player guide: the server starts a newcomer's first lesson and hears of every guide that is done.

The account "novice" plays somebody new to the game; the others have been through the lessons already."""

from sample.server.kit import *

NEW_PLAYERS = "novice"
FORCED_GUIDE, FIRST_LESSON_DELAY = 1, 2
LESSONS_TASK = 5
"""Offered once the first lesson is done; its own guide shows the task tracker."""


@dataclass
class Lessons:
    finished: set = field(default_factory=set)


@on("entered_game")
def start_lessons(player):
    if player.account == NEW_PLAYERS and FORCED_GUIDE not in player.role[Lessons].finished:
        player.later(FIRST_LESSON_DELAY, lambda: player.send(0x3419, Wire().u32(FORCED_GUIDE)))


@handles(0x341A, unanswered=True)
def guide_finished(player, request):
    guide = request.u32()
    player.role[Lessons].finished.add(guide)
    if guide == FORCED_GUIDE:
        # Here, since the tasks read this module for the lessons finished.
        from sample.server.features.quests import offer

        offer(player, LESSONS_TASK)
