"""The townsfolk who stroll about the sample's town, and the replay's word that brings them out in a quiet world."""

import math
import unittest

from sample.server import hooks
from sample.server.features import strollers
from sample.server.features.friends import ANN
from sample.server.features.maps import open_stage
from sample.server.realm import Role, realm
from sample.server.stage import MOVE, STOP, Hero, unit_id, PLAYER
from sample.server.wire import Refused, Request, Wire
from sample.world import TILE, TOWN


class Watcher:
    """A player's connection that only writes down what it is sent."""

    def __init__(self):
        self.sent, self.hero = [], None

    def send(self, message_id, body=None, result=0):
        self.sent.append((message_id, bytes((body or Wire()).data), result))

    def ids(self):
        return [message_id for message_id, _, _ in self.sent]


def word(what, name, x, y):
    """What the replay's step `server bring NAME map:X,Y` or `server walk ...` sends, and the reply's body."""
    handler = hooks.handlers[strollers.WORD]
    body = handler.function(None, Request.of(strollers.WORD, Wire().u8(what).str(name).u16(x, y)))
    return bytes(body.data)


class StrollersTest(unittest.TestCase):
    def setUp(self):
        self.addCleanup(setattr, realm, "quiet", realm.quiet)
        self.stage = open_stage(TOWN.id)
        self.addCleanup(self.clear_town)
        self.clear_town()

    def clear_town(self):
        for hero in self.stage.all(Hero):
            self.stage.remove(hero)

    def watcher_in_town(self):
        watcher = Watcher()
        watcher.hero = self.stage.add(Hero(Role(realm.new_id(), "a", 1, "Dee", profession=1, sex=0), watcher))
        return watcher

    def test_in_a_quiet_world_nobody_comes_out_or_strolls_of_his_own_accord(self):
        realm.quiet = True
        strollers.come_out_at_home()
        self.assertEqual(strollers.strollers(), [])

        watcher = self.watcher_in_town()
        word(strollers.BRING, "Ann", 560, 712)
        watcher.sent.clear()
        for _ in range(3):
            strollers.stroll()
        self.assertEqual(watcher.sent, [])
        self.assertEqual([hero.position for hero in strollers.strollers()], [(560, 712)])

    def test_the_townsfolk_stroll_on_free_ground_near_home_where_a_player_sees_them(self):
        realm.quiet = False
        strollers.come_out_at_home()
        walkers = strollers.strollers()
        self.assertEqual(sorted(hero.name for hero in walkers), ["Ann", "Borin", "Cass"])

        watcher = self.watcher_in_town()
        for _ in range(5):
            strollers.stroll()
            for hero in walkers:
                self.assertTrue(TOWN.scenery.is_free(*hero.position))
                self.assertLessEqual(max(map(abs, map(int.__sub__, hero.position, hero.home))), strollers.REACH)
        # Each walk starts and ends; the watcher's own hero is not among the strollers.
        self.assertEqual(watcher.ids().count(0x9101), 2 * 3 * 5)
        self.assertGreater(sum(math.dist(hero.position, hero.home) > 0 for hero in walkers), 0)

    def test_the_replays_word_brings_a_stroller_into_view_and_walks_him_with_the_frames_of_a_live_one(self):
        ann = unit_id(PLAYER, ANN.id)
        # A live world: what a player who comes into town is sent of Ann at home, and of her next stroll.
        realm.quiet = False
        strollers.come_out_at_home()
        live_ann = next(hero for hero in strollers.strollers() if hero.role is ANN)
        home = live_ann.position
        # As the stage introduces each unit to a player who comes onto it.
        seen = self.watcher_in_town()
        live_ann.introduce(seen)
        strollers.stroll()
        stop = live_ann.position
        live = [frame for frame in seen.sent if frame[0] != 0x9101 or frame[1][7:15] == ann.to_bytes(8, "little")]
        self.assertEqual(
            [(message_id, result) for message_id, _, result in live],
            [(0x900E, 0), (0x900F, 0), (0x9101, MOVE), (0x9101, STOP)],
        )
        # She comes into view on her tile, and walks to the tile of her stop.
        self.assertEqual(live[1][1][:12], Wire().u64(ann).u16(home[0] // TILE, home[1] // TILE).data)
        self.assertEqual(live[2][1][:4], Wire().u16(stop[0] // TILE, stop[1] // TILE).data)

        # A quiet world: the replay's word brings her out at the same spot before a player in town, and walks her on.
        self.clear_town()
        realm.quiet = True
        watcher = self.watcher_in_town()
        self.assertEqual(word(strollers.BRING, "Ann", *home), Wire().u64(ann).data)
        self.assertEqual(word(strollers.WALK, "Ann", *stop), Wire().u64(ann).data)
        self.assertEqual(watcher.sent, live)
        self.assertEqual(hooks.handlers[strollers.WORD].reply, 0xF002)

    def test_a_word_that_cannot_be_done_is_refused_with_the_reason(self):
        blocked = next(iter(TOWN.scenery.blocked))
        cases = [
            ("a live world", False, [], (strollers.BRING, "Ann", 560, 712), "only in a quiet world"),
            ("nobody of that name", True, [], (strollers.BRING, "Dee", 560, 712), "Nobody called Dee"),
            ("a blocked tile", True, [], (strollers.BRING, "Ann", blocked[0] * TILE, blocked[1] * TILE), "not free"),
            ("off the map", True, [], (strollers.BRING, "Ann", TOWN.scenery.width, 10), "not free ground"),
            ("one who is out", True, ["Ann"], (strollers.BRING, "Ann", 600, 712), "Ann is out already"),
            ("a walk before she is out", True, ["Cass"], (strollers.WALK, "Ann", 600, 712), "Ann is not out"),
        ]
        for case, quiet, out, asked, refusal in cases:
            with self.subTest(case):
                self.clear_town()
                realm.quiet = True
                for name in out:
                    word(strollers.BRING, name, 560, 712)
                realm.quiet = quiet
                with self.assertRaisesRegex(Refused, refusal):
                    word(*asked)
                self.assertEqual(sorted(hero.name for hero in strollers.strollers()), out)


if __name__ == "__main__":
    unittest.main()
