"""The player's mercenaries and what they wear."""

from dataclasses import dataclass, field

from sample.looks import SKILL_ICONS, MercenaryLook
from sample.server.features.bags import ADD, REMOVE, UPDATE, Container, Item, kind
from sample.server.features.friends import TOWNSFOLK
from sample.server.features.items import SORT_SECONDS
from sample.server.features.inspection import FIRE, attribute_block, inspected
from sample.server.kit import *
from sample.server.stage import ARENA, MERCENARY, tile_of, unit_id

SLOT_LEVELS = (1, 1, 1, 10, 20, 30, 40, 50)
"""The level at which each equipment slot opens."""
LEVEL = 5
"""That of every mercenary."""
MERCENARY_EQUIPMENT, SMELT_TABLE = 15, 1
SMELT_BARS = {1: 100, 2: 150, 3: 200, 4: 250, 5: 0}
"""What fills each smelt level's bar; the last level has none."""
EFFECT = "Attack +{0%s}, health +{1%s}"
FREE, IN_BATTLE = 0, 1
SUMMON = 0
SUMMONED, FREED = 2, 3
"""What a push of a mercenary's state says of her."""
STEPS_PER_STAR, TRAINING_GOLD, TOP_QUALITY = 2, 10, 60
FIRST_ID = 700_000
BESIDE = 2
"""Tiles between the hero and its mercenary when it is summoned."""
CANDIDATES = {
    MercenaryLook.KNIGHT: ("Bertram", "Knight", 100, ("cleave", "shield")),
    MercenaryLook.HUNTRESS: ("Wren", "Huntress", 200, ("arrows", "pierce")),
    MercenaryLook.SORCERESS: ("Morwen", "Sorceress", 300, ("frost", "storm")),
}
"""By template, which is also the look: name, profession, price in gold and skills."""


@on("people")
def _for_hire():
    return [name for name, *_ in CANDIDATES.values()]


def piece(number, name, icon, part, description, quality=1):
    more = dict(quality=quality, stack=1, part=part, level=LEVEL, description=description)
    return kind(number, name, icon, MERCENARY_EQUIPMENT, **more)


CARRIED_AT_FIRST = (
    piece(2701, "Sellsword's Blade", "greatsword", 1, "For a mercenary's hand; it grows by eating others.", quality=2),
    *(
        piece(2702 + n, "Worn Bracer", "bracer", 2, "For a mercenary's arm; it grows by eating others.")
        for n in range(4)
    ),
)


@dataclass(eq=False)
class Piece(Item):
    """A piece of mercenary equipment, which grows by eating others."""

    smelt_level: Annotated[int, within(SMELT_BARS)] = 1
    """The level, which keys `SMELT_BARS`."""
    smelt_exp: int = 0

    @property
    def worth(self):
        """The experience that it gives as material."""
        return 80 * self.kind.quality

    def record(self, with_slot=True):
        return super().record(with_slot).u8(0).u32(self.worth, self.smelt_level, SMELT_TABLE)

    def section(self):
        now, after = SmeltLevel(self.smelt_level), SmeltLevel(min(self.smelt_level + 1, max(SMELT_BARS)))
        return now.head(self.smelt_exp).u8(0).u32(SMELT_TABLE).add(after.tail()).u32(MERCENARY_EQUIPMENT)

    def feed(self, exp):
        """Gives the number of levels gained."""
        start, self.smelt_exp = self.smelt_level, self.smelt_exp + exp
        while SMELT_BARS[self.smelt_level] and self.smelt_exp >= SMELT_BARS[self.smelt_level]:
            self.smelt_exp -= SMELT_BARS[self.smelt_level]
            self.smelt_level += 1
        if not SMELT_BARS[self.smelt_level]:
            self.smelt_exp = 0
        return self.smelt_level - start


@dataclass(frozen=True)
class SmeltLevel:
    level: int

    @property
    def values(self):
        return f"{10 * self.level}|{50 * self.level}"

    @property
    def power(self):
        return 100 * self.level

    def record(self):
        return Wire().u32(SMELT_TABLE, self.level, 0, SMELT_BARS[self.level]).str(self.values, EFFECT).u32(self.power)

    def head(self, exp):
        """As a piece's detail has it, with the experience in the bar."""
        return Wire().u32(exp, self.level, self.power, SMELT_BARS[self.level]).str(EFFECT, self.values)

    def tail(self):
        return Wire().u32(SMELT_BARS[self.level]).str(EFFECT, self.values).u32(self.power)


