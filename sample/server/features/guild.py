"""Guilds: two that the player can apply to, and one that he founds; their members, applications, notice,
contributions, skills, log and workshop, its wars and alliances with the other guilds, its fortress and stronghold
battles on the ruined court, and a war drill on the guild's grounds."""

import time

from sample.looks import ITEM_ICONS
from sample.server.features.bags import Bag, Item, kind
from sample.server.features.friends import find
from sample.server.features.roster import PLAYERS, named
from sample.server.features.role import Standing
from sample.server.features.maps import go_back
from sample.server.kit import *
from sample.server.realm import ProfessionId, SexId
from sample.server.stage import OPEN_TO_FIGHT, Npc, Stage
from sample.world import WALLED_COURT

LEADER, DEPUTY, ELDER, MEMBER = range(4)
RANKS = {LEADER: "Leader", DEPUTY: "Deputy", ELDER: "Elder", MEMBER: "Member"}
INVITE, REMOVE, NOTICE, PROMOTE, APPLICATIONS, DIPLOMACY, GIVE_UP = 0x1, 0x2, 0x4, 0x8, 0x80, 0x200, 0x400
RIGHTS = {
    LEADER: INVITE | REMOVE | NOTICE | PROMOTE | APPLICATIONS | DIPLOMACY | GIVE_UP,
    DEPUTY: INVITE | REMOVE | NOTICE | PROMOTE | APPLICATIONS,
    ELDER: INVITE | APPLICATIONS,
    MEMBER: 0,
}
MAY_APPLY, APPLIED = 0, 1
FOUNDING_PRICE, EMBLEMS, MOST_MEMBERS = 500, 6, 30
FOUNDING_GIFT = 25_000
"""The treasury of a new guild."""
ACCEPTED, LEFT = 7, 3
"""Reasons of a change of the player's guild."""
CONTRIBUTIONS = 3
GOLD_GIFT, DIAMOND_GIFT = (10_000, 1_000, 100), (20, 2_000, 300)
"""What one contribution costs, gives the treasury and gives the player."""
ANSWER_SECONDS = 2


@dataclass
class Member:
    id: int
    name: str
    level: U8
    profession: ProfessionId
    sex: SexId
    rank: Annotated[int, within(RIGHTS)] = MEMBER
    online: bool = True
    location: str = "Emberwatch"
    contribution: int = 0


@dataclass
class Guild:
    id: int
    name: str
    icon: Annotated[int, within(range(1, EMBLEMS + 1))]
    """The emblem, from 1; the client is sent the one before it, as the number of its picture."""
    level: U8 = 1
    experience: int = 0
    money: int = 0
    bulletin: str = ""
    members: dict = field(default_factory=dict)
    applicants: dict = field(default_factory=dict)
    log: list = field(default_factory=list)
    """Each event as its wire form after the date: a list of (kind, date, body)."""
    relations: dict = field(default_factory=dict)
    """By the other guild's id: its status and when that ends (0 for never)."""
    alliance_requests: list = field(default_factory=list)
    """The ids of the guilds that ask this one for an alliance."""
    free_war_at: MOMENT = 0
    strongholds: dict = field(default_factory=dict)
    """The stronghold phase: "applied" (a stronghold id), "fight_at" and "held" (stronghold ids)."""
    fortresses: dict = field(default_factory=dict)
    """By kind: its level and when its raising ends (0 when it is not being raised)."""

    def note(self, kind, body):
        self.log.append((kind, time.strftime("%m-%d %H:%M"), body))


NEIGHBOURS = ((3, "Falcons", 2, 4), (4, "Wolves", 3, 3), (5, "Stags", 5, 2))
"""The other guilds of the realm: id, name, emblem and level."""


def _member(role, rank=MEMBER, online=True):
    """A guild's member as he is: a player in the game, or one of the realm's, with the figures that he has
    everywhere."""
    return Member(role.id, role.name, role.level, role.profession, role.sex, rank, online)


def _townsfolk(guild, *people):
    for name, rank, online in people:
        role = named(name)
        guild.members[role.id] = _member(role, rank, online)


FOUNDERS_COMPANY = (("Tamsin", ELDER, True), ("Oswin", MEMBER, False), ("Brannoc", MEMBER, True))
FIRST_APPLICANTS = {named(name).id: name for name in ("Garrick", "Hilda")}
"""Who is in a guild that the player founds, and who asks to join it, from the start."""


@dataclass
class Guilds:
    by_id: dict = field(default_factory=dict)

    def __post_init__(self):
        ravens = Guild(7001, "Ravens", 1, level=3, experience=1200, money=48_000, bulletin="Hunt at dawn.")
        _townsfolk(ravens, ("Corvin", LEADER, True), ("Mira", ELDER, False), ("Dunstan", MEMBER, True))
        owls = Guild(7002, "Owls", 4, level=2, money=9_000, bulletin="Quiet hours after dusk.")
        _townsfolk(owls, ("Hoot", LEADER, False), *[(f"Owl {n}", MEMBER, False) for n in range(1, MOST_MEMBERS)])
        others = [Guild(7000 + number, name, icon, level=level) for number, name, icon, level in NEIGHBOURS]
        for other in others:
            _townsfolk(other, (f"{other.name[:-1]} Lord", LEADER, True))
        self.by_id.update({guild.id: guild for guild in (ravens, owls, *others)})


