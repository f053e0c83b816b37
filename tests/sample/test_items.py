"""What the sample server does with the player's bag and warehouse."""

import struct
import unittest

from sample.server.features import items
from sample.server.features.bags import POTION, UPDATE, Bag
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.wire import Request, Wire


class Writer:
    def __init__(self):
        self.frames = []

    def is_closing(self):
        return False

    def write(self, data):
        length, message_id, result = struct.unpack_from("<HHB", data)
        self.frames.append((message_id, result, data[5:length]))


def request(message_id, body):
    data = body.data
    return Request(struct.pack(Request.HEAD.format, Request.HEAD.size + len(data), 0, 0, message_id, 0, 0, 0) + data)


class FeeTest(unittest.TestCase):
    def setUp(self):
        self.faults, realm.faults = realm.faults, []
        self.writer = Writer()
        self.player = Player(self.writer)
        self.player.role = Role(1, "a", 1, "Dee", profession=1, sex=0)

    def tearDown(self):
        realm.faults = self.faults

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


if __name__ == "__main__":
    unittest.main()
