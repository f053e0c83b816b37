"""What the server knows: the roles, what features keep about them, and who is connected."""

import asyncio
import contextlib
import copy
import enum
import importlib
import pkgutil
import sys
from dataclasses import dataclass, field
from typing import Annotated

from sample.files import Folder, TooLarge
from sample.looks import Profession, Sex
from sample.server import record
from sample.server.daily import Daily
from sample.server.record import U8, U16, within
from sample.world import WORLD as PLACES


class Keeper:
    """Holds one instance of any class, made on first use and saved with the rest: `role[Lanterns].oil += 1`."""

    kept: record.ByClass

    def __getitem__(self, kind):
        kept = self.__dict__.setdefault("kept", {})
        if kind not in kept:
            kept[kind] = kind()
        found = kept[kind]
        return found.of_today() if isinstance(found, Daily) else found

    def made(self, kind):
        """What is kept of that kind, or None where nothing has made it yet: a look that must not make it, where its
        making would set something from the moment of that look."""
        found = self.__dict__.get("kept", {}).get(kind)
        return found.of_today() if isinstance(found, Daily) else found

    def as_it_is(self):
        """A function that puts back what is kept here as it is now: the kinds, and the fields of each."""
        kept = self.__dict__.setdefault("kept", {})
        kinds, fields = dict(kept), [(each, dict(vars(each))) for each in kept.values() if hasattr(each, "__dict__")]

        def put_back():
            kept.clear()
            kept.update(kinds)
            for each, then in fields:
                vars(each).clear()
                vars(each).update(then)

        return put_back


WORLD = "realm.json"
"""The file of a server's folder that holds its world."""
PICKLED_WORLD = "realm.pickle"
"""Where an earlier server kept its world in a form whose reading could run code: it is never read."""
LARGEST_WORLD = 64 << 20
"""Bytes. A world of thousands of roles, each with a full bag, takes a small part of it: a larger file is no world of
this server's, and is set aside unread, rather than read whole and written again at every change."""


def load_features():
    """Imports every feature module, whose classes a world holds: a world names them, and is read only once they are
    loaded."""
    from sample.server import features  # which imports this module

    for module in pkgutil.iter_modules(features.__path__):
        importlib.import_module(f"{features.__name__}.{module.name}")


def say(text):
    """Tells the person who started the server something about its folder, in one line."""
    print(f"server: {text}", file=sys.stderr, flush=True)


class WorldUnsaved(Exception):
    """The world cannot be written: what changed since it last was is undone, and refused. The text is for the
    player."""

    def __init__(self, error):
        self.reason = error.strerror or str(error)
        super().__init__(f"The server cannot save that ({self.reason}).")


ProfessionId = Annotated[int, within(set(Profession))]
SexId = Annotated[int, within(set(Sex))]
"""What a role's profession and sex may be: what its figure is dressed by."""


@dataclass(eq=False)
class Role(Keeper):
    id: int
    account: str
    server: int
    name: str
    profession: ProfessionId
    sex: SexId
    level: U8 = 45
    experience: int = 0
    gold: int = 2_000_000
    diamonds: int = 50_000
    vip: U8 = 3
    map_id: Annotated[int, within({place.id for place in PLACES})] = 1
    """A place of the world, not a court of a fight or a dungeon, which has no way out."""
    position: tuple[U16, U16] = None
    """In pixels; None is the map's own starting point."""

    changed_by_play = ("map_id", "position")
    """Where the hero stands, which his steps, his portals and his revival change as a fight's blows change his hit
    points: where the world cannot be written it stands too, and goes to the disk with its next write. Else the stage
    that he went on to and the place that his role keeps would part, and a hero who fell could not come back whole in
    town at his next login."""


@dataclass
class Saved(Keeper):
    roles: dict[int, Role] = field(default_factory=dict)
    last_id: int = 1000


