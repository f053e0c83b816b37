"""The realm's other players, each the same wherever the player meets him: on the arena's ladder, in its rematch and its
finals, in the guilds, among the players about him, his friends and his dungeon's helpers."""

import ast
import tempfile
import unittest
from pathlib import Path
from unittest import mock

from sample.content.formats import tables
from sample.server import record, service
from sample.server.features import arena, guild, roster, trade  # noqa: F401, the arena's lists are asked
from sample.server.features.combat import fight_back, is_foe
from sample.server.features.friends import Circle
from sample.server.features.role import Standing
from sample.server.player import Player
from sample.server.stage import ATTACK, HEALTH, TOP_ATTACK, gear_score
from sample.server.realm import Saved, realm
from sample.server.wire import Request, Wire
from in_game import InGameTest, request

SERVER_CODE = Path(__file__).resolve().parents[2] / "sample" / "server"
BUILDERS = {"Role": {"roster.py", "login.py"}, "Member": {"guild.py"}}
"""Where a player may be made: the realm's in the roster, a new player's own at his login, and a guild's member from a
role, in the one function that does it."""
RAVENS = 7001


def _figures(name, profession, sex, level):
    return name, (profession, sex, level)


def _finals_rest(reader):
    """Reads what a finalist's row holds after the figures that every list shows."""
    reader.u8(), reader.u32(), reader.u32(), reader.u8()
    for _ in range(reader.u8()):
        reader.u8(), reader.u8(), reader.u8()


