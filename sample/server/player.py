"""One client's connection to the game server."""

import asyncio
import contextlib
import traceback

from sample.server import hooks, mischief
from sample.server.realm import Keeper, realm
from sample.server.wire import BadRequest, Refused, Request, Wire, frame

_PREAMBLE_SIZE = 6


class Player(Keeper):
    """`player[Kind]` lasts for the connection; `player.role[Kind]` is saved."""

    def __init__(self, writer):
        self._writer = writer
        self.account = None
        """Set once the client has been validated."""
        self.role = None
        """Set once it has entered the game."""
        self.hero = None
        """The role as it stands on a stage."""
        self._answering = None
        """The id of the reply to the request that is being handled."""
        self._query = False
        """Whether that request asks for nothing to change."""
        self._told_refused = set()
        """The watches whose last look the world could not keep, and which said so."""
        self.turn_began = None
        """While a request or a timer of the connection's is handled, what puts back what it kept before: a change of
        map that is refused with its turn puts that back too (`stage._WayBack`)."""
        mischief.connected(self)

    def send(self, message_id, body=None, result=0):
        mischief.send(self, message_id, bytes((body or Wire()).data), result)

    def write_frame(self, message_id, body, result):
        """The frame goes out once what it tells of is on the disk. If that cannot be written, the reply to a request
        says so as a refusal, and anything else is not sent: it tells of a change that has been undone."""
        refusal, send = None, lambda: self._write_now(message_id, body, result)
        if message_id == self._answering:
            refusal = lambda text: self._write_now(message_id, *_refusal(message_id, text))
            if self._query:
                refusal = lambda _: send()  # it told of nothing that the player asked to change
        elif realm.timer_told is not None and self not in realm.timer_told:
            # A server's timer that changed what the world must keep, as a helper's blow that clears a dungeon and
            # gives its reward, is refused whole: what it would have told him goes unsent, and he hears why, once
            # while the disk stays full.
            realm.timer_told.add(self)
            turn = realm.timer_turn
            refusal = lambda text: self._told_of_refused_timer(turn, text)
        realm.once_saved(send, refusal)

    def _told_of_refused_timer(self, turn, text):
        # The refusal comes with the write, after the read in which the connection may have closed and been forgotten.
        if not self.is_closing() and realm.first_told_of(self, turn):
            self._write_now(hooks.TIP, *_refusal(hooks.TIP, text))

    def _write_refusal(self, message_id, text):
        mischief.send(self, message_id, *_refusal(message_id, text))

    def _write_now(self, message_id, body, result):
        if not self._writer.is_closing():
            self._writer.write(frame(message_id, body, result))
            mischief.sent(self, message_id)

    def is_closing(self):
        return self._writer.is_closing()

    def later(self, seconds, function, *arguments, follows_the_turn=True):
        """Calls `function(*arguments)` then, if the player is still in the game. What it changes is nobody's request:
        where it cannot be written, as the arena's match that takes him to its court, he is told by a tip. A timer set
        by a request or a timer whose turn is refused never goes off: what it would have followed (a battle's scores,
        a gift's credit, a guild's answer) did not happen. One that follows nothing of its turn but looks again, as the
        watch for visits, says so (`follows_the_turn=False`) and goes off all the same, or it would end at the first
        refusal and never look again."""

        def call():
            if self in realm.players:
                with self._turn():
                    realm.once_saved(*self._told_of_timer(function, follows_the_turn))
                    function(*arguments)

        timer = asyncio.get_running_loop().call_later(seconds, call)
        # A query's reply goes out whatever the disk does, and so does what follows it.
        if follows_the_turn and self.turn_began and not self._query:
            realm.undone_if_refused(timer.cancel)

    def _told_of_timer(self, function, follows_the_turn):
        """What a timer's turn does once the world is written, and what where it cannot be: a tip that says why. A
        watch that looks again (`follows_the_turn=False`) says so once, not at each look, until a look of its stands:
        the disk had room again, or the look found nothing to change, as when the player moved off."""

        def refused(text):
            if follows_the_turn or function not in self._told_refused:
                self._write_now(hooks.TIP, *_refusal(hooks.TIP, text))
            if not follows_the_turn:
                self._told_refused.add(function)

        return lambda: self._told_refused.discard(function), refused

    def leave_game(self):
        """The connection closed, or the server stops. The leave is a turn of its own, as a request is: where a request
        read just before it waits for the same write and the disk refuses that request, what the leave changed of the
        world stands, since it is the figures of play alone (the duel's court left, the loss of a duel left after
        "Fight!" and his mana and soul energy kept from it, the mercenary who stood aside for it back in battle), and
        goes to the disk with the next write; so it does after a turn of the read that told nothing, which is refused
        for its own change alone. It may change his role alone, so its mark holds that role, and the role of the turn
        before it where that turn named its own (`Realm.turn_begins`): a stop with many connections, or a read in which
        many close, copies no world for each."""
        if self in realm.players:
            with self._turn([self.role.id]):
                realm.players.remove(self)
                hooks.emit("left_game", self)
        self.role = None
        realm.forget(self)

    @contextlib.contextmanager
    def _turn(self, roles=None):
        """A request, a timer or a leave of the connection's: a turn of its own, which a full disk refuses for its own
        change alone, with what the connection keeps as it began (`turn_began`), which a refused change of map puts
        back. `roles` are the ids of the only roles that it may change, where it names them."""
        realm.turn_begins(roles)
        outer, self.turn_began = self.turn_began, self.as_it_is()
        try:
            yield
        finally:
            self.turn_began = outer

    def hang_up(self):
        # After what was sent before it.
        realm.once_saved(self._writer.close, lambda _: self._writer.close())

    def dispatch(self, request, garbled=False):
        """A `garbled` request that cannot be read is refused like any other, but is no fault of the client's."""
        handler = hooks.handlers.get(request.id)
        reply = self._answering = handler.reply if handler else request.id + 1
        self._query = bool(handler and handler.query)
        with self._turn():
            self._handle(handler, request, reply, garbled)

    def _handle(self, handler, request, reply, garbled):
        try:
            if not handler:
                raise BadRequest("nothing handles it")
            if not self.role and not handler.before_entry:
                return  # sent before the client heard that it had left
            body = handler.function(self, request)
            if request.left:
                raise BadRequest(f"{request.left} bytes are left over")
            if body is not None:
                self.send(reply, body)
            elif handler.unanswered:
                # Nothing else would tell the player that the answer did not count.
                realm.once_saved(lambda: None, lambda text: self._write_now(reply, *_refusal(reply, text)))
        except Refused as refusal:
            if handler.unanswered:
                self._write_refusal(reply, str(refusal))
            elif refusal.body is not None:
                self.send(reply, refusal.body, refusal.result)
            else:
                self.send(reply, hooks.refusal(reply, str(refusal))[0], refusal.result)
        except Exception as error:
            if not (garbled and isinstance(error, BadRequest)):
                reason = str(error) if isinstance(error, BadRequest) else traceback.format_exc()
                realm.fault(f"request {request.id:#06x}{' (garbled)' * garbled}: {reason}")
            self._write_refusal(reply, "The sample server cannot do that.")
        finally:
            self._answering, self._query = None, False


def _refusal(message_id, text):
    """The bytes and result of a refusal that goes out under `message_id`."""
    body, result = hooks.refusal(message_id, text)
    return bytes(body.data), result


async def serve_player(reader, writer):
    player = Player(writer)
    try:
        await reader.readexactly(_PREAMBLE_SIZE)
        while True:
            start = await reader.readexactly(2)
            length = int.from_bytes(start, "little")
            if length < Request.HEAD.size:
                return realm.fault(f"a frame of {length} bytes")
            frame = start + await reader.readexactly(length - len(start))
            body, garbled = mischief.received(frame[Request.HEAD.size :])
            player.dispatch(Request(frame[: Request.HEAD.size] + body), garbled)
    except (asyncio.IncompleteReadError, ConnectionError, asyncio.CancelledError):
        pass
    finally:
        player.leave_game()
        writer.close()
