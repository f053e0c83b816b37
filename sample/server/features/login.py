"""The way from a connection into the game: the server, the validation and the roles."""

import asyncio
import random
import secrets

from sample.looks import Profession, Sex
from sample.server.features.accounts import CROWDED_SERVER, RELAYED_SERVER, Accounts
from sample.server.kit import *
from sample.server.service import HOST
from sample.world import MAPS, TOWN

MOST_ROLES = 3
NEUTRAL_NAMES = tuple(
    """Arden Ash Avery Blair Brook Eden Ellis Emery Finley Hollis Indigo Jordan Jules Kai Lane Lark Linden Marlow Morgan
    Quinn Rain Reese Remy Riley River Robin Rowan Sage Shay Skye Vale""".split()
)
"""The names proposed to a new player: the game asks for one before it says for which hero, so each is a name given to
a man and to a woman alike. Each is proposed only while a hero may be given it (`Naming`), and once all are taken, with
a number after it."""
NAME_LENGTH = 6
"""The most characters of a hero's name, as many as the game lets a player type for one."""
WAITING = 4
"""The result of a role list that tells a place in line."""
LINE_LENGTH, SECONDS_PER_PLACE = 5, 3
PING_SECONDS = 10
"""How often the game pings while it plays, by its own clock: in a replay, by the replay's time."""


class CheckCodes(dict[str, str]):
    """What an account's client must show, by account name."""


@dataclass
class Line:
    """A connection's way through the waiting line."""

    next_step: asyncio.TimerHandle = None
    passed: bool = False


def _account(player, name):
    if player.account != name:
        raise Refused("Please log in again.")
    return name


def _roles(player, server):
    return [role for role in realm.roles.values() if (role.account, role.server) == (player.account, server)]


def _own_role(player, role_id):
    role = realm.roles.get(role_id)
    if not role or role.account != player.account:
        raise Refused("There is no such role.")
    return role


@handles(0x1100, before_entry=True)
def ping(player, _request):
    emit("pinged", player)
    return Wire()


@handles(0x1048, before_entry=True)
def select_server(_player, request):
    _time, sign, server = request.u64(), request.str(), request.u32()
    _constants, _device, name = request.u16(), request.str(), request.str()
    request.bytes(14)  # server, platform, channel and build
    account = realm[Accounts].get(name)
    if not account or not sign or not secrets.compare_digest(account.sign.encode(), sign.encode()):
        raise Refused("Please log in again.")
    realm[CheckCodes][name] = realm.secret(secrets.token_hex(8))
    host = "localhost" if server == RELAYED_SERVER else HOST
    return Wire().str("", realm[CheckCodes][name]).u32(0, 0, 0).str(host).u16(realm.game_port)


@handles(0x200E, before_entry=True)
def validate(player, request):
    name, code = request.str(), request.str()
    if realm[CheckCodes].get(name) != code:
        raise Refused("Please log in again.")
    player.account = name
    return Wire()


def _role_entry(role):
    body = Wire().u32(role.id).u8(role.profession, role.sex).u16(role.level)
    return body.str(role.name, MAPS.get(role.map_id, TOWN).name).u8(0).str("").u32(role.gold)


def _advance_in_line(player, server, place):
    if place:
        player.send(0x2003, Wire().u32(place, place * SECONDS_PER_PLACE), WAITING)
        loop = asyncio.get_running_loop()
        player[Line].next_step = loop.call_later(SECONDS_PER_PLACE, _advance_in_line, player, server, place - 1)
    else:
        player[Line].passed = True
        player.send(0x2003, Wire().list16(map(_role_entry, _roles(player, server))))


@handles(0x2002, before_entry=True)
def list_roles(player, request):
    _account(player, request.str())
    server, _constant = request.u32(), request.u8()
    _advance_in_line(player, server, LINE_LENGTH if server == CROWDED_SERVER and not player[Line].passed else 0)


def people():
    """The names of those whom a player meets in the world, each whole and each word of it that is written as a name:
    the townsfolk of the maps, and those whom the features name (`people`)."""
    names = {spawn.name for place in MAPS.values() for spawn in place.npcs}
    names.update(name for named in emit("people") for name in named)
    return names | {word for name in names for word in name.split() if word.istitle()}


