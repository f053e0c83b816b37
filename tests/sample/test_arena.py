"""The sample server's duels: a new player's first queue, the opponent on the court who fights back, the result that
follows the fight, and the grade and place on the ladder that follow the score."""

import asyncio
import contextlib
import errno
import io
import itertools
import struct
import tempfile
import time
import unittest
from pathlib import Path
from unittest import mock

from sample.files import Folder

from sample.content.formats import tables
from sample.server import record, service
from sample.server.features import arena, chat, combat, rewards, roster
from sample.server.features import inspection  # noqa: F401, the opponent is looked at
from sample.server.features.duelling import Duelling, add_score, grade_for, grade_name
from sample.server.features.login import PING_SECONDS
from sample.server.hooks import TIP, emit, tip
from sample.server.player import Player
from sample.server.realm import Role, Saved, realm
from sample.server.stage import Hero, Vitals
from sample.server.wire import Request, Wire
from in_game import Writer, request


def text_at(body, at):
    """A text of the wire and where the field after it starts: a length, the bytes and the byte that ends them."""
    length = struct.unpack_from("<H", body, at)[0]
    return body[at + 2 : at + 2 + length].decode(), at + 2 + length + 1


class DuelTest(unittest.TestCase):
    def setUp(self):
        self.faults, realm.faults = realm.faults, []
        self.writer = Writer()
        self.player = Player(self.writer)
        self.player.role = Role(1, "a", 1, "Dee", profession=1, sex=0)
        self.later = []
        patcher = mock.patch.object(Player, "later", lambda _, seconds, *call: self.later.append((seconds, call)))
        patcher.start()
        self.addCleanup(patcher.stop)
        emit("entering_game", self.player)  # in town

    def tearDown(self):
        realm.faults = self.faults

    def queue(self):
        self.player.dispatch(request(0x5C19, Wire().u64(self.player.role.id).u8(0)))
        self.assertEqual(realm.faults, [])

    def run_later(self, until=None):
        """What the server had put off, and what that puts off in turn, as the seconds pass; up to a call of `until`,
        which is left waiting."""
        while self.later and self.later[0][1][0] is not until:
            _seconds, (function, *arguments) = self.later.pop(0)
            function(*arguments)

    def fight(self):
        """Queued, matched, the court loaded, and the count-down over: the fight begins, and the duel's clock with it, as
        the game shows "Fight!", in a quiet world on the game's first ping on the court, before which no blow lands.
        The opponent."""
        self.queue()
        self.run_later()
        self.player.dispatch(request(0x9012, Wire().u32(0)))  # the client has built the court
        self.run_later(until=arena._time_up)
        (rival,) = self.player.hero.stage.all(combat.Rival)
        self.game_time = 0
        if realm.quiet:
            self.assertEqual(self.fight_states(), [], "no count-down in the server's seconds")
            self.assertFalse(self.strike(rival), "before the fight")
            while not self.fight_states() and self.game_time < 2 * PING_SECONDS:
                self.game_second()
        # (state, seconds): the count-down counted from the game's loading of the court, then the fight and its clock;
        # in a quiet world the count-down is over, and the game shows "Fight!" with the clock.
        count_down = 0 if realm.quiet else arena.COUNT_DOWN + 1
        self.assertEqual(self.fight_states(), [(1, count_down), (2, arena.FIGHT_SECONDS)])
        self.fight_began = self.game_time
        return rival

    def fight_states(self):
        return [struct.unpack("<BI", body) for body in self.sent(0x5C25)]

    def game_second(self):
        """A second of the game's own time, from the server's end of the count-down: the game pings each 10 s of it,
        the first 3 s in."""
        self.game_time += 1
        if self.game_time % PING_SECONDS == 3:
            self.player.dispatch(request(0x1100, Wire()))

    def strike(self, rival):
        """The player's blow, and whether it landed."""
        self.writer.frames.clear()
        self.player.dispatch(request(0x9102, Wire().u64(rival.id).u32(1001)))
        return bool([body for body in self.sent(0x9107) if struct.unpack_from("<Q", body)[0] == rival.id])

    def result(self):
        """The score, the points of the duel, and the opponent's name, of the one result told."""
        (body,) = self.sent(0xD099)
        reader = Request.of(0, body)
        score, points, _picture, _grade, _old_picture, _old_grade = (
            reader.u32(),
            reader.u32(),
            reader.u32(),
            reader.str(),
            reader.u32(),
            reader.str(),
        )
        reader.u8()
        return score, struct.unpack("<i", struct.pack("<I", points))[0], reader.str()

    def sent(self, message_id):
        return [body for replied, _result, body in self.writer.frames if replied == message_id]

    def grade_on_the_sheet(self):
        """The arena grade's name on the hero's attribute sheet, after the figures, the speed and ten values."""
        self.writer.frames.clear()
        self.player.dispatch(request(0x3500, Wire()))
        (sheet,) = self.sent(0x3501)
        _rank, at = text_at(sheet, 0)
        at += 4 * 3 + 2 * 4 + 4 * 19 + 2 * 2 + 4 + 1 + 4 * 10
        return text_at(sheet, at)[0]

    def test_the_first_queue_finds_the_opponent_who_stands_on_the_court(self):
        self.queue()
        self.run_later()
        (match,) = self.sent(0x5C31)
        self.assertIn(b"Brannoc", match)
        court = self.player.hero.stage
        self.assertEqual(court.map.portals, (), "a duel's court has no way out but leaving the duel")
        self.assertEqual([hero.name for hero in court.all(Hero)], ["Dee", "Brannoc"])
        # The client is told of the opponent as of any other player in view.
        introductions = [body for body in self.sent(0x900E) if b"Brannoc" in body]
        self.assertEqual(len(introductions), 1)
        self.assertEqual(struct.unpack_from("<I", introductions[0])[0], arena.OPPONENT_ID)

    def test_a_queue_left_finds_nobody_and_the_next_waits_its_own_seconds(self):
        self.queue()
        self.player.dispatch(request(0x5C21, Wire().u8(0)))
        self.queue()
        first, second = self.later
        self.later = [first]
        self.run_later()
        self.assertEqual(self.sent(0x5C31), [])
        self.later = [second]
        self.run_later()
        self.assertEqual(len(self.sent(0x5C31)), 1)

    def ladder(self):
        """The places and names of the standings, the player's place, the grade and the line to the next grade."""
        self.writer.frames.clear()
        self.player.dispatch(request(0x5C29, Wire()))
        (body,) = self.sent(0xD05A)
        reader = Request.of(0, body)

        self.levels, self.pictures = [], {}

        def row():
            rank, picture, _extra, name = reader.u32(), reader.u32(), reader.str(), reader.str()
            _sex, level, _profession = reader.u8(), reader.u16(), reader.u8()
            _score, is_self = reader.u32(), reader.u8()
            self.levels.append((name, level))
            self.pictures[name] = picture
            return rank, name, is_self

        rows = [row()]
        self.assertEqual(reader.u8(), 1)
        rows += [row() for _ in range(reader.u8())]
        _next, _next_name, _picture, grade, line = reader.u32(), reader.str(), reader.u32(), reader.str(), reader.str()
        (own,) = [rank for rank, _name, is_self in rows if is_self]
        return [(rank, name) for rank, name, _ in rows], own, grade, line

    def win(self):
        rival = self.fight()
        while rival.hp:
            self.assertTrue(self.strike(rival))
        (result,) = self.sent(0xD099)
        return result

    def on_a_disk(self):
        """The world of the player's role, written to a folder of the test's own."""
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        realm.load(Path(scratch.name))
        self.addCleanup(lambda: (realm.folder.close(), setattr(realm, "folder", None), realm.roles.clear()))
        realm.roles[self.player.role.id] = self.player.role
        realm.commit()

    def test_on_a_full_disk_the_duel_won_shows_its_result_and_its_score_is_written_with_the_next_write(self):
        """The score follows the fight as his hit points do: where the world cannot be written it stands, and the result
        screen comes, rather than a tip and no result."""
        self.on_a_disk()
        before, rival = self.player.role[Duelling].score, self.fight()
        full = OSError(errno.ENOSPC, "No space left on device")
        with mock.patch.object(Folder, "write", side_effect=full), contextlib.redirect_stderr(io.StringIO()):
            while rival.hp:
                self.assertTrue(self.strike(rival))
            self.assertEqual(self.result()[:2], (before + arena.WON, arena.WON))
        self.assertEqual(self.player.role[Duelling].score, before + arena.WON)
        self.assertFalse([body for body in self.sent(TIP) if b"cannot save" in body])
        with contextlib.redirect_stderr(io.StringIO()):
            realm.commit()
        world = record.decode(realm.folder.read(realm.world), Saved)
        self.assertEqual(world.roles[self.player.role.id][Duelling].score, before + arena.WON)

    def test_the_count_down_that_the_game_counts_from_its_loading_ends_as_the_fight_begins(self):
        # The game counts the count-down from the moment it began to load the court, which it may load slowly behind
        # the splash: its "Fight!" comes as many seconds after that as the count-down says.
        for loading in (0, 3, 9):
            with self.subTest(loading=loading), mock.patch("time.monotonic", return_value=100.0) as now:
                self.writer.frames.clear()
                self.later.clear()
                self.queue()
                self.run_later()  # matched: the game is sent to the court
                now.return_value += loading
                self.player.dispatch(request(0x9012, Wire().u32(0)))  # the client has built the court
                ((wait, _call),) = self.later
                now.return_value += wait
                self.run_later(until=arena._fight)
                ((state, count_down),) = self.fight_states()
                ((until_fight, (function, *_)),) = self.later
                self.assertEqual((state, function), (1, arena._fight))
                self.assertEqual(count_down, loading + wait + until_fight, "the game's Fight! as the fight begins")
                self.player.dispatch(request(0x5C2B, Wire()))

    def test_the_opponent_is_struck_and_strikes_only_while_the_clock_runs(self):
        self.queue()
        self.run_later()
        (rival,) = self.player.hero.stage.all(combat.Rival)
        self.assertFalse(self.strike(rival), "before the fight begins")
        self.assertEqual(rival.enemy, None)
        self.player.dispatch(request(0x9012, Wire().u32(0)))
        self.run_later(until=arena._time_up)
        self.assertIs(rival.enemy, self.player.hero, "he takes the hero on from the fight's start")
        self.assertTrue(self.strike(rival))
        self.assertLess(rival.hp, rival.max_hp)
        self.assertIs(rival.enemy, self.player.hero)
        hero, hp = self.player.hero, self.player.hero.hp
        self.writer.frames.clear()
        for _ in range(5):
            combat.fight_back(rival)
        # His own blows: his profession's normal attack, as the client draws it, and the damage of his attack.
        self.assertLess(hero.hp, hp)
        swings = {struct.unpack_from("<QQI", body)[2] for body in self.sent(0x9109)}
        self.assertIn(1101, {struct.unpack_from("<I", body, 16)[0] for body in self.sent(0x9104)} | swings)

    def test_the_result_follows_the_fight(self):
        duelling = self.player.role[Duelling]
        hero = self.player.hero
        # (how the duel ends, the points, the score after it from 1180)
        cases = [
            ("the opponent falls", 24, 1204),
            ("the hero falls", -16, 1164),
            ("the clock runs out", 0, 1180),
            ("he gives up", -16, 1164),
        ]
        # In real play and in a quiet world, which a replay plays against on a machine of any speed.
        for (ending, points, score), quiet in itertools.product(cases, (False, True)):
            with self.subTest(ending=ending, quiet=quiet), mock.patch.object(realm, "quiet", quiet):
                duelling.score, duelling.grade = 1180, 2
                self.writer.frames.clear()
                self.later.clear()
                rival = self.fight()
                self.assertEqual((hero.hp, rival.hp), (hero.max_hp, rival.max_hp), "each duel begins whole")
                if quiet:
                    # A slow machine: all the server's seconds pass before the hero's first blow.
                    self.run_later()
                    self.assertEqual(self.sent(0xD099), [], "a quiet duel's clock does not run in seconds")
                if ending == "the opponent falls":
                    while rival.hp:
                        self.assertTrue(self.strike(rival), "each blow lands, from the fight's start")
                elif ending == "the hero falls":
                    self.strike(rival)
                    while hero.hp:
                        combat.fight_back(rival)
                elif ending == "he gives up":
                    self.strike(rival)
                    self.player.dispatch(request(0x434D, Wire()))
                elif quiet:
                    self.game_clock_runs_out()
                else:
                    self.run_later()
                self.assertEqual(self.result(), (score, points, "Brannoc"))
                self.assertEqual(duelling.score, score)
                # Decided once: no blow lands after it, and neither the clock's end nor giving it up then tells
                # anything more or costs a point: the prompt is told that the duel is over.
                self.writer.frames.clear()
                self.assertFalse(self.strike(rival))
                self.player.dispatch(request(0x434D, Wire()))
                self.assertEqual(self.sent(TIP), [tip("Your duel is over.").data])
                self.run_later()
                self.assertEqual(self.sent(0xD099), [])
                self.assertEqual(duelling.score, score)
                # Out of the court, whole again, as the game is told.
                self.player.dispatch(request(0x5C2B, Wire()))
                self.assertEqual(hero.stage.map.id, 1)
                self.assertEqual(hero.hp, hero.max_hp)
                whole = Wire().u64(hero.id).u32(hero.max_hp).data
                self.assertIn((0x9107, combat.HIT_POINTS, whole), self.writer.frames)

    def test_a_hero_who_stands_still_falls_to_his_blows_and_loses(self):
        # In real play on the server's clock, and in a quiet world on the game's pings, which come each 10 s of the
        # game's own time: in either, the duel is lost long before its clock runs out.
        hero = self.player.hero
        for quiet in (False, True):
            with (
                self.subTest(quiet=quiet),
                mock.patch.object(realm, "quiet", quiet),
                mock.patch.object(realm, "players", {self.player}),
            ):
                self.player.role[Duelling].score = 1180
                self.writer.frames.clear()
                self.later.clear()
                self.fight()
                seconds = 0
                while hero.hp and seconds < arena.FIGHT_SECONDS:
                    if quiet:
                        self.game_second()
                    else:
                        combat.move_fighters()
                        seconds += combat.TURN_SECONDS
                    seconds += quiet
                    self.assertEqual(realm.faults, [])
                self.assertEqual(hero.hp, 0, f"after {seconds} s")
                self.assertLess(seconds, arena.FIGHT_SECONDS / 2)
                self.assertEqual(self.result(), (1164, arena.LOST, "Brannoc"))
                self.player.dispatch(request(0x5C2B, Wire()))
                self.assertEqual(hero.hp, hero.max_hp)

    def test_in_a_quiet_world_he_keeps_the_pace_of_the_servers_clock_however_fast_the_hero_strikes(self):
        # On the server's clock he takes a turn each 1.2 s whatever the hero does; in a quiet world his answers to the
        # hero's blows count towards the same turns between two pings, so a fast hand does not make him faster.
        for blows in (0, 3, 12):
            with (
                self.subTest(blows=blows),
                mock.patch.object(realm, "quiet", True),
                mock.patch.object(realm, "players", {self.player}),
            ):
                self.writer.frames.clear()
                self.later.clear()
                rival = self.fight()
                turns = []
                count = lambda fighter: turns.append(fighter)  # noqa: E731
                with (
                    mock.patch.object(combat, "fight_back", side_effect=count),
                    mock.patch.object(arena, "fight_back", side_effect=count),
                ):
                    for _ in range(blows):
                        self.assertTrue(self.strike(rival))
                    for _ in range(PING_SECONDS):
                        self.game_second()
                self.assertGreater(rival.hp, 0)
                self.assertEqual(len(turns), arena.TURNS_PER_PING)
                self.player.dispatch(request(0x5C2B, Wire()))

    def test_in_a_quiet_world_his_blows_come_at_his_pace_on_the_games_time_rather_than_all_on_the_ping(self):
        # The game's time between two pings passes at the pace of the pings before: here 10 s of it take 20 s of the
        # server's, as on a machine at half speed. The hero stands still and is struck a turn each 1.2 s of the game's
        # time, and the ping brings none at once; turns that a slowed machine leaves untaken by the ping come on it,
        # and those put off for them do nothing after it, so that each ping's 10 s still give him as many.
        clock = [1000.0]
        server = mock.Mock(monotonic=lambda: clock[0])
        with (
            mock.patch.object(realm, "quiet", True),
            mock.patch.object(realm, "players", {self.player}),
            mock.patch.object(arena, "time", server),
        ):
            self.player.dispatch(request(0x1100, Wire()))  # a ping in town, 20 s of the server's before the fight's
            clock[0] += 20
            rival = self.fight()
            turns = []
            count = lambda fighter: turns.append(fighter)  # noqa: E731
            paced = lambda: [  # noqa: E731
                (seconds, call) for seconds, call in self.later if call[0] is arena._paced_turn
            ]
            with mock.patch.object(arena, "fight_back", side_effect=count):
                due = paced()
                self.assertEqual(len(turns), 0, "none on the ping that begins the fight")
                self.assertEqual(
                    [round(seconds, 6) for seconds, _call in due], [round(2.4 * turn, 6) for turn in range(1, 9)]
                )
                for taken, (_seconds, (function, *arguments)) in enumerate(due, 1):
                    function(*arguments)
                    self.assertEqual(len(turns), taken, "one blow a turn")
                self.later.clear()
                clock[0] += 20
                for _ in range(PING_SECONDS):
                    self.game_second()
                self.assertEqual(len(turns), arena.TURNS_PER_PING, "the ping brings none at once")

                # The machine slows: the next ping comes before five of his turns. It brings those five, and the turns
                # put off for them do nothing once it has come.
                due = paced()
                for _seconds, (function, *arguments) in due[:3]:
                    function(*arguments)
                clock[0] += 40
                for _ in range(PING_SECONDS):
                    self.game_second()
                self.assertEqual(len(turns), 2 * arena.TURNS_PER_PING)
                for _seconds, (function, *arguments) in due[3:]:
                    function(*arguments)
                self.assertEqual(len(turns), 2 * arena.TURNS_PER_PING)
            self.assertEqual(realm.faults, [])

    def game_clock_runs_out(self):
        """A quiet world's duel clock is the game's own, which runs from the word that the fight has begun: however
        often the hero acts, here with heals that the opponent does not answer, the duel goes on while the game's
        clock shows time left, and ends as it shows 00:00, with both standing: the hero heals once a second."""
        for _ in range(300):
            self.player.dispatch(request(0x9102, Wire().u64(self.player.hero.id).u32(1005)))
        self.assertEqual(self.sent(0xD099), [], "a quiet duel's clock does not count the hero's blows")
        while (shown := arena.FIGHT_SECONDS - (self.game_time - self.fight_began)) > 0:
            self.assertEqual(self.sent(0xD099), [], f"with {shown} s on the game's clock")
            self.player.dispatch(request(0x9102, Wire().u64(self.player.hero.id).u32(1005)))
            self.game_second()
        self.assertGreater(self.player.hero.hp, 0, "his heals outlast the opponent's blows")
        self.assertEqual(len(self.sent(0xD099)), 1, "as the game's clock shows 00:00")
        self.assertEqual(realm.faults, [])

    def system_lines(self):
        """The lines of the chat's system channel sent."""
        lines = []
        for body in self.sent(0x8004):
            reader = Request.of(0, body)
            channel, _speaker, _profession, _name = reader.u32(), reader.u32(), reader.u8(), reader.str()
            if channel == chat.SYSTEM:
                lines.append(reader.str())
        return lines

    def test_a_duel_left_before_its_end_tells_no_result_and_is_lost_once_its_fight_has_begun(self):
        """Left by the exit or by a lost connection, the duel is over and no result screen follows the player: once
        "Fight!" has come it is lost, as a duel given up, or a player about to lose would leave and keep his score
        (here the opponent is ahead), and a line of the chat tells him so on his next map, once, also when that is
        after a login; left during the count-down it counts for nothing, and nothing is told."""
        role, duelling = self.player.role, self.player.role[Duelling]
        leaves = {
            "the exit": lambda: self.player.dispatch(request(0x5C2B, Wire())),
            "a lost connection": self.player.leave_game,
        }
        for (way, leave), fought in itertools.product(leaves.items(), (True, False)):
            with self.subTest(way=way, fought=fought), mock.patch.object(realm, "players", {self.player}):
                if self.player.role is None:  # after a lost connection, in again
                    self.player.role = role
                    emit("entering_game", self.player)
                duelling.score, duelling.grade = 1180, 2
                self.writer.frames.clear()
                self.later.clear()
                if fought:
                    rival, hero = self.fight(), self.player.hero
                    self.strike(rival)
                    combat.hurt(rival, hero, hero.hp - 1)
                else:
                    self.queue()
                    self.run_later()
                    self.player.dispatch(request(0x9012, Wire().u32(0)))
                    self.run_later(until=arena._fight)
                    hero = self.player.hero
                    (rival,) = hero.stage.all(combat.Rival)
                leave()
                self.assertEqual(realm.faults, [])
                self.assertIsNot(hero.stage, rival.stage)
                self.assertEqual((hero.hp, rival.enemy), (hero.max_hp, None), "whole again, and nobody's foe")
                self.run_later()
                self.assertEqual(self.sent(0xD099), [], "no result screen follows him out")
                self.assertEqual(duelling.score, 1180 + arena.LOST if fought else 1180)
                if self.player.role is None:
                    self.assertEqual(self.system_lines(), [], "told nobody while he is away")
                    self.player.role = role
                    emit("entering_game", self.player)  # he logs in again
                    self.run_later()
                told = {
                    "the exit": ['You left your arena duel after "Fight!", so it is lost: -16 points, 1164 now.'],
                    "a lost connection": ["Connection lost with Brannoc ahead: duel lost, -16 points, 1164 now."],
                }[way]
                self.assertEqual(self.system_lines(), told if fought else [])
                emit("entered_map", self.player)
                self.run_later()
                self.assertEqual(self.system_lines(), told if fought else [], "told once")

    def test_a_duel_whose_connection_is_lost_ends_as_the_fight_stood_and_the_login_tells_how(self):
        """A lost connection is no leave of the player's: the duel ends there, lost only where the opponent had the
        larger share of his hit points left, else even, with no points lost; the line at the next login tells which,
        and the next duel is his to fight."""
        role, duelling = self.player.role, self.player.role[Duelling]
        even = "Connection lost: your arena duel ended even, 1180 points kept."
        lost = "Connection lost with Brannoc ahead: duel lost, -16 points, 1164 now."
        # The hero's and the opponent's hit points left, in thousandths of their own.
        cases = {"the hero ahead": (757, 733, even), "level": (500, 500, even), "the opponent ahead": (733, 757, lost)}
        for case, (hero_left, rival_left, told) in cases.items():
            with self.subTest(case), mock.patch.object(realm, "players", {self.player}):
                if self.player.role is None:
                    self.player.role = role
                    emit("entering_game", self.player)
                duelling.score, duelling.grade = 1180, 2
                self.writer.frames.clear()
                self.later.clear()
                rival, hero = self.fight(), self.player.hero
                self.assertTrue(self.strike(rival))
                rival.hp, hero.hp = rival.max_hp * rival_left // 1000, hero.max_hp * hero_left // 1000
                self.player.leave_game()
                self.assertEqual(realm.faults, [])
                self.assertEqual((rival.enemy, self.sent(0xD099)), (None, []), "over, with nobody to see a result")
                self.assertEqual(duelling.score, 1164 if told is lost else 1180)
                self.player.role = role
                emit("entering_game", self.player)  # Reconnect
                self.run_later()
                self.assertEqual(self.system_lines(), [told])
                self.assertIsNot(self.player.hero.stage, rival.stage)
                self.writer.frames.clear()
                self.queue()
                self.assertEqual(self.sent(0x5C20)[0][:1], b"\x2d", "a new queue is taken")

    def test_a_surrender_loses_the_fight_under_way_and_shows_its_result_once(self):
        """The prompt to give up the duel, which a world script opens, sends a request that the game waits on no reply
        to: the fight under way is lost and its result screen comes, as for a fall; before "Fight!", once the duel is
        decided and off the court there is nothing to give up, and a tip tells why."""
        duelling, hero = self.player.role[Duelling], self.player.hero
        duelling.score, duelling.grade = 1180, 2

        def surrender():
            self.writer.frames.clear()
            self.player.dispatch(request(0x434D, Wire()))
            self.assertEqual(realm.faults, [])
            return self.writer.frames

        def refused(words):
            return [(TIP, 0, tip(words).data)]

        self.assertEqual(surrender(), refused("You are in no duel."), "in town")
        self.queue()
        self.run_later()
        self.player.dispatch(request(0x9012, Wire().u32(0)))
        self.run_later(until=arena._fight)
        (rival,) = hero.stage.all(combat.Rival)
        self.assertEqual(surrender(), refused("Your duel has not begun: there is nothing to give up yet."))
        self.assertIs(hero.stage, rival.stage, "still on the court, the count-down running")
        self.run_later(until=arena._time_up)
        self.assertTrue(self.strike(rival), "the fight has begun")
        surrender()
        self.assertEqual(self.result(), (1164, arena.LOST, "Brannoc"))
        self.assertEqual((duelling.score, rival.enemy), (1164, None))
        self.assertFalse(self.strike(rival), "decided: no blow lands after it")
        self.assertEqual(surrender(), refused("Your duel is over."))
        # The result screen's exit takes him out whole, and the duel is not lost a second time.
        self.player.dispatch(request(0x5C2B, Wire()))
        self.assertEqual((hero.stage.map.id, hero.hp, duelling.score), (1, hero.max_hp, 1164))
        self.assertEqual(surrender(), refused("You are in no duel."), "back in town")

    def test_a_duel_under_way_when_the_server_stops_costs_nothing_and_the_world_written_keeps_the_score(self):
        """The server's stop sends everyone out of the game, and a duel's fighter with them: that is no leave of his,
        so it costs him none of his score, which the world written at the stop keeps as it was before the duel; a lost
        connection, which he may cause himself, still loses it where he is behind."""
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        content, folder = Path(scratch.name, "content"), Path(scratch.name, "server")
        (content / "package").mkdir(parents=True)
        (content / "package" / "system.ini").write_bytes(tables.secured(b"port=0\n"))
        for name in ("saved", "folder", "content", "quiet", "players"):
            self.addCleanup(setattr, realm, name, getattr(realm, name))
        role, duelling = self.player.role, self.player.role[Duelling]

        def stopped(leave):
            """The score that the world written at the stop keeps, after a fight whose blows brought the hero to his
            last hit point, and `leave` while the server serves."""
            duelling.score, duelling.grade = 1180, 2
            rival, hero = self.fight(), self.player.hero
            self.strike(rival)
            combat.hurt(rival, hero, hero.hp - 1)

            async def served():
                async with service.serving(content, folder):
                    realm.roles[role.id], realm.players = role, {self.player}
                    leave()

            asyncio.run(served())
            self.assertEqual(realm.faults, [])
            self.assertIsNot(hero.stage, rival.stage)
            self.assertFalse(realm.stopping, "until the next stop")
            self.player.role = role
            emit("entering_game", self.player)  # in again, for the next duel
            return record.decode((folder / "realm.json").read_bytes(), Saved).roles[role.id][Duelling].score

        self.assertEqual(stopped(lambda: None), 1180, "the server's stop costs him nothing")
        self.assertEqual(stopped(self.player.leave_game), 1180 + arena.LOST, "a lost connection")

    def test_a_queue_before_the_duels_end_is_refused_and_the_exit_sent_again_moves_nobody(self):
        """The player ends a duel by its fight or by leaving it, and no other way: a queue asked for before its end
        is refused, since its match would take him off the court and out of the duel's loss; once it is decided,
        "Fight again" queues from the court. The exit sent twice, or from town, moves nobody a second time."""

        def queued():
            self.writer.frames.clear()
            self.player.dispatch(request(0x5C19, Wire().u64(0).u8(0)))
            self.assertEqual(realm.faults, [])
            ((result, _body),) = [(result, body) for sent, result, body in self.writer.frames if sent == 0x5C20]
            return result == 0

        town = self.player.hero.stage
        self.player.dispatch(request(0x5C2B, Wire()))
        self.assertIs(self.player.hero.stage, town, "no duel: the exit moves nobody")
        self.queue()
        self.run_later()
        court = self.player.hero.stage
        self.assertFalse(queued(), "matched, before the count-down")
        self.player.dispatch(request(0x9012, Wire().u32(0)))
        self.run_later(until=arena._time_up)
        (rival,) = court.all(combat.Rival)
        self.strike(rival)
        self.assertFalse(queued(), "in the fight")
        self.assertNotIn(arena._match, [function for _seconds, (function, *_) in self.later])
        self.assertIs(self.player.hero.stage, court)
        while rival.hp:
            self.assertTrue(self.strike(rival))
        self.assertEqual(len(self.sent(0xD099)), 1)
        self.assertTrue(queued(), "Fight again, once the duel is decided")
        self.player.dispatch(request(0x5C21, Wire().u8(4)))
        self.player.dispatch(request(0x5C2B, Wire()))
        home = self.player.hero.stage
        self.writer.frames.clear()
        self.player.dispatch(request(0x5C2B, Wire()))
        self.assertIs(self.player.hero.stage, home)
        self.assertEqual(home.map.id, 1)
        self.assertEqual([sent for sent, _result, _body in self.writer.frames], [0x5C2C], "told nothing else")
        self.run_later()
        self.assertEqual((self.sent(0xD099), realm.faults), ([], []))

    def test_a_duels_end_that_fails_on_the_way_leaves_the_duel_as_it_was(self):
        rival, duelling = self.fight(), self.player.role[Duelling]
        score, court = duelling.score, self.player.hero.stage
        with mock.patch.object(arena, "grade_name", side_effect=RuntimeError("on the way")):
            with self.assertRaises(RuntimeError):
                arena._end(self.player, arena.WON)
        duel = self.player[arena.Duel]
        self.assertEqual((duel.rival, rival.enemy, court.rivals_fight), (rival, self.player.hero, True))
        self.assertEqual((duelling.score, self.sent(0xD099)), (score, []))
        # The duel goes on, and is ended once by the end that can be made.
        while rival.hp:
            self.assertTrue(self.strike(rival))
        self.assertEqual(self.result()[:2], (score + arena.WON, arena.WON))

    def test_a_duels_end_that_the_disk_refuses_leaves_the_duel_to_be_won_by_the_blow_that_the_disk_takes(self):
        """Were the opponent's fall a change that the world must keep beside the score (here a piece of gold), a
        full disk would refuse the blow that fells him: he stands again with the health that the game still shows,
        the duel goes on with no result, and the blow that fells him once the disk has room wins it, once."""
        self.on_a_disk()
        rival, duelling, role = self.fight(), self.player.role[Duelling], self.player.role
        score, gold, court = duelling.score, role.gold, self.player.hero.stage
        rival.hp = 1
        full = OSError(errno.ENOSPC, "No space left on device")

        def paid(duelling, points):
            add_score(duelling, points)
            role.gold += 1

        async def strike(disk=None):
            with mock.patch.object(Folder, "write", side_effect=disk), contextlib.redirect_stderr(io.StringIO()):
                self.writer.frames.clear()
                self.player.dispatch(request(0x9102, Wire().u64(rival.id).u32(1001)))
                for _ in range(3):
                    await asyncio.sleep(0)

        with mock.patch.object(arena, "add_score", side_effect=paid):
            asyncio.run(strike(disk=full))
            self.assertEqual([sent for sent, _result, _body in self.writer.frames], [0x9103])
            duel = self.player[arena.Duel]
            self.assertEqual(
                (rival.hp, duel.rival, rival.enemy, court.rivals_fight), (1, rival, self.player.hero, True)
            )
            self.assertEqual((duelling.score, role.gold), (score, gold))
            asyncio.run(strike())
        self.assertEqual(self.result()[:2], (score + arena.WON, arena.WON))
        self.assertEqual((rival.hp, duelling.score, role.gold), (0, score + arena.WON, gold + 1))

    def test_the_role_keeps_the_hero_whole_through_a_duel_and_the_soul_energy_that_he_gained_in_it(self):
        rival, hero = self.fight(), self.player.hero
        soul = hero.soul
        self.strike(rival)
        combat.hurt(rival, hero, 100)
        # A server stopped in the middle of the duel: the next one reads the role as the disk has it, as the hero
        # would have left the court.
        kept = record.decode(record.encode(self.player.role))[Vitals]
        self.assertEqual((kept.hp, kept.soul), (hero.max_hp, soul))
        self.player.dispatch(request(0x5C2B, Wire()))
        self.assertEqual(realm.faults, [])
        self.assertGreater(hero.soul, soul)
        kept = record.decode(record.encode(self.player.role))[Vitals]
        self.assertEqual((kept.hp, kept.mp, kept.soul), (hero.max_hp, hero.mp, hero.soul), "out of the court")

    def test_in_a_quiet_world_he_answers_each_blow_and_the_hero_who_fights_on_wins(self):
        # A replay's time runs at the machine's pace: there his blows follow the hero's, and none is left to luck,
        # so that a loaded machine plays the same duel. Struck with the plain attack alone, the hero still wins. Here
        # no ping comes: once the turns that 10 s give him are spent, the hero's further blows go unanswered.
        with mock.patch.object(realm, "quiet", True):
            for duel in range(3):
                with self.subTest(duel=duel):
                    self.writer.frames.clear()
                    self.later.clear()
                    rival, hero = self.fight(), self.player.hero
                    combat.move_fighters()
                    self.assertEqual(hero.hp, hero.max_hp, "the clock's turns leave him out")
                    blows = 0
                    while rival.hp:
                        hp = hero.hp
                        self.assertTrue(self.strike(rival))
                        blows += 1
                        if rival.hp:
                            answer = rival.attack if blows <= arena.TURNS_PER_PING else 0
                            self.assertEqual(
                                hp - hero.hp, answer, f"blow {blows}: one plain blow for each while he may"
                            )
                            combat.move_fighters()
                            self.assertEqual(hp - hero.hp, answer)
                    self.assertEqual(blows, -(-rival.max_hp // hero.attack))
                    self.assertGreater(hero.hp, 0)
                    self.assertEqual(self.result()[1], arena.WON)
                    self.player.dispatch(request(0x5C2B, Wire()))

    def test_the_splash_shows_the_figures_of_the_ladder_and_of_the_hero(self):
        self.player.role[Duelling].score = 1500
        standings, _own, _grade, _line = self.ladder()
        score_of = {role.name: score for role, score in arena.LADDER} | {"Dee": 1500}
        self.writer.frames.clear()
        self.queue()
        self.run_later()
        (splash,) = self.sent(0x5C31)
        reader = Request.of(0, splash)
        fighters = []
        for _ in range(2):
            _id, name, level, profession, sex = reader.u32(), reader.str(), reader.u16(), reader.u16(), reader.u8()
            honour, title, power = reader.u32(), reader.str(), reader.u32()
            fighters.append((name, level, profession, sex, power))
            # The grade's picture and name, as the ladder draws and names it.
            self.assertEqual(honour, self.pictures[name], name)
            self.assertEqual(title, f"{grade_name(grade_for(score_of[name]))} duellist")
        hero = self.player.hero
        rival = hero.stage.all(combat.Rival)[0]
        self.assertEqual(fighters, [("Dee", 45, 1, 0, hero.gear_score), ("Brannoc", 44, 11, 0, rival.gear_score)])
        self.assertIn(("Brannoc", 44), self.levels)
        self.assertEqual(rival.max_hp, 5400)
        # The result's name opens him as any other player, with the same figures.
        self.writer.frames.clear()
        self.player.dispatch(request(0x2206, Wire().u32(arena.OPPONENT_ID)))
        self.assertEqual(realm.faults, [])
        ((result, body),) = [(result, body) for sent, result, body in self.writer.frames if sent == 0x2207]
        self.assertEqual(result, 0)
        self.assertIn(b"Brannoc", body)
        self.assertIn(struct.pack("<I", rival.gear_score), body)

    def test_the_line_names_the_points_left_and_the_grade_and_place_follow_the_score(self):
        duelling = self.player.role[Duelling]
        # (score before, the grade and line after one win, the player's place then)
        cases = [
            (1180, "Platinum", "296 more to Diamond", 5),
            (1100, "Gold", "76 more to Platinum", 6),
            (1420, "Platinum", "56 more to Diamond", 3),
            (1490, "Diamond", "286 more to Master", 2),
            (2390, "Legend", "Legend, the highest grade", 1),
        ]
        for before, grade, line, place in cases:
            with self.subTest(before=before):
                duelling.score, duelling.grade = before, 2
                self.writer.frames.clear()
                self.win()
                standings, own, shown_grade, shown_line = self.ladder()
                self.assertEqual((shown_grade, shown_line, own), (grade, line, place))
                self.assertEqual([rank for rank, _name in standings], list(range(1, len(arena.LADDER) + 2)))
                self.assertIn((place, "Dee"), standings)

    def test_a_new_duellist_is_told_how_far_the_next_grade_is(self):
        standings, own, grade, line = self.ladder()
        self.assertEqual((grade, line, own), ("Gold", "20 more to Platinum", 5))
        self.assertEqual(standings[0], (1, "Edda"))

    def test_a_win_that_keeps_the_grade_is_no_rise(self):
        self.player.role[Duelling].score = 1000
        result = self.win()
        # After the score, the points won, the new grade's picture and name, the old grade's: the rise.
        reader = Request.of(0, result)
        self.assertEqual((reader.u32(), reader.u32(), reader.u32(), reader.str()), (1024, 24, 202, "Gold"))
        reader.u32(), reader.str()
        self.assertEqual(reader.u8(), 0)
        self.assertEqual(self.grade_on_the_sheet(), "Gold")

    def test_the_hero_sheet_names_the_grade_that_the_duel_won(self):
        self.assertEqual(self.grade_on_the_sheet(), "Gold")
        self.assertIn(b"Platinum", self.win())
        self.assertEqual(self.grade_on_the_sheet(), "Platinum")


if __name__ == "__main__":
    unittest.main()


class FinalsTest(unittest.TestCase):
    """The finals tell one story: the bouts fought so far, the final still to come and so no champion yet, until the
    turn of the day that they were first seen before, when the final is fought and the champion named."""

    def setUp(self):
        # A world that has not shown the finals yet: the first look makes their record.
        # The support given meanwhile goes with them.
        kept = vars(realm.saved).setdefault("kept", {})
        for kind in (arena.Finals, arena.Support):
            self.addCleanup(kept.update, {kind: kept.pop(kind)} if kind in kept else {})
            self.addCleanup(kept.pop, kind, None)

    def finals(self, at):
        writer = Writer()
        player = Player(writer)
        player.role = Role(1, "a", 1, "Dee", profession=1, sex=0)
        faults, realm.faults = realm.faults, []
        self.addCleanup(setattr, realm, "faults", faults)
        with mock.patch("time.time", return_value=at):
            player.dispatch(request(0x5C3E, Wire()))
        self.assertEqual(realm.faults, [])
        ((result, body),) = [(result, body) for sent, result, body in writer.frames if sent == 0x5C3F]
        self.assertEqual(result, 0)
        reader = Request.of(0, body)
        self.notice, seconds, number, phase, stage = reader.str(), reader.u32(), reader.u32(), reader.u8(), reader.u8()
        self.notice2 = reader.str()
        rows, self.marks = [], {}
        for _ in range(reader.u32()):
            reader.u32(), reader.str(), reader.u32(), reader.u32()
            mark = reader.u32()
            reader.str(), reader.u8()
            name, _level, _profession, _value, is_self = (
                reader.str(),
                reader.u16(),
                reader.u8(),
                reader.u32(),
                reader.u8(),
            )
            reader.u8(), reader.u32(), reader.u32(), reader.u8()
            bouts = [(reader.u8(), reader.u8(), reader.u8()) for _ in range(reader.u8())]
            rows.append((name.removeprefix(f"{arena.SERVER}."), is_self, bouts))
            self.marks[rows[-1][0]] = mark
        return seconds, number, phase, stage, rows

    def support(self, at, name, kind=1, gold=10_000):
        """The result of supporting a finalist with a flower (or looking, `kind` 0), and the gold that it cost."""
        role = Role(1, "a", 1, "Dee", profession=1, sex=0, gold=gold)
        result, _shown = self.support_by(role, at, name, kind)
        return result, gold - role.gold

    def support_by(self, role, at, name, kind=1):
        """The result of `role`'s support of a finalist, and what the support screen then shows: everyone's flowers
        and eggs, the player's own, and the state that its buttons follow."""
        writer = Writer()
        player = Player(writer)
        player.role = role
        with mock.patch("time.time", return_value=at):
            player.dispatch(request(0x5C4C, Wire().u8(kind).u32(roster.named(name).id)))
        ((result, body),) = [(result, body) for sent, result, body in writer.frames if sent == 0x5C4D]
        if result:
            return result, None
        reader = Request.of(0, body)
        reader.u32(), reader.u8(), reader.u8(), reader.str(), reader.u32(), reader.str()
        shown = ((reader.u32(), reader.u32()), (reader.u32(), reader.u32()), reader.u8())
        self.lines = [reader.str() for _ in range(reader.u8())]
        return result, shown

    def test_the_support_screen_tells_each_player_what_he_gave_himself(self):
        at = 20_000 * arena.DAY - 3600
        dee, ula = (Role(number, "a", 1, name, profession=1, sex=0) for number, name in ((1, "Dee"), (2, "Ula")))
        # Nobody has given anything: each player's first flower is confirmed first.
        self.assertEqual(self.support_by(dee, at, "Edda", kind=0), (0, ((0, 0), (0, 0), arena.FIRST_SUPPORT)))
        self.support_by(dee, at, "Edda")
        self.support_by(dee, at, "Edda")
        self.support_by(dee, at, "Edda", kind=2)
        self.support_by(dee, at, "Tamsin", kind=2)
        self.assertEqual(self.support_by(dee, at, "Edda", kind=0), (0, ((2, 1), (2, 1), arena.SUPPORT_GIVEN)))
        # Another player sees everyone's flowers and eggs, none of them his own, and still confirms his first flower.
        self.assertEqual(self.support_by(ula, at, "Edda", kind=0), (0, ((2, 1), (0, 0), arena.FIRST_SUPPORT)))
        # Eggs alone are no first flower.
        self.support_by(ula, at, "Edda", kind=2)
        self.assertEqual(self.support_by(ula, at, "Edda", kind=0), (0, ((2, 2), (0, 1), arena.FIRST_SUPPORT)))
        self.assertEqual(self.support_by(dee, at, "Tamsin", kind=0), (0, ((0, 1), (0, 1), arena.SUPPORT_GIVEN)))
        # Once the final is fought, a finalist's support is still shown, and none is offered.
        fought = 20_000 * arena.DAY
        self.assertEqual(self.support_by(dee, fought, "Edda", kind=0), (0, ((2, 2), (2, 1), arena.NO_SUPPORT)))
        self.assertEqual(self.support_by(dee, fought, "Edda")[0], 1)

    def test_a_flower_costs_the_gold_that_the_support_screen_tells(self):
        at = 20_000 * arena.DAY - 3600
        self.assertEqual(self.support(at, "Edda", kind=0), (0, 0), "looking costs nothing")
        # In grouped digits, as the game shows every price.
        self.assertEqual(self.lines[:2], ["A flower costs 1,000 gold.", "An egg costs 1,000 gold."])
        self.assertEqual(self.support(at, "Edda"), (0, arena.SUPPORT_PRICE))
        self.assertEqual(self.support(at, "Edda", kind=2), (0, arena.SUPPORT_PRICE))
        result, cost = self.support(at, "Edda", gold=arena.SUPPORT_PRICE - 1)
        self.assertNotEqual(result, 0)
        self.assertEqual(cost, 0)

    def test_the_finalists_are_the_best_of_the_ladder(self):
        *_, (_champion, *finalists) = self.finals(20_000 * arena.DAY)
        ladder = [role.name for role, _score in sorted(arena.LADDER, key=lambda entry: -entry[1])]
        self.assertEqual(sorted(name for name, *_ in finalists), sorted(ladder[:8]))

    def test_the_final_is_fought_at_the_turn_of_the_day_and_the_strongest_is_champion(self):
        midnight = 20_000 * arena.DAY
        first_seen = midnight - 3600
        self.assertEqual(self.finals(first_seen)[0], 3600)
        # Looked at again later, the countdown still runs to that moment: it does not start again at the day's turn.
        self.assertEqual(self.finals(midnight - 1)[0], 1)
        self.assertEqual(self.support(midnight - 1, "Edda")[0], 0, "support is open until the final")
        seconds, number, phase, stage, (champion, *finalists) = self.finals(midnight)
        self.assertEqual((stage, phase, seconds), (arena.FINAL, arena.NO_ACTION, 0), "over: no countdown, no support")
        strength = {name: Hero(roster.named(name)).gear_score for name, *_ in finalists}
        strongest = max(strength, key=strength.get)
        self.assertEqual(champion[0], strongest, "the first row names the champion")
        self.assertIn(strongest, self.notice2)
        self.assertNotIn("support", self.notice.lower(), "no word asks for the support that is over")
        outcomes = {}
        for name, _is_self, bouts in finalists:
            for bout_stage, match, result in bouts:
                if bout_stage in (arena.FINAL, arena.FOR_THIRD):
                    outcomes.setdefault(bout_stage, []).append((name, result))
        for bout_stage, pair in outcomes.items():
            (winner, _), (loser, _) = sorted(pair, key=lambda entry: entry[1] != arena.WINS)
            self.assertEqual(sorted(result for _name, result in pair), [arena.BEATEN, arena.WINS], bout_stage)
            self.assertGreaterEqual(strength[winner], strength[loser], f"{winner} beat {loser}")
        self.assertIn((strongest, arena.WINS), outcomes[arena.FINAL])
        # A day later the finals are still over, with the same champion.
        self.assertEqual(self.finals(midnight + arena.DAY)[4][0], champion)
        self.assertEqual(self.support(midnight, "Edda"), (1, 0), "support ended with the final")

    def test_each_stage_holds_its_own_bouts_and_nobody_is_champion_while_the_final_is_to_come(self):
        midnight = 20_000 * arena.DAY
        seconds, number, phase, stage, (champion, *finalists) = self.finals(midnight - 3600)
        # Nobody is champion while the final is to come: the first row, which names him, has no name.
        self.assertEqual(champion, ("", 0, []))
        self.assertEqual(number, len(finalists))
        self.assertNotIn(1, [is_self for _name, is_self, _bouts in finalists], "the player fought no bout")
        # The last stage is the round to come, at the turn of the day: the screen waits for it, and the support of
        # a finalist is open until then.
        self.assertEqual((stage, phase, seconds), (arena.FOR_THIRD, arena.SUPPORT, 3600))

        def stage_of(number):
            matches = {}
            for name, _is_self, bouts in finalists:
                for bout_stage, match, result in bouts:
                    if bout_stage == number:
                        matches.setdefault(match, []).append((name, result))
            return matches

        field = {name for name, _is_self, _bouts in finalists}
        for number, matches in ((arena.LAST_EIGHT, 4), (arena.LAST_FOUR, 2)):
            bouts = stage_of(number)
            self.assertEqual(len(bouts), matches)
            self.assertEqual({name for pair in bouts.values() for name, _ in pair}, field, number)
            for pair in bouts.values():
                self.assertEqual(sorted(result for _name, result in pair), [arena.BEATEN, arena.WINS], pair)
            beaten = {name for pair in bouts.values() for name, result in pair if result == arena.BEATEN}
            field -= beaten
        final, for_third = stage_of(arena.FINAL), stage_of(arena.FOR_THIRD)
        self.assertEqual({name for name, _ in final[0]}, field, "the final is between the last four's winners")
        self.assertEqual({name for name, _ in for_third[0]}, beaten, "third place is for its two beaten")
        self.assertEqual({result for _name, result in [*final[0], *for_third[0]]}, {arena.TO_COME})

    def rematch(self, role):
        """What the rematch's screen is told, and its rows, the first of them, which no list draws, left out: each
        a place, the mark lit, the name, whether it is the player's own, and the score."""
        writer = Writer()
        player = Player(writer)
        player.role = role
        with mock.patch.object(Player, "later"):
            player.dispatch(request(0x5C3C, Wire()))
        ((result, body),) = [(result, body) for sent, result, body in writer.frames if sent == 0x5C3D]
        self.assertEqual(result, 0)
        reader = Request.of(0, body)
        notice, seconds, state = reader.str(), reader.i32(), reader.u8()
        rows = []
        for _ in range(reader.u32()):
            _id, _server, _value, rank, mark = reader.u32(), reader.str(), reader.u32(), reader.u32(), reader.u32()
            reader.str(), reader.u8()
            name, _level, _profession, _value, is_self, score = (
                reader.str(),
                reader.u16(),
                reader.u8(),
                reader.u32(),
                reader.u8(),
                reader.u32(),
            )
            rows.append((rank, mark, name.removeprefix(f"{arena.SERVER}."), is_self, score))
        return notice, seconds, state, rows[1:]

    def test_the_rematch_closed_as_the_finals_began_and_holds_the_finalists_and_not_the_player(self):
        """The rematch is the finals' qualifier: while the finals run, and once they are over, it is closed (the state
        whose caption says that the finals have begun, with no countdown and no queue), and its players are those who
        went through to the finals. A new player, who fought none of its bouts, has no place in it, and a queue that
        he asks for all the same finds no rematch, as one for the finals finds no bout of his."""
        midnight = 20_000 * arena.DAY
        *_, (_champion, *finalists) = self.finals(midnight - 3600)
        role = Role(1, "a", 1, "Dee", profession=1, sex=0)
        for at in (midnight - 3600, midnight + 1):
            with self.subTest(at=at), mock.patch("time.time", return_value=at):
                notice, seconds, state, rows = self.rematch(role)
                self.assertEqual((state, seconds), (arena.FINALS_BEGUN, 0))
                self.assertEqual([rank for rank, *_ in rows], list(range(1, len(rows) + 1)))
                self.assertEqual(
                    sorted(name for _rank, _mark, name, *_ in rows), sorted(name for name, *_ in finalists)
                )
                self.assertNotIn(1, [is_self for *_, is_self, _score in rows], "the player has no place in it")
                self.assertIn("finals", notice)
        for queue, reply in ((0x5C38, 0x5C39), (0x5C40, 0x5C41)):
            with self.subTest(queue=hex(queue)):
                writer = Writer()
                player = Player(writer)
                player.role = role
                player.dispatch(request(queue, Wire().u64(0).u8(0)))
                self.assertEqual(realm.faults, [])
                ((result, _body),) = [(result, body) for sent, result, body in writer.frames if sent == reply]
                self.assertNotEqual(result, 0, "a queue of no bout")

    def test_each_finalist_and_rematch_player_shows_the_mark_of_his_own_grade(self):
        """The lists light one of seven marks for a player's grade, the lowest first: each player's is that of the
        grade that the ladder gives his score, whatever his place in the list, the champion's too."""
        scores = {role.name: score for role, score in arena.LADDER}
        expected = {name: tuple(arena.TIERS)[grade_for(score)] for name, score in scores.items()}
        self.assertEqual((expected["Edda"], expected["Ann"]), (74, 52), "Legend's mark and Silver's")
        _notice, _seconds, _state, rows = self.rematch(Role(1, "a", 1, "Dee", profession=1, sex=0))
        marks = {name: mark for _rank, mark, name, *_ in rows}
        self.assertEqual(marks, {name: expected[name] for name in marks})
        for at in (20_000 * arena.DAY - 3600, 20_000 * arena.DAY):
            with self.subTest(at=at):
                self.finals(at)
                self.assertEqual(self.marks, {name: expected.get(name, 0) for name in self.marks})

    SATURDAY = time.struct_time((2027, 1, 2, 14, 0, 0, 5, 2, 0))
    """A day of the activities' list, the game's 6th of the week."""

    def activities(self, at):
        """The list of activities as the game is told it at that moment of the server's clock, on `SATURDAY`, by name:
        the number, the state and the days listed; and what a join of each of the arena's rematch and finals is
        answered."""
        faults, realm.faults = realm.faults, []
        self.addCleanup(setattr, realm, "faults", faults)
        writer = Writer()
        player = Player(writer)
        player.role = Role(1, "a", 1, "Dee", profession=1, sex=0)
        with mock.patch("time.localtime", return_value=self.SATURDAY), mock.patch("time.time", return_value=at):
            player.dispatch(request(0x3C00, Wire()))
            ((result, body),) = [(result, body) for sent, result, body in writer.frames if sent == 0x3C01]
            self.assertEqual(result, 0)
            reader = Request.of(0, body)
            _clock, today = reader.u32(), reader.u32()
            self.assertEqual(today, 6)
            listed = {}
            for _ in range(reader.u32()):
                number, _start, _end, _picture = reader.u32(), reader.u32(), reader.u32(), reader.u32()
                name, _description, state = reader.str(), reader.str(), reader.u8()
                days = [reader.u8() for _ in range(reader.u8())]
                listed[name] = (number, state, days, reader.u32())
            joined = {}
            for name in ("The Rematch", "The Finals"):
                writer.frames.clear()
                player.dispatch(request(0x3C02, Wire().u32(listed[name][0])))
                joined[name] = [(sent, result) for sent, result, _body in writer.frames]
        self.assertEqual(realm.faults, [])
        return {name: entry[1:3] for name, entry in listed.items()}, joined

    def assertRefused(self, joined):
        self.assertEqual(len(joined), 1)
        ((sent, result),) = joined
        self.assertEqual(sent, 0x3C03)
        self.assertNotEqual(result, 0, "refused")

    def test_the_activities_list_the_rematch_over_on_the_day_in_view_alone_and_refuse_to_join_it(self):
        """The rematch will not open again: the list of activities tells it over, lists it on no later day as one to
        come, and a join of it, which the list offers for an activity under way alone, is refused; the finals, under way,
        are joined, and their screen opens."""
        listed, joined = self.activities(20_000 * arena.DAY - 3600)
        self.assertEqual(listed["The Rematch"], (rewards.OVER, [6]))
        self.assertEqual(listed["The Finals"], (rewards.UNDER_WAY, list(rewards.EVERY_DAY)))
        self.assertRefused(joined["The Rematch"])
        self.assertEqual(joined["The Finals"], [(0x3C03, 0), (0x3C04, 0)])

    def test_the_activities_list_the_finals_over_once_their_final_is_fought_and_make_nothing_of_them(self):
        """The list tells the finals as their screen does: under way from their first look until the final is fought
        at the turn of the day after it, and over from then on, on the day in view alone, with no join, as the rematch.
        The list's own look is none of the finals': it sets no moment for their final, which their first look sets."""
        midnight = 20_000 * arena.DAY
        listed, joined = self.activities(midnight - 2 * arena.DAY)
        self.assertEqual(listed["The Finals"], (rewards.UNDER_WAY, list(rewards.EVERY_DAY)), "before any look")
        self.assertIsNone(realm.saved.made(arena.Finals), "the list made no record of the finals")
        self.assertEqual(self.finals(midnight - 3600)[0], 3600, "their first look sets their final")
        self.assertEqual(self.activities(midnight - 1)[0]["The Finals"], (rewards.UNDER_WAY, list(rewards.EVERY_DAY)))
        self.assertEqual(self.finals(midnight)[2:4], (arena.NO_ACTION, arena.FINAL), "fought")
        for at in (midnight, midnight + arena.DAY):
            with self.subTest(at=at):
                listed, joined = self.activities(at)
                self.assertEqual(listed["The Finals"], (rewards.OVER, [6]))
                self.assertRefused(joined["The Finals"])
