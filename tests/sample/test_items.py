"""What the sample server does with the player's bag and warehouse."""

import ast
import dataclasses
import importlib
import inspect
import struct
import unittest
from pathlib import Path
from unittest import mock

from in_game import InGameTest, request
from PIL import ImageChops, ImageStat

from sample.content.art.icons import item_icon
from sample.looks import ITEM_ICONS, MonsterLook
from sample.server import features, hooks
from sample.server.features import bags, combat, items, mercenaries, npc_stores, role, shop
from sample.server.features.bags import EQUIPMENT, FANG, KINDS, POTION, UPDATE, Bag, FashionBag, Item, Worn
from sample.server.features.mounts import SEAL_STONE, SHELL
from sample.server.features.strengthen import ENCHANTMENTS, GEM, GEMS
from sample.server.features.npc_stores import STEEL_SWORD
from sample.server.hooks import emit
from sample.server.realm import load_features, realm
from sample.server.stage import Hero, Monster, Stage
from sample.server.wire import Request, Wire
from sample.world import FIELD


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


LOOKS_ALIKE = 30
"""Below this, two pictures are one to a player: the parchment scrolls of the sheets, a small mark apart, differ by 10
to 25; a key and its copy in rust by 44."""


def difference(picture, other):
    """The mean difference of the most different colour, from 0 to 255, where either picture shows something."""
    shown = ImageChops.lighter(picture.convert("L"), other.convert("L")).point(lambda value: 255 if value > 24 else 0)
    return max(ImageStat.Stat(ImageChops.difference(picture, other), shown).mean)


class KindTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        load_features()  # each of which may declare its kinds

    def test_each_kind_of_item_has_a_picture_and_words_of_its_own(self):
        """Kinds whose pictures look alike are one thing to a player: of one name, or grades of one gem. The pictures
        are compared as the bag draws them, since some are another's in other colours and the sheets' scrolls differ
        only by a small mark."""
        pictures = {}
        for what in KINDS.values():
            thing = ("gem", what.subtype) if what.type == GEM else what.name
            with self.subTest(what.name):
                self.assertTrue(what.description.strip())
                self.assertIn(what.icon, ITEM_ICONS)
                pictures.setdefault(what.icon, (thing, item_icon(what.icon, size=32).convert("RGB")))
        shown = sorted(pictures.items())
        for at, (icon, (thing, picture)) in enumerate(shown):
            for other, (other_thing, other_picture) in shown[at + 1 :]:
                if thing != other_thing:
                    with self.subTest(icon=icon, other=other):
                        self.assertGreater(difference(picture, other_picture), LOOKS_ALIKE, f"{thing}, {other_thing}")

    def test_each_number_that_an_item_detail_looks_up_by_has_its_word(self):
        """The detail names a kind's subtype (a gem's also by its socket colour), its sockets and its attributes by
        entries of the item text file keyed by their numbers: one missing shows as "[section-key]"."""
        from sample.content.build import gather
        from sample.content.features.items import CONFIG

        texts = gather().entries["ini"]
        for what in KINDS.values():
            looked_up = [("slot_type", colour) for colour in what.sockets]
            looked_up += [("attr", attribute) for attribute, _ in what.attributes]
            if what.subtype and what.type != EQUIPMENT:
                looked_up.append(("item_subtype", what.subtype))
            if what.type == GEM:
                looked_up.append(("gemsub_slot", what.subtype))
            for section, key in looked_up:
                with self.subTest(what.name, section=section, key=key):
                    self.assertTrue((CONFIG, section, str(key)) in texts, f"no [{section}-{key}]")


class MaterialTest(unittest.TestCase):
    def test_a_material_that_drops_sells_and_one_without_a_price_says_in_the_bag_that_it_cannot_be_sold(self):
        self.assertNotEqual(SHELL.icon, FANG.icon)  # two different things are picked up in the meadow
        for what, sells in ((SHELL, True), (FANG, True), (SEAL_STONE, False)):
            with self.subTest(what.name):
                detail = bytes(Item(what.id, id=0).detail(carried=True).data)
                self.assertEqual(b"It cannot be sold." in detail, not sells)
                self.assertEqual(what.price > 0, sells)


