"""Gifts, achievements and the week's activities."""

import time

from sample.looks import ITEM_ICONS
from sample.server.features import arena
from sample.server.features.bags import FANG, KINDS, POTION, Item, reward
from sample.server.kit import *
from sample.server.stage import Hero, Monster
from sample.server.wire import unsigned

TIMED_GIFT_SECONDS = (0, 300, 900)
ONLINE_MINUTES = (0, 10, 30, 60)
HOUR, FIRST_ACTIVITY = 3600, 101
EVERY_DAY, ONLINE_REWARDS = range(7), 4630
ONLINE, BATTLEFIELD, ARENA, FORTRESS, REMATCH, FINALS = 5, 16, 17, 59, 60, 61
"""Kinds of activity that a join takes to a screen of their own."""
SCREENS = {ONLINE: ONLINE_REWARDS, BATTLEFIELD: 1600, ARENA: 1700, FORTRESS: 590, REMATCH: 6000, FINALS: 6001}
"""The screen, by the number that the game's screen jump knows it by, that joining an activity of that kind opens."""
ACHIEVEMENTS = {
    # Category, name, description, what is counted, how many, and diamonds or else an item.
    1: (1, "First Blood", "Slay a monster.", "kills", 1, 0),
    2: (1, "Hunter", "Slay fifty monsters.", "kills", 50, 50),
    3: (2, "Helping Hand", "Finish a task.", "tasks", 1, 10),
    4: (2, "Pillar of the Town", "Finish ten tasks.", "tasks", 10, 0),
    5: (3, "Welcome", "Enter the world.", "visits", 1, 0),
}
ACTIVITIES = (
    # Hours, picture, name, description, days and kind.
    ((0, 24), 1, "A Hot Meal", "The inn feeds every adventurer once.", EVERY_DAY, 3),
    ((0, 24), 2, "Time Well Spent", "Stay a while, and be rewarded.", EVERY_DAY, ONLINE),
    ((0, 24), 3, "The Arena", "Duel another adventurer for honour.", EVERY_DAY, ARENA),
    ((0, 24), 3, "The Rematch", "The arena's best fight for a place in the finals.", EVERY_DAY, REMATCH),
    ((0, 24), 3, "The Finals", "The best of the arena fight for the crown.", EVERY_DAY, FINALS),
    ((0, 24), 3, "The Battlefield", "Two sides hold the field until one breaks.", EVERY_DAY, BATTLEFIELD),
    ((0, 24), 1, "Fortress Defence", "Guilds send their best to hold the walls.", EVERY_DAY, FORTRESS),
    ((20, 21), 3, "The World Boss", "Everybody against one.", (0, 3, 6), 9),
    ((0, 24), 1, "Market Day", "The traders are in town.", (1, 2, 4, 5), 100),
)

UNDER_WAY, OVER = 1, 2
"""The states of an activity that the list tells; 0 is one not begun."""
OVER_FOR_GOOD = {REMATCH: lambda: True, FINALS: arena.finals_over}
"""Kinds of activity that will not come again once they are over, and whether they are: the arena's rematch, the
finals' qualifier, which its screen tells closed since the finals began, and the season's finals, under way from their
first look until their final is fought, as their own screen tells. One over is listed on the day in view alone, as
over, so that no later day tells of one to come, and its details open its screen."""


@dataclass
class Deeds:
    counts: dict = field(default_factory=lambda: {"kills": 0, "tasks": 0, "visits": 1})
    claimed: list = field(default_factory=list)


@dataclass
class Gifts:
    days: Annotated[int, within(range(0, unsigned(2).stop - 1))] = 0
    """The days claimed; the next is sent in two bytes."""
    last_day: int = 0
    timed: Annotated[int, within(range(len(TIMED_GIFT_SECONDS) + 1))] = 0
    """The timed gifts taken, which index `TIMED_GIFT_SECONDS`: all of them at its length."""
    online: Annotated[int, within(range(len(ONLINE_MINUTES) + 1))] = 0
    """The rewards for time online taken, which index `ONLINE_MINUTES` in the same way."""


