"""The sample server's caravan robbery, which ends by what the player does and not by how fast their client draws."""

import asyncio
import unittest
from unittest import mock

from sample.server import hooks
from sample.server.features import trade
from sample.server.features.combat import hurt
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server import stage
from sample.server.stage import Hero
from sample.server.wire import Request, Wire
from in_game import Writer, request

COUNTDOWN, RESULT = 0x6A0B, 0x6A05


def later_by(seconds):
    """Moves the running loop's clock on, so that what it had timed for then is due."""
    loop = asyncio.get_running_loop()
    shown, loop.time = loop.time, lambda: shown() + seconds


async def settle():
    """Lets what is due run, and what it sends go out."""
    for _ in range(3):
        await asyncio.sleep(0)


class RobberyTest(unittest.TestCase):
    def setUp(self):
        self.faults, realm.faults = realm.faults, []
        self.writer = Writer()
        self.player = Player(self.writer)
        self.player.role = Role(1, "a", 1, "Dee", profession=1, sex=0)
        self.player.hero = Hero(self.player.role, self.player)
        realm.players.add(self.player)

    def tearDown(self):
        realm.players.discard(self.player)
        realm.faults = self.faults

    def sent(self, message_id):
        return [body for sent_id, _result, body in self.writer.frames if sent_id == message_id]

    def rob(self):
        self.player.dispatch(request(0xD083, Wire().u32(trade.VICTIMS[0][1].id).u8(1).u32(0)))
        self.assertEqual(realm.faults, [])
        hooks.emit("settled", self.player)

    def result(self, won):
        gold = trade.VICTIMS[0][2] if won else 0
        return bytes(Wire().u8(won).u32(gold).u8(0).u32(0).data)

    def test_the_result_waits_for_the_guard_however_long_the_client_takes_and_comes_after_the_countdown(self):
        async def play():
            self.rob()
            # The client draws the court for longer than the robbery once lasted.
            later_by(trade.ROBBERY_SECONDS - 1)
            await settle()
            self.assertEqual(self.sent(RESULT), [])
            guard = self.player[trade.Robbery].guard
            self.assertIs(guard.stage, self.player.hero.stage)
            hurt(self.player.hero, guard, guard.hp)

        asyncio.run(play())
        ids = [sent_id for sent_id, _result, _body in self.writer.frames]
        self.assertLess(ids.index(COUNTDOWN), ids.index(RESULT))
        self.assertEqual(self.sent(RESULT), [self.result(True)])
        # The gold at stake is earned, whatever else the guard leaves.
        earned = [body[1:5] for body in self.sent(0x350C)]
        self.assertIn(bytes(Wire().u32(trade.VICTIMS[0][2]).data), earned)

    def test_a_robbery_whose_countdown_runs_out_is_lost_once_and_an_earlier_countdown_ends_no_later_robbery(self):
        async def play():
            self.rob()
            guard = self.player[trade.Robbery].guard
            later_by(trade.ROBBERY_SECONDS + 1)
            await settle()
            self.assertEqual(self.sent(RESULT), [self.result(False)])
            hurt(self.player.hero, guard, guard.hp)
            self.rob()
            # The first robbery's countdown, were it still to come, leaves the second alone.
            trade._run_out(self.player, self.player[trade.Robbery].number - 1)
            self.assertEqual(len(self.sent(RESULT)), 1)
            hurt(self.player.hero, self.player[trade.Robbery].guard, trade.GUARD_HP)

        asyncio.run(play())
        self.assertEqual(self.sent(RESULT), [self.result(False), self.result(True)])

    def test_a_robbery_left_by_the_small_map_is_lost_then_and_the_later_exit_from_town_moves_nobody(self):
        async def play():
            self.rob()
            with mock.patch.object(trade, "go_back") as go_back:
                self.player.dispatch(request(0x6A06, Wire()))
                await settle()
                self.assertEqual(self.sent(RESULT), [self.result(False)])
                go_back.assert_called_once_with(self.player)
                # The result window's exit, and the countdown that was under way, come once the player is back.
                self.player.dispatch(request(0x6A06, Wire()))
                later_by(trade.ROBBERY_SECONDS + 1)
                await settle()
                go_back.assert_called_once()
            self.assertEqual(self.sent(RESULT), [self.result(False)])
            self.assertEqual(realm.faults, [])

        asyncio.run(play())

    def test_the_court_of_a_robbery_is_no_safe_map_in_its_banner(self):
        """The robber fights the guard that another player hired for his caravan: the banner that greets him on the
        court tells a map where players fight, as over a duel on the same court, and not the "(Safe)" of a map where
        no player may attack another."""

        async def play():
            self.rob()

        asyncio.run(play())
        (entry,) = self.sent(0x9001)
        reader = Request.of(0, entry)
        reader.u64(), reader.u16(), reader.u16(), reader.u8(), reader.u8(), reader.u8()
        self.assertEqual(reader.u8(), trade.ROBBERY_MAP)
        reader.u16(), reader.u16(), reader.u16()
        self.assertEqual(reader.str(), "Walled Court")
        for _kind in ("monsters", "npcs"):
            for _ in range(reader.u16()):
                reader.u16(), reader.u16()
        reader.u16(), reader.u8(), reader.u32(), reader.u32(), reader.str(), reader.u8(), reader.str(), reader.u8()
        reader.u32()
        self.assertEqual(reader.u16(), stage.PLAYERS_FIGHT)


if __name__ == "__main__":
    unittest.main()
