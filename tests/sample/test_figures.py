"""What the game is told of the hero's figures when a level or his training changes them, as when his gear does."""

import struct
import tempfile
import unittest
from pathlib import Path

from in_game import InGameTest, Writer, request
from sample.server import hooks
from sample.server.features import items, role, skill_book  # noqa: F401, for their handlers
from sample.server.features.combat import hurt
from sample.server.features.maps import open_stage
from sample.server.hooks import emit
from sample.server.player import Player
from sample.server.realm import Role, load_features, realm
from sample.server.stage import Monster, Vitals
from sample.server.wire import Request, Wire
from sample.world import FIELD, TOWN


class FiguresTest(InGameTest):
    def setUp(self):
        super().setUp()
        emit("created", self.player.role)
        self.enter_town()
        self.writer.frames.clear()

    def sheet_score(self):
        """The gear score of the last sheet sent: after the rank and two numbers."""
        (sheet,) = self.sent(0x3501)
        reader = Request.of(0, sheet)
        reader.str(), reader.u32(), reader.u32()
        return reader.u32()

    def assert_told(self, before, after, most_hp):
        """The sheet, the combat power's change and the new score, and the most hit points to all who see him."""
        self.assertEqual(realm.faults, [])
        self.assertNotEqual(before, after)
        self.assertEqual(self.sheet_score(), after)
        self.assertEqual(self.sent(0x3526), [struct.pack("<3I", abs(after - before), before, after)])
        self.assertEqual(self.sent(0x3518), [struct.pack("<I", after)])
        most = [(result, body) for sent, result, body in self.writer.frames if sent == 0x9107]
        self.assertEqual(most, [(role.MOST_HIT_POINTS, struct.pack("<QI", self.player.hero.id, most_hp))])

    def test_a_level_gained_tells_the_figures_that_it_raised(self):
        hero, level = self.player.hero, self.player.role.level
        before, most_hp = hero.gear_score, hero.max_hp
        role.gain_experience(self.player, role.next_level_at(level) - 1)
        self.assertEqual(self.sent(0x3501), [], "no level, no new figures")
        self.assertEqual(self.sent(0x3526) + self.sent(0x3518), [])

        # Two levels at once are told once, from the figures before the first to those after the second.
        role.gain_experience(self.player, 1 + role.next_level_at(level + 1))
        self.assertEqual(self.player.role.level, level + 2)
        self.assertEqual(len(self.sent(0x3502)), 2)
        self.assertGreater(hero.max_hp, most_hp)
        self.assert_told(before, hero.gear_score, hero.max_hp)
        # The figures follow the level's own message, which the game takes the new level from.
        ids = [sent for sent, *_ in self.writer.frames]
        self.assertLess(max(i for i, sent in enumerate(ids) if sent == 0x3502), ids.index(0x3501))

    def test_a_skill_raised_or_the_book_reset_tells_the_new_attack(self):
        hero = self.player.hero
        before = hero.gear_score
        self.player.dispatch(request(0x3304, Wire().u32(skill_book.FEROCITY.id)))
        self.assertEqual(realm.faults, [])
        self.assertGreater(hero.gear_score, before)
        self.assertEqual(self.sheet_score(), hero.gear_score)
        self.assertEqual(self.sent(0x3526), [struct.pack("<3I", hero.gear_score - before, before, hero.gear_score)])
        self.assertEqual(self.sent(0x3518), [struct.pack("<I", hero.gear_score)])

        raised, self.player.role.diamonds = hero.gear_score, skill_book.RESET_PRICE
        self.writer.frames.clear()
        self.player.dispatch(request(0x331C, Wire()))
        self.assertEqual(realm.faults, [])
        self.assertEqual(hero.gear_score, before)
        self.assertEqual(self.sheet_score(), before)
        self.assertEqual(self.sent(0x3526), [struct.pack("<3I", raised - before, raised, before)])
        self.assertEqual(self.sent(0x3518), [struct.pack("<I", before)])
        self.assertEqual(self.sent(0x9107), [], "the most hit points are as they were")


