"""Who hears a line of chat on the sample server."""

from sample.server.features import chat, guild
from sample.server.features.role import Standing
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.wire import Wire
from in_game import InGameTest, Writer, request

SPEAK, SPOKEN, HEARD = 0x8002, 0x8003, 0x8004
RAVENS, OWLS = 7001, 7002
IN_NO_GUILD = 3
"""The result for which the game says "You are in no guild."."""


class GuildLineTest(InGameTest):
    """A line to the guild reaches the speaker's guild alone, and a player in no guild is told that he has none."""

    def setUp(self):
        super().setUp()
        realm.players.add(self.player)
        self.addCleanup(realm.players.discard, self.player)
        self.writers = {self.player: self.writer}
        self.raven = self.other(2, "Rook", RAVENS)
        self.owl = self.other(3, "Barn", OWLS)
        self.stray = self.other(4, "Drift", None)

    def other(self, role_id, name, guild_id):
        player = Player(writer := Writer())
        self.writers[player] = writer
        player.role = Role(role_id, name.lower(), 1, name, profession=1, sex=0)
        realm.players.add(player)
        self.addCleanup(realm.players.discard, player)
        if guild_id:
            self.enrol(player.role, guild_id)
        return player

    def enrol(self, role, guild_id):
        members = realm[guild.Guilds].by_id[guild_id].members
        members[role.id] = guild.Member(role.id, role.name, role.level, role.profession, role.sex)
        self.addCleanup(members.pop, role.id)
        role[Standing].guild_id = guild_id

    def speak(self, channel, content):
        self.player.dispatch(request(SPEAK, Wire().u32(channel).str(content).u8(0).u8(0).u8(0)))

    def heard(self, player):
        return [body for sent, _result, body in self.writers[player].frames if sent == HEARD]

    def test_a_guild_line_reaches_the_guild_alone(self):
        self.enrol(self.player.role, RAVENS)
        self.speak(chat.GUILD, "To the bridge")
        self.assertEqual(self.writer.frames[-1][:2], (SPOKEN, 0))
        for player, hears in ((self.player, True), (self.raven, True), (self.owl, False), (self.stray, False)):
            with self.subTest(player.role.name):
                self.assertEqual(any(b"To the bridge" in body for body in self.heard(player)), hears)

    def test_a_player_in_no_guild_is_refused_and_nobody_hears_him(self):
        self.speak(chat.GUILD, "Anyone?")
        self.assertEqual(self.writer.frames[-1][:2], (SPOKEN, IN_NO_GUILD))
        for player in (self.player, self.raven, self.owl, self.stray):
            self.assertEqual(self.heard(player), [])
