"""The content builder's own rules. The C++ tests beside this file read its output with the client."""

import importlib
import io
import unittest
from xml.etree import ElementTree

from PIL import Image

from sample.content.contribution import ContentError, Contribution, current
from sample.content.formats.pack import name_hash
from sample.content.kit import *
from sample.content.link import link
from sample.content.preview import Painter
from sample.looks import HERO_FACES


def boxes(path, top, embedded=None):
    """{name: (x, y, width, height)} of a layout's components, from the corner of its root; with `embedded`, those of
    the file node of that name in it, from the corner of the file node."""
    layout(path)(lambda: top)
    if embedded:
        path = f"{path.removesuffix('.gui.xml')}_{embedded}.gui.xml"
    found = {}

    def visit(component, left, upper):
        x, y, width, height = (int(component.get(key)) for key in ("x", "y", "width", "height"))
        found[component.get("name")] = (left + x, upper + y, width, height)
        for child in component.find("childs"):
            visit(child, left + x, upper + y)

    visit(ElementTree.fromstring(current.entries["file"]["ui_edit/" + path]), 0, 0)
    return found


class ContentTest(unittest.TestCase):
    def setUp(self):
        current.entries.clear()

    def test_the_duel_splash_draws_each_fighter_with_the_face_of_his_hero(self):
        from sample.content.features import arena

        importlib.reload(arena)  # its pictures again, into the emptied entries
        # The splash's numbers: 5 and 6 for profession 1, 1 and 2 for profession 11, 3 and 4 for any other; male first.
        numbers = {(1, 0): 5, (1, 1): 6, (11, 0): 1, (11, 1): 2, (21, 0): 3, (21, 1): 4}
        for (profession, sex), number in numbers.items():
            with self.subTest(profession=profession, sex=sex):
                drawn = current.entries["file"][f"ui_edit/res/big_picture/jjc/jjc_{number}.png"]
                face = HERO_FACES[profession, sex]
                self.assertEqual(drawn, draw.encode(portrait(face, 220), "a.png"))

    def test_a_discount_reads_old_price_struck_then_new_in_the_hot_column_as_in_the_grid(self):
        from sample.content.features.shop import offer

        # The game writes the hot cell's old price in "tx3" and the grid's in "tx2".
        for hot, old, new in ((True, "tx3", "tx2"), (False, "tx2", "tx3")):
            with self.subTest(hot=hot):
                found = boxes(f"cell{hot}.gui.xml", root(offer("cell", "ck", hidden=False, hot=hot)), "cell")
                self.assertLess(found[old][1], found[new][1])
                _, top, _, height = found[old]
                _, strike, _, thickness = found["xian"]
                self.assertTrue(top < strike + thickness / 2 < top + height, (found[old], found["xian"]))

    def test_the_loading_screens_tip_on_tasks_sends_the_player_to_the_arrow_as_the_tracker_acts(self):
        # A touch on a task's words walks the hero to the ground under them; only its arrow leads to the task.
        from sample.content.features import scenes

        on_tasks = [hint for hint in scenes.HINTS if "task" in hint]
        self.assertTrue(on_tasks)
        for hint in on_tasks:
            self.assertIn("arrow", hint)

    def test_pack_names_hash_to_the_known_values(self):
        self.assertEqual(name_hash("abc"), 0x9C996865A7FD4928)
        self.assertEqual(name_hash(""), 0x842E7C7C99E4D47F)

    def test_features_may_repeat_an_entry_but_not_contradict_it(self):
        everything = Contribution()
        everything.add("text", (6, 1), "Yes", "first.py")
        everything.add("text", (6, 1), "Yes", "second.py")
        with self.assertRaisesRegex(ContentError, "first.py.*third.py"):
            everything.add("text", (6, 1), "No", "third.py")

    def test_free_room_is_shared_and_pinned_children_leave_the_flow(self):
        line = row(slot("a", size=40), label("b", "Long words"), label("c"), gap=10)
        pinned = at(5, 6, slot("d", size=20), "bottom right")
        found = boxes("a.gui.xml", root(line, space(), slot("e", size=40), pinned, w=360, h=200))
        self.assertEqual(found["b"], (50, 7, 150, 26))
        self.assertEqual(found["c"], (210, 7, 150, 26))
        self.assertEqual(found["d"], (335, 174, 20, 20))
        self.assertEqual(found["e"], (160, 160, 40, 40))

    def test_a_page_lies_where_its_window_would_put_the_same_content(self):
        inside = boxes("a.gui.xml", tabbed("Title", {"tab": "Tab"}, panel("body")))
        apart = boxes("b.gui.xml", page(panel("body")))
        self.assertEqual((inside["root"], inside["body"]), (apart["root"], apart["body"]))

    def test_mistakes_in_a_layout_stop_the_build(self):
        for complaint, top in {
            "12 pixels wider": root(row(slot("a"), slot("b")), w=140),
            "does not fit the screen": root(canvas("a", w=961)),
            '"a" twice': root(label("a"), row(label("a"))),
        }.items():
            with self.subTest(complaint), self.assertRaisesRegex(ContentError, complaint):
                boxes("a.gui.xml", top)

    def test_a_picture_that_nobody_adds_stops_the_build(self):
        boxes("a.gui.xml", root(image("a", "big_picture/none.png")))
        with self.assertRaisesRegex(ContentError, "ui_edit/res/big_picture/none.png"):
            link(current)

    def test_a_currency_mark_stands_on_nothing(self):
        for name in ("diamond", "coins", "crystal"):
            with self.subTest(name):
                mark = item_shape(name, 26)
                self.assertLess(mark.getpixel((0, 0))[3], 8)
                self.assertLess(mark.getpixel((25, 25))[3], 8)
                self.assertGreater(max(mark.getchannel("A").getdata()), 200)

    def test_the_shine_that_passes_over_a_gains_notice_leaves_the_name_under_it_readable(self):
        from sample.content.features import items

        importlib.reload(items)
        sheet = Image.open(io.BytesIO(current.entries["file"]["uieffect/effect_saoguang/output/effect.png"]))
        # No bright ring across "Goblin Fang": at most a third of the light, wherever it passes.
        self.assertLessEqual(sheet.convert("RGBA").getchannel("A").getextrema()[1], 255 // 3)

    def test_what_gear_adds_to_the_heros_figures_is_told_as_the_count_that_his_sheet_shows(self):
        from sample.content.features import items
        from sample.server import stage

        importlib.reload(items)
        # The sheet shows each figure as a count, the Critical hits too; a piece that adds 5 to it says "5", not "5%".
        for kind in (stage.ATTACK, stage.TOP_ATTACK, stage.HEALTH, stage.DEFENCE, stage.STRENGTH, stage.CRITICAL):
            with self.subTest(kind=kind):
                percent = current.entries["ini"].get(("newtxt/item.ini", "attr_cent", str(kind)), "false")
                self.assertEqual(percent, "false")

    def test_a_meal_of_the_stamina_top_up_not_to_be_had_covers_its_ready_mark_and_reads_as_no_choice(self):
        from sample.content.features import dungeons

        importlib.reload(dungeons)
        surface = ElementTree.fromstring(current.entries["file"]["ui_edit/fuben/ui_buchongtili1.gui.xml"])
        for number in (1, 2):
            with self.subTest(meal=number):
                (state,) = [each for each in surface.iter("childs") if each.find(f"*[@name='hss{number}']") is not None]
                names = [each.get("name") for each in state]
                place = {
                    each.get("name"): [int(each.get(key)) for key in ("x", "y", "width", "height")] for each in state
                }
                left, top, width, height = place[f"hss{number}"]
                # Out of the meal's hours the game shows the cover and leaves "Ready" shown: the cover, drawn after
                # it, hides it whole.
                self.assertGreater(names.index(f"hss{number}"), names.index(f"tllm{number}"))
                x, y, w, h = place[f"tllm{number}"]
                self.assertTrue(left <= x and top <= y and x + w <= left + width and y + h <= top + height)
                # A button only for the layout's sake: it looks the same pressed as not, as one that cannot be.
                cover = state.find(f"*[@name='hss{number}']")
                self.assertEqual(cover.find("layout").attrib, cover.find("layout_down").attrib)
                self.assertIn("disabled", cover.find("layout").get("img"))

    def test_a_pet_cards_marks_are_pictures_that_stand_apart_on_either_card(self):
        from sample.content.art import icons
        from sample.content.features import items, pets

        importlib.reload(pets)
        # What each mark shows, not a letter for it: crossed swords, a flame on an altar, a padlock, each in the shape
        # that its picture has at the mark's size, whatever its colours, and the bag's own "New" tag.
        shapes = {"zt": lambda size: icons.emblem("swords", size), "zt1": icons.altar_flame, "gss": icons.padlock}
        for name, shape in shapes.items():
            with self.subTest(mark=name):
                mark = pets.BADGES[name]
                self.assertEqual(mark.getchannel("A").tobytes(), shape(mark.width).getchannel("A").tobytes())
        self.assertIs(pets.BADGES["new"], items.NEW_MARK)
        pictures = (*shapes, "new")
        # Any of them may show at once, over the card's name and element: none covers another, and each lies inside.
        for large in (False, True):
            found = boxes(f"pets{large}.gui.xml", root(pets.card_view("card", large), w=400, h=400), embedded="card")
            card = found["root"]
            marks = [found[name] for name in (*pictures, "mz", "sx")]
            for index, (x, y, w, h) in enumerate(marks):
                with self.subTest(large=large, mark=index):
                    self.assertTrue(0 <= x and 0 <= y and x + w <= card[2] and y + h <= card[3])
                    for other_x, other_y, other_w, other_h in marks[index + 1 :]:
                        apart = x + w <= other_x or other_x + other_w <= x or y + h <= other_y or other_y + other_h <= y
                        self.assertTrue(apart, ((x, y, w, h), (other_x, other_y, other_w, other_h)))

    def test_the_arenas_actions_that_are_not_offered_read_as_no_choice(self):
        """Where the rematch is not open, or the finals offer no support or no queue, the game shows the stand-in of
        the button, on which a touch does nothing: it looks the same pressed as not, greyed, unlike the button itself.
        """
        from sample.content.features import arena

        importlib.reload(arena)
        for layout, closed, open_ in (
            ("ui_jjc_fs", "fy1", "fh1"),
            ("ui_jjc_js1", "zhichi2", "zhichi1"),
            ("ui_jjc_js1", "zhunbei2", "zhunbei1"),
        ):
            with self.subTest(closed):
                surface = ElementTree.fromstring(current.entries["file"][f"ui_edit/jingjichang/{layout}.gui.xml"])
                (closed,) = [each for each in surface.iter() if each.get("name") == closed]
                (open_,) = [each for each in surface.iter() if each.get("name") == open_]
                self.assertEqual(closed.find("layout").attrib, closed.find("layout_down").attrib)
                self.assertIn("disabled", closed.find("layout").get("img"))
                self.assertNotIn("disabled", open_.find("layout").get("img"))

    def test_each_vip_gift_bag_names_its_level_so_that_one_without_a_claim_says_why(self):
        from sample.content.features import vip

        importlib.reload(vip)

        def shows(bag, words):
            """Whether every solid pixel of the words stands on the bag's lower edge, centred, as the words have it."""
            tag = draw.lettering(words, 16, ("#fff2b0", "#f09828")).convert("RGBA")
            left, top = (bag.width - tag.width) // 2, bag.height - tag.height
            solid = [(x, y) for y in range(tag.height) for x in range(tag.width) if tag.getpixel((x, y))[3] == 255]
            return bool(solid) and all(bag.getpixel((left + x, top + y)) == tag.getpixel((x, y)) for x, y in solid)

        for level in vip.LEVELS:
            with self.subTest(level=level):
                picture = current.entries["file"][f"ui_edit/res/big_picture/vip/vip_lb{level}.png"]
                bag = Image.open(io.BytesIO(picture)).convert("RGBA")
                self.assertTrue(shows(bag, f"VIP {level}"))
                self.assertFalse(shows(bag, f"VIP {level + 1}"))

    def test_the_preview_draws_what_lies_on_the_screen_and_skips_the_rest(self):
        painter = Painter(current)
        for x, y in ((-5, -5), (950, 630), (-400, 10), (10, 700), (2000, -2000)):
            painter.put(draw.blank((20, 20), "red"), x, y)
        self.assertEqual(painter.screen.getpixel((0, 0)), (255, 0, 0, 255))
        self.assertEqual(painter.screen.getpixel((959, 639)), (255, 0, 0, 255))
        self.assertNotEqual(painter.screen.getpixel((15, 15)), (255, 0, 0, 255))
