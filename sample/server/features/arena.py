"""The arena and its duels, the rematch and the finals with their support, the brave halls' clock and a battlefield.

A duel is fought on the arena's own copy of the court, where the opponent of the ladder stands facing the player: the
server plays the count-down and the fight's clock there, the opponent takes the hero on as his enemy once the clock
runs, as a hostile monster does, and strikes him with his own blows whether or not he is struck (in a quiet world the
turns that the seconds between two of the game's pings give him, one to answer each of the hero's blows while some are
left and the rest at his pace on the game's time, as the pace of its pings tells it), and the duel is won when he falls, lost when the hero does, and ends even when the clock runs out. A quiet world's duel runs on the game's own time, by its pings, rather than the
server's seconds, since a replay's time runs at the pace of its machine, as the game's count-down and clock do: there
the fight begins on a ping, with the game's "Fight!" and its clock, so that its last ping comes as that clock shows its
end. Every queue finds an opponent a few seconds after it starts, a new player's first one too; a queue left before
then finds nobody."""

import math
import time

from sample.grades import TIERS
from sample.server.daily import DAY
from sample.server.features.chat import SYSTEM, WORLD, tell
from sample.server.features.roster import ANN, BORIN, DUELLISTS
from sample.server.features.duelling import FIRST_GRADE, Duelling, add_score, grade_for, grade_name, still_to_go
from sample.server.features.maps import go_back
from sample.server.kit import *
from sample.server.features.combat import HIT_POINTS, TURN_SECONDS, Rival, fight_back
from sample.server.features.login import PING_SECONDS
from sample.server.stage import ARENA, OPEN_TO_FIGHT, Hero, Stage
from sample.world import WALLED_COURT, cell

BATTLEFIELD = 3
"""A map type; an arena's court is of `ARENA`."""
SCORES = (2400, 1500, 1440, 1380, 1160, 1100)
"""The scores of the duellists, the first of the ladder first."""
LADDER = (*zip(DUELLISTS, SCORES), (BORIN, 1040), (ANN, 990))
"""The others who duel, with their scores, the first of the ladder first: the duellists, and two of the townsfolk, who
duel too and reached the finals with them."""
WON, LOST, DRAWN = 24, -16, 0
"""The points of a duel won, lost, and ended by the clock with both standing."""
AVERAGE_WAIT, GIVE_UP_AFTER, MATCHED_AFTER = 45, 6, 3
OPPONENT, OPPONENT_SCORE = LADDER[1]
"""Whom every queue finds."""
OPPONENT_ID = OPPONENT.id
OPPONENT_STANDS = cell(11, 9)
"""A few steps east of where the player comes in."""
COUNT_DOWN, FIGHT_SECONDS = 4, 120
FIGHT_PINGS = FIGHT_SECONDS // PING_SECONDS
"""The clock of a quiet world's duel: the game's pings after the one that began the fight, which come each 10 s of the
game's own time from it, as the game's clock of the duel runs from the word of the fight's start that answers that
ping. The fight's seconds are a whole number of pings, so that the last of them comes as that clock runs out."""
TURNS_PER_PING = round(PING_SECONDS / TURN_SECONDS)
"""The opponent's turns in the ten seconds between two of the game's pings, as the server's clock gives them."""
SERVER = "S1"
READY_SECONDS = 5


@dataclass
class Support:
    """The flowers and the eggs that each finalist has had from everyone, by his id."""

    flowers: dict = field(default_factory=dict)
    eggs: dict = field(default_factory=dict)


@dataclass
class Supported:
    """The flowers and the eggs that a player gave each finalist himself, by the finalist's id: what the support screen
    tells as his own, and whether his next flower is his first, which the game has him confirm."""

    flowers: dict = field(default_factory=dict)
    eggs: dict = field(default_factory=dict)