@on("loaded")
def members_as_the_roster_has_them():
    """A world written before the roster keeps its guilds' members with the figures that they had then, some under
    other ids, which may be another's now. As the world is read, each member who is one of the realm's players whom
    the server plays, told by his name, takes his id and figures from the roster, keeping his place in the list, his
    rank, his contribution, where he is and whether he is in the game; a player's own role is left as it is. This is
    done before the world is written at the start, so that a disk with no room for it is told then, and the first
    request on a disk that filled since is refused for nothing of this."""
    by_name = {role.name: role for role in PLAYERS}
    for guild in realm[Guilds].by_id.values():
        members = {}
        for key, member in guild.members.items():
            player = realm.roles.get(key)
            role = None if player and player.name == member.name else by_name.get(member.name)
            if role:
                kept = member
                member = _member(role, kept.rank, kept.online)
                member.location, member.contribution = kept.location, kept.contribution
            members[member.id] = member
        if members != guild.members:
            guild.members = members


@dataclass
class Workshop:
    refreshes: int = 0
    bought: set = field(default_factory=set)
    renews_at: MOMENT = 0


@dataclass
class Contributions(Daily):
    daily = ("made",)
    """Of the `CONTRIBUTIONS` that a day allows."""

    made: U8 = 0


@dataclass
class GuildSkills:
    levels: dict = field(default_factory=dict)


@dataclass
class Invitations:
    """Of a connection: the guilds that have asked the player in since he came into the game, each with the member who
    asked, as (guild id, role id). Only an answer to one of them is taken, else anyone could join any guild by
    answering an invitation that nobody sent."""

    asked: set = field(default_factory=set)


SKILLS = {
    1: ("Rallying Cry", 1, 0, 0, "Rank {0} of the guild's war cry: it shows your service and adds nothing in battle."),
    2: ("Stone Wall", 2, 0, 0, "Rank {0} of the guild's shield drill: it shows your service and adds no defence."),
    3: ("Field Dressing", 3, 0, 0, "Rank {0} of the guild's healing lore: it shows your service and heals nothing."),
    4: ("Quick Step", 4, 0, 0, "Rank {0} of the guild's marching drill: it shows your service and adds no speed."),
}
"""By id: name, icon, kind, cycle and description. A skill's level is the player's own and lasts, raised with his
contribution; none acts in play, since nothing that the game sends or is sent says when one would, and its words say so
rather than tell of a bonus or a heal by the day that never comes."""
GOODS = [
    kind(2951, "Guild Potion", "great_health_potion", type=2, quality=1, description="Brewed for the guild's own."),
    kind(2952, "Guild Elixir", "purple_potion", type=2, quality=2, description="The guild's strongest brew."),
    kind(2953, "Banner Scroll", "banner_scroll_blue", quality=2, description="Bears the guild's colours into battle."),
    kind(2954, "Raven Feather", "raven_feather", quality=1, description="Black as the guild's messengers."),
    kind(2955, "Hall Key", "key", quality=3, description="Opens the guild hall's inner rooms."),
    kind(2956, "Old Tome", "book", quality=2, description="The guild's history, in a faded hand."),
    kind(2957, "Ember Crystal", "ember_crystal", quality=1, description="Still warm from the forge's fire."),
    kind(2958, "Owl Charm", "owl", quality=3, description="Said to keep its bearer watchful."),
    kind(2959, "Silver Ring", "silver_ring", quality=2, description="A plain band that the guild gives its own."),
    kind(2960, "Powder Keg", "dynamite", quality=1, description="For the guild's sieges. Keep it from the fire."),
]
OFFERS, RENEWAL_SECONDS = 8, 3 * 3600 + 125
HONOUR, GOLD, DIAMONDS = range(3)
TARGETS = (
    (1, "Take the bridge", 0, 3),
    (2, "Hold the mill", 0, 1),
    (3, "Guard the banner", 2, 5),
)
NEXT_TARGET = (1, "Hold the bridge", 0, 2)


def _own(player):
    """The player's guild and his member record, or a refusal."""
    standing = player.role[Standing]
    guild = realm[Guilds].by_id.get(standing.guild_id)
    if not guild or player.role.id not in guild.members:
        raise Refused("You are in no guild.")
    return guild, guild.members[player.role.id]


def _membership(guild, member):
    return Wire().u64(guild.id).str(guild.name).u8(member.rank).u32(RIGHTS[member.rank]).str(RANKS[member.rank])


def _join(role, guild, rank):
    member = guild.members[role.id] = _member(role, rank)
    standing = role[Standing]
    standing.guild_id, standing.guild_name = guild.id, guild.name
    standing.guild_rank, standing.guild_rights, standing.guild_rank_name = rank, RIGHTS[rank], RANKS[rank]
    guild.note(3, Wire().str(role.name).u8(len(guild.members) - 1))
    for other in realm[Guilds].by_id.values():
        other.applicants.pop(role.id, None)
    return member


def _leave(player):
    role = player.role
    guild = realm[Guilds].by_id.get(role[Standing].guild_id)
    if guild:
        guild.members.pop(role.id, None)
        guild.note(4, Wire().str(role.name).u8(len(guild.members) - 1))
    standing = role[Standing]
    standing.guild_id, standing.guild_name, standing.guild_rank_name = 0, "", ""
    standing.guild_rank = standing.guild_rights = 0


@on("guild_fellows")
def _fellows(role):
    guild = realm[Guilds].by_id.get(role[Standing].guild_id)
    return set(guild.members) if guild and role.id in guild.members else None


# Finding and founding


@handles(0x3802, reply=0xD06E)
def search(player, request):
    request.u16(), request.u8(), request.u16()
    words = request.str().lower()
    found = [guild for guild in realm[Guilds].by_id.values() if words in guild.name.lower()]

    def row(guild):
        status = APPLIED if player.role.id in guild.applicants else 2 if len(guild.members) >= MOST_MEMBERS else 0
        body = Wire().u64(guild.id).str(guild.name).u8(guild.icon - 1, guild.level)
        return body.u16(len(guild.members), MOST_MEMBERS).u8(status)

    return Wire().u16(1 if found else 0, 1).list16(map(row, found))


