"""Items and the bags that hold them."""

from sample.looks import ITEM_ICONS, MonsterLook
from sample.server.kit import *
from sample.server.stage import ATTACK, DEFENCE, HEALTH, TOP_ATTACK, Hero, Monster, gear_score

EQUIPMENT, CONSUMABLE, GEM, MATERIAL = 1, 2, 3, 4
"""Item types."""
USABLE, DISMANTLES, DROPPABLE = 0x4, 0x200, 0x4000
"""What may be done with an item."""
HIT_POINTS, MANA = 0, 1
"""What a draught restores, by the attribute numbers with which 0x9107 tells their new value."""
WHOLLY = None
EITHER_SEX, LAST_EQUIPMENT_PART = 2, 12
CANNOT_BE_SOLD = "It cannot be sold."
ADD, REMOVE, UPDATE = range(3)


@dataclass(frozen=True)
class Kind:
    """A kind of item. A feature declares its own: `OIL = kind(7001, "Lamp Oil", "flask")`."""

    id: int
    name: str
    icon: str
    type: int = MATERIAL
    quality: int = 0
    stack: int = 99
    part: int = 0
    """Where equipment is worn."""
    level: int = 1
    subtype: int = 0
    actions: int = DROPPABLE
    description: str = ""
    price: int = 0
    """What it sells for; without a price it can only be thrown away."""
    attributes: tuple = ()
    """Pairs of an attribute and its value."""
    sockets: tuple = ()
    """Their colours, 1 to 4."""
    restores: tuple = ()
    """What one use gives back, in pairs of `HIT_POINTS` or `MANA` and an amount, `WHOLLY` for all of it."""


KINDS = {}


def kind(number, *arguments, **more):
    if number in KINDS:
        raise KeyError(f"two kinds of item have the number {number}")
    KINDS[number] = Kind(number, *arguments, **more)
    return KINDS[number]


