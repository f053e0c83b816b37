"""Fighting: the player's attacks, monsters and the heroes that the server plays, who fight back or at the player's
side; monsters die and return."""

import asyncio
import random

from sample.server.features.skills import AT_SELF, MOST_SOUL, SKILLS, Training, normal_attack
from sample.server.kit import *
from sample.server.service import turn_apart
from sample.server.stage import HOSTILE, Hero, Monster, facing, tile_of
from sample.world import TILE, WALK_SPEED

HIT, HEALING = 1, 3
PLAIN_ATTACK = 250
HIT_POINTS = 0
"""An attribute's number, in the result byte of 0x9107."""
CRITICAL_CHANCE = 0.2
SOUL_PER_HIT = 10
CORPSE_SECONDS, RETURN_SECONDS = 1, 12
"""How long a monster that fell stays in view, and when another comes back in its place. The game fades a fallen
monster's figure out in half a second and keeps its name, its ring and the frame of the player's target until the
server takes it out of view: so it goes soon after its figure, lest those stand on bare ground."""
MONSTER_REACH, MONSTER_STRIDE, MONSTER_LEASH = 3 * TILE, 4 * TILE, 20 * TILE
MONSTER_SPEED = 140
TURN_SECONDS = 1.2
"""How often the monsters and champions that have an enemy take their turn."""


class Champion(Hero):
    """A hero that the server plays in a fight: once it has an `enemy` it fights as a monster does, with the blows of
    its own profession and attack, and goes back `home` when the enemy is gone."""

    def __init__(self, role, home):
        super().__init__(role)
        self.position = self.home = home
        self.enemy = None


class Rival(Champion):
    """The player's opponent, as in the arena: the player's blows land on him as on a monster, where the stage lets
    rivals fight. In a quiet world, as a replay plays against, he takes his turn on the player's blows rather than on
    the server's clock: his `turns_left` until the game's next ping, which its seconds give him, go first to answers
    to the blows that reach him, and the rest come at his pace on the game's time, so that however fast the hero
    strikes he keeps the pace that the server's clock gives him."""

    camp = HOSTILE
    turns_left = 0


class Companion(Champion):
    """A helper at the player's side, as in a dungeon: he takes on whatever his `leader` strikes or is struck by."""

    def __init__(self, role, home, leader):
        super().__init__(role, home)
        self.leader = leader


def is_foe(attacker, unit):
    """Whom a blow may land on: a living monster, or a living rival where the stage lets rivals fight."""
    if unit is None or unit is attacker or unit.hp == 0:
        return False
    if isinstance(attacker, Companion):
        return isinstance(unit, Monster)
    return isinstance(unit, Monster) or isinstance(unit, Rival) and unit.stage.rivals_fight


def _show_change(source, target, kind, details):
    """A player sees what happens to their own hero under another id."""
    body = Wire().u64(source.id, target.id).u8(kind).add(details)
    target.stage.send(0x9106, body, but=target)
    if isinstance(target, Hero) and target.player:
        target.player.send(0x9105, body)
    target.stage.send(0x9107, Wire().u64(target.id).u32(target.hp), result=HIT_POINTS)


def heal(source, target, amount):
    target.hp = min(target.hp + amount, target.max_hp)
    _show_change(source, target, HEALING, Wire().u32(amount, 0))


def hurt(source, target, amount, critical=False):
    target.hp = max(target.hp - amount, 0)
    _show_change(source, target, HIT, Wire().u32(amount, critical, 0).u8(critical))
    emit("hurt", source, target)
    if target.hp == 0:
        target.stage.send(0x9903, Wire().u64(target.id))
        emit("died", target, source)


@handles(0x9102)
def attack(player, request):
    hero = player.hero
    target, skill = hero.stage.units.get(request.u64()), SKILLS.get(request.u32())
    if skill and skill.target == AT_SELF:
        target = hero
    elif not skill or not is_foe(hero, target):
        raise Refused()
    hero.soul = min(hero.soul + SOUL_PER_HIT, MOST_SOUL)
    player.send(0x9103, Wire().u32(hero.soul, MOST_SOUL))
    _swing(hero, target, skill.id)
    hero.stage.send(0x9109, Wire().u64(hero.id, target.id).u32(skill.id).u16(hero.direction))
    strength = hero.attack * hero.role[Training].power_of(skill)
    if target is hero:
        heal(hero, hero, int(strength))
    else:
        _land(hero, target, skill, strength)


def _land(hero, target, skill, strength):
    struck = [unit for unit in hero.stage.units.values() if is_foe(hero, unit)]
    struck = [victim for victim in struck if victim is target or victim.distance_to(target) < skill.area * TILE]
    for victim in struck:
        _strike(hero, victim, strength)
    # A replay's game time runs at the pace of the machine, not of the server's clock: there the opponent's blows
    # follow the player's, so that a loaded machine plays the same duel as an idle one.
    for rival in [victim for victim in struck if realm.quiet and isinstance(victim, Rival)]:
        if rival.enemy and rival.hp and rival.turns_left:
            rival.turns_left -= 1
            fight_back(rival)


