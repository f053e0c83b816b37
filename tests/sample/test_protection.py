"""The answer to the prompt that removes a hero's protection from other players' blows, which the sample gives nobody."""

import struct
import unittest

from in_game import InGameTest, request
from sample.server.features import protection  # noqa: F401, its handler
from sample.server.features.maps import open_stage
from sample.server.realm import realm
from sample.server.stage import Hero
from sample.server.wire import Wire
from sample.world import TOWN


class ProtectionTest(InGameTest):
    def test_a_removal_shows_everyone_who_sees_the_hero_his_flag_and_tells_him_he_had_no_protection(self):
        self.with_rook()
        self.enter_town()
        self.rook.hero = Hero(self.rook.role, self.rook)
        open_stage(TOWN.id).admit(self.rook)
        self.addCleanup(lambda: self.rook.hero.stage.remove(self.rook.hero))
        self.writer.frames.clear()
        self.rook_writer.frames.clear()

        self.player.dispatch(request(0xAC01, Wire()))

        self.assertEqual(realm.faults, [])
        # The unit and its flag, 0: open to no player's blow and protected from none.
        flag = (0xAC00, 0, struct.pack("<QH", self.player.hero.id, 0))
        self.assertEqual(self.rook_writer.frames, [flag])
        ((pushed, result, shown), (told, told_result, body)) = self.writer.frames
        self.assertEqual((pushed, result, shown), flag)
        self.assertEqual((told, told_result), (0x8004, 0))
        self.assertIn(b"You have no PvP protection to remove.", body)


if __name__ == "__main__":
    unittest.main()
