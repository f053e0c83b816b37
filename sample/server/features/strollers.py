"""Townsfolk who stroll about the town, so that a lone player still meets others. A replay plays against a quiet world,
in which they stay at home, so that its taps land where they were recorded; there they come out and walk only on the
replay's word, which it sends over the game's own connection (`WORD`), and they reach the game as the live strollers
do: through the frames of a role that comes into view and of a unit's move."""

import random

from sample.server.features.friends import TOWNSFOLK
from sample.server.features.maps import open_stage
from sample.server.kit import *
from sample.server.stage import Hero
from sample.world import CELL, TOWN, WALK_SPEED, cell

STROLL_SECONDS = 5
REACH = 3 * CELL
"""How far from home a stroll may lead, on each axis."""
HOMES = (cell(11, 13), cell(21, 14), cell(16, 17))

WORD = 0xF001
"""A replay's word to the townsfolk of a quiet world, which the game itself never sends: u8 what (`BRING`, `WALK`),
the stroller's name, and u16 x, u16 y, a point of the town in map pixels. The reply is the stroller's unit id."""
BRING, WALK = 1, 2
"""Come out at the point, in view of whoever stands in town; walk on to it."""

_chance = random.Random(1)


def strollers():
    return [unit for unit in open_stage(TOWN.id).all(Hero) if not unit.player and unit.role in TOWNSFOLK]


def come_out(role, position):
    """The stroller comes out at that point of the town, which is his home from then on, and whoever stands there sees
    him come into view."""
    hero = Hero(role)
    hero.position = hero.home = position
    return open_stage(TOWN.id).add(hero)


@on("started")
def come_out_at_home():
    if realm.quiet:
        return
    for role, home in zip(TOWNSFOLK, HOMES):
        come_out(role, home)


def next_stop(hero):
    """A free spot within reach of home, or home itself when none turns up."""
    (x, y), scenery = hero.home, hero.stage.map.scenery
    for _ in range(10):
        spot = (x + _chance.randint(-REACH, REACH), y + _chance.randint(-REACH, REACH))
        if scenery.is_free(*spot):
            return spot
    return hero.home


@every(STROLL_SECONDS, changes_roles=False)
def stroll():
    # In a quiet world nobody moves of his own accord: those whom a replay brought out walk on its word alone.
    if realm.quiet:
        return
    for hero in strollers():
        hero.walk_to(next_stop(hero), WALK_SPEED)


@handles(WORD, replays_word=True)
def on_the_replays_word(_player, request):
    what, name, position = known(request.u8(), (BRING, WALK)), request.str(), (request.u16(), request.u16())
    role = next((role for role in TOWNSFOLK if role.name == name), None)
    if role is None:
        raise Refused(f"Nobody called {name} strolls about the town.")
    if not TOWN.scenery.is_free(*position):
        raise Refused(f"{position[0]},{position[1]} is not free ground of the town.")
    hero = next((hero for hero in strollers() if hero.role is role), None)
    if what == BRING:
        if hero:
            raise Refused(f"{name} is out already.")
        hero = come_out(role, position)
    elif not hero:
        raise Refused(f"{name} is not out: bring {name} out first.")
    else:
        hero.walk_to(position, WALK_SPEED)
    return Wire().u64(hero.id)
