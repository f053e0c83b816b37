"""What the sample's stores and mall show as a price against what the server then takes."""

import struct
import unittest

from sample.server.features import items, npc_stores, shop  # noqa: F401, the handlers of a sale
from sample.server.features.bags import FANG, POTION, Bag, Item
from sample.server.features.maps import open_stage
from sample.server.player import Player
from sample.server.realm import Role, realm
from sample.server.stage import Hero, Npc
from sample.server.wire import Request, Wire
from sample.world import TOWN
from in_game import Writer, answer_at, request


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

    def sales(self, at):
        """The seconds left of each timed sale of the limited area, by the item's name, as the mall's list tells them
        to the game at that moment of the server's clock."""
        result, reply = answer_at(self, 0x4E02, Wire().u16(shop.AREAS[2]), at)
        self.assertEqual(result, 0, reply)
        listed, left = Request.of(0x4E03, reply), {}
        listed.u16()
        for _ in range(listed.u16()):
            listed.u32(), listed.u16()
            name = listed.str()
            listed.bytes(1 + 4 + 4 + 1 + 1 + 2 + 4 + 2 + 4 + 4)
            timed, seconds = listed.u8(), listed.u32()
            listed.u32(), listed.u32()
            if timed:
                left[name] = seconds
        self.assertEqual(listed.left, 0)
        return left

    def buy_at(self, name, at):
        """The result and words of buying one of the limited area's offer of that item."""
        index = next(index for index, offer in enumerate(shop.OFFERS[shop.AREAS[2]]) if offer.what.name == name)
        result, reply = answer_at(self, 0x4E06, Wire().u16(shop.AREAS[2] * 100 + index, 1), at)
        return result, Request.of(0x4E07, reply).str() if result else ""

    def end_sale(self, name, seconds, at):
        """What the replay's step `server end NAME SECONDS` sends, and the server's result and reply."""
        return answer_at(self, shop.SALE_ENDS, Wire().str(name).u32(seconds), at)

    def test_a_timed_sale_runs_its_whole_time_from_the_players_first_sight_in_a_replays_quiet_world_too(self):
        """A player opening the mall meets a sale that he has time to take, and a replay's world, which is quiet, sells
        him the same: only the replay's word shortens it."""
        self.addCleanup(setattr, realm, "quiet", realm.quiet)
        first = 1_800_000_000
        for quiet in (False, True):
            realm.quiet = quiet
            self.player.role[shop.Mall].opened.clear()
            with self.subTest(quiet=quiet):
                self.assertEqual(self.sales(first), {"Ether": 90 * 60, "Health Potion": 40 * 60})
                # Seen again later, the sale runs from the first sight, not from this one.
                self.assertEqual(self.sales(first + 40 * 60 - 1)["Health Potion"], 1)
                self.assertEqual(self.buy_at("Health Potion", first + 40 * 60 - 1), (0, ""))
                self.assertEqual(self.sales(first + 40 * 60), {"Ether": 50 * 60, "Health Potion": 0})
                self.assertEqual(self.buy_at("Health Potion", first + 40 * 60), (1, "That offer has ended."))

    def test_the_replays_word_ends_the_players_sale_of_an_item_that_many_seconds_from_then(self):
        self.addCleanup(setattr, realm, "quiet", realm.quiet)
        realm.quiet = True
        first = 1_800_000_000
        cases = [
            # Seen before the word, or first seen by the word itself; at once, or later.
            ("seen", True, 5),
            ("unseen", False, 5),
            ("at once", True, 0),
            ("its whole time", True, 40 * 60),
        ]
        for case, seen, seconds in cases:
            with self.subTest(case):
                self.player.role[shop.Mall].opened.clear()
                if seen:
                    self.sales(first)
                word = first + 60
                self.assertEqual(self.end_sale("Health Potion", seconds, word), (0, Wire().u32(seconds).data))
                self.assertEqual(self.sales(word), {"Ether": 90 * 60 - 60 * seen, "Health Potion": seconds})
                if seconds:
                    self.assertEqual(self.sales(word + seconds - 1)["Health Potion"], 1)
                    self.assertEqual(self.buy_at("Health Potion", word + seconds - 1), (0, ""))
                self.assertEqual(self.sales(word + seconds)["Health Potion"], 0)
                self.assertEqual(self.buy_at("Health Potion", word + seconds), (1, "That offer has ended."))

    def test_a_word_to_end_a_sale_that_cannot_be_done_is_refused_with_the_reason_and_leaves_the_sale(self):
        self.addCleanup(setattr, realm, "quiet", realm.quiet)
        first = 1_800_000_000
        cases = [
            ("a live world", False, "Health Potion", 5, "only in a quiet world"),
            ("an offer that is not timed", True, "Elixir", 5, "no timed sale of Elixir"),
            ("nothing of that name", True, "Potion", 5, "no timed sale of Potion"),
            ("longer than the sale", True, "Health Potion", 40 * 60 + 1, "runs for 2400 s, not 2401"),
        ]
        for case, quiet, name, seconds, refusal in cases:
            with self.subTest(case):
                realm.quiet = quiet
                self.player.role[shop.Mall].opened.clear()
                self.sales(first)
                result, reply = self.end_sale(name, seconds, first + 60)
                self.assertEqual(result, 1)
                self.assertIn(refusal, Request.of(shop.SALE_ENDS + 1, reply).str())
                self.assertEqual(self.sales(first + 60), {"Ether": 89 * 60, "Health Potion": 39 * 60})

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
