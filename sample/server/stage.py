"""The maps as they are being played: who stands where, and what the clients there are told about it."""

import copy
import itertools
import math
from dataclasses import dataclass

from sample.looks import HEADS, Outfit, Profession, Weapon
from sample.server.hooks import emit
from sample.server.realm import realm
from sample.server.record import NATURAL
from sample.server.wire import Wire
from sample.world import TILE, WALK_SPEED

NPC, MONSTER, PLAYER, MATERIAL, PET, MERCENARY = 0, 1, 3, 5, 26, 27
"""The top byte of a unit's id."""
MOVE, STOP = 1, 2
UP, LEFT, DOWN, RIGHT = range(4)
WEAPON, HEADGEAR, CLOTHES, TROUSERS, HEAD = 1, 3, 4, 5, 18
"""The slots of a figure."""
ATTACK, TOP_ATTACK, HEALTH, DEFENCE, STRENGTH, CRITICAL = 104, 105, 106, 3, 1, 4
"""Attributes: the least and the most of an attack, the most hit points, defence, strength and the critical rating."""
WORTH = {ATTACK: 10, TOP_ATTACK: 10, HEALTH: 1, DEFENCE: 10, STRENGTH: 10, CRITICAL: 10}
"""What a point of each attribute adds to a gear score. An attack counts at both ends of its range, so a point of the
average attack is worth 20."""
HOSTILE, FRIENDLY = 0, 1
UNPROTECTED = 0
"""The PvP flag of every hero whom the game is shown: none is kept from other players' blows, nor protected (bit 0
would keep him from them, and with it bit 1 would be the protection that a player may remove)."""
NO_HEADING = 1000
NATURAL_SIZE, SHADOW = 10, 1
DUNGEON, ARENA = 1, 2
"""The map types of a dungeon and of an arena's court, where a duel is fought one against one."""
CAPITAL, SAFE, PLAYERS_FIGHT = 1, 2, 3
"""What the banner that greets the player on a map tells after its name, as the prompt of his entry names it: the
capital, a safe map, where no player may attack another, or a map where players fight."""
OPEN_TO_FIGHT = Wire().u16(PLAYERS_FIGHT).str("").u8(0)
"""The prompt of a copy of a map on which the player fights another player, or those who fight for one, as an arena's
duel or the guard of a caravan that he robs, whatever the map's own place tells: its banner says no "Safe" over it."""

_DEFAULT_DRESS = {
    Profession.WARRIOR: (Weapon.SWORD, Outfit.PLATE),
    Profession.MAGE: (Weapon.STAFF, Outfit.ROBE),
    Profession.RANGER: (Weapon.BOW, Outfit.LEATHER),
}
_serials = itertools.count(1)


def gear_score(pairs):
    """The one rule for a gear score, of a piece of gear as of the hero who wears it: what its attributes are worth.
    A piece's score is what wearing it adds to its wearer's."""
    return sum(WORTH.get(attribute, 0) * value for attribute, value in pairs)


def unit_id(kind, number):
    return kind << 56 | number


def tile_of(position):
    return position[0] // TILE, position[1] // TILE


def facing(origin, target):
    across, down = target[0] - origin[0], target[1] - origin[1]
    if abs(across) >= abs(down):
        return RIGHT if across >= 0 else LEFT
    return DOWN if down > 0 else UP


def hit_points(level):
    """What a foe of that level has at full health."""
    return 400 + 200 * level


class Unit:
    """Something that stands on a stage."""

    kind = None
    level = max_hp = 1
    _hp = 1

    @property
    def hp(self):
        return self._hp

    @hp.setter
    def hp(self, value):
        was, self._hp = self._hp, value
        self._hit_points_changed(was, value)

    def _hit_points_changed(self, was, now):
        """The one door of every change of the hit points of a unit on a stage, a blow's, a heal's or a revival's:
        where the turn that made it is refused, as a killing blow whose reward the world cannot keep, what it took or
        gave is given back, so that the foe stands with the health that the game still shows him with and the fight
        can go on once the disk has room. A player's hero's are his role's (`Vitals`), which the world puts back
        itself; a stage's stands on no disk."""
        if self.stage is None or was == now or was is None or now is None or not self.hit_points_apart():
            return

        def give_back():
            # By what the turn moved them, since a turn beside it that stands may have moved them too.
            self._put_hit_points(min(self.max_hp, max(0, self.hp + was - now)))

        realm.undone_if_refused(give_back)

    def hit_points_apart(self):
        """Whether the world lacks this unit's hit points, which a refused turn must then give back itself."""
        return True

    def _put_hit_points(self, value):
        self._hp = value

    def __init__(self, name, position, number=None):
        self.id = unit_id(self.kind, number or next(_serials))
        self.name, self.position, self.direction = name, position, DOWN
        self.stage = None

    def distance_to(self, other):
        return math.dist(self.position, other.position)

    def place(self):
        """How every message about entering view begins."""
        return Wire().u64(self.id).u16(*tile_of(self.position)).u8(self.direction)

    def introduce(self, player):
        """Sends the unit's template and shows it."""
        raise NotImplementedError

    def walk_to(self, position, speed):
        self.direction, self.position = facing(self.position, position), position
        body = Wire().u16(*tile_of(position)).u8(self.direction).u16(speed).u64(self.id).u16(NO_HEADING)
        self.stage.send(0x9101, body, result=MOVE)
        self.stage.send(0x9101, body, result=STOP)


