"""What the VIP window's privileges tell of each level: only what the server gives at it."""

import re
import unittest

from in_game import InGameTest, request
from sample.server.features import dungeons, shop, vip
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
        levels = self.privileges()
        self.assertEqual(sorted(levels), list(range(1, vip.HIGHEST_VIP + 1)))
        for level, lines in levels.items():
            with self.subTest(level=level):
                told = dict(lines)
                self.assertFalse([text for text in told.values() if "a day" in text or "daily" in text.lower()])
                self.assertEqual(int(re.match(r"\d+", told["Dungeon cards"])[0]), dungeons.cards_allowed(level))
                goods = [offer for offers in shop.OFFERS.values() for offer in offers if 0 < offer.vip <= level]
                self.assertTrue(told.get("Mall goods", "0").startswith(str(len(goods))), told)


if __name__ == "__main__":
    unittest.main()
