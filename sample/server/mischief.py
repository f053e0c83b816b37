"""A server that misbehaves on purpose, for soaking the client: it refuses, delays, repeats, cuts short and garbles its
replies, pushes garbled bodies under the ids that the client takes unasked, and garbles the bodies of some requests
before its own readers see them. Its HTTP services refuse, delay, cut
short, misstate the length, garble, answer with another status, send the client elsewhere and ignore the asked range.
Off unless started, and seeded, so that a run can be repeated as far as the timing allows."""

import asyncio
import random
import re
import sys
import weakref
from collections import Counter

from sample.server import hooks

_CHANCE = 0.15
_LONGEST_DELAY = 8.0
_PUSHES_A_SECOND = 2.0
_LONGEST_BODY = 96
_GARBLED_REQUESTS = 0.1
# There are few HTTP requests, most of them on the way into the game, so more of them go wrong.
_HTTP_CHANCE = 0.25
_HTTP_FAILURES = ("400 Bad Request", "403 Forbidden", "404 Not Found", "500 Internal Server Error", "503 Busy")
_HTTP_MISCHIEF = ("refuse", "delay", "cut", "longer", "shorter", "garble", "status", "redirect", "whole")
# The list of packs carries no check of its own: garbled or cut short at a line's end, it is another list that the
# server might have published, and no client could tell. The packs themselves have their listed sizes and the
# archives' checks.
_UNCHECKED = re.compile(r".*/update_version\.txt")
_UNCHECKED_MISCHIEF = tuple(kind for kind in _HTTP_MISCHIEF if kind not in ("garble", "shorter"))

_random = None
_connections = weakref.WeakSet()
_pushed = []
_pusher = None
_http_random = None
done = Counter()
"""What it did, by kind."""


def start(seed):
    """Misbehaves from now on with this seed, on the game's connections and over HTTP; None turns it off."""
    global _random, _pusher
    stop()
    if seed is None:
        return
    _random = random.Random(seed)
    done.clear()
    _pusher = asyncio.get_running_loop().create_task(_push_forever())
    start_http(seed)


def start_http(seed):
    """Misbehaves from now on over HTTP alone; the game's connections are left alone unless `start` is called too."""
    global _http_random
    # A stream of its own, so that the HTTP requests do not shift what happens to the frames.
    _http_random = None if seed is None else random.Random(f"http {seed}")


def stop():
    global _random, _pusher, _http_random
    _random = _http_random = None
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


def received(body):
    """The body of a request as the server's handlers get it: now and then garbled, as if the client had sent it so.
    Gives the body and whether it was garbled."""
    if not active() or _random.random() >= _GARBLED_REQUESTS:
        return body, False
    done["garbled request"] += 1
    return _garbled(body), True


def send(player, message_id, body, result):
    """Sends the frame, or something else in its place."""
    if not active() or _random.random() >= _CHANCE:
        return player.write_frame(message_id, body, result)
    mischief = _random.choice(("refuse", "delay", "repeat", "cut", "garble"))
    done[mischief] += 1
    if mischief == "refuse":
        body, result = hooks.refusal(message_id, "The server is busy.")
        player.write_frame(message_id, body.data, result)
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


def _http_head(status, length, more=""):
    return f"HTTP/1.1 {status}\r\n{more}Content-Length: {length}\r\nConnection: close\r\n\r\n".encode()


async def answer_http(request, writer, answer):
    """Writes the answer to an HTTP request, or something else in its place. `answer(request)` gives the status, further
    header lines and the body, as the service would send them."""
    chance = _http_random
    mischief = None
    if chance is not None and chance.random() < _HTTP_CHANCE:
        mischief = chance.choice(_UNCHECKED_MISCHIEF if _UNCHECKED.fullmatch(request.path) else _HTTP_MISCHIEF)
        done[f"http {mischief}"] += 1
    if mischief == "whole":
        # The whole body, as if the range that the client asked for had not been heard.
        request = request._replace(headers={**request.headers, "range": ""})
    # The service does its work even when the client does not hear of it.
    status, headers, body = answer(request)
    if mischief in (None, "whole"):
        writer.write(_http_head(status, len(body), headers) + body)
        return
    if mischief == "refuse":
        return  # hung up without a word
    if mischief == "delay":
        await asyncio.sleep(chance.uniform(0.1, _LONGEST_DELAY))
        writer.write(_http_head(status, len(body), headers) + body)
    elif mischief == "cut":
        writer.write(_http_head(status, len(body), headers) + body[: chance.randrange(len(body)) if body else 0])
    elif mischief == "longer":
        writer.write(_http_head(status, len(body) + chance.randint(1, 4096), headers) + body)
    elif mischief == "shorter":
        writer.write(_http_head(status, chance.randrange(len(body)) if body else 0, headers) + body)
    elif mischief == "garble":
        if body:
            body = bytearray(body)
            for _ in range(chance.randint(1, max(1, min(64, len(body) // 8)))):
                body[chance.randrange(len(body))] = chance.randrange(256)
        else:
            body = chance.randbytes(chance.randrange(_LONGEST_BODY))
        writer.write(_http_head(status, len(body), headers) + bytes(body))
    elif mischief == "status":
        text = b"The service is not itself today."
        writer.write(_http_head(chance.choice(_HTTP_FAILURES), len(text)) + text)
    else:
        # To the same place once more, which a GET follows and a POST does not, or to a port where nobody listens.
        host = writer.get_extra_info("sockname")[0]
        port = chance.choice((writer.get_extra_info("sockname")[1], 1))
        target = f"http://{host}:{port}{request.path}{'?' + request.query if request.query else ''}"
        writer.write(_http_head(chance.choice(("301 Moved Permanently", "302 Found")), 0, f"Location: {target}\r\n"))
