"""The sample server's account service."""

import unittest
from unittest import mock

from sample.server.features import accounts, guild, login, mercenaries, roster
from sample.server.http import HttpRequest
from sample.server.player import Player
from sample.server.realm import Role, Saved, realm
from sample.server.rsa import EXPONENT, KeyPair
from sample.server.wire import Refused, Request, Wire
from sample.world import MAPS
from in_game import Writer


def _encrypted(password):
    """As the client sends it: PKCS #1 padding, the server's key, in hexadecimal."""
    key = realm[KeyPair]
    text = password.encode()
    block = b"\0\2" + bytes(range(1, 62 - len(text))) + b"\0" + text
    return format(pow(int.from_bytes(block, "big"), EXPONENT, key.modulus), "x")


def _register(name, password):
    body = f"appid=1&type=1&channel=0&ostype=3&logintype=0&username={name}&password={_encrypted(password)}&mac=m"
    return accounts.post_form(HttpRequest("POST", "/", "", {}, body.encode())).decode()


class RegistrationTest(unittest.TestCase):
    def setUp(self):
        self.saved, realm.saved = realm.saved, Saved()

    def tearDown(self):
        realm.saved = self.saved

    def test_a_retry_with_the_same_password_succeeds_and_another_password_finds_the_name_taken(self):
        welcome = "<status>1</status><message>Welcome to Velora.</message>"
        self.assertEqual(_register("annette", "secret1"), welcome)
        self.assertEqual(_register("annette", "secret1"), welcome)
        self.assertTrue(realm[accounts.Accounts]["annette"].has_password("secret1"))
        self.assertIn(f"<status>{accounts.NAME_TAKEN}</status><message>That account exists", _register("annette", "x1"))
        self.assertTrue(realm[accounts.Accounts]["annette"].has_password("secret1"))


