"""The role's standing in the arena's duels, which the hero's own sheet and other players' views show too."""

from sample.grades import FIRST_GRADE, GRADES
from sample.server.kit import *
from sample.server.record import LARGEST

FLOORS = (0, 800, 1000, 1200, 1500, 1800, 2100)
"""The score from which each grade (`GRADES`) is held."""


@dataclass
class Duelling:
    score: Annotated[int, within(range(FLOORS[0], LARGEST + 1))] = 1180
    """Never below the first grade's floor, which `grade_for` takes it from."""
    grade: int = 2
    """The grade of the score, kept beside it as worlds have always kept it; one that ran ahead of the score before
    grades followed it is not believed."""
    queues: int = 0
    queued: bool = False
    untold: bool = False
    """A duel left after "Fight!" was ended with no result screen: the player is to be told so on his next map, also
    after a login."""
    link_lost: bool = False
    """The duel untold was ended by his lost connection rather than left by him, with `untold_points`: lost where the
    opponent was ahead, else even."""
    untold_points: int = 0

    @staticmethod
    def changed_by_play(now, then):
        """A queue's end, by the match that it waited for or by the player leaving it: where the world cannot be
        written it stands, and goes to the disk with the next write, since the game, told that it queues, waits for
        the match and hears no word that ends its wait but the match itself. Joining a queue is kept as any change is,
        so a queue that cannot be written is refused in its own reply. A queue that the disk still holds as waiting,
        as after a kill, waits for nothing: the next queue sets it again. The score and its grade, which the end of
        a duel's fight alone changes, as its blows change his hit points: the result screen comes on a full disk too,
        the score kept meanwhile and written with the next write, since the result push has no word for a refusal; so is
        the word owed for a duel left, which goes with its loss.
        `then` takes them from `now`."""
        if then.queued and not now.queued and now.queues == then.queues:
            then.queued = False
        then.score, then.grade, then.untold = now.score, now.grade, now.untold
        then.link_lost, then.untold_points = now.link_lost, now.untold_points


def grade_name(grade):
    return GRADES[grade]


def grade_for(score):
    """The highest grade whose floor the score has reached."""
    return max(grade for grade, floor in enumerate(FLOORS) if score >= floor)


def still_to_go(score):
    """The line that tells the player how far the next grade is, and the next grade; the highest has none beyond."""
    grade = grade_for(score)
    if grade == len(GRADES) - 1:
        return f"{grade_name(grade)}, the highest grade", grade
    return f"{FLOORS[grade + 1] - score} more to {grade_name(grade + 1)}", grade + 1


def add_score(duelling, points):
    duelling.score = max(0, duelling.score + points)
    duelling.grade = grade_for(duelling.score)


def grade_of(role):
    """The grade's picture and name."""
    grade = grade_for(role[Duelling].score)
    return FIRST_GRADE + grade, grade_name(grade)
