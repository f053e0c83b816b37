"""Dungeons: the book, stamina, mop-ups, and a court with a few foes to clear, whose end the player is told."""

import math
import time

from sample.looks import ITEM_ICONS, MercenaryLook, MonsterLook, hero_portrait
from sample.server.features.bags import FANG, GRAVE_DUST, POTION, Item, reward
from sample.server.daily import DAY
from sample.server.features.chat import SYSTEM, tell
from sample.server.features.friends import find
from sample.server.features.login import PING_SECONDS
from sample.server.features.maps import go_back
from sample.server.features.mercenaries import CANDIDATES, in_battle
from sample.server.features.rewards import ACTIVITIES, FIRST_ACTIVITY
from sample.server.features.role import MOST_STAMINA, Standing, gain_experience
from sample.server.kit import *
from sample.server.purse import CANNOT_AFFORD
from sample.server.features.combat import HIT_POINTS, Companion
from sample.server.features.shop import ELIXIR, ETHER
from sample.server.features.strengthen import GEMS
from sample.server.stage import DUNGEON, Hero, Monster, Stage
from sample.world import ICE_PALACE, TILE, WALLED_COURT, Spawn, cell

CHAPTERS = ({1: ("Ruined Court", 1), 2: ("Ember Shrine", 20)}, {3: ("Ice Palace", 40), 4: ("Frozen Throne", 70)})
"""The name and the least level of each dungeon."""
DUNGEONS = {number: entry for chapter in CHAPTERS for number, entry in chapter.items()}
GROUNDS = {1: WALLED_COURT, 2: WALLED_COURT, 3: ICE_PALACE, 4: ICE_PALACE}
"""The map of each dungeon: those of the first chapter on the court, those of the frozen queen in her palace."""
COST, TICKETS, SECONDS_PER_RUN, HARD_FEE = 5, 5, 300, 20
SECONDS_PER_DIAMOND = 600
EXPERIENCE, GOLD, FIRST_DIAMONDS, PAR_SECONDS = 400, 300, 10, 120
"""What a clear gives, the diamonds only the first time, and the time within which it is the best grade."""
SECONDS_PER_POINT = 300
"""How long stamina takes to come back a point, below its most."""
SUPERB = 4
"""The best grade of a clear, one a player may see in the book; each further par's time taken lowers it by one."""
CARD_SECONDS, CARD_KINDS, CARD_FEES, VIP_CARDS, CARDS_VIP = 60, (0, 1, 2, 2), (0, 500, 10, 20), 3, 2
"""The cards offered after a clear: the seconds to turn them, the price kind of each turn (free, gold, diamonds), its
price, how many turns a VIP level allows and the level that allows more."""
IN_GOLD = 1
TOP_UP, TOP_UP_PRICE, TOP_UPS = 20, 30, 3
TOP_UP_MEALS = {1: ("Lunch", (12, 14)), 2: ("Supper", (18, 20))}
"""The meals that the stamina top-up offers, by the number that claims each: its name and its hours by the server's
clock (UTC), from the first to before the second."""
MEALS = {
    **TOP_UP_MEALS,
    **{
        number: (name, hours)
        for number, (hours, _, name, *_, kind) in enumerate(ACTIVITIES, FIRST_ACTIVITY)
        if kind == 3
    },
}
"""Every meal, those of the activity window's list too; each is had once a day, and only in its hours."""
RUBIES, SAPPHIRES, _EMERALDS = GEMS
ABOUT = {
    1: ("The dead have risen here. Put them back to rest.", (POTION, GRAVE_DUST)),
    2: ("Cinders still glow on the shrine's altar, and its dead guardians keep it.", (POTION, RUBIES[0])),
    3: ("Frost holds the halls of a queen long gone, and her dead keep them for her.", (ETHER, SAPPHIRES[0])),
    4: ("The palace's frozen heart, where the cold is deepest and the dead are strongest.", (ELIXIR, SAPPHIRES[1])),
}
"""By dungeon: its words in the detail, and what its cards and its strategy show."""
REBIRTH_PRICE = 20
"""The diamonds that bring a fallen helper back."""


@dataclass
class Delve:
    """The dungeon that the player last entered, whose cards he turns at its end."""

    dungeon: Annotated[int, within(DUNGEONS)] = 1
    turns: U8 = len(CARD_KINDS)
    """The cards turned since the last clear: none can be turned before one, nor more than were offered."""