class Realm:
    """The one world of this process. `realm[Guilds]` keeps what belongs to no single role."""

    def __init__(self):
        self.saved = Saved()
        self.players = set()
        """The connections whose role has entered the game."""
        self.content = self.folder = None
        self.http_port = self.game_port = 0
        self.faults = []
        self.quiet = False
        """Nobody strolls about of their own accord: a replay's taps land where they were recorded."""
        self.stopping = False
        """The server stops: the players who leave the game now are sent away by it, not gone of their own will or by a
        lost link, so that a feature can keep from them what a leave of theirs would cost."""
        self._kept = self._failing = self._told = None
        """The world as it was last written, and why the last write failed; and the world as the clients were last told
        of it, where only the figures of play have changed since the last write, which could not be made."""
        self._opened = None
        """The folder that `load` opened itself, given as a path."""
        self.world = WORLD
        """The name of the world's file in the folder: beside `WORLD` where something is mounted there."""
        self._waiting = []
        """What is to go out once the world has been written."""
        self._ways_back = []
        """What the turn did beside the world that the waiting frames tell of, as a change of map: a function each that
        puts it back where the turn is refused before any write has taken it."""
        self._turns = []
        """Where each request or timer began that shares the write under way with one before it: what the world held
        then of what the turn before it and the turn itself may change, how much of what waits and of the ways back
        came before it, and what the turn before it may have changed (`_scope`), so that a write that fails refuses
        each turn for what it changed itself, not for another's change. What the world held is the whole world as
        text, or, where both turns name the only roles that they may change, those roles' texts by their ids: one
        stage's fighters, whose mark would else copy the world once for each stage."""
        self._scope = frozenset()
        """The ids of the roles that the turns since the last mark (or the last write) may have changed, or None where
        one of them may have changed anything."""
        self.timer_told = None
        """While a timer of the server's own goes off (`@every`), the connections that it has told something: where its
        turn is refused, each is told why instead, once."""
        self.timer_turn = None
        """While such a timer goes off, which of its turns it plays: the timer, or a part of it that is a turn of its
        own (`turn_apart`), as one stage's fighters."""
        self.told_of_timers = {}
        """By connection, the timers' turns (`timer_turn`) whose refusal it has been told of since the world was last
        written: each refusal is told to each connection once while the disk stays full, not at each go of the
        fighters' turn, where a helper fells again the foe whom the last refusal stood up again, while the refusal of
        another turn is told as well. A connection that closes is forgotten (`forget`)."""
        self.secrets, self.passwords = set(), set()
        """The passwords, signs and codes of this run, which the client must never log; and the passwords alone, which
        it must never keep in the clear either."""

    def __getitem__(self, kind):
        return self.saved[kind]

    @property
    def roles(self):
        return self.saved.roles

    def new_id(self):
        self.saved.last_id += 1
        return self.saved.last_id

    def player_of(self, role):
        """None while the role is not in the game."""
        return next((player for player in self.players if player.role is role), None)

    def first_told_of(self, player, turn):
        """Whether the player is to be told that that turn of a timer's (`timer_turn`) is refused: the first time that
        it is, while the disk stays full."""
        told = self.told_of_timers.setdefault(player, set())
        first = turn not in told
        told.add(turn)
        return first

    def forget(self, player):
        """The connection has closed: nothing that the server keeps for telling it holds it any longer."""
        self.told_of_timers.pop(player, None)

    def secret(self, text, password=False):
        """Remembers a password, sign or code, and gives it back."""
        if text:
            self.secrets.add(text)
            if password:
                self.passwords.add(text)
        return text

    def fault(self, text):
        """Notes a disagreement with the client, or a bug of the server. Either fails a journey."""
        self.faults.append(text)
        print(f"server: {text}", file=sys.stderr, flush=True)

    def load(self, folder):
        """The world of that folder, a `Folder` or a path; a new one if it has none, even when another was loaded
        before. A world that is not a plain file of this user's alone, or cannot be read as one, is left aside and said:
        a new world begins."""
        load_features()
        if self._opened:
            self._opened.close()
        self._opened = None
        if not isinstance(folder, Folder):
            folder = self._opened = Folder.open(folder, say=say)
        self.folder = folder
        self.saved, self._kept, self._failing, self._told = Saved(), None, None, None
        self.told_of_timers = {}
        if folder.exists(PICKLED_WORLD) and not folder.is_mount(PICKLED_WORLD):
            self._set_aside(PICKLED_WORLD, "is of a form that is no longer read, since reading it could run code")
        self.world = world = folder.usable(WORLD)
        try:
            data = folder.read(world, most=LARGEST_WORLD)
        except TooLarge as error:
            return self._set_aside(world, f"is larger than any world ({error.size >> 20} MB), and is not read")
        if data is not None:
            try:
                self.saved, self._kept = record.decode(data, Saved), data
            except record.Unreadable as error:
                self._set_aside(world, f"cannot be read ({error})")

    def _set_aside(self, name, why):
        """Moves the world out of the way, to the first name beside it that nothing stands at, never replacing what
        another made there meanwhile: every world set aside is kept."""
        aside = self.folder.set_aside(name)
        say(f"the saved world {self.folder.path / name} {why}; it is set aside as {aside}")

    def commit(self, always=False, tell=True):
        """Writes the world if it has changed since it was last written (or `always`), whole and synced, so that a kill
        at any moment leaves either this world or the one before on the disk. If it cannot be written, it is put back
        as it was last written, the reason is said once unless not to `tell`, and WorldUnsaved raised; but where the
        figures of play alone have changed (`changed_by_play`, a hero's hit points in a fight), they stand and nothing
        is refused, since before they were kept a fight went on whatever the disk did: the next write takes them. A
        role's figures that the world last written lacks, which a hero holds already, stay too. Where it is written,
        or need not be, what waits to go out goes (`_confirmed`), whoever asked for the write."""
        if self.folder is None:
            return self._confirmed()
        data = record.encode(self.saved)
        if data == self._kept and not always:
            return self._confirmed()
        try:
            self.folder.write(self.world, data, secret=True)
        except OSError as error:
            failure = WorldUnsaved(error)
            if tell and self._failing != failure.reason:
                say(
                    f"the world cannot be written to {self.folder.path / self.world} ({failure.reason}): changes are refused until it can"
                )
            self._failing = failure.reason if tell else None
            told = self._told or self._kept
            then = record.decode(told) if told is not None else None
            if (
                data != self._kept
                and then is not None
                and record.encode(_with_figures_of_play(then, self.saved)) == data
            ):
                # Only what fights change has changed since the last write: it stands, is told, and is written with
                # the next write that can be made.
                self._told = data
                return self._confirmed()
            if then is not None and self._turns and self._kept_to_their_roles(told, data):
                return self._refuse_by_turn(told, data, failure)
            if then is not None:
                then = record.decode(told)
                _put_back(self.saved, _with_figures_of_play(then, self.saved, missing_only=True))
            # What waits to go out confirms changes that are now undone, whoever asked for this write (a form, the
            # timer): it is refused now, since the next write finds nothing changed.
            waiting, self._waiting = self._waiting, []
            for _, refusal in waiting:
                if refusal:
                    refusal(str(failure))
            ways_back, self._ways_back, self._turns, self._scope = self._ways_back, [], [], frozenset()
            for way_back in reversed(ways_back):
                way_back()
            raise failure from None
        if self._failing:
            say(f"the world can be written again to {self.folder.path / self.world}")
        self._kept, self._failing, self._told = data, None, None
        self.told_of_timers.clear()
        self._confirmed()

    def _refuse_by_turn(self, told, data, failure):
        """A write that several turns share has failed: each turn that changed only the figures of play stands, with
        its replies and the timers that it set, and each that changed more is refused alone, its frames going out as
        refusals and what it set to follow it undone; the world is the one last told with the figures of play of the
        turns that stand. Raises `failure` unless no turn was refused."""
        marks = self._marks(told, data)
        world, wholes = record.decode(told), _Wholes()
        outcomes, refused = [], False
        for (before, waits, backs, _), (after, waits_to, backs_to, scope) in zip(marks, marks[1:]):
            if scope is not None:
                # A turn that names the roles that it may change is weighed by them alone.
                before, after = (_roles_alone(wholes.roles_of(state, scope), scope) for state in (before, after))
            plays = record.encode(_with_figures_of_play(record.decode(before), record.decode(after))) == after
            if plays:
                _played_between(world, record.decode(before), record.decode(after))
            refused = refused or not plays
            outcomes.append((plays, self._waiting[waits:waits_to], self._ways_back[backs:backs_to]))
        self._waiting, self._ways_back, self._turns, self._scope = [], [], [], frozenset()
        _put_back(self.saved, _with_figures_of_play(world, self.saved, missing_only=True))
        self._told = record.encode(self.saved)
        for plays, waiting, _ in outcomes:
            for action, refusal in waiting:
                if plays:
                    action()
                elif refusal:
                    refusal(str(failure))
        for plays, _, ways_back in reversed(outcomes):
            for way_back in reversed(ways_back if not plays else []):
                way_back()
        if refused:
            raise failure from None

    def turn_begins(self, roles=None):
        """A request or a timer begins: where another's frames wait for the same write, the world as it is now marks
        where this one's changes begin, so that a failed write refuses each for its own. A turn that may change only
        some roles, as one stage's fighters may change only those of the heroes on it, names their ids (`roles`):
        where the turn before it named its own too, the mark holds those roles alone. A failed write checks that no
        such turn changed anything else, and refuses every turn of the write where one did.

        A turn that told nothing, where nothing waits, is marked off from the next as well: else a change of its that
        the world must keep, refused, would take with it a turn that changed only the figures of play, as a leave
        that follows it in the same read. The turns that told nothing share one mark, the latest, since nothing of
        theirs goes out to be refused apart: no mark is kept for each stroll or pet's step until the next write.

        A turn that names no roles changes nothing that the world keeps, as a timer's go with nothing to do (a walk,
        the fighters' turn where nobody fights): where it told nothing, the mark that it began with still holds the
        world as it is, and serves the next turn's too, so that an idle server's timers copy no world at each go."""
        scope = None if roles is None else frozenset(roles)
        if not self._waiting and not self._turns and self._scope == frozenset():
            self._scope = scope  # nothing has been done since the last write: the turn begins where it left the world
            return
        ended, self._scope = self._scope, scope
        if not self._waiting and self._turns:
            # The turns that told nothing since the mark of the one before them are one with it.
            state, _, _, before = self._turns.pop()
            if ended == frozenset() and isinstance(state, bytes):
                self._turns.append((state, 0, len(self._ways_back), before))
                return
            ended = None if ended is None or before is None else ended | before
        if ended is None or scope is None:
            state = record.encode(self.saved)
        else:
            state = self._roles_as_text(ended | scope)
        self._turns.append((state, len(self._waiting), len(self._ways_back), ended))

    def _roles_as_text(self, ids):
        """By id, the text of each of those roles that the world holds."""
        return {role_id: record.encode(self.roles[role_id]) for role_id in sorted(ids) if role_id in self.roles}

    def _marks(self, told, data):
        """Where the turns of the failed write begin and end: the world last told, each turn's mark, and the world of
        the failed write, each with what the turn that ends there may have changed."""
        return [(told, 0, 0, None), *self._turns, (data, len(self._waiting), len(self._ways_back), self._scope)]

    def _kept_to_their_roles(self, told, data):
        """Whether each turn that named the roles that it may change changed no other. Its marks hold the roles that it
        and its neighbours named alone, so its change to a role that only a neighbour named would be weighed as the
        neighbour's, and the world put back without it while its own frames went out. Between two marks of the whole
        world, a role that none of the turns named is as it was, and one that some named is, at each mark that holds
        it, as at the mark before that holds it, unless a turn between them named it."""
        wholes, marks = _Wholes(), self._marks(told, data)
        whole = [index for index, (state, *_) in enumerate(marks) if isinstance(state, bytes)]
        for first, last in zip(whole, whole[1:]):
            scopes = [scope for *_, scope in marks[first + 1 : last + 1]]
            if None in scopes:
                continue  # a turn that may change anything, weighed by the whole world
            named = frozenset().union(*scopes)
            if _without(wholes.world(marks[first][0]), named) != _without(wholes.world(marks[last][0]), named):
                return False
            for role_id in named:
                was, named_since = wholes.role_of(marks[first][0], role_id), False
                for index in range(first + 1, last + 1):
                    state, scope = marks[index][0], marks[index][3]
                    named_since = named_since or role_id in scope
                    following = marks[index + 1][3] if index < last else frozenset()
                    if isinstance(state, bytes) or role_id in scope or role_id in following:
                        now = wholes.role_of(state, role_id)
                        if now != was and not named_since:
                            return False
                        was, named_since = now, False
        return True

    def _confirmed(self):
        """The turns until now stand as the world now is on the disk: what waits to go out goes, and nothing that they
        did is put back any more, whichever write it was that took them, a reply's, a form's or the timer's."""
        waiting, self._waiting, self._ways_back, self._turns = self._waiting, [], [], []
        self._scope = frozenset()
        for action, _ in waiting:
            action()

    def once_saved(self, action, refusal=None):
        """Calls `action()`, which tells a client something, once the world has been written with every change made
        until then: a reply never goes out before what it confirms is on the disk. If the world cannot be written,
        `refusal(text)` is called instead, or nothing. The handlers that run in one turn of the event loop share one
        write; a turn that changed only the figures of play is told even if it cannot be (`commit`). Outside the event
        loop, as in a test, at once."""
        try:
            loop = asyncio.get_running_loop()
        except RuntimeError:
            self._waiting.append((action, refusal))
            return self._tell()
        self._waiting.append((action, refusal))
        if len(self._waiting) == 1:
            loop.call_soon(self._tell)

    def undone_if_refused(self, way_back):
        """Calls `way_back()` if the turn under way is refused, after its replies went out as refusals: it puts back
        what the turn changed beside the world, of which the frames that wait to go out would have told, as a stage
        that a hero went on to. Outside the event loop, where every frame went out or was refused as it was sent,
        nothing waits, and there is nothing to put back."""
        try:
            asyncio.get_running_loop()
        except RuntimeError:
            return
        self._ways_back.append(way_back)

    def _tell(self):
        with contextlib.suppress(WorldUnsaved):
            self.commit()  # where it cannot be written, nothing that it would have confirmed goes; each reply says why