@handles(0x3806)
def apply(player, request):
    guild = realm[Guilds].by_id.get(request.u64())
    if not guild:
        raise Refused("That guild is gone.")
    if player.role[Standing].guild_id:
        raise Refused("You are in a guild already.")
    guild.applicants[player.role.id] = player.role.name
    player.later(ANSWER_SECONDS, _take_in, player, guild)
    return Wire().u64(guild.id).u8(APPLIED)


def _take_in(player, guild):
    if player.role[Standing].guild_id or player.role.id not in guild.applicants:
        return
    member = _join(player.role, guild, MEMBER)
    player.send(0x38F6, _membership(guild, member).u8(ACCEPTED, guild.icon - 1))


@handles(0x38FE)
def founding_terms(_player, _request):
    return Wire().u8(EMBLEMS).u32(FOUNDING_PRICE)


@handles(0x3800)
def found(player, request):
    name, icon = request.str().strip(), request.u8()
    if player.role[Standing].guild_id:
        raise Refused("You are in a guild already.")
    if not name or any(guild.name == name for guild in realm[Guilds].by_id.values()):
        raise Refused("That name is taken.")
    pay(player, diamonds=FOUNDING_PRICE)
    guild = Guild(realm.new_id(), name, icon % EMBLEMS + 1, money=FOUNDING_GIFT, bulletin="Welcome, all.")
    realm[Guilds].by_id[guild.id] = guild
    # The founder is the guild's first member, and his company join after him, each with his place in the log.
    member = _join(player.role, guild, LEADER)
    for fellow in FOUNDERS_COMPANY:
        _townsfolk(guild, fellow)
        guild.note(3, Wire().str(fellow[0]).u8(len(guild.members) - 1))
    guild.applicants.update(FIRST_APPLICANTS)
    _neighbourhood(guild)
    guild.fortresses = {HALL: [1, 0], WORKSHOP: [1, time.time() + WORKSHOP_RAISING], TREASURY: [1, 0]}
    guild.note(1, Wire().u8(guild.level))
    return _membership(guild, member).u8(guild.icon - 1)


@handles(0xD06A)
def leader(_player, request):
    guild = realm[Guilds].by_id.get(request.u64())
    if not guild:
        raise Refused("That guild is gone.")
    return Wire().u32(next(m.id for m in guild.members.values() if m.rank == LEADER))


# The guild's window


@handles(0x3824, reply=0xD068)
def information(player, _request):
    guild, member = _own(player)
    made = player.role[Contributions].made
    body = (
        Wire().u64(guild.id).str(guild.name).u8(guild.icon - 1, guild.level).u32(guild.experience, 1000 * guild.level)
    )
    body.u16(len(guild.members), MOST_MEMBERS).u32(guild.money).u8(member.rank).str(RANKS[member.rank])
    return body.u32(member.contribution).u8(made, CONTRIBUTIONS).str(guild.bulletin)


@handles(0x3814)
def notice(player, request):
    guild, member = _own(player)
    text = request.str()
    if not RIGHTS[member.rank] & NOTICE:
        raise Refused("Only the guild's officers may change its notice.")
    guild.bulletin = text.strip()[:80]
    return Wire().str(guild.bulletin)


@handles(0x3872)
def visit_grounds(player, _request):
    """There are no grounds in the sample: a visit starts the war drill."""
    _own(player)
    player.send(0x38A0, Wire().list8(Wire().u32(t).str(desc).u32(now, most) for t, desc, now, most in TARGETS))
    player.later(3, player.send, 0x38A1, Wire().u32(1, 2, 3))
    player.later(
        6,
        player.send,
        0x38A2,
        Wire().u32(*NEXT_TARGET[:1]).str(NEXT_TARGET[1]).u32(*NEXT_TARGET[2:]).u8(0).str("A worthy start.").u32(1, 5),
    )
    return Wire()


@handles(0x3874)
def leave_grounds(_player, _request):
    return Wire()


@handles(0x38A3)
def where_is_the_target(_player, _request):
    return Wire().u32(20, 12)


@handles(0x382A)
def contribution_terms(player, _request):
    _own(player)
    (gold, gold_treasury, gold_own), (gems, gem_treasury, gem_own) = GOLD_GIFT, DIAMOND_GIFT
    body = Wire().u8(player.role[Contributions].made, CONTRIBUTIONS)
    return body.u32(gold, gold_own, gold_treasury, gems, gem_own, gem_treasury)


@handles(0x3846)
def contribute(player, request):
    guild, member = _own(player)
    price, treasury, own = DIAMOND_GIFT if request.u8() == 1 else GOLD_GIFT
    if player.role[Contributions].made >= CONTRIBUTIONS:
        raise Refused("No contributions are left today.")
    pay(player, **({"diamonds": price} if price == DIAMOND_GIFT[0] else {"gold": price}))
    player.role[Contributions].made += 1
    guild.money += treasury
    member.contribution += own
    guild.note(5, Wire().u8(1 if price == DIAMOND_GIFT[0] else 0).str(member.name).u8(member.rank).u32(price))
    return Wire()


# Members


def _member_record(player, member):
    friend = 0
    return (
        Wire()
        .u32(member.id)
        .str(member.name)
        .u8(member.level, member.profession, member.sex, member.online)
        .str(member.location if member.online else "Away")
        .u8(member.rank)
        .u32(RIGHTS[member.rank])
        .str(RANKS[member.rank])
        .u8(friend)
        .u32(member.contribution)
    )


