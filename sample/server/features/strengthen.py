"""Strengthening equipment, and alchemy."""

import random
from itertools import pairwise

from sample.server.features.bags import *
from sample.server.features.items import WORN_AT_FIRST, gear
from sample.server.features.role import changing_figures
from sample.server.kit import *

TOP_LEVEL, SAFE_LEVELS = 60, 10
FULLY_EVOLVED, EVOLVE_LEVEL = 15, 2
STARS_PER_TIER, TOP_TIER = 5, 2
CHARMS, SCROLLS = 21, 22
"""Sub types of material."""
RED, BLUE, GREEN, YELLOW = range(1, 5)
COLOURS = {RED: "red", BLUE: "blue", GREEN: "green", YELLOW: "yellow"}

WHETSTONE = kind(1801, "Whetstone", "mortar", quality=1, stack=999, description="For refining and evolving.")
STARDUST = kind(1802, "Stardust", "pouch", quality=2, description="For the stars of an enchantment.")
CHARM = kind(1803, "Lucky Feather", "feather", quality=3, subtype=CHARMS, description="Makes a star certain.")


def scroll(number, name, icon, *attributes):
    description = "Enchants a piece of gear with what it holds."
    return kind(number, name, icon, quality=2, subtype=SCROLLS, attributes=attributes, description=description)


def gems(first_number, name, colour, attribute, value):
    """One kind in three grades."""
    return [
        kind(
            first_number + grade,
            f"{prefix} {name}",
            name.lower(),
            GEM,
            quality=grade + 1,
            level=grade + 1,
            subtype=colour,
            attributes=((attribute, value << grade),),
            description=f"Set in a {COLOURS[colour]} socket."
            + (f" Three make one {finer} {name}." if (finer := ("Cut", "Flawless", "")[grade]) else ""),
        )
        for grade, prefix in enumerate(("Rough", "Cut", "Flawless"))
    ]


ENCHANTMENTS = (
    scroll(1804, "Bear's Vigour", "vigour_scroll", (HEALTH, 80), (DEFENCE, 5)),
    scroll(1805, "Wolf's Bite", "bite_scroll_red", (1, 10), (4, 5)),
)
GEMS = gems(1811, "Ruby", RED, 1, 6), gems(1821, "Sapphire", BLUE, DEFENCE, 4), gems(1831, "Emerald", GREEN, HEALTH, 25)
FINER_GEM = {source.id: product for grades in GEMS for source, product in pairwise(grades)}
EVOLVED = {
    WORN_AT_FIRST[0].id: gear(
        1851,
        "Knight's Sword",
        "knights_sword",
        1,
        (ATTACK, 24),
        (TOP_ATTACK, 32),
        quality=2,
        sockets=(RED,),
        description="A shortsword evolved into a knight's weapon.",
    ),
    WORN_AT_FIRST[1].id: gear(
        1852,
        "Knight's Mail",
        "chain_mail",
        4,
        (HEALTH, 140),
        (DEFENCE, 18),
        quality=2,
        sockets=(BLUE, GREEN),
        description="A jerkin evolved into a knight's mail.",
    ),
}


class Cost:
    """Gold, and pairs of a kind of item and a count."""

    def __init__(self, gold, *materials):
        self.gold, self.materials = gold, materials

    def record(self):
        items = (Wire().u32(what.id, ITEM_ICONS[what.icon], count, what.quality) for what, count in self.materials)
        return Wire().u32(self.gold).list16(items)

    def is_within_means(self, role):
        return role.gold >= self.gold and all(role[Bag].count(what) >= count for what, count in self.materials)

    def charge(self, player):
        if not self.is_within_means(player.role):
            raise Refused("You cannot afford that.")
        pay(player, gold=self.gold)
        for what, count in self.materials:
            player.role[Bag].spend(player, what, count)


@on("created")
def stock_the_smithy(role):
    stock = {WHETSTONE: 60, STARDUST: 30, CHARM: 3} | dict.fromkeys(ENCHANTMENTS, 2) | {rough: 20 for rough, *_ in GEMS}
    for what, count in stock.items():
        role[Bag].give(None, what, count)


def _piece(player, request):
    _owner, slot, item_id = request.u64(), request.u16(), request.u64()
    item = player.role[Worn].get(slot)
    if not item or item.id != item_id:
        raise Refused("The smith works only on what you wear yourself.")
    return item


def _changed(player, item):
    player.send(0x2806, Wire().u8(UPDATE).list16([item.record()]))
    return Wire()


def _owned(player, number, item_type, subtype):
    what = KINDS.get(number)
    if not what or (what.type, what.subtype) != (item_type, subtype) or not player.role[Bag].count(what):
        raise Refused("You have nothing of the kind.")
    return what