@dataclass(eq=False)
class Item:
    template: Annotated[int, within(KINDS)]
    count: U16 = 1
    slot: U16 = 0
    strength: U8 = 0
    stars: U8 = 0
    is_new: bool = False
    gems: dict[U8, Annotated[int, within(KINDS)]] = field(default_factory=dict)
    """The number of the kind of gem in each filled socket."""
    magic: Annotated[int, within(none_or(KINDS))] = 0
    """The number of the kind of scroll that it has been enchanted with."""
    id: int = field(default_factory=realm.new_id)

    @property
    def kind(self):
        return KINDS[self.template]

    def record(self, with_slot=True):
        what = self.kind
        body = (Wire().u16(self.slot) if with_slot else Wire()).u32(what.id).u64(self.id).u16(self.count).str(what.name)
        body.u8(what.type, what.subtype, what.part, what.quality).u16(ITEM_ICONS[what.icon], what.level, 0)
        return (
            body.u32(0, what.actions)
            .u16(what.stack)
            .u32(0)
            .u16(self.strength)
            .u8(self.is_new, self.stars, what.stack > 1)
        )

    def detail(self, offer=None, price=None, description=None, carried=False):
        """`offer` is the section of the shop that offers it, beginning with the shop's number. A store that sells the
        item says what it asks for it in `price`, which is otherwise what the item sells for; the client shows that
        figure on the store's buy button. An item `carried` in the player's own bag, whose detail offers Sell for
        what has a price, says why it has none; elsewhere (goods on offer, a reward, the warehouse, another's gear)
        selling is not what the player could try, and nothing is said of it."""
        what = self.kind
        if description is None:
            unsold = carried and what.price <= 0
            description = f"{what.description} {CANNOT_BE_SOLD}".lstrip() if unsold else what.description
        body = Wire().u32(what.id).u16(ITEM_ICONS[what.icon]).str(what.name).u16(self.count, what.level)
        body.u8(what.quality, False).u32(what.price if price is None else price)
        body.str(description).u32(what.actions)
        body.u8(what.type).u16(what.subtype).u8(what.price > 0)
        return body.add(self.section()).add(offer or Wire().u8(0))

    def section(self):
        """The part of the detail that depends on the type."""
        what = self.kind
        if what.type == EQUIPMENT:
            return self._equipment()
        if what.type == GEM:
            return Wire().u32(gear_score(what.attributes)).add(attribute_list(what.attributes))
        return Wire().u8(0).u32(0, 0)

    def _equipment(self):
        what = self.kind
        bonuses = self.refine_bonuses(self.strength)
        body = (
            Wire().u8(EITHER_SEX, what.part).list8([]).u32(0, 0).add(attribute_list(what.attributes)).u8(self.strength)
        )
        if self.strength:
            body.add(attribute_list(bonuses))
        body.u8(len(what.sockets)).list8(map(self._socket, range(len(what.sockets)))).u8(False).list8([])
        # Its own attributes, its refining's, and the rest that wearing it adds: its gems' and its enchantment's.
        body.u32(gear_score(what.attributes), gear_score(bonuses) if self.strength else 0)
        body.u32(gear_score([*self.gem_attributes(), *self.enchantment(self.magic)]))
        body.u8(self.stars, 0).str(KINDS[self.magic].name if self.magic else "").u8(self.magic != 0, 0)
        return body.add(attribute_list(self.enchantment(self.magic)))

    def figures(self):
        """What wearing it adds, in pairs of an attribute and its value: its own, its refining's, its gems' and its
        enchantment's, as its detail lists them."""
        return [
            *self.kind.attributes,
            *self.refine_bonuses(self.strength),
            *self.gem_attributes(),
            *self.enchantment(self.magic),
        ]

    def gem_attributes(self):
        return [pair for gem in self.gems.values() for pair in KINDS[gem].attributes]

    def refine_bonuses(self, level):
        return [(attribute, level * (value // 10 + 1)) for attribute, value in self.kind.attributes]

    def enchantment(self, scroll):
        attributes = KINDS[scroll].attributes if scroll else ()
        return [(attribute, value * (5 + self.stars) // 5) for attribute, value in attributes]

    def _socket(self, index):
        body = Wire().u32(self.kind.sockets[index], self.gems.get(index, 0))
        if gem := KINDS.get(self.gems.get(index)):
            body.str(gem.name).u8(0).u16(ITEM_ICONS[gem.icon]).u8(gem.level).add(attribute_list(gem.attributes))
        return body


def attribute_list(pairs):
    return Wire().list8(Wire().u32(*pair) for pair in pairs)


class Container:
    """Items by slot. The `CARRIED` ones are the player's bags, from which he sells."""

    SIZE, CHANGED, CARRIED = 64, None, False
    items: dict[U16, Item]
    unlocked: U16

    def __init__(self):
        self.items, self.unlocked = {}, 44

    def snapshot(self):
        return Wire().u16(self.SIZE, self.unlocked).list16(item.record() for item in self.items.values())

    def announce(self, player, command, items):
        if player:
            player.send(self.CHANGED, Wire().u8(command, 0).list16(item.record() for item in items))

    def find(self, item_id):
        item = next((item for item in self.items.values() if item.id == item_id), None)
        if not item:
            raise Refused("That item is gone.")
        return item

    def describe(self, item):
        return item.detail(carried=self.CARRIED)

    def details(self):
        return Wire().list16(Wire().u16(slot).add(self.describe(item)) for slot, item in self.items.items())

    def sort(self):
        ordered = sorted(self.items.values(), key=lambda item: (item.kind.type, -item.kind.quality, item.template))
        self.items = dict(enumerate(ordered))
        for slot, item in self.items.items():
            item.slot = slot

    def count(self, what):
        return sum(item.count for item in self.items.values() if item.template == what.id)

    def put(self, player, item):
        """`player` is None while the role is not in the game."""
        item.slot = next((slot for slot in range(self.unlocked) if slot not in self.items), None)
        if item.slot is None:
            raise Refused("Your bag is full.")
        self.items[item.slot] = item
        self.announce(player, ADD, [item])
        return item

    def give(self, player, what, count=1):
        for item in self.items.values():
            if item.template == what.id and item.count + count <= what.stack:
                item.count += count
                # What has just come in is marked where it went, not only when it starts a stack of its own.
                item.is_new = item.is_new or player is not None
                self.announce(player, UPDATE, [item])
                return item
        return self.put(player, Item(what.id, count, is_new=player is not None))

    def take(self, player, item, count=None):
        """Takes from one stack; without a count, all of it."""
        if count is None or count >= item.count:
            del self.items[item.slot]
            self.announce(player, REMOVE, [item])
        else:
            item.count -= count
            self.announce(player, UPDATE, [item])

    def spend(self, player, what, count):
        if self.count(what) < count:
            raise Refused(f"You need {count} x {what.name}.")
        for item in [item for item in self.items.values() if item.template == what.id]:
            if taken := min(count, item.count):
                self.take(player, item, taken)
                count -= taken


class Bag(Container):
    CHANGED, CARRIED = 0x2504, True


class FashionBag(Container):
    CHANGED, CARRIED = 0x6804, True


def carried_item(role, item_id):
    """The one of the player's own bags that holds the item, and the item: a sale names the item alone, which the game
    offers to sell from the bag and from the fashion bag alike."""
    for kind in Container.__subclasses__():
        if kind.CARRIED and (item := next((item for item in role[kind].items.values() if item.id == item_id), None)):
            return role[kind], item
    raise Refused("That item is gone.")


class Worn(dict[int, Item]):
    """Items by the part that they are worn on."""


@on("worn_attribute")
def worn_attribute(role, attribute):
    return sum(value for item in role[Worn].values() for worn, value in item.figures() if worn == attribute)


POTION_HEALS = 300
POTION = kind(
    1001,
    "Health Potion",
    "health_potion",
    CONSUMABLE,
    actions=USABLE,
    price=5,
    restores=((HIT_POINTS, POTION_HEALS),),
    description=f"Restores {POTION_HEALS} hit points.",
)
FANG = kind(1002, "Goblin Fang", "fang", quality=1, price=20, description="Proof of a fight won.")
GRAVE_DUST = kind(
    1004, "Grave Dust", "grave_dust", quality=1, price=20, description="All that is left of the risen dead."
)
PINCER = kind(1005, "Antlion Pincer", "antlion_pincer", quality=1, price=25, description="Torn from an antlion's jaws.")
SCALE = kind(1006, "Wyvern Scale", "wyvern_scale", quality=2, price=40, description="Hard as iron, and still warm.")
HORN = kind(1007, "Gorehorn's Horn", "great_horn", quality=3, price=60, description="Broken from a minotaur's brow.")
LOOT = {
    MonsterLook.GOBLIN: FANG,
    MonsterLook.GOBLIN_CHIEF: FANG,
    **dict.fromkeys(
        (MonsterLook.SKELETON, MonsterLook.SKELETON_ARCHER, MonsterLook.SKELETON_MAGE, MonsterLook.ZOMBIE), GRAVE_DUST
    ),
    MonsterLook.ANTLION: PINCER,
    MonsterLook.WYVERN: SCALE,
    MonsterLook.MINOTAUR: HORN,
}
"""What a monster of each look leaves behind."""


def reward(player, what, count=1):
    """Puts items into the bag, with a notice."""
    item = player.role[Bag].give(player, what, count)
    body = Wire().u64(item.id).str(what.name).u8(what.quality).u16(count, ITEM_ICONS[what.icon], 0)
    player.send(0x250F, body.u8(what.type).u32(what.id))


@on("created")
def pack_for_the_road(role):
    role[Bag].give(None, POTION, 10)


@on("died")
def drop_loot(unit, killer):
    if isinstance(unit, Monster) and isinstance(killer, Hero) and killer.player:
        reward(killer.player, LOOT[unit.look])


@handles(0x2500)
def bag(player, _request):
    return player.role[Bag].snapshot()


@handles(0x6800)
def fashion_bag(player, _request):
    return player.role[FashionBag].snapshot()


@handles(0x2800)
def worn(player, _request):
    return Wire().list16(item.record() for item in player.role[Worn].values())