class ProposedNameTest(unittest.TestCase):
    """The name that the game proposes before the player has chosen his hero, a man or a woman, and the names that role
    creation takes."""

    def setUp(self):
        self.saved, realm.saved = realm.saved, Saved()
        self.addCleanup(setattr, realm, "saved", self.saved)
        self.player = Player(Writer())
        self.player.account = "ann"

    def proposals(self, count):
        """The names proposed first to as many new players, each on a connection of his own: in a real game they vary,
        where one connection pressing on would meet every name in a quiet world's order too."""
        return {self.presses(1, Player(Writer()))[0] for _ in range(count)}

    def presses(self, count, player=None):
        """The names that a connection is proposed as its player presses for another name, one after another."""
        request = lambda: Request.of(0xD050, Wire().u32(1))
        return [Request.of(0, login.propose_name(player or self.player, request())).str() for _ in range(count)]

    def create(self, name):
        """Role creation's answer to the name: the new role's name, or the reason for refusing it."""
        body = Wire().u32(1).str("ann", name).u8(1, 0).data + bytes(14)
        try:
            role_id = Request.of(0, login.create_role(self.player, Request.of(0x2000, body))).u32()
        except Refused as refusal:
            return str(refusal)
        realm.roles[role_id].account = "another"  # room for the next one
        return realm.roles[role_id].name

    def take(self, *names):
        for name in names:
            role = Role(realm.new_id(), "bob", 1, name, profession=1, sex=1)
            realm.roles[role.id] = role

    def test_every_proposal_is_a_name_chosen_for_either_sex_and_none_of_the_worlds_people(self):
        proposed = self.proposals(1000)
        self.assertEqual(proposed - set(login.NEUTRAL_NAMES), set())
        self.assertGreater(len(proposed), 20, "a few names that vary")
        # Those whom a player meets, each a man or a woman: the townsfolk by their names, the friends who stroll, the
        # arena's ladder, the caravans' robbers, the mercenaries for hire and the guilds' members. Role creation
        # refuses each, so no proposal can be one.
        people = {spawn.name.split()[-1] for place in MAPS.values() for spawn in place.npcs}
        people |= {role.name for role in roster.PLAYERS}
        people |= {name for name, *_ in mercenaries.CANDIDATES.values()}
        people |= {member.name for each in guild.Guilds().by_id.values() for member in each.members.values()}
        people |= {name for name, *_ in guild.FOUNDERS_COMPANY}
        self.assertTrue({"Maren", "Brannoc", "Wren", "Cass", "Mira", "Tamsin", "Snik"} <= people)
        people = {name for name in people if len(name) <= login.NAME_LENGTH}
        self.assertEqual(
            {name: self.create(name) for name in people},
            dict.fromkeys(people, "That name is too like someone's in the world."),
        )

    def test_role_creation_takes_a_name_of_one_to_six_characters_that_reads_as_nobodys(self):
        self.take("Rowan")
        near, taken = "That name is too like someone's in the world.", "That name is taken."
        # (the name typed, what role creation answers)
        cases = [
            ("Ash", "Ash"),
            ("Jordan", "Jordan"),
            ("Ash12", "Ash12"),
            ("Élise", "Élise"),
            ("Merritt", "A name has at most 6 characters."),
            ("", "Please enter a name."),
            ("   ", "Please enter a name."),
            ("Rowan", taken),
            ("ROWAN", taken),
            (" rowan", taken),
            ("Hanna", near),
            ("hanna", near),
            ("Ann ", near),
            ("WREN", near),
            ("Healer", near),
        ]
        self.assertEqual([(name, self.create(name)) for name, _ in cases], cases)

    def test_a_name_taken_is_not_proposed_while_another_is_free(self):
        free, *taken = login.NEUTRAL_NAMES
        self.take(*taken)
        self.assertEqual(self.proposals(50), {free})

    def test_once_every_listed_name_is_taken_each_proposal_is_one_that_role_creation_takes(self):
        self.take(*login.NEUTRAL_NAMES)
        proposed = self.proposals(200)
        self.assertGreater(len(proposed), 20, "a few names that vary")
        for name in sorted(proposed):
            stem = name.rstrip("0123456789")
            self.assertIn(stem, login.NEUTRAL_NAMES, "a listed name with a number after it")
            self.assertEqual(self.create(name), name)
        # A proposal taken meanwhile is not proposed again.
        self.assertEqual(self.proposals(200) & proposed, set())

    def test_a_quiet_world_proposes_the_free_names_in_their_order_so_that_a_replay_meets_the_same_hero(self):
        self.addCleanup(setattr, realm, "quiet", realm.quiet)
        realm.quiet = True
        first, second, third, fourth, *_, last = login.NEUTRAL_NAMES
        self.take(second)
        # Each press for another name brings the next free one, and after the last the first again.
        self.assertEqual(self.presses(3), [first, third, fourth])
        another = Player(Writer())
        self.assertEqual(self.presses(len(login.NEUTRAL_NAMES), another)[-2:], [last, first])
        # Another connection, as a second hero of the same replay, starts again from the first free name: the one that
        # the first hero took is not among them.
        self.assertEqual(self.create(first), first)
        self.assertEqual(self.presses(2, Player(Writer())), [third, fourth])
        # The name last proposed is taken meanwhile, by another player: the next free one follows it all the same.
        self.take(fourth)
        self.assertEqual(self.presses(1), [login.NEUTRAL_NAMES[4]])
        # Once the listed names are all taken, those with a number follow in their order too.
        self.take(*login.NEUTRAL_NAMES)
        self.assertEqual(self.presses(2), [f"{first}1", f"{first}2"])

    def test_a_proposal_is_refused_rather_than_one_that_role_creation_refuses(self):
        # A list of one name of six letters, which no number fits after.
        with mock.patch.object(login, "NEUTRAL_NAMES", ("Finley",)):
            self.assertEqual(self.proposals(5), {"Finley"})
            self.take("Finley")
            with self.assertRaisesRegex(Refused, "please type one of your own"):
                self.proposals(1)


if __name__ == "__main__":
    unittest.main()