# Refining


def refine_cost(level):
    return Cost(500 * level, (WHETSTONE, level))


def _level_cap(player):
    return min(player.role.level, TOP_LEVEL)


@handles(0x2B40)
def refine_costs(_player, _request):
    steps = ((part, level) for part in range(LAST_EQUIPMENT_PART + 1) for level in range(1, TOP_LEVEL + 1))
    return Wire().list32(Wire().u16(level).u32(part, 0).add(refine_cost(level).record()) for part, level in steps)


@handles(0x2B42)
def refine_table(player, request):
    item = _piece(player, request)
    levels = (
        Wire().u32(level).list16(Wire().u16(attribute).u32(value) for attribute, value in item.refine_bonuses(level))
        for level in range(TOP_LEVEL + 1)
    )
    return Wire().u8(True).u32(_level_cap(player)).list16(levels)


@handles(0x2B44)
@changing_figures
def refine(player, request):
    item = _piece(player, request)
    if item.strength >= _level_cap(player):
        raise Refused("It cannot be refined for now.")
    refine_cost(item.strength + 1).charge(player)
    if item.strength >= SAFE_LEVELS and random.random() < 0.3:
        raise Refused("The whetstones have crumbled.")
    item.strength += 1
    return _changed(player, item)


@handles(0x2B61)
@changing_figures
def refine_fully(player, request):
    """Five levels at most, so that stones are left for the other tabs."""
    item = _piece(player, request)
    goal = min(item.strength + 5, _level_cap(player))
    while item.strength < goal and refine_cost(item.strength + 1).is_within_means(player.role):
        item.strength += 1
        refine_cost(item.strength).charge(player)
    return _changed(player, item)


# Evolving

EVOLVE_COST = Cost(20_000, (WHETSTONE, 10), (STARDUST, 2))


def _evolved(item):
    if item.template not in EVOLVED:
        raise Refused("It has reached its final form.", FULLY_EVOLVED)
    kept = {name: getattr(item, name) for name in ("slot", "strength", "stars", "gems", "magic")}
    return Item(EVOLVED[item.template].id, **kept)


@handles(0x2B46)
def evolve_condition(player, request):
    what = _evolved(_piece(player, request)).kind
    body = Wire().u32(what.id, ITEM_ICONS[what.icon]).str(what.name).u8(what.quality)
    return body.u16(EVOLVE_LEVEL).add(EVOLVE_COST.record())


@handles(0x2B58)
def evolved_detail(player, request):
    return _evolved(_piece(player, request)).detail()


@handles(0x2B48)
@changing_figures
def evolve(player, request):
    item = _evolved(_piece(player, request))
    if item.strength < EVOLVE_LEVEL:
        raise Refused("Refine it further first.")
    EVOLVE_COST.charge(player)
    player.role[Worn][item.slot] = item
    return _changed(player, item)


# Gems. A hole takes the gems of its colour, and holes count from 1.


def compose_cost(number):
    if number not in FINER_GEM:
        raise Refused("No gem is finer.")
    return Cost(1000 * KINDS[number].level, (KINDS[number], 3))


@handles(0x2B4A)
def gem_recipes(_player, _request):
    return Wire().list32(
        Wire()
        .u32(number, product.id, ITEM_ICONS[product.icon])
        .str(product.name)
        .u8(product.quality)
        .add(compose_cost(number).record())
        for number, product in FINER_GEM.items()
    )


def _compose(player, number):
    compose_cost(number).charge(player)
    player.role[Bag].give(player, FINER_GEM[number])


@handles(0x2B4C)
def compose(player, request):
    _compose(player, request.u32())
    return Wire()


@handles(0x2B5A)
def compose_all(player, request):
    number = request.u32()
    while compose_cost(number).is_within_means(player.role):
        _compose(player, number)
    return Wire()


@handles(0x2B4E)
def fitting_gems(_player, _request):
    return Wire().list8(Wire().u8(colour).list8([Wire().u8(colour)]) for colour in (RED, BLUE, GREEN, YELLOW))


@handles(0x2B50)
def holes(player, request):
    item = _piece(player, request)
    sockets = enumerate(item.kind.sockets)
    return Wire().list8(Wire().u8(index + 1, colour).u32(item.gems.get(index, 0)) for index, colour in sockets)


@handles(0x2B52)
@changing_figures
def inlay(player, request):
    item, index, number = _piece(player, request), request.u8() - 1, request.u32()
    if index not in range(len(item.kind.sockets)) or index in item.gems:
        raise Refused("There is no open hole there.")
    player.role[Bag].spend(player, _owned(player, number, GEM, item.kind.sockets[index]), 1)
    item.gems[index] = number
    return Wire()