@dataclass
class Duel:
    """The player's duel: the court, with the opponent on it, kept until the player leaves it, and whether its clock
    has started and it is still undecided. `number` tells a later duel's clock from this one's; `sent` when the game
    was sent to the court, which it then begins to load; `counting` that the game holds the court, and `pings` how
    far a quiet world's clock has run."""

    court: Stage = None
    rival: Rival = None
    counting: bool = False
    number: int = 0
    sent: float = 0
    pings: int = 0
    pinged: float = 0
    """The server's moment of the game's last ping, in a quiet world."""
    pace: float = 1
    """The server's seconds that a second of the game's time took between its last two pings."""


def _rank_row(rank, name, profession, sex, score, level, is_self=False):
    body = Wire().u32(rank, FIRST_GRADE + grade_for(score)).str("", name).u8(sex).u16(level)
    return body.u8(profession).u32(score).u8(is_self)


def standings(role):
    """Everyone on the ladder by score, the player below those who reached the same score first."""
    others = [(other.name, other.profession, other.sex, score, other.level, False) for other, score in LADDER]
    mine = (role.name, role.profession, role.sex, role[Duelling].score, role.level, True)
    return [_rank_row(rank, *entry) for rank, entry in enumerate(sorted([*others, mine], key=_above), 1)]


def _above(entry):
    *_, score, _level, is_self = entry
    return -score, is_self


def opponent():
    """The opponent as the ladder shows him."""
    return OPPONENT


@on("stranger")
def _opponent_looked_at(role_id):
    """The opponent, whom the result names, is looked at as any other player."""
    return opponent() if role_id == OPPONENT_ID else None


@handles(0x5C29, reply=0xD05A)
def overview(player, _request):
    top, *rows = standings(player.role)
    body = Wire().add(top).u8(1).list8(rows)
    score = player.role[Duelling].score
    line, next_grade = still_to_go(score)
    body.u32(FIRST_GRADE + next_grade).str(grade_name(next_grade))
    body.u32(FIRST_GRADE + grade_for(score)).str(grade_name(grade_for(score)))
    return body.str(line).str("Sunday at midnight").u8(1)


@handles(0x5C19, reply=0x5C20)
def queue(player, request):
    """A queue of a player whose duel is still undecided, from his match until its end, is refused: its match would
    take him off the court before the duel's end, and so out of its loss."""
    _entity, _byte = request.u64(), request.u8()
    if player[Duel].rival:
        raise Refused("Finish the duel under way first.")
    duelling = player.role[Duelling]
    duelling.queued, duelling.queues = True, duelling.queues + 1
    player.later(MATCHED_AFTER, _match, player, duelling.queues)
    return Wire().u32(AVERAGE_WAIT, GIVE_UP_AFTER)


@handles(0x5C21, reply=0x5C22)
def quit_queue(player, request):
    request.u8()
    player.role[Duelling].queued = False
    return Wire()


def _fighter(hero, score):
    """One side of the splash, with the figures that the ladder and the hero's own window show: the grade's picture
    and name as the ladder draws them."""
    role, grade = hero.role, grade_for(score)
    body = Wire().u32(role.id).str(role.name).u16(role.level, role.profession).u8(role.sex)
    return body.u32(FIRST_GRADE + grade).str(f"{grade_name(grade)} duellist").u32(hero.gear_score)


def _match(player, queue):
    """Only the queue that is still waiting: one left and joined again must wait its own seconds."""
    duelling = player.role[Duelling]
    if not duelling.queued or duelling.queues != queue:
        return
    duelling.queued = False
    court = Stage(WALLED_COURT, map_type=ARENA, prompt=OPEN_TO_FIGHT)
    rival = Rival(opponent(), OPPONENT_STANDS)
    player.send(0x5C31, _fighter(player.hero, duelling.score).add(_fighter(rival, OPPONENT_SCORE)))
    court.admit(player)
    _refresh(player.hero)
    player.hero.fight_apart()
    court.add(rival)
    duel = player[Duel]
    duel.court, duel.rival, duel.counting, duel.number, duel.pings = court, rival, False, duel.number + 1, 0
    duel.sent = time.monotonic()


def _refresh(hero):
    """Each duel begins, and the hero leaves the court, whole; the game is told."""
    hero.hp = hero.max_hp
    hero.stage.send(0x9107, Wire().u64(hero.id).u32(hero.hp), result=HIT_POINTS)


