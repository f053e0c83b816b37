"""Looking at another player: its equipment, attributes, pet and combat power."""

from sample.looks import PetLook
from sample.server.features.bags import EQUIPMENT, KINDS, Item, Worn
from sample.server.features.friends import TOWNSFOLK, find
from sample.server.features.duelling import grade_of
from sample.server.features.role import TITLES, Standing
from sample.server.kit import *
from sample.server.stage import Hero
from sample.world import WALK_SPEED

FIRE = 1
PET_NAME, PET_POWER = "Cinder", 860


def inspected(request):
    role_id = request.u32()
    role = find(role_id) or next(iter(emit("stranger", role_id)), None)
    if not role:
        raise Refused("There is no such player.")
    return Hero(role)


def attribute_block(level, hp, attack):
    body = Wire().u32(hp, hp).u16(*[10 + 2 * level] * 4).u32(attack * 9 // 10, attack * 11 // 10, *[3 * level] * 6)
    return body.u32(*[level] * 12).u16(WALK_SPEED, 0).u32(*[0] * 6)


@on("started")
def arm_the_townsfolk():
    pieces = {kind.part: kind for kind in KINDS.values() if kind.type == EQUIPMENT and kind.part <= 10}
    for role in TOWNSFOLK:
        role[Standing].title = 1
        role[Worn].update({part: Item(kind.id, slot=part) for part, kind in pieces.items()})


@handles(0x2206)
def person(_player, request):
    hero = inspected(request)
    role, standing = hero.role, hero.role[Standing]
    body = Wire().u32(role.id).str(role.name).u8(role.sex, role.profession).u16(role.level)
    picture, grade = grade_of(role)
    body.str(TITLES[standing.title][0], "Recruit").u32(picture).str(grade).u8(0).str(standing.guild_name)
    body.u32(hero.gear_score).u8(FIRE).add(attribute_block(role.level, hero.max_hp, hero.attack))
    body.list16(item.record() for item in role[Worn].values())
    body.list16(Wire().u16(slot, 0, look) for slot, look in hero.dress().items())
    return body.u8(standing.mount != 0).u32(0, standing.mount, 0, standing.mount_offset).u16(0)


@handles(0x220E)
def worn_item(_player, request):
    role, _bag, item_id = inspected(request).role, request.u8(), request.u64()
    for item in role[Worn].values():
        if item.id == item_id:
            return item.detail()
    raise Refused("That item is no longer worn.")


@handles(0x221A)
def pet(_player, request):
    body = Wire().u32(inspected(request).role.id).str(PET_NAME).u16(PetLook.FIRE_DRAKE).u8(2, 3).u16(12, 60)
    return body.u32(PET_POWER).u8(FIRE).u32(45, 30)


@handles(0x2222)
def combat_power(_player, request):
    hero = inspected(request)
    body = Wire().str(hero.name).u32(hero.gear_score).u8(False).str("").u32(0).u8(True).str(PET_NAME).u32(PET_POWER)
    return body.u8(False).str("").u32(0, 0, 3, 0)
