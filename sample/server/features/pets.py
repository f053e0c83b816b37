"""Pet cards: the altar, draws, feeding, evolving, skills and melting."""

import time

from sample.looks import ITEM_ICONS, PetLook
from sample.server.features.bags import Bag, kind
from sample.server.kit import *
from sample.server.stage import FRIENDLY, NATURAL_SIZE, SHADOW, Unit
from sample.server.stage import PET as PET_UNIT
from sample.server.wire import unsigned
from sample.world import TILE, WALK_SPEED

SOUL = kind(6601, "Beast Soul", "beast_soul", quality=2, description="A pet card's stars grow with it.")
DUST = kind(
    6602, "Moon Dust", "moon_dust", quality=1, description="Spent with beast souls to raise a pet card's stars."
)
ESSENCE = kind(6603, "Spirit Essence", "teal_potion", quality=3, description="What is left of pet cards melted down.")
ITEM_ENTRY, PET = 2, 1
CAPACITY = 30
FREE_DRAWS = 3
PRICES = {1: (1000, 9000), 2: (100, 900)}
"""Gold for kind 1 and diamonds for kind 2: one draw, ten draws."""
KIND2_WAIT = 48 * 3600
SKILLS = {
    61: ("Ember Bite", '<f>Bites for <f color="ffff5040">{0}%</f> of its attack.</f>', 18, 12, 30, 0, 0),
    62: ("Scorch", "<f>Sets the ground alight.</f>", 8, 25, 0, 40, 5),
    63: ("Thick Hide", "<f>Takes less harm from fire.</f>", 4, 0, 0, 0, 0),
    64: ("Frost Breath", "<f>Slows what it touches.</f>", 39, 15, 50, 30, 0),
    65: ("Storm Call", "<f>Strikes the strongest foe.</f>", 7, 20, 35, 60, 10),
}
"""Name, description, icon, and values A to D."""
ACTIVE, PASSIVE = 0, 1
MODIFIER_ZERO = 100
"""A card's modifier goes in one unsigned byte, this added: the byte holds -100 to 155."""


@dataclass
class Card:
    id: int
    name: str
    model: U16
    quality: U8
    stars: U8 = 0
    level: U8 = 1
    level_cap: U8 = 40
    element: U8 = 1
    modifier: Annotated[int, within(range(-MODIFIER_ZERO, unsigned(1).stop - MODIFIER_ZERO))] = 0
    exp_card: bool = False
    power: int = 0
    experience: int = 0
    locked: bool = False
    on_altar: bool = False
    fighting: bool = False
    new: bool = False
    skills: dict = field(default_factory=dict)
    """Skill id to (group, level)."""

    @property
    def template(self):
        return 500 + self.model % 100 * 10 + self.quality

    def to_level(self):
        return 50 + 10 * self.level

    def strength(self):
        return self.power if self.exp_card else 100 * self.quality + 40 * self.level + 150 * self.stars

    def room(self):
        """The most experience that feeding may still add."""
        if self.exp_card or self.level >= self.level_cap:
            return 0
        return max(0, sum(50 + 10 * level for level in range(self.level, self.level_cap)) - self.experience)

    def wire(self, kind=PET):
        body = Wire().u8(kind).u64(self.id).u32(self.template).str(self.name).u16(self.model)
        body.u8(self.level, self.level_cap, self.quality, self.stars).u32(self.strength())
        body.u8(self.element, self.exp_card, self.locked, self.on_altar, self.modifier + MODIFIER_ZERO)
        return body.u16(1)

    def listed(self):
        return self.wire().u8(self.fighting).u32(0).u8(self.new)

    def detail(self):
        evolve = 1 if self.stars < 4 and self.level >= 10 else 3 if self.stars >= 4 else 2
        body = self.wire().u32(self.experience, self.to_level(), self.room())
        body.u8(0 if self.exp_card else evolve, int(self.level < self.level_cap and not self.exp_card))
        body.u32(*((0, 0) if self.exp_card else (12 * self.quality * self.stars, 8 * self.level)))
        skills = [
            Wire().u32(skill).u16(SKILLS[skill][2]).u8(group, level) for skill, (group, level) in self.skills.items()
        ]
        return body.list8(skills)

    def evolved(self):
        quality, stars = (self.quality + 1, 0) if self.stars >= 3 else (self.quality, self.stars + 1)
        return quality, stars

    def side(self, quality, stars, level_cap):
        """Without the element, which follows."""
        power = self.strength() + 100 * (quality - self.quality) + 150 * (stars - self.stars)
        return Wire().u8(quality, stars).u16(self.model, self.level, level_cap).str(self.name).u32(power)


