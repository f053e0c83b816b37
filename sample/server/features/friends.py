"""Friends and the blacklist, among the players and a few townsfolk whom the server plays."""

from sample.server.features import roster
from sample.server.features.roster import ANN, BORIN, CASS, TOWNSFOLK
from sample.server.kit import *

FRIENDS, BLACKLIST = 0, 1
ACCEPT = 3
LIST_LIMIT = 100


@dataclass
class Circle:
    """Role ids."""

    friends: list = field(default_factory=lambda: [BORIN.id, CASS.id])
    blacklist: list = field(default_factory=list)


def everybody():
    """The realm's players whom the server plays, then those in the game."""
    return [*roster.PLAYERS, *(player.role for player in realm.players)]


def find(role_id=0, name=""):
    return next((role for role in everybody() if role.id == role_id or role.name == name), None)


def friends_of(role):
    return [other for other in everybody() if other.id in role[Circle].friends]


@dataclass
class Asked:
    """Of a connection: the roles that have asked the player to be friends since he came into the game. Only an answer
    to one of them is taken, once, else anyone could make himself the friend of any role by answering an invitation
    that it never sent."""

    by: set = field(default_factory=set)


def invite(player, inviter):
    player[Asked].by.add(inviter.id)
    player.send(0xD00D, Wire().u32(inviter.id).str(inviter.name))


@handles(0x2200)
def add_to_list(player, request):
    _by_name, other, which = request.u8(), find(request.u32(), request.str()), request.u8()
    if other in (None, player.role):
        raise Refused("There is no such player.")
    if which == BLACKLIST:
        player.role[Circle].blacklist.append(other.id)
        return Wire().str(f"{other.name} is on your blacklist.")
    # A friend made already is asked nothing, and asks nothing in return: the game may offer to ask one whom it saw as
    # no friend before, as its dungeon's helper picked before they became friends.
    if other.id in player.role[Circle].friends:
        return Wire().str(f"{other.name} is your friend already.")
    if invited := realm.player_of(other):
        invite(invited, player.role)
    else:
        player.later(1, invite, player, other)  # townsfolk ask in return
    return Wire().str(f"You have invited {other.name}.")


@handles(0xD004)
def friend_list(player, request):
    """The friends or the blacklist, as they stand now: the one word on who is a friend, which the game asks of, the
    dungeon's last question among others. Nobody here is an enemy."""
    which, _always_one = request.u8(), request.u8()
    ids = {FRIENDS: player.role[Circle].friends, BLACKLIST: player.role[Circle].blacklist}.get(which, [])
    listed = [role for role_id in ids if (role := find(role_id))]

    def entry(role):
        online = realm.player_of(role) is not None or role in roster.PLAYERS
        line = Wire().u32(role.id).str(role.name).u8(online).str("").u8(role.profession).u16(role.level)
        return line.u8(role.sex).u32(0).u32(0).str("").u8(0).str("")

    return Wire().u8(which).list16(entry(role) for role in listed).u16(LIST_LIMIT)


@handles(0x2216)
def answer(player, request):
    reply, inviter_id = request.u8(), request.u32()
    try:
        player[Asked].by.remove(inviter_id)
    except KeyError:
        raise Refused("Nobody has asked you to be friends.") from None
    inviter = find(inviter_id)
    if not inviter or reply != ACCEPT:
        return Wire().str("You have declined.")
    for role, other in ((player.role, inviter), (inviter, player.role)):
        if other.id not in role[Circle].friends:
            role[Circle].friends.append(other.id)
    return Wire().str(f"You and {inviter.name} are friends.")


@handles(0x220A)
def nearby(player, _request):
    def line(role):
        shunned = role.id in player.role[Circle].blacklist
        return Wire().u32(role.id).str(role.name).u16(role.level).u8(role.profession, role.sex).str("").u8(0, shunned)

    about = [*TOWNSFOLK, *(other.role for other in realm.players)]
    return Wire().list16(line(role) for role in about if role is not player.role)


def caravan_helpers(player, _request):
    """Cass is always busy."""
    return Wire().list16(
        Wire().u32(role.id).str(role.name).u8(role.profession).u16(role.level).u8(role.sex, role is CASS)
        for role in friends_of(player.role)
    )


handles(0x6A11, reply=0xD080)(caravan_helpers)
handles(0xD089)(caravan_helpers)


@handles(0x430D)
def dungeon_helpers(player, _request):
    """Townsfolk who are not friends yet come along too, marked 0, and may be asked to be friends afterwards."""
    friends = friends_of(player.role)
    strangers = [role for role in TOWNSFOLK if role not in friends]
    return Wire().list8(
        Wire().u32(role.id).u8(role.profession).u16(role.level).u8(role.sex).str(role.name).u8(friend).u16(0)
        for friend, roles in ((1, friends), (0, strangers))
        for role in roles
    )