def _finds(player):
    return ABOUT[player[Delve].dungeon][1]


@dataclass
class Delving(Daily):
    daily = ("runs_taken", "top_ups", "claimed")
    """What a day allows: the runs of each harder difficulty, the stamina bought and the meals."""

    mop_up_ends: dict = field(default_factory=dict)
    mop_up_qualities: dict[Annotated[int, within(DUNGEONS)], U8] = field(default_factory=dict)
    """By dungeon mopped up: the difficulty of its mop-up, which the book and the detail tell while it runs, whatever
    difficulty the detail was asked of."""
    runs_taken: dict[tuple[Annotated[int, within(DUNGEONS)], U8], U16] = field(default_factory=dict)
    """By dungeon and harder difficulty: the runs fought or mopped up of the `TICKETS` that each allows, as its detail
    tells them ("Ruined Court: 1 of 5 runs left")."""
    top_ups: U16 = TOP_UPS
    claimed: set = field(default_factory=set)
    grades: dict[Annotated[int, within(DUNGEONS)], Annotated[int, within(range(SUPERB + 1))]] = field(
        default_factory=dict
    )
    """By dungeon cleared: the best grade reached."""
    recovering_since: MOMENT = 0
    """When the stamina below its most began to come back its next point; 0 while it is at its most or above."""


def _left(role, dungeon):
    return max(0, round(role[Delving].mop_up_ends.get(dungeon, 0) - time.time()))


def _mop_up_quality(role, dungeon, otherwise=0):
    """The difficulty of the dungeon's mop-up while one runs, else `otherwise`."""
    return role[Delving].mop_up_qualities.get(dungeon, otherwise) if _left(role, dungeon) else otherwise


def _tickets(role, number, quality):
    """The runs left of a dungeon on a harder difficulty, each of which keeps its own; 0 on Normal, which has none."""
    return max(0, TICKETS - role[Delving].runs_taken.get((number, quality), 0)) if quality else 0


def _may_spend(role, number, quality, runs):
    """Refuses what the runs cannot be given, before anything of them is taken."""
    # A harder difficulty allows as many runs a day as its tickets: none is fought or mopped up beyond them.
    if quality and (left := _tickets(role, number, quality)) < runs:
        raise Refused(f"Only {left} runs are left today." if left else "You have no runs left today.")
    if _stamina(role) < COST * runs:
        raise Refused("You are too tired.")


def _spend(role, number, quality, runs):
    """Takes the stamina and the tickets of the runs, or refuses them with nothing taken."""
    _may_spend(role, number, quality, runs)
    role[Standing].stamina -= COST * runs
    _stamina(role)
    if quality:
        taken = role[Delving].runs_taken
        taken[number, quality] = taken.get((number, quality), 0) + runs