@on("settled")
def _start_count_down(player):
    # From the moment the client holds the court, which it may load slowly behind the splash: the opponent strikes
    # only once the player sees him.
    duel = player[Duel]
    if duel.court is player.hero.stage and duel.rival and not duel.counting:
        duel.counting = True
        if not realm.quiet:
            player.later(1, _count_down, player, duel.number)


def _count_down(player, number):
    """The game counts the count-down from the moment it began to load the court, behind the splash: its seconds
    from then, so that its "Fight!" comes as the fight begins."""
    duel = player[Duel]
    if duel.number == number:
        since_loading = round(time.monotonic() - duel.sent)
        player.send(0x5C25, Wire().u8(1).u32(since_loading + COUNT_DOWN + 1))
        player.later(COUNT_DOWN + 1, _fight, player, number)


def _fight(player, number):
    """The count-down is over: the fight begins, and its clock runs in the server's seconds as the game's does in its
    own."""
    if player[Duel].number == number and player[Duel].rival:
        _begin(player)
        player.later(FIGHT_SECONDS, _time_up, player, number)


def _begin(player):
    """He takes the hero on from the first second, as a hostile monster takes on whom it finds: a hero who stands
    still falls to his blows."""
    duel = player[Duel]
    duel.court.rivals_fight, duel.pings = True, 0
    duel.rival.enemy, duel.rival.turns_left = player.hero, TURNS_PER_PING
    player.send(0x5C25, Wire().u8(2).u32(FIGHT_SECONDS))


def _time_up(player, number):
    if player[Duel].number == number:
        _end(player, DRAWN)


@on("pinged")
def _tick(player):
    """In a quiet world the duel runs on the game's own time, as the game's count-down and clock of the duel do, which
    a replay steps at the pace of its machine. The game counts the count-down from the moment it began to load the
    court, which no ping places, so a count-down in the server's seconds would end at another moment than the game's
    "Fight!": the game's first ping once it holds the court begins the fight at once, with a count-down that is over,
    which shows "Fight!", and with the clock, whose last ping comes as it shows 00:00. A hero who stops striking still
    sees the duel end then, and a slow machine's duel is not cut short by the server's seconds."""
    duel = player[Duel] if realm.quiet else None
    if not duel:
        return
    now = time.monotonic()
    duel.pace = (now - duel.pinged) / PING_SECONDS if duel.pinged else 1
    duel.pinged = now
    if not duel.rival or not duel.counting or duel.court is not player.hero.stage:
        return
    if not duel.court.rivals_fight:
        player.send(0x5C25, Wire().u8(1).u32(0))
        _begin(player)
        _pace_turns(player)
        return
    duel.pings += 1
    # What his paced turns left untaken by the ping, as on a machine slowed since the ping before, he takes now.
    rival, turns = duel.rival, duel.rival.turns_left
    rival.turns_left = TURNS_PER_PING
    for _ in range(turns):
        if duel.rival is not rival or not rival.enemy:
            return
        fight_back(rival)
    if duel.pings >= FIGHT_PINGS:
        _end(player, DRAWN)
    else:
        _pace_turns(player)


def _pace_turns(player):
    """His turns until the game's next ping, one each `TURN_SECONDS` of the game's time, which passes at the pace of
    its last pings: rather than all at once on the ping, his blows land at the pace that the server's clock gives
    him."""
    duel = player[Duel]
    for turn in range(1, TURNS_PER_PING + 1):
        player.later(turn * TURN_SECONDS * duel.pace, _paced_turn, player, duel.number, duel.pings)


def _paced_turn(player, number, pings):
    """One of his turns, unless the hero's blows took it as answers, or the ping that it was due before has come."""
    duel = player[Duel]
    rival = duel.rival
    if duel.number != number or duel.pings != pings or not rival or not rival.enemy or not rival.turns_left:
        return
    rival.turns_left -= 1
    fight_back(rival)


@on("died")
def _fallen(unit, _killer):
    """A duel ends when one of its two falls."""
    for player in unit.stage.players:
        duel = player[Duel]
        if duel.rival and duel.court is unit.stage and duel.court.rivals_fight:
            if unit is duel.rival:
                _end(player, WON)
            elif unit is player.hero:
                _end(player, LOST)


