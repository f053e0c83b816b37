"""Just enough HTTP for the client: one request a connection, with ranges and always a Content-Length."""

import asyncio
import re
import traceback
from typing import NamedTuple
from urllib.parse import unquote

from sample.server import hooks, mischief
from sample.server.realm import WorldUnsaved, realm


class HttpRequest(NamedTuple):
    method: str
    path: str
    query: str
    headers: dict
    """By names in lower case."""
    body: bytes


async def _read(reader, writer):
    first, *lines = (await reader.readuntil(b"\r\n\r\n")).decode("latin-1").strip().split("\r\n")
    method, target, _ = first.split()
    headers = {name.lower(): value.strip() for name, _, value in (line.partition(":") for line in lines)}
    if "expect" in headers:
        writer.write(b"HTTP/1.1 100 Continue\r\n\r\n")
    body = await reader.readexactly(int(headers.get("content-length", 0)))
    path, _, query = target.partition("?")
    return HttpRequest(method, re.sub("/+", "/", unquote(path)), query, headers, body)


def _answer(request):
    """The status, further header lines and the body."""
    served = (
        function for method, path, function in hooks.routes if method == request.method and path.fullmatch(request.path)
    )
    body = next(served, lambda _: None)(request)
    if body is None:
        return "404 Not Found", "", b""
    wanted = re.fullmatch(r"bytes=(\d+)-(\d*)", request.headers.get("range", ""))
    if not wanted:
        return "200 OK", "", body
    first = int(wanted[1])
    part = body[first : int(wanted[2]) + 1 if wanted[2] else None]
    if not part:
        return "416 Range Not Satisfiable", "", b""
    return "206 Partial Content", f"Content-Range: bytes {first}-{first + len(part) - 1}/{len(body)}\r\n", part


def _answer_saved(request):
    """The answer, once what it confirms is on the disk. A request of the service is a turn of its own: where the
    write fails that it shares with the game's turns, it is refused for its own change, and theirs for theirs."""
    realm.turn_begins()
    answer = _answer(request)
    try:
        realm.commit()
    except WorldUnsaved:
        # A form says so itself, having saved what it changed; this is what another service's change waits for.
        return "503 Service Unavailable", "", b""
    return answer


async def serve_http(reader, writer):
    try:
        await mischief.answer_http(await _read(reader, writer), writer, _answer_saved)
        await writer.drain()
    except (asyncio.IncompleteReadError, ConnectionError, asyncio.CancelledError):
        pass
    except Exception:
        realm.fault(f"an HTTP request: {traceback.format_exc()}")
    finally:
        writer.close()
