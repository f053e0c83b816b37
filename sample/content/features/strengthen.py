"""Strengthening equipment: refining, evolving, gems, enchantments and stars. Also alchemy."""

from sample.content.kit import *

CONFIG = "newtxt/item.ini"
CELL, GAP, HOLE_GAP = 72, 6, 27

ini(
    CONFIG,
    "strengthen",
    {
        1: "Needs refine level {0%d}",
        2: "This cannot be refined any further.",
        3: "This has reached its final form.",
        4: "At level {0%d}",
        5: 60,
        7: "There is no gem to remove.",
        9: "Refine it further first.",
        11: "It cannot be refined for now.",
        12: "Your bag is full.",
        16: "This kind of gear cannot be refined.",
        18: "It grows by evolving.",
        24: "Enchant it first.",
        25: "You lack the materials.",
    },
)
ini(CONFIG, "attr", {105: "Top attack"})
ini(CONFIG, "des_text", {11: "Gems"})
ini(CONFIG, "arrow", {"right": "→", "add_des": "(+{0%d})", "add_des_cent": "(+{0%d}%)"})
ini(CONFIG, "arrow", {"sub_des": "({0%d})", "sub_des_cent": "({0%d}%)"})
ini(
    CONFIG,
    "warning",
    {
        0: "You have no gem that fits.",
        1: "You have no lucky charm.",
        2: "You have no scroll.",
        4: "It has that enchantment already.",
        10: "None of your scrolls suits it.",
    },
)
ini(CONFIG, "cost_tips", dict.fromkeys((2, 3), "The shop sells {0%s}."))
ini(CONFIG, "cost_desc", {2: "lucky charms", 3: "scrolls"})
ini(CONFIG, "cost_goto", dict.fromkeys((2, 3), 800))
texts(42, {1301: ["The smith teaches this at level {0%d}."] * 5})
atlas_frames("zi", {187: draw.lettering("Set"), 168: draw.lettering("Remove")})

STAR_EFFECTS = {"fumochenggong": GOLD, "fumoshibai": MUTED}
sprites("uieffect/fumo/effect.xml", {name: [effects.burst(160, hue, steps=8)] for name, hue in STAR_EFFECTS.items()})
ini("newtxt/uieffect.txt", "effect", {name: f"uieffect/fumo/effect.xml,{name}" for name in STAR_EFFECTS})
particle_file(
    "ui_edit/res/big_picture/donghua/particle/baodian.plist",
    duration=0.15,
    emissionRate=500,
    life=0.6,
    speed=140,
    angleVariance=180,
    endSize=4,
    startColor=[1, 0.8, 0.3, 0.9],
    endColor=[1, 0.5, 0.1, 0],
)

script_absent("ItemGotoUI.showMainUIForm", "Where to get materials")
script_absent("ItemGotoUI.showMainUIFormByCoin", "Where to get gold")
script_opens("StrengthenSuit.show", "StrengthenMagicSuit")
script_absent("legionAndJudianInfo.showUIFormWithText", "The description")


def numbers(count):
    return range(1, count + 1)


def cost_slot(name, hidden=True):
    count = label(f"{name}_count", size=SMALL, w=CELL)
    return column(slot(f"{name}_cell"), count, name=name, gap=2, hidden=hidden)


def cost_slots(prefix, count, **options):
    return buttons((cost_slot(f"{prefix}{number}") for number in numbers(count)), gap=12, **options)


def coins(name=""):
    return image(name, item_shape("coins", 28))


def priced_button(name, caption):
    """The group that has a button and its price. The game moves the price sideways."""
    price = at(80, 0, label("hfs1", w=130, h=30))
    action = at(0, 0, button(name, caption, "primary", w=170), "bottom")
    return canvas("an1", at(46, 0, coins("fhan1")), price, action, w=200, h=78)


def dot(number, count_name):
    return badge(f"xbt{number}", label(count_name, size=SMALL, w=20, h=20), size=20, hidden=True)


