"""What the sample server charges for finishing a dungeon's mop-up at once, and the helper who goes in with the
player."""

import struct
import unittest
from unittest import mock

from sample.server.features import combat, dungeons, hud, login  # hud: a fallen hero's revival; login: the pings
from sample.looks import MercenaryLook
from sample.server.features.friends import BORIN
from sample.server.features.dungeons import DUNGEONS
from sample.server.features.rewards import FIRST_ACTIVITY
from sample.server.features.mercenaries import CANDIDATES, IN_BATTLE, Mercenary, Roster
from sample.server.features.role import Standing
from sample.server.hooks import TIP, emit, tip
from sample.server.stage import Hero, Monster
from sample.server.wire import Request
from sample.server.features.chat import SYSTEM
from sample.server.player import Player
from sample.server.purse import CANNOT_AFFORD
from sample.server import record
from sample.server.realm import Role, Saved, realm
from sample.server.wire import Wire
from sample.world import RUINED_COURT
from in_game import InGameTest, Writer, answer_at, request

COURT = 1
HOT_MEAL = FIRST_ACTIVITY
"""The inn's meal of the activity window, the first of its list."""
SUMMON, REST = 0, 1
STARTED = 1_000_000.0
"""The server's clock when the mop-up starts."""


class FinishMopUpTest(unittest.TestCase):
    def setUp(self):
        self.faults, realm.faults = realm.faults, []
        self.writer = Writer()
        self.player = Player(self.writer)
        self.new_role()

    def new_role(self):
        self.player.role = Role(1, "a", 1, "Dee", profession=1, sex=0, diamonds=100)
        self.player.role[dungeons.Delving].grades[COURT] = 0  # cleared once: only then can it be mopped up
        self.player.hero = Hero(self.player.role)  # whom the runs' experience raises

    def tearDown(self):
        realm.faults = self.faults

    def send(self, message_id, body, at):
        return answer_at(self, message_id, body, at)

    def mop_up(self, runs):
        result, reply = self.send(0x430F, Wire().u32(COURT).u8(0).u64(0).u8(runs).u8(0), STARTED)
        self.assertEqual((result, reply), (0, Wire().u32(300 * runs, 0).data))

    def finish(self, after, client_seconds):
        """The reply, the seconds that a refusal carries and the diamonds taken, `after` seconds into the mop-up."""
        diamonds = self.player.role.diamonds
        result, reply = self.send(0x4311, Wire().u32(COURT, client_seconds), STARTED + after)
        seconds = struct.unpack("<I", reply)[0] if result else None
        return result, seconds, diamonds - self.player.role.diamonds

    def seconds_left_in_the_detail(self, at):
        """The mop-up time of the dungeon's detail: after its number, title, mission, tickets and two bytes."""
        _, detail = self.send(0x4302, Wire().u32(COURT).u8(0), at)
        at = 4
        for _text in ("title", "mission"):
            at += 2 + struct.unpack_from("<H", detail, at)[0] + 1  # a length, the text and the byte that ends it
        return struct.unpack_from("<I", detail, at + 2 + 2 + 1 + 1)[0]

    def test_the_fee_is_that_of_what_the_servers_clock_leaves_whatever_the_client_counted(self):
        # Four runs: 1200 s, which cost 3 diamonds at once, 2 after 601 s, and 1 in the last 600.
        cases = [
            # name, seconds into the mop-up, the client's seconds, refused, the seconds refused with, diamonds taken
            ("as counted", 700, 500, False, None, 1),
            ("a client that counts fast", 100, 500, True, 1100, 0),
            ("a client that says nothing is left", 100, 0, True, 1100, 0),
            ("a client that counts slowly", 700, 1100, True, 500, 0),
            ("at the start", 0, 1200, False, None, 3),
            ("over by the server's clock", 1300, 10, True, 0, 0),
        ]
        for name, after, client_seconds, refused, refused_with, taken in cases:
            with self.subTest(name):
                self.new_role()
                self.mop_up(4)
                self.assertEqual(self.finish(after, client_seconds), (int(refused), refused_with, taken))
                left = self.seconds_left_in_the_detail(STARTED + after)
                self.assertEqual(left, 0 if not refused else refused_with)

    def test_the_refusal_shows_the_fee_due_and_finishing_then_takes_it(self):
        self.mop_up(4)
        self.assertEqual(self.finish(100, 500), (1, 1100, 0))
        self.assertEqual(self.finish(101, 1099), (0, None, 2))
        self.assertEqual(self.seconds_left_in_the_detail(STARTED + 102), 0)
        self.assertEqual(self.finish(103, 1097)[2], 0, "a finished mop-up is not paid for again")

    def test_only_a_dungeon_cleared_offers_a_mop_up_whose_runs_give_what_its_screen_shows(self):
        never = Role(2, "b", 1, "Eli", profession=1, sex=0)
        for role, cleared in ((never, False), (self.player.role, True)):
            with self.subTest(cleared=cleared):
                self.player.role, self.player.hero = role, Hero(role)
                _, detail = self.send(0x4302, Wire().u32(COURT).u8(0), STARTED)
                at = 4
                for _text in ("title", "mission"):
                    at += 2 + struct.unpack_from("<H", detail, at)[0] + 1
                self.assertEqual(detail[at + 4], int(cleared), "the mop-up byte, after the tickets")
                gold, experience = role.gold, role.experience
                result, _ = self.send(0x430F, Wire().u32(COURT).u8(0).u64(0).u8(2).u8(0), STARTED)
                self.assertEqual(result, 0 if cleared else 1)
                gained = (role.gold - gold, role.experience - experience)
                self.assertEqual(gained, (600, 800) if cleared else (0, 0))

    def runs_left(self, dungeon, quality, left=None):
        """The runs left of a dungeon on a difficulty, as its detail tells them with the runs allowed; first set to
        `left` when given."""
        delving = self.player.role[dungeons.Delving]
        if left is not None:
            delving.runs_taken[dungeon, quality] = dungeons.TICKETS - left
        _, detail = self.send(0x4302, Wire().u32(dungeon).u8(quality), STARTED)
        at = 4
        for _text in ("title", "mission"):
            at += 2 + struct.unpack_from("<H", detail, at)[0] + 1
        return struct.unpack_from("<2H", detail, at)

    def test_a_mop_up_beyond_the_stamina_or_the_runs_left_is_refused_and_gives_nothing(self):
        role = self.player.role
        for quality, tickets, stamina, runs in ((0, 5, 9, 2), (1, 5, 9, 2), (1, 2, 100, 3), (2, 0, 100, 1)):
            with self.subTest(quality=quality, tickets=tickets, stamina=stamina, runs=runs):
                role[Standing].stamina = stamina
                left = self.runs_left(COURT, quality, tickets)
                before = (role.gold, role.experience, role[Standing].stamina, left)
                request = Wire().u32(COURT).u8(quality).u64(0).u8(runs).u8(0)
                self.assertEqual(self.send(0x430F, request, STARTED)[0], 1)
                after = (role.gold, role.experience, role[Standing].stamina, self.runs_left(COURT, quality))
                self.assertEqual(after, before)
        role[Standing].stamina = 100
        self.runs_left(COURT, 1, 2)
        self.assertEqual(self.send(0x430F, Wire().u32(COURT).u8(1).u64(0).u8(2).u8(0), STARTED)[0], 0)
        self.assertEqual(self.runs_left(COURT, 1), (0, 5), "the runs left, all taken")

    def test_each_dungeon_keeps_the_runs_left_of_each_harder_difficulty_as_its_detail_tells_them(self):
        self.player.role[Standing].stamina = 100
        self.assertEqual(self.send(0x430F, Wire().u32(COURT).u8(1).u64(0).u8(2).u8(0), STARTED)[0], 0)
        cases = [
            # dungeon, difficulty, the runs left and allowed that its detail tells
            (COURT, 1, (3, 5)),
            (2, 1, (5, 5)),
            (COURT, 2, (5, 5)),
            (COURT, 0, (0, 0)),
        ]
        for dungeon, quality, told in cases:
            with self.subTest(dungeon=dungeon, quality=quality):
                self.assertEqual(self.runs_left(dungeon, quality), told)

    def test_a_second_mop_up_while_one_runs_is_refused_and_pays_nothing_again(self):
        role = self.player.role
        role[Standing].stamina = 100
        self.mop_up(2)
        paid = (role.gold, role.experience, role[Standing].stamina)
        for runs in (1, 2):
            with self.subTest(runs=runs):
                request = Wire().u32(COURT).u8(0).u64(0).u8(runs).u8(0)
                self.assertEqual(self.send(0x430F, request, STARTED + 100)[0], 1)
                self.assertEqual((role.gold, role.experience, role[Standing].stamina), paid)
                self.assertEqual(self.seconds_left_in_the_detail(STARTED + 100), 500, "the first one's clock")
        # Another dungeon has its own mop-up, and once the first has ended the court can be mopped up again.
        role[dungeons.Delving].grades[2] = 0
        self.assertEqual(self.send(0x430F, Wire().u32(2).u8(0).u64(0).u8(1).u8(0), STARTED + 100)[0], 0)
        self.assertEqual(self.send(0x430F, Wire().u32(COURT).u8(0).u64(0).u8(1).u8(0), STARTED + 600)[0], 0)
        self.assertEqual(self.seconds_left_in_the_detail(STARTED + 600), 300)

    def test_the_runs_the_stamina_bought_and_the_meals_of_a_day_start_again_at_its_turn(self):
        from sample.server.daily import DAY, today

        role, midnight = self.player.role, (today() + 1) * DAY  # the next, as the role has been looked at today
        role[Standing].stamina, role.diamonds = 100, 1000
        self.assertEqual(self.send(0x430F, Wire().u32(COURT).u8(1).u64(0).u8(5).u8(0), midnight - 60)[0], 0)
        for _ in range(dungeons.TOP_UPS):
            self.assertEqual(self.send(0x431B, Wire().u8(1), midnight - 50)[0], 0)
        # The inn's meal, which is served at every hour, is had once a day.
        self.assertEqual(self.send(0x3C05, Wire().u32(HOT_MEAL), midnight - 40)[0], 0)

        def day(at):
            """What is left then: the runs of Hard, the stamina to buy, and whether the inn's meal may be had again."""
            _, detail = self.send(0x4302, Wire().u32(COURT).u8(1), at)
            reader = Request.of(0, detail)
            reader.u32(), reader.str(), reader.str()
            runs = reader.u16()
            return (
                runs,
                self.send(0x431B, Wire().u8(1), at)[0] == 0,
                self.send(0x3C05, Wire().u32(HOT_MEAL), at)[0] == 0,
            )

        self.assertEqual(day(midnight - 1), (0, False, False), "a day's last second")
        self.assertEqual(day(midnight), (dungeons.TICKETS, True, True), "the next day's first")
        self.assertEqual(role[dungeons.Delving].top_ups, dungeons.TOP_UPS - 1)
        # What was done once the day turned counts towards that day, and what is not daily is kept.
        self.assertEqual(day(midnight + DAY - 1), (dungeons.TICKETS, True, False))
        self.assertEqual(role[dungeons.Delving].grades, {COURT: 0})

    def test_a_running_mop_up_is_told_on_its_own_difficulty_whichever_the_detail_asks(self):
        role = self.player.role
        role[Standing].stamina = 100
        self.assertEqual(self.send(0x430F, Wire().u32(COURT).u8(1).u64(0).u8(1).u8(0), STARTED)[0], 0)

        def told(quality, at):
            """The detail's mop-up difficulty and the book's, asked of that difficulty."""
            _, detail = self.send(0x4302, Wire().u32(COURT).u8(quality), at)
            offset = 4
            for _text in ("title", "mission"):
                offset += 2 + struct.unpack_from("<H", detail, offset)[0] + 1
            _, book = self.send(0x4300, Wire().u8(quality), at)
            # The book's first entry: its count of chapters and of entries, a name each, the id, name and icon.
            offset_in_book = 1 + 2 + 1 + 1 + 4
            offset_in_book += 2 + struct.unpack_from("<H", book, offset_in_book)[0] + 1 + 4
            return detail[offset + 2 + 2 + 1], book[offset_in_book]

        cases = [
            # asked difficulty, when, the mop-up's difficulty told by the detail and by the book
            (0, STARTED + 10, (1, 1)),
            (2, STARTED + 10, (1, 1)),
            (1, STARTED + 10, (1, 1)),
            # Once it has ended, the detail tells the difficulty asked, and the book no mop-up.
            (2, STARTED + 400, (2, 0)),
        ]
        for quality, at, expected in cases:
            with self.subTest(quality=quality, at=at):
                self.assertEqual(told(quality, at), expected)
        # Finished at once, it runs no more.
        self.assertEqual(self.finish(10, 290)[0], 0)
        self.assertEqual(told(0, STARTED + 11), (0, 0))

    def test_an_entry_refused_takes_nothing_and_is_refused_before_its_fee_is_asked(self):
        role = self.player.role
        cases = [
            # name, difficulty, stamina, runs left, diamonds
            ("too tired, on Hard", 1, 4, 5, 100),
            ("no runs left, on Hard", 1, 100, 0, 100),
            ("too tired, on Nightmare", 2, 4, 5, 100),
            ("too tired, on Normal", 0, 4, 5, 100),
            ("too few diamonds for the fee", 1, 100, 5, dungeons.HARD_FEE - 1),
        ]
        for name, quality, stamina, tickets, diamonds in cases:
            for agreed in (0, 1):
                with self.subTest(name, agreed=agreed):
                    role[Standing].stamina, role.diamonds = stamina, diamonds
                    self.runs_left(COURT, quality, tickets)
                    before = (role.diamonds, role[Standing].stamina, self.runs_left(COURT, quality))
                    request = Wire().u32(COURT).u8(quality).u32(0).u8(agreed)
                    result, reply = self.send(0x4304, request, STARTED)
                    if quality and not agreed and diamonds < dungeons.HARD_FEE:
                        # The fee is announced, and the pop-up that asks for it says that diamonds are lacking.
                        self.assertEqual((result, reply), (0, Wire().u32(dungeons.HARD_FEE).data))
                    else:
                        self.assertEqual(result, 1)
                    after = (role.diamonds, role[Standing].stamina, self.runs_left(COURT, quality))
                    self.assertEqual(after, before)

    def test_a_world_kept_with_one_count_of_runs_for_all_dungeons_loads_plays_and_is_kept_again(self):
        # As the server wrote a role before it kept the runs of each dungeon: two runs left of one count, and a mop-up
        # of the court that runs 900 s more.
        role = (
            '{"object":"sample.server.realm:Role","fields":{"id":1,"account":"a","server":1,"name":"Dee",'
            '"profession":1,"sex":0,"level":45,"experience":0,"gold":2000000,"diamonds":100,"vip":3,"map_id":1,'
            '"position":null,"kept":{"dict":[[{"class":"sample.server.features.dungeons:Delving"},'
            '{"object":"sample.server.features.dungeons:Delving","fields":{"mop_up_ends":{"dict":[[1,1000900.0]]},'
            '"tickets":2,"top_ups":3,"claimed":{"set":[]},"grades":{"dict":[[1,3]]},"recovering_since":0}}]]}}}'
        )
        roles = f'"roles":{{"dict":[[1001,{role}]]}}'
        world = f'{{"object":"sample.server.realm:Saved","fields":{{{roles},"last_id":1000}}}}'
        with mock.patch("time.time", return_value=STARTED):
            self.player.role = record.decode(world.encode(), Saved).roles[1001]
        self.player.hero = Hero(self.player.role)
        # Each dungeon begins with all its runs; the mop-up goes on, and none other of the court starts before its end.
        self.assertEqual([self.runs_left(dungeon, 1) for dungeon in DUNGEONS], [(5, 5)] * len(DUNGEONS))
        self.assertEqual(self.seconds_left_in_the_detail(STARTED), 900)
        self.assertEqual(self.send(0x430F, Wire().u32(COURT).u8(1).u64(0).u8(1).u8(0), STARTED)[0], 1)
        self.assertEqual(self.send(0x430F, Wire().u32(COURT).u8(1).u64(0).u8(1).u8(0), STARTED + 900)[0], 0)
        with mock.patch("time.time", return_value=STARTED + 900):
            again = record.decode(record.encode(Saved(roles={1001: self.player.role})), Saved).roles[1001]
        self.assertEqual(vars(again[dungeons.Delving]), vars(self.player.role[dungeons.Delving]), "nothing lost")
        self.assertEqual(again[dungeons.Delving].runs_taken, {(COURT, 1): 1})

    def test_a_player_who_cannot_pay_is_told_so_and_the_mop_up_goes_on(self):
        self.player.role.diamonds = 1
        self.mop_up(4)
        diamonds = self.player.role.diamonds
        result, reply = self.send(0x4311, Wire().u32(COURT, 1000), STARTED + 200)
        self.assertEqual((result, reply), (1, Wire().u32(1000).data), "the refusal is read as seconds, not a reason")
        self.assertEqual(self.player.role.diamonds, diamonds)
        said = [body for message_id, _, body in self.writer.frames if message_id == 0x8004]
        self.assertEqual(len(said), 1)
        self.assertEqual(struct.unpack_from("<I", said[0])[0], SYSTEM)
        self.assertIn(CANNOT_AFFORD.encode(), said[0])
        self.assertEqual(self.seconds_left_in_the_detail(STARTED + 200), 1000)