class _Wholes:
    """The worlds of the marks that hold the whole world, each read once."""

    def __init__(self):
        self._read = {}

    def world(self, text):
        if id(text) not in self._read:
            self._read[id(text)] = (text, record.decode(text))
        return self._read[id(text)][1]

    def role_of(self, state, role_id):
        """The text of that role in a mark that holds it, None where the world held no such role."""
        return self.roles_of(state, [role_id]).get(role_id)

    def roles_of(self, state, ids):
        """By id, the text of each of those roles that a mark holds, whether it holds the whole world or some roles
        alone."""
        if isinstance(state, dict):
            return state
        roles = self.world(state).roles
        return {role_id: record.encode(roles[role_id]) for role_id in ids if role_id in roles}


def _roles_alone(texts, ids):
    """The text of a world that holds those roles alone, of their texts by id."""
    alone = Saved()
    alone.roles = {role_id: record.decode(texts[role_id]) for role_id in sorted(ids) if role_id in texts}
    return record.encode(alone)


def _without(world, ids):
    """The text of a world without those roles."""
    rest = copy.copy(world)
    rest.roles = {role_id: role for role_id, role in world.roles.items() if role_id not in ids}
    return record.encode(rest)


def _with_figures_of_play(then, now, missing_only=False):
    """The world `then` with the figures of play that `now` has (the classes that say `changed_by_play`, as a hero's
    hit points, and the fields of a role that it names, his place): those that each of its roles has now, or only
    those that it lacks, which a connection holds already and which would otherwise be left out of the world. A record
    that `then` lacks, which `now` has made on first use and not changed since, is made in `then` too (`_as_made`)."""
    _made_on_first_use(then, now)
    for role_id, role in now.roles.items():
        earlier = then.roles.get(role_id)
        if earlier is None:
            continue
        _made_on_first_use(earlier, role)
        if not missing_only:
            for name in Role.changed_by_play:
                setattr(earlier, name, getattr(role, name))
        for kind, figures in vars(role).get("kept", {}).items():
            play, had = getattr(kind, "changed_by_play", False), kind in vars(earlier).get("kept", {})
            if callable(play):
                # A kind that names what of it play changes, beside what a request does.
                if had and not missing_only:
                    play(figures, vars(earlier)["kept"][kind])  # as the world last written holds it
            elif play and not (missing_only and had):
                vars(earlier[kind]).update(vars(figures))
        _in_order_of(earlier, role)
    _in_order_of(then, now)
    return then


