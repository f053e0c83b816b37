"""What the player does with items: looking, wearing, using, selling, sorting and storing."""


from sample.server.features.bags import *
from sample.server.features.combat import heal
from sample.server.features.role import changing_figures
from sample.server.kit import *

SORT_SECONDS, DIAMONDS_PER_CELL = 5, 2
BAG_FEE, WAREHOUSE_FEE = 1, 2


def gear(number, name, icon, part, *attributes, **more):
    return kind(number, name, icon, EQUIPMENT, stack=1, part=part, attributes=attributes, **more)


WORN_AT_FIRST = (
    gear(
        1701,
        "Shortsword",
        "shortsword",
        1,
        (ATTACK, 12),
        (TOP_ATTACK, 16),
        price=40,
        sockets=(1,),
        description="A recruit's first blade.",
    ),
    gear(
        1702,
        "Leather Jerkin",
        "leather_chest",
        4,
        (HEALTH, 60),
        (DEFENCE, 8),
        price=35,
        sockets=(2, 3),
        description="Boiled leather, stiff and warm.",
    ),
)
CARRIED_AT_FIRST = (
    gear(
        1703,
        "Ember Blade",
        "longsword",
        1,
        (ATTACK, 30),
        (TOP_ATTACK, 42),
        (4, 5),
        quality=3,
        sockets=(1, 4),
        description="Forged in Emberwatch; its edge glows when it strikes.",
    ),
    gear(
        1704,
        "Ruby Amulet",
        "ruby_amulet",
        2,
        (HEALTH, 120),
        quality=2,
        price=300,
        description="A red stone that keeps its wearer on his feet.",
    ),
    gear(
        1705,
        "Chain Coif",
        "chain_coif",
        3,
        (DEFENCE, 14),
        quality=2,
        actions=DROPPABLE | DISMANTLES,
        description="A mail hood.",
    ),
)
HOOD = gear(1751, "Wanderer's Hood", "mage_hood", 13, (HEALTH, 10), quality=4, description="Worn on long roads.")
SCRAP = kind(1003, "Iron Scrap", "iron_band", price=8, description="What is left of dismantled gear.")


class Warehouse(Container):
    SIZE = 60

    def announce(self, player, command, items):
        player.send(0x2904, Wire().u8(command).list16(item.record() for item in items))


@on("created")
def hand_out_gear(role):
    for what in WORN_AT_FIRST:
        role[Worn][what.part] = Item(what.id, slot=what.part)
    for what in CARRIED_AT_FIRST:
        role[Bag].put(None, Item(what.id, is_new=what.quality > 2))
    role[FashionBag].put(None, Item(HOOD.id))


def _named_item(request, container):
    _slot, item_id = request.u16(), request.u64()
    return container.find(item_id)


def _worn(player, request):
    if item := player.role[Worn].get(request.u16()):
        return item
    raise Refused("You do not wear that.")


def _serve(container, detail, details, sort, discard):
    """The requests that the bag and the fashion bag both have."""

    @handles(detail)
    def describe(player, request):
        carried = player.role[container]
        return carried.describe(_named_item(request, carried))

    @handles(details)
    def describe_all(player, _request):
        return player.role[container].details()

    @handles(sort)
    def put_in_order(player, _request):
        player.role[container].sort()
        return player.role[container].snapshot().u32(SORT_SECONDS)

    @handles(discard)
    def throw_away(player, request):
        bag = player.role[container]
        bag.take(player, _named_item(request, bag), request.u16())
        return Wire()


_serve(Bag, 0x2509, 0x2515, 0x2502, 0x2505)
_serve(FashionBag, 0x6807, 0x6814, 0x6802, 0x6805)


@handles(0x2808)
def worn_detail(player, request):
    item, _id = _worn(player, request), request.u64()
    return item.detail()


@handles(0x2819)
def worn_details(player, _request):
    return Wire().list16(Wire().u16(part).add(item.detail()) for part, item in player.role[Worn].items())


@handles(0x2B56)
def template_detail(_player, request):
    if (template := request.u32()) not in KINDS:
        raise Refused("Nobody has heard of that item.")
    return Item(template, id=0).detail()


@handles(0x2513)
def time_until_sorting(_player, _request):
    return Wire().u32(0)


@handles(0x2530)
def seen(player, request):
    _named_item(request, player.role[Bag]).is_new = False


def _take_off(player, item):
    slot = item.slot
    player.role[Bag if slot <= LAST_EQUIPMENT_PART else FashionBag].put(player, item)
    del player.role[Worn][slot]
    player.send(0x2806, Wire().u8(REMOVE).list16([Wire().u16(slot).add(item.record(with_slot=False))]))


def _put_on(player, request, container):
    bag, worn = player.role[container], player.role[Worn]
    item = _named_item(request, bag)
    if item.kind.type != EQUIPMENT:
        raise Refused("That cannot be worn.")
    bag.take(player, item)
    if old := worn.get(item.kind.part):
        _take_off(player, old)
    item.slot, worn[item.kind.part] = item.kind.part, item
    player.send(0x2806, Wire().u8(ADD).list16([item.record()]))
    return Wire()


@handles(0x2802)
@changing_figures
def equip(player, request):
    return _put_on(player, request, Bag)


@handles(0x2813)
@changing_figures
def wear_fashion(player, request):
    return _put_on(player, request, FashionBag)


@handles(0x2804)
@changing_figures
def unequip(player, request):
    item, _id = _worn(player, request), request.u64()
    _take_off(player, item)
    return Wire()