class StaminaTest(InGameTest):
    """Stamina comes back a point at a time below its most, and the server counts to the next point only there."""

    def power(self, at):
        """The current, the most, the seconds to the next point and how many points it brings."""
        self.writer.frames.clear()
        with mock.patch("time.time", return_value=at):
            self.player.dispatch(request(0x4323, Wire()))
        return struct.unpack("<4I", self.sent(0x4324)[0])

    def test_it_counts_to_the_next_point_only_below_the_most_and_the_points_come(self):
        standing = self.player.role[dungeons.Standing]
        for stamina in (120, 125):
            with self.subTest(stamina=stamina):
                standing.stamina = stamina
                self.assertEqual(self.power(STARTED), (stamina, 120, 0, 1))
        standing.stamina = 110
        self.assertEqual(self.power(STARTED), (110, 120, 300, 1))
        self.assertEqual(self.power(STARTED + 299.5), (110, 120, 1, 1))
        self.assertEqual(self.power(STARTED + 650), (112, 120, 250, 1))
        self.assertEqual(self.power(STARTED + 50 + 300 * 10), (120, 120, 0, 1), "and no further than the most")
        self.assertEqual(self.power(STARTED + 10_000), (120, 120, 0, 1))


class MealsTest(InGameTest):
    """Lunch and supper are offered and had only in their hours by the server's clock, once a day each."""

    DAY_START = 20_000 * 24 * 3600

    def at(self, hours):
        return self.DAY_START + hours * 3600

    def offers(self, hours):
        """By meal: whether it is ready now or had (the cover hidden), whether it was had, and its words."""
        result, body = answer_at(self, 0x431B, Wire().u8(0), self.at(hours))
        self.assertEqual(result, 0)
        reader = Request.of(0, body)
        reader.u8(), [reader.u16() for _ in range(6)], reader.u32(), reader.u32()
        return {reader.u32(): (reader.u32(), reader.u32(), reader.str()) for _ in range(reader.u32())}

    def claim(self, meal, hours):
        result, body = answer_at(self, 0x3C05, Wire().u32(meal), self.at(hours))
        return result, body

    def test_a_meal_is_offered_and_given_only_in_its_hours(self):
        lunch, supper = 1, 2
        self.player.role[Standing].stamina = 120  # at its most, where none comes back
        at_eight = self.offers(8)
        self.assertEqual(
            at_eight,
            {
                lunch: (0, 0, "Lunch (12:00 to 14:00): 20 stamina"),
                supper: (0, 0, "Supper (18:00 to 20:00): 20 stamina"),
            },
        )
        for meal, hours in ((lunch, 8), (supper, 8), (lunch, 11.99), (lunch, 14), (supper, 17.5), (supper, 20)):
            with self.subTest(meal=meal, hours=hours):
                result, words = self.claim(meal, hours)
                self.assertEqual(result, 1)
                self.assertIn(b"is served from", words)
        self.assertEqual(self.player.role[Standing].stamina, 120, "no meal out of its hours")

        self.assertEqual(self.offers(12)[lunch][:2], (1, 0))
        self.assertEqual(self.offers(12)[supper][:2], (0, 0))
        self.assertEqual(self.claim(lunch, 13.99), (0, bytes(Wire().u8(20, 140, 120).data)))
        self.assertEqual(self.offers(15)[lunch][:2], (1, 1), "had, as it says out of its hours too")
        self.assertEqual(self.claim(lunch, 13.99)[0], 1, "once a day")
        self.assertEqual(self.offers(19)[supper][:2], (1, 0))
        self.assertEqual(self.claim(supper, 18)[0], 0)
        self.assertEqual(self.claim(99, 18)[0], 1, "no meal of another number")
        self.assertEqual(self.player.role[Standing].stamina, 160)


