"""What the sample server's world map says of each map."""

import unittest

from sample.server.features import worldmap
from sample.server.wire import Request, Wire
from sample.world import MAPS


def entries(place):
    """(name, level) of each entry of the map's detail."""
    reply = Request.of(0x3B01, worldmap.detail(None, Request.of(0x3B00, Wire().u32(place.id))))
    found = []
    for _ in range(reply.u16()):
        reply.u32(), reply.u8(), reply.u32()
        level, name = reply.u16(), reply.str()
        reply.u8(), reply.u8(), reply.str()
        found.append((name, level))
    return found


class WorldMapTest(unittest.TestCase):
    def test_each_kind_of_foe_is_listed_once_with_the_lowest_level_that_it_has_there(self):
        for place in MAPS.values():
            listed = dict(entries(place))
            for spawn in place.monsters:
                with self.subTest(place=place.name, foe=spawn.name):
                    lowest = min(other.level for other in place.monsters if other.look == spawn.look)
                    self.assertEqual(listed[spawn.name], lowest)
            self.assertEqual(len(listed), len(entries(place)), place.name)


if __name__ == "__main__":
    unittest.main()