def _played_between(world, before, after):
    """Gives `world` what one turn changed of the figures of play, from `before` to `after`, and nothing that another
    turn changed of them: a refused potion's healing stays refused though a blow of the next turn stands."""
    _made_on_first_use(world, after)
    for role_id, role in after.roles.items():
        kept, earlier = world.roles.get(role_id), before.roles.get(role_id)
        if kept is None or earlier is None:
            continue
        _made_on_first_use(kept, role)
        for name in Role.changed_by_play:
            if getattr(earlier, name) != getattr(role, name):
                setattr(kept, name, getattr(role, name))
        had, has = vars(earlier).get("kept", {}), vars(kept).get("kept", {})
        for kind, figures in vars(role).get("kept", {}).items():
            play, then = getattr(kind, "changed_by_play", False), had.get(kind)
            if not play or (then is not None and record.encode(then) == record.encode(figures)):
                continue
            if callable(play):
                if kind in has:
                    play(figures, has[kind])
            elif then is None:
                vars(kept[kind]).update(vars(figures))
            else:
                ours = vars(kept[kind])
                for name, value in vars(figures).items():
                    if (was := vars(then).get(name)) != value:
                        ours[name] = _moved_by(ours.get(name), was, value)


def _moved_by(ours, was, now):
    """A figure that a turn moved from `was` to `now`, as it stands where another turn's change of it was refused: a
    count moves by as much (a blow takes its damage from what is left), anything else takes its new value."""
    if all(type(each) is int for each in (ours, was, now)):
        return max(0, ours + now - was)
    return now


