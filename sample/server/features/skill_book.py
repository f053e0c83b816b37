"""The skill book: levels, points, runes and the choice of the normal attack."""

from sample.looks import SKILL_ICONS
from sample.server.features.role import changing_figures
from sample.server.features.skills import BOOKS, MOST_SOUL, NORMAL_ATTACKS, Skill, Training, normal_attack
from sample.server.kit import *

ACTIVE, PASSIVE, NORMAL = 1, 2, 4
INACTIVE, ACTIVATED, LOCKED = 1, 2, 3
TOP_LEVEL = 10
FIRST_POINTS = 5
RESET_PRICE = 20
FEROCITY = Skill(1901, "Ferocity", "pulse", 0, 0, 0)
ATTACK_PER_LEVEL = 5
RUNES = {1: ("Ember", 1), 2: ("Sun", 1), 3: ("Frost", 60)}
"""Names and hero levels, by a number that is also the icon and the tenths of power that the rune adds."""


def pages(role):
    """The role's skills with their groups, by id."""
    groups = {ACTIVE: BOOKS[role.profession][1:], PASSIVE: [FEROCITY], NORMAL: NORMAL_ATTACKS[role.profession]}
    return {skill.id: (skill, group) for group, skills in groups.items() for skill in skills}


def page(role, skill_id):
    if skill_id not in pages(role):
        raise Refused("There is no such skill.")
    return pages(role)[skill_id]


def level_of(role, skill):
    return 1 + role[Training].raised.get(skill.id, 0)


def hero_level_for(level):
    return max(1, 3 * level - 5)


def points(role):
    """Those that are left, and those that are spent."""
    spent = sum(role[Training].raised.values())
    return FIRST_POINTS + role.level - spent, spent


def description(role, skill):
    if skill is FEROCITY:
        words = f"Adds {ATTACK_PER_LEVEL} to your attack for each point spent on it."
    else:
        words = f"{'Hits' if skill.reach else 'Heals'} for {role[Training].power_of(skill):.0%} of your attack."
    return f'<f size="20">{words}</f>'


def rune_state(role, skill, rune):
    if role.level < RUNES[rune][1]:
        return LOCKED
    return ACTIVATED if role[Training].runes.get(skill.id) == rune else INACTIVE


def book(role):
    def rune(skill, number):
        name, level = RUNES[number]
        body = Wire().u32(number).u8(rune_state(role, skill, number)).u16(number, level)
        return body.str(name, f"The skill is {number}0% stronger.")

    def entry(skill, group):
        body = Wire().u32(skill.id).str(skill.name).u16(SKILL_ICONS[skill.icon]).u8(group).u16(level_of(role, skill))
        body.str(description(role, skill)).u16(0, skill.cooldown, 0, 0, 0, 0)
        body.list16(Wire().u16(level, hero_level_for(level)).u32(0).u16(0) for level in range(1, TOP_LEVEL + 1))
        return body.list16(rune(skill, number) for number in RUNES if group == ACTIVE).str("")

    return Wire().list16(entry(*each) for each in pages(role).values())


@on("attack_bonus")
def ferocity(role):
    return ATTACK_PER_LEVEL * role[Training].raised.get(FEROCITY.id, 0)


@handles(0x330A)
def whole_book(player, _request):
    return book(player.role)


@handles(0x3302)
def detail(player, request):
    role = player.role
    skill, group = page(role, request.u32())
    level = level_of(role, skill)
    body = Wire().u32(skill.id).u16(SKILL_ICONS[skill.icon]).u8(group).u16(level)
    body.str(skill.name, description(role, skill), "").u16(0, skill.cooldown, 0, 0, 0)
    return body.u16(hero_level_for(level + 1)).u32(0).u16(0, 0)


@handles(0x3304)
@changing_figures
def level_up(player, request):
    role = player.role
    skill, _ = page(role, request.u32())
    level = level_of(role, skill)
    allowed = points(role)[0] > 0 and level < TOP_LEVEL and role.level >= hero_level_for(level + 1)
    role[Training].raised[skill.id] = level - 1 + allowed
    body = Wire().u32(skill.id).u16(level_of(role, skill)).str(description(role, skill)).u16(*points(role))
    player.send(0x3305, body if allowed else body.str("You cannot raise that skill now."), int(not allowed))


@handles(0x3308)
def switch_rune(player, request):
    role = player.role
    (skill, _), rune, state = page(role, request.u32()), request.u32(), request.u8()
    if rune not in RUNES or rune_state(role, skill, rune) == LOCKED:
        states = (Wire().u32(number).u8(rune_state(role, skill, number)) for number in RUNES)
        return player.send(0x3309, Wire().str("That rune is locked.").list16(states), 1)
    if state == ACTIVATED:
        role[Training].runes[skill.id] = rune
    elif rune_state(role, skill, rune) == ACTIVATED:
        del role[Training].runes[skill.id]
    return Wire()


@handles(0x330E)
def runes_seen(_player, request):
    request.u32()


@handles(0x3318)
def skill_points(player, _request):
    return Wire().u16(*points(player.role))


@handles(0x331A)
def reset_price(_player, _request):
    return Wire().u32(RESET_PRICE)


@handles(0x331C)
@changing_figures
def reset(player, _request):
    pay(player, diamonds=RESET_PRICE)
    player.role[Training].raised.clear()
    return Wire().u16(*points(player.role)).add(book(player.role))


@handles(0x331E)
def normal_attacks(player, _request):
    def entry(attack):
        body = Wire().u32(attack.id).str(attack.name).u16(1, TOP_LEVEL, SKILL_ICONS[attack.icon])
        return body.u32(30, 100, player.hero.soul, MOST_SOUL)

    return Wire().u32(normal_attack(player.role).id, 30, 100).list32(map(entry, NORMAL_ATTACKS[player.role.profession]))


@handles(0x3320)
def choose_normal_attack(player, request):
    skill, group = page(player.role, request.u32())
    if group != NORMAL:
        raise Refused("That is no normal attack.")
    player.role[Training].normal_attack = skill.id
    return Wire()
