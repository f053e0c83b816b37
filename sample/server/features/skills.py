"""The skills of the three professions, and how they look."""

from dataclasses import replace

from sample.looks import SKILL_ICONS, Effect, Profession, Tone
from sample.server.kit import *

MOST_SOUL = 100
SKILL_SLOT = 0
AT_ENEMY, AT_SELF = 0, 2
NO_ITEM = 0xFFFF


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
NORMAL_ATTACKS = {
    profession: (
        attack,
        replace(attack, id=attack.id + 50, name=f"Searing {attack.name}", icon="burn", hit=Effect.BLAST),
    )
    for profession, (attack, *_) in BOOKS.items()
}
SKILLS = {skill.id: skill for skills in (*BOOKS.values(), *NORMAL_ATTACKS.values()) for skill in skills}


@dataclass
class Training:
    """What a role has made of its skills, by their ids."""

    raised: dict = field(default_factory=dict)
    """How many points each has been given."""
    runes: dict = field(default_factory=dict)
    normal_attack: int = 0

    def power_of(self, skill):
        return skill.power * (1 + (self.raised.get(skill.id, 0) + self.runes.get(skill.id, 0)) / 10)


def normal_attack(role):
    return SKILLS.get(role[Training].normal_attack) or BOOKS[role.profession][0]


def slot_records(role):
    skills = BOOKS[role.profession][1:]
    return [Wire().u8(SKILL_SLOT, slot).add(skill.slot_record()) for slot, skill in enumerate(skills)]


@handles(0xAB02)
def display(_player, request):
    skill = SKILLS.get(request.u32())
    if not skill:
        raise Refused("There is no such skill.")
    return skill.display()
