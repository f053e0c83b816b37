"""A server that misbehaves on purpose, for soaking the client: it refuses, delays, repeats, cuts short and garbles its
replies, and pushes garbled bodies under the ids that the client takes unasked. Off unless started, and seeded, so that
a run can be repeated as far as the timing allows."""

import asyncio
import random
import sys
import weakref
from collections import Counter

from sample.server.wire import Wire

_CHANCE = 0.15
_LONGEST_DELAY = 8.0
_PUSHES_A_SECOND = 2.0
_LONGEST_BODY = 96

_random = None
_connections = weakref.WeakSet()
_pushed = []
_pusher = None
done = Counter()
"""What it did, by kind."""


def start(seed):
    """Misbehaves from now on with this seed; None turns it off."""
    global _random, _pusher
    stop()
    if seed is None:
        return
    _random = random.Random(seed)
    done.clear()
    _pusher = asyncio.get_running_loop().create_task(_push_forever())


def stop():
    global _random, _pusher
    _random = None
    if _pusher:
        _pusher.cancel()
        _pusher = None


def active():
    return _random is not None


def take_pushed(ids):
    """The ids that the client reads when they come unasked."""
    _pushed[:] = ids


def connected(player):
    _connections.add(player)


_watch = {"on": False, "cut": None, "sent": []}


def watch(cut=None):
    """Notes the ids of the game frames that go out from now on, and hangs up the connection once, right after the
    `cut`th of them, unless that is None."""
    _watch.update(on=True, cut=cut, sent=[])


def unwatch():
    _watch.update(on=False, cut=None)


def watched():
    """The ids sent since `watch`."""
    return list(_watch["sent"])


def sent(player, message_id):
    """Called after each frame that goes out."""
    if not _watch["on"]:
        return
    _watch["sent"].append(message_id)
    if len(_watch["sent"]) == _watch["cut"]:
        print(f"server: hung up after frame {_watch['cut']}, {message_id:#06x}", file=sys.stderr, flush=True)
        player.hang_up()


def _garbled(body):
    """Flipped bytes, a random body, or nothing at all."""
    kind = _random.randrange(3)
    if kind == 0 and body:
        body = bytearray(body)
        for _ in range(_random.randint(1, max(1, len(body) // 8))):
            body[_random.randrange(len(body))] = _random.randrange(256)
        return bytes(body)
    if kind == 1:
        return _random.randbytes(_random.randrange(_LONGEST_BODY))
    return b""


def send(player, message_id, body, result):
    """Sends the frame, or something else in its place."""
    if not active() or _random.random() >= _CHANCE:
        return player.write_frame(message_id, body, result)
    mischief = _random.choice(("refuse", "delay", "repeat", "cut", "garble"))
    done[mischief] += 1
    if mischief == "refuse":
        player.write_frame(message_id, Wire().str("The server is busy.").data, 1)
    elif mischief == "delay":
        delay = _random.uniform(0.1, _LONGEST_DELAY)
        asyncio.get_running_loop().call_later(delay, player.write_frame, message_id, body, result)
    elif mischief == "repeat":
        player.write_frame(message_id, body, result)
        player.write_frame(message_id, body, result)
    elif mischief == "cut":
        player.write_frame(message_id, body[: _random.randrange(len(body))] if body else b"", result)
    else:
        player.write_frame(message_id, _garbled(body), result)


async def _push_forever():
    while True:
        await asyncio.sleep(_random.expovariate(_PUSHES_A_SECOND))
        players = [player for player in _connections if not player.is_closing()]
        if _pushed and players:
            player = _random.choice(players)
            message_id = _random.choice(_pushed)
            body = _random.randbytes(_random.randrange(_LONGEST_BODY))
            player.write_frame(message_id, body, _random.choice((0, 0, 0, 1)))
            done["push"] += 1