@dataclass
class Mercenary:
    template: Annotated[int, within(CANDIDATES)]
    state: U8 = FREE
    mode: U8 = 4
    steps: int = 0
    worn: dict = field(default_factory=dict)
    """Pieces by slot, from 1."""
    aside: bool = False
    """In battle but resting while the hero fights a duel, to fight beside him again after it. It is kept with her, so
    that she does so however the duel ends, the server's stop included."""

    @property
    def id(self):
        return FIRST_ID + self.template

    @property
    def quality(self):
        return 1 + self.steps // STEPS_PER_STAR

    def attributes(self):
        hp, power, attack, defence, rating = _strengths(self.quality)
        body = Wire().u32(hp, 100, 20, 100, power, attack, attack, defence).u16(10, 10, 10, 10).u32(hp, 100, 5, 5)
        return body.u32(*[rating] * 4, *[0] * 10).u16(200).u8(0).u32(*[0] * 10).u8(0)

    def record(self):
        name, profession, _price, skills = CANDIDATES[self.template]
        body = Wire().u64(self.id).u32(self.template).u8(1, 0).str(name).u16(LEVEL).u32(self.template).u16(0, 0)
        body = body.u8(self.state).u64(0).u8(0).u64(0).u32(0).u8(self.mode).u32(self.quality).str(profession).u16(0)
        book = (Wire().u32(SKILL_ICONS[s]).u16(SKILL_ICONS[s]).u8(1).u16(1, 1, 1, 0).str(s.title()) for s in skills)
        return body.add(self.attributes()).list16(book).list16(each.record() for each in self.worn.values())

    def head(self):
        """Her unit's id, her name, head picture, level, hit points and their most, as a party's frame shows her: the
        server strikes no mercenary, so she is whole."""
        hp = _strengths(self.quality)[0]
        return unit_id(MERCENARY, self.id), CANDIDATES[self.template][0], self.template, LEVEL, hp, hp

    def training(self, gold):
        body = Wire()
        for quality in (self.quality, self.quality + 1):
            hp, power, attack, defence, rating = _strengths(quality)
            body = body.u64(self.id).u32(self.template, quality, hp, attack, defence, *[rating] * 4, power)
        body = body.u32(0, 0, gold, TRAINING_GOLD, 0, self.steps % STEPS_PER_STAR, STEPS_PER_STAR)
        return body.u8(self.quality >= TOP_QUALITY)


def _strengths(quality):
    """Health, power, attack, defence and every rating."""
    return 400 + 40 * quality, 300 + 50 * quality, 30 + 4 * quality, 15 + 2 * quality, 10 + quality


class Roster(dict[int, Mercenary]):
    """By id."""

    @staticmethod
    def changed_by_play(now, then):
        """The return to the fight of the one who stood aside for a duel, which follows where the hero stands as his
        place does: where the world cannot be written it stands too, and goes to the disk with its next write, so that
        the way out of a duel's court, and the next entry to the game, are never refused for it alone. The world makes
        it again at his next entry if it never could. So does her rest for the duel as he goes onto its court, so that
        the match is not refused for it alone either. `then` takes it from `now`."""
        for each in then.values():
            mine = now.get(each.id)
            if mine and mine.aside and mine.state == FREE and not each.aside and each.state == IN_BATTLE:
                each.state, each.aside = FREE, True
        if any(each.aside and not getattr(now.get(each.id), "aside", True) for each in then.values()):
            _recall(then)

    def named_by(self, request):
        if mercenary := self.get(request.u64()):
            return mercenary
        raise Refused("That mercenary is not yours.")


class MercenaryBag(Container):
    CHANGED = 0x7104


@on("created")
def hand_out_pieces(role):
    for what in CARRIED_AT_FIRST:
        role[MercenaryBag].put(None, Piece(what.id))


@handles(0x7102)
def describe_carried(player, request):
    request.u16()
    return player.role[MercenaryBag].find(request.u64()).detail()


@handles(0x6E42)
def describe_worn(player, request):
    mercenary, item_id, _slot = player.role[Roster].named_by(request), request.u64(), request.u16()
    return Wire().u64(mercenary.id, item_id).add(_worn(mercenary, item_id).detail())


def _worn(mercenary, item_id):
    if worn := next((each for each in mercenary.worn.values() if each.id == item_id), None):
        return worn
    raise Refused("Your mercenary does not wear that.")


def _tell_worn(player, mercenary, command, pieces):
    player.send(0x6E48, Wire().u64(mercenary.id).u8(command).list16(each.record() for each in pieces))


@handles(0x6E44)
def equip(player, request):
    mercenary, bag = player.role[Roster].named_by(request), player.role[MercenaryBag]
    carried, _slot = bag.find(request.u64()), request.u16()
    slot = carried.kind.part
    if SLOT_LEVELS[slot] > LEVEL:
        raise Refused("That slot is still locked.")
    bag.take(player, carried)
    if old := mercenary.worn.pop(slot, None):
        _tell_worn(player, mercenary, REMOVE, [old])
        bag.put(player, old)
    carried.slot = slot
    mercenary.worn[slot] = carried
    _tell_worn(player, mercenary, ADD, [carried])
    return Wire().u64(mercenary.id)