class Npc(Unit):
    kind = NPC
    level = 50
    """Townsfolk stand above every newcomer's reach, and nobody fights them: their frame shows them so, at full
    health, where a level and hit points of 1 would tell of somebody at death's door."""
    _hp = max_hp = hit_points(level)

    def __init__(self, spawn):
        super().__init__(spawn.name, spawn.position)
        self.template = self.look = spawn.look

    def introduce(self, player):
        player.send(0x9002, Wire().u32(self.template).u16(NATURAL_SIZE, self.look, SHADOW).str(self.name, ""))
        player.send(0x9006, self.place().u32(self.template).u8(FRIENDLY, self.level).u32(self.hp))


class Material(Unit):
    kind = MATERIAL
    GATHERING_SECONDS = 2

    def __init__(self, spawn):
        super().__init__(spawn.name, spawn.position)
        self.template = self.look = spawn.look

    def introduce(self, player):
        body = self.place().str(self.name).u16(0, self.look).str("Gathering").u16(self.GATHERING_SECONDS)
        player.send(0x9006, body.u32(0, self.template))


class Monster(Unit):
    kind = MONSTER

    def __init__(self, spawn, returns=True, rank=0):
        """One that `returns` is born again a while after its death. `rank` is the client's monster kind."""
        super().__init__(spawn.name, spawn.position)
        self.spawn, self.returns, self.rank = spawn, returns, rank
        self.template = self.look = spawn.look
        self.level = spawn.level
        self.hp = self.max_hp = hit_points(spawn.level)
        self.enemy = None

    blow = property(lambda self: 20 + 12 * self.level)
    """What each of his blows takes from his enemy."""

    @property
    def power(self):
        """His combat power, by the one rule of a gear score: his blow, at both ends of an attack's range, and his hit
        points; he has no defence."""
        return gear_score([(ATTACK, self.blow), (TOP_ATTACK, self.blow), (HEALTH, self.max_hp)])

    def introduce(self, player):
        template = Wire().u32(self.template).u16(0).u8(self.rank).str(self.name).u16(NATURAL_SIZE, self.look, SHADOW)
        player.send(0x9003, template.str("").u32(0).u8(0))
        state = Wire().u32(self.template).u8(self.level).u16(0).u32(self.hp, self.max_hp, 0, 0).u16(0)
        player.send(0x9006, self.place().add(state).u8(HOSTILE, self.hp == 0, 0))


@dataclass
class Vitals:
    """What a hero has left of his hit points and mana, and his soul energy: a player's role keeps them from one
    login to the next, as the world has them at each reply. None is the most, as at the first login."""

    changed_by_play = True
    """A fight's blows change them alone: where the world cannot be written they stand and are told as before, and go
    to the disk with its next write, while the other changes of a turn are refused."""

    hp: NATURAL = None
    mp: NATURAL = None
    soul: NATURAL = 0


def _vital(name):
    return property(lambda hero: getattr(hero.vitals, name), lambda hero, value: setattr(hero.vitals, name, value))


def _hit_points():
    def put(hero, value):
        was, hero.vitals.hp = hero.vitals.hp, value
        hero._hit_points_changed(was, value)

    return property(lambda hero: hero.vitals.hp, put)


