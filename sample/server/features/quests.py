"""The player's tasks, and the bounty board."""

import math
import time

from sample.looks import ITEM_ICONS
from sample.server.features.bags import FANG, POTION, reward
from sample.server.features.guide import Lessons
from sample.server.features.role import gain_experience
from sample.server.kit import *
from sample.server.stage import Hero
from sample.world import FIELD, TILE, TOWN

MAIN, SIDE, BOUNTY = 1, 2, 7
ADDED, UPDATED, REMOVED = range(3)
HANDED_IN, NOTHING_TO_DO = 11, 2
TALKING_DISTANCE = 5 * TILE
BOUNTIES_A_DAY, FAST_PRICE, REFRESH_PRICE, REFRESH_SECONDS = 5, 5, 10, 600


@dataclass(frozen=True)
class Task:
    id: int
    kind: int
    name: str
    story: str
    verb: str
    target: str
    count: int = 1
    items: tuple = ()
    follow_up: int = 0
    flags: int = 0
    guide: int = 0
    """The guide that shows the way to it, or 0."""
    words: str = ""
    """What the one whom it leads to says when it is done, which its dialog then shows for the story."""

    @property
    def place(self):
        """The map and the spawn of its target."""
        places = ((here, spawn) for here in (TOWN, FIELD) for spawn in (*here.npcs, *here.monsters, *here.materials))
        return next(place for place in places if place[1].name == self.target)

    @property
    def pay(self):
        """Experience and gold."""
        return 30 * self.count, 100 * self.count


TASKS = {
    task.id: task
    for task in (
        Task(1, MAIN, "A New Face", "The elder greets every newcomer.", "Visit", "Elder Maren", 1, (POTION,), 2),
        Task(2, MAIN, "Kingsleaf", "The healer's shelves are bare.", "Gather", "Kingsleaf", 1, (POTION, FANG), 3),
        Task(3, MAIN, "Goblin Trouble", "Goblins prowl along the east road.", "Slay", "Goblin", 3, follow_up=4),
        Task(
            4,
            MAIN,
            "The Road Is Safe",
            "Tell the captain.",
            "Visit",
            "Captain Hale",
            words='Captain Hale: "The meadow is quiet again. Well done."',
        ),
        Task(5, SIDE, "First Steps", "Ask the elder what to do next.", "Visit", "Elder Maren", guide=50001),
        Task(10, SIDE, "Ore for Brandt", "The forge is hungry.", "Gather", "Iron Ore", 2, (FANG,)),
        Task(20, BOUNTY, "A Round of Town", "The elder asks how the town fares.", "Visit", "Elder Maren", 1, (POTION,)),
        Task(21, BOUNTY, "Goblin Ears", "Drive the goblins off the road.", "Slay", "Goblin", 5, (FANG,)),
        Task(22, BOUNTY, "Pest Control", "Antlions dig under the paths.", "Slay", "Antlion", 2),
        Task(23, BOUNTY, "Old Bones", "The dead walk at night.", "Slay", "Skeleton", 3, (POTION,)),
        Task(24, BOUNTY, "Herbs", "The healer needs more.", "Gather", "Kingsleaf", 4),
    )
}
BOUNTIES = [task.id for task in TASKS.values() if task.kind == BOUNTY]


@dataclass
class Journal:
    progress: dict = field(default_factory=lambda: {1: None, 10: None})
    """By task; None while it is only on offer."""

    def is_met(self, task):
        return (self.progress.get(task.id) or 0) >= task.count


@dataclass
class Board(Daily):
    daily = ("done", "handed_in")
    """The day's board: the bounties handed in from it, of the `BOUNTIES_A_DAY`, which a new day offers again."""

    first: int = 0
    handed_in: list = field(default_factory=list)
    done: U16 = 0
    free_at: MOMENT = field(default_factory=lambda: time.time() + REFRESH_SECONDS)

    @property
    def wait(self):
        return max(0, int(self.free_at - time.time()))

    @property
    def tasks(self):
        return [TASKS[BOUNTIES[(self.first + place) % len(BOUNTIES)]] for place in range(4)]


def _targets(journal, task):
    tally = f" {journal.progress.get(task.id) or 0}/{task.count}" if task.count > 1 else ""
    return Wire().list8([Wire().str(f"{task.verb} {task.target}{tally}").u8(0)]).list8([])