@handles(0x6E46)
def unequip(player, request):
    mercenary = player.role[Roster].named_by(request)
    worn, _slot = _worn(mercenary, request.u64()), request.u16()
    del mercenary.worn[worn.slot]
    _tell_worn(player, mercenary, REMOVE, [worn])
    player.role[MercenaryBag].put(player, worn)
    return Wire().u64(mercenary.id)


@handles(0x6EA9)
def smelt_table(_player, request):
    if request.u32() != SMELT_TABLE:
        return Wire().u32(0)
    return Wire().list32(SmeltLevel(level).record() for level in SMELT_BARS)


@handles(0x6EA7)
def smelt(player, request):
    owner, item_id, carried = request.u64(), request.u64(), request.u8()
    bag = player.role[MercenaryBag]
    if carried:
        target = bag.find(item_id)
    else:
        target = _worn(player.role[Roster][owner], item_id) if owner in player.role[Roster] else bag.find(item_id)
    materials = [bag.find(request.u64()) for _ in range(request.u32())]
    if target in materials or not materials:
        raise Refused("Choose other pieces to smelt.")
    for material in materials:
        bag.take(player, material)
    gained = target.feed(sum(material.worth for material in materials))
    if carried:
        bag.announce(player, UPDATE, [target])
    else:
        _tell_worn(player, player.role[Roster][owner], UPDATE, [target])
    body = Wire().u64(owner, item_id).u8(carried).u32(target.smelt_level, target.smelt_exp)
    return body.u32(SMELT_BARS[target.smelt_level]).u8(gained > 0)


@handles(0x7100)
def bag(player, _request):
    return player.role[MercenaryBag].snapshot()


@handles(0x7106)
def put_bag_in_order(player, _request):
    bag = player.role[MercenaryBag]
    bag.sort()
    return bag.snapshot().u32(SORT_SECONDS)


@handles(0x6EAB)
def slot_conditions(_player, _request):
    return Wire().list32(Wire().u32(slot, level, 0) for slot, level in enumerate(SLOT_LEVELS))


@handles(0x6E00)
def roster(player, _request=None):
    return Wire().list16(each.record() for each in player.role[Roster].values()).u16(0, 0).u32(0, 0).u16(0, 0)


@dataclass
class Told:
    """Whether the game has heard this role's roster on this connection, without which it makes no mercenary's unit."""

    roster: bool = False


@on("entered_game")
def announce_roster(player):
    if player.role[Roster]:
        player.send(0x6E01, roster(player))
    player[Told].roster = True
    _bring(player)


@on("entered_map")
def bring_along(player):
    """The game forgets every unit at a change of map, the mercenary in battle with them: she comes again beside the
    hero on each map that he enters. On entering the game she waits for her roster."""
    if player[Told].roster:
        _bring(player)


@on("left_game")
def forget_told(player):
    """One who stood aside for a duel that the game was left in fights again, as she would after it."""
    _recall(player.role[Roster])
    player[Told].roster = False


def _recall(roster):
    """The one who stood aside for a duel fights again, unless another has been called since: she, or None."""
    aside = next((each for each in roster.values() if each.aside), None)
    if aside:
        aside.aside = False
        if not any(each.state == IN_BATTLE for each in roster.values()):
            aside.state = IN_BATTLE
            return aside
    return None


@on("entering_map")
def duel_alone(player, stage):
    """An arena's duel is fought one against one: the mercenary in battle rests while the hero is on its court, and
    fights again from the map that he leaves it for. Before the court the game is told that she rests and that her unit
    leaves, as when she is sent to rest, so that it shows no portrait of hers there."""
    if stage.map_type == ARENA and (mercenary := in_battle(player.role)):
        mercenary.state, mercenary.aside = FREE, True
        player.send(0x6E15, Wire().u64(mercenary.id).u16(FREED).u64(0))
        player.send(0x9019, _unit(mercenary))
    elif stage.map_type != ARENA and (mercenary := _recall(player.role[Roster])) and player[Told].roster:
        player.send(0x6E15, Wire().u64(mercenary.id).u16(SUMMONED).u64(0))  # else her roster, which follows, says it


def in_battle(role):
    return next((each for each in role[Roster].values() if each.state == IN_BATTLE), None)


def _unit(mercenary):
    return Wire().u64(mercenary.id, unit_id(MERCENARY, mercenary.id))


def _bring(player):
    """The unit of the mercenary in battle, if there is one, beside the hero where he stands."""
    if mercenary := in_battle(player.role):
        column, row = tile_of(player.hero.position)
        player.send(0x9015, _unit(mercenary).u16(column + BESIDE, row))