class LootTest(InGameTest):
    def test_each_monster_leaves_what_fits_it_and_only_a_goblin_leaves_a_goblin_fang(self):
        cases = [
            ("Goblin", "Goblin Fang"),
            ("Goblin Chief", "Goblin Fang"),
            ("Antlion", "Antlion Pincer"),
            ("Skeleton", "Grave Dust"),
            ("Skeleton Archer", "Grave Dust"),
            ("Bone Mage", "Grave Dust"),
            ("Zombie", "Grave Dust"),
            ("Wyvern", "Wyvern Scale"),
            ("Gorehorn", "Gorehorn's Horn"),
        ]
        emit("entering_game", self.player)
        Stage(FIELD).admit(self.player)
        monsters = {monster.name: monster for monster in self.player.hero.stage.all(Monster)}
        self.assertEqual(set(monsters), {name for name, _find in cases}, "each kind of monster of the meadow")
        self.assertEqual(set(bags.LOOT), set(MonsterLook), "a find for every look, those of dungeons and raids too")
        for name, find in cases:
            with self.subTest(name):
                self.writer.frames.clear()
                with mock.patch.object(combat, "asyncio"):  # which would bring him back later
                    combat.hurt(self.player.hero, monsters[name], monsters[name].hp)
                (notice,) = self.sent(0x250F)
                reader = Request.of(0, notice)
                reader.u64()
                self.assertEqual(reader.str(), find)
                self.assertEqual(realm.faults, [])


_ASKS = {"detail", "details", "describe"}
"""An item's detail, and a bag's of one or of all that it holds."""


def _asking_for_details():
    """What of the features' code asks an item's detail, as it stands: the ids of the requests whose handlers ask it,
    themselves or through what they call of their own module, and the functions that ask it where no handler reaches
    them so, such as a push's or a helper that another module calls, which the table of handlers would miss. The bags'
    own methods of that name are the door itself; a pet's card has a detail of its own, of which no price is part."""
    shown, unreached = set(), set()
    for path in sorted(Path(features.__file__).parent.glob("*.py")):
        importlib.import_module(f"{features.__name__}.{path.stem}")
        tree = ast.parse(path.read_text())
        functions = {}
        for node in ast.walk(tree):
            if isinstance(node, ast.FunctionDef):
                functions.setdefault(node.name, []).append(node)
        doors = {
            method
            for each in ast.walk(tree)
            if isinstance(each, ast.ClassDef)
            for method in each.body
            if isinstance(method, ast.FunctionDef) and method.name in _ASKS
        }

        def own(function):
            """Its nodes, a lambda's within it too, but not those of a function defined in it."""
            waiting = list(ast.iter_child_nodes(function))
            while waiting:
                node = waiting.pop()
                yield node
                if not isinstance(node, ast.FunctionDef):
                    waiting += ast.iter_child_nodes(node)

        def asks(function):
            return function not in doors and any(
                isinstance(node, ast.Attribute)
                and node.attr in _ASKS
                and not (path.stem == "pets" and isinstance(node.value, ast.Name) and node.value.id == "card")
                for node in own(function)
            )

        def reached_from(name):
            seen, waiting = set(), [name]
            while waiting:
                if (name := waiting.pop()) in functions and name not in seen:
                    seen.add(name)
                    for function in functions[name]:
                        waiting += [
                            node.func.id
                            for node in own(function)
                            if isinstance(node, ast.Call) and isinstance(node.func, ast.Name)
                        ]
            return seen

        asking = {name for name, found in functions.items() if any(map(asks, found))}
        handlers = {
            message_id: handler.function.__name__
            for message_id, handler in hooks.handlers.items()
            if Path(inspect.unwrap(handler.function).__code__.co_filename).stem == path.stem
        }
        reached = set()
        for message_id, name in handlers.items():
            reached |= reached_from(name)
            if reached_from(name) & asking:
                shown.add(message_id)
        unreached |= {f"{path.stem}.{name}" for name in asking - reached}
    return shown, unreached