def _made_on_first_use(then, now):
    """Makes in the keeper `then` each record that `now` holds as its first use made it, and `then` lacks: a role's
    first entry to the game makes a dozen (his VIP standing, his gifts, his pets), which a world that cannot be written
    would otherwise refuse him, though he has an account and a role. They hold nothing that a request asked for: made
    again the same way by their next use after a kill, they lose nothing that was confirmed, so they stand and go to
    the disk with the next write. One that the turn changed beyond its making is refused with the rest of the turn."""
    had = vars(then).get("kept", {})
    made = [kind for kind, kept in vars(now).get("kept", {}).items() if kind not in had and _as_made(kind, kept)]
    for kind in made:
        then[kind]  # noqa: B018, made on first use as it was in `now`


def _in_order_of(then, now):
    """Orders what the keeper `then` keeps as `now` keeps it, as its world is written, what `now` lacks last."""
    kept, ranks = vars(then).get("kept", {}), {kind: rank for rank, kind in enumerate(vars(now).get("kept", {}))}
    ordered = sorted(kept.items(), key=lambda item: ranks.get(item[0], len(ranks)))
    kept.clear()
    kept.update(ordered)


def _as_made(kind, kept):
    """Whether a record holds what making it gives, as its first use made it."""
    try:
        return record.encode(kept) == record.encode(Keeper()[kind])
    except TypeError:
        return False


