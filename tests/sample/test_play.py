"""What a strict run of the game checks once the game has ended."""

import tempfile
import unittest
from pathlib import Path

from sample.play import leaks
from sample.server.realm import realm


class LeaksTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self.scratch.cleanup)
        self.data, self.home = Path(self.scratch.name) / "data", Path(self.scratch.name) / "home"
        (self.data / "sample-server").mkdir(parents=True)
        self.home.mkdir()
        realm.secrets, realm.passwords = set(), set()
        realm.secret("hunter22", password=True)
        realm.secret("c0ffee5167", password=False)

    def test_a_clean_run_finds_nothing(self):
        (self.data / "login.dat").write_bytes(b"\x8a\x11 only a cipher of it")
        self.assertEqual(leaks([b"login ok\n"], self.data, self.home), [])

    def test_each_place_a_secret_must_not_be_is_named(self):
        (self.data / "settings").mkdir()
        (self.data / "settings" / "login.ini").write_bytes(b"password=hunter22\n")
        # The server's own files and a sign at rest are not the client's concern.
        (self.data / "sample-server" / "realm.pickle").write_bytes(b"hunter22")
        (self.data / "sign").write_bytes(b"c0ffee5167")
        (self.home / ".velora").write_bytes(b"")
        found = leaks([b"sending sign c0ffee5167\n", b"typed hunter22\n"], self.data, self.home)
        self.assertEqual(
            found,
            [
                "the log holds the secret c0…",
                "the log holds the secret hu…",
                "settings/login.ini holds a password in the clear",
                "the game wrote .velora outside its data folder",
            ],
        )

    def test_a_picture_in_the_album_is_found_unless_the_replay_ticked_an_album_box(self):
        (self.data / "album").mkdir()
        (self.data / "album" / "screen-001.png").write_bytes(b"\x89PNG")
        steps, opening = Path(self.scratch.name) / "run.replay", Path(self.scratch.name) / "steps" / "register.replay"
        opening.parent.mkdir()
        opening.write_text("tap RegistInput/sr1\ntype secret1\ntap RegistInput/b2\n")
        steps.write_text("include steps/register.replay\n")
        self.assertEqual(leaks([], self.data, self.home), [], "a run without a replay may have ticked it by hand")
        self.assertEqual(
            leaks([], self.data, self.home, steps),
            ["album/screen-001.png is a picture that the player did not ask for"],
        )
        opening.write_text("tap RegistInput/dui1\ntap RegistInput/b2\n")
        self.assertEqual(leaks([], self.data, self.home, steps), [])


if __name__ == "__main__":
    unittest.main()