def _end(player, points, tell=True, link_lost=False):
    """Ends the duel under way, if one is, with the points that follow it, and tells the player the score, or where he
    is not to be told now (`tell`: he has left the court) owes him the word of it. It is one step: where its turn is
    refused (a write that the disk cannot take) the duel goes on as it was, the opponent standing again with the
    health that the game still shows (`Unit.hp`), to be ended by the next end that stands; and where it fails on the
    way, nothing of it is left done."""
    duel, duelling = player[Duel], player.role[Duelling]
    if not duel.rival or not duel.court.rivals_fight:
        return
    court, rival, enemy = duel.court, duel.rival, duel.rival.enemy
    score, grade, untold = duelling.score, duelling.grade, duelling.untold
    link_was_lost, points_untold = duelling.link_lost, duelling.untold_points

    def goes_on():
        # Unless the court was left since, in a turn that stands.
        if duel.court is court:
            court.rivals_fight, rival.enemy, duel.rival = True, enemy, rival

    try:
        court.rivals_fight, rival.enemy, duel.rival = False, None, None
        add_score(duelling, points)
        after, grade_before = grade_for(duelling.score), grade_for(score)
        body = Wire().u32(duelling.score, duelling.score - score, FIRST_GRADE + after).str(grade_name(after))
        body.u32(FIRST_GRADE + grade_before).str(grade_name(grade_before)).u8(after != grade_before)
        if tell:
            player.send(0xD099, body.str(OPPONENT.name).u32(OPPONENT_ID))
        else:
            duelling.untold, duelling.link_lost, duelling.untold_points = True, link_lost, duelling.score - score
    except BaseException:
        goes_on()
        duelling.score, duelling.grade, duelling.untold = score, grade, untold
        duelling.link_lost, duelling.untold_points = link_was_lost, points_untold
        raise
    realm.undone_if_refused(goes_on)


@handles(0x5C2B)
def leave_arena(player, _request):
    # From town, the exit moves nobody.
    if player[Duel].court is player.hero.stage:
        go_back(player)
    return Wire()


@handles(0x434D, unanswered=True)
def surrender(player, _request):
    """The player gives up the fight under way: the duel is lost, as one fought until he falls, and its result screen
    tells the score, from which he leaves the court by its exit. There is nothing to give up before "Fight!", nor once
    the duel is decided, nor off the court; the game, which waits for no reply, is told why by a tip."""
    duel = player[Duel]
    if duel.court is None or duel.court is not player.hero.stage:
        raise Refused("You are in no duel.")
    if not duel.rival:
        raise Refused("Your duel is over.")
    if not duel.court.rivals_fight:
        raise Refused("Your duel has not begun: there is nothing to give up yet.")
    _end(player, LOST)


@on("leaving_map")
def _left_court(player):
    """Left before the end, by the exit or any other way, the duel is over: one whose fight had begun is lost, as a duel
    given up, or a player about to lose would leave and keep his score; one left before "Fight!" counts for nothing.
    A lost connection is no leave of his own: the duel ends there as the fight stands, lost where the opponent was
    ahead, so that a link cut by a player about to lose keeps nothing from him, and else even, as at the clock's end
    with both standing, so that a player who was not behind loses nothing by it. No result screen follows the player
    elsewhere, but a line tells him how it ended on his next map (`_tell_left`). The server's stop, which the player
    did not choose, counts for nothing, as if the duel had never begun."""
    duel = player[Duel]
    if duel.court is player.hero.stage:
        if not realm.stopping:
            if player in realm.players:
                _end(player, LOST, tell=False)
            else:  # the connection is gone
                _end(player, LOST if _behind(player.hero, duel.rival) else DRAWN, tell=False, link_lost=True)
        duel.court.rivals_fight, duel.court, duel.rival = False, None, None
        duel.number += 1
        player.hero.fight_over()
        _refresh(player.hero)


