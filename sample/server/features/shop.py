"""The mall and the player's VIP standing."""

import time

from sample.looks import ITEM_ICONS, MOUNT_OFFSET, Mount, Outfit
from sample.server.features.bags import CONSUMABLE, DROPPABLE, FANG, HIT_POINTS, MANA, POTION, USABLE, WHOLLY, Item
from sample.server.features.bags import kind, reward
from sample.server.kit import *

AREAS = (1, 2, 3, 4)
"""The mall's tabs, in order: ordinary goods, fashion to try on, limited offers, sundries."""
MALL = 4
"""The shop number of the mall in an item's detail."""
CLOTHES, MOUNT = 4, 0
"""Where a try-on dresses the avatar."""

FASHION, MOUNTS = 50, 51
"""The subtypes that name the kind of an outfit or a mount in its detail."""
ROBE = kind(
    1901, "Crimson Robe", "mage_vest", quality=3, stack=1, subtype=FASHION, description="Worn at the spring festival."
)
CHAIN = kind(
    1902, "Knight's Mail", "chain_mail", quality=2, stack=1, subtype=FASHION, description="Polished for parades."
)
PLATE = kind(
    1903, "Gilded Plate", "plate_armour", quality=4, stack=1, subtype=FASHION, description="Heavy, and worth it."
)
FIRE_BEETLE = kind(
    1911, "Fire Beetle", "bear", quality=3, stack=1, subtype=MOUNTS, description="A mount that never tires."
)
FROST_BEETLE = kind(
    1912, "Frost Beetle", "frost_beetle", quality=4, stack=1, subtype=MOUNTS, description="Cool in every weather."
)
ETHER_RESTORES = 100
ELIXIR = kind(
    1921,
    "Elixir",
    "elixir",
    CONSUMABLE,
    quality=2,
    actions=USABLE | DROPPABLE,
    restores=((HIT_POINTS, WHOLLY), (MANA, WHOLLY)),
    description="Restores all hit points and mana at once.",
)
ETHER = kind(
    1922,
    "Ether",
    "ether",
    CONSUMABLE,
    quality=1,
    actions=USABLE | DROPPABLE,
    restores=((MANA, ETHER_RESTORES),),
    description=f"Restores {ETHER_RESTORES} mana.",
)


@dataclass(frozen=True)
class Offer:
    what: object
    price: int
    original: int = 0
    count: int = 1
    hot: bool = False
    vip: int = 0
    tries: tuple = ()
    """Pairs of a slot and the look shown there; slot 0 is the mount."""
    limit: int = 0
    seconds: int = 0
    """How long a timed sale runs from the player's first sight of it."""


# A cell of the grid shows only the price before a discount, outside the limited offers, so a discount is given only
# to a hot offer or a limited one, whose cells show what is taken.
OFFERS = {
    1: [Offer(ELIXIR, 40, 50, hot=True), Offer(POTION, 5, count=10, hot=True)]
    + [
        Offer(what, 5 + 3 * number, count=number + 1) for number, what in enumerate([ETHER, FANG, POTION] * 3 + [ETHER])
    ],
    2: [
        Offer(ROBE, 300, 400, hot=True, tries=((CLOTHES, Outfit.CRIMSON_ROBE),)),
        Offer(CHAIN, 200, tries=((CLOTHES, Outfit.CHAIN),)),
        Offer(PLATE, 500, vip=1, tries=((CLOTHES, Outfit.PLATE),)),
        Offer(FIRE_BEETLE, 800, tries=((MOUNT, Mount.FIRE_BEETLE),)),
        Offer(FROST_BEETLE, 900, tries=((MOUNT, Mount.FROST_BEETLE),)),
    ],
    3: [
        Offer(ELIXIR, 20, 50, limit=3),
        Offer(ETHER, 10, 20, seconds=5400),
        Offer(FANG, 1, 10, limit=1),
        Offer(POTION, 2, 5, seconds=40 * 60),
    ],
    4: [Offer(ETHER, 8), Offer(FANG, 12)],
}


@dataclass
class Mall:
    bought: dict[U16, int] = field(default_factory=dict)
    """How many of each limited offer the role has bought, by pack id."""
    opened: dict[U16, MOMENT] = field(default_factory=dict)
    """When each timed sale began for the role: his first sight of it, or as long before now as makes it end when a
    replay's word asked (`SALE_ENDS`)."""


SALE_ENDS = 0xF003
"""A replay's word to the mall of a quiet world, which the game itself never sends: the name of the item of a timed
offer, and u32 seconds, which may be 0 but no more than the sale's length; the player's sale of it ends that many
seconds from now, so that a journey watches a sale end. The reply is the u32 seconds left, as the mall's list tells
them from then on."""