@handles(0x2B54)
@changing_figures
def remove_gem(player, request):
    item, index = _piece(player, request), request.u8() - 1
    if index not in item.gems:
        raise Refused("That hole is empty.")
    player.role[Bag].give(player, KINDS[item.gems[index]])
    del item.gems[index]
    return Wire().str("The gems are back in your bag.")


# Enchantments and their stars

ENCHANT_GOLD = 8000


def star_cost(item):
    return Cost(3000 * (item.stars + 1), (STARDUST, 2))


def star_chance(item, charm):
    return 100 if charm else 80 - 6 * item.stars


@handles(0x2B63)
def star_state(player, request):
    item = _piece(player, request)
    tier = max(item.stars - 1, 0) // STARS_PER_TIER
    body = Wire().u8(tier + 1, item.stars - tier * STARS_PER_TIER).u32(star_chance(item, None), MATERIAL, CHARMS)
    return body.u8(TOP_TIER, STARS_PER_TIER).add(star_cost(item).record())


@handles(0x2B69)
def chance_with_charm(player, request):
    return Wire().u32(star_chance(_piece(player, request), request.u32()))


@handles(0x2B65)
@changing_figures
def add_star(player, request):
    item, number = _piece(player, request), request.u32()
    charm = number and _owned(player, number, MATERIAL, CHARMS)
    if item.stars >= TOP_TIER * STARS_PER_TIER:
        raise Refused("It has all its stars.")
    star_cost(item).charge(player)
    if charm:
        player.role[Bag].spend(player, charm, 1)
    if random.randrange(100) >= star_chance(item, charm):
        raise Refused("The star has faded.")
    item.stars += 1
    return _changed(player, item)


@handles(0x2B71)
def usable_items(player, request):
    _item, offered = _piece(player, request), (CHARM,) if request.u8() == 1 else ENCHANTMENTS
    return Wire().list32(
        Wire()
        .u32(what.id)
        .u16(ITEM_ICONS[what.icon])
        .u8(what.quality)
        .str(what.name, what.description)
        .add(attribute_list(what.attributes))
        for what in offered
        if player.role[Bag].count(what)
    )


@handles(0x2B6D)
def scroll_type(player, request):
    _piece(player, request)
    return Wire().u32(MATERIAL, SCROLLS)


@handles(0x2B6B)
def preview(player, request):
    item, what = _piece(player, request), _owned(player, request.u32(), MATERIAL, SCROLLS)
    return Wire().u32(ENCHANT_GOLD).add(attribute_list(item.enchantment(what.id)))


@handles(0x2B67)
@changing_figures
def enchant(player, request):
    item, what = _piece(player, request), _owned(player, request.u32(), MATERIAL, SCROLLS)
    Cost(ENCHANT_GOLD, (what, 1)).charge(player)
    item.magic = what.id
    return Wire()


@handles(0x2B6F)
def suits(player, _request):
    worn = [item.magic for item in player.role[Worn].values()]
    return Wire().list32(
        Wire().u32(what.id, worn.count(what.id), needed, 150 * needed).str(what.name, f"Wear it on {needed} pieces.")
        for needed, what in enumerate(ENCHANTMENTS, 1)
    )


# Alchemy

MULTIPLIERS = (0, 5, 0, 2, 0, 10)
"""Of each use in turn; there are no more."""
ALCHEMY_GOLD = 10_000


@dataclass
class Alchemy(Daily):
    """The role's, as the diamonds that its uses cost: a day's uses are spent once, whatever the logins of the day."""

    daily = ("uses",)
    uses: Annotated[int, within(range(len(MULTIPLIERS) + 1))] = 0
    """The uses of today, which index `MULTIPLIERS`: all of them at its length."""

    @property
    def price(self):
        return 2 * self.uses

    def state(self, gold):
        return Wire().u8(self.uses, len(MULTIPLIERS)).u32(self.price, gold)


@handles(0x6F00)
def alchemy(player, _request):
    return player.role[Alchemy].state(ALCHEMY_GOLD)


@handles(0x6F02)
def transmute(player, _request):
    today = player.role[Alchemy]
    if today.uses == len(MULTIPLIERS):
        raise Refused("That was all for today.")
    multiplier = MULTIPLIERS[today.uses]
    gold = ALCHEMY_GOLD * max(multiplier, 1)
    pay(player, diamonds=today.price)
    earn(player, gold=gold)
    today.uses += 1
    return today.state(gold).u32(multiplier)
