"""The way home, a boss's health bar, and the hero's death and revival."""

from sample.server.features.combat import HIT_POINTS
from sample.server.features.maps import open_stage
from sample.server.kit import *
from sample.server.stage import DUNGEON, Hero, Monster
from sample.world import TOWN

BOSS_RANKS = (3, 5)
BOSS_BARS = 4
ON_THE_SPOT = 1
WAIT_SECONDS, MAY_CHOOSE, PRICE, IN_DIAMONDS = 30, 2, 10, 0
REVIVED_ON = (0, DUNGEON)
"""The map types where a fallen hero is offered his revival: the open maps and the dungeons, where the free one takes
him home and ends the run."""


@handles(0x5004, unanswered=True)
def go_to_town(player, _request):
    open_stage(TOWN.id).admit(player)


@on("hurt")
def report_boss(_source, boss):
    if isinstance(boss, Monster) and boss.rank in BOSS_RANKS:
        body = Wire().u8(True).str(boss.name).u32(boss.hp, boss.max_hp).u64(boss.id)
        boss.stage.send(0x6908, body.u32(boss.max_hp // BOSS_BARS).u8(0).u16(boss.level))


@on("died")
def offer_revival(hero, killer):
    if isinstance(hero, Hero) and hero.player and hero.stage.map_type in REVIVED_ON:
        terms = Wire().u32(WAIT_SECONDS).u8(MAY_CHOOSE).u32(PRICE, IN_DIAMONDS)
        hero.player.send(0x3700, terms.str(TOWN.name, killer.name))


@handles(0x3701, reply=0x3707)
def revive(player, request):
    hero, choice = player.hero, request.u8()
    if hero.hp > 0:
        return Wire().u8(choice)
    if choice == ON_THE_SPOT:
        pay(player, diamonds=PRICE)
    hero.hp = hero.max_hp
    hero.stage.send(0x9107, Wire().u64(hero.id).u32(hero.hp), result=HIT_POINTS)
    hero.stage.send(0x9904, Wire().u64(hero.id))
    player.send(0x3707, Wire().u8(choice))
    if choice != ON_THE_SPOT:
        open_stage(TOWN.id).admit(player)
    return None