def _starting_cards():
    fire, frost, storm = PetLook.FIRE_DRAKE, PetLook.FROST_DRAKE, PetLook.STORM_DRAKE
    return [
        Card(
            1,
            "Ember",
            fire,
            3,
            2,
            12,
            element=1,
            modifier=3,
            on_altar=True,
            fighting=True,
            skills={61: (ACTIVE, 2), 62: (ACTIVE, 0), 63: (PASSIVE, 1)},
        ),
        Card(2, "Rime", frost, 2, 1, 8, element=2, modifier=-2, skills={64: (ACTIVE, 1)}),
        Card(3, "Tempest", storm, 4, 1, 20, element=5, new=True, skills={65: (ACTIVE, 1), 63: (PASSIVE, 0)}),
        Card(4, "Spirit Egg", fire, 2, exp_card=True, power=300),
        Card(5, "Small Egg", frost, 1, exp_card=True, power=150),
        Card(6, "Cinder", fire, 1, 0, 3, element=1),
        Card(7, "Flurry", frost, 1, 0, 25, element=2),
    ]


@dataclass
class Pets:
    cards: list = field(default_factory=_starting_cards)
    next_id: int = 100
    free_draws: U8 = FREE_DRAWS
    kind2_free_at: MOMENT = 0
    draws: int = 0

    def card(self, card_id):
        found = next((card for card in self.cards if card.id == card_id), None)
        if not found:
            raise Refused("There is no such card.")
        return found

    def add(self, *arguments, **more):
        self.next_id += 1
        card = Card(self.next_id, *arguments, new=True, **more)
        self.cards.append(card)
        return card


@on("created")
def give_stones(role):
    role[Bag].give(None, SOUL, 20)
    role[Bag].give(None, DUST, 5)


def _pets(player):
    return player.role[Pets]


@handles(0x6600)
def card_list(player, _request):
    pets = _pets(player)
    return Wire().u16(CAPACITY).list16(card.listed() for card in pets.cards)


@handles(0x6602)
def card_detail(player, request):
    card = _pets(player).card(request.u64())
    return card.detail()


@handles(0x6634)
def all_details(player, _request):
    return Wire().list16(card.detail() for card in _pets(player).cards)


class WorldPet(Unit):
    """The pet of the card that fights, at its owner's heels."""

    kind = PET_UNIT
    TEMPLATES = 660000
    HEIGHT = 40

    def __init__(self, owner, card):
        super().__init__(card.name, _beside(owner.position))
        self.owner, self.card = owner, card

    def introduce(self, player):
        template = self.TEMPLATES + self.card.model
        body = Wire().u32(template).u16(0).u8(0).str(self.name).u16(NATURAL_SIZE, self.card.model, SHADOW)
        player.send(0x9003, body.str("").u32(0).u8(0))
        state = Wire().u32(template).u8(self.card.level).u16(0).u32(100, 100, 0, 0).u16(WALK_SPEED)
        state.u8(FRIENDLY, 0, 0).u8(0).str(self.owner.name, self.name).u16(0).u8(player is self.owner.player)
        player.send(0x9006, self.place().add(state).u64(0).u16(self.HEIGHT))


@dataclass
class Following:
    pet: WorldPet = None


def _beside(position):
    return position[0] - 2 * TILE, position[1] + TILE


def _dismiss(player):
    pet, player[Following].pet = player[Following].pet, None
    if pet and pet.stage:
        pet.stage.remove(pet)


def _summon(player):
    _dismiss(player)
    card = next((card for card in _pets(player).cards if card.fighting), None)
    if card and player.hero and player.hero.stage:
        player[Following].pet = player.hero.stage.add(WorldPet(player.hero, card))


@on("entered_map")
def bring_pet(player):
    _summon(player)


@on("leaving_map")
def leave_pet(player):
    _dismiss(player)


