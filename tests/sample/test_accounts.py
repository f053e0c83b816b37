"""The sample server's account service."""

import unittest

from sample.server.features import accounts, arena, friends, guild, login, mercenaries
from sample.server.http import HttpRequest
from sample.server.realm import Role, Saved, realm
from sample.server.rsa import EXPONENT, KeyPair
from sample.server.wire import Request, Wire
from sample.world import MAPS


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
    """The name that the game proposes before the player has chosen his hero, a man or a woman."""

    def setUp(self):
        self.saved, realm.saved = realm.saved, Saved()
        self.addCleanup(setattr, realm, "saved", self.saved)

    def proposals(self, count):
        return {Request.of(0, login.propose_name(None, Request.of(0xD050, Wire().u32(1)))).str() for _ in range(count)}

    def test_every_proposal_is_a_name_chosen_for_either_sex_and_none_of_the_worlds_people(self):
        proposed = self.proposals(1000)
        self.assertEqual(proposed - set(login.NEUTRAL_NAMES), set())
        self.assertEqual({name for name in login.NEUTRAL_NAMES if len(name) > 6}, set(), "no more than a player types")
        self.assertGreater(len(proposed), 20, "a few names that vary")
        # Those whom a player meets, each a man or a woman: the townsfolk by their names, the friends who stroll, the
        # arena's ladder, the mercenaries for hire and the guilds' members.
        people = {spawn.name.split()[-1] for place in MAPS.values() for spawn in place.npcs}
        people |= {role.name for role in friends.TOWNSFOLK} | {entry[0] for entry in arena.LADDER}
        people |= {name for name, *_ in mercenaries.CANDIDATES.values()}
        people |= {member.name for each in guild.Guilds().by_id.values() for member in each.members.values()}
        self.assertTrue({"Maren", "Brannoc", "Wren", "Cass", "Mira"} <= people)
        self.assertEqual(people & set(login.NEUTRAL_NAMES), set())

    def test_a_name_taken_is_not_proposed_while_another_is_free(self):
        free, *taken = login.NEUTRAL_NAMES
        for name in taken:
            role = Role(realm.new_id(), "ann", 1, name, profession=1, sex=1)
            realm.roles[role.id] = role
        self.assertEqual(self.proposals(50), {free})


if __name__ == "__main__":
    unittest.main()