_RESTORED = {HIT_POINTS: ("health", "hp", "max_hp"), MANA: ("mana", "mp", "max_mp")}
"""What a draught restores: its word, and the hero's figure of it now and at most."""


def _used(words):
    """The game reads a refused use as one that went through: two figures, then the words to show."""
    return Wire().u32(0).u16(0).str(words)


@handles(0x2A00, 0x2A05, refused=_used)
def use(player, request):
    """Takes as many of the stack as the player asks for and the hero has a use for, each giving back what its kind
    says, and tells the new figures as a heal in a fight does. A draught that would give back nothing stays in the
    bag, as does anything that is not for using."""
    bag, hero = player.role[Bag], player.hero
    item, _target, _confirmed, count = bag.find(request.u64()), request.u64(), request.u8(), request.u32()
    what = item.kind
    if not what.actions & USABLE or not what.restores:
        raise Refused("That cannot be used.")
    if hero.hp == 0:
        raise Refused("The fallen cannot use that.")
    lacking = {restored: _lacking(hero, restored) for restored, _amount in what.restores}
    if not any(lacking.values()):
        words = " and ".join(_RESTORED[restored][0] for restored in lacking)
        raise Refused(f"Your {words} {'is' if len(lacking) == 1 else 'are'} already full.")
    used = 0
    for _ in range(min(max(count, 1), item.count)):
        if not any(lacking.values()):
            break
        used += 1
        for restored, amount in what.restores:
            lacking[restored] -= lacking[restored] if amount is WHOLLY else min(amount, lacking[restored])
    for restored in lacking:
        _restore(hero, restored, _lacking(hero, restored) - lacking[restored])
    bag.take(player, item, used)
    return _used(f"You have used {used} × {what.name}.")


def _lacking(hero, restored):
    _word, now, most = _RESTORED[restored]
    return getattr(hero, most) - getattr(hero, now)


def _restore(hero, restored, amount):
    if not amount:
        return
    if restored == HIT_POINTS:
        heal(hero, hero, amount)  # the number over his head and his new hit points, as a healing skill's
    else:
        hero.mp += amount
        hero.stage.send(0x9107, Wire().u64(hero.id).u32(hero.mp), result=MANA)


@handles(0x5F08)
def dismantle(player, request):
    player.role[Bag].take(player, player.role[Bag].find(request.u64()))
    reward(player, SCRAP, 3)
    return Wire()


@handles(0x2604)
def sell(player, request):
    npc, (bag, item), count = request.u64(), carried_item(player.role, request.u64()), request.u16()
    if item.kind.price <= 0:
        raise Refused(CANNOT_BE_SOLD)  # as its detail says: it would go for nothing
    count = min(count, item.count)
    earn(player, gold=item.kind.price * count)
    bag.take(player, item, count)
    emit("sold", player, npc, Item(item.template, count))
    return Wire()


# The warehouse. Every keeper keeps the same one.


def _warehouse(player, request):
    _keeper = request.u64()
    return player.role[Warehouse]


@handles(0x2900)
def warehouse(player, request):
    return _warehouse(player, request).snapshot()


@handles(0x2911)
def stored_details(player, _request):
    return player.role[Warehouse].details()


@handles(0x2907)
def stored_detail(player, request):
    store = _warehouse(player, request)
    return store.describe(_named_item(request, store))


@handles(0x2902)
def sort_warehouse(player, request):
    store = _warehouse(player, request)
    store.sort()
    return store.snapshot().u32(SORT_SECONDS)


def _move(player, request, source, target):
    item, _count = _named_item(request, source), request.u16()
    if len(target.items) >= target.unlocked:
        raise Refused("There is no room for it.")
    source.take(player, item)
    target.put(player, item)
    return Wire()


@handles(0x2909)
def store(player, request):
    return _move(player, request, player.role[Bag], _warehouse(player, request))


@handles(0x290B)
def fetch(player, request):
    return _move(player, request, _warehouse(player, request), player.role[Bag])


# More cells


def _ask_fee(player, fee, container, position):
    cells = max(1, known(position, range(container.SIZE)) + 1 - container.unlocked)
    question = f"Open {cells} more for {money(cells * DIAMONDS_PER_CELL)} diamonds?"
    player.send(0x4C16, Wire().u16(fee).u32(cells * DIAMONDS_PER_CELL).list16([]).list16([]).str(question))
    return Wire().str(question)


@handles(0x250B)
def bag_fee(player, request):
    return _ask_fee(player, BAG_FEE, player.role[Bag], request.u32())


@handles(0x290D)
def warehouse_fee(player, request):
    return _ask_fee(player, WAREHOUSE_FEE, _warehouse(player, request), request.u32())


def _extend(player, container, cells):
    cells = max(0, min(cells, container.SIZE - container.unlocked))  # a world may hold more than there are
    pay(player, diamonds=cells * DIAMONDS_PER_CELL)
    container.unlocked += cells
    return Wire().u8(cells)


@handles(0x4C17)
def agree_to_fee(player, request):
    fee, diamonds = request.u16(), request.u32()
    # The notice's parameters come back with the agreement; the server needs none of them.
    _numbers = [request.u32() for _ in range(request.u16())]
    _ids = [request.u64() for _ in range(request.u16())]
    container, answer = (Bag, 0x250E) if fee == BAG_FEE else (Warehouse, 0x2910)
    player.send(answer, _extend(player, player.role[container], diamonds // DIAMONDS_PER_CELL))


@handles(0x250D)
def extend_bag(player, request):
    return _extend(player, player.role[Bag], max(1, request.u32()))
