"""The player's manor: plots that ripen, buildings that grow, explorations, and help between friends."""

import time

from sample.looks import ITEM_ICONS
from sample.server.features.bags import Bag, kind
from sample.server.kit import *
from sample.server.features.roster import named

MANOR, MINE, FARM, POND, EXPLORATION = range(1, 6)
YIELDS = {
    MANOR: kind(2801, "Land Deed", "scroll", quality=2, description="Proof of a plot of the manor's land."),
    MINE: kind(2802, "Rough Crystal", "crystal", quality=1, description="Dug from the manor's mine."),
    FARM: kind(2803, "Sweet Herb", "sweet_herb", description="Grown on the manor's farm."),
    POND: kind(2804, "Pond Turtle", "turtle", description="Raised in the manor's pond."),
    EXPLORATION: kind(2805, "Old Key", "old_key", quality=3, description="Brought back from an exploration."),
}
POND_OPENS_AT = 60
GROWING_SECONDS, UPGRADE_SECONDS, HELP_SECONDS = 1800, 600, 300
FEE, UPGRADE_COST, SLOT_COST = 10, 5000, 50
HOURS = {1: 2, 2: 4, 3: 8}
SLOTS, MOST_HELPS = 4, 5
NEIGHBOURS = {named(name).id: name for name in ("Tamsin", "Oswin")}
GIVE, TAKE = 1, 2


def _left(moment):
    return max(0, round(moment - time.time()))


@dataclass
class Manor(Daily):
    daily = ("helped", "offers")
    """The friends helped today, of the `MOST_HELPS` that a day allows, and the helps that friends offer to the
    player's own manor, which a day offers again once taken."""

    levels: dict = field(default_factory=lambda: dict.fromkeys(YIELDS, 1))
    ripe_at: dict = field(default_factory=lambda: {MINE: 0, FARM: time.time() + GROWING_SECONDS, POND: 0})
    upgraded_at: dict = field(default_factory=dict)
    explorers: dict = field(default_factory=dict)
    """By slot: the mercenary, and when it returns."""
    open_slots: Annotated[int, within(range(0, SLOTS + 1))] = 2
    explorations: int = 10
    offers: dict = field(default_factory=NEIGHBOURS.copy)
    helped: set = field(default_factory=set)


def _is_open(role, part):
    return part != POND or role.level >= POND_OPENS_AT


def _item(part, count):
    what = YIELDS[part]
    return Wire().u32(what.id, count).str(what.name).u8(what.quality).u16(ITEM_ICONS[what.icon])


def _yields(part, level):
    main = _item(part, 2 * level).u32(2).u8(False, 0)
    finds = [_item(other, 1).u32(0).u8(False, 1) for other in YIELDS if part == EXPLORATION]
    return Wire().list16([main, *finds]).u32(level, 1)


def _manor(player):
    """Also ends the upgrades that are due."""
    manor = player.role[Manor]
    for part in [part for part, moment in manor.upgraded_at.items() if not _left(moment)]:
        del manor.upgraded_at[part]
        level = manor.levels[part] = manor.levels[part] + 1
        player.send(0xD04C, Wire().u8(part).u16(level - 1, level).add(_yields(part, level)))
    return manor


@handles(0x6320, reply=0xD074)
def overview(player, _request):
    manor = _manor(player)
    parts = [Wire().u8(EXPLORATION, 2 if manor.explorers else 0).u32(0).u16(manor.levels[EXPLORATION]).u32(0)]
    for part, moment in manor.ripe_at.items():
        state = int(not _left(moment)) if _is_open(player.role, part) else 2
        parts.append(Wire().u8(part, state).u32(_left(moment)).u16(manor.levels[part]).u32(POND_OPENS_AT))
    building = max(map(_left, manor.upgraded_at.values()), default=0)
    body = Wire().u8(2 if building else 1).u32(building).list8(parts).u16(len(manor.offers), MOST_HELPS)
    return body.list16(Wire().u32(role_id).str(name) for role_id, name in manor.offers.items())


@handles(0x6321, reply=0xD079)
def plot(player, request):
    manor = _manor(player)
    part = known(request.u8(), manor.ripe_at)
    left, level = _left(manor.ripe_at[part]), manor.levels[part]
    return Wire().u16(level, 0, 0).u32(left, FEE).u8(not left, 0).list16([_item(part, 2 * level)])


@handles(0xD07A)
def synchronise(player, request):
    manor = _manor(player)
    part, pays = known(request.u8(), manor.ripe_at), request.u8() == 2
    if pays:
        pay_once(player, not _left(manor.ripe_at[part]), "That is ripe already.", diamonds=FEE)
        manor.ripe_at[part] = 0
    return Wire().u32(_left(manor.ripe_at[part])).u16(0, 0)


@handles(0xD07C, reply=0x6322)
def collect(player, request):
    manor = _manor(player)
    part = known(request.u8(), manor.ripe_at)
    if _left(manor.ripe_at[part]):
        raise Refused("It is not ripe yet.")
    count = 2 * manor.levels[part]
    player.role[Bag].give(player, YIELDS[part], count)
    manor.ripe_at[part] = time.time() + GROWING_SECONDS
    return Wire().list16([_item(part, count)]).list16([]).str("")


