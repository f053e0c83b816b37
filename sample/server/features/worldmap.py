"""What the world map shows, and what the people on it have to say."""

from sample.looks import portrait_of
from sample.server.kit import *
from sample.server.stage import Npc, tile_of
from sample.world import MAPS, RUINED_COURT, WORLD

NPC, FOE, UNMARKED = range(3)
TALKS = 0x80000000
"""The first of an NPC's functions."""


def _entry(spawn, kind, level):
    body = Wire().u32(spawn.look).u8(kind).u32(TALKS if kind == NPC else 0).u16(level).str(spawn.name)
    return body.u8(*tile_of(spawn.position)).str("")


def _entries(spawns, kind):
    """One entry for each kind of spawn, which leads to the last of them and tells the lowest level among them: where
    that kind begins, as most of three goblins are of level 2 where the third is of 3."""
    last = {spawn.look: spawn for spawn in spawns}
    return [_entry(spawn, kind, min(s.level for s in spawns if s.look == look)) for look, spawn in last.items()]


@handles(0x3B00)
def detail(_player, request):
    place = MAPS.get(request.u32())
    if not place:
        raise Refused("There is no map of this place.")
    kinds = ((NPC, place.npcs), (FOE, place.monsters), (UNMARKED, place.materials))
    entries = [entry for kind, spawns in kinds for entry in _entries(spawns, kind)]
    # A run to an exit goes to its tile on this map, and so through it.
    exits = [
        Wire().u8(*tile_of(portal.position)).str(MAPS[portal.target].name).u32(place.id)
        for portal in place.portals
        if portal.visible
    ]
    return Wire().list16(entries).list16(exits).u16(place.scenery.columns, place.scenery.rows)


@handles(0x3B02)
def overview(_player, _request):
    """The places of the world; a court of a fight or a dungeon is none."""
    slots = (Wire().u32(place.id).u8(place is RUINED_COURT).u32(0).str("the old gate is shut.") for place in WORLD)
    return Wire().list16(slots)


@handles(0xD09B)
def holders(_player, _request):
    """Whoever follows "map_holders" gives a list of (guild name, flag, map id)."""
    holds = (hold for answer in emit("map_holders") for hold in answer)
    return Wire().list16(Wire().str(name).u8(flag).u32(map_id) for name, flag, map_id in holds)


def _npc(player, request):
    npc = player.hero.stage.units.get(request.u64())
    if not isinstance(npc, Npc):
        raise Refused("Nobody is there.")
    return npc


@handles(0x3606)
def greeting(player, request):
    npc = _npc(player, request)
    return Wire().str(f"Well met, {player.role.name}. What brings you to me?").u16(portrait_of(npc.look))


@handles(0x3604)
def extra_entries(player, request):
    _npc(player, request)
    return Wire().list8([])


@handles(0x5008)
def where_is(_player, request):
    """Where an NPC of a map stands, for a run to it."""
    look, number = request.u32(), request.u32()
    place = MAPS.get(number)
    spawn = next((spawn for spawn in place.npcs if spawn.look == look), None) if place else None
    if not spawn:
        raise Refused("Nobody knows where that is.")
    return Wire().u32(look, number).u16(*tile_of(spawn.position))