def _record(player, task):
    journal = player.role[Journal]
    accepted, met = journal.progress[task.id] is not None, journal.is_met(task)
    body = Wire().u32(task.id).u8(accepted, task.kind, task.id, not met).str(task.name, "", "")
    body.add(_targets(journal, task)).u8(task.verb == "Visit", accepted and not met)
    if accepted and not met:
        here, spawn = task.place
        body.u32(here.id).u8(0).str("").u8(True, *(value // TILE for value in spawn.position)).u32(spawn.look)
    body.u16(0)
    if task.kind == BOUNTY:
        body.u8(task.id % 5, 0)
    pop_mode = 2 if task.kind == BOUNTY else 1 if task.kind == MAIN else 3
    # A lesson that the player has finished is not taught again.
    guide = 0 if task.guide in player.role[Lessons].finished else task.guide
    return body.u32(guide).u8(pop_mode).u16(1).u8(task.flags)


def _reward(task):
    items = (
        Wire().u64(it.id).u16(ITEM_ICONS[it.icon]).u8(0).str(it.name).u16(1).u8(it.quality, 0) for it in task.items
    )
    return Wire().u32(*task.pay, 0, 0, 0, 0).list8(items).list8([])


def _accepted_detail(journal, task, state=None):
    told = task.words if task.words and journal.is_met(task) else task.story
    body = Wire().u32(task.id).str(task.name).u8(state or not journal.is_met(task)).str(told)
    return body.add(_targets(journal, task)).str(task.story).add(_reward(task)).u8(0, task.kind != MAIN)


def _announce(player, *changes):
    records = (
        Wire().u8(change).add(Wire().u32(task.id).u8(task.kind) if change == REMOVED else _record(player, task))
        for change, task in changes
    )
    player.send(0x271C, Wire().list16(records))


def offer(player, number):
    """Puts a task on offer, for other features; once only."""
    journal = player.role[Journal]
    if number not in journal.progress:
        journal.progress[number] = None
        _announce(player, (ADDED, TASKS[number]))


def _held(player, request):
    if (number := request.u32()) not in player.role[Journal].progress:
        raise Refused("You have no such task.")
    return TASKS[number]


def _advance(player, verb, target):
    journal = player.role[Journal]
    for task in [TASKS[number] for number, progress in journal.progress.items() if progress is not None]:
        if (task.verb, task.target) == (verb, target) and not journal.is_met(task):
            journal.progress[task.id] += 1
            _announce(player, (UPDATED, task))


def _pay_out(player, task):
    for item in task.items:
        reward(player, item)
    gain_experience(player, task.pay[0])
    earn(player, gold=task.pay[1])
    del player.role[Journal].progress[task.id]
    if task.kind == BOUNTY:
        player.role[Board].handed_in.append(task.id)
        player.role[Board].done += 1
    emit("task_done", player)


def _visits(player):
    journal = player.role[Journal]
    taken = [TASKS[number] for number, progress in journal.progress.items() if progress == 0]
    return [task for task in taken if task.verb == "Visit"]


def _distance_to_walk(point, start, end):
    """How near the straight walk from `start` to `end` comes to `point`."""
    (x, y), (x0, y0), (x1, y1) = point, start, end
    length = (x1 - x0) ** 2 + (y1 - y0) ** 2
    along = 0 if length == 0 else max(0, min(1, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / length))
    return math.dist(point, (x0 + along * (x1 - x0), y0 + along * (y1 - y0)))


def _count_visits(player, came_from=None):
    """Counts a visit to each one whom the hero stands by, or passed on his way from `came_from` to where he is: the
    game tells each turn of his at once, so between two moves that it tells he walked straight."""
    hero = player.hero
    for here, spawn in (task.place for task in _visits(player)):
        if hero.stage and hero.stage.map is here:
            if _distance_to_walk(spawn.position, came_from or hero.position, hero.position) <= TALKING_DISTANCE:
                _advance(player, "Visit", spawn.name)


@on("moved")
def count_visits_on_the_way(player, came_from):
    """Every move that the game tells counts, however fast the hero walks past: a look now and then would miss one
    whom he passed between two looks."""
    _count_visits(player, came_from)


def _watch_for_visits(player):
    """Goes on for as long as the player has somebody to visit, for one who stands still by them: a visit that a full
    disk refused with its turn is counted again at a later look."""
    if _visits(player):
        _count_visits(player)
        player.later(0.5, _watch_for_visits, player, follows_the_turn=False)


@on("gathered")
def count_gathering(player, material):
    _advance(player, "Gather", material.name)


@on("died")
def count_kill(unit, killer):
    if isinstance(killer, Hero) and killer.player:
        _advance(killer.player, "Slay", unit.name)


@handles(0x271A)
def tasks(player, _request):
    journal = player.role[Journal]
    player.later(0.5, _watch_for_visits, player, follows_the_turn=False)
    return Wire().list16(_record(player, TASKS[number]) for number in journal.progress)


@handles(0x2708)
def offered_detail(player, request):
    task = _held(player, request)
    body = Wire().u32(task.id).str(task.name).u16(0).str(task.story, task.story)
    return body.add(_targets(player.role[Journal], task), _reward(task))


@handles(0x270F)
def accepted_detail(player, request):
    return _accepted_detail(player.role[Journal], _held(player, request))


@handles(0x2702)
def accept(player, request):
    task = _held(player, request)
    player.role[Journal].progress[task.id] = 0
    player.send(0x2703)
    _announce(player, (UPDATED, task))
    _watch_for_visits(player)


@handles(0x2704)
def give_up(player, request):
    task, progress = _held(player, request), player.role[Journal].progress
    progress[task.id] = None
    if task.kind == BOUNTY:
        del progress[task.id]
    player.send(0x2705)
    _announce(player, (UPDATED if task.id in progress else REMOVED, task))


@handles(0x2706)
def hand_in(player, request):
    task, _unused, journal = _held(player, request), request.bytes(16), player.role[Journal]
    if not journal.is_met(task):
        raise Refused("That task is not done yet.")
    _pay_out(player, task)
    player.send(0x2707, Wire().u32(task.follow_up))
    follow_ups = [(ADDED, TASKS[task.follow_up])] if task.follow_up else []
    journal.progress |= {offered.id: None for _, offered in follow_ups}
    _announce(player, (REMOVED, task), *follow_ups)


@handles(0x2735)
def check(player, request):
    return Wire().u8(NOTHING_TO_DO).str("").u32(_held(player, request).id)


def _bounty(player, task):
    journal, handed_in = player.role[Journal], task.id in player.role[Board].handed_in
    body = _accepted_detail(journal, task, handed_in and HANDED_IN)
    return body.u8(task.id % 5, task.count - 1, handed_in or task.id in journal.progress).u32(FAST_PRICE)


@handles(0x2740)
def bounties(player, _request):
    board = player.role[Board]
    body = Wire().u16(board.done, BOUNTIES_A_DAY, 0).u32(board.wait, REFRESH_PRICE)
    return body.list16(_bounty(player, task) for task in board.tasks)


@handles(0x2749, reply=0x2750)
def ask_before_refreshing(player, _request):
    return Wire().str(
        f"Refresh for {money(REFRESH_PRICE)} diamonds?" if player.role[Board].wait else "Refresh the board?"
    )


@handles(0x2742, reply=0x2741)
def refresh(player, request):
    old = player.role[Board]
    pay(player, diamonds=REFRESH_PRICE if old.wait else 0)
    old.first, old.handed_in, old.free_at = old.first + 2, [], time.time() + REFRESH_SECONDS
    return bounties(player, request)


@handles(0x2743)
def take_bounty(player, request):
    task, board, progress = TASKS.get(request.u32()), player.role[Board], player.role[Journal].progress
    if task not in board.tasks or task.id in progress or task.id in board.handed_in:
        raise Refused("That bounty is not on offer.")
    # As many as the board tells that a day allows, those handed in and those under way.
    if board.done + sum(TASKS[number].kind == BOUNTY for number in progress) >= BOUNTIES_A_DAY:
        raise Refused("No more bounties today.")
    progress[task.id] = 0
    player.send(0x2744, _bounty(player, task))
    _announce(player, (ADDED, task))
    _watch_for_visits(player)


@handles(0x2745)
def hand_in_bounty(player, request):
    task, fast = _held(player, request), request.u8()
    if not fast and not player.role[Journal].is_met(task):
        raise Refused("That task is not done yet.")
    pay(player, diamonds=FAST_PRICE if fast else 0)
    _pay_out(player, task)
    player.send(0x2746, _bounty(player, task))
    _announce(player, (REMOVED, task))