def gem_list(**size):
    def sheet(number):
        cells = (canvas(str(cell), w=CELL, h=CELL) for cell in numbers(16))
        return embed(str(number), grid(4, cells, gap=GAP), w=4 * (CELL + GAP), h=4 * (CELL + GAP), pad=GAP // 2)

    return scroll("llj1", map(sheet, numbers(4)), gap=0, w=4 * (CELL + GAP), **size)


@layout("qianghua/ui_zhuangbei_k.gui.xml")
def menu():
    tabs = {"jinglian": "Refine", "jinhua": "Evolve", "xiangqian": "Set gems", "hecheng": "Compose", "fumo": "Enchant"}
    return tabbed("Smithy", tabs, at(236, 54, dot(1, "jb2")))


# The four tabs that share a layout

WORN_WIDTH, WORN_HEIGHT = 304, 5 * (CELL + GAP) - GAP


def worn_cells(name, prefix, hidden=False):
    def cell(number):
        x, y = (number > 5) * (WORN_WIDTH - CELL), (number - 1) % 5 * (CELL + GAP)
        return at(x, y, slot(f"{prefix}{number}")), at(x + CELL - 20, y, dot(number, f"jb{2 * number}"))

    return at(0, 0, canvas(name, map(cell, numbers(10)), w=WORN_WIDTH, h=WORN_HEIGHT, hidden=hidden))


def roles():
    portrait_holder = at(0, 0, canvas("xtxx", w=CELL, h=CELL))
    entry = canvas(
        "ccf", toggle("txbq", w=CELL, h=CELL), portrait_holder, at(0, 0, dot(1, "jb2"), "top right"), w=CELL, h=CELL
    )
    return scroll("ggfk", entry, w=CELL + 4)


def wearer():
    who = column(heading("Name", "sz1"), label("sz2", align="centre", size=SMALL), w=WORN_WIDTH - 2 * CELL, gap=2)
    stage = at(0, 90, image("dw", w=WORN_WIDTH - 2 * CELL, h=280), "top")
    worn = worn_cells("xnk", "itemshow"), worn_cells("xnk2", "item", hidden=True)
    return column(
        canvas("wearer", stage, at(0, 0, who, "top"), worn, w=WORN_WIDTH, h=WORN_HEIGHT),
        row(stat("Level", "sz4"), text("Score"), label("sz5", w=130, h=28)),
        row(coins(), label("sz_jb")),
        w=WORN_WIDTH,
    )


def refining():
    quick = column(space(), button("ksqh1", "Refine fully", w=170), h=78)
    price = column(divider("ll"), cost_slots("wpk", 4), buttons(priced_button("jinghuabtn", "Refine"), quick))
    return panel("nk1", canvas("k1"), canvas("k2", price, grows=WIDE))


def finished():
    """For a piece at its highest level, or in its final form."""
    return panel(
        "nk2",
        at(10, 10, canvas("k3", w=440, h=280)),
        at(0, 30, slot("uy1"), "top"),
        at(0, 110, label("uy4", align="centre", w=400), "top"),
        at(120, 160, canvas("shgxz", w=300, h=150)),
        at(0, 330, divider("ms2", w=400), "top"),
        at(0, 350, label("ms1", align="centre", colour=GOLD, w=440), "top"),
    )


def evolving():
    forms = (
        at(90, 16, slot("hj1")),
        at(0, 36, image("", arrow("right")), "top"),
        at(90, 16, slot("hjr2"), "top right"),
        at(10, 92, label("gfc1", align="centre", w=232, size=SMALL)),
        at(10, 92, label("gfc2", align="centre", w=232, size=SMALL), "top right"),
    )
    return panel(
        "nk3",
        forms,
        space(110),
        canvas("qhxms"),
        label("jlyq", align="centre"),
        cost_slots("kw", 4),
        buttons(priced_button("fh1", "Evolve")),
        at(0, 0, canvas("k4", w=1, h=1)),
    )


def inlaying():
    holes = row(space(6), (slot(f"hbs{number or ''}") for number in range(4)), name="k8", gap=HOLE_GAP)
    return panel(
        "nk4",
        canvas("k6", h=96),
        holes,
        label("ms6", "The gems give", colour=MUTED),
        canvas("k7"),
        at(0, 14, button("chax", "Remove all", w=170), "bottom"),
    )


def enchanted_piece():
    facts = stat("Stars", "fmms3", caption_width=130, h=30), stat("Enchantment", "fmms4", caption_width=130)
    return row(slot("fmk"), column(label("fmms1", "Name"), facts, grows=WIDE, gap=0), name="ffm", gap=16)


def enchanting():
    hints = ("This piece has no enchantment.", "A scroll gives it one,", "and stars make that stronger.")
    return panel(
        "nk5",
        enchanted_piece(),
        space(50),
        (label(f"fmts{number}", hint, align="centre", colour=MUTED) for number, hint in enumerate(hints, 1)),
        at(50, 14, button("fman1", "Add a star", "primary", w=170), "bottom left"),
        at(50, 14, button("fman3", "Add a star", w=170), "bottom left"),
        at(50, 14, button("fman2", "Enchant it", "primary", w=170), "bottom right"),
    )


@layout("qianghua/ui_zhuangbei_jinglian1.gui.xml")
def smithy():
    panels = stack(refining(), finished(), evolving(), inlaying(), enchanting(), grows=BOTH)
    return page(
        row(roles(), wearer(), panels, align="start", h=478), at(24, -50, button("fmt", "Sets", h=40), "top right")
    )


def overlay(child):
    """A tap beside the child reaches the root."""
    return root(child, w=960, h=640, modal=True)


@layout("qianghua/ui_baoshi_fujian.gui.xml")
def gem_bag():
    return overlay(at(452, 322, card("nk", gem_list(h=3 * (CELL + GAP)), frame=theme.TOOLTIP, touch=True, w=328)))


@layout("qianghua/ui_zhuangbei_hecheng.gui.xml")
def composing():
    def product(cell, name):
        return space(20), buttons(slot(cell)), label(name, align="centre")

    fast = column(space(), button("pll", "Compose all", w=170), h=78)
    recipe = panel(
        "nk1",
        product("wp3", "bsmz"),
        buttons(image("", arrow("up"))),
        cost_slots("wpk", 3),
        space(),
        buttons(priced_button("fh1", "Compose one"), fast),
        hidden=True,
    )
    best = panel("nk3", product("wp10", "bsmz10"), heading("No gem is finer."), hidden=True)
    return page(row(panel("", gem_list(), w=4 * (CELL + GAP) + 20), stack(recipe, best, grows=BOTH), h=478))


# Stars and scrolls


def picked(slot_name, caption):
    return stack(cost_slot(slot_name), button("xc4", caption, w=CELL + 16, h=CELL, size=SMALL))


@layout("qianghua/ui_zhuangbei_fumo.gui.xml")
def stars():
    lit = emblem("sparkles", 44)
    looks = {"dw": draw.faded(draw.greyed(lit), 0.4), "dx": lit}
    slots = [at(54 + 60 * n, 0, image(f"{name}{n}", look)) for name, look in looks.items() for n in numbers(5)]

    def offer(suffix, price, look):
        actions = stack(button(f"jns{suffix}", "Try", look, w=170), button(f"jnsj{suffix}", "Next tier", look, w=170))
        return buttons(coins(), label(price, w=110), actions, name=f"ksnk{suffix}", hidden=True)

    return window(
        "Stars",
        enchanted_piece(),
        panel("ga", h=76),
        canvas("xk", slots, w=512, h=48),
        row(cost_slots("clk", 3), picked("glclk", "Charm"), space(40), align="start"),
        buttons(text("Chance", name="cgl1"), label("cgl2", w=80, colour=GOOD)),
        stack(offer("", "tlsl1", "primary"), offer("1", "tlsl2", "plain"), heading("All stars", "msmax", hidden=True)),
        w=560,
    )


@layout("qianghua/ui_zhuangbei_fumo1.gui.xml")
def scrolls():
    offer = buttons(coins(), label("tlsl1", w=110), button("jnsj", "Apply", "primary", w=170), name="ksnk")
    return window(
        "Enchantment",
        enchanted_piece(),
        row(panel("sxd1", h=110), image("jt", arrow("right")), panel("sxd2", h=110)),
        label("fmts1", "This will be its first enchantment.", align="centre", colour=MUTED),
        row(picked("clk1", "Scroll"), panel("bn1", h=110)),
        stack(offer, label("ksnk1", "Choose a scroll.", align="centre", colour=MUTED)),
        w=560,
    )


@layout("qianghua/ui_zhuangbei_fumo3.gui.xml")
def choices():
    parts = slot("tx"), canvas("nk1", w=200, h=100), canvas("dfv", w=40, h=24), button("bt", "Use", w=80)
    line = embed("1", card("", row(parts)), w=440)
    return overlay(at(104, 140, card("nk", scroll("hd", line), frame=theme.TOOLTIP, touch=True, w=460, h=360)))


@layout("qianghua/ui_zhuangbei_fumo2.gui.xml")
def suits():
    bonus = row(label("ms6", align="right"), text("to the score)", colour="#ffff00"), name="nk2", gap=4)
    state = stack(label("ms3", "Incomplete", colour=MUTED, align="right"), bonus, w=220)
    line = embed("1", card("", row(label("ms1"), label("ms2", w=60), state, button("ms4", "?"))), w=590)
    return window("Sets of enchantments", panel("", scroll("gdk", line), h=320), w=660)


# Alchemy

texts(39, {1: ["You have made gold", "\u00a0from diamonds", "{0%d} of {1%d} uses left", "That was all for today."]})


@layout("lianjin/ui_lianjin.gui.xml")
def alchemy():
    def result(name, *children):
        return at(0, 90, card(name, *children, frame=theme.TOOLTIP, touch=True, hidden=True, w=380, h=130), "top")

    multipliers = (image(name, draw.lettering(f"× {n}", 44)) for name, n in {"y4": 2, "y5": 5, "y6": 10}.items())
    price = buttons(image("fhan", item_shape("diamond", 28)), label("hfs", w=60), gap=6)
    offers = {"py": "Free", "fh": "Transmute", "py1": "More uses"}
    return window(
        "Alchemy",
        image("dt", medallion("flames", 140), w=432, h=200, touch=True),
        label("df1", align="centre"),
        stack(price, canvas("k2", label("g3", align="centre", colour=MUTED), grows=WIDE, hidden=True), grows=WIDE),
        buttons(stack(button(name, caption, "primary", w=170) for name, caption in offers.items()), name="an"),
        row(stat("Gold", "sz"), stat("Diamonds", "sz0")),
        result("k1", label("g1", align="centre"), heading("", "g2", size=LARGE)),
        result("k4", buttons(stack(multipliers)), heading("", "y2", size=LARGE)),
        w=480,
    )
