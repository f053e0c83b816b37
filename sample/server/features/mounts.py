"""The player's mounts: choosing and riding, training, advancing, and the sealed attributes with their re-roll."""

from sample.looks import ITEM_ICONS, MOUNT_OFFSET, Mount, NpcLook, quality_span
from sample.server.features.bags import Bag, kind
from sample.server.features.role import Standing
from sample.server.kit import *
from sample.world import TOWN

NAMES = {
    Mount.BEETLE: "Beetle",
    Mount.FIRE_BEETLE: "Fire Beetle",
    Mount.FROST_BEETLE: "Frost Beetle",
    Mount.GOLD_BEETLE: "Gold Beetle",
}
ICONS = {Mount.BEETLE: 4801, Mount.FIRE_BEETLE: 4802, Mount.FROST_BEETLE: 4803, Mount.GOLD_BEETLE: 4804}
QUALITY = {Mount.BEETLE: 2, Mount.FIRE_BEETLE: 3, Mount.FROST_BEETLE: 4, Mount.GOLD_BEETLE: 5}
HIGHEST = {Mount.BEETLE: 30, Mount.FIRE_BEETLE: 50, Mount.FROST_BEETLE: 60, Mount.GOLD_BEETLE: 80}
"""The highest value of each trained attribute."""
FIRST_VALUES = {
    Mount.BEETLE: [22, 24, 20, 26],
    Mount.FIRE_BEETLE: [30, 32, 28, 34],
    Mount.FROST_BEETLE: [60, 60, 60, 60],
    Mount.GOLD_BEETLE: [80, 80, 80, 80],
}
ADVANCES = {Mount.BEETLE: Mount.FIRE_BEETLE, Mount.FIRE_BEETLE: Mount.GOLD_BEETLE}
"""Into what a mount advances; the others are at their highest form."""
COMMON, HIGH = 2, 3
COMMON_GAIN, HIGH_GAIN, HIGH_DIAMONDS = 4, 5, 20
CRYSTALS_A_GO = 1
"""What one training costs, in crystals for the common kind and in great crystals for the high one."""

CAPTAIN = f"<color={quality_span(2)}|link=npc@{TOWN.id}@{int(NpcLook.GUARD)}|Captain Hale>"
"""A link in a description, which walks the hero to him and opens his store: a link's store is an exchange. It is
written in the blue of a fine item's name."""
SHELL = kind(
    2901,
    "Beetle Shell",
    "buckler",
    quality=2,
    price=15,
    description=f"Shed by a beetle; a mount advances with it. Honours for the brave at {CAPTAIN}'s.",
)
SEAL_STONE = kind(2902, "Seal Stone", "signet", quality=3, description="Breaks one step of a mount's seal.")
FLUX = kind(2903, "Flux Stone", "diamond", quality=3, description="Stirs a mount's unsealed attributes.")
SHELLS_NEEDED = {Mount.BEETLE: 2, Mount.FIRE_BEETLE: 3}

# The sealed positions: the key by which the client places each, the mount that opens it and its main attribute.
HEALTH, CRITICAL, ACCURACY, ATTACK_LOW, ATTACK_HIGH, DEFENCE, TENACITY, DODGE, ATTACK = range(1, 10)
SEALS = {1: Mount.BEETLE, 2: Mount.FIRE_BEETLE, 3: Mount.FROST_BEETLE, 4: Mount.GOLD_BEETLE}
POSITIONS, POSITION_KEY = 8, 100
MAIN_ATTRIBUTE = {1: HEALTH, 2: ATTACK, 3: DEFENCE, 4: CRITICAL}
STEPS, STEP_GAIN = 10, 10
SLOT_STEPS = (1, 3, 5)
"""The step at which each slot opens."""
FIRST_ROLLS = [(TENACITY, 12, 5), (DODGE, 8, 2), (ACCURACY, 10, 3)]
ROLL_RANGE = (5, 20)
GOLD = 5


@dataclass
class Stable:
    owned: set = field(default_factory=lambda: {Mount.BEETLE, Mount.FROST_BEETLE})
    chosen: Annotated[int, within(none_or(set(Mount)))] = Mount.BEETLE
    """The mount in use, or 0."""
    current: Annotated[int, within(set(Mount))] = Mount.BEETLE
    """The mount that is trained and advanced: the last one chosen."""
    trained: dict = field(default_factory=lambda: {mount: list(values) for mount, values in FIRST_VALUES.items()})
    crystals: int = 10
    great_crystals: int = 0
    steps: dict = field(default_factory=lambda: dict.fromkeys(SEALS, 4))
    rolls: dict = field(default_factory=lambda: {position: list(FIRST_ROLLS) for position in SEALS})


@on("created")
def stock_the_stable(role):
    role[Standing].mount, role[Standing].mount_offset = Mount.BEETLE, MOUNT_OFFSET
    for what, count in ((SHELL, 2), (SEAL_STONE, 5), (FLUX, 6)):
        role[Bag].give(None, what, count)