@handles(0x380A, reply=0xD06D)
def members(player, request):
    request.u16(), request.u8(), request.u16()
    guild, _member = _own(player)
    ordered = sorted(guild.members.values(), key=lambda member: member.rank)
    body = Wire().u32(len(guild.applicants)).u16(1, 1)
    return body.list16(_member_record(player, member) for member in ordered)


def _other(guild, role_id):
    if role_id not in guild.members:
        raise Refused("That player is not in the guild.")
    return guild.members[role_id]


def _change(member):
    return Wire().u32(member.id).u8(member.rank).u32(RIGHTS[member.rank]).str(RANKS[member.rank])


@handles(0x380E)
def change_rank(player, request):
    guild, me = _own(player)
    other, up = _other(guild, request.u32()), request.u8() == 1
    if not RIGHTS[me.rank] & PROMOTE or other.rank <= me.rank:
        raise Refused("You may not do that.")
    rank = max(me.rank + 1, other.rank - 1) if up else min(MEMBER, other.rank + 1)
    if rank == other.rank:
        raise Refused("That is as far as it goes.")
    other.rank = rank
    guild.note(6, Wire().u8(0 if up else 1).str(other.name).str("").u8(rank))
    return Wire().list16([_change(other)])


@handles(0x3816)
def expel(player, request):
    guild, me = _own(player)
    other = _other(guild, request.u32())
    if not RIGHTS[me.rank] & REMOVE or other.rank <= me.rank:
        raise Refused("You may not do that.")
    del guild.members[other.id]
    guild.note(7, Wire().str(other.name))
    return Wire().u32(other.id)


@handles(0x3812)
def hand_over(player, request):
    guild, me = _own(player)
    other = _other(guild, request.u32())
    if me.rank != LEADER:
        raise Refused("Only the leader may hand the guild over.")
    other.rank, me.rank = LEADER, DEPUTY
    standing = player.role[Standing]
    standing.guild_rank, standing.guild_rights, standing.guild_rank_name = me.rank, RIGHTS[me.rank], RANKS[me.rank]
    return _change(other).u8(me.rank).u32(RIGHTS[me.rank]).str(RANKS[me.rank])


@handles(0x380C)
def leave(player, _request):
    guild, me = _own(player)
    if me.rank == LEADER and len(guild.members) > 1:
        for other in guild.members.values():
            if other is not me:
                other.rank = LEADER
                break
    _leave(player)
    return Wire()


@handles(0x381F)
def applications(player, _request):
    guild, _me = _own(player)
    return Wire().list16(Wire().u32(role_id).str(name) for role_id, name in guild.applicants.items())


def _applicant(role_id, name):
    """Who asked to join under that id and name: a player's role, whether he is in the game or not, or one of the
    realm's whom the server plays. A world written before those had the ids that they have now keeps their
    applications under others, which may be another's now: the name tells who asked."""
    role = realm.roles.get(role_id) or find(role_id)
    if role and role.name == name:
        return role
    return find(name=name)


@handles(0x3821)
def answer_application(player, request):
    guild, me = _own(player)
    role_id, takes = request.u32(), request.u8() == 1
    if not RIGHTS[me.rank] & APPLICATIONS:
        raise Refused("You may not do that.")
    if role_id not in guild.applicants:
        raise Refused("That application has been withdrawn.")
    applicant = _applicant(role_id, guild.applicants[role_id])
    if takes and not applicant:
        raise Refused(f"{guild.applicants[role_id]} is not in the realm.")
    guild.applicants.pop(role_id)
    if takes and applicant.id in realm.roles:
        _join(applicant, guild, MEMBER)
    elif takes:
        # One of the realm's players whom the server plays, with the figures that he has everywhere else.
        guild.members[applicant.id] = _member(applicant)
        guild.note(3, Wire().str(applicant.name).u8(len(guild.members) - 1))
    player.send(0xD06C, Wire().u32(len(guild.applicants)))
    return Wire().u32(role_id)


_MARKUP_SIGNS = str.maketrans({"<": "\u2039", ">": "\u203a", "|": "\u00a6"})
"""The game's markup has no escape: a name that players chose keeps its look in it with these signs in place of the
markup's own, which would otherwise open or close a span (a guild named "Ravens <3" left the whole question shown as
markup) or give the span words of its own."""


def _as_text(name):
    return name.translate(_MARKUP_SIGNS)


@handles(0x381D)
def invite(player, request):
    guild, me = _own(player)
    name = request.str().strip()
    if not RIGHTS[me.rank] & INVITE:
        raise Refused("You may not invite anybody.")
    if not name:
        raise Refused("Whom do you want to invite?")
    if any(member.name == name for member in guild.members.values()):
        raise Refused(f"{name} is in the guild already.")
    if invited := realm.player_of(find(name=name)):
        # The guild's name is a link, which the game names "addlegion".
        words = f"{_as_text(player.role.name)} asks you to join <color=0x6AA4EE|link=addlegion|{_as_text(guild.name)}>."
        invited[Invitations].asked.add((guild.id, player.role.id))
        invited.send(0x38F7, Wire().u64(guild.id).u32(player.role.id).str(words))
    return Wire()


@handles(0x384C)
def answer_invitation(player, request):
    guild_id, inviter, joins = request.u64(), request.u32(), request.u8() == 1
    try:
        player[Invitations].asked.remove((guild_id, inviter))
    except KeyError:
        raise Refused("Nobody has asked you into that guild.") from None
    guild = realm[Guilds].by_id.get(guild_id)
    if joins and guild and not player.role[Standing].guild_id:
        member = _join(player.role, guild, MEMBER)
        player.send(0x38F6, _membership(guild, member).u8(ACCEPTED, guild.icon - 1))
    return Wire()


