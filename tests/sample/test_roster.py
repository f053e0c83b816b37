"""The realm's other players, each the same wherever the player meets him: on the arena's ladder, in its rematch and its
finals, in the guilds, among the players about him, his friends and his dungeon's helpers."""

import ast
from pathlib import Path
from unittest import mock

from sample.server.features import arena, guild, roster  # noqa: F401, the arena's lists are asked
from sample.server.features.role import Standing
from sample.server.player import Player
from sample.server.realm import realm
from sample.server.wire import Request, Wire
from in_game import InGameTest, request

SERVER_CODE = Path(__file__).resolve().parents[2] / "sample" / "server"
BUILDERS = {"Role": {"roster.py", "login.py"}, "Member": {"guild.py"}}
"""Where a player may be made: the realm's in the roster, a new player's own at his login, and a guild's member from a
role, in the one function that does it."""
RAVENS = 7001


def _figures(name, profession, sex, level):
    return name, (profession, sex, level)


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

    def test_every_feature_shows_each_player_with_his_own_figures(self):
        def finals_rest(reader):
            reader.u8(), reader.u32(), reader.u32(), reader.u8()
            for _ in range(reader.u8()):
                reader.u8(), reader.u8(), reader.u8()

        self.assert_as_everywhere(self.ladder(), "the ladder")
        self.assert_as_everywhere(self.list_rows(0x5C3C, lambda reader: reader.u32()), "the rematch")
        self.assert_as_everywhere(self.list_rows(0x5C3E, finals_rest), "the finals")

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