def _behind(hero, rival):
    """Whether the hero has the smaller share of his hit points left of the two."""
    return rival is not None and hero.hp * rival.max_hp < rival.hp * hero.max_hp


TELL_LEFT_SECONDS = 2
"""How long after his arrival on a map a player is told of a duel that he left: the game, entered anew after a login,
hears its chat by then."""


@on("entered_map")
def _arrived(player):
    if player.role[Duelling].untold:
        player.later(TELL_LEFT_SECONDS, _tell_left, player)


def _tell_left(player):
    """How a duel ended that the game did not see end, as the system's line in the chat, once: left by him, or ended
    by his lost connection."""
    duelling = player.role[Duelling]
    if duelling.untold and player[Duel].court is None:
        duelling.untold = False
        tell(player, SYSTEM, _words_of_the_end(duelling))


def _words_of_the_end(duelling):
    if not duelling.link_lost:
        return f'You left your arena duel after "Fight!", so it is lost: {LOST} points, {duelling.score} now.'
    if duelling.untold_points < 0:
        return f"Connection lost with {OPPONENT.name} ahead: duel lost, {duelling.untold_points} points, {duelling.score} now."
    return f"Connection lost: your arena duel ended even, {duelling.score} points kept."


@handles(0x433E, reply=0x433B)
def duel_clock(_player, _request):
    return Wire().u32(FIGHT_SECONDS)


# The rematch


def _player_row(role, rank, is_self=False):
    """A player of the rematch's or the finals' list, with the figures that he has everywhere, his grade's mark among
    them."""
    body = Wire().u32(role.id).str(SERVER).u32(0, rank, grade_mark(role)).str("").u8(role.sex)
    body.str(f"{SERVER}.{role.name}")
    return body.u16(role.level).u8(role.profession).u32(0).u8(is_self)


_LADDER_SCORES = {role.id: score for role, score in LADDER}


def grade_mark(role):
    """The mark that the rematch's and the finals' lists light for one of the ladder's others, whom alone they hold:
    that of his own grade, as the ladder computes it from his score."""
    return tuple(TIERS)[grade_for(_LADDER_SCORES[role.id])]


def _nobody_row():
    """The first row of a list, which the lists do not draw: in the finals it names the champion, and its empty name
    says that there is none yet."""
    return Wire().u32(0).str("").u32(0, 0, 0).str("").u8(0).str("").u16(0).u8(0).u32(0).u8(0)


FINALISTS = tuple(role for role, _score in LADDER[:8])
"""The eight, the best of the ladder, by their place on it; the player is not among them. They are the rematch's
players too: the rematch is the finals' qualifier, which its best eight went on to, and whose list holds them alone
while the finals run and once they are over. A new player fought in none of its bouts, which were over before his first
duel, and has no place in it."""
REMATCH = tuple(FINALISTS[place] for place in (1, 2, 3, 4, 5, 0, 6, 7))
"""The finalists by their place in the rematch, which is not the ladder's: the first of the ladder came sixth there."""
FINALS_BEGUN = 4
"""The state of the rematch while the finals run and once they are over: it closed as they began, so neither its
countdown nor its queue is offered, and the player's rank in it is not told."""


@handles(0x5C3C)
def rematch(player, _request):
    rows = [_nobody_row().u32(0)]
    rows += [_player_row(role, rank).u32(900 - 40 * rank) for rank, role in enumerate(REMATCH, 1)]
    player.later(0.5, tell, player, WORLD, "The finals have begun: good luck to the eight of us!", ANN)
    body = Wire().str("The rematch's best eight went on to the finals.").u32(0).u8(FINALS_BEGUN)
    return body.list32(rows)


@handles(0x5C38)
def rematch_queue(_player, request):
    """The game offers no queue once the rematch has closed; one asked for all the same finds no rematch."""
    _entity, _byte = request.u64(), request.u8()
    raise Refused("The rematch is over: the finals have begun.")


@handles(0x5C3A, 0x5C42)
def quit_other_queue(_player, request):
    request.u8()
    return Wire()