class DetailTest(InGameTest):
    """Where an item's detail says that it cannot be sold: in the player's own bags alone, whose detail offers Sell
    for what has a price, and in no shop's goods, reward, warehouse or gear of his or another's."""

    def setUp(self):
        super().setUp()
        role = self.player.role
        realm.roles[role.id] = role
        realm.players.add(self.player)
        self.addCleanup(realm.roles.pop, role.id)
        self.addCleanup(realm.players.discard, self.player)
        emit("created", role)
        self.player.hero = Hero(role, self.player)
        # Every kind of item without a price, wherever it is shown.
        priceless = {number: dataclasses.replace(what, price=0) for number, what in KINDS.items()}
        patcher = mock.patch.dict(KINDS, priceless)
        patcher.start()
        self.addCleanup(patcher.stop)

    def test_only_the_players_own_bags_say_that_an_item_without_a_price_cannot_be_sold(self):
        role = self.player.role
        carried, hood, sword = next(iter(role[Bag].items.values())), role[FashionBag].items[0], role[Worn][1]
        stored = role[items.Warehouse].put(self.player, Item(items.SCRAP.id))
        piece = next(iter(role[mercenaries.MercenaryBag].items.values()))
        hired = mercenaries.Mercenary(next(iter(mercenaries.CANDIDATES)))
        hired.worn[1] = mercenaries.Piece(piece.template, slot=1)
        role[mercenaries.Roster][hired.id] = hired
        sold = Item(FANG.id)
        role[npc_stores.Stores].bought_back.append(sold)
        pack = min(shop.OFFERS) * 100
        # (the place, its request, and whether the text shows there)
        cases = [
            ("bag", 0x2509, Wire().u16(carried.slot).u64(carried.id), True),
            ("bag, all", 0x2515, Wire(), True),
            ("fashion bag", 0x6807, Wire().u16(hood.slot).u64(hood.id), True),
            ("fashion bag, all", 0x6814, Wire(), True),
            ("worn", 0x2808, Wire().u16(1).u64(sword.id), False),
            ("worn, all", 0x2819, Wire(), False),
            ("its evolution", 0x2B58, Wire().u64(role.id).u16(1).u64(sword.id), False),
            ("another's gear", 0x220E, Wire().u32(role.id).u8(0).u64(sword.id), False),
            ("linked in chat", 0x4409, Wire().u32(role.id).u64(carried.id), False),
            ("warehouse", 0x2907, Wire().u64(0).u16(stored.slot).u64(stored.id), False),
            ("warehouse, all", 0x2911, Wire(), False),
            ("mercenary bag", 0x7102, Wire().u16(piece.slot).u64(piece.id), False),
            ("mercenary's gear", 0x6E42, Wire().u64(hired.id).u64(hired.worn[1].id).u16(1), False),
            ("by its kind", 0x2B56, Wire().u32(POTION.id), False),
            ("store", 0x260B, Wire().u32(0).u64(0).u8(0).u64(STEEL_SWORD.id).u8(0), False),
            ("store, for honours", 0x260B, Wire().u32(1).u64(0).u8(0).u64(POTION.id).u8(0), False),
            ("store, bought back", 0x260B, Wire().u32(0).u64(0).u8(1).u64(sold.id).u8(0), False),
            ("guild shop", 0x387D, Wire().u16(0), False),
            ("mall", 0x4E04, Wire().u16(pack).u32(shop.OFFERS[min(shop.OFFERS)][0].what.id), False),
            ("timed gift", 0x532D, Wire().u32(POTION.id), False),
            ("reward", 0x5306, Wire().u32(POTION.id).u8(0), False),
            ("dungeon's card", 0x4318, Wire().u8(0), False),
        ]
        shown, unreached = _asking_for_details()
        self.assertEqual(
            unreached,
            set(),
            "each shows an item's detail where no request's handler leads, so that the table cannot hold it",
        )
        self.assertEqual({message_id for _place, message_id, _body, _shows in cases}, shown)
        for place, message_id, body, shows in cases:
            with self.subTest(place):
                self.writer.frames.clear()
                self.player.dispatch(request(message_id, body))
                self.assertEqual(realm.faults, [])
                ((result, reply),) = [
                    (result, reply)
                    for sent, result, reply in self.writer.frames
                    if sent == hooks.handlers[message_id].reply
                ]
                self.assertEqual(result, 0, bytes(reply))
                self.assertEqual(bags.CANNOT_BE_SOLD.encode() in reply, shows)

    def test_an_item_without_a_price_is_not_sold_and_one_with_a_price_is_from_either_of_the_players_bags(self):
        # The sale names the item alone; the game offers Sell for a priced one in the bag and in the fashion bag.
        # (the bag, what, its price, how many are held and sold)
        cases = [
            (Bag, FANG, 20, 2),
            (Bag, SEAL_STONE, 0, 2),
            (FashionBag, items.HOOD, 50, 1),
            (FashionBag, items.HOOD, 0, 1),
        ]
        for kind, what, price, count in cases:
            with (
                self.subTest(bag=kind.__name__, what=what.name, price=price),
                mock.patch.dict(KINDS, {what.id: dataclasses.replace(what, price=price)}),
            ):
                bag = self.player.role[kind]
                item, gold, held = bag.give(None, what, count), self.player.role.gold, bag.count(what)
                self.writer.frames.clear()
                self.player.dispatch(request(0x2604, Wire().u64(0).u64(item.id).u16(count)))
                self.assertEqual(realm.faults, [])
                ((result, reply),) = [(result, reply) for sent, result, reply in self.writer.frames if sent == 0x2605]
                self.assertEqual((result != 0, bags.CANNOT_BE_SOLD.encode() in reply), (price == 0, price == 0))
                self.assertEqual(self.player.role.gold - gold, count * price)
                self.assertEqual(held - bag.count(what), count if price else 0)
                # The game is told of the bag that it was sold from.
                self.assertEqual(bool([sent for sent, *_ in self.writer.frames if sent == kind.CHANGED]), price > 0)