class Hero(Unit):
    """A role on a stage. `player` is None for one that the server plays."""

    kind = PLAYER
    camp = FRIENDLY
    """The side that the client puts the hero on, which its skills take as enemies or not."""

    def __init__(self, role, player=None):
        super().__init__(role.name, role.position, role.id)
        self.role, self.player = role, player
        self.vitals = role[Vitals] if player else Vitals()
        """A player's hero comes back as he left; one that the server plays comes whole each time."""
        self.hp = self.max_hp if self.hp is None else min(self.hp, self.max_hp)
        self.mp = self.max_mp if self.mp is None else min(self.mp, self.max_mp)

    hp, mp, soul = _hit_points(), _vital("mp"), _vital("soul")
    level = property(lambda self: self.role.level)
    max_hp = property(lambda self: 1000 + 100 * self.level + self.worn(HEALTH))
    max_mp = property(lambda self: 200 + 20 * self.level)
    defence = property(lambda self: 3 * self.level + self.worn(DEFENCE))
    attack = property(lambda self: sum(self.attack_range) // 2)
    strength = property(lambda self: 10 + 2 * self.level + self.worn(STRENGTH))
    critical = property(lambda self: 3 * self.level + self.worn(CRITICAL))
    gear_score = property(lambda self: gear_score(self.attributes()))

    def attributes(self):
        """The figures that the gear adds to, in pairs of an attribute and its value."""
        least, most = self.attack_range
        figures = (ATTACK, least), (TOP_ATTACK, most), (HEALTH, self.max_hp), (DEFENCE, self.defence)
        return [*figures, (STRENGTH, self.strength), (CRITICAL, self.critical)]

    @property
    def attack_range(self):
        """The least and the most that one attack does."""
        trained = 50 + 5 * self.level + sum(emit("attack_bonus", self.role))
        return trained * 9 // 10 + self.worn(ATTACK), trained * 11 // 10 + self.worn(TOP_ATTACK)

    def hit_points_apart(self):
        """A player's hero's are his role's, but in a fight apart (`fight_apart`); those of a hero whom the server
        plays are nobody's."""
        return not self.player or self.vitals is not vars(self.role).get("kept", {}).get(Vitals)

    def _put_hit_points(self, value):
        self.vitals.hp = value

    def fight_apart(self):
        """What he loses from now on is this fight's alone, which his role does not keep, as in a duel, after which he is
        whole: a server stopped in the middle of it leaves the role as it was before."""
        self.vitals = copy.copy(self.vitals)

    def fight_over(self):
        """His role keeps his figures again, with the mana and soul energy that the fight left him."""
        if self.player:
            kept = self.role[Vitals]
            kept.mp, kept.soul = self.mp, self.soul
            self.vitals = kept

    def worn(self, attribute):
        """What the gear that the hero wears adds to an attribute."""
        return sum(emit("worn_attribute", self.role, attribute))

    def figures(self):
        """What the player is told again when they change."""
        return self.gear_score, self.max_hp

    def dress(self):
        """The look of each slot of the figure."""
        weapon, outfit = _DEFAULT_DRESS[self.role.profession]
        slots = {WEAPON: weapon, HEADGEAR: outfit, CLOTHES: outfit, TROUSERS: outfit, HEAD: HEADS[self.role.sex]}
        emit("dressing", self.role, slots)
        return slots

    def introduce(self, player):
        role = self.role
        player.send(0x900E, Wire().u32(role.id).str(role.name).u8(0, role.profession, role.sex))
        state = (
            Wire().u32(role.id).u8(self.level).u16(UNPROTECTED).u32(self.hp, self.max_hp, self.mp, self.max_mp).u16(0)
        )
        player.send(0x900F, self.place().add(state).u8(self.camp).u16(NO_HEADING).u8(self.hp == 0, 0))
        emit("introduced", self, player)

    def report_move(self, state, speed=WALK_SPEED, heading=NO_HEADING):
        body = Wire().u16(*self.position).u8(self.direction).u16(speed).u32(self.role.id).u16(heading)
        self.stage.send(0x9111, body, result=state, but=self)


@dataclass
class Weather:
    word: str = ""
    level: int = 0
    icon: int = -1
    name: str = "Clear"
    element: int = 0
    """1 to 5, of which 2 is water; the two values are the percentages by which it gains and loses."""
    gain: int = 0
    loss: int = 0


SKIES = {2: Weather("yu", 2, icon=1, name="Drizzle", element=2, gain=15)}
"""The weather of the maps that have one, by map id; their own copies for dungeons and arenas stay clear."""


class Stage:
    """One copy of a map. Everyone on it sees everything. A dungeon or an arena makes one of its own, with its map type
    and the body of its prompt: `Stage(WALLED_COURT, map_type=DUNGEON).admit(player)`."""

    def __init__(self, place, map_type=0, prompt=None, story="", name=None):
        """`name` is the one that the player is told on arrival, when the copy stands for another place, as a dungeon
        played on the court does."""
        self.map, self.map_type, self.story, self.name = place, map_type, story, name or place.name
        self.prompt = prompt or Wire().u16(CAPITAL if place.city else SAFE if place.safe else PLAYERS_FIGHT).str("").u8(
            0
        )
        self.weather = SKIES.get(place.id, Weather()) if map_type == 0 else Weather()
        self.units = {}
        self.rivals_fight = False
        """Whether the players' blows land on the heroes that the server plays here, as in a duel under way."""
        for kind, spawns in ((Npc, place.npcs), (Monster, place.monsters), (Material, place.materials)):
            for spawn in spawns:
                self.add(kind(spawn))

    def all(self, kind):
        return [unit for unit in self.units.values() if isinstance(unit, kind)]

    @property
    def players(self):
        return [hero.player for hero in self.all(Hero) if hero.player]

    def send(self, message_id, body=None, result=0, but=None):
        for player in self.players:
            if player.hero is not but:
                player.send(message_id, body, result)

    def add(self, unit):
        for player in self.players:
            unit.introduce(player)
        self.units[unit.id], unit.stage = unit, self
        return unit

    def remove(self, unit):
        del self.units[unit.id]
        unit.stage = None
        self.send(0x9007, Wire().u64(unit.id))

    def admit(self, player, position=None):
        """Takes the player here from wherever they are: every way from map to map passes here. Where the world cannot
        be written at the end of the turn, a change of map goes on as a step does if the turn changed nothing but the
        figures of play, the hero's place among them; else it is refused with the rest of the turn, and the hero
        stands where he stood, on the map that the game still shows, with all else that the move changed beside the
        world as it was (`_WayBack`)."""
        hero, way_back = player.hero, _WayBack(player, self)
        if hero.stage:
            emit("leaving_map", player)
            hero.stage.remove(hero)
        hero.position = position or self.map.born
        emit("entering_map", player, self)
        player.send(0x9001, self._entry(hero))
        for unit in self.units.values():
            unit.introduce(player)
        self.add(hero)
        emit("entered_map", player)
        realm.undone_if_refused(way_back.take)

    def _entry(self, hero):
        place, weather = self.map, self.weather
        body = hero.place().u8(place.safe, place.city, self.map_type).u16(place.id, place.scenery.id, place.music)
        body.str(self.name)
        for kind in (Monster, Npc):
            body.list16(Wire().u16(0, look) for look in sorted({unit.look for unit in self.all(kind)}))
        body.u16(0).u8(0).u32(True, 0).str(self.story).u8(0).str(weather.word).u8(weather.level).u32(weather.icon)
        return body.add(self.prompt).str(weather.name).u8(weather.element).u32(weather.gain, weather.loss)


class _WayBack:
    """What a change of map alters beside the world, which a refusal of its turn puts back (`Realm.commit` puts back
    the world): who stands on the stage that the hero leaves and on the one that he enters, and how (the pet that
    follows him, a duel's court under way), and the hero himself (his stage, place, facing and figures), as they were
    before it; and what the connection keeps (`player[Kind]`, a robbery or a dungeon under way) as it was before the
    request or the timer that moved him, whose own timers never go off (`Player.later`). Nobody is told of it again:
    all that the turn told went unsent. One whose entry to the game is refused so is not in the game: his hero stood nowhere.
    One whose connection closed after the move leaves the game again, from where he is put back; one whose role
    entered the game again after the move stands nowhere, and leaves the new entry as it stands.
    """

    def __init__(self, player, stage):
        self.player, hero = player, player.hero
        self.stages = [(each, dict(each.units), dict(vars(each))) for each in {hero.stage, stage} if each]
        self.hero = hero, dict(vars(hero))
        self.put_back_kept = player.turn_began or player.as_it_is()

    def take(self):
        hero = self.hero[0]
        if self.player.hero is not hero or realm.player_of(hero.role) not in (None, self.player):
            # The role entered the game again since, in the same read, on this connection or another, and this hero
            # left it then, from where the move took him: the new entry's hero stands where the game was told, with
            # all that the entry made of the stages and the connection, and this one stands nowhere. Put back, he
            # would stand in the new one's place under the same id, or be taken from it by a second leave.
            for stage, _, _ in self.stages:
                if stage.units.get(hero.id) is hero:
                    del stage.units[hero.id]
            hero.stage = None
            return
        left = self.player not in realm.players
        for stage, units, _ in self.stages:
            for unit in stage.units.values():
                if unit.id not in units:
                    unit.stage = None
        for stage, units, fields in self.stages:
            vars(stage).clear()
            vars(stage).update(fields)
            stage.units.clear()
            stage.units.update(units)
            for unit in units.values():
                unit.stage = stage
        fields = self.hero[1]
        vars(hero).clear()
        vars(hero).update(fields)
        if hero.stage is None:
            realm.players.discard(self.player)
            self.player.role = None
        self.put_back_kept()
        if left and hero.stage:
            # The connection closed after the move, in the same read: the move goes back, the leave does not. He
            # leaves again from where the move is put back, or his hero would stand there with nobody playing him.
            self.player.role = hero.role
            realm.players.add(self.player)
            self.player.leave_game()
