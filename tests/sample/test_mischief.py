"""The sample server's mischief, which the soak sets on the client."""

import asyncio
import re
import struct
import unittest

from sample.server import mischief
from sample.server import player as game
from sample.server.features import login  # noqa: F401, the ping
from sample.server.http import HttpRequest
from sample.server.realm import realm
from sample.server.wire import Request, Wire


class Player:
    def __init__(self):
        self.frames, self.hung_up = [], False

    def write_frame(self, message_id, body, result):
        self.frames.append((message_id, bytes(body), result))
        mischief.sent(self, message_id)

    def hang_up(self):
        self.hung_up = True


class MischiefTest(unittest.IsolatedAsyncioTestCase):
    async def asyncTearDown(self):
        mischief.stop()
        mischief.unwatch()

    async def test_it_is_off_until_started_and_then_does_each_kind_of_harm(self):
        player, body = Player(), bytes(range(40))
        mischief.send(player, 0x1234, body, 0)
        self.assertEqual(player.frames, [(0x1234, body, 0)])

        mischief.start(7)
        for _ in range(400):
            mischief.send(player, 0x1234, body, 0)
        self.assertEqual(set(mischief.done), {"refuse", "delay", "repeat", "cut", "garble"})
        refused = [frame for frame in player.frames if frame[2] == 1]
        self.assertEqual(len(refused), mischief.done["refuse"])
        self.assertTrue(any(len(frame[1]) < len(body) for frame in player.frames))

    async def test_pushes_go_to_connected_players_under_the_ids_that_the_client_takes(self):
        player = Player()
        player.is_closing = lambda: False
        mischief.connected(player)
        mischief.take_pushed([0x2003, 0x9001])
        mischief.start(3)
        await asyncio.sleep(3)
        self.assertGreater(mischief.done["push"], 0)
        self.assertTrue(all(frame[0] in (0x2003, 0x9001) for frame in player.frames))

    async def test_a_watch_notes_the_frames_and_hangs_up_once_after_the_chosen_one(self):
        player = Player()
        mischief.watch(cut=2)
        for message_id in (0x1049, 0x200F, 0x2003):
            mischief.send(player, message_id, b"", 0)
        self.assertTrue(player.hung_up)
        self.assertEqual(mischief.watched(), [0x1049, 0x200F, 0x2003])

    async def test_it_garbles_the_bodies_of_some_requests_once_started_and_says_which(self):
        body = bytes(range(40))
        self.assertEqual(mischief.received(body), (body, False))
        mischief.start(7)
        received = [mischief.received(body) for _ in range(400)]
        garbled = [seen for seen, flagged in received if flagged]
        self.assertEqual(len(garbled), mischief.done["garbled request"])
        self.assertTrue(0 < len(garbled) < 100)
        self.assertTrue(all(seen == body for seen, flagged in received if not flagged))
        self.assertTrue(any(seen != body for seen in garbled))


class Connection(game.Player):
    """Keeps the frames that the server sends."""

    def __init__(self):
        super().__init__(writer=None)
        self.frames = []

    def write_frame(self, message_id, body, result):
        self.frames.append((message_id, result, bytes(body)))


class GarbledRequestTest(unittest.TestCase):
    def setUp(self):
        self.faults, realm.faults = realm.faults, []

    def tearDown(self):
        realm.faults = self.faults

    def test_a_garbled_request_that_cannot_be_read_is_refused_without_a_complaint(self):
        ping = Request(struct.pack(Request.HEAD.format, Request.HEAD.size + 1, 0, 0, 0x1100, 0, 0, 0) + b"\x07")
        for garbled, faults in ((True, 0), (False, 1)):
            connection = Connection()
            connection.dispatch(ping, garbled)
            self.assertEqual(connection.frames, [(0x1101, 1, Wire().str("The sample server cannot do that.").data)])
            self.assertEqual(len(realm.faults), faults)


class Writer:
    def __init__(self):
        self.data = b""

    def write(self, data):
        self.data += data

    def get_extra_info(self, name):
        return ("127.0.0.1", 4321) if name == "sockname" else None


def _answer(request):
    body = bytes(range(200))
    if request.headers.get("range"):
        return "206 Partial Content", "Content-Range: bytes 100-199/200\r\n", body[100:]
    return "200 OK", "", body


async def _served(path, count=600, headers=None):
    """The raw answers to that many requests for the path: status line, head and body."""
    answers = []
    for _ in range(count):
        writer = Writer()
        await mischief.answer_http(HttpRequest("GET", path, "", headers or {}, b""), writer, _answer)
        head, _, body = writer.data.partition(b"\r\n\r\n")
        answers.append((head.decode(), body))
    return answers


class HttpMischiefTest(unittest.IsolatedAsyncioTestCase):
    async def asyncSetUp(self):
        self.delay, mischief._LONGEST_DELAY = mischief._LONGEST_DELAY, 0.01
        mischief.done.clear()

    async def asyncTearDown(self):
        mischief.stop()
        mischief._LONGEST_DELAY = self.delay

    async def test_it_answers_truly_until_started_and_then_does_each_kind_of_harm(self):
        self.assertEqual(
            {answer for answer in await _served("/updates_etc/a.zip", 20)},
            {("HTTP/1.1 200 OK\r\nContent-Length: 200\r\nConnection: close", bytes(range(200)))},
        )

        mischief.start_http(5)
        answers = await _served("/updates_etc/a.zip", headers={"range": "bytes=100-"})
        self.assertEqual(set(mischief.done), {f"http {kind}" for kind in mischief._HTTP_MISCHIEF})
        lengths = [(int(re.search(r"Content-Length: (\d+)", head)[1]), len(body)) for head, body in answers if head]
        self.assertTrue(any(said > sent for said, sent in lengths))  # longer, and cut
        self.assertTrue(any(said < sent for said, sent in lengths))  # shorter
        self.assertEqual(sum(not head for head, _ in answers), mischief.done["http refuse"])
        self.assertTrue(any(" 200 OK" in head and len(body) == 200 for head, body in answers))  # the range unheard
        self.assertTrue(any(head.startswith("HTTP/1.1 5") for head, _ in answers))
        redirects = [head for head, _ in answers if "Location: " in head]
        self.assertTrue(any("http://127.0.0.1:4321/updates_etc/a.zip" in head for head in redirects))
        self.assertTrue(any("http://127.0.0.1:1/updates_etc/a.zip" in head for head in redirects))

    async def test_the_list_of_packs_is_never_garbled_nor_shortened(self):
        mischief.start_http(5)
        answers = await _served("/updates_etc/update_version.txt")
        self.assertNotIn("http garble", mischief.done)
        self.assertNotIn("http shorter", mischief.done)
        for head, body in answers:
            if " 200 OK" in head and int(re.search(r"Content-Length: (\d+)", head)[1]) <= len(body):
                self.assertEqual(body, bytes(range(200)))


if __name__ == "__main__":
    unittest.main()