class WearTest(InGameTest):
    """What the hero wears makes the hero's figures, and the game is told them again whenever that changes."""

    def setUp(self):
        super().setUp()
        emit("created", self.player.role)  # the shortsword and the leather jerkin worn
        self.enter_town()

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


class UseTest(InGameTest):
    """A draught from the bag gives back what its kind says, no more than the most, and the game hears the new figures
    from the server: the number over the hero's head and his hit points or mana."""

    def setUp(self):
        super().setUp()
        emit("created", self.player.role)
        self.enter_town()
        self.bag = self.player.role[Bag]
        for what in (shop.ELIXIR, shop.ETHER):
            self.bag.give(None, what, 10)  # and the ten potions that every new role carries

    def use(self, what, count=None):
        """Uses one, or with a count as the quantity panel does; the reply's result, words and what is left."""
        item = next(item for item in self.bag.items.values() if item.template == what.id)
        self.writer.frames.clear()
        body = Wire().u64(item.id).u64(self.player.hero.id).u8(0).u32(count or 0)
        self.player.dispatch(request(0x2A00 if count is None else 0x2A05, body))
        self.assertEqual(realm.faults, [])
        ((result, reply),) = [
            (result, body) for message_id, result, body in self.writer.frames if message_id in (0x2A01, 0x2A06)
        ]
        reader = Request.of(0, reply)
        self.assertEqual((reader.u32(), reader.u16()), (0, 0), "the two figures before the words, refused or not")
        return result, reader.str(), self.bag.count(what)

    def told(self, attribute):
        return [
            struct.unpack("<QI", body)
            for message_id, result, body in self.writer.frames
            if message_id == 0x9107 and result == attribute
        ]

    def healed(self):
        """The amounts over the hero's head, as the player's own hero hears of them."""
        return [struct.unpack_from("<I", body, 17)[0] for body in self.sent(0x9105) if body[16] == combat.HEALING]

    def test_a_potion_restores_its_hit_points_up_to_the_most_and_the_game_is_told_the_new_figure(self):
        hero = self.player.hero
        most = hero.max_hp
        # (hit points lacking, count asked for or one, potions used, hit points restored)
        cases = [
            (500, None, 1, bags.POTION_HEALS),
            (100, None, 1, 100),
            (500, 5, 2, 500),
            (1000, 3, 3, 900),
        ]
        for lacking, count, used, restored in cases:
            with self.subTest(lacking=lacking, count=count):
                hero.hp = most - lacking
                held = self.bag.count(POTION)
                result, words, left = self.use(POTION, count)
                self.assertEqual((result, words), (0, f"You have used {used} × Health Potion."))
                self.assertEqual(held - left, used)
                self.assertEqual(hero.hp, most - lacking + restored)
                self.assertEqual(self.told(bags.HIT_POINTS), [(hero.id, hero.hp)])
                self.assertEqual(self.healed(), [restored])

    def test_what_would_restore_nothing_or_is_not_for_using_stays_in_the_bag_with_a_reason(self):
        hero = self.player.hero
        sword = self.bag.put(None, Item(STEEL_SWORD.id))
        # (what, the hero's hit points, the words)
        cases = [
            (POTION, hero.max_hp, "Your health is already full."),
            (shop.ETHER, hero.max_hp, "Your mana is already full."),
            (shop.ELIXIR, hero.max_hp, "Your health and mana are already full."),
            (POTION, 0, "The fallen cannot use that."),
            (STEEL_SWORD, 10, "That cannot be used."),
        ]
        for what, hp, reason in cases:
            with self.subTest(what.name, hp=hp):
                hero.hp = hp
                held = self.bag.count(what)
                self.assertEqual(self.use(what), (1, reason, held))
                self.assertEqual((hero.hp, self.told(bags.HIT_POINTS), self.told(bags.MANA)), (hp, [], []))
        self.assertIn(sword.slot, self.bag.items)
        self.writer.frames.clear()
        self.player.dispatch(request(0x2A00, Wire().u64(12345).u64(hero.id).u8(0).u32(0)))
        (reply,) = self.sent(0x2A01)
        self.assertEqual(reply, bytes(Wire().u32(0).u16(0).str("That item is gone.").data))

    def test_a_use_that_the_server_cannot_answer_is_refused_in_the_form_the_game_reads(self):
        """The refusals that no handler words: a world that cannot be written, a fault of the server's own, and the
        soak's busy server. Each still carries the two figures before its words."""
        self.player.hero.hp = 1
        potion = next(item.id for item in self.bag.items.values() if item.template == POTION.id)
        unsaved = mock.patch.object(
            realm, "once_saved", lambda _told, refusal=None: refusal and refusal("File too large")
        )
        broken = mock.patch.object(Bag, "take", side_effect=RuntimeError("broken"))
        busy = mock.patch.multiple(
            "sample.server.mischief",
            active=lambda: True,
            _random=mock.Mock(random=lambda: 0, choice=lambda _: "refuse"),
        )
        cases = [
            ("the world cannot be written", unsaved, "File too large"),
            ("a fault", broken, "The sample server cannot do that."),
            ("a busy server", busy, "The server is busy."),
        ]
        for name, patch, words in cases:
            with self.subTest(name), patch:
                self.writer.frames.clear()
                for message_id in (0x2A00, 0x2A05):
                    self.player.dispatch(request(message_id, Wire().u64(potion).u64(0).u8(0).u32(1)))
                replies = [(result, body) for sent, result, body in self.writer.frames if sent in (0x2A01, 0x2A06)]
                self.assertEqual(replies, [(1, bytes(Wire().u32(0).u16(0).str(words).data))] * 2)
            realm.faults.clear()

    def test_an_elixir_restores_all_and_an_ether_its_mana(self):
        hero = self.player.hero
        hero.hp, hero.mp = 1, hero.max_mp - 150
        self.assertEqual(self.use(shop.ELIXIR)[:2], (0, "You have used 1 × Elixir."))
        self.assertEqual((hero.hp, hero.mp), (hero.max_hp, hero.max_mp))
        self.assertEqual(self.told(bags.HIT_POINTS), [(hero.id, hero.max_hp)])
        self.assertEqual(self.told(bags.MANA), [(hero.id, hero.max_mp)])
        hero.mp = hero.max_mp - 150
        self.assertEqual(self.use(shop.ETHER)[:2], (0, "You have used 1 × Ether."))
        self.assertEqual(self.told(bags.MANA), [(hero.id, hero.max_mp - 50)])
        self.assertEqual((self.told(bags.HIT_POINTS), self.healed()), ([], []), "his hit points were full")

    def test_each_kind_that_may_be_used_says_what_one_use_restores(self):
        usable = [what for what in KINDS.values() if what.actions & bags.USABLE]
        self.assertEqual({what.name for what in usable}, {"Health Potion", "Elixir", "Ether"})
        words = {bags.HIT_POINTS: "hit points", bags.MANA: "mana"}
        for what in usable:
            with self.subTest(what.name):
                self.assertTrue(what.restores)
                for restored, amount in what.restores:
                    self.assertIn(words[restored], what.description)
                    self.assertIn("all" if amount is None else str(amount), what.description)


if __name__ == "__main__":
    unittest.main()
