"""Items and the bags that hold them."""

from sample.looks import ITEM_ICONS
from sample.server.kit import *
from sample.server.stage import Hero, Monster

EQUIPMENT, CONSUMABLE, MATERIAL = 1, 2, 3
"""Item types."""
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
    actions: int = 0
    description: str = ""


KINDS = {}


def kind(number, *arguments, **more):
    if number in KINDS:
        raise KeyError(f"two kinds of item have the number {number}")
    KINDS[number] = Kind(number, *arguments, **more)
    return KINDS[number]


@dataclass(eq=False)
class Item:
    template: int
    count: int = 1
    slot: int = 0
    strength: int = 0
    stars: int = 0
    is_new: bool = False
    id: int = field(default_factory=realm.new_id)

    @property
    def kind(self):
        return KINDS[self.template]

    def record(self, with_slot=True):
        what = self.kind
        body = (Wire().u16(self.slot) if with_slot else Wire()).u32(what.id).u64(self.id).u16(self.count).str(what.name)
        body.u8(what.type, what.subtype, what.part, what.quality).u16(ITEM_ICONS[what.icon], what.level, 0)
        return body.u32(0, what.actions).u16(what.stack).u32(0).u16(self.strength).u8(self.is_new, self.stars, 0)


class Container:
    """Items by slot."""

    SIZE, CHANGED = 100, None

    def __init__(self):
        self.items, self.unlocked = {}, 60

    def snapshot(self):
        return Wire().u16(self.SIZE, self.unlocked).list16(item.record() for item in self.items.values())

    def announce(self, player, command, items):
        if player:
            player.send(self.CHANGED, Wire().u8(command, 0).list16(item.record() for item in items))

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
    CHANGED = 0x2504


class FashionBag(Container):
    CHANGED = 0x6804


class Worn(dict):
    """Items by the part that they are worn on."""


POTION = kind(1001, "Health Potion", "health_potion", CONSUMABLE, description="Restores health.")
FANG = kind(1002, "Goblin Fang", "fang", quality=1, description="Proof of a fight won.")


@on("created")
def pack_for_the_road(role):
    role[Bag].give(None, POTION, 10)


@on("died")
def drop_loot(unit, killer):
    if isinstance(unit, Monster) and isinstance(killer, Hero) and killer.player:
        killer.role[Bag].give(killer.player, FANG)


@handles(0x2500)
def bag(player, _request):
    return player.role[Bag].snapshot()


@handles(0x6800)
def fashion_bag(player, _request):
    return player.role[FashionBag].snapshot()


@handles(0x2800)
def worn(player, _request):
    return Wire().list16(item.record() for item in player.role[Worn].values())


@handles(0x2515)
@handles(0x6814)
@handles(0x2819)
def details_in_advance(_player, _request):
    """None: the client then asks for each item's detail when it needs it."""
    return Wire().list16([])
