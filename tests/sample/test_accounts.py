"""The sample server's account service."""

import itertools
import unittest

from sample.server.features import accounts, login
from sample.server.http import HttpRequest
from sample.server.realm import Saved, realm
from sample.server.rsa import EXPONENT, KeyPair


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
    def test_no_proposed_name_reads_as_a_womans_when_the_hero_may_be_a_man(self):
        # The request names the server alone; a name such as "Daria" would be proposed for a warrior too.
        names = ["".join(parts) for parts in itertools.product(*login.NAME_PARTS)]
        self.assertEqual([name for name in names if name.endswith(("a", "ia", "ra"))], [])


if __name__ == "__main__":
    unittest.main()
