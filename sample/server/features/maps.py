"""Entering the world, walking, and going from map to map."""

import functools
import math

from sample.server.features.role import role_record
from sample.server.kit import *
from sample.server.stage import Hero, Npc, Stage, tile_of
from sample.world import MAPS, PORTAL_REACH, TILE, TOWN


@functools.cache
def open_stage(map_id):
    """The copy of a map that everybody shares."""
    return Stage(MAPS[map_id])


def go_back(player):
    """Takes the player to where they last stood on a shared map, out of a dungeon for instance."""
    open_stage(player.role.map_id).admit(player, player.role.position)


def _remember_place(hero):
    if hero.stage.map.id in MAPS and hero.stage is open_stage(hero.stage.map.id):
        hero.role.map_id, hero.role.position = hero.stage.map.id, hero.position


@on("entering_game")
def enter(player):
    """The hero comes back with the hit points, mana and soul energy that he left with. One who fell and left the game
    before he chose his revival has the free one, which takes him home whole."""
    role = player.role
    hero = player.hero = Hero(role, player)
    if hero.hp == 0:
        hero.hp, role.map_id, role.position = hero.max_hp, TOWN.id, None
    player.send(0x2101, role_record(hero))
    go_back(player)


@on("entered_map")
def arrive(player):
    _remember_place(player.hero)


@on("left_game")
def leave(player):
    emit("leaving_map", player)
    player.hero.stage.remove(player.hero)


@handles(0x9100)
def move(player, request):
    hero = player.hero
    map_id, position, direction = request.u16(), (request.u16(), request.u16()), request.u8()
    speed, heading = request.u16(), request.i16()
    if map_id == hero.stage.map.id:  # or else it was sent just before a change of map
        came_from, hero.position, hero.direction = hero.position, position, direction
        _remember_place(hero)
        hero.report_move(request.result, speed, heading)
        emit("moved", player, came_from)


@handles(0x9004)
def take_portal(player, request):
    position, _direction = (request.u16() * TILE, request.u16() * TILE), request.u8()
    near = [portal for portal in player.hero.stage.map.portals if math.dist(portal.position, position) < PORTAL_REACH]
    if not near:
        raise Refused("There is no way through here.")
    player.send(0x9005)
    open_stage(near[0].target).admit(player, near[0].arrival)


def _portal_towards(here, map_id, passed=()):
    """The portal of a map through which another is reached, or None."""
    for portal in here.portals:
        if portal.visible and portal.target not in passed:
            if portal.target == map_id or _portal_towards(MAPS[portal.target], map_id, (*passed, here.id)):
                return portal
    return None


@handles(0x9300)
def route(player, request):
    """The client finds its own way across a map, so a route is only its two ends."""
    hero, stage = player.hero, player.hero.stage
    map_id, has_goal, goal = request.u16(), request.u8(), (request.u16(), request.u16())
    start = tile_of(hero.position)
    if map_id == stage.map.id:
        met = next((npc.id for npc in stage.all(Npc) if tile_of(npc.position) == goal), 0)
        return Wire().u16(2, *start, *(goal if has_goal else start)).u8(True).u64(met)
    portal = _portal_towards(stage.map, map_id)
    if not portal:
        raise Refused()
    return Wire().u16(2, *start, *tile_of(portal.position)).u8(False).u64(0)


@handles(0x9023)
def introduce_again(player, _request):
    for unit in player.hero.stage.units.values():
        if unit is not player.hero:
            unit.introduce(player)


@handles(0x9026)
def weather(player, _request):
    sky = player.hero.stage.weather
    return Wire().u32(max(sky.icon, 0)).u8(sky.element).str(sky.name).u32(sky.gain, sky.loss)


@handles(0x5006)
def home(_player, _request):
    return Wire().u32(TOWN.id).u16(*TOWN.born)


@handles(0x9012)
def downloaded_parts(player, request):
    """The client has built the map's world, and says which of its parts it holds."""
    request.bytes(4 * request.u32())
    emit("settled", player)
