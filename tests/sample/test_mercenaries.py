"""The mercenary in battle, whose unit the server puts beside the hero wherever he goes."""

import struct
import unittest

from in_game import InGameTest, request
from sample.looks import MercenaryLook
from sample.server.features import login
from sample.server.features.mercenaries import (
    BESIDE,
    CANDIDATES,
    FREE,
    FREED,
    IN_BATTLE,
    SUMMONED,
    Mercenary,
    Roster,
    _for_hire,
)
from sample.server.features import maps  # which puts the hero on the maps
from sample.server.features.maps import go_back
from sample.server import record
from sample.server.hooks import emit
from sample.server.player import Player
from sample.server.realm import load_features, realm
from sample.server.stage import ARENA, MERCENARY, Stage, tile_of, unit_id
from sample.server.wire import Wire
from sample.world import MAPS, TILE, TOWN, WALLED_COURT

SUMMON, REST = 0, 1


class BattleMercenaryTest(InGameTest):
    def setUp(self):
        super().setUp()
        self.wren = Mercenary(MercenaryLook.HUNTRESS)
        self.player.role[Roster][self.wren.id] = self.wren
        self.enter_game()
        self.addCleanup(emit, "left_game", self.player)

    def enter_game(self):
        emit("entering_game", self.player)
        emit("entered_game", self.player)

    def order(self, order):
        self.player.dispatch(request(0x6E80, Wire().u64(self.wren.id).u8(order)))
        self.assertEqual(realm.faults, [])

    def take_portal(self):
        """Through the first portal of the map where the hero stands: the id of the map that he reaches."""
        (portal, *_) = self.player.hero.stage.map.portals
        self.writer.frames.clear()
        column, row = (coordinate // TILE for coordinate in portal.position)
        self.player.dispatch(request(0x9004, Wire().u16(column, row).u8(0)))
        self.assertEqual(realm.faults, [])
        return portal.target

    def her_units(self):
        """Where each unit of hers was put, in tiles, and after how many frames of the map's entry."""
        ids = [sent for sent, _result, _body in self.writer.frames]
        entry = ids.index(0x9001) if 0x9001 in ids else -1
        return [
            (index - entry, struct.unpack_from("<QQHH", body))
            for index, (sent, _result, body) in enumerate(self.writer.frames)
            if sent == 0x9015
        ]

    def beside_the_hero(self):
        column, row = tile_of(self.player.hero.position)
        return (self.wren.id, unit_id(MERCENARY, self.wren.id), column + BESIDE, row)

    def test_she_comes_again_beside_the_hero_on_each_map_that_he_enters(self):
        self.order(SUMMON)
        self.assertEqual([unit for _after, unit in self.her_units()], [self.beside_the_hero()])
        for there in (MAPS[TOWN.portals[0].target].id, TOWN.id, MAPS[TOWN.portals[0].target].id):
            with self.subTest(there=MAPS[there].name):
                self.assertEqual(self.take_portal(), there)
                ((after, unit),) = self.her_units()
                self.assertGreater(after, 0)  # once the game is on the new map
                self.assertEqual(unit, self.beside_the_hero())
        # At rest she stays out of the world.
        self.order(REST)
        self.take_portal()
        self.assertEqual(self.her_units(), [])

    def states_told(self):
        """What the game was told of her state, and whether before the entry of the map."""
        ids = [sent for sent, _result, _body in self.writer.frames]
        entry = ids.index(0x9001) if 0x9001 in ids else len(ids)
        return [
            (struct.unpack_from("<QH", body), index < entry)
            for index, (sent, _result, body) in enumerate(self.writer.frames)
            if sent == 0x6E15
        ]

    def test_she_stays_out_of_an_arenas_duel_and_comes_again_after_it(self):
        self.order(SUMMON)
        for court in (ARENA, 1):  # the arena's duel, one against one, and a dungeon, where she fights beside him
            with self.subTest(map_type=court):
                self.writer.frames.clear()
                Stage(WALLED_COURT, map_type=court).admit(self.player)
                self.assertEqual(len(self.her_units()), court != ARENA)
                # On the duel's court she rests, as the game hears before it is there, and her unit leaves, so that
                # it shows no portrait of hers; in a dungeon nothing changes.
                self.assertEqual(self.states_told(), [((self.wren.id, FREED), True)] if court == ARENA else [])
                ids = [sent for sent, _result, _body in self.writer.frames]
                if court == ARENA:
                    self.assertLess(ids.index(0x9019), ids.index(0x9001))
                else:
                    self.assertNotIn(0x9019, ids)
                self.assertEqual(self.wren.state, FREE if court == ARENA else IN_BATTLE)
                self.writer.frames.clear()
                go_back(self.player)
                self.assertEqual([unit for _after, unit in self.her_units()], [self.beside_the_hero()])
                self.assertEqual(self.states_told(), [((self.wren.id, SUMMONED), True)] if court == ARENA else [])
                self.assertEqual(self.wren.state, IN_BATTLE)
        # She cannot be called to a duel, and one sent to rest there rests after it.
        Stage(WALLED_COURT, map_type=ARENA).admit(self.player)
        self.player.dispatch(request(0x6E80, Wire().u64(self.wren.id).u8(SUMMON)))
        self.assertIn((0x6E81, 1), [(sent, result) for sent, result, _body in self.writer.frames])
        self.order(REST)
        self.writer.frames.clear()
        go_back(self.player)
        self.assertEqual((self.her_units(), self.states_told(), self.wren.state), ([], [], FREE))

    def test_one_who_stood_aside_for_a_duel_that_the_game_was_left_in_fights_again(self):
        self.order(SUMMON)
        Stage(WALLED_COURT, map_type=ARENA).admit(self.player)
        emit("left_game", self.player)
        self.assertEqual(self.wren.state, IN_BATTLE)
        self.writer.frames.clear()
        self.enter_game()
        self.assertEqual([unit for _after, unit in self.her_units()], [self.beside_the_hero()])

    def test_one_who_stood_aside_for_a_duel_that_the_server_stopped_in_fights_again(self):
        self.order(SUMMON)
        Stage(WALLED_COURT, map_type=ARENA).admit(self.player)
        # The server stops with the hero on the court: the next one reads the role as the disk has it.
        kept = record.decode(record.encode(self.player.role))
        self.player = Player(self.writer)
        self.player.role, (self.wren,) = kept, kept[Roster].values()
        self.addCleanup(emit, "left_game", self.player)
        self.writer.frames.clear()
        self.enter_game()
        self.assertEqual(self.wren.state, IN_BATTLE)
        self.assertEqual([unit for _after, unit in self.her_units()], [self.beside_the_hero()])

    def test_on_entering_the_game_she_comes_after_her_roster_and_once(self):
        self.order(SUMMON)
        emit("left_game", self.player)
        self.writer.frames.clear()
        self.enter_game()  # where he stood
        ids = [sent for sent, _result, _body in self.writer.frames]
        self.assertEqual(ids.count(0x9015), 1)
        self.assertLess(ids.index(0x6E01), ids.index(0x9015))
        self.assertEqual([unit for _after, unit in self.her_units()], [self.beside_the_hero()])


class NameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        load_features()  # each of which may name people

    def test_each_mercenary_for_hire_has_a_name_that_is_nobody_elses_and_that_no_hero_may_take(self):
        others = [spawn.name for place in MAPS.values() for spawn in place.npcs]
        others += [name for named in emit("people") if list(named) != _for_hire() for name in named]
        words = {word for name in others for word in name.split()}
        for name, *_ in CANDIDATES.values():
            with self.subTest(name):
                self.assertNotIn(name, words)
                self.assertIn(name, login.people())


if __name__ == "__main__":
    unittest.main()