# Skills, log and workshop


def _skill(player, guild, skill_id):
    name, icon, kind_of, cycle, words = SKILLS[skill_id]
    level = player.role[GuildSkills].levels.get(skill_id, 1)
    status = 3 if level >= guild.level + 2 else 0
    markup = f'<font color="FFE8DCC8" size="20">{words.format(level)}</font>'
    return name, icon, kind_of, cycle, markup, level, status, 50 * (level + 1)


@handles(0x3852)
def skills(player, _request):
    guild, me = _own(player)

    def entry(skill_id):
        name, icon, kind_of, cycle, words, level, status, cost = _skill(player, guild, skill_id)
        return Wire().u32(skill_id, icon).str(name).u8(level, kind_of, cycle).str(words).u32(cost).u8(status)

    return Wire().u32(me.contribution).list8(map(entry, SKILLS))


@handles(0x3866)
def raise_skill(player, request):
    guild, me = _own(player)
    skill_id = request.u32()
    if skill_id not in SKILLS:
        raise Refused("There is no such skill.")
    *_, level, status, cost = _skill(player, guild, skill_id)
    if status != 0 or me.contribution < cost:
        raise Refused("Your contribution is not enough.")
    me.contribution -= cost
    player.role[GuildSkills].levels[skill_id] = level + 1
    guild.note(9, Wire().str(me.name).u8(level))
    _name, _icon, kind_of, cycle, words, level, status, cost = _skill(player, guild, skill_id)
    return Wire().u32(me.contribution, skill_id).u8(kind_of, cycle, level).str(words).u8(status).u32(cost)


@handles(0x389E, reply=0xD09A)
def log(player, _request):
    guild, _me = _own(player)
    return Wire().list8(Wire().u8(kind).str(date).add(body) for kind, date, body in guild.log[-255:])


def _offer(workshop):
    return [GOODS[(workshop.refreshes * 3 + slot) % len(GOODS)] for slot in range(OFFERS)]