@every(0.8, changes_roles=False)
def follow_owners():
    """A pet that has fallen behind walks to its owner's side; one that stands there already, where it comes out too,
    stays, and nobody is told of a walk to where it stands."""
    for player in realm.players:
        pet, hero = player[Following].pet, player.hero
        if pet and hero and pet.stage is hero.stage and pet.distance_to(hero) > 2 * TILE:
            if pet.position != _beside(hero.position):
                pet.walk_to(_beside(hero.position), WALK_SPEED)


@handles(0x6606)
def call_out(player, request):
    pets = _pets(player)
    card, fight = pets.card(request.u64()), request.u8() == 1
    if fight and not card.on_altar:
        raise Refused("Put the card on the altar first.")
    for other in pets.cards:
        other.fighting = False
    card.fighting = fight
    _summon(player)
    return Wire()


@handles(0x660E)
def lock(player, request):
    card, operation = _pets(player).card(request.u64()), request.u8()
    card.locked = operation == 0
    return Wire()


@handles(0x6638)
def altar(player, request):
    card, operation = _pets(player).card(request.u64()), request.u8()
    if operation == 1 and card.fighting:
        raise Refused("Call the pet back first.")
    card.on_altar = operation == 0
    return Wire()


def _draw_information(pets):
    left = max(0, round(pets.kind2_free_at - time.time()))
    one1 = 0 if pets.free_draws else PRICES[1][0]
    return Wire().u32(one1, PRICES[1][1], 0, PRICES[2][0], PRICES[2][1]).u8(0).u32(left).u8(pets.free_draws, FREE_DRAWS)


@handles(0x6608)
def draw_information(player, _request):
    return _draw_information(_pets(player))


DRAWN = [
    ("Blaze", PetLook.FIRE_DRAKE, 3, 1),
    ("Sleet", PetLook.FROST_DRAKE, 1, 2),
    ("Gale", PetLook.STORM_DRAKE, 2, 5),
    ("Frostling", PetLook.FROST_DRAKE, 4, 2),
    ("Spark", PetLook.FIRE_DRAKE, 1, 1),
]


def _draw_one(pets):
    name, model, quality, element = DRAWN[pets.draws % len(DRAWN)]
    pets.draws += 1
    return pets.add(name, model, quality, 0, 1, element=element)


def _charge(player, kind, count):
    pets = _pets(player)
    if kind == 1:
        if count == 1 and pets.free_draws:
            pets.free_draws -= 1
            return
        pay(player, gold=PRICES[1][count > 1])
    elif kind == 2:
        if count == 1 and time.time() >= pets.kind2_free_at:
            pets.kind2_free_at = time.time() + KIND2_WAIT
            return
        pay(player, diamonds=PRICES[2][count > 1])
    else:
        raise BadRequest(f"no draw of kind {kind}")


@handles(0x660A)
def draw(player, request):
    kind = request.u8()
    pets = _pets(player)
    if len(pets.cards) >= CAPACITY:
        raise Refused("There is no room for another card.")
    _charge(player, kind, 1)
    return _draw_one(pets).wire()


@handles(0x660C)
def draw_ten(player, request):
    kind = request.u8()
    pets = _pets(player)
    if len(pets.cards) + 9 > CAPACITY:
        raise Refused("There is no room for ten more cards.")
    _charge(player, kind, 10)
    drawn = [_draw_one(pets).wire() for _ in range(9)]
    player.role[Bag].give(player, SOUL, 1)
    item = Card(0, SOUL.name, ITEM_ICONS[SOUL.icon], SOUL.quality)
    drawn.insert(4, item.wire(ITEM_ENTRY))
    return Wire().list16(drawn)


def _materials(pets, target):
    return [card for card in pets.cards if card is not target and not (card.locked or card.on_altar or card.fighting)]


def _experience(card):
    return card.power if card.exp_card else 40 * card.quality + 5 * card.level


@handles(0x6612)
def feed_list(player, request):
    pets = _pets(player)
    target = pets.card(request.u64())
    cards = [card.wire().u32(_experience(card), 100 * card.quality) for card in _materials(pets, target)]
    return Wire().list16(cards)


def _levels_after(card, experience):
    level, have = card.level, card.experience + experience
    while level < card.level_cap and have >= 50 + 10 * level:
        have -= 50 + 10 * level
        level += 1
    return level, have


