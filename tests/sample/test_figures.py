"""What the game is told of the hero's figures when a level or his training changes them, as when his gear does."""

import struct
import unittest

from in_game import InGameTest, request
from sample.server.features import items, role, skill_book  # noqa: F401, for their handlers
from sample.server.hooks import emit
from sample.server.realm import realm
from sample.server.wire import Request, Wire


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


if __name__ == "__main__":
    unittest.main()