@handles(0x6323)
def profit(_player, request):
    # The level that it asks about is the one before the next, which a u16 holds.
    part, level = known(request.u8(), YIELDS), known(request.u16(), range(0xFFFF))
    return Wire().u16(level, level + 1).add(_yields(part, level + 1))


@handles(0xD075)
def buildings(player, _request=None):
    manor = _manor(player)

    def building(part):
        level, left = manor.levels[part], _left(manor.upgraded_at.get(part, 0))
        body = Wire().u8(part).u16(level).u32(UPGRADE_COST * level).u16(10 * level).u32(left, FEE).str("")
        return body.u32(UPGRADE_SECONDS).u8(False, _is_open(player.role, part)).u32(POND_OPENS_AT).u8(0)

    return Wire().list8(map(building, (FARM, POND, MINE, EXPLORATION)))


@handles(0xD077)
def upgrade(player, request):
    manor = _manor(player)
    part, finishes = known(request.u8(), manor.levels), request.u8() == 2
    if finishes != (part in manor.upgraded_at):
        raise Refused("The builders are doing something else.")
    pay(player, **({"diamonds": FEE} if finishes else {"gold": UPGRADE_COST * manor.levels[part]}))
    manor.upgraded_at[part] = 0 if finishes else time.time() + UPGRADE_SECONDS
    return buildings(player)


@handles(0xD07D, reply=0x632E)
def open_slot(player, request):
    manor, part, slot = _manor(player), request.u8(), request.u8()
    if (part, slot) != (EXPLORATION, manor.open_slots + 1):
        raise Refused("That cannot be opened yet.")
    pay(player, diamonds=SLOT_COST)
    manor.open_slots += 1
    return Wire()


@handles(0x6327, reply=0xD048)
def explorations(player, _request):
    manor = _manor(player)

    def slot(number):
        mercenary, moment = manor.explorers.get(number, (0, 0))
        state = 1 if not mercenary else 2 if _left(moment) else 3
        return Wire().u8(number, state).u32(_left(moment), FEE).u64(mercenary)

    body = Wire().list8(map(slot, range(1, manor.open_slots + 1)))
    body.list8(Wire().u8(number).u16(15 * number).u32(SLOT_COST) for number in range(manor.open_slots + 1, SLOTS + 1))
    body.list8(Wire().u8(key).u32(3600 * hours, 500 * hours).add(_item(EXPLORATION, 1)) for key, hours in HOURS.items())
    return body.u32(manor.explorations)


@handles(0x6329)
def set_out(player, request):
    manor = _manor(player)
    slot, mercenary = known(request.u8(), range(1, manor.open_slots + 1)), request.u64()
    hours = HOURS[known(request.u8(), HOURS)]
    if not manor.explorations:
        raise Refused("There are no explorations left.")
    pay(player, gold=500 * hours)
    manor.explorations -= 1
    manor.explorers[slot] = mercenary, time.time() + 3600 * hours
    return Wire().u32(3600 * hours, FEE, manor.explorations)


@handles(0xD04D)
def call_back(player, request):
    explorers = _manor(player).explorers
    slot = known(request.u8(), explorers)
    pay_once(player, not _left(explorers[slot][1]), "That explorer is back already.", diamonds=FEE)
    explorers[slot] = explorers[slot][0], 0
    return Wire()


@handles(0x632D, reply=0x632C)
def claim(player, request):
    explorers, slot = _manor(player).explorers, request.u8()
    if slot not in explorers or _left(explorers[slot][1]):
        raise Refused("Nobody has come back.")
    del explorers[slot]
    for part in (EXPLORATION, MANOR):
        player.role[Bag].give(player, YIELDS[part])
    qualities = (Wire().u8(quality).u32(chance) for quality, chance in enumerate((50, 30, 15, 5), 1))
    return Wire().u8(2).list8(qualities).list8([_item(EXPLORATION, 1)]).list8([_item(MANOR, 1)]).str("")


@handles(0xD046)
def neighbours(player, _request):
    helped = _manor(player).helped
    return (
        Wire()
        .u16(len(helped), MOST_HELPS)
        .list16(
            Wire()
            .u32(role_id)
            .str(name)
            .u8(named(name).profession)
            .u16(named(name).level)
            .u8(1)
            .u32(0)
            .str("")
            .u8(4 if role_id in helped else 1, 0)
            .str("")
            for role_id, name in NEIGHBOURS.items()
        )
    )


@handles(0x6325)
def help_out(player, request):
    manor, direction, role_id = _manor(player), request.u8(), request.u32()
    if direction == TAKE and not manor.offers.pop(role_id, None):
        raise Refused("That help has been taken.")
    if direction == GIVE:
        manor.helped.add(role_id)
    growing = [part for part, moment in manor.ripe_at.items() if _left(moment)]
    for part in growing:
        manor.ripe_at[part] -= HELP_SECONDS
    return Wire().u8(direction).list8(Wire().u8(part).u32(HELP_SECONDS) for part in growing)