@handles(0x5C4A)
def past_seasons(_player, _request):
    def season(finalists, fights, supporters, placed):
        entries = [Wire().u8(place).str(role.name).u8(role.profession) for place, role in enumerate(placed)]
        return Wire().u32(finalists, fights, supporters).list8(entries)

    seasons = [season(32, 31, 410, DUELLISTS[1:4]), season(32, 31, 388, DUELLISTS[3:6]), season(16, 15, 95, [])]
    return Wire().list8(seasons)


# The finals

LAST_EIGHT, LAST_FOUR, FOR_THIRD, FINAL = 3, 4, 5, 6
"""The stages of the sample's eight finalists: their first two are the brackets of the last eight and the last four;
the last stage holds the final and the bout for third place, between the two beaten in the last four. Once that stage
is fought, the finals stand at `FINAL`, which the game shows as the last stage under the final's caption."""
WINS, BEATEN, TO_COME = 3, 1, 4
"""A bout's outcome for one of its two; one to come shows neither a win nor a loss."""
SEEDS = (0, 7, 3, 4, 1, 6, 2, 5)
"""The places on the ladder of the two of each match of the last eight in order, so that the first and the second
of the ladder meet no sooner than in the final."""
SUPPORT_PRICE = 1000
"""The gold that a flower or an egg for a finalist costs, as the support screen tells."""
NO_SUPPORT, SUPPORT_GIVEN, FIRST_SUPPORT = 0, 1, 2
"""What the support screen offers: no support, support, or support whose first flower the player confirms."""
SUPPORT, NO_ACTION = 0, 2
"""The phase of the finals, as the screen's buttons follow it: the support of a finalist, or neither support nor the
queue."""