class HelperTest(InGameTest):
    """The friend whom the player takes into a dungeon stands there beside him, and the party frame shows him."""

    def setUp(self):
        super().setUp()
        self.later = []
        patcher = mock.patch.object(Player, "later", lambda _, seconds, *call: self.later.append(call))
        patcher.start()
        self.addCleanup(patcher.stop)
        emit("entering_game", self.player)

    def enter(self, dungeon, helper):
        if isinstance(self.player.hero.stage, dungeons.Court):
            self.player.dispatch(request(0x430B, Wire()))  # a run is left before another is entered
        self.writer.frames.clear()
        self.player.dispatch(request(0x4304, Wire().u32(dungeon).u8(0).u32(helper).u8(0)))
        self.assertEqual(realm.faults, [])
        for function, *arguments in self.later:
            function(*arguments)

    def party_units(self):
        (body,) = self.sent(0x4379)
        reader, units = Request.of(0, body), []
        for _ in range(reader.u32()):
            units.append(reader.u64())
            reader.str(), reader.u32(), reader.u32(), reader.u32(), reader.u32(), reader.u32()
        return units

    def party(self):
        """Each head of the party frame: name, portrait, level, hit points and the most."""
        (body,) = self.sent(0x4379)
        reader = Request.of(0, body)
        heads = []
        for _ in range(reader.u32()):
            _unit, name = reader.u64(), reader.str()
            heads.append((name, reader.u32(), reader.u32(), reader.u32(), reader.u32()))
            reader.u32()  # the price of bringing him back
        return heads

    def runs_left(self, dungeon, quality):
        """The runs left and allowed that a dungeon's detail tells on a difficulty."""
        self.writer.frames.clear()
        self.player.dispatch(request(0x4302, Wire().u32(dungeon).u8(quality)))
        reader = Request.of(0, self.sent(0x4303)[0])
        reader.u32(), reader.str(), reader.str()
        return reader.u16(), reader.u16()

    def test_a_paid_entry_on_hard_takes_its_fee_its_stamina_and_one_run_of_that_dungeon_on_hard(self):
        role = self.player.role
        role[Standing].stamina, role.diamonds = 100, 100
        self.writer.frames.clear()
        self.player.dispatch(request(0x4304, Wire().u32(COURT).u8(1).u32(0).u8(1)))
        self.assertEqual(realm.faults, [])
        self.assertEqual(self.sent(0x4305), [Wire().u32(0).data], "entered")
        self.assertEqual((role.diamonds, role[Standing].stamina), (100 - dungeons.HARD_FEE, 100 - dungeons.COST))
        cases = [
            # dungeon, difficulty, the runs left and allowed that its detail tells
            (COURT, 1, (4, 5)),
            (COURT, 2, (5, 5)),
            (2, 1, (5, 5)),
        ]
        for dungeon, quality, told in cases:
            with self.subTest(dungeon=dungeon, quality=quality):
                self.assertEqual(self.runs_left(dungeon, quality), told)

    def test_an_entry_or_a_mop_up_sent_while_the_hero_is_in_a_run_is_refused_and_takes_nothing(self):
        # A game that heard nothing of its paid entry may send it again: the server, which carried out the first, takes
        # one fee and one run, and refuses the second, with the words that the game shows.
        role = self.player.role
        role[Standing].stamina, role.diamonds = 100, 100
        role[dungeons.Delving].grades[COURT] = 0  # cleared once, so that it may be mopped up
        paid_entry = Wire().u32(COURT).u8(1).u32(0).u8(1)
        self.writer.frames.clear()
        self.player.dispatch(request(0x4304, paid_entry))
        charged = (100 - dungeons.HARD_FEE, 100 - dungeons.COST, self.runs_left(COURT, 1))
        self.assertEqual(charged[:2], (role.diamonds, role[Standing].stamina))
        cases = [
            ("the same paid entry", 0x4304, paid_entry),
            ("an entry of another dungeon", 0x4304, Wire().u32(2).u8(0).u32(0).u8(0)),
            ("the entry before its fee is agreed", 0x4304, Wire().u32(COURT).u8(1).u32(0).u8(0)),
            ("a mop-up", 0x430F, Wire().u32(COURT).u8(0).u64(0).u8(1).u8(0)),
        ]
        for name, message_id, body in cases:
            with self.subTest(name):
                self.writer.frames.clear()
                self.player.dispatch(request(message_id, body))
                self.assertEqual(realm.faults, [])
                ((replied, result, reply),) = [frame for frame in self.writer.frames if frame[0] == message_id + 1]
                self.assertNotEqual(result, 0)
                self.assertIn(dungeons.IN_A_RUN.encode(), reply)
                self.assertEqual((role.diamonds, role[Standing].stamina, self.runs_left(COURT, 1)), charged)
                self.assertEqual(dungeons._left(role, COURT), 0, "no mop-up started")
        # Once he has left the run, he may enter again, and pays again.
        self.player.dispatch(request(0x430B, Wire()))
        self.assertNotIsInstance(self.player.hero.stage, dungeons.Court)
        self.writer.frames.clear()
        self.player.dispatch(request(0x4304, paid_entry))
        self.assertEqual(self.sent(0x4305), [Wire().u32(0).data], "entered again")
        self.assertEqual(role.diamonds, 100 - 2 * dungeons.HARD_FEE)

    def test_an_answer_to_an_invitation_or_a_friends_call_into_a_dungeon_enters_nothing_and_is_told_none_waits(self):
        # Nobody asks the player into a dungeon here, by an invitation or by a friend's call, so either answer answers
        # none. The game's answer to an invitation goes under the entry's id, 8 bytes to an entry's 10; once read as an
        # entry, it was a fault and a refusal of an entry that the game never asked for.
        role = self.player.role
        role[Standing].stamina, role.diamonds = 100, 100
        invitation, call = (
            b"No invitation into a dungeon waits for your answer.",
            b"No friend's call into a dungeon waits",
        )
        cases = [
            # the request, what the dialog carried, the answer (1 yes, 0 no), what the chat tells
            (0x4304, COURT, 1, invitation),
            (0x4304, 7, 0, invitation),
            (0x4315, 7, 1, call),
            (0x4315, 7, 0, call),
        ]
        for message_id, carried, answer, told in cases:
            with self.subTest(message_id=hex(message_id), answer=answer):
                self.writer.frames.clear()
                self.player.dispatch(request(message_id, Wire().u32(carried, answer)))
                self.assertEqual(realm.faults, [])
                ((pushed, result, body),) = self.writer.frames
                self.assertEqual((pushed, result), (0x8004, 0))
                self.assertIn(told, body)
                self.assertEqual((role.diamonds, role[Standing].stamina), (100, 100))
                self.assertNotIsInstance(self.player.hero.stage, dungeons.Court)
        # One that is neither is refused as a tip, since the game waits for no reply.
        self.writer.frames.clear()
        self.player.dispatch(request(0x4315, Wire().u32(7, 2)))
        self.assertEqual(self.writer.frames, [(TIP, 0, tip("The sample server cannot do that.").data)])

    def test_the_chosen_helper_is_the_one_in_the_frame_and_in_the_dungeon(self):
        self.enter(3, BORIN.id)
        # The map is named as the dungeon chosen, though the court plays it.
        (entry,) = self.sent(0x9001)
        self.assertIn(b"Ice Palace", entry)
        self.assertNotIn(b"Ruined Court", entry)
        # Its banner is a dungeon's, of the second chapter on Normal, and not the court's "(Safe)".
        prompt = Wire().u16(11).u32(2).str("", "Ice Palace").data
        self.assertIn(prompt, entry)
        court = self.player.hero.stage
        (helper,) = court.all(combat.Companion)
        self.assertEqual((helper.name, helper.level), ("Borin", 51))
        # Borin, a male warrior, has the face of the fourth picture of heads, as on the role pages.
        self.assertEqual(self.party(), [("Borin", 4, 51, helper.max_hp, helper.max_hp)])
        self.assertIn(helper.id, [struct.unpack_from("<Q", body)[0] for body in self.sent(0x900F)])

    def words_and_finds(self, dungeon):
        self.writer.frames.clear()
        self.player.dispatch(request(0x4302, Wire().u32(dungeon).u8(0)))
        ((_id, _result, detail),) = self.writer.frames
        reader = Request.of(0, detail)
        reader.u32(), reader.str()
        words = reader.str()
        self.writer.frames.clear()
        self.player.dispatch(request(0x4306, Wire().u32(dungeon).u8(0)))
        ((_id, _result, strategy),) = self.writer.frames
        reader = Request.of(0, strategy)
        reader.u8(), reader.u8(), reader.u16()
        finds = []
        for _ in range(reader.u32()):
            finds.append((reader.u32(), reader.str()))
            reader.u8(), reader.u32()
        self.take_along = [(reader.u32(), reader.str(), reader.str()) for _ in range(reader.u32())]
        return words, finds

    def test_the_strategy_counsels_taking_a_mercenary_who_is_for_hire_with_his_own_face(self):
        for dungeon in DUNGEONS:
            with self.subTest(dungeon=dungeon):
                self.words_and_finds(dungeon)
                for look, name, profession in self.take_along:
                    self.assertEqual(CANDIDATES[look][:2], (name, profession))

    def test_the_ice_palace_has_words_and_finds_of_its_own_and_its_skeletons_leave_no_fang(self):
        court, palace = self.words_and_finds(1), self.words_and_finds(3)
        self.assertNotEqual(court[0], palace[0])
        self.assertNotEqual(court[1], palace[1])
        self.enter(3, 0)
        self.player.role.gold = 1000
        skeletons = self.player.hero.stage.all(Monster)
        self.writer.frames.clear()
        with mock.patch.object(combat, "asyncio"):  # which would bury them later
            for skeleton in skeletons:
                combat.hurt(self.player.hero, skeleton, skeleton.hp)
        for notice in self.sent(0x250F):
            self.assertNotIn(b"Goblin Fang", notice)
            self.assertIn(b"Grave Dust", notice)
        # The cards at its end are of its own finds, as its strategy shows them.
        for index, (number, name) in enumerate(palace[1]):
            self.writer.frames.clear()
            self.player.dispatch(request(0x4309, Wire().u8(index)))
            self.assertIn(name.encode(), self.sent(0x430A)[0])
            self.assertEqual(realm.faults, [])

    def test_each_dungeon_is_played_on_a_ground_of_its_name_that_offers_no_portal(self):
        for dungeon, ground in ((1, "Walled Court"), (2, "Walled Court"), (3, "Ice Palace"), (4, "Ice Palace")):
            with self.subTest(dungeon=dungeon):
                self.enter(dungeon, 0)
                place = self.player.hero.stage.map
                self.assertEqual(place.name, ground)
                self.assertEqual(place.portals, (), "the way out of a dungeon is to leave it")
                (entry,) = self.sent(0x9001)
                self.assertIn(Wire().u16(place.id, place.scenery.id, place.music).data, entry)
                # Of the map type 1, which the game knows as a dungeon's: there its leave, its revival, its clock
                # and the end of its cards are a dungeon's.
                reader = Request.of(0, entry)
                reader.u64(), reader.u16(), reader.u16(), reader.u8(), reader.u8(), reader.u8()
                self.assertEqual(reader.u8(), 1)
                if ground == "Ice Palace":
                    self.assertNotEqual(place.scenery.id, RUINED_COURT.scenery.id)

    def test_the_mercenary_in_battle_comes_in_with_the_player_and_the_frame_shows_her_beside_the_helper(self):
        wren = Mercenary(MercenaryLook.HUNTRESS, state=IN_BATTLE)
        resting = Mercenary(MercenaryLook.KNIGHT)
        self.player.role[Roster].update({wren.id: wren, resting.id: resting})
        emit("entered_game", self.player)  # where the game hears of her
        self.addCleanup(emit, "left_game", self.player)
        self.enter(3, BORIN.id)
        (helper,) = self.player.hero.stage.all(combat.Companion)
        self.assertEqual(len(self.party()), 2, "the helper and the mercenary in battle, not the one at rest")
        borin, (name, portrait, level, hp, most) = self.party()
        self.assertEqual(borin, ("Borin", 4, 51, helper.max_hp, helper.max_hp))
        # She has the head picture of her look, her level, and her health whole.
        self.assertEqual((name, portrait, level), ("Wren", MercenaryLook.HUNTRESS, 5))
        self.assertEqual(hp, most)
        self.assertGreater(hp, 0)
        # Her unit is the one that the frame names, put beside him once the game is in the dungeon.
        ids = [sent for sent, _result, _body in self.writer.frames]
        (unit,) = self.sent(0x9015)
        self.assertLess(ids.index(0x9001), ids.index(0x9015))
        self.assertEqual(struct.unpack_from("<Q", unit, 8)[0], self.party_units()[1])
        # Sent to rest there she leaves the frame, and called again she comes back into it.
        for order, heads in ((REST, ["Borin"]), (SUMMON, ["Borin", "Wren"])):
            with self.subTest(order=order):
                self.writer.frames.clear()
                self.player.dispatch(request(0x6E80, Wire().u64(wren.id).u8(order)))
                self.assertEqual(realm.faults, [])
                self.assertEqual([name for name, *_ in self.party()], heads)

    def fell(self, *foes, at):
        """Each foe struck down by the hero at `at` on the server's clock."""
        with mock.patch.object(combat, "asyncio"), mock.patch("time.time", return_value=at):
            for foe in foes:
                combat.hurt(self.player.hero, foe, foe.hp)
        self.assertEqual(realm.faults, [])

    def results(self):
        """What each result push says: the dungeon, the cards' style, grade, gold, experience, diamonds, seconds, first
        clear, whether cards follow, and those: seconds to turn them, the kind and price of each, the turns allowed."""
        told = []
        for body in self.sent(0x4308):
            reader = Request.of(0, body)
            result = [reader.u32(), reader.u8(), reader.u8(), *(reader.u32() for _ in range(4)), reader.u8()]
            result.append(reader.u8())
            result += [reader.u32(), reader.u32(), [(reader.u8(), reader.u32()) for _ in range(reader.u8())]]
            told.append((*result, reader.u8(), reader.u8()))
            self.assertEqual(reader.left, 0)
        return told

    def detail(self, dungeon):
        """The detail's first-time byte and its diamonds."""
        self.writer.frames.clear()
        self.player.dispatch(request(0x4302, Wire().u32(dungeon).u8(0)))
        reader = Request.of(0, self.sent(0x4303)[0])
        reader.u32(), reader.str(), reader.str(), reader.u16(), reader.u16(), reader.u8(), reader.u8(), reader.u32()
        reader.u8(), reader.u8(), reader.u8(), reader.u8()
        first_byte = reader.u8()
        reader.u32(), reader.u32()
        return first_byte, reader.u32()

    def test_the_last_foe_falling_ends_the_run_with_the_time_taken_and_the_reward_given_the_first_time(self):
        role, cards = self.player.role, [(0, 0), (1, 500), (2, 10), (2, 20)]
        self.assertEqual(self.detail(1), (0, 10), "the first clear is to come, with its diamonds")
        with mock.patch("time.time", return_value=STARTED):
            self.enter(1, BORIN.id)
        first, second = self.player.hero.stage.all(Monster)
        self.fell(first, at=STARTED + 50)
        self.assertEqual(self.results(), [], "one foe is still standing")
        gold, diamonds = role.gold, role.diamonds
        self.writer.frames.clear()
        self.fell(second, at=STARTED + 95)
        self.assertEqual(self.results(), [(1, 0, 4, 300, 400, 10, 95, 1, 1, 60, 0, cards, 3, 2)])
        # The role has it, beside what the foe's fall gives.
        kill_gold = 25 * second.level
        self.assertEqual((role.gold - gold - kill_gold, role.diamonds - diamonds), (300, 10))
        self.assertIn(400, [struct.unpack_from("<I", body)[0] for body in self.sent(0x3505)], "the experience")
        self.assertEqual(self.detail(1), (1, 0), "cleared: no more diamonds are promised")
        # Again, more slowly: the gold and the experience once more, no diamonds, and a lower grade.
        with mock.patch("time.time", return_value=STARTED + 1000):
            self.enter(1, 0)
        self.writer.frames.clear()
        self.fell(*self.player.hero.stage.all(Monster), at=STARTED + 1300)
        (told,) = self.results()
        self.assertEqual(told[2:8], (2, 300, 400, 0, 300, 0))
        self.assertEqual(role.diamonds - diamonds, 10, "the diamonds were given once")
        # The book marks the best grade reached, the first one, as the grade its stamp showed.
        self.writer.frames.clear()
        self.player.dispatch(request(0x4300, Wire().u8(0)))
        (book,) = self.sent(0x4301)
        entry = Wire().u32(1).str("Ruined Court").data
        self.assertIn(entry, book)
        self.assertEqual(self.book_grade(book, book.index(entry) + len(entry)), 4, "the first run's stamp, Superb")
        self.assertEqual(role[dungeons.Delving].grades, {1: 4})

    @staticmethod
    def book_grade(book, offset):
        """The score stage of the book's entry whose icon starts at `offset`: after the icon, the running mop-up's
        difficulty and time, the lock, the level it opens at and its unlock text."""
        offset += 4 + 1 + 4 + 1 + 1
        return book[offset + 2 + struct.unpack_from("<H", book, offset)[0] + 1]

    def at(self, moment, message_id, body=Wire()):
        """A request that the server reads at `moment` on its clock."""
        with mock.patch("time.time", return_value=moment):
            self.player.dispatch(request(message_id, body))
        self.assertEqual(realm.faults, [])

    def test_the_run_takes_the_time_that_the_games_clock_counts_from_when_the_game_holds_the_court(self):
        # The game loads the court for 20 s, then holds it (0x9012), and its clock of the dungeon counts from there;
        # its pings (0x1100) come each 10 s of its own time.
        # (in a quiet world; the server's seconds from the game's hold to each ping, and from the last to the foes'
        # fall; the seconds that the result tells)
        cases = [
            (False, (4, 8, 12), 2, 14),  # the server's seconds, in real play, whatever the pings
            (True, (4, 8, 12), 2, 35),  # the game's time runs at 2.5 times the server's: 3 pings and 2 s at that pace
            (True, (10, 20, 30), 14, 39),  # a pause since the last ping: short of another ping's time still
            (True, (), 20, 9),  # no ping yet: short of one ping's time
        ]
        for quiet, pings, after, seconds in cases:
            with self.subTest(quiet=quiet, pings=pings), mock.patch.object(realm, "quiet", quiet):
                with mock.patch("time.time", return_value=STARTED):
                    self.enter(1, 0)
                held = STARTED + 20
                self.at(held - 1, 0x1100)  # before the game holds the court: not of its clock
                self.at(held, 0x9012, Wire().u32(0))
                for ping in pings:
                    self.at(held + ping, 0x1100)
                self.writer.frames.clear()
                self.fell(*self.player.hero.stage.all(Monster), at=held + (pings[-1] if pings else 0) + after)
                self.assertEqual(self.results()[0][6], seconds)

    def test_a_fallen_foe_goes_from_view_a_second_after_his_fall_once_his_figure_has_faded(self):
        # The game fades the figure in half a second and keeps the name, the ring and the target's frame until then.
        self.enter(1, 0)
        skeleton = self.player.hero.stage.all(Monster)[0]
        with mock.patch.object(combat, "asyncio") as aio:
            combat.hurt(self.player.hero, skeleton, skeleton.hp)
        self.writer.frames.clear()
        for delay, function, *arguments in [call.args for call in aio.get_running_loop().call_later.call_args_list]:
            if delay <= 1:
                function(*arguments)
        self.assertEqual(self.sent(0x9007), [Wire().u64(skeleton.id).data])

    def test_a_hero_who_falls_is_offered_his_revival_and_the_run_gives_no_result(self):
        self.enter(1, 0)
        court, (first, second) = self.player.hero.stage, self.player.hero.stage.all(Monster)
        self.fell(first, at=STARTED)
        with mock.patch.object(combat, "asyncio"):
            combat.hurt(second, self.player.hero, self.player.hero.hp)
        self.assertEqual(len(self.sent(0x3700)), 1)
        self.fell(second, at=STARTED + 10)
        self.assertEqual(self.results(), [])
        self.assertTrue(court.over)

    def test_a_card_is_turned_only_after_a_clear_for_its_price_and_no_more_than_allowed(self):
        role = self.player.role
        role.gold, role.diamonds, role.vip = 600, 100, 0

        def turn(index):
            self.writer.frames.clear()
            gold, diamonds = role.gold, role.diamonds
            self.player.dispatch(request(0x4309, Wire().u8(index)))
            ((result,),) = [(result,) for sent, result, _ in self.writer.frames if sent == 0x430A]
            return result, gold - role.gold, diamonds - role.diamonds

        self.enter(1, 0)
        self.assertEqual(turn(0), (1, 0, 0), "before the clear")
        self.fell(*self.player.hero.stage.all(Monster), at=STARTED)
        self.assertEqual(self.results()[0][-2], 1, "below the VIP level of more, one card")
        self.assertEqual(turn(0), (0, 0, 0), "the first is free")
        self.assertEqual(turn(1), (1, 0, 0), "no more are allowed")
        role.vip = dungeons.CARDS_VIP
        self.enter(1, 0)
        self.fell(*self.player.hero.stage.all(Monster), at=STARTED)
        self.assertEqual([turn(index) for index in range(4)], [(0, 0, 0), (0, 500, 0), (0, 0, 10), (1, 0, 0)])

    def test_the_party_frame_comes_with_the_arrival_and_not_a_moment_after(self):
        self.later.clear()
        self.player.dispatch(request(0x4304, Wire().u32(3).u8(0).u32(BORIN.id).u8(0)))
        ids = [message_id for message_id, *_ in self.writer.frames]
        self.assertIn(0x9001, ids)
        self.assertEqual(ids.count(0x4379), 1, "told in the turn of the entry, before any timer")
        self.assertLess(ids.index(0x9001), ids.index(0x4379))
        self.assertEqual(self.party()[0][0], "Borin")

    def test_alone_the_party_frame_is_empty(self):
        self.enter(1, 0)
        self.assertEqual(self.party(), [])
        self.assertEqual(self.player.hero.stage.all(combat.Companion), [])

    def test_the_helper_takes_on_what_the_player_strikes_and_the_frame_follows_his_hit_points(self):
        self.enter(1, BORIN.id)
        court = self.player.hero.stage
        (helper,) = court.all(combat.Companion)
        skeleton = court.all(Monster)[0]
        self.player.dispatch(request(0x9102, Wire().u64(skeleton.id).u32(1001)))
        self.assertIs(helper.enemy, skeleton)
        hp = skeleton.hp
        for _ in range(6):
            combat.fight_back(helper)
        self.assertLess(skeleton.hp, hp, "his own blows")
        self.writer.frames.clear()
        skeleton.enemy = helper
        combat.fight_back(skeleton)
        self.assertEqual(self.sent(0x4378), [Wire().u64(helper.id).u32(helper.hp, helper.max_hp).data])
        self.assertLess(helper.hp, helper.max_hp)

    def test_a_helper_who_fell_is_brought_back_whole_for_the_price_that_the_frame_tells(self):
        self.enter(1, BORIN.id)
        (helper,) = self.player.hero.stage.all(combat.Companion)
        price = dungeons.REBIRTH_PRICE
        skeleton = self.player.hero.stage.all(Monster)[0]
        combat.hurt(skeleton, helper, helper.max_hp)
        role, diamonds = self.player.role, self.player.role.diamonds
        # (who is asked for, whether he is brought back, the diamonds taken)
        cases = [(0xA000000099, False, 0), (helper.id, True, price), (helper.id, False, 0)]
        for asked, revived, taken in cases:
            with self.subTest(asked=asked, revived=revived):
                self.writer.frames.clear()
                diamonds = role.diamonds
                self.player.dispatch(request(0x437A, Wire().u64(asked)))
                (reply,) = [result for sent, result, _body in self.writer.frames if sent == 0x437B]
                self.assertEqual(reply == 0, asked == helper.id, "a stranger is refused")
                self.assertEqual(diamonds - role.diamonds, taken)
                self.assertEqual(bool(self.sent(0x9904)), revived)
                self.assertEqual(helper.hp, helper.max_hp if asked == helper.id else 0)
        self.assertEqual(realm.faults, [])


if __name__ == "__main__":
    unittest.main()