class OneRosterTest(InGameTest):
    def setUp(self):
        super().setUp()
        self.player.role.level = 45
        patcher = mock.patch.object(Player, "later")  # what the lists put off, such as a word in the chat
        patcher.start()
        self.addCleanup(patcher.stop)

    def reply(self, message_id, body=Wire(), reply_id=None):
        self.writer.frames.clear()
        self.player.dispatch(request(message_id, body))
        self.assertEqual(realm.faults, [])
        reply_id = message_id + 1 if reply_id is None else reply_id
        ((result, reply),) = [(result, body) for sent, result, body in self.writer.frames if sent == reply_id]
        self.assertEqual(result, 0)
        return Request.of(0, reply)

    def assert_as_everywhere(self, shown, feature):
        """Each player shown by (name, (profession, sex, level)): the realm's as the roster has him, the player as he
        is."""
        me = self.player.role
        self.assertTrue(shown, feature)
        for name, figures in shown:
            role = me if name == me.name else roster.named(name)
            self.assertEqual(figures, (role.profession, role.sex, role.level), f"{name} in {feature}")

    def ladder(self):
        reader = self.reply(0x5C29, reply_id=0xD05A)

        def row():
            _rank, _picture, _extra, name = reader.u32(), reader.u32(), reader.str(), reader.str()
            sex, level, profession = reader.u8(), reader.u16(), reader.u8()
            reader.u32(), reader.u8()
            return _figures(name, profession, sex, level)

        top = row()
        reader.u8()
        return [top, *(row() for _ in range(reader.u8()))]

    def list_rows(self, message_id, after):
        """The rematch's or the finals' players, but for the first row, which no list draws; `after` reads the rest of
        a row."""
        reader = self.reply(message_id)
        if message_id == 0x5C3E:
            reader.str(), reader.u32(), reader.u32(), reader.u8(), reader.u8(), reader.str()
        else:
            reader.str(), reader.u32(), reader.u8()
        rows = []
        for _ in range(reader.u32()):
            reader.u32(), reader.str(), reader.u32(), reader.u32(), reader.u32(), reader.str()
            sex, name, level, profession = reader.u8(), reader.str(), reader.u16(), reader.u8()
            reader.u32(), reader.u8()
            after(reader)
            rows.append(_figures(name.removeprefix(f"{arena.SERVER}."), profession, sex, level))
        return rows[1:]

    def test_the_finalists_are_the_best_of_the_others_on_the_ladder_and_each_is_in_the_rematch(self):
        finalists = [name for name, _figures in self.list_rows(0x5C3E, _finals_rest)]
        others = [name for name, _figures in self.ladder() if name != self.player.role.name]
        self.assertEqual(finalists, others[:8], "by their places on the ladder")
        rematch = {name for name, _figures in self.list_rows(0x5C3C, lambda reader: reader.u32())}
        self.assertLessEqual(set(finalists), rematch, "the rematch is the finals' qualifier")

    def test_every_feature_shows_each_player_with_his_own_figures(self):
        self.assert_as_everywhere(self.ladder(), "the ladder")
        self.assert_as_everywhere(self.list_rows(0x5C3C, lambda reader: reader.u32()), "the rematch")
        self.assert_as_everywhere(self.list_rows(0x5C3E, _finals_rest), "the finals")

        reader = self.reply(0x220A)
        nearby = []
        for _ in range(reader.u16()):
            _id, name, level, profession, sex = reader.u32(), reader.str(), reader.u16(), reader.u8(), reader.u8()
            reader.str(), reader.u8(), reader.u8()
            nearby.append(_figures(name, profession, sex, level))
        self.assert_as_everywhere(nearby, "the players about the hero")

        reader = self.reply(0x430D)
        helpers = []
        for _ in range(reader.u8()):
            _id, profession, level, sex, name = reader.u32(), reader.u8(), reader.u16(), reader.u8(), reader.str()
            reader.u8(), reader.u16()
            helpers.append(_figures(name, profession, sex, level))
        self.assert_as_everywhere(helpers, "the dungeon's helpers")

        reader = self.reply(0x6A11, reply_id=0xD080)
        caravan = []
        for _ in range(reader.u16()):
            _id, name, profession, level, sex = reader.u32(), reader.str(), reader.u8(), reader.u16(), reader.u8()
            reader.u8()
            caravan.append(_figures(name, profession, sex, level))
        self.assert_as_everywhere(caravan, "the caravan's helpers")

        # The caravans offered for robbing, each named by its owner's id, the realm's player that the rob request
        # names.
        owners = []
        for _ in trade.VICTIMS:
            reader = self.reply(0x6A08, Wire().u8(1), reply_id=0xD081)
            _cargo, _task, owner_id, _gold = reader.str(), reader.u8(), reader.u32(), reader.u32()
            owners.append(roster.of_id(owner_id))
        self.assertEqual(sorted(owners, key=id), sorted((owner for _, owner, _ in trade.VICTIMS), key=id))

        # Those who robbed the player's caravan, named in its log, are the realm's players: the blacklist takes each
        # by that name, and looking at him tells his figures.
        trade_state = self.player.role[trade.Trade]
        trade_state.cargo, trade_state.arrives_at = 1, 2e9
        reader = self.reply(0x6A01, reply_id=0x6A02)
        reader.bytes(21), reader.u32(), reader.u32(), reader.u32(), reader.u32()
        robbers = [(reader.str(), reader.u32(), reader.str())[0] for _ in range(reader.u16())]
        self.assertEqual(robbers, [robber.name for robber in roster.ROBBERS])
        shown = []
        for name in robbers:
            self.reply(0x2200, Wire().u8(1).u32(0).str(name).u8(1))
            reader = self.reply(0x2206, Wire().u32(self.player.role[Circle].blacklist[-1]))
            _id, name, sex, profession, level = reader.u32(), reader.str(), reader.u8(), reader.u8(), reader.u16()
            shown.append(_figures(name, profession, sex, level))
        self.assert_as_everywhere(shown, "the caravan's log")

    def test_a_caravan_offered_for_robbing_shows_as_its_escorts_those_who_defend_it_on_the_court(self):
        """The robbing window shows each escort's name, level and combat power: the player fights whom it showed, and
        nobody else."""
        self.enter_town()
        reader = self.reply(0x6A08, Wire().u8(1), reply_id=0xD081)
        _cargo, _task, owner_id, _gold = reader.str(), reader.u8(), reader.u32(), reader.u32()
        escorts = [(reader.str(), reader.u16(), reader.u32())]
        if reader.u8() == 1:
            escorts.append((reader.str(), reader.u16(), reader.u32()))
        reader.u32()
        self.reply(0xD083, Wire().u32(owner_id).u8(1).u32(0), reply_id=0xD084)
        court = self.player[trade.Robbery].court
        self.addCleanup(self.player.dispatch, request(0x6A06, Wire()))
        defenders = [unit for unit in court.units.values() if is_foe(self.player.hero, unit)]
        self.assertEqual([(name, level) for name, level, _power in escorts], [(u.name, u.level) for u in defenders])
        # His combat power is what he does, by the rule of every gear score: the blow that he lands, at both ends of an
        # attack's range, and his hit points.
        for (name, _level, power), defender in zip(escorts, defenders):
            hero = self.player.hero
            defender.enemy, defender.position, hp = hero, hero.position, hero.hp
            fight_back(defender)
            blow = hp - hero.hp
            self.assertEqual(power, gear_score([(ATTACK, blow), (TOP_ATTACK, blow), (HEALTH, defender.hp)]), name)

    def test_the_guilds_members_are_the_realms_players_and_one_taken_in_is_as_he_is_elsewhere(self):
        founded = guild.Guild(7999, "Larks", 2)
        guild._townsfolk(founded, *guild.FOUNDERS_COMPANY)
        members = [member for each in (*guild.Guilds().by_id.values(), founded) for member in each.members.values()]
        shown = [_figures(m.name, m.profession, m.sex, m.level) for m in members]
        self.assert_as_everywhere(shown, "the guilds")
        self.assertEqual({m.id for m in members}, {roster.named(m.name).id for m in members})

        # Garrick asks to join the Ravens, whose leader is the player; taken in, he is the Garrick of the ladder.
        ravens, me, garrick = realm[guild.Guilds].by_id[RAVENS], self.player.role, roster.named("Garrick")
        ravens.members[me.id] = guild.Member(me.id, me.name, me.level, me.profession, me.sex, guild.LEADER)
        me[Standing].guild_id = RAVENS
        ravens.applicants[garrick.id] = garrick.name
        self.addCleanup(ravens.members.pop, me.id)
        self.addCleanup(ravens.members.pop, garrick.id, None)
        self.reply(0x3821, Wire().u32(garrick.id).u8(1))
        taken = ravens.members[garrick.id]
        self.assertEqual((taken.profession, taken.sex, taken.level), (garrick.profession, garrick.sex, garrick.level))

    def test_an_old_worlds_guild_members_take_the_rosters_figures_as_it_is_served_and_keep_what_they_did(self):
        """A world written before the roster, as its guilds were then: each member under an id of his guild's emblem,
        with figures of his place in the list, which a guild that the player founded with emblem 2 shares with the
        Falcons' leader; the player himself, the founder, is a member as he is."""
        me = self.player.role
        me.level = 45
        realm.roles[me.id] = me
        self.addCleanup(realm.roles.pop, me.id)
        old = guild.Member
        falcons = guild.Guild(7003, "Falcons", 2, level=4)
        falcons.members = {9120: old(9120, "Falcon Lord", 40, 1, 0, guild.LEADER, True)}
        larks = guild.Guild(7999, "Larks", 2)
        larks.members = {
            me.id: old(me.id, me.name, me.level, me.profession, me.sex, guild.LEADER),
            9120: old(9120, "Tamsin", 40, 1, 0, guild.ELDER, True, "Greyfield", 120),
            9121: old(9121, "Oswin", 41, 21, 1, guild.MEMBER, False),
            9122: old(9122, "Brannoc", 42, 11, 0, guild.MEMBER, True, contribution=30),
            4242: old(4242, "Wanderer", 33, 1, 0),
        }
        stags = guild.Guild(7005, "Stags", 5, level=2)
        stags.members = {9150: old(9150, "Stag Lord", 40, 1, 0, guild.LEADER, True)}
        world = {guild_.id: guild_ for guild_ in (falcons, larks, stags)}
        guilds = realm[guild.Guilds]
        kept, guilds.by_id = guilds.by_id, world
        self.addCleanup(setattr, guilds, "by_id", kept)

        guild.members_as_the_roster_has_them()

        def listed(guild_):
            return [(key, m.name, m.rank, m.online, m.location, m.contribution) for key, m in guild_.members.items()]

        tamsin, oswin, brannoc = (roster.named(name).id for name in ("Tamsin", "Oswin", "Brannoc"))
        self.assertEqual(
            listed(larks),
            [
                (me.id, me.name, guild.LEADER, True, "Emberwatch", 0),
                (tamsin, "Tamsin", guild.ELDER, True, "Greyfield", 120),
                (oswin, "Oswin", guild.MEMBER, False, "Emberwatch", 0),
                (brannoc, "Brannoc", guild.MEMBER, True, "Emberwatch", 30),
                (4242, "Wanderer", guild.MEMBER, True, "Emberwatch", 0),
            ],
        )
        self.assertEqual(
            listed(stags), [(roster.named("Stag Lord").id, "Stag Lord", guild.LEADER, True, "Emberwatch", 0)]
        )
        members = [
            m for guild_ in world.values() for m in guild_.members.values() if m.name not in (me.name, "Wanderer")
        ]
        self.assert_as_everywhere(
            [_figures(m.name, m.profession, m.sex, m.level) for m in members], "an old world's guilds"
        )
        self.assertEqual({m.id for m in members}, {roster.named(m.name).id for m in members})
        self.assertEqual(larks.members[4242].level, 33, "one whom the roster does not know keeps what he had")

    def test_no_feature_makes_a_player_of_its_own(self):
        """A feature that wrote out a player's figures again would let them part from the roster's."""
        made = []
        for path in sorted(SERVER_CODE.rglob("*.py")):
            for node in ast.walk(ast.parse(path.read_text(), str(path))):
                if isinstance(node, ast.Call) and getattr(node.func, "id", None) in BUILDERS:
                    made.append((node.func.id, path.name))
        strays = [(kind, where) for kind, where in made if where not in BUILDERS[kind]]
        self.assertEqual(strays, [])
        self.assertEqual(made.count(("Member", "guild.py")), 1, "one door to a guild's member")


