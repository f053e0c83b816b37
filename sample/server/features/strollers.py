"""Townsfolk who stroll about the town, so that a lone player still meets others. A replay plays against a quiet world,
in which they stay at home, so that its taps land where they were recorded."""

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

_chance = random.Random(1)


def strollers():
    return [unit for unit in open_stage(TOWN.id).all(Hero) if not unit.player and unit.role in TOWNSFOLK]


@on("started")
def come_out():
    if realm.quiet:
        return
    stage = open_stage(TOWN.id)
    for role, home in zip(TOWNSFOLK, HOMES):
        hero = Hero(role)
        hero.position = hero.home = home
        stage.add(hero)


def next_stop(hero):
    """A free spot within reach of home, or home itself when none turns up."""
    (x, y), scenery = hero.home, hero.stage.map.scenery
    for _ in range(10):
        spot = (x + _chance.randint(-REACH, REACH), y + _chance.randint(-REACH, REACH))
        if scenery.is_free(*spot):
            return spot
    return hero.home


@every(STROLL_SECONDS)
def stroll():
    for hero in strollers():
        hero.walk_to(next_stop(hero), WALK_SPEED)