@dataclass
class Visit:
    since: MOMENT = field(default_factory=time.time)

    @property
    def seconds(self):
        return max(0, int(time.time() - self.since))  # a visit that a world dates later than now began just now


def _item(what, count):
    return Wire().u32(what.id, ITEM_ICONS[what.icon]).u8(what.quality).u32(count)


def _detail(template):
    if template not in KINDS:
        raise Refused("There is no such item.")
    return Item(template, id=0).detail()


# The daily gift


def _gift_of(day):
    return [(POTION, day), (FANG, 1)][: 1 + (day > 1)]


def _gift_items(day):
    return [_item(what, count).u8(0).str(what.name) for what, count in _gift_of(day)]


@handles(0x5312)
def daily_gift(player, _request):
    gifts = player.role[Gifts]
    claimed = gifts.last_day == today()
    day = gifts.days + (not claimed)
    items, tiers = _gift_items(min(day, 5)), [Wire().u32(tier).str("").u32(0) for tier in range(1, 6)]
    return Wire().u16(day).u8(claimed).u32(0).u16(len(items), len(tiers)).add(*items, *tiers)


@handles(0x5321)
def daily_gift_tier(_player, request):
    return Wire().list16(_gift_items(request.u32()))


@handles(0x5314)
def claim_daily_gift(player, _request):
    gifts = player.role[Gifts]
    if gifts.last_day == today():
        raise Refused("Come back tomorrow.")
    gifts.days, gifts.last_day = gifts.days + 1, today()
    for what, count in _gift_of(min(gifts.days, 5)):
        reward(player, what, count)
    return Wire()


# The timed gift


def _wait_for_gift(player):
    """None when there are no more."""
    taken = player.role[Gifts].timed
    return max(0, TIMED_GIFT_SECONDS[taken] - player[Visit].seconds) if taken < len(TIMED_GIFT_SECONDS) else None


def _timed_gift(player):
    wait = _wait_for_gift(player)
    return (
        Wire().u8(2 if wait is None else wait == 0).u32(wait or 0).add(_item(POTION, 2)).str(POTION.name).u16(0).u32(0)
    )


@on("entered_game")
def announce_timed_gift(player):
    player.send(0x532A, _timed_gift(player))


@handles(0x532D)
def timed_gift_detail(player, request):
    return Wire().u32(_wait_for_gift(player) != 0).add(_detail(request.u32()))


@handles(0x532B)
def claim_timed_gift(player, _request):
    if _wait_for_gift(player) != 0:
        raise Refused("It is too early.")
    player.role[Gifts].timed += 1
    reward(player, POTION, 2)
    return _timed_gift(player)


# Time online


def _wait_online(player):
    """None when all has been claimed."""
    taken = player.role[Gifts].online
    return max(0, ONLINE_MINUTES[taken] * 60 - player[Visit].seconds) if taken < len(ONLINE_MINUTES) else None


@handles(0x530B)
def online_rewards(player, _request):
    taken, wait = player.role[Gifts].online, _wait_online(player)
    rewards = (
        _item(POTION, place + 1)
        .u8(0)
        .str(POTION.name, f"{minutes} min")
        .u8(1 if place < taken else 2 * (place == taken and wait == 0))
        for place, minutes in enumerate(ONLINE_MINUTES)
    )
    return Wire().u32(player[Visit].seconds, wait or 0).list16(rewards)


@handles(0x530D)
def claim_online_reward(player, _request):
    if _wait_online(player) != 0:
        raise Refused("It is too early.")
    player.role[Gifts].online += 1
    reward(player, POTION, player.role[Gifts].online)
    return Wire()


# Achievements


@on("died")
def count_kill(unit, killer):
    """A monster slain, as the achievements count them: the arena's opponent, who falls to the hero's blows too, is
    none, and his fall stays a figure of play alone, which the duel's result follows on a full disk as with room."""
    if isinstance(unit, Monster) and isinstance(killer, Hero) and killer.player:
        killer.role[Deeds].counts["kills"] += 1