def _full(stable, mount):
    return all(value >= HIGHEST[mount] for value in stable.trained[mount])


def _power(stable):
    return sum(stable.trained[stable.current]) * 10


def _second_attributes(mount):
    quality = QUALITY[mount]
    pairs = {HEALTH: 100 * quality, ATTACK_LOW: 10 * quality, ATTACK_HIGH: 15 * quality, DEFENCE: 8 * quality}
    return Wire().list8(Wire().u8(kind_).u32(value) for kind_, value in pairs.items())


def _skin(stable, mount):
    body = Wire().u32(mount, 0).str(NAMES[mount]).u32(ICONS[mount], mount, MOUNT_OFFSET)
    return body.u8(QUALITY[mount], mount == stable.chosen).u32(5 * QUALITY[mount]).u8(mount in stable.owned)


@handles(0x6001)
def mounts(player, _request):
    stable = player.role[Stable]
    body = Wire().u32(0, _power(stable)).u8(0).u32(*stable.trained[stable.current]).u32(len(Mount))
    return body.add(*(_skin(stable, mount) for mount in Mount)).add(_second_attributes(stable.current))


def _show_mount(player):
    stable, standing = player.role[Stable], player.role[Standing]
    standing.mount = stable.chosen if stable.chosen else 0
    standing.mount_offset = MOUNT_OFFSET if stable.chosen else 0
    push = Wire().u32(player.role.id).u16(standing.mount, standing.mount_offset).u32(0).u16(0)
    (player.hero.stage if player.hero and player.hero.stage else player).send(0x6000, push)


def _choose(player, mount):
    stable = player.role[Stable]
    if mount not in stable.owned:
        raise Refused("You do not own that mount.")
    stable.chosen = stable.current = mount
    _show_mount(player)


@handles(0x6003)
def change_skin(player, request):
    _choose(player, request.i32())
    return Wire()


@handles(0x600D)
def ride(player, request):
    state, mount = request.u8(), request.u32()
    if state == 1:
        player.role[Stable].chosen = 0
        _show_mount(player)
    else:
        _choose(player, mount)
    return Wire()


def _training(stable):
    mount = stable.current
    full = _full(stable, mount)
    can_common = stable.crystals >= CRYSTALS_A_GO and not full
    can_high = stable.great_crystals >= CRYSTALS_A_GO and not full
    body = Wire().u16(CRYSTALS_A_GO).u8(can_common).u16(CRYSTALS_A_GO).u8(can_high).u32(HIGH_DIAMONDS)
    return body.u8(mount not in ADVANCES).u32(stable.crystals, stable.great_crystals)


@handles(0x6005)
def trained(player, _request):
    stable = player.role[Stable]
    values = stable.trained[stable.current]
    body = Wire().list8(Wire().u32(index, value) for index, value in enumerate(values))
    return body.u32(HIGHEST[stable.current]).add(_training(stable))


@handles(0x6007)
def train(player, request):
    kind_, stable = request.u8(), player.role[Stable]
    mount = stable.current
    if _full(stable, mount):
        raise Refused("Every attribute of this mount is full.")
    if kind_ == COMMON:
        if stable.crystals < CRYSTALS_A_GO:
            raise Refused("You have no training crystals left.")
        stable.crystals -= CRYSTALS_A_GO
    elif stable.great_crystals >= CRYSTALS_A_GO:
        stable.great_crystals -= CRYSTALS_A_GO
    else:
        pay(player, diamonds=HIGH_DIAMONDS)
    gain, critical = (COMMON_GAIN, False) if kind_ == COMMON else (HIGH_GAIN, True)
    values = stable.trained[mount]
    values[:] = [min(value + gain, HIGHEST[mount]) for value in values]
    rows = Wire().list8(Wire().u32(index, value).u8(critical) for index, value in enumerate(values))
    full = _full(stable, mount)
    can_common, can_high = stable.crystals >= CRYSTALS_A_GO, stable.great_crystals >= CRYSTALS_A_GO
    body = rows.u32(_power(stable)).u8(can_common and not full, can_high and not full)
    body.u32(HIGH_DIAMONDS).u8(mount not in ADVANCES).u32(stable.crystals, stable.great_crystals)
    return body.add(_second_attributes(mount))


def _side(mount):
    return Wire().u32(mount, 0).str(NAMES[mount]).u32(ICONS[mount], mount, HIGHEST[mount])


def _sides(mount):
    target = ADVANCES.get(mount, mount)
    return _side(mount).add(_side(target)), target


def _additions(mount, target):
    return Wire().u8(mount not in ADVANCES).u32(*[HIGHEST[target] - HIGHEST[mount]] * 4)


