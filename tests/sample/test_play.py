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

    def test_a_picture_in_the_album_is_found_unless_the_replay_ticked_the_box_of_its_form(self):
        (self.data / "album").mkdir()
        (self.data / "album" / "screen-001.png").write_bytes(b"\x89PNG")
        steps, opening = Path(self.scratch.name) / "run.replay", Path(self.scratch.name) / "steps" / "register.replay"
        opening.parent.mkdir()
        steps.write_text("include steps/register.replay\ntap hdo/b1\ntap ModifyPassword/dui1\n")
        # The registration, then the login that follows it, and then the picture.
        log = [b"HttpServiceController::sendRequest 3\n", b"HttpServiceController::sendRequest 2\n"]
        log.append(f"Saved the screen as {self.data}/album/screen-001.png\n".encode())
        self.assertEqual(leaks(log, self.data, self.home), [], "a run without a replay may have ticked it by hand")
        for registration, found in (
            (
                "tap RegistInput/b2\n",
                ["album/screen-001.png is a picture of RegistInput that the player did not ask for"],
            ),
            ("tap RegistInput/dui1\ntap RegistInput/b2\n", []),
            ("tap dui1\ntap RegistInput/b2\n", []),
        ):
            opening.write_text(registration)
            self.assertEqual(leaks(log, self.data, self.home, steps), found, registration)
        steps.write_text("tap RegistInput/b2\n")
        self.assertEqual(
            leaks([], self.data, self.home, steps),
            ["album/screen-001.png is a picture of a form that the player did not ask for"],
            "a picture that the log does not place needs a box",
        )


if __name__ == "__main__":
    unittest.main()