class KeptFiguresTest(unittest.TestCase):
    """The hero comes back at the next login with what he had left of his hit points and mana, and his soul energy,
    on the same server and on one started again on its folder, as the game's record of him and his figure tell."""

    def setUp(self):
        load_features()
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        for kept in ("saved", "faults", "folder"):
            self.addCleanup(setattr, realm, kept, getattr(realm, kept))
        realm.load(self.folder)
        realm.faults = []
        dee = Role(realm.new_id(), "ann", 1, "Dee", profession=1, sex=0)
        realm.roles[dee.id] = dee
        emit("created", dee)
        self.role_id = dee.id

    def log_in(self):
        """Dee's hero in the game on a connection of its own, and what the game was told of him: his hit points and
        mana, each as he has them and at most, and his soul energy, from the record of the role and from his figure."""
        writer = Writer()
        player = Player(writer)
        player.account = "ann"
        enter = Request.of(0x2006, Wire().str("ann").data + bytes(10), self.role_id)
        hooks.handlers[0x2006].function(player, enter)
        self.addCleanup(player.leave_game)
        self.assertEqual(realm.faults, [])
        (record,) = [body for sent, _result, body in writer.frames if sent == 0x2101]
        reader = Request.of(0, record)
        reader.str(), reader.u8(), reader.u8(), reader.u8(), reader.u16(), reader.u32(), reader.u32()
        figures = tuple(reader.u32() for _ in range(4))
        soul, _most_soul = struct.unpack_from("<2I", record, len(record) - 8)
        # As others see him come into view, and his own figure does.
        onlooker = Writer()
        player.hero.introduce(Player(onlooker))
        (state,) = [body for sent, _result, body in onlooker.frames if sent == 0x900F]
        self.assertEqual(struct.unpack_from("<4I", state, 20), figures)
        return player, (*figures, soul)

    def test_the_hit_points_mana_and_soul_energy_come_back_as_the_hero_left_them(self):
        player, first = self.log_in()
        hero = player.hero
        self.assertEqual(first, (hero.max_hp, hero.max_hp, hero.max_mp, hero.max_mp, 0), "the first login is whole")
        goblin = Monster(FIELD.monsters[0])

        def hurt_and_spent(hero):
            hurt(goblin, hero, hero.max_hp - 1200)
            hero.mp, hero.soul = 35, 60

        def fallen_in_the_meadow(hero):
            open_stage(FIELD.id).admit(hero.player, FIELD.monsters[0].position)
            hurt(goblin, hero, hero.max_hp)

        def a_level_gained_when_hurt(hero):
            open_stage(FIELD.id).admit(hero.player, FIELD.monsters[0].position)
            hurt(goblin, hero, 500)
            role.gain_experience(hero.player, role.next_level_at(hero.level))

        def more_than_the_most_in_the_world(hero):
            hero.role[Vitals].hp, hero.role[Vitals].mp = hero.max_hp + 1000, hero.max_mp + 1

        # (what befalls him before he leaves, what the game is told at the next login of his hit points and mana, each
        # as he has them and at most, and of his soul energy, and the map where he comes back)
        cases = [
            (hurt_and_spent, lambda most_hp, most_mp: (1200, most_hp, 35, most_mp, 60), TOWN),
            # He had not chosen his revival: the free one takes him home whole.
            (fallen_in_the_meadow, lambda most_hp, most_mp: (most_hp, most_hp, 35, most_mp, 60), TOWN),
            # A level fills him up to his new most, which he keeps.
            (a_level_gained_when_hurt, lambda most_hp, most_mp: (most_hp, most_hp, most_mp, most_mp, 60), FIELD),
            (more_than_the_most_in_the_world, lambda most_hp, most_mp: (most_hp, most_hp, most_mp, most_mp, 60), FIELD),
        ]
        for befalls, told, where in cases:
            with self.subTest(befalls.__name__):
                befalls(hero)
                player.leave_game()
                player, figures = self.log_in()
                hero = player.hero
                self.assertEqual(figures, told(hero.max_hp, hero.max_mp))
                self.assertEqual(hero.stage.map, where)
                # The next server on the folder reads them from the disk, as the last reply left them there.
                player.leave_game()
                realm.load(self.folder)
                player, again = self.log_in()
                hero = player.hero
                self.assertEqual(again, figures)


if __name__ == "__main__":
    unittest.main()
