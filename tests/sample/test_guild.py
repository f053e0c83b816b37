"""A guild's invitation and its skills on the sample server."""

import re

from sample.server.features import guild, roster
from sample.server.features.role import Standing
from sample.server.realm import Role, realm
from sample.content.build import gather
from sample.server.wire import Request, Wire
from in_game import InGameTest, request

INVITE, INVITED, INVITATION, ANSWER = 0x381D, 0x381E, 0x38F7, 0x384C
SKILLS, RAISE = 0x3852, 0x3866
RAVENS = 7001


class InvitationTest(InGameTest):
    """Dee, an elder of the Ravens, invites Rook, who is in the game and in no guild."""

    def setUp(self):
        super().setUp()
        members = realm[guild.Guilds].by_id[RAVENS].members
        me = self.player.role
        members[me.id] = guild.Member(me.id, me.name, me.level, me.profession, me.sex, guild.ELDER)
        self.addCleanup(members.pop, me.id)
        me[Standing].guild_id = RAVENS
        self.with_rook()

    def test_the_invited_player_is_asked_with_the_guild_as_a_link_and_joins_on_his_answer(self):
        self.player.dispatch(request(INVITE, Wire().str("Rook")))
        self.assertEqual(self.writer.frames[-1][:2], (INVITED, 0))
        words = "Dee asks you to join <color=0x6AA4EE|link=addlegion|Ravens>."
        asked = Wire().u64(RAVENS).u32(self.player.role.id).str(words).data
        self.assertEqual(self.rook_writer.frames, [(INVITATION, 0, asked)])

        self.addCleanup(realm[guild.Guilds].by_id[RAVENS].members.pop, self.rook.role.id, None)
        self.rook.dispatch(request(ANSWER, Wire().u64(RAVENS).u32(self.player.role.id).u8(1)))
        self.assertEqual(self.rook.role[Standing].guild_id, RAVENS)

    def test_names_that_hold_the_signs_of_markup_are_asked_in_as_text(self):
        ravens = realm[guild.Guilds].by_id[RAVENS]
        self.addCleanup(setattr, ravens, "name", ravens.name)
        self.addCleanup(setattr, self.player.role, "name", self.player.role.name)
        ravens.name, self.player.role.name = "Ravens <3", "D|e>e"
        self.player.dispatch(request(INVITE, Wire().str("Rook")))
        words = "D\u00a6e\u203ae asks you to join <color=0x6AA4EE|link=addlegion|Ravens \u20393>."
        self.assertEqual(
            self.rook_writer.frames, [(INVITATION, 0, Wire().u64(RAVENS).u32(self.player.role.id).str(words).data)]
        )

    def test_nobody_is_asked_when_the_name_is_nobody_in_the_game(self):
        self.player.dispatch(request(INVITE, Wire().str("Ann")))
        self.assertEqual(self.writer.frames[-1][:2], (INVITED, 0))
        self.assertEqual(self.rook_writer.frames, [])

    def test_an_answer_to_an_invitation_that_was_not_sent_joins_nobody(self):
        self.player.dispatch(request(INVITE, Wire().str("Rook")))
        self.addCleanup(realm[guild.Guilds].by_id[RAVENS].members.pop, self.rook.role.id, None)
        for guild_id, inviter in ((RAVENS, self.rook.role.id), (RAVENS + 1, self.player.role.id)):
            self.rook.dispatch(request(ANSWER, Wire().u64(guild_id).u32(inviter).u8(1)))
            self.assertEqual(self.rook_writer.frames[-1][:2], (ANSWER + 1, 1))
            self.assertFalse(self.rook.role[Standing].guild_id)
        # The one that was sent is answered once.
        self.rook.dispatch(request(ANSWER, Wire().u64(RAVENS).u32(self.player.role.id).u8(0)))
        self.assertEqual(self.rook_writer.frames[-1][:2], (ANSWER + 1, 0))
        self.rook.dispatch(request(ANSWER, Wire().u64(RAVENS).u32(self.player.role.id).u8(1)))
        self.assertEqual(self.rook_writer.frames[-1][:2], (ANSWER + 1, 1))
        self.assertFalse(self.rook.role[Standing].guild_id)


class ApplicationTest(InGameTest):
    """Dee, the leader of the Ravens, takes in those who asked to join."""

    def setUp(self):
        super().setUp()
        self.ravens = ravens = realm[guild.Guilds].by_id[RAVENS]
        me = self.player.role
        ravens.members[me.id] = guild.Member(me.id, me.name, me.level, me.profession, me.sex, guild.LEADER)
        me[Standing].guild_id = RAVENS
        kept = dict(ravens.members), dict(ravens.applicants)
        self.addCleanup(lambda: (ravens.members.clear(), ravens.members.update(kept[0])))
        self.addCleanup(lambda: (ravens.applicants.clear(), ravens.applicants.update(kept[1])))
        self.addCleanup(ravens.members.pop, me.id, None)

    def take(self, role_id):
        self.writer.frames.clear()
        self.player.dispatch(request(0x3821, Wire().u32(role_id).u8(1)))
        self.assertEqual(realm.faults, [])
        return [result for sent, result, _body in self.writer.frames if sent == 0x3822]

    def test_the_one_taken_in_is_who_asked_under_his_name_in_the_game_or_not(self):
        garrick, oswin = roster.named("Garrick"), roster.named("Oswin")
        # A world written before the realm's players had their ids now keeps Garrick's application under the id that
        # is Oswin's now: the name tells who asked.
        self.ravens.applicants[oswin.id] = "Garrick"
        self.assertEqual(self.take(oswin.id), [0])
        taken = self.ravens.members.get(garrick.id)
        self.assertEqual((taken.name, taken.level, taken.profession), ("Garrick", garrick.level, garrick.profession))
        self.assertNotIn(oswin.id, self.ravens.members)
        self.assertEqual(self.ravens.applicants, {})

        # A player who asked and has left the game since joins as the role that he is, with his own figures.
        away = Role(5, "away", 1, "Wyn", profession=21, sex=1, level=33)
        realm.roles[away.id] = away
        self.addCleanup(realm.roles.pop, away.id)
        self.ravens.applicants[away.id] = away.name
        self.assertEqual(self.take(away.id), [0])
        member = self.ravens.members[away.id]
        self.assertEqual((member.level, member.profession, member.sex), (33, 21, 1))
        self.assertEqual(away[Standing].guild_id, RAVENS)