def _as_read(name):
    """A name as a player reads it: the case of its letters and the spaces about its words aside."""
    return " ".join(name.split()).casefold()


class Naming:
    """The rule of a hero's name, which role creation keeps and every proposal too: at most six characters, none that
    reads as someone's whom the player meets, and none that reads as another hero's."""

    def __init__(self):
        self.people = {_as_read(name) for name in people()}
        self.taken = {_as_read(role.name) for role in realm.roles.values()}

    def refusal(self, name):
        """Why a hero may not be given the name, or None."""
        if not name.strip():
            return "Please enter a name."
        if len(name) > NAME_LENGTH:
            return f"A name has at most {NAME_LENGTH} characters."
        if _as_read(name) in self.people:
            return "That name is too like someone's in the world."
        if _as_read(name) in self.taken:
            return "That name is taken."
        return None


def _proposals():
    """What may be proposed, in turns, the plainest first: the names of the list, then each of them with a number after
    it of one digit, of two, and so on, as far as the characters of a name allow."""
    yield NEUTRAL_NAMES
    for digits in range(1, NAME_LENGTH):
        numbers = range(10 ** (digits - 1), 10**digits)
        yield [f"{name}{number}" for name in NEUTRAL_NAMES if len(name) + digits <= NAME_LENGTH for number in numbers]


@dataclass
class Proposed:
    """The name last proposed to a connection."""

    name: str = None


def _after(last, names, free):
    """The first free name that follows the last one proposed in the order of its turn, and round again from its first:
    so each press of the game's button for another name brings another while there is one, every run the same."""
    following = names.index(last) + 1 if last in names else 0
    return next(name for name in [*names[following:], *names[:following]] if name in free)


@handles(0xD050, before_entry=True)
def propose_name(player, request):
    """One that a hero may be given, of the first turn that has one: at random, but in a quiet world, whose replays must
    meet the same hero every run, the next of the turn in its order."""
    request.u32()
    naming = Naming()
    for names in _proposals():
        if free := [name for name in names if not naming.refusal(name)]:
            last = player[Proposed].name
            player[Proposed].name = _after(last, names, set(free)) if realm.quiet else random.choice(free)
            return Wire().str(player[Proposed].name)
    raise Refused("Every name that could be proposed is taken: please type one of your own.")


@handles(0x2000, before_entry=True)
def create_role(player, request):
    server, account = request.u32(), _account(player, request.str())
    name, profession, sex = request.str(), known(request.u8(), Profession), known(request.u8(), Sex)
    request.bytes(14)  # nothing that the sample uses
    if refusal := Naming().refusal(name):
        raise Refused(refusal)
    if len(_roles(player, server)) >= MOST_ROLES:
        raise Refused("There is no room for another role.")
    role = Role(realm.new_id(), account, server, name, profession, sex, map_id=TOWN.id)
    realm.roles[role.id] = role
    emit("created", role)
    return Wire().u32(role.id)


@handles(0x2004, before_entry=True)
def delete_role(player, request):
    role, _server = _own_role(player, request.u32()), request.u32()
    del realm.roles[role.id]
    return Wire()


@handles(0x2029, before_entry=True)
def leave_line(player, _request):
    if player[Line].next_step:
        player[Line].next_step.cancel()
    return Wire()


@handles(0x2006, before_entry=True)
def enter_game(player, request):
    _account(player, request.str())
    request.bytes(request.left)  # the device, and which other players it wants to see
    role = _own_role(player, request.role_id)
    player.leave_game()
    if earlier := realm.player_of(role):
        earlier.leave_game()
        earlier.hang_up()
    player.role = role
    realm.players.add(player)
    player.send(0x2007)
    emit("entering_game", player)
    emit("entered_game", player)


@handles(0x2008, before_entry=True)
def exit_game(player, _request):
    player.leave_game()
    return Wire()


@handles(0x200A)
def go_offline(player, _request):
    player.leave_game()
