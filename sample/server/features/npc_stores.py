"""The stores of the town's NPCs: a trader with a tab to buy back what was sold to her, a smith who sells a blade, and the
captain's honour shop, which takes brave money."""

from sample.server.features.bags import ATTACK, FANG, KINDS, POTION, TOP_ATTACK, Bag, Item, reward
from sample.server.features.items import gear
from sample.server.features.shop import ELIXIR, ETHER
from sample.server.kit import *
from sample.server.stage import Npc

FOURTH_SHOP, SECOND_SHOP = 28, 5
"""Their numbers among an NPC's functions; the flag of function f is bit f - 3."""
ORDINARY, BRAVE = 0, 5
"""Shop types."""
PLAIN_OFFER, BRAVE_OFFER = 0, 5
"""The shop section of an offer's detail."""
RANK_ICON, BRAVE_ICON = 61, 62
BUY_BACK_SLOTS = 20

STEEL_SWORD = gear(
    1706,
    "Steel Sword",
    "zweihander",
    1,
    (ATTACK, 20),
    (TOP_ATTACK, 26),
    quality=2,
    price=60,
    sockets=(1,),
    description="Plain steel, honestly made.",
)


@dataclass(frozen=True)
class Store:
    function: int
    shop_type: int
    tabs: tuple
    """Pairs of a title and the kinds sold, before the tab of what can be bought back."""


STORES = {
    "Trader Isolde": Store(FOURTH_SHOP, ORDINARY, (("Potions", (POTION, ELIXIR, ETHER)), ("Trophies", (FANG,)))),
    "Smith Brandt": Store(FOURTH_SHOP, ORDINARY, (("Arms", (STEEL_SWORD,)),)),
    "Captain Hale": Store(SECOND_SHOP, BRAVE, (("Honours", (ELIXIR, ETHER)),)),
}
BRAVE_PRICES = {ELIXIR.id: 40, ETHER.id: 15}


def _brave_price(item_id):
    return BRAVE_PRICES.get(item_id, 10)


@dataclass
class Stores:
    bought_back: list = field(default_factory=list)
    """What the role has sold, for buying back; the newest last."""
    brave_money: int = 300


def _store_of(player, npc_id):
    npc = player.hero.stage.units.get(npc_id)
    if not isinstance(npc, Npc) or npc.name not in STORES:
        raise Refused("Nobody sells anything here.")
    return STORES[npc.name]


def _cost(what):
    """What the trader asks for one: twice what she pays for it, and something even for what she would not buy."""
    return max(what.price * 2, 2)


def _buy_back_cost(kept):
    """What she paid for the whole stack, which is what buying it back costs."""
    return kept.kind.price * kept.count


def _tab(title, items):
    body = Wire().str(title).u32(len(title)).u8(len(items))
    for slot, item in enumerate(items):
        body.u8(slot).u16(0).u8(0).u32(0xFFFFFFFF).add(item.record(with_slot=False))
    return body


def _buy_back(player):
    return player.role[Stores].bought_back[-BUY_BACK_SLOTS:]


@on("entered_map")
def mark_stores(player):
    for npc in player.hero.stage.all(Npc):
        if npc.name in STORES:
            player.send(0x900C, Wire().u64(npc.id).u32(1 << (STORES[npc.name].function - 3)))


def _push_buy_back(player):
    body = Wire().u8(len(_buy_back(player)))
    for slot, kept in enumerate(_buy_back(player)):
        body.u8(slot).add(kept.record(with_slot=False))
    player.send(0x2606, body)


@on("sold")
def keep_for_buying_back(player, npc, item):
    if npc:
        player.role[Stores].bought_back.append(item)
        _push_buy_back(player)


def _sold_here(item_id):
    if item_id not in KINDS:
        raise Refused("That is not sold here.")
    return Item(item_id)


@handles(0x2600, query=True)
def goods(player, request):
    store, _kind = _store_of(player, request.u64()), request.u32()
    tabs = [_tab(title, [Item(what.id, 1) for what in kinds]) for title, kinds in store.tabs]
    tabs.append(_tab("Buy back", _buy_back(player)))
    body = Wire().list8(tabs).u8(store.shop_type)
    if store.shop_type == BRAVE:
        body.u32(RANK_ICON).str("Sergeant").u32(BRAVE_ICON, player.role[Stores].brave_money)
    return body


@handles(0x260B)
def offer(player, request):
    flag, _store, by_instance, item_id, _extra = request.u32(), request.u64(), request.u8(), request.u64(), request.u8()
    if by_instance:
        item = next((kept for kept in player.role[Stores].bought_back if kept.id == item_id), None)
        if item is None:
            raise Refused("That has been bought back already.")
        return item.detail(price=_buy_back_cost(item))
    item = _sold_here(item_id)
    if flag:
        section = Wire().u8(BRAVE_OFFER, 1).str("").u32(0, RANK_ICON).str("Sergeant")
        return item.detail(section.u32(BRAVE_ICON, _brave_price(item_id)))
    return item.detail(price=_cost(item.kind))


@handles(0x2602)
def buy(player, request):
    _store, item_id, count, flag = request.u64(), request.u64(), max(request.u16(), 1), request.u32()
    stores = player.role[Stores]
    kept = next((item for item in stores.bought_back if item.id == item_id), None)
    if kept:
        pay(player, gold=_buy_back_cost(kept))
        stores.bought_back.remove(kept)
        player.role[Bag].put(player, Item(kept.template, kept.count, is_new=True))
        _push_buy_back(player)
        return Wire()
    item = _sold_here(item_id)
    if flag:
        price = _brave_price(item_id) * count
        if stores.brave_money < price:
            raise Refused("You lack the brave money.")
        stores.brave_money -= price
        player.send(0x2615, Wire().u32(stores.brave_money))
    else:
        pay(player, gold=_cost(item.kind) * count)
    reward(player, item.kind, count)
    return Wire()
