"""The role's standing in the arena's duels, which the hero's own sheet and other players' views show too."""

from sample.server.kit import *

GRADES = ("Bronze", "Silver", "Gold", "Platinum", "Diamond", "Master", "Legend")
FIRST_GRADE = 200
"""The grades' pictures are frames of the atlas from here on."""


@dataclass
class Duelling:
    score: int = 1180
    grade: int = 2
    queues: int = 0
    queued: bool = False


def grade_name(grade):
    return GRADES[grade]


def grade_of(role):
    """The grade's picture and name."""
    grade = role[Duelling].grade
    return FIRST_GRADE + grade, grade_name(grade)
