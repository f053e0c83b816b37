"""What the VIP window's privileges tell of each level: only what the server gives at it."""

import unittest

from in_game import InGameTest, request
from sample.server.features import vip  # noqa: F401, the handlers asked
from sample.server.realm import realm
from sample.server.wire import Request, Wire


class PrivilegesTest(InGameTest):
    def privileges(self):
        """By level, the title and text of each privilege, as the privileges page reads them."""
        self.writer.frames.clear()
        self.player.dispatch(request(0x5602, Wire()))
        self.assertEqual(realm.faults, [])
        (body,) = [body for replied, _, body in self.writer.frames if replied == 0x5603]
        reader, levels = Request.of(0, body), {}
        for _ in range(reader.u8()):
            level = reader.u8()
            levels[level] = [(reader.str(), reader.str()) for _ in range(reader.u8())]
        return levels

    def test_each_level_tells_what_it_gives_and_nothing_paid_by_the_day(self):
        # The sample's mall has one offer that asks for a VIP level, the Gilded Plate of its second area, open from
        # VIP 1; a dungeon's result lets one card be turned below VIP 2 and three from it.
        expected = {
            level: [
                ("Gift bag", f"The bag of VIP {level}, claimed once"),
                ("Mall goods", f"1 offer open to VIP {level}"),
                ("Dungeon cards", f"{1 if level < 2 else 3} of a run's cards to turn"),
            ]
            for level in range(1, 11)
        }
        self.assertEqual(self.privileges(), expected)


if __name__ == "__main__":
    unittest.main()
