"""How a feature module offers its services: decorators that fill the tables below."""

import functools
import re
from collections import defaultdict
from typing import Callable, NamedTuple

from sample.server.realm import WorldUnsaved, realm
from sample.server.wire import Refused, Wire


class Handler(NamedTuple):
    function: Callable
    reply: int
    before_entry: bool
    query: bool = False
    """It asks for nothing to change, as a list does: its reply goes out even when the world cannot be written."""
    unanswered: bool = False
    """The game waits for no reply to it: a refusal is told as a tip instead."""


TIP = 0x4408
"""A line that the game shows in red where the player looks: a show type, a message type and the text."""


def tip(text):
    return Wire().u8(0).u16(0).str(text)


def refusal(message_id, words):
    """The body and result of a refusal that goes out under `message_id`, whatever refused it: a handler, a world
    that cannot be written, a fault of the server's own or the soak's busy server."""
    if message_id == TIP:
        return tip(words), 0  # the game does not read a tip of a failed result
    return refusals.get(message_id, Wire().str)(words), 1


handlers = {}
refusals = {}
"""By a reply's id, the body of its refusal where that is more than the words: `refused(words)`."""
forms = {}
routes = []
timers = []
"""The timers of the server's own (`every`), each its seconds and its function."""
_changing_no_role = set()
"""The timers whose own turn changes no role (`every`)."""
_listeners = defaultdict(list)


def _claim(table, key, value):
    if key in table:
        raise KeyError(f"two features handle {key:#x}")
    table[key] = value


REPLAYS_WORDS = set()
"""The requests that only a replay sends, on the game's own connection, to set the scene of a quiet world: the game
itself never does (`handles(replays_word=True)`)."""


def _in_a_quiet_world(function):
    @functools.wraps(function)
    def heard(player, request):
        if not realm.quiet:
            raise Refused("The sample server takes a replay's word only in a quiet world.")
        return function(player, request)

    return heard


def handles(
    *request_ids, reply=None, before_entry=False, query=False, unanswered=False, refused=None, replays_word=False
):
    """Serves requests: `function(player, request)`. What it returns, or the refusal that it raises, goes out under
    `reply`, which is the request's id + 1 unless given. Returning None sends nothing. The reply to a `query`, which
    asks for nothing to change, goes out even when the world cannot be written: what its handler noted on the way (a
    record made on first use, when an offer was first seen) is undone then with every other change since the last
    write, and the next query notes it again. The game waits for no reply to an `unanswered` request, such as the
    answer to a dialog that a world script opened: its handler returns nothing, and its refusal, a world that cannot
    be written included, goes out as a `TIP`, the one message that the game shows whatever it waits for. Where the
    game reads a failed reply as more than its words, `refused(words)` gives the body of every refusal of it, however
    it came about (see `refusal`). A `replays_word` is refused outside a quiet world, for it sets a replay's scene
    (`REPLAYS_WORDS`)."""

    def register(function):
        serving = _in_a_quiet_world(function) if replays_word else function
        for request_id in request_ids:
            answer = TIP if unanswered else reply or request_id + 1
            _claim(handlers, request_id, Handler(serving, answer, before_entry, query, unanswered))
            if replays_word:
                REPLAYS_WORDS.add(request_id)
            if refused:
                _claim(refusals, answer, refused)
        return function

    return register


def serves_form(*kinds):
    """Serves the account service's posts with this "type": `function(form)` gives the reply's elements as a dict. What
    it changed is written before the reply goes out; a world that cannot be written is refused with status 2, its
    change undone."""

    def register(function):
        def saved(form):
            reply = function(form)
            try:
                realm.commit()
            except WorldUnsaved as failure:
                raise Refused(str(failure), 2) from None
            return reply

        for kind in kinds:
            _claim(forms, kind, saved)
        return function

    return register


def serves(method, path):
    """Serves other HTTP requests, by a pattern for the whole path: `function(request)` gives bytes, or None for 404."""

    def register(function):
        routes.append((method, re.compile(path), function))
        return function

    return register


def every(seconds, changes_roles=True):
    """A timer of the server's own, whose function is called every that many seconds, as a turn of its own. One that
    `changes_roles` not itself, as a walk that moves no player's hero, or the fighters' turn, each of whose stages is
    a turn apart that names the roles that it may change (`turn_apart`), names none as its turn begins
    (`Realm.turn_begins`): a go with nothing to do costs no mark of the world, as a go of an idle server's timers
    would else, one each, until the next write."""

    def register(function):
        timers.append((seconds, function))
        if not changes_roles:
            _changing_no_role.add(function)
        return function

    return register


def roles_of_timer(function):
    """The roles that a timer's own turn may change, as `Realm.turn_begins` takes them: none, or any (None)."""
    return () if function in _changing_no_role else None


def on(event):
    """Lets one feature follow another's events; docs/sample-server.md lists them."""

    def register(function):
        _listeners[event].append(function)
        return function

    return register


def emit(event, *arguments):
    """Gives what the listeners returned, without the Nones."""
    results = [listener(*arguments) for listener in _listeners[event]]
    return [result for result in results if result is not None]
