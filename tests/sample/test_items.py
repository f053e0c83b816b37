"""What the sample server does with the player's bag and warehouse."""

import struct
import unittest

from in_game import InGameTest, request
from sample.server.features import items, role
from sample.server.features.bags import KINDS, POTION, UPDATE, Bag, Item, Worn
from sample.server.features.strengthen import ENCHANTMENTS, GEMS
from sample.server.features.maps import open_stage
from sample.server.features.npc_stores import STEEL_SWORD
from sample.server.hooks import emit
from sample.server.realm import realm
from sample.server.stage import Hero
from sample.server.wire import Request, Wire
from sample.world import TOWN


class FeeTest(InGameTest):
    def test_an_agreement_to_the_bag_fee_opens_cells_whatever_parameters_come_back_with_it(self):
        bag = self.player.role[Bag]
        for numbers, ids in (([], []), ([3, 40000], [2**40 + 7])):
            unlocked, diamonds = bag.unlocked, self.player.role.diamonds
            agreement = Wire().u16(items.BAG_FEE).u32(4).list16([Wire().u32(n) for n in numbers])
            self.player.dispatch(request(0x4C17, agreement.list16([Wire().u64(i) for i in ids])))
            self.assertEqual(realm.faults, [])
            self.assertEqual(bag.unlocked, unlocked + 2)
            self.assertEqual(self.player.role.diamonds, diamonds - 4)
            self.assertEqual(self.writer.frames[-1][:2], (0x250E, 0))

    def test_potions_that_stack_onto_old_ones_mark_that_stack_new(self):
        bag = self.player.role[Bag]
        bag.give(None, POTION, 10)
        old = next(item for item in bag.items.values() if item.template == POTION.id)
        self.assertFalse(old.is_new)
        stacked = bag.give(self.player, POTION, 5)
        self.assertIs(stacked, old)
        self.assertEqual(stacked.count, 15)
        # The change that the client applies: its command, then the record, whose byte after the strength is the mark.
        message_id, _result, body = self.writer.frames[-1]
        self.assertEqual(message_id, Bag.CHANGED)
        self.assertEqual(body[0], UPDATE)
        self.assertEqual(body[-3], 1)


class DetailTest(unittest.TestCase):
    def test_a_material_that_drops_sells_and_one_without_a_price_says_that_it_cannot_be_sold(self):
        from sample.server.features.bags import FANG
        from sample.server.features.mounts import SEAL_STONE, SHELL

        self.assertNotEqual(SHELL.icon, FANG.icon)  # two different things are picked up in the meadow
        for what, sells in ((SHELL, True), (FANG, True), (SEAL_STONE, False)):
            with self.subTest(what.name):
                detail = bytes(Item(what.id, id=0).detail().data)
                self.assertEqual(b"It cannot be sold." in detail, not sells)
                self.assertEqual(what.price > 0, sells)


class WearTest(InGameTest):
    """What the hero wears makes the hero's figures, and the game is told them again whenever that changes."""

    def setUp(self):
        super().setUp()
        emit("created", self.player.role)  # the shortsword and the leather jerkin worn
        self.player.hero = Hero(self.player.role, self.player)
        open_stage(TOWN.id).admit(self.player)
        self.addCleanup(lambda: self.player.hero.stage.remove(self.player.hero))

    def figures(self, sheet):
        """The attack's least and most and the defence, after the rank, three numbers, four and the recoveries."""
        rank = struct.unpack_from("<H", sheet)[0]
        return struct.unpack_from("<3I", sheet, 2 + rank + 1 + 4 * 3 + 2 * 4 + 4 * 2)

    def change(self, message_id, item):
        self.writer.frames.clear()
        self.player.dispatch(request(message_id, Wire().u16(item.slot).u64(item.id)))
        self.assertEqual(realm.faults, [])
        self.assertEqual(self.writer.frames[-1][:2], (message_id + 1, 0))
        (sheet,) = self.sent(0x3501)
        return self.figures(sheet)

    def test_wearing_and_taking_off_gear_changes_the_figures_that_the_game_is_told(self):
        self.player.dispatch(request(0x3500, Wire()))
        self.assertEqual(self.figures(self.sent(0x3501)[0]), (247 + 12, 302 + 16, 135 + 8))
        hero, score = self.player.hero, self.player.hero.gear_score

        sword = self.player.role[Bag].put(None, Item(STEEL_SWORD.id))
        self.assertEqual(self.change(0x2802, sword), (247 + 20, 302 + 26, 135 + 8))
        self.assertEqual(self.player.role[Worn][1], sword)
        ((gain, before, after),) = [struct.unpack("<3I", body) for body in self.sent(0x3526)]
        self.assertEqual((gain, before, after), (after - score, score, hero.gear_score))
        self.assertGreater(after, before)
        self.assertEqual(self.sent(0x3518), [struct.pack("<I", after)])
        self.assertEqual(self.sent(0x9107), [], "the most hit points are as they were")

        jerkin = self.player.role[Worn][4]
        self.assertEqual(self.change(0x2804, jerkin), (247 + 20, 302 + 26, 135))
        most = [(result, body) for message_id, result, body in self.writer.frames if message_id == 0x9107]
        self.assertEqual(most, [(role.MOST_HIT_POINTS, struct.pack("<QI", hero.id, 5500))])
        self.assertEqual((hero.max_hp, hero.hp), (5500, 5500))

    def told_score(self, item):
        """The three parts of the gear score that the piece's detail tells, added up."""
        reader = Request.of(0, item.detail())
        reader.u32(), reader.u16(), reader.str(), reader.u16(), reader.u16(), reader.bytes(2), reader.u32()
        reader.str(), reader.u32(), reader.u8(), reader.u16(), reader.u8()
        reader.bytes(2), reader.bytes(reader.u8()), reader.u32(), reader.u32()

        def attributes():
            reader.bytes(8 * reader.u8())

        attributes()
        if reader.u8():
            attributes()
        reader.u8()
        for _ in range(reader.u8()):
            _colour, gem = reader.u32(), reader.u32()
            if gem:
                reader.str(), reader.bytes(4)
                attributes()
        self.assertEqual((reader.u8(), reader.u8()), (0, 0), "no suit and no lines")
        return reader.u32() + reader.u32() + reader.u32()

    def test_what_a_piece_tells_of_its_gear_score_is_what_wearing_it_does(self):
        bag, worn = self.player.role[Bag], self.player.role[Worn]
        refined = Item(STEEL_SWORD.id, strength=3, gems={0: GEMS[0][1].id}, magic=ENCHANTMENTS[1].id, stars=2)
        for piece in (*(Item(number) for number in (1703, 1704, 1705)), refined, Item(1701)):
            with self.subTest(piece=piece.kind.name):
                bag.put(None, piece)
                before, old = self.player.hero.gear_score, worn.get(piece.kind.part)
                told = self.told_score(piece) - (self.told_score(old) if old else 0)
                self.change(0x2802, piece)
                self.assertEqual(self.player.hero.gear_score - before, told)
                self.assertNotEqual(told, 0)
                if told > 0:
                    self.assertEqual(self.sent(0x3526), [struct.pack("<3I", told, before, before + told)])


if __name__ == "__main__":
    unittest.main()
