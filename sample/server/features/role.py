"""The player's own role: its record, attributes, titles and settings."""

import functools

from sample.server.features.duelling import grade_of
from sample.server.features.skills import MOST_SOUL, normal_attack, slot_records
from sample.server.kit import *
from sample.server.stage import Hero, Monster
from sample.world import WALK_SPEED

TITLES = {1: ("Goblin Bane", "Attack +10"), 2: ("Friend of Emberwatch", "Health +100"), 0: ("No title", "")}
"""The last one takes the title off."""
NO_EMBLEM = 0xFFFFFFFF
NO_SLOT = 5
MOST_STAMINA = 120
MOST_HIT_POINTS = 2
"""An attribute's number, in the result byte of 0x9107."""


@dataclass
class Standing:
    """What other features add to the role's record."""

    guild_id: int = 0
    guild_name: str = ""
    guild_rank: U8 = 0
    guild_rights: U8 = 0
    guild_rank_name: str = ""
    mount: U16 = 0
    mount_offset: U16 = 0
    stamina: int = MOST_STAMINA
    title: Annotated[int, within(TITLES)] = 0
    """The title that others see, which keys `TITLES`."""
    notices: int = 32


def next_level_at(level):
    return 200 * level


def role_record(hero):
    role, standing = hero.role, hero.role[Standing]
    body = Wire().str(role.name).u8(role.sex, 0, role.profession).u16(role.level)
    body.u32(role.experience, next_level_at(role.level), hero.hp, hero.max_hp, hero.mp, hero.max_mp)
    body.u16(WALK_SPEED).u8(0).u32(role.gold, 0, 0, role.diamonds)
    body.u64(standing.guild_id).str(standing.guild_name).u8(standing.guild_rank, standing.guild_rights)
    body.str(standing.guild_rank_name).u8(0)
    body.list8(Wire().u8(slot).u16(0, 0, look, 0, 0) for slot, look in hero.dress().items())
    body.add(normal_attack(role).slot_record()).list8(slot_records(role)).u8(NO_SLOT, 0, NO_SLOT, 0)
    body.u32(standing.stamina, MOST_STAMINA).u16(standing.mount, standing.mount_offset).u32(0).u16(1).u8(0)
    return body.u32(0, True, normal_attack(role).id, hero.soul, MOST_SOUL)


def _titles(role):
    entries = (Wire().u32(number).str(name).u8(0).str(effect) for number, (name, effect) in TITLES.items())
    return Wire().u32(role[Standing].title).list32(entries)


def sheet(player):
    """The hero's attributes, as the hero's window shows them."""
    hero, level = player.hero, player.role.level
    body = Wire().str("Recruit").u32(0, 0, hero.gear_score).u16(hero.strength, *[10 + 2 * level] * 3)
    body.u32(level, level, *hero.attack_range, hero.defence, hero.critical, *[3 * level] * 3, *[level] * 10)
    picture, grade = grade_of(player.role)
    body.u16(WALK_SPEED, 0).u32(0).u8(1).u32(*[0] * 10).str(grade).u32(picture)
    return body.add(_titles(player.role)).u16(0).u32(NO_EMBLEM)


@handles(0x3500)
def attributes(player, _request):
    return sheet(player)


def tell_the_new_figures(player, before):
    """What the hero can do has changed, by his gear, his level or his training: the sheet goes again, as the hero's
    window follows it, and the combat power and the most hit points where they changed. `before` is the hero's
    `figures()` before the change; every change of them is told here, so that each says the same."""
    hero, (score, most_hp) = player.hero, before
    player.send(0x3501, sheet(player))
    if hero.gear_score != score:
        player.send(0x3526, Wire().u32(abs(hero.gear_score - score), score, hero.gear_score))
        player.send(0x3518, Wire().u32(hero.gear_score))
    if hero.max_hp != most_hp and hero.stage:
        hero.hp = min(hero.hp, hero.max_hp)
        hero.stage.send(0x9107, Wire().u64(hero.id).u32(hero.max_hp), result=MOST_HIT_POINTS)


def changing_figures(handler):
    """A handler that changes what the hero can do, through his gear or his training: his figures are told again
    after it."""

    @functools.wraps(handler)
    def work(player, request):
        before = player.hero.figures()
        body = handler(player, request)
        tell_the_new_figures(player, before)
        return body

    return work


@handles(0x3517)
def gear_score(player, _request):
    return Wire().u32(player.hero.gear_score)


@handles(0x6400)
def titles(player, _request):
    return _titles(player.role)


@handles(0x6402)
def select_title(player, request):
    player.role[Standing].title = request.u32()
    return Wire().u32(player.role[Standing].title)


@handles(0x341B)
def locked_features(_player, _request):
    return Wire().list32([])


@handles(0x341D)
def notice_settings(player, _request):
    return Wire().u32(player.role[Standing].notices)


@handles(0x341F)
def set_notice_settings(player, request):
    player.role[Standing].notices = request.u32()
    return Wire()


@handles(0x2030)
def set_crowd_level(_player, request):
    request.u8()
    return Wire()


@handles(0x5908, 0xA302)
def needs_no_reply(_player, _request):
    pass


def gain_experience(player, amount):
    role, hero = player.role, player.hero
    before, level = hero.figures(), role.level
    role.experience += amount
    while role.experience >= next_level_at(role.level):
        role.experience -= next_level_at(role.level)
        role.level += 1
        hero.hp, hero.mp = hero.max_hp, hero.max_mp
        values = hero.hp, hero.max_hp, hero.mp, hero.max_mp, role.experience, next_level_at(role.level)
        player.send(0x3502, Wire().u16(role.level).u32(*values))
    player.send(0x3505, Wire().u32(amount, role.experience))
    if role.level != level:
        # A level raises the attack, the defence, the strength and the critical rating with the hit points.
        tell_the_new_figures(player, before)


@on("died")
def reward_kill(unit, killer):
    if isinstance(unit, Monster) and isinstance(killer, Hero) and killer.player:
        experience, gold = 40 * unit.level, 25 * unit.level
        for kind, amount in enumerate((experience, gold)):
            killer.player.send(0x3520, Wire().u64(unit.id).u8(kind).u32(amount))
        gain_experience(killer.player, experience)
        earn(killer.player, gold=gold)
