"""The townsfolk who stroll about the sample's town."""

import math
import unittest

from sample.server.features import strollers
from sample.server.features.maps import open_stage
from sample.server.realm import Role, realm
from sample.server.stage import Hero
from sample.world import TOWN


class Watcher:
    """A player's connection that only writes down what it is sent."""

    def __init__(self):
        self.sent, self.hero = [], None

    def send(self, message_id, body=None, result=0):
        self.sent.append(message_id)


class StrollersTest(unittest.TestCase):
    def test_in_a_quiet_world_nobody_comes_out(self):
        realm.quiet = True
        strollers.come_out()
        self.assertEqual(strollers.strollers(), [])

    def test_the_townsfolk_stroll_on_free_ground_near_home_where_a_player_sees_them(self):
        realm.quiet = False
        strollers.come_out()
        walkers = strollers.strollers()
        self.assertEqual(sorted(hero.name for hero in walkers), ["Ann", "Borin", "Cass"])

        watcher = Watcher()
        watcher.hero = open_stage(TOWN.id).add(Hero(Role(1, "a", 1, "Dee", profession=1, sex=0), watcher))
        for _ in range(5):
            strollers.stroll()
            for hero in walkers:
                self.assertTrue(TOWN.scenery.is_free(*hero.position))
                self.assertLessEqual(max(map(abs, map(int.__sub__, hero.position, hero.home))), strollers.REACH)
        # Each walk starts and ends; the watcher's own hero is not among the strollers.
        self.assertEqual(watcher.sent.count(0x9101), 2 * 3 * 5)
        self.assertGreater(sum(math.dist(hero.position, hero.home) > 0 for hero in walkers), 0)


if __name__ == "__main__":
    unittest.main()
