"""Caravans. A robbery is fought out against the caravan's escort, its one hired guard, whom the robbing window shows
with the figures that he fights with: it is won when the guard falls, and lost when the countdown runs out first."""

import time

from sample.looks import MonsterLook
from sample.server.features.maps import go_back
from sample.server.features.roster import ROBBERS, named
from sample.server.kit import *
from sample.server.stage import OPEN_TO_FIGHT, Monster, Stage
from sample.world import WALLED_COURT, Spawn, cell

CARGOES = {1: ("Salted Fish", 3600, 800), 2: ("Spiced Wine", 7200, 2000), 3: ("Dwarven Steel", 14400, 5000)}
"""Name, seconds on the road, and reward."""
VICTIMS = (("Wool for the Coast", named("Bram"), 600), ("The Tax Wagon", named("Ysolde"), 1500))
"""The caravans offered for robbing: the cargo, its owner, one of the realm's players, whose id the rob request names
it by, and the gold at stake."""
IDLE, UNDER_WAY, ARRIVED = range(3)
RUNS, ROBBERIES, FINISH_PRICE, ROBBERY_SECONDS, ROBBERY_MAP = 3, 3, 5, 90, 11
GUARD = Spawn("A hired blade", MonsterLook.SKELETON, cell(10, 9), level=6)
"""The escort of every caravan offered for robbing, and the one who defends it on the court: the robbing window shows
him as he stands there."""
GUARD_HP = 60
"""Low enough that the first blows fell him."""


def _guard():
    """The guard as he defends a caravan on the court, and as the robbing window tells of him."""
    guard = Monster(GUARD, returns=False)
    guard.hp = guard.max_hp = GUARD_HP
    return guard


@dataclass
class Robbery:
    """The robbery under way: the gold at stake (None when none is), its guard, the court where it is fought (kept
    until the player leaves it), and whether its countdown has started. `number` tells a countdown of an earlier robbery from this one's.
    """

    gold: int = None
    guard: Monster = None
    court: Stage = None
    counting: bool = False
    number: int = 0


@dataclass
class Trade:
    runs: int = 0
    robberies: int = 0
    loot: int = 0
    searches: int = 0
    seen: list = field(default_factory=list)
    cargo: Annotated[int, within(none_or(CARGOES))] = 0
    left_at: MOMENT = 0
    arrives_at: MOMENT = 0

    @property
    def state(self):
        return IDLE if not self.cargo else UNDER_WAY if time.time() < self.arrives_at else ARRIVED

    @property
    def stolen(self):
        """Every caravan is robbed once."""
        return CARGOES[self.cargo][2] // 10


def _clock(moment):
    return time.strftime("%H:%M", time.localtime(moment))


@handles(0x6A01)
def state(player, _request):
    trade = player.role[Trade]
    body = Wire().u32(trade.robberies, ROBBERIES, 0, trade.loot, 0).u8(trade.state)
    if trade.state == IDLE:
        offers = (
            Wire().u8(number).str(name).u32(0).u8(number not in trade.seen).u32(seconds, gold, 0).u8(False)
            for number, (name, seconds, gold) in CARGOES.items()
        )
        return body.u32(trade.runs, RUNS).str("").u16(0, 0).list8(offers)
    name, _, gold = CARGOES[trade.cargo]
    body.u32(max(0, int(trade.arrives_at - time.time())), gold - trade.stolen, gold, FINISH_PRICE)
    # Who robbed it, the second of them of what was stolen: the realm's players, met by name.
    robbers = zip(ROBBERS, (0, trade.stolen))
    body.list16(Wire().str(robber.name).u32(lost).str(_clock(trade.left_at)) for robber, lost in robbers)
    return body.u32(0).str(_clock(trade.left_at), _clock(trade.arrives_at), name).u8(trade.cargo)


@handles(0x6A10)
def look_at_offer(player, request):
    player.role[Trade].seen.append(request.u8())


@handles(0x6A07, reply=0x6A0C)
def set_out(player, request):
    trade, cargo, _friend, _mercenary = player.role[Trade], request.u8(), request.u32(), request.u64()
    if trade.cargo or trade.runs == RUNS or cargo not in CARGOES:
        raise Refused("That caravan cannot leave now.")
    trade.cargo, trade.runs, trade.left_at = cargo, trade.runs + 1, time.time()
    trade.arrives_at = trade.left_at + CARGOES[cargo][1]
    return Wire()


