"""The realm's other players, whom the server plays: each of them is one role here, with his id, name, class, sex and
level, and his face follows his class and sex. Every feature that shows another player takes him from here, the arena's
ladder and its finals, the guilds, the friends' lists, the players about the hero, the helpers of a dungeon, the
owners of the caravans on the road and those who rob the player's, so that a player is the same wherever he is met."""

from sample.server.kit import *

WARRIOR, MAGE, RANGER = 1, 11, 21
MALE, FEMALE = 0, 1


def _player(role_id, name, profession, sex, level):
    return Role(role_id, "", 0, name, profession=profession, sex=sex, level=level)


ANN = _player(801, "Ann", MAGE, FEMALE, 42)
BORIN = _player(802, "Borin", WARRIOR, MALE, 51)
CASS = _player(803, "Cass", RANGER, FEMALE, 38)
TOWNSFOLK = (ANN, BORIN, CASS)
"""Who strolls about the town and befriends the player; Ann and Borin duel in the arena too."""

DUELLISTS = (
    _player(3000, "Edda", WARRIOR, FEMALE, 47),
    _player(3001, "Brannoc", MAGE, MALE, 44),
    _player(3002, "Ysolde", WARRIOR, FEMALE, 46),
    _player(3003, "Tamsin", RANGER, FEMALE, 43),
    _player(3004, "Garrick", MAGE, MALE, 44),
    _player(3005, "Corwin", RANGER, MALE, 42),
)
"""Who duels in the arena, the first of the ladder first."""

GUILDSFOLK = (
    _player(9110, "Corvin", WARRIOR, MALE, 40),
    _player(9111, "Mira", RANGER, FEMALE, 41),
    _player(9112, "Dunstan", MAGE, MALE, 42),
    _player(9140, "Hoot", WARRIOR, MALE, 40),
    *(_player(9140 + n, f"Owl {n}", (WARRIOR, RANGER, MAGE)[n % 3], n % 2, 40 + n) for n in range(1, 30)),
    _player(9120, "Falcon Lord", WARRIOR, MALE, 40),
    _player(9130, "Wolve Lord", WARRIOR, MALE, 40),
    _player(9170, "Stag Lord", WARRIOR, MALE, 40),
    _player(9201, "Oswin", RANGER, MALE, 41),
    _player(9202, "Hilda", WARRIOR, FEMALE, 30),
)
"""Who is in the realm's guilds, or comes into one that the player founds, and is met nowhere else."""

TRADERS = (_player(804, "Bram", WARRIOR, MALE, 36),)
"""Whose caravan is on the road, besides Ysolde's, which the player may rob."""

ROBBERS = (_player(805, "Snik", RANGER, MALE, 39), _player(806, "Red Hanna", WARRIOR, FEMALE, 44))
"""Who robs the player's caravan on its road, met by name in its log and nowhere else."""

PLAYERS = (*TOWNSFOLK, *DUELLISTS, *GUILDSFOLK, *TRADERS, *ROBBERS)
_BY_NAME = {role.name: role for role in PLAYERS}
assert len(_BY_NAME) == len(PLAYERS) == len({role.id for role in PLAYERS}), "one name and one id each"


def named(name):
    """The realm's player of that name; a feature names only those who are here."""
    return _BY_NAME[name]


def of_id(role_id):
    """The realm's player with that id, or None."""
    return next((role for role in PLAYERS if role.id == role_id), None)


@on("people")
def _everybody():
    return [role.name for role in PLAYERS]