@on("task_done")
def count_task(player):
    player.role[Deeds].counts["tasks"] += 1


def _state(deeds, number):
    *_, counted, needed, _ = ACHIEVEMENTS[number]
    return 2 if number in deeds.claimed else int(deeds.counts[counted] >= needed)


def _in_category(category):
    return [number for number, achievement in ACHIEVEMENTS.items() if achievement[0] == category]


def _claimable(deeds, category):
    return sum(_state(deeds, number) == 1 for number in _in_category(category))


def _finished(deeds):
    return sum(_state(deeds, number) > 0 for number in ACHIEVEMENTS)


def _diamonds(deeds):
    return Wire().u32(*(sum(ACHIEVEMENTS[number][-1] for number in some) for some in (deeds.claimed, ACHIEVEMENTS)))


@handles(0x5300)
def categories(player, _request):
    deeds = player.role[Deeds]
    entries = (Wire().u32(category, category).u8(_claimable(deeds, category)) for category in (1, 2, 3))
    return Wire().u32(_finished(deeds), len(ACHIEVEMENTS)).list16(entries).add(_diamonds(deeds))


@handles(0x5302)
def achievements(player, request):
    deeds, category = player.role[Deeds], request.u32()
    numbers = _in_category(category)

    def entry(number):
        _, name, description, counted, needed, diamonds = ACHIEVEMENTS[number]
        body = Wire().u32(number, POTION.id, ITEM_ICONS[POTION.icon]).u8(POTION.quality).u16(3).u8(0).u32(diamonds)
        body.str(name, description).u32(min(deeds.counts[counted], needed), needed).u8(_state(deeds, number))
        return body.u16(numbers.index(number) + 1, len(numbers)).str("")

    return Wire().u32(category).u8(_claimable(deeds, category)).u32(_finished(deeds)).list16(map(entry, numbers))


@handles(0x5304)
def claim_achievement(player, request):
    deeds, _category, number = player.role[Deeds], request.u32(), request.u32()
    if number not in ACHIEVEMENTS or _state(deeds, number) != 1:
        raise Refused("There is nothing to claim.")
    if diamonds := ACHIEVEMENTS[number][-1]:
        earn(player, diamonds=diamonds)
    else:
        reward(player, POTION, 3)
    deeds.claimed.append(number)
    return _diamonds(deeds)


@handles(0x5306)
def reward_detail(_player, request):
    template, _kind = request.u32(), request.u8()
    return _detail(template)


# Activities


def _listed(activity, now):
    """An activity's state at `now`, and the days of the week that it is listed on, Sunday first as the game counts."""
    (start, end), *_, days, kind = activity
    if kind in OVER_FOR_GOOD and OVER_FOR_GOOD[kind]():
        return OVER, ((now.tm_wday + 1) % 7,)
    return (now.tm_hour >= start) + (now.tm_hour >= end), days


@handles(0x3C00)
def activities(_player, _request):
    now = time.localtime()
    entries = []
    for number, activity in enumerate(ACTIVITIES, FIRST_ACTIVITY):
        (start, end), picture, name, description, _days, kind = activity
        state, days = _listed(activity, now)
        body = Wire().u32(number, start * HOUR, end * HOUR, picture).str(name, description)
        entries.append(body.u8(state, len(days), *days).u32(kind))
    return Wire().u32(now.tm_hour * HOUR + now.tm_min * 60 + now.tm_sec, (now.tm_wday + 1) % 7).list32(entries)


@handles(0x3C02)
def join(player, request):
    """Only an activity under way is joined, as the list offers it: one over, or not begun, is refused."""
    number = request.u32() - FIRST_ACTIVITY
    if not 0 <= number < len(ACTIVITIES):
        raise Refused("There is no such activity.")
    if _listed(ACTIVITIES[number], time.localtime())[0] != UNDER_WAY:
        raise Refused("That activity is not under way.")
    player.send(0x3C03)
    player.send(0x3C04, Wire().u32(SCREENS.get(ACTIVITIES[number][-1], ONLINE_REWARDS), 0))