@handles(0x6E10)
def detail(player, request):
    mercenary = player.role[Roster].named_by(request)
    return Wire().u64(mercenary.id).add(mercenary.attributes())


@handles(0x6E1A)
def change_tactics(player, request):
    mercenary = player.role[Roster].named_by(request)
    mercenary.mode = request.u8()
    return Wire().u64(mercenary.id).u8(mercenary.mode)


@handles(0x6E80)
def summon_or_rest(player, request):
    mercenary, order = player.role[Roster].named_by(request), request.u8()
    if order == SUMMON and any(each.state == IN_BATTLE for each in player.role[Roster].values()):
        raise Refused("Another mercenary is fighting for you.")
    if order == SUMMON and player.hero.stage and player.hero.stage.map_type == ARENA:
        raise Refused("A duel is fought alone: your mercenary waits for its end.")
    # Sent to rest, one who stands aside for a duel rests after it too.
    mercenary.state, mercenary.aside = IN_BATTLE if order == SUMMON else FREE, False
    player.send(0x6E81, Wire().u64(mercenary.id).u8(order))
    # the unit comes after the reply, which makes the mercenary the one in battle
    if order == SUMMON:
        _bring(player)
    else:
        player.send(0x9019, _unit(mercenary))
    emit("battle_mercenary", player)


@handles(0xA001)
def mercenary_moved(_player, request):
    _unit, _map, _x, _y = request.u64(), request.u16(), request.u16(), request.u16()
    _direction, _speed, _heading = request.u8(), request.u16(), request.u16()


@handles(0xA003)
def mercenary_attacked(player, request):
    attacker, _target, _skill = request.u64(), request.u64(), request.u32()
    battling = in_battle(player.role)
    return Wire().u64(battling.id if battling else 0, attacker)


@handles(0x6E22)
def skill_detail(_player, request):
    _kind, owner, skill = request.u8(), request.u64(), known(request.u32(), range(1 << 16))
    name = next((name for name, icon in SKILL_ICONS.items() if icon == skill), "skill").title()
    body = Wire().u64(owner).u32(skill).u16(skill).u8(1).u16(1).str(name, '<f size="20">Strikes one enemy.</f>', "")
    return body.u16(0, 45, 0, 0, 10, 0).u32(0).u16(0).u32(1)


@handles(0x6EA0)
def training(player, _request):
    return Wire().list32(each.training(player.role.gold) for each in player.role[Roster].values())


@handles(0x6EA2)
def train(player, request):
    mercenary = player.role[Roster].named_by(request)
    if mercenary.quality >= TOP_QUALITY:
        raise Refused("There is nothing more to learn.")
    pay(player, gold=TRAINING_GOLD)
    mercenary.steps += 1
    body = Wire().u32(0, 0).u8(mercenary.steps % STEPS_PER_STAR == 0).add(mercenary.training(player.role.gold))
    return body.u32(mercenary.quality, 50).list32([])


@handles(0x5800)
def candidates(player, request):
    request.u64()

    def offer(template, name, profession, price, _skills):
        candidate = Mercenary(template)
        terms = Wire().u32(0, price, 0, 0).list32([]).u8(candidate.id in player.role[Roster])
        return candidate.record().add(terms).str(f"{name}, a {profession.lower()} in search of work.")

    return Wire().list32(offer(int(template), *about) for template, about in CANDIDATES.items())


@handles(0x5802)
def hire(player, request):
    _trader, mercenary = request.u64(), Mercenary(request.u32())
    if mercenary.template not in CANDIDATES or mercenary.id in player.role[Roster]:
        raise Refused("That mercenary is not for hire.")
    pay(player, gold=CANDIDATES[mercenary.template][2])
    player.role[Roster][mercenary.id] = mercenary
    return mercenary.record()


@handles(0x5806)
def dismiss(player, request):
    request.u64()
    del player.role[Roster][player.role[Roster].named_by(request).id]
    return Wire()


@on("started")
def hire_for_the_townsfolk():
    for role in TOWNSFOLK:
        companion = Mercenary(MercenaryLook.KNIGHT, state=IN_BATTLE, mode=5, steps=24)
        role[Roster][companion.id] = companion


@handles(0x2218)
def inspect(_player, request):
    role = inspected(request).role
    mercenary = in_battle(role)
    if not mercenary:
        raise Refused("This player has no mercenary in battle.")
    name, profession, _price, _skills = CANDIDATES[mercenary.template]
    hp, power, attack, _defence, _rating = _strengths(mercenary.quality)
    body = Wire().u32(role.id).str(name).u8(1).u16(5).u8(0).u32(mercenary.template).u16(0, 0).u32(power).u8(FIRE)
    return body.add(attribute_block(5, hp, attack)).list16([]).str(profession).u32(mercenary.quality)
