"""The skills of the three professions, and how they look."""

from sample.looks import SKILL_ICONS, Effect, Profession, Tone
from sample.server.kit import *

MOST_SOUL = 100
SKILL_SLOT = 0
AT_ENEMY, AT_SELF = 0, 2
NO_ITEM = 0xFFFF
TOP_LEVEL = 10
ACTIVE = 1
"""The group of the skill book."""


@dataclass(frozen=True)
class Skill:
    id: int
    name: str
    icon: str
    reach: int
    """In tiles."""
    power: float
    """Times the attack value. A skill without a target heals."""
    sound: int
    hit: int = 0
    projectile: int = 0
    cooldown: int = 0
    """In tenths of a second."""
    area: int = 0
    """How many tiles round its target it hurts as well."""

    @property
    def target(self):
        return AT_ENEMY if self.reach else AT_SELF

    def slot_record(self, level=1):
        body = Wire().u8(True).u32(self.id).u8(level).str(self.name).u16(SKILL_ICONS[self.icon])
        body.u8(True, self.target, self.reach, 0, self.area, self.area)
        body.u16(0, 0, 0, 0, 0, 0, self.cooldown, 0, self.sound, 0)
        return body.u16(NO_ITEM).u32(0, 0).u16(0, self.projectile).u8(0).u32(0)

    def book_record(self, level=1):
        body = Wire().u32(self.id).str(self.name).u16(SKILL_ICONS[self.icon]).u8(ACTIVE).u16(level)
        body.str(f"{'Hits' if self.reach else 'Heals'} for {self.power:.0%} of your attack.")
        body.u16(0, self.cooldown, 0, 0, self.reach, 0)
        levels = (Wire().u16(step, 5 * step - 4).u32(100 * step).u16(step - 1) for step in range(1, TOP_LEVEL + 1))
        return body.list16(levels).list16([]).str("")

    def display(self):
        body = Wire().u32(self.id).u16(0, 0, 0, 0, 0, 0).u8(2).u16(self.sound, 0, 0, self.projectile)
        return body.u8(0, self.target, self.reach).u16(0, self.hit)


BOOKS = {
    # The normal attack comes first.
    Profession.WARRIOR: (
        Skill(1001, "Strike", "swords", 3, 1, Tone.SWING, Effect.SPARKS),
        Skill(1002, "Cleave", "cleave", 3, 3.5, Tone.SWING, Effect.SLASH, cooldown=40),
        Skill(1003, "Whirlwind", "axe", 3, 2, Tone.WARCRY, Effect.WHIRLWIND, cooldown=60, area=4),
        Skill(1004, "Earthshaker", "fist", 4, 3, Tone.QUAKE, Effect.QUAKE, cooldown=100, area=5),
        Skill(1005, "Second Wind", "heal", 0, 4, Tone.HEAL, Effect.HEAL, cooldown=150),
    ),
    Profession.MAGE: (
        Skill(1101, "Arcane Bolt", "wand", 8, 1, Tone.FIREBALL, Effect.SPARKS, Effect.MAGIC_BOLT),
        Skill(1102, "Fireball", "fireball", 8, 3.5, Tone.FIREBALL, Effect.BLAST, Effect.FIREBALL, 40),
        Skill(1103, "Ice Lance", "frost", 8, 2, Tone.FREEZE, Effect.FROST, Effect.ICICLE, 60, area=4),
        Skill(1104, "Thunderstorm", "storm", 8, 3, Tone.THUNDER, Effect.THUNDER, cooldown=100, area=5),
        Skill(1105, "Mend", "heal", 0, 4, Tone.HEAL, Effect.HEAL, cooldown=150),
    ),
    Profession.RANGER: (
        Skill(1201, "Shoot", "bow", 9, 1, Tone.SHOOT, Effect.SPARKS, Effect.ARROW),
        Skill(1202, "Piercing Shot", "pierce", 9, 3.5, Tone.SHOOT, Effect.SLASH, Effect.ARROW, 40),
        Skill(1203, "Volley", "arrows", 9, 2, Tone.SHOOT, Effect.SPARKS, Effect.ARROW, 60, area=4),
        Skill(1204, "Spike Trap", "trap", 9, 3, Tone.QUAKE, Effect.SPIKES, cooldown=100, area=5),
        Skill(1205, "Herb Lore", "heal", 0, 4, Tone.HEAL, Effect.HEAL, cooldown=150),
    ),
}
SKILLS = {skill.id: skill for book in BOOKS.values() for skill in book}


def normal_attack(role):
    return BOOKS[role.profession][0]


def slot_records(role):
    skills = BOOKS[role.profession][1:]
    return [Wire().u8(SKILL_SLOT, slot).add(skill.slot_record()) for slot, skill in enumerate(skills)]


@handles(0xAB02)
def display(_player, request):
    skill = SKILLS.get(request.u32())
    if not skill:
        raise Refused("There is no such skill.")
    return skill.display()


@handles(0x330A)
def book(player, _request):
    return Wire().list16(skill.book_record() for skill in BOOKS[player.role.profession][1:])


@handles(0x331E)
def normal_attacks(player, _request):
    attack = normal_attack(player.role)
    record = (
        Wire().u32(attack.id).str(attack.name).u16(1, TOP_LEVEL, SKILL_ICONS[attack.icon]).u32(0, 100, 0, MOST_SOUL)
    )
    return Wire().u32(attack.id, 0, 100).list32([record])