@handles(0x6614)
def feed_preview(player, request):
    card, experience = _pets(player).card(request.u64()), request.u32()
    level, _ = _levels_after(card, experience)
    gain = level - card.level
    return Wire().u64(card.id).u8(gain).u32(0, 40 * gain, 12 * card.quality * card.stars, 8 * level)


@handles(0x6616)
def feed(player, request):
    pets = _pets(player)
    card = pets.card(request.u64())
    eaten = [pets.card(request.u64()) for _ in range(request.u16())]
    if any(material is card or material.locked or material.on_altar for material in eaten):
        raise Refused("That card cannot be fed.")
    experience = sum(map(_experience, eaten))
    card.level, card.experience = _levels_after(card, experience)
    for material in eaten:
        pets.cards.remove(material)
    return card.detail()


@handles(0x661C)
def skill_detail(player, request):
    card, skill = _pets(player).card(request.u64()), request.u32()
    if skill not in card.skills:
        raise Refused("The card has no such skill.")
    name, description, icon, a, b, c, d = SKILLS[skill]
    level = card.skills[skill][1]
    return Wire().str(name, description.replace("{0}", str(a // 10 * max(level, 1)))).u16(icon, a, b, c).u32(d)


@handles(0x661E)
def raise_skill(player, request):
    card, skill = _pets(player).card(request.u64()), request.u32()
    group, level = card.skills.get(skill, (None, 0))
    if group is None:
        raise Refused("The card has no such skill.")
    if level >= 5:
        raise Refused("The skill is at its highest level.")
    card.skills[skill] = (group, level + 1)
    return Wire()


def _costs(player, card):
    bag = player.role[Bag]
    needed = ((SOUL, 2 + card.stars), (DUST, 1))
    return [
        Wire().u32(what.id).u16(ITEM_ICONS[what.icon]).u32(count, bag.count(what)).u8(what.quality)
        for what, count in needed
    ]


@handles(0x6628)
def evolve_preview(player, request):
    card = _pets(player).card(request.u64())
    quality, stars = card.evolved()
    can = card.stars < 4 and card.level >= 10
    before = card.side(card.quality, card.stars, card.level_cap).u8(card.element)
    after = card.side(quality, stars, card.level_cap + 10).u8(card.element)
    return Wire().u64(card.id).add(before, after).u8(can).list32(_costs(player, card)).str("")


@handles(0x662A)
def evolve_list(player, request):
    pets = _pets(player)
    target = pets.card(request.u64())
    return Wire().list16(card.wire() for card in _materials(pets, target) if card.model == target.model)


def _evolve(player, card):
    if card.stars >= 4 or card.level < 10:
        raise Refused("This card cannot evolve yet.")
    bag = player.role[Bag]
    bag.spend(player, SOUL, 2 + card.stars)
    bag.spend(player, DUST, 1)
    card.quality, card.stars = card.evolved()
    card.level_cap += 10
    return card.detail()


@handles(0x662C)
def evolve(player, request):
    return _evolve(player, _pets(player).card(request.u64()))


@handles(0x002C)
def evolve_with_cards(player, request):
    pets = _pets(player)
    card = pets.card(request.u64())
    eaten = [pets.card(request.u64()) for _ in range(request.u16())]
    detail = _evolve(player, card)
    for material in eaten:
        pets.cards.remove(material)
    return detail


def _meltable(pets):
    return [card for card in pets.cards if not (card.locked or card.on_altar or card.fighting)]


@handles(0x663E)
def melt_list(player, _request):
    cards = [card.wire().u32(5 * card.quality + card.level, 50 * card.quality) for card in _meltable(_pets(player))]
    return Wire().list32(cards).u32(ESSENCE.id).u16(ITEM_ICONS[ESSENCE.icon]).u8(ESSENCE.quality)


@handles(0x6640)
def melt(player, request):
    pets = _pets(player)
    melted = [pets.card(request.u64()) for _ in range(request.u32())]
    if any(card not in _meltable(pets) for card in melted):
        raise Refused("That card cannot be melted.")
    for card in melted:
        pets.cards.remove(card)
    player.role[Bag].give(player, ESSENCE, sum(card.quality for card in melted))
    return Wire()