class OldWorldServedTest(unittest.IsolatedAsyncioTestCase):
    async def test_an_old_worlds_guild_members_are_on_the_disk_as_the_roster_has_them_once_it_is_served(self):
        """The start's write of the world takes what its read brought up to the roster, so that nothing of it waits
        for the first request's write, which a disk that has filled since would refuse for it."""
        for name in ("saved", "faults", "folder", "content", "quiet"):
            self.addCleanup(setattr, realm, name, getattr(realm, name))
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        content, folder = Path(scratch.name, "content"), Path(scratch.name, "server")
        (content / "package").mkdir(parents=True)
        (content / "package" / "system.ini").write_bytes(tables.secured(b"port=0\n"))
        folder.mkdir()
        old = Saved()
        larks = guild.Guild(7999, "Larks", 2)
        larks.members = {9120: guild.Member(9120, "Tamsin", 40, 1, 0, guild.ELDER, True, "Greyfield", 120)}
        old[guild.Guilds].by_id[larks.id] = larks
        (folder / "realm.json").write_bytes(record.encode(old))

        async with service.serving(content, folder, quiet=True):
            written = record.decode((folder / "realm.json").read_bytes(), Saved)
        tamsin = roster.named("Tamsin")
        members = written[guild.Guilds].by_id[larks.id].members
        self.assertEqual(list(members), [tamsin.id])
        kept = members[tamsin.id]
        self.assertEqual((kept.level, kept.profession, kept.sex), (tamsin.level, tamsin.profession, tamsin.sex))
        self.assertEqual((kept.rank, kept.location, kept.contribution), (guild.ELDER, "Greyfield", 120))