def _next_turn_of_the_day():
    return (int(time.time()) // DAY + 1) * DAY


@dataclass
class Finals:
    """When the final and the bout for third place are fought: at the first turn of the server's day after the finals
    were first looked at, kept, so that their countdown runs to that moment and not to every midnight. From then on
    the finals are over, their champion named. The moment is made with the record, so that the first look changes
    nothing that a full disk would refuse."""

    fought_at: MOMENT = field(default_factory=_next_turn_of_the_day)


def finals_over(looking=False):
    """Whether the final has been fought. A look at the finals' own screens (`looking`), their list or the support of
    a finalist, makes their record, and so sets the moment of the final, at the first of them; whatever else tells of
    the finals, as the list of activities, makes nothing: before their first look, they are under way."""
    finals = realm[Finals] if looking else realm.saved.made(Finals)
    return finals is not None and time.time() >= finals.fought_at


def _winner(first, second):
    """Who wins a bout of the finals: the finalist of the greater figures, the combat power that his view and the
    duel's splash show; between equals, the one higher on the ladder."""
    ladder = [role for role, _score in LADDER]

    def strength(role):
        return Hero(role).gear_score, -ladder.index(role)

    return max(first, second, key=strength)


def _bouts(fought):
    """By finalist: his bouts of the last eight and the last four, then the final for their two winners and the bout
    for third place for the two beaten in the last four, each won by the stronger of its two; the last two are still
    to come unless `fought`. And the champion, once the final is fought."""
    bouts = {role.id: [] for role in FINALISTS}
    field, beaten = [FINALISTS[seed] for seed in SEEDS], []

    def fight(stage, match, pair, to_come=False):
        winner = _winner(*pair)
        for role in pair:
            bouts[role.id].append((stage, match, TO_COME if to_come else WINS if role is winner else BEATEN))
        return winner

    for stage in (LAST_EIGHT, LAST_FOUR):
        pairs = list(zip(field[0::2], field[1::2]))
        field = [fight(stage, match, pair) for match, pair in enumerate(pairs)]
        beaten = [role for pair, winner in zip(pairs, field) for role in pair if role is not winner]
    champion = fight(FINAL, 0, field, to_come=not fought)
    fight(FOR_THIRD, 0, beaten, to_come=not fought)
    return bouts, champion if fought else None


@handles(0x5C3E)
def finals(player, _request):
    """The finals while their last stage is to come: no champion yet, the bouts fought until then, and the support of
    a finalist until the final, which is fought at the turn of the server's day that `Finals` keeps. From that moment
    the game, whose countdown asks again as it ends, is shown their end: the champion in the first row, the outcomes of
    the final and of the bout for third place, and neither support nor a countdown."""
    support, finalists = realm[Support], FINALISTS
    until_the_final = math.ceil(realm[Finals].fought_at - time.time())
    bouts, champion = _bouts(fought=finals_over(looking=True))
    if champion:
        top = _player_row(champion, 1, champion is player.role).u8(0).u32(0, 0).u8(0).list8([])
    else:
        top = _nobody_row().u8(0).u32(0, 0).u8(0).list8([])
    rows = [top]
    for rank, role in enumerate(finalists, 1):
        body = _player_row(role, rank, role is player.role).u8(0)
        body.u32(support.flowers.get(role.id, 0), support.eggs.get(role.id, 0)).u8(0)
        rows.append(body.list8(Wire().u8(*bout) for bout in bouts[role.id]))
    if champion:
        body = Wire().str("Eight finalists fought it out, and the finals are over.")
        body.u32(0, len(finalists)).u8(NO_ACTION, FINAL)
        return body.str(f"{champion.name} is the champion.").list32(rows)
    body = Wire().str("Eight finalists fight it out; support yours with flowers.")
    body.u32(until_the_final, len(finalists)).u8(SUPPORT, FOR_THIRD)
    return body.str("Support ends at the final.").list32(rows)


@handles(0x5C40)
def finals_queue(_player, request):
    """The finals' bouts are the finalists' alone, and the player is none of them: the game, whose ready button the
    finals' phases never offer him, is refused a queue asked for all the same."""
    _entity, _byte = request.u64(), request.u8()
    raise Refused("Only the finalists fight in the finals.")


@handles(0x5C4C)
def support_finalist(player, request):
    kind, role_id = request.u8(), request.u32()
    support, own = realm[Support], player.role[Supported]
    finalist = next((role for role in FINALISTS if role.id == role_id), None)
    if not finalist:
        raise Refused("That player is not in the finals.")
    over = finals_over(looking=True)
    if kind in (1, 2):
        if over:
            raise Refused("Support ended with the final.")
        pay(player, gold=SUPPORT_PRICE)
        for given in (support, own):
            counts = given.flowers if kind == 1 else given.eggs
            counts[role_id] = counts.get(role_id, 0) + 1
    name = finalist.name
    body = Wire().u32(role_id).u8(finalist.profession, finalist.sex).str(f"{SERVER}.{name}").u32(1).str(SERVER)
    body.u32(support.flowers.get(role_id, 0), support.eggs.get(role_id, 0))
    body.u32(own.flowers.get(role_id, 0), own.eggs.get(role_id, 0))
    lines = [
        f"A flower costs {money(SUPPORT_PRICE)} gold.",
        f"An egg costs {money(SUPPORT_PRICE)} gold.",
        f"{name} thanks every supporter.",
    ]
    # Once the final is fought, the screen offers no support; until then, a player's first flower is confirmed first.
    state = NO_SUPPORT if over else SUPPORT_GIVEN if own.flowers else FIRST_SUPPORT
    return body.u8(state).list8(Wire().str(line) for line in lines)


# The battlefield


@handles(0x5C00)
def battlefield_queue(player, _request):
    player.later(1, _battlefield, player)
    return Wire().u32(5, 0, 20)


def _battlefield(player):
    Stage(WALLED_COURT, map_type=BATTLEFIELD, prompt=OPEN_TO_FIGHT).admit(player)
    player.send(0x5C05, Wire().u8(0, 1).u32(READY_SECONDS).u8(1))
    player.send(0x5C07, Wire().u16(500))
    player.send(0x5C06, Wire().u8(1).u16(120))
    player.send(0x5C06, Wire().u8(2).u16(80))
    player.later(READY_SECONDS, lambda: player.send(0x5C08, Wire().u32(185)))
    player.later(READY_SECONDS + 1, lambda: player.send(0x5C06, Wire().u8(1).u16(160)))


@handles(0x5C0F, reply=0x5C30)
def leave_battlefield(player, _request):
    go_back(player)
    return Wire()
