"""What the sample's stores and mall show as a price against what the server then takes."""

import struct
import unittest

from sample.server.features import items, npc_stores, shop  # noqa: F401, the handlers of a sale
from sample.server.features.bags import FANG, POTION, Bag, Item
from sample.server.features.maps import open_stage
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.stage import Hero, Npc
from sample.server.wire import Wire
from sample.world import TOWN
from in_game import Writer, request


def _string(data, at):
    """A length, the text and one byte that ends it."""
    (length,) = struct.unpack_from("<H", data, at)
    return data[at + 2 : at + 2 + length].decode(), at + 2 + length + 1


def shown_price(detail):
    """The price and description of an item's detail record: template, icon, name, count, level, quality, a byte that
    says no extra value follows, then the price that the client puts on a store's buy button."""
    _name, at = _string(detail, 4 + 2)
    at += 2 + 2 + 1 + 1
    (price,) = struct.unpack_from("<I", detail, at)
    description, _ = _string(detail, at + 4)
    return price, description


class PriceTest(unittest.TestCase):
    def setUp(self):
        self.faults, realm.faults = realm.faults, []
        self.writer = Writer()
        self.player = Player(self.writer)
        self.player.role = Role(1, "a", 1, "Dee", profession=1, sex=0, gold=10_000, diamonds=10_000)
        self.player.hero = Hero(self.player.role, self.player)
        open_stage(TOWN.id).admit(self.player)

    def tearDown(self):
        self.player.hero.stage.remove(self.player.hero)
        realm.faults = self.faults

    def ask(self, message_id, body):
        self.player.dispatch(request(message_id, body))
        self.assertEqual(realm.faults, [])
        message_id, result, reply = self.writer.frames[-1]
        self.assertEqual(result, 0, reply)
        return reply

    def npc(self, name):
        return next(npc.id for npc in self.player.hero.stage.all(Npc) if npc.name == name)

    def taken(self, act):
        gold, diamonds = self.player.role.gold, self.player.role.diamonds
        act()
        return gold - self.player.role.gold, diamonds - self.player.role.diamonds

    def test_the_traders_buy_button_shows_what_buying_one_takes(self):
        goods = [("Trader Isolde", what) for what in (shop.ETHER, POTION, shop.ELIXIR, FANG)]
        for seller, what in goods + [("Smith Brandt", npc_stores.STEEL_SWORD)]:
            with self.subTest(what.name):
                trader = self.npc(seller)
                detail = self.ask(0x260B, Wire().u32(0).u64(trader).u8(0).u64(what.id).u8(0))
                price, _ = shown_price(detail)
                buying = lambda: self.ask(0x2602, Wire().u64(trader).u64(what.id).u16(1).u32(0))
                self.assertEqual(self.taken(buying), (price, 0))
                self.assertGreater(price, 0)

    def test_buying_back_a_sold_stack_costs_what_its_button_shows_which_is_what_the_sale_earned(self):
        trader, bag = self.npc("Trader Isolde"), self.player.role[Bag]
        bag.put(self.player, Item(FANG.id, 3))
        sold = next(item for item in bag.items.values() if item.template == FANG.id)
        selling = lambda: self.ask(0x2604, Wire().u64(trader).u64(sold.id).u16(3))
        earned = -self.taken(selling)[0]
        self.assertEqual(earned, 3 * FANG.price)
        kept = self.player.role[npc_stores.Stores].bought_back[-1]
        price, _ = shown_price(self.ask(0x260B, Wire().u32(0).u64(trader).u8(1).u64(kept.id).u8(0)))
        buying_back = lambda: self.ask(0x2602, Wire().u64(trader).u64(kept.id).u16(3).u32(0))
        self.assertEqual(price, earned)
        self.assertEqual(self.taken(buying_back), (price, 0))

    def test_the_honour_shop_takes_the_brave_money_that_its_offer_names(self):
        captain, stores = self.npc("Captain Hale"), self.player.role[npc_stores.Stores]
        for what in (shop.ELIXIR, shop.ETHER):
            with self.subTest(what.name):
                detail = self.ask(0x260B, Wire().u32(1).u64(captain).u8(0).u64(what.id).u8(0))
                (cost,) = struct.unpack_from("<I", detail, len(detail) - 4)
                money = stores.brave_money
                self.ask(0x2602, Wire().u64(captain).u64(what.id).u16(2).u32(1))
                self.assertEqual(money - stores.brave_money, 2 * cost)

    def test_a_mall_cell_that_shows_only_the_list_price_sells_at_it(self):
        limited = shop.AREAS[2]
        for area, offers in shop.OFFERS.items():
            for offer in offers:
                if area != limited and not offer.hot:
                    with self.subTest(area=area, offer=offer.what.name):
                        self.assertIn(offer.original, (0, offer.price))

    def test_a_timed_offer_runs_for_minutes_from_the_players_first_sight_but_ends_soon_in_a_replay(self):
        """A new player opening the mall meets a sale that he has time to take, not one that ends as he looks; the
        quiet world of a replay runs the potion's out at once, so that a journey sees the offer end."""
        limited = {index: offer for index, offer in enumerate(shop.OFFERS[shop.AREAS[2]]) if offer.seconds}
        self.assertTrue(limited)
        for quiet in (False, True):
            realm.quiet = quiet
            self.addCleanup(setattr, realm, "quiet", False)
            self.player.role[shop.Mall].opened.clear()
            for index, offer in limited.items():
                with self.subTest(quiet=quiet, offer=offer.what.name):
                    left = shop._seconds_left(self.player, self.player.role[shop.Mall], 300 + index, offer)
                    if quiet and offer.rehearsed:
                        self.assertLess(left, 10)
                    else:
                        self.assertGreaterEqual(left, 10 * 60)
        self.assertTrue(any(offer.rehearsed for offer in limited.values()), "a journey watches one end")

    def test_a_mall_offers_detail_names_the_price_that_buying_it_takes(self):
        for area, offers in shop.OFFERS.items():
            for index, offer in enumerate(offers):
                if offer.limit or offer.seconds or offer.vip:
                    continue
                pack = area * 100 + index
                with self.subTest(pack=pack):
                    detail = self.ask(0x4E04, Wire().u16(pack).u32(offer.what.id))
                    _, description = shown_price(detail)
                    # The section of the mall: its number, the price before and after a discount.
                    section = detail.rindex(bytes([shop.MALL]) + struct.pack("<I", offer.original or offer.price))
                    (current,) = struct.unpack_from("<I", detail, section + 5)
                    # The popup shows the detail's count times the offer's, which is what one purchase brings.
                    (count,) = struct.unpack_from("<H", detail, 6 + 2 + len(offer.what.name.encode()) + 1)
                    self.assertEqual(count, 1)
                    taken = self.taken(lambda: self.ask(0x4E06, Wire().u16(pack).u16(1)))
                    self.assertEqual(taken, (0, current))
                    self.assertIn(f"{current} diamonds", description)


if __name__ == "__main__":
    unittest.main()