@handles(0xD087)
def finish_now(player, request):
    request.bytes(2)
    if player.role[Trade].state != UNDER_WAY:
        raise Refused("No caravan is on the road.")
    pay(player, diamonds=FINISH_PRICE)
    player.role[Trade].arrives_at = time.time()
    return Wire().u32(0)


@handles(0x6A0E)
def collect(player, request):
    trade, _cargo = player.role[Trade], request.u8()
    if trade.state != ARRIVED:
        raise Refused("No caravan has arrived.")
    earn(player, gold=CARGOES[trade.cargo][2] - trade.stolen)
    trade.cargo = 0
    return Wire()


@handles(0x6A08, reply=0xD081)
def find_victim(player, request):
    trade, _mode = player.role[Trade], request.u8()
    trade.searches += 1
    number = trade.searches % len(VICTIMS)
    name, owner, gold = VICTIMS[number]
    # Its escorts are those who defend it on the court, and no others: the guard alone, no second escort following.
    guard = _guard()
    body = Wire().str(name).u8(1).u32(owner.id, gold).str(guard.name).u16(guard.level).u32(guard.power)
    return body.u8(False).u32(len(VICTIMS))


@handles(0xD083)
def rob(player, request):
    trade, owner, _cargo, _friend = player.role[Trade], request.u32(), request.u8(), request.u32()
    victim = next((number for number, (_, of, _gold) in enumerate(VICTIMS) if of.id == owner), None)
    if trade.robberies == ROBBERIES or victim is None:
        raise Refused("That caravan has got away.")
    trade.robberies += 1
    player.send(0xD084)
    # The court is the ground of a fight over another player's caravan, with the guard whom its owner hired: no
    # banner calls it safe.
    court = Stage(WALLED_COURT, ROBBERY_MAP, prompt=OPEN_TO_FIGHT)
    guard = court.add(_guard())
    robbery = player[Robbery]
    robbery.gold, robbery.guard, robbery.court = VICTIMS[victim][2], guard, court
    robbery.counting, robbery.number = False, robbery.number + 1
    court.admit(player)
    player.send(0x6A0B, Wire().u32(ROBBERY_SECONDS))


@on("settled")
def _start_countdown(player):
    # Counted from here and not from the admission: a slow client may spend the whole robbery loading the court, and
    # never see its clock. Nothing else ends the robbery by the clock, so its result never overtakes the countdown,
    # however slowly the client draws the court.
    robbery = player[Robbery]
    if robbery.gold is not None and not robbery.counting:
        robbery.counting = True
        player.later(ROBBERY_SECONDS, _run_out, player, robbery.number)


def _run_out(player, number):
    if player[Robbery].number == number:
        _end(player, 0)


@on("died")
def _guard_fallen(unit, killer):
    player = getattr(killer, "player", None)
    if player and player[Robbery].guard is unit:
        _end(player, player[Robbery].gold)


def _end(player, gold):
    """Ends the robbery under way, if there is one, with the gold won, or 0 when it is lost; but not where the turn
    that ended it is refused, as the blow that fells the guard where the disk cannot keep the gold: the guard then
    stands again with his health (`Unit.hp`), and the robbery goes on, to be won once there is room."""
    robbery = player[Robbery]
    if robbery.gold is None:
        return
    under_way = robbery.gold, robbery.guard

    def goes_on():
        robbery.gold, robbery.guard = under_way

    robbery.gold, robbery.guard = None, None
    realm.undone_if_refused(goes_on)
    player.role[Trade].loot += gold
    earn(player, gold=gold)
    player.send(0x6A05, Wire().u8(1 if gold else 0).u32(gold).u8(0).u32(0))


@handles(0x6A06)
def leave(player, _request):
    # Left by the small map before the robbery ended, it is lost then, and not in town at the end of its countdown.
    # The exit that the result window sends later, from town, moves nobody.
    if player.hero.stage is not player[Robbery].court:
        return
    _end(player, 0)
    player[Robbery].court = None
    go_back(player)