def _pack_id(area, index):
    return area * 100 + index


def _find(pack):
    area, index = divmod(pack, 100)
    offers = OFFERS.get(area, [])
    if not 0 <= index < len(offers):
        raise Refused("That offer is no longer in the mall.")
    return offers[index]


def _left(mall, pack, offer):
    return max(offer.limit - mall.bought.get(pack, 0), 0)


def _seconds_left(player, mall, pack, offer):
    started = mall.opened.setdefault(pack, time.time())
    return max(offer.seconds - int(time.time() - started), 0)


@handles(SALE_ENDS, replays_word=True)
def end_a_sale(player, request):
    name, seconds = request.str(), request.u32()
    timed = [
        (_pack_id(area, index), offer)
        for area, offers in OFFERS.items()
        for index, offer in enumerate(offers)
        if offer.seconds and offer.what.name == name
    ]
    if not timed:
        raise Refused(f"The mall has no timed sale of {name}.")
    shortest = min(offer.seconds for _, offer in timed)
    if seconds > shortest:
        raise Refused(f"The sale of {name} runs for {shortest} s, not {seconds}.")
    mall = player.role[Mall]
    for pack, offer in timed:
        mall.opened[pack] = time.time() - (offer.seconds - seconds)
    return Wire().u32(min(_seconds_left(player, mall, pack, offer) for pack, offer in timed))


def _offer_record(player, pack, offer):
    mall = player.role[Mall]
    what = offer.what
    body = Wire().u32(what.id).u16(pack).str(what.name).u8(what.quality).u32(offer.price, offer.original or offer.price)
    body.u8(0, offer.hot).u16(ITEM_ICONS[what.icon]).u32(offer.count).u16(offer.vip)
    body.u32(offer.limit, _left(mall, pack, offer)).u8(offer.seconds > 0)
    seconds = _seconds_left(player, mall, pack, offer) if offer.seconds else 0
    return body.u32(seconds, 0, 0)


@handles(0x4E02, query=True)
def area_offers(player, request):
    area = request.i16()
    offers = OFFERS.get(area, [])
    records = [_offer_record(player, _pack_id(area, index), offer) for index, offer in enumerate(offers)]
    return Wire().u16(area).list16(records)


@handles(0x4E04, query=True)
def offer_detail(_player, request):
    offer = _find(request.i16())
    template = request.i32()
    if template != offer.what.id:
        raise Refused("That offer has changed.")
    tries = Wire().u16(len(offer.tries))
    for slot, look in offer.tries:
        tries.u8(slot).u16(look, MOUNT_OFFSET if slot == MOUNT else 0).u32(0)
    section = Wire().u8(MALL).u32(offer.original or offer.price, offer.price).add(tries)
    # One purchase: the game multiplies the count by the offer's own count of items, as buying does.
    # An item of no id, for it is only shown: none is taken from the world's.
    return Item(offer.what.id, id=0).detail(section, description=_with_price(offer))


def _with_price(offer):
    """The item's description and then the offer's price, which the detail popup shows nowhere else and which the
    purchase form refers to."""
    price = f"{money(offer.price)} diamonds"
    price = f"{offer.count} for {price}" if offer.count > 1 else price
    if offer.original > offer.price:
        price += f", down from {money(offer.original)}"
    return f"{offer.what.description} Price: {price}.".lstrip()


def _sell(player, pack, count=1):
    offer = _find(pack)
    mall = player.role[Mall]
    if player.role.vip < offer.vip:
        raise Refused(f"That offer asks for VIP level {offer.vip}.")
    if offer.limit and _left(mall, pack, offer) < count:
        raise Refused("That offer is sold out.")
    if offer.seconds and _seconds_left(player, mall, pack, offer) == 0:
        raise Refused("That offer has ended.")
    return offer


@handles(0x4E06)
def buy(player, request):
    pack, count = request.i16(), request.u16()
    offer = _sell(player, pack, count)
    pay(player, diamonds=offer.price * count)
    player.role[Mall].bought[pack] = player.role[Mall].bought.get(pack, 0) + count
    reward(player, offer.what, offer.count * count)
    return Wire()


@handles(0x4E0A)
def buy_tried_on(player, request):
    packs = [request.i16() for _ in range(request.i16())]
    offers = [_sell(player, pack) for pack in packs]
    pay(player, diamonds=sum(offer.price for offer in offers))
    for offer in offers:
        reward(player, offer.what, offer.count)
    return Wire()


@handles(0x4E00, query=True)
def areas(_player, _request):
    return Wire().u16(len(AREAS), *AREAS)