def _put_back(now, then):
    """Gives the objects of the world `now` the state that they had `then`, in place, so that whatever holds one of them
    (a connection its role, a stage its hero) holds it as it was. What was added since goes, what went comes back."""

    restored = {}
    """By the id of each earlier object that is reached twice, what stands for it now."""

    def same(current, earlier):
        if id(earlier) in restored:
            return restored[id(earlier)]
        if type(current) is not type(earlier) or isinstance(current, (tuple, frozenset, type, enum.Enum)):
            return earlier
        if isinstance(current, (dict, list, set)) or hasattr(current, "__dict__"):
            restored[id(earlier)] = current
        if isinstance(current, dict):
            items = {key: same(current.get(key), item) for key, item in earlier.items()}
            dict.clear(current)
            dict.update(current, items)
        elif isinstance(current, list):
            items = [same(current[index] if index < len(current) else None, item) for index, item in enumerate(earlier)]
            list.clear(current)
            list.extend(current, items)
        elif isinstance(current, set):
            set.clear(current)
            set.update(current, earlier)
        if hasattr(current, "__dict__") and not isinstance(current, type):
            fields = {name: same(vars(current).get(name), item) for name, item in vars(earlier).items()}
            vars(current).clear()
            vars(current).update(fields)
            return current
        return current if isinstance(current, (dict, list, set)) else earlier

    same(now, then)


realm = Realm()