def _strike(attacker, victim, strength):
    """A blow of a hero's or a champion's: its strength within a tenth either way, and one in five a critical hit of
    twice that; a quiet world leaves no blow to luck, so that a replay fights the same fight each time."""
    critical = not realm.quiet and random.random() < CRITICAL_CHANCE
    luck = 1 if realm.quiet else random.uniform(0.9, 1.1)
    hurt(attacker, victim, int(strength * luck * (1 + critical)), critical)


def _swing(attacker, target, skill_id):
    body = Wire().u64(attacker.id, target.id).u32(skill_id).u16(*tile_of(attacker.position))
    attacker.stage.send(0x9104, body.u8(facing(attacker.position, target.position)), but=attacker)


@on("hurt")
def take_offence(source, target):
    if isinstance(target, (Monster, Rival)):
        target.enemy = source
    for companion in target.stage.all(Companion) if target.stage else ():
        if not companion.enemy and companion.hp and companion.leader in (source, target):
            companion.enemy = target if companion.leader is source else source


@on("died")
def bury(unit, _killer):
    """A fallen monster goes from view, and one that returns comes back in its place: neither where the turn of his
    fall is refused, which gives him back his health."""
    if isinstance(unit, Monster):
        stage, loop = unit.stage, asyncio.get_running_loop()
        timers = [loop.call_later(CORPSE_SECONDS, stage.remove, unit)]
        if unit.returns:
            timers.append(loop.call_later(RETURN_SECONDS, stage.add, Monster(unit.spawn, rank=unit.rank)))
        for timer in timers:
            realm.undone_if_refused(timer.cancel)


def fight_back(fighter):
    """A monster's or a champion's turn: back home when its enemy is gone, a blow when it is in reach, else a stride
    towards it."""
    enemy, champion = fighter.enemy, isinstance(fighter, Champion)
    skill = normal_attack(fighter.role) if champion else None
    reach, speed = (skill.reach * TILE, WALK_SPEED) if champion else (MONSTER_REACH, MONSTER_SPEED)
    distance = fighter.distance_to(enemy)
    # A rival fights on wherever the hero goes on the court: a duel is not ended by running away.
    leashed = distance > MONSTER_LEASH and not isinstance(fighter, Rival)
    if enemy.stage is not fighter.stage or enemy.hp == 0 or leashed:
        fighter.enemy = None
        fighter.walk_to(_home(fighter), speed)
    elif distance <= reach and champion:
        _swing(fighter, enemy, skill.id)
        _strike(fighter, enemy, fighter.attack * fighter.role[Training].power_of(skill))
    elif distance <= reach:
        _swing(fighter, enemy, PLAIN_ATTACK)
        hurt(fighter, enemy, fighter.blow)
    else:
        share = min(MONSTER_STRIDE, distance - 2 * TILE) / distance
        step = tuple(int(here + (there - here) * share) for here, there in zip(fighter.position, enemy.position))
        if fighter.stage.map.scenery.is_free(*step):
            fighter.walk_to(step, speed)


def _home(fighter):
    """Where a fighter goes when its enemy is gone: a companion to his leader's side."""
    if isinstance(fighter, Companion) and fighter.leader.stage is fighter.stage:
        x, y = fighter.leader.position
        beside = x - 2 * TILE, y
        return beside if fighter.stage.map.scenery.is_free(*beside) else fighter.leader.position
    return fighter.home if isinstance(fighter, Champion) else fighter.spawn.position


@every(TURN_SECONDS, changes_roles=False)
def move_fighters():
    """The fighters of each stage take their turns, each stage's a turn of the server's apart from the others': where
    a helper's blow clears a dungeon on a full disk, the refusal of its reward drops that stage's blows alone."""
    for stage in {player.hero.stage for player in realm.players}:
        fighters = [*stage.all(Monster), *stage.all(Champion)]
        if any(map(_takes_turn, fighters)):
            # Only the heroes of the stage are changed by its fighters: the roles of its players.
            with turn_apart(stage, [player.role.id for player in stage.players]):
                for fighter in fighters:
                    if _takes_turn(fighter):  # as the blows before it left him
                        fight_back(fighter)


def _takes_turn(fighter):
    """Whether the fighter strikes or strides in the fighters' turn: one that has an enemy and stands, but the arena's
    opponent in a quiet world, whose pace follows the game's pings."""
    return fighter.enemy and fighter.hp and not (realm.quiet and isinstance(fighter, Rival))