class SkillsTest(InGameTest):
    """The guild's skills are raised with contribution and kept, and act in nothing: what the window tells of each is
    its level, which lasts, and no bonus or heal by the day."""

    def setUp(self):
        super().setUp()
        members = realm[guild.Guilds].by_id[RAVENS].members
        me = self.player.role
        self.me = members[me.id] = guild.Member(me.id, me.name, me.level, me.profession, me.sex, guild.ELDER)
        self.addCleanup(members.pop, me.id)
        me[Standing].guild_id = RAVENS

    def reply(self, message_id, body=Wire()):
        self.writer.frames.clear()
        self.player.dispatch(request(message_id, body))
        ((_, result, body),) = [frame for frame in self.writer.frames if frame[0] == message_id + 1]
        self.assertEqual(result, 0)
        return Request.of(0, body)

    def skills(self):
        """By id: level, cycle and description, as the list tells them."""
        reader, told = self.reply(SKILLS), {}
        reader.u32()
        for _ in range(reader.u8()):
            skill_id, _icon, _name = reader.u32(), reader.u32(), reader.str()
            level, _kind, cycle = reader.u8(), reader.u8(), reader.u8()
            told[skill_id] = level, cycle, reader.str()
            reader.u32(), reader.u8()
        return told

    def test_each_skill_tells_its_lasting_level_and_no_effect_that_never_comes(self):
        self.me.contribution = 10_000
        self.addCleanup(self.player.role[guild.GuildSkills].levels.clear)
        before = self.skills()
        self.assertEqual(set(before), set(guild.SKILLS))
        raised = self.reply(RAISE, Wire().u32(3))
        _contribution, skill_id = raised.u32(), raised.u32()
        _kind, cycle, level, words = raised.u8(), raised.u8(), raised.u8(), raised.str()
        self.assertEqual((skill_id, cycle, level), (3, 0, before[3][0] + 1))
        self.assertIn(f"Rank {level} ", words)
        for skill_id, (level, cycle, words) in self.skills().items():
            with self.subTest(skill=guild.SKILLS[skill_id][0]):
                self.assertEqual(cycle, 0, "a skill that acts by the day or the week")
                self.assertIn(f"Rank {level} ", words)
                self.assertFalse(re.search(r"percent|%|a day|daily|week|rises", words, re.IGNORECASE), words)


class LogTest(InGameTest):
    """Dee founds a guild and gives it gold; the log's lines are read as the game writes them from the guild's texts."""

    GUILD_TEXTS = 33

    def setUp(self):
        super().setUp()
        self.player.role.diamonds, self.player.role.gold = guild.FOUNDING_PRICE, guild.GOLD_GIFT[0]
        self.player.dispatch(request(0x3800, Wire().str("Hearth").u8(0)))
        founded = self.player.role[Standing].guild_id
        self.assertTrue(founded)
        self.addCleanup(realm[guild.Guilds].by_id.pop, founded)
        self.addCleanup(setattr, self.player.role[Standing], "guild_id", 0)

    def lines(self):
        """The log's lines, oldest first, each filled in as the game fills its texts."""
        texts = gather().entries["text"]
        self.writer.frames.clear()
        self.player.dispatch(request(0x389E, b""))
        reply = Request.of(0, self.sent(0xD09A)[-1])

        def fill(entry, *arguments):
            pattern = texts[(self.GUILD_TEXTS, entry)]
            # Numbers are grouped as the game shows them.
            shown = [f"{value:,}" if isinstance(value, int) else value for value in arguments]
            return re.sub(r"\{(\d)%[sd]\}", lambda m: shown[int(m.group(1))], pattern)

        lines = []
        for _ in range(reply.u8()):
            kind, _date = reply.u8(), reply.str()
            if kind == 1:
                lines.append(fill(201, reply.u8()))
            elif kind == 3:
                name, number = reply.str(), reply.u8()
                lines.append(fill(203, number + 1, name))
            elif kind == 5:
                diamonds, name, number, amount = reply.u8(), reply.str(), reply.u8(), reply.u32()
                lines.append(fill(206 - diamonds, number + 1, name, amount))
            else:
                self.fail(f"a log line of kind {kind} that this test does not read")
        return lines

    def test_the_founder_is_the_first_member_and_a_gift_tells_who_gave_what(self):
        self.player.dispatch(request(0x3846, Wire().u8(0)))
        company = [f"{name} joined as member {place}." for place, (name, *_) in enumerate(guild.FOUNDERS_COMPANY, 2)]
        expected = ["Dee joined as member 1.", *company, "The guild reached level 1.", "Dee gave 10,000 gold."]
        self.assertEqual(self.lines(), expected)