@handles(0x6010)
def advance_info(player, _request):
    stable = player.role[Stable]
    mount = stable.current
    body, target = _sides(mount)
    materials = []
    if mount in ADVANCES:
        held = player.role[Bag].count(SHELL)
        entry = Wire().u32(SHELL.id).str(SHELL.name).u8(SHELL.quality).u32(ITEM_ICONS[SHELL.icon])
        materials.append(entry.u32(held, SHELLS_NEEDED[mount]))
    return body.list8(materials).add(_additions(mount, target))


@handles(0x602A)
def advance_preview(player, request):
    mount = request.u32()
    if mount not in NAMES:
        raise Refused("There is no such mount.")
    body, target = _sides(mount)
    return body.add(_additions(mount, target))


@handles(0x6012)
def advance(player, _request):
    stable = player.role[Stable]
    mount = stable.current
    if mount not in ADVANCES:
        raise Refused("This mount is at its highest form.")
    if not _full(stable, mount):
        raise Refused("Train every attribute to the full first.")
    player.role[Bag].spend(player, SHELL, SHELLS_NEEDED[mount])
    stable.owned.discard(mount)
    stable.owned.add(ADVANCES[mount])
    stable.chosen = stable.current = ADVANCES[mount]
    _show_mount(player)
    return Wire()


# The sealed attributes


def _seal_of(stable, mount):
    position = next((position for position, owner in SEALS.items() if owner == mount), None)
    if position is None or mount not in stable.owned:
        raise Refused("This seal is closed.")
    return position


def _open_slots(stable, position):
    return [slot for slot, step in enumerate(SLOT_STEPS, 1) if stable.steps[position] >= step]


def _main_value(stable, position):
    return stable.steps[position] * STEP_GAIN


@handles(0x6020)
def seals(player, _request):
    stable = player.role[Stable]
    entries = []
    for position in range(1, POSITIONS + 1):
        mount = SEALS.get(position, 0)
        entries.append(Wire().u32(mount, POSITION_KEY + position).u8(mount in stable.owned))
    totals = {}
    for position, mount in SEALS.items():
        if mount in stable.owned:
            kind_ = MAIN_ATTRIBUTE[position]
            totals[kind_] = totals.get(kind_, 0) + _main_value(stable, position)
            for slot in _open_slots(stable, position):
                kind_, value, _quality = stable.rolls[position][slot - 1]
                totals[kind_] = totals.get(kind_, 0) + value
    return Wire().list32(entries).list32(Wire().u32(kind_, value) for kind_, value in totals.items())


def _cost(what, count):
    return Wire().u32(what.id).u16(ITEM_ICONS[what.icon]).u32(count).u16(what.quality)


@handles(0x6022)
def seal_detail(player, request):
    stable = player.role[Stable]
    position = _seal_of(stable, request.u32())
    step, opened = stable.steps[position], _open_slots(stable, position)
    body = Wire().u32(MAIN_ATTRIBUTE[position], _main_value(stable, position), STEP_GAIN, step, STEPS).u8(step >= STEPS)
    rolls = stable.rolls[position]
    body.list8(Wire().u8(slot).u32(rolls[slot - 1][0], rolls[slot - 1][1]).u8(rolls[slot - 1][2]) for slot in opened)
    sealed = [slot for slot in range(1, len(SLOT_STEPS) + 1) if slot not in opened]
    body.list32(Wire().u32(slot, SLOT_STEPS[slot - 1], 0) for slot in opened + sealed)
    return body.list8([_cost(SEAL_STONE, 1)] if step < STEPS else [])


@handles(0x6024)
def unseal(player, request):
    stable = player.role[Stable]
    position = _seal_of(stable, request.u32())
    if stable.steps[position] >= STEPS:
        raise Refused("This seal is fully broken.")
    player.role[Bag].spend(player, SEAL_STONE, 1)
    stable.steps[position] += 1
    return Wire()


def _reroll_request(player, request):
    stable = player.role[Stable]
    position = _seal_of(stable, request.u32())
    locks = [request.u32() for _ in range(request.u32())]
    return stable, position, locks


def _reroll_cost(locks):
    return 1 + len(locks)


@handles(0x6026)
def reroll_info(player, request):
    stable, position, locks = _reroll_request(player, request)
    low, high = ROLL_RANGE
    rolls = stable.rolls[position]
    entries = (
        Wire().u8(slot).u32(rolls[slot - 1][0], rolls[slot - 1][1]).u8(rolls[slot - 1][2]).u32(low, high)
        for slot in _open_slots(stable, position)
    )
    return Wire().list32(entries).list8([_cost(FLUX, _reroll_cost(locks))])


@handles(0x6028)
def reroll(player, request):
    stable, position, locks = _reroll_request(player, request)
    player.role[Bag].spend(player, FLUX, _reroll_cost(locks))
    low, high = ROLL_RANGE
    rolls = stable.rolls[position]
    for slot in _open_slots(stable, position):
        if slot not in locks:
            kind_, value, quality = rolls[slot - 1]
            rolls[slot - 1] = (kind_, low + (value * 5 + 7) % (high - low + 1), quality % GOLD + 1)
    return Wire()