def _stamina(role):
    """The role's stamina, with the points come back since it was last looked at: one each `SECONDS_PER_POINT` below
    the most, and none above it, where gifts and purchases may take it."""
    standing, delving, now = role[Standing], role[Delving], time.time()
    if standing.stamina < MOST_STAMINA:
        since = delving.recovering_since or now
        points = int((now - since) // SECONDS_PER_POINT)
        standing.stamina = min(MOST_STAMINA, standing.stamina + points)
        delving.recovering_since = since + points * SECONDS_PER_POINT
    if standing.stamina >= MOST_STAMINA:
        delving.recovering_since = 0
    return standing.stamina


def _recovery(role):
    """The seconds until the next point of stamina and until the most, both 0 when there is nothing to come back."""
    missing = MOST_STAMINA - _stamina(role)
    if missing <= 0:
        return 0, 0
    following = max(1, math.ceil(role[Delving].recovering_since + SECONDS_PER_POINT - time.time()))
    return following, following + SECONDS_PER_POINT * (missing - 1)


@handles(0x4300)
def book(player, request):
    role, _quality = player.role, request.u8()

    def entry(number):
        name, level = DUNGEONS[number]
        body = Wire().u32(number).str(name).u32(min(number, 3)).u8(_mop_up_quality(role, number))
        body.u32(_left(role, number))
        return body.u8(role.level < level, level).str("").u8(_book_grade(role, number))

    return Wire().list8(Wire().str("").list8(map(entry, chapter)) for chapter in CHAPTERS)


@handles(0x4302)
def detail(player, request):
    number, quality = known(request.u32(), DUNGEONS), request.u8()
    # Only a dungeon cleared can be mopped up: its first clear is fought, and the detail of one never cleared offers
    # no mop-up, whose screen would call the rewards of its runs a first clear's.
    cleared = number in player.role[Delving].grades
    body = Wire().u32(number).str(DUNGEONS[number][0]).str(ABOUT[number][0])
    body.u16(*((_tickets(player.role, number, quality), TICKETS) if quality else (0, 0)))
    body.u8(cleared, _mop_up_quality(player.role, number, quality))
    body.u32(_left(player.role, number)).u8(0, 0, COST, 3, cleared)
    return body.u32(EXPERIENCE, GOLD, 0 if cleared else FIRST_DIAMONDS, PAR_SECONDS).u8(True)


def _book_grade(role, number):
    """The book's mark of the best clear of a dungeon: the grade that the result's stamp showed, 0 for none, as the
    book draws its letters. The lowest grade is 0 too, so a clear that reached no better leaves no mark."""
    return role[Delving].grades.get(number, 0)


@handles(0x4306)
def strategy(_player, request):
    number, _quality = known(request.u32(), DUNGEONS), request.u8()
    finds = (
        Wire().u32(what.id).str(what.name).u8(what.quality).u32(ITEM_ICONS[what.icon]) for what in ABOUT[number][1]
    )
    return Wire().u8(3, 4).u16(20).list32(finds).list32([_take_along(MercenaryLook.KNIGHT)])


IN_A_RUN = "You are in a dungeon already: leave it before you enter or mop up another."


def _in_a_run(player):
    """Whether the hero is in a dungeon's run that is not over, from the moment that his entry admits him, before the
    game has loaded it: an entry sent again meanwhile, as a game that heard nothing of the first may, would be a second
    run paid."""
    stage = player.hero.stage if player.hero else None
    return isinstance(stage, Court) and not stage.over


def _refuse_while_in_a_run(player):
    if _in_a_run(player):
        raise Refused(IN_A_RUN)


def _take_along(look):
    """A mercenary for hire whom the strategy counsels taking, with the face of his look."""
    name, profession, *_ = CANDIDATES[look]
    return Wire().u32(look).str(name, profession)


VOTE_SIZE = 8
"""The bytes of an answer to an invitation into a dungeon, which the game sends under the entry's id: the invitation's
number and 1 for yes or 0 for no, where an entry holds 10."""


@handles(0x4304)
def enter(player, request):
    if request.left == VOTE_SIZE:
        # No invitation into a dungeon is ever sent here, so a vote answers none: it is told so, and enters nothing.
        request.u32(), request.u32()
        tell(player, SYSTEM, "No invitation into a dungeon waits for your answer.")
        return None
    number, quality, helper, agreed = known(request.u32(), DUNGEONS), request.u8(), request.u32(), request.u8()
    # Whatever may refuse the runs is asked before the fee is announced or taken, so that a refused entry leaves the
    # diamonds as they were, as it leaves the stamina and the tickets.
    _refuse_while_in_a_run(player)
    _may_spend(player.role, number, quality, 1)
    if quality and not agreed:
        return Wire().u32(HARD_FEE)
    pay(player, diamonds=HARD_FEE if quality else 0)
    _spend(player.role, number, quality, 1)
    player.send(0x4305, Wire().u32(0))
    player[Delve].dungeon = number
    court = Court(number, quality)
    for column in (13, 16):
        court.add(Monster(Spawn("Skeleton", MonsterLook.SKELETON, cell(column, 9), 12), returns=False))
    court.admit(player)
    helper = find(helper) if helper else None
    if helper:
        x, y = player.hero.position
        court.add(Companion(helper, (x - 2 * TILE, y), player.hero))
    # With the arrival, so that the game, which takes in what follows the map once it has loaded it, shows the party
    # frame from the first moment in the dungeon, in the place of the town's tasks.
    _send_party(player)


AGREED, REFUSED = 1, 0
"""The answers to a friend's call into his dungeon."""


@handles(0x4315, unanswered=True)
def answer_call(player, request):
    """A friend's call to help in his dungeon, agreed to or refused. Nobody here calls a friend in, neither the players
    whom the server plays nor a player in the game, whose game has no way to call: the answer answers no call, and is
    told so where the player looks, rather than met with silence; it takes him nowhere."""
    request.u32()  # the call that the dialog carried
    known(request.u32(), {AGREED, REFUSED})
    tell(player, SYSTEM, "No friend's call into a dungeon waits for your answer.")


class Court(Stage):
    """A dungeon, played on the court: which one, on which difficulty, since when, and whether its run is over.

    The run is timed as the game's clock of the dungeon counts it, from the moment the game holds the court, which it
    may have loaded slowly. In a quiet world, as a replay plays against, the game's time runs at the pace of its
    machine rather than the server's: there the run's seconds are the game's own, counted by its pings, which come
    each `PING_SECONDS` of it from that moment, as the clock's seconds do, and within the last of them by the pace of
    the pings before."""

    def __init__(self, number, quality):
        super().__init__(GROUNDS[number], map_type=DUNGEON, prompt=_arrival(number, quality), name=DUNGEONS[number][0])
        self.number, self.quality, self.started, self.over = number, quality, time.time(), False
        self.held = False
        """Whether the game holds the court, from when its clock counts the run."""
        self.pings = []
        """The server's moments of the game's pings since then."""

    def hold(self):
        if not self.held:
            self.held, self.started = True, time.time()

    def pinged(self):
        if self.held and not self.over:
            self.pings.append(time.time())

    def seconds(self):
        """How long the run has taken, as the game's clock counts it."""
        now = time.time()
        if not (realm.quiet and self.held):
            return max(0, round(now - self.started))
        marks = [self.started, *self.pings]
        pace = PING_SECONDS / (marks[-1] - marks[-2]) if len(marks) > 1 and marks[-1] > marks[-2] else 1
        # No further ping has come, so the game's time since the last one is short of one ping's.
        since = min(PING_SECONDS - 1, max(0, round((now - marks[-1]) * pace)))
        return PING_SECONDS * len(self.pings) + since


@on("settled")
def _court_held(player):
    if player.hero and isinstance(player.hero.stage, Court):
        player.hero.stage.hold()


@on("pinged")
def _run_timed(player):
    if player.hero and isinstance(player.hero.stage, Court):
        player.hero.stage.pinged()


@on("died")
def _run_ends(unit, _killer):
    """A run is cleared when the last of its foes falls, and lost when the hero does: the revival takes him home."""
    court = unit.stage
    if not isinstance(court, Court) or court.over:
        return
    if isinstance(unit, Hero) and unit.player:
        _over(court)
    elif isinstance(unit, Monster) and not any(foe.hp for foe in court.all(Monster)):
        _over(court)
        for player in court.players:
            _clear(player, court)


def _over(court):
    """The run ends, but not where the turn that ended it is refused, as a killing blow whose reward the disk cannot
    keep: the foe then stands again with his health (`Unit.hp`), and the run goes on, to be finished once there is
    room."""
    court.over = True
    realm.undone_if_refused(lambda: setattr(court, "over", False))


def grade(seconds):
    """The best grade within the par's time, and one lower for each further par's time taken, down to 0."""
    return max(0, SUPERB - max(0, math.ceil(seconds / PAR_SECONDS) - 1))


def _clear(player, court):
    """The result of a cleared run, as taken: the time that it took, the grade, and the reward, which the role is given
    here, with the diamonds only the first time; then the cards that may be turned."""
    seconds, delving = court.seconds(), player.role[Delving]
    reached, first = grade(seconds), court.number not in delving.grades
    delving.grades[court.number] = max(reached, delving.grades.get(court.number, 0))
    diamonds = FIRST_DIAMONDS if first else 0
    earn(player, gold=GOLD, diamonds=diamonds)
    gain_experience(player, EXPERIENCE)
    delve = player[Delve]
    turned, delve.turns = delve.turns, 0
    # A clear that is refused offers no cards: they wait for the clear that the disk takes.
    realm.undone_if_refused(lambda: setattr(delve, "turns", turned))
    result = Wire().u8(reached).u32(GOLD, EXPERIENCE, diamonds, seconds).u8(first)
    cards = Wire().u32(CARD_SECONDS, 0).u8(len(CARD_KINDS))
    for kind, fee in zip(CARD_KINDS, CARD_FEES):
        cards.u8(kind).u32(fee)
    cards.u8(cards_allowed(player.role.vip), CARDS_VIP)
    player.send(0x4308, Wire().u32(court.number).u8(0).add(result).u8(True).add(cards))


def cards_allowed(vip):
    """How many of a result's cards a VIP level lets him turn, as its privileges tell."""
    return VIP_CARDS if vip >= CARDS_VIP else 1


NORMAL_ARRIVAL, HARD_ARRIVAL = 11, 12
"""The arrival banners of a dungeon: its chapter, its name and the difficulty, in the colour of the difficulty."""


def _arrival(number, quality):
    """The banner on arriving in a dungeon: not the court's "(Safe)", full of the dead as it is."""
    (chapter,) = [index for index, dungeons in enumerate(CHAPTERS, 1) if number in dungeons]
    return Wire().u16(HARD_ARRIVAL if quality else NORMAL_ARRIVAL).u32(chapter).str("", DUNGEONS[number][0])


def _party(hero):
    return hero.stage.all(Companion) if hero.stage else []


def _head(helper):
    """As the party frame shows a helper: unit id, name, face, level, hit points and their most."""
    face = hero_portrait(helper.role.profession, helper.role.sex)
    return helper.id, helper.name, face, helper.level, helper.hp, helper.max_hp


def _send_party(player):
    """Who stands in the dungeon beside the player: the helper whom he chose, then his mercenary in battle, who comes
    with him on every map."""
    heads = [_head(helper) for helper in _party(player.hero)]
    if mercenary := in_battle(player.role):
        heads.append(mercenary.head())
    body = (
        Wire().u64(unit).str(name).u32(portrait, level, hp, most, REBIRTH_PRICE)
        for unit, name, portrait, level, hp, most in heads
    )
    player.send(0x4379, Wire().list32(body))


@on("battle_mercenary")
def _mercenary_came_or_went(player):
    """Summoned or sent to rest in a dungeon, the mercenary in battle comes into the party frame or leaves it."""
    if player.hero.stage and player.hero.stage.map_type == DUNGEON:
        _send_party(player)


@on("hurt")
def _helper_hurt(_source, target):
    if isinstance(target, Companion) and target.leader.player:
        target.leader.player.send(0x4378, Wire().u64(target.id).u32(target.hp, target.max_hp))


@handles(0x437A)
def revive_helper(player, request):
    """A helper who fell in the dungeon, brought back whole for the price that the party frame tells."""
    helper = player.hero.stage.units.get(request.u64()) if player.hero.stage else None
    if helper not in _party(player.hero):
        raise Refused("That helper is not with you.")
    if helper.hp:
        return Wire()
    pay(player, diamonds=REBIRTH_PRICE)
    helper.hp = helper.max_hp
    helper.stage.send(0x9107, Wire().u64(helper.id).u32(helper.hp), result=HIT_POINTS)
    helper.stage.send(0x9904, Wire().u64(helper.id))
    player.send(0x4378, Wire().u64(helper.id).u32(helper.hp, helper.max_hp))
    return Wire()


@handles(0x430B)
def leave(player, _request):
    go_back(player)


@handles(0x4309)
def turn_card(player, request):
    index, finds, delve = request.u8(), _finds(player), player[Delve]
    if delve.turns >= min(len(CARD_KINDS), cards_allowed(player.role.vip)):
        raise Refused("No more cards can be turned.")
    kind, fee = CARD_KINDS[delve.turns], CARD_FEES[delve.turns]
    pay(player, gold=fee if kind == IN_GOLD else 0, diamonds=fee if kind > IN_GOLD else 0)
    delve.turns += 1
    what = finds[index % len(finds)]
    reward(player, what)
    return Wire().u8(index, what.quality).u16(ITEM_ICONS[what.icon], 1).str(what.name)


@handles(0x4318)
def card_detail(player, request):
    """What is on a turned card; the same card as its turn gave."""
    finds = _finds(player)
    return Item(finds[request.u8() % len(finds)].id, id=0).detail()  # only shown: it takes no id of the world's


@handles(0x4313)
def mop_up_time(_player, request):
    _number, _quality, _mercenary, runs = request.u32(), request.u8(), request.u64(), request.u8()
    return Wire().u32(SECONDS_PER_RUN * runs)


@handles(0x430F)
def mop_up(player, request):
    number, quality, _mercenary, runs, _agreed = request.u32(), request.u8(), request.u64(), request.u8(), request.u8()
    if known(number, DUNGEONS) not in player.role[Delving].grades:
        raise Refused("Clear this dungeon once before you mop it up.")
    _refuse_while_in_a_run(player)
    # One mop-up of a dungeon at a time: a second would start its clock again and pay the first one's runs twice.
    if _left(player.role, number):
        raise Refused("This dungeon is already being mopped up.")
    _spend(player.role, number, quality, runs)
    # What the mop-up screen shows for the runs: their experience and their gold.
    earn(player, gold=GOLD * runs)
    gain_experience(player, EXPERIENCE * runs)
    player.role[Delving].mop_up_ends[number] = time.time() + SECONDS_PER_RUN * runs
    player.role[Delving].mop_up_qualities[number] = quality
    return Wire().u32(SECONDS_PER_RUN * runs, 0)


def finishing_fee(seconds):
    """What ending a mop-up at once costs with this many whole seconds of it left, as the dungeon's detail shows it."""
    return seconds // SECONDS_PER_DIAMOND + 1 if seconds > 0 else 0


@handles(0x4311)
def finish_mop_up(player, request):
    """Charged for what is left by the server's clock, whatever the client counted. The client's seconds tell only the
    fee that it showed: when that is not the fee due, or the player cannot pay it, the refusal carries the seconds left
    (a refusal of this message is read as them, never as a reason), so that the player sees the right fee first."""
    number, seconds = request.u32(), request.u32()
    left = max(0, int(player.role[Delving].mop_up_ends.get(number, 0) - time.time()))
    fee = finishing_fee(left)
    if fee != finishing_fee(seconds):
        raise Refused(body=Wire().u32(left))
    if player.role.diamonds < fee:
        tell(player, SYSTEM, CANNOT_AFFORD)
        raise Refused(body=Wire().u32(left))
    pay(player, diamonds=fee)
    player.role[Delving].mop_up_ends.pop(number, None)
    player.role[Delving].mop_up_qualities.pop(number, None)
    return Wire()


@handles(0x4323)
def stamina(player, _request):
    return Wire().u32(_stamina(player.role), MOST_STAMINA, _recovery(player.role)[0], 1)


@handles(0x431B)
def top_up(player, request):
    standing, delving, buys = player.role[Standing], player.role[Delving], request.u8()
    _stamina(player.role)
    if buys:
        if not delving.top_ups:
            raise Refused("You cannot buy more today.")
        pay(player, diamonds=TOP_UP_PRICE)
        standing.stamina += TOP_UP
        delving.top_ups -= 1
    body = Wire().u8(buys).u16(TOP_UP, standing.stamina, MOST_STAMINA, delving.top_ups, TOP_UPS, TOP_UP_PRICE)
    body.u32(*_recovery(player.role))
    return body.list32(_meal_offer(delving, meal) for meal in TOP_UP_MEALS)


def _served(meal):
    """Whether the meal is served now, by the server's clock."""
    start, end = MEALS[meal][1]
    return start <= time.time() % DAY // 3600 < end


def _meal_offer(delving, meal):
    """A meal as the top-up shows it: with its hours, ready only while it is served and not yet had today, which the
    cover of its state tells otherwise, and marked when it was had."""
    name, (start, end) = MEALS[meal]
    had = meal in delving.claimed
    words = f"{name} ({start:02d}:00 to {end:02d}:00): {TOP_UP} stamina"
    return Wire().u32(meal, int(had or _served(meal)), int(had)).str(words)


@handles(0x3C05)
def claim_gift(player, request):
    """Also the meal of the activity window."""
    meal, claimed = request.u32(), player.role[Delving].claimed
    if meal not in MEALS:
        raise Refused("There is no such meal.")
    name, (start, end) = MEALS[meal]
    if meal in claimed:
        raise Refused("You have had that already.")
    if not _served(meal):
        raise Refused(f"{name} is served from {start:02d}:00 to {end:02d}:00.")
    claimed.add(meal)
    player.role[Standing].stamina = _stamina(player.role) + TOP_UP
    return Wire().u8(TOP_UP, min(player.role[Standing].stamina, 255), MOST_STAMINA)