def _price(slot):
    return (HONOUR, GOLD, DIAMONDS)[slot % 3], (50, 2_000, 20)[slot % 3] * (1 + slot // 3)


def _offers(player):
    guild, me = _own(player)
    workshop = player.role[Workshop]
    if time.time() >= workshop.renews_at:
        workshop.refreshes, workshop.bought = workshop.refreshes + 1, set()
        workshop.renews_at = time.time() + RENEWAL_SECONDS
    goods = []
    for slot, what in enumerate(_offer(workshop)):
        cost_type, price = _price(slot)
        body = Wire().u16(slot).u32(what.id, ITEM_ICONS[what.icon]).u8(what.quality).u16(1).u8(0).str(what.name)
        goods.append(body.u8(slot in workshop.bought, cost_type).u32(price))
    left = max(0, round(workshop.renews_at - time.time()))
    return Wire().u8(guild.level).u32(left, 100, me.contribution).list16(goods)


@handles(0x387B, reply=0x387C)
def workshop(player, _request):
    return _offers(player)


@handles(0x3881, reply=0x387C)
def renew_workshop(player, request):
    by_hand, _npc = request.u8() == 1, request.u64()
    if by_hand:
        player.role[Workshop].renews_at = 0
    return _offers(player)


@handles(0x387D)
def ware(player, request):
    slot = request.u16()
    what = _offer(player.role[Workshop])[slot % OFFERS]
    cost_type, price = _price(slot)
    return Item(what.id, id=0).detail(Wire().u8(3, cost_type).u32(price))


@handles(0x387F, reply=0x3880)
def buy(player, request):
    slot, _npc = request.u16(), request.u64()
    _guild, me = _own(player)
    workshop = player.role[Workshop]
    if slot in workshop.bought or slot >= OFFERS:
        raise Refused("That has been sold.")
    cost_type, price = _price(slot)
    if cost_type == HONOUR:
        if me.contribution < price:
            raise Refused("Your contribution is not enough.")
        me.contribution -= price
    else:
        pay(player, **({"gold": price} if cost_type == GOLD else {"diamonds": price}))
    player.role[Bag].give(player, _offer(workshop)[slot])
    workshop.bought.add(slot)
    return Wire().u16(slot).u32(me.contribution)


# Diplomacy

PEACE, WAR, ALLIED, AFTER_WAR, ASKED = range(5)
DECLARE, ASK, ACCEPT, REFUSE, STOP, CHECK = range(1, 7)
WAR_SECONDS, ALLIANCE_SECONDS, WAR_PAUSE_SECONDS = 95, 2 * 86400, 3600
MOST_ALLIANCES = 2
PEACE_TOKEN, WAR_BANNER = ("Peace Token", 1, 2), ("War Banner", 1, 3)
"""What stopping a war and declaring one early take: name, count and quality. The guild has neither, so it pays."""
EARLY_WAR_PRICE, PEACE_PRICE = 50, 30


def _neighbourhood(guild):
    """A new guild's standing: at war with the Owls, allied with the Falcons, and asked by two more."""
    guild.relations = {7002: (WAR, time.time() + WAR_SECONDS), 7003: (ALLIED, time.time() + ALLIANCE_SECONDS)}
    guild.alliance_requests = [7004, 7005]


def _relation(guild, other_id):
    status, ends = guild.relations.get(other_id, (PEACE, 0))
    if ends and ends <= time.time():
        status, ends = (AFTER_WAR if status == WAR else PEACE), 0
        guild.relations[other_id] = (status, ends)
    return status, ends


@handles(0x3876, reply=0xD06F)
def diplomacy(player, request):
    request.u16(), request.u8(), request.u16()
    words = request.str().lower()
    guild, _me = _own(player)
    others = [other for other in realm[Guilds].by_id.values() if other is not guild and words in other.name.lower()]

    def row(other):
        status, ends = _relation(guild, other.id)
        left = max(0, round(ends - time.time())) if ends else 0
        return Wire().u64(other.id).u32(other.icon - 1).str(other.name).u8(other.level, status).u32(left)

    allies = sum(1 for other_id in guild.relations if _relation(guild, other_id)[0] == ALLIED)
    free_war = max(0, round(guild.free_war_at - time.time()))
    body = Wire().u16(1 if others else 0, 1).list32(map(row, others)).u32(len(guild.alliance_requests))
    body.u8(allies, MOST_ALLIANCES).u32(free_war)
    for name, count, quality in (PEACE_TOKEN, WAR_BANNER):
        body.str(name).u8(count, quality)
    return body.u16(0, EARLY_WAR_PRICE, 0, PEACE_PRICE)


@handles(0x3878)
def diplomatic_act(player, request):
    act, other_id, paid = request.u8(), request.u64(), request.u8() == 1
    guild, me = _own(player)
    other = realm[Guilds].by_id.get(other_id)
    if not other or other is guild:
        raise Refused("That guild is gone.")
    if not RIGHTS[me.rank] & DIPLOMACY:
        raise Refused("Only the guild's leader deals with other guilds.")
    status, _ends = _relation(guild, other_id)
    breaks = False
    if act == CHECK:
        breaks = status == ALLIED
    elif act == DECLARE:
        if status == WAR:
            raise Refused("Your guilds are at war already.")
        if guild.free_war_at > time.time():
            if not paid:
                raise Refused("Your guild cannot declare war again yet.")
            pay(player, diamonds=EARLY_WAR_PRICE)
        guild.relations[other_id] = (WAR, time.time() + WAR_SECONDS)
        guild.free_war_at = time.time() + WAR_PAUSE_SECONDS
        guild.note(8, Wire().u8(0).str(guild.name, other.name))
    elif act == ASK:
        if status in (WAR, ALLIED):
            raise Refused("Make peace first.")
        guild.relations[other_id] = (ASKED, 0)
    elif act in (ACCEPT, REFUSE):
        if other_id not in guild.alliance_requests:
            raise Refused("That request has been withdrawn.")
        guild.alliance_requests.remove(other_id)
        if act == ACCEPT:
            guild.relations[other_id] = (ALLIED, time.time() + ALLIANCE_SECONDS)
            guild.note(8, Wire().u8(2).str(guild.name, other.name))
    elif act == STOP:
        if status != WAR:
            raise Refused("Your guilds are not at war.")
        if not paid:
            raise Refused("Making peace has its price.")
        pay(player, diamonds=PEACE_PRICE)
        guild.relations[other_id] = (AFTER_WAR, 0)
        guild.note(8, Wire().u8(1).str(guild.name, other.name))
    else:
        raise Refused("The heralds do not understand.")
    return Wire().u64(other_id).u8(breaks)


@handles(0x387A, reply=0xD070)
def alliance_requests(player, _request):
    guild, _me = _own(player)
    askers = [realm[Guilds].by_id[other_id] for other_id in guild.alliance_requests]
    return Wire().list32(Wire().u32(other.icon - 1).u64(other.id).str(other.name) for other in askers)


# Fortresses

HALL, WORKSHOP, TREASURY = range(3)
MAY_RAISE, RAISING, HELD_BACK, NOT_YET, FULL = range(5)
RAISING_SECONDS, WORKSHOP_RAISING, HIGHEST_LEVEL = 8, 40, 5
FORTRESS_NOTES = {
    HALL: "The heart of the guild, first to be raised.",
    WORKSHOP: "Its level sets the goods on offer.",
    TREASURY: "Guards the money of the guild.",
}
GUILD_MASTER = "Guild Master Orrin"
GUILD_MASTER_FUNCTIONS = (6, 10, 22)
"""The strongholds, the workshop and the fortresses."""


@on("entered_map")
def mark_guild_master(player):
    for npc in player.hero.stage.all(Npc):
        if npc.name == GUILD_MASTER:
            player.send(0x900C, Wire().u64(npc.id).u32(sum(1 << (f - 3) for f in GUILD_MASTER_FUNCTIONS)))


def _fortress(guild, kind):
    level, ends = guild.fortresses.setdefault(kind, [1, 0])
    if ends and ends <= time.time():
        level, ends = level + 1, 0
        guild.fortresses[kind] = [level, ends]
        guild.note(2, Wire().u8(kind, level))
    cost = (5_000, 8_000, 30_000)[kind] * level
    if ends:
        status, seconds = RAISING, ends - time.time()
    elif level >= HIGHEST_LEVEL:
        status, seconds = FULL, 0
    elif kind != HALL and level >= _fortress(guild, HALL)[1]:
        status, seconds = NOT_YET, RAISING_SECONDS
    else:
        status, seconds = MAY_RAISE, RAISING_SECONDS
    need = "" if status != NOT_YET else "Raise the hall first."
    body = Wire().u8(kind, status, level).u32(max(0, round(seconds)), cost).str(need).u32(1000 * level)
    return body, level, status, cost


@handles(0x386C, reply=0x386D)
def fortresses(player, request):
    request.u64()
    guild, _me = _own(player)
    rows = [_fortress(guild, kind)[0].str(FORTRESS_NOTES[kind]) for kind in (HALL, WORKSHOP, TREASURY)]
    return Wire().u32(guild.experience, guild.money).list8(rows)


@handles(0x386E, reply=0x386F)
def raise_fortress(player, request):
    kind, _opener = request.u8(), request.u64()
    guild, me = _own(player)
    if kind not in FORTRESS_NOTES:
        raise Refused("There is no such fortress.")
    if me.rank > DEPUTY:
        raise Refused("Only the leader and the deputy raise fortresses.")
    _body, level, status, cost = _fortress(guild, kind)
    if status != MAY_RAISE:
        raise Refused("That fortress cannot be raised now.")
    if guild.money < cost:
        raise Refused("The treasury is short of money.")
    guild.money -= cost
    guild.fortresses[kind] = [level, time.time() + RAISING_SECONDS]
    return Wire().u32(guild.money).add(_fortress(guild, kind)[0]).u32(guild.experience)


# Fortress battles

OWN, OPPONENT, ALLY = range(3)
BATTLE_SECONDS, SIDES_SECONDS, RESULT_SECONDS = 180, 1, 5
FORTRESS_BATTLE_MAP, STRONGHOLD_BATTLE_MAP = 18, 17
ATTACKERS, DEFENDERS = 0, 1
BATTLE_SIDES = (14, 9)
"""The fighters of each side."""
FORTRESS_GOALS = (("Gate", 3, 3), ("Tower", 3, 2), ("Keep", 2, 1))
"""Each goal of a fortress battle: its name, its stars and those earned."""


def _battle_guilds(guild):
    owls, wolves, falcons = (realm[Guilds].by_id[other_id] for other_id in (7002, 7004, 7003))
    return (
        (guild, OWN, (3, 20), (5, 20), 0),
        (owls, OPPONENT, (20, 20), (8, 20), 0),
        (wolves, OPPONENT, (6, 20), (4, 20), 0),
        (falcons, ALLY, (0, 0), (12, 20), 1),
    )


@handles(0x38B3, reply=0x38B4)
def fortress_battles(player, _request):
    guild, _me = _own(player)

    def row(other, side, present, defence, closed):
        body = Wire().u64(other.id).str(other.name).u16(other.level).u8(side, other.icon)
        return body.u32(*present, *defence).u8(closed)

    return Wire().list16(row(*entry) for entry in _battle_guilds(guild)).u32(0, 0)


@handles(0x38B1)
def enter_fortress_battle(player, request):
    """The battle is fought on the ruined court: its clock and its two sides show, and its result follows."""
    guild, me = _own(player)
    other = realm[Guilds].by_id.get(request.u64())
    if not other:
        raise Refused("That guild is gone.")
    attacking = other is not guild
    player.send(0x38B6, Wire().u32(BATTLE_SECONDS))
    Stage(WALLED_COURT, map_type=FORTRESS_BATTLE_MAP, prompt=OPEN_TO_FIGHT).admit(player)
    sides = Wire().u8(ATTACKERS if attacking else DEFENDERS).u32(*BATTLE_SIDES)
    player.later(SIDES_SECONDS, player.send, 0x38A6, sides)
    goals = Wire().u16(len(FORTRESS_GOALS))
    for name, stars, earned in FORTRESS_GOALS:
        goals.str(name).u32(earned * 100).u8(1, stars, earned)
    attacker, defender = (guild, other) if attacking else (other, guild)
    result = Wire().u8(0 if attacking else 1, 0).str(attacker.name, defender.name).u32(2_000, 120)
    result.u16(guild.icon).u8(me.rank).add(goals).u32(50 if me.rank == LEADER else 0)
    player.later(RESULT_SECONDS, player.send, 0x38B5, result)
    return Wire()


@handles(0x38B7)
def leave_fortress_battle(player, _request):
    go_back(player)
    return Wire()


@handles(0x38CA)
def may_summon(_player, _request):
    return Wire().u8(1)


@handles(0x38BC)
def summon(_player, _request):
    return Wire()


@handles(0x38C8)
def inspiring_costs(_player, _request):
    """Times inspired and the most, the diamonds it costs, and the attack and health it gives."""
    return Wire().u32(0, 5, 20, 10, 10)


# Strongholds

READY, FIGHT, MANAGE = 1, 2, 3
NOT_APPLIED, APPLIED_FOR = 0, 1
STRONGHOLDS = {
    31: ("Old Mill", 1, 2, 1, 8_000, "Owls", 4),
    32: ("Crag Keep", 2, 3, 4, 20_000, "", 0),
    33: ("Sunken Chapel", 3, 4, 1, 12_000, "Wolves", 3),
}
"""By id: name, picture, level, guild level needed, cost of an application, holder and its emblem."""
FIGHT_WAIT_SECONDS, RESULT_WAIT_SECONDS, MOST_HELD = 6, 5, 2
STRONGHOLD_BATTLE_SECONDS, SCORE_EVERY_SECONDS, SCORES_SENT = 600, 2, 2
"""The battle's length, and the score board's pushes before the battle is won."""
IN_THE_FIGHT, OUT_OF_THE_FIGHT = 0, 1


def _stronghold_phase(guild):
    phase = guild.strongholds
    if phase.get("held"):
        return MANAGE
    return FIGHT if phase.get("applied") else READY


def _applicants(stronghold_id, guild, applied):
    names = {31: ["Owls"], 32: ["Stags", "Falcons", "Ravens"], 33: []}[stronghold_id]
    if applied:
        names = names + [guild.name]
    return Wire().list8(Wire().str(name).u16(10 * (number + 1)) for number, name in enumerate(names))


def _ready(guild):
    applied = guild.strongholds.get("applied")
    body = Wire().u32(1 if applied else 0, 1, 3, 3).u16(guild.level).u32(guild.money)

    def row(stronghold_id):
        name, picture, level, needed, cost, holder, emblem = STRONGHOLDS[stronghold_id]
        head = Wire().u32(stronghold_id, picture).str(name).u16(level).str(holder).u8(max(0, emblem - 1)).u16(needed)
        state = APPLIED_FOR if applied == stronghold_id else NOT_APPLIED
        return head.u32(cost).u8(state).add(_applicants(stronghold_id, guild, applied == stronghold_id))

    return body.list16(map(row, STRONGHOLDS))


def _fight(guild):
    stronghold_id = guild.strongholds["applied"]
    name, picture, level, _needed, _cost, holder, emblem = STRONGHOLDS[stronghold_id]
    left = max(0, round(guild.strongholds["fight_at"] - time.time()))
    row = Wire().u32(stronghold_id, picture).u8(0).str(name).u16(level).str(holder).u8(max(0, emblem - 1))
    row.u32(4, 20).u8(0).u32(left).add(_applicants(stronghold_id, guild, True))
    return Wire().list16([row]).u32(1, 1)


def _manage(guild):
    held = guild.strongholds.get("held", [])

    def own(stronghold_id):
        name, picture, level, *_rest = STRONGHOLDS[stronghold_id]
        return Wire().u32(stronghold_id, picture).str(name).u16(level).u32(300 * level, 40 * level, 100 * level)

    def other(stronghold_id):
        name, picture, level, _needed, _cost, holder, emblem = STRONGHOLDS[stronghold_id]
        body = Wire().u32(stronghold_id, picture).str(name).u16(level).u32(300 * level, 40 * level, 100 * level)
        return body.str(holder).u8(max(0, emblem - 1))

    others = [stronghold_id for stronghold_id in STRONGHOLDS if stronghold_id not in held]
    return Wire().u32(MOST_HELD).list16(map(own, held)).list16(map(other, others)).u8(0)


@handles(0x389C, reply=0xD091)
def strongholds(player, _request):
    guild, _me = _own(player)
    phase = _stronghold_phase(guild)
    record = {READY: _ready, FIGHT: _fight, MANAGE: _manage}[phase](guild)
    return Wire().u8(phase).add(record)


@handles(0x3890)
def apply_for_stronghold(player, request):
    stronghold_id = request.u32()
    guild, me = _own(player)
    if stronghold_id not in STRONGHOLDS or _stronghold_phase(guild) != READY:
        raise Refused("Applications are closed.")
    _name, _picture, _level, needed, cost, *_holder = STRONGHOLDS[stronghold_id]
    if me.rank > DEPUTY or guild.level < needed:
        raise Refused("Your guild may not apply for that stronghold.")
    if guild.money < cost:
        raise Refused("The treasury cannot pay for the application.")
    guild.money -= cost
    guild.strongholds.update(applied=stronghold_id, fight_at=time.time() + FIGHT_WAIT_SECONDS)
    return Wire()


@handles(0x3892)
def enter_stronghold_battle(player, request):
    """The battle is fought on the ruined court: the score board follows it, and the guild wins."""
    stronghold_id = request.u32()
    guild, _me = _own(player)
    phase = guild.strongholds
    # The client counts the wait down on its own clock, which a replay runs faster than the server's: trust it by as
    # much as the wait itself, and refuse only a guild that has not applied.
    if phase.get("applied") != stronghold_id or phase.get("fight_at", 0) > time.time() + FIGHT_WAIT_SECONDS:
        raise Refused("The battle has not begun.")
    name, _picture, _level, _needed, _cost, holder, _emblem = STRONGHOLDS[stronghold_id]
    guild.strongholds = {"held": [stronghold_id]}
    Stage(WALLED_COURT, map_type=STRONGHOLD_BATTLE_MAP, prompt=OPEN_TO_FIGHT).admit(player)
    rivals = ((guild, 900, IN_THE_FIGHT, 12), (realm[Guilds].by_id[7002], 600, IN_THE_FIGHT, 8))
    rivals += ((realm[Guilds].by_id[7004], 0, OUT_OF_THE_FIGHT, 0),)
    for step in range(SCORES_SENT):
        seconds = STRONGHOLD_BATTLE_SECONDS - step * SCORE_EVERY_SECONDS
        scores = Wire().u32(seconds).u8(len(rivals))
        for rival, score, state, fighters in rivals:
            scores.u8(state).u64(rival.id).str(rival.name).u32(score * (step + 1) // SCORES_SENT, fighters)
        player.later(1 + step * SCORE_EVERY_SECONDS, player.send, 0x3897, scores)
    ranks = Wire().u8(1).u16(3)
    for number, (rival, stars) in enumerate(((guild.name, 3), (holder or "Nobody", 2), ("Wolves", 1))):
        ranks.str(rival).u32(900 - 300 * number).u8(1, stars, stars)
    result = Wire().u8(1, guild.icon - 1).str(name, holder or "the wilds").u32(150, 5_000).u8(1).add(ranks).u32(30)
    player.later(RESULT_WAIT_SECONDS, player.send, 0x3899, result)
    return Wire()


@handles(0x3894)
def give_up_stronghold(player, request):
    stronghold_id = request.u32()
    guild, me = _own(player)
    if not RIGHTS[me.rank] & GIVE_UP:
        raise Refused("Only the leader gives strongholds up.")
    held = guild.strongholds.get("held", [])
    if stronghold_id in held:
        held.remove(stronghold_id)
    return Wire()


@handles(0x389A)
def leave_stronghold(player, _request):
    go_back(player)
    return Wire()
