"""Item cells, the item detail, the bag, the warehouse and the notices of gains."""

from sample.content.kit import *
from sample.looks import quality_paint

CELL, GAP = 72, 6
BUI = "big_picture/bui/"
CONFIG = "newtxt/item.ini"

# Cells


def rim(colour, thickness=3):
    return draw.outline((CELL, CELL), 8, thickness, colour, colour)


def socket(*marks):
    return draw.layers(draw.fill(draw.box_mask((CELL, CELL), 8), "#0c0a0e", "#1c171e"), rim("#4a4036", 1), *marks)


DULL = ("#6a6258", "#3c362f")
atlas_frames(
    "beibao",
    {
        1: socket(),
        3: socket(draw.lettering("×", 30, DULL)),
        6: draw.blank((96, 2), "#6a5228"),
        8: item_shape("coins", 28),
        24: draw.lettering("Stored"),
        90: rim("#fff2c4"),
        97: socket(draw.lettering("+", 44)),
        98: socket(draw.lettering("+", 44, DULL)),
        128: item_icon("key", 24),
        143: rim("#60e070", 4),
    },
)
atlas_frames("game_1", {33: draw.outline((192, 21), 6, 2, "#d8c08a", "#6a5228"), 101: emblem("swords", 24)})
# The rims of the qualities from the blue on, in the colours of their names.
for number, colour in enumerate((*map(quality_paint, range(2, 6)), "#ff2020"), 1):
    ui_picture(f"{BUI}pz{number}.png", rim(colour))
for number, colour in enumerate(("#e04040", "#4080ff", "#40c060", "#f0d040"), 1):
    ui_picture(f"{BUI}bspz_{number}.png", rim(colour, 10))
ui_picture(BUI + "zjm_44.png", draw.fill(draw.box_mask((192, 21), 6, inset=2), "#e8b04a", "#8a5514"))
# The cell lays the mark 4 px left of and 2 px above its corner, so the picture's clear margin keeps the word inside.
NEW_MARK = draw.lettering("New", 18, ("#b0ffb0", "#30b040"))
ui_picture(
    "big_picture/new.png",
    draw.layers(draw.blank((NEW_MARK.width + 8, NEW_MARK.height + 5)), (NEW_MARK, 7, 4)),
)
ui_picture("big_picture/new1.png", draw.lettering("*", 26))

GREEN_DIGITS = ("#c0ffb0", "#40c040")
picture("fonts/itemnum.png", draw.digit_strip((15, 22)))
picture("fonts/refinelv.png", draw.digit_strip((15, 22), GREEN_DIGITS, "+0123456789"))
picture("fonts/smeltnum.png", draw.digit_strip((15, 22), GREEN_DIGITS, "+0123456789"))
picture("fonts/lv.png", draw.layers(draw.blank((34, 20)), draw.lettering("Lv", 18)))
picture("num/starlv.png", draw.digit_strip((15, 21), ("#fff2b0", "#f09828")))

# Texts

CAPTIONS = {
    0: "Take off",
    1: "Equip",
    26: "Buy",
    33: "Claim",
    37: "Go",
    38: "Train",
    39: "Open",
    72: "Exchange",
    73: "Use",
    74: "Store",
    75: "Take out",
    76: "Show",
    77: "Sell",
    82: "To bag",
    85: "To manor",
    86: "Go",
    88: "Smelt",
}
atlas_frames("dongtai", {frame: draw.lettering(caption) for frame, caption in CAPTIONS.items()})
atlas_frames("zi", {109: draw.lettering("Go")})

texts(0, {85: " ×", 141: ["Buy", "Not now"]})
texts(1, {16: "damaged", 21: ["Consumable", "Gem", "Material", "Quest item", "Other"], 62: "Cool-down", 149: "Recipe"})
# A recipe's materials: what it makes (a piece of that strength or better), what it takes and its fee.
texts(1, {158: ["It takes:", " or better", "Fee:\u00a0"]})
texts(3, {10: ["Strength", "Skill", "Speed", "Endurance"]})
texts(3, {125: ["It holds:", "Use it to charge it.", "Each use adds {0%d}."]})
texts(
    4,
    {
        1: [
            "<f>Buy\u00a0</f>{0%s}<f>\u00a0for\u00a0</f>{1%s}<f>?</f>",
            "<f>Buy {0%d} ×\u00a0</f>{1%s}<f>\u00a0for\u00a0</f>{2%s}<f>?</f>",
        ]
    },
)
texts(5, {59: "You can only do that in town."})
texts(6, {74: "This slot is not open yet.", 95: "Recipe", 81: "Throw away {0%s}\u00a0<f {1%s}>{2%s}</f><f>?</f>"})
texts(22, {36: "You wear no {0%s}."})
texts(
    36,
    {1: ["Buy this?", "<f>Sell {0%d} ×\u00a0</f>{1%s}<f>\u00a0for\u00a0</f>{2%s}<f>?</f>", "Exchange for this?"]},
)
texts(47, {2: "/{0%d}", 21: "Fully grown"})

ini(CONFIG, "arrow", {"up": "+", "down": "-"})
ini(CONFIG, "btn_text", {12: "Try on", 13: "Take off"})
ini(CONFIG, "attr", {1: "Strength", 2: "Skill", 3: "Defence", 4: "Critical hits", 104: "Attack", 106: "Health"})
ini(CONFIG, "slot_type", dict(enumerate(("Red socket", "Blue socket", "Green socket", "Yellow socket"), 1)))
ini(CONFIG, "gemsub_slot", dict(enumerate(("red", "blue", "green", "yellow"), 1)))
ini(
    CONFIG,
    "item_subtype",
    dict(enumerate(("Red gem", "Blue gem", "Green gem", "Yellow gem"), 1))
    | {21: "Lucky charm", 22: "Enchantment scroll", 50: "Fashion", 51: "Mount"},
)
ini(CONFIG, "exchange", {0: "Needs:\u00a0", 1: "Floor:", 2: "Rank:"})
ini(CONFIG, "mercenaryequip", {0: "Locked", 2: "Effect", 3: "Next level", 4: "Mercenary gear"})
ini(CONFIG, "strengthen", {19: "none", 20: "Stars: {0%s}", 21: "Enchantment: {0%s}", 22: "\u00a0of 9"})
ini(
    CONFIG,
    "des_text",
    dict(enumerate(("Level", "Gear score", "Class", "For", "Strengthened", "men", "women", "Time left", "expired"), 1))
    | {10: "several", 12: "Strengthening", 14: "Fits a {0%s} socket", 15: "Gear score +{0%d}", 16: "When set:"}
    | {17: "You have more room.", 18: "Enchants with:"},
)
LIMITS = ("One is the least.", "You have no more.", "That is all you have.")
ini(CONFIG, "warning", {5: "Type a number."} | dict(enumerate(LIMITS, 6)) | dict(enumerate(LIMITS, 26)))

# The detail

# Beside a main window, as the bag, the card lies inside the window's page, below its title and its tabs, so that its
# edge runs through none of their words: its top is just below a tabbed window's tabs, and its foot where the page
# ends. Moved aside, it covers one side of such a page whole, the worn pieces or the bag's cells, up to the page's edge.
# Centred, its title block ends above the middle of the screen, where a question asked over the detail begins.
DETAIL_WIDTH, DETAIL_HEIGHT, BUTTON_WIDTH = 470, 481, 116
DETAIL_TOP = 119
GEAR_LINES = 36


def detail(*content, **captions):
    def side(*names):
        return stack(button(name, captions.get(name, ""), w=BUTTON_WIDTH) for name in names)

    foot = buttons(
        side("but2", "but5", "but7", "but8", "aabut2"),
        # Tall enough for a price above its caption, as a workshop's buy button shows.
        button("but1", "", "primary", w=BUTTON_WIDTH, h=76),
        side("but3", "but4"),
        gap=8,
    )
    box = card(
        "tz1", *(content or [space()]), foot, w=DETAIL_WIDTH, h=DETAIL_HEIGHT, pad=14, touch=True, frame=theme.TOOLTIP
    )
    below_the_middle = DETAIL_TOP + DETAIL_HEIGHT // 2 - 640 // 2
    return root(canvas("totalcontainers", at(0, below_the_middle, box, "centre"), touch=True, w=960, h=640), modal=True)


@layout("wupin/ui_wupin.gui.xml")
def item_detail():
    return detail(but2="Discard", but3="Dismantle", but5="Sell", but8="Strengthen")


@layout("wupin/ui_wupin1.gui.xml")
def mercenary_gear_detail():
    # The popup lists the gear's own lines, such as the level it needs, from the top of the card, behind this layout:
    # the gear's picture and name start below the room they take.
    return detail(
        space(GEAR_LINES),
        row(slot("kh1"), column(label("kh2"), row(label("kh3"), label("kh4", align="right")), grows=WIDE)),
        stack(gauge("exp"), label("exp1", align="centre"), label("rlts", "Only good for smelting", align="centre")),
        scroll("njk1"),
        but3="Lock",
        but4="Unlock",
    )


def quantity_panel(title):
    steppers = row(
        button("jh1", "-", w=56), entry("mzsrk", w=120), button("jh2", "+", w=56), button("max", "All", w=80)
    )
    return window(title, steppers, buttons(button("but1", title, "primary")))


layout("wupin/ui_shiyong.gui.xml")(lambda: quantity_panel("Use"))
layout("duihuan/ui_duihuan.gui.xml")(lambda: quantity_panel("Exchange"))


def sale(*quantity):
    return window("Sell", *quantity, stat("Gold", "sjr2"), buttons(button("an1", "Sell", "primary")), w=420)


layout("shangdian/ui_shangdian_fujian1.gui.xml")(
    lambda: sale(row(text("How many"), panel("nr", w=100, h=40), button("bt1", "All", w=80)))
)
layout("shangdian/ui_shangdian_fujian2.gui.xml")(sale)

# The bag and the warehouse


def paged_grid(pane, columns=4, page_name="{}", first_button=1, pages=4):
    """The canvas around it is where items are dropped."""
    width, height = columns * (CELL + GAP), 4 * (CELL + GAP)

    def page_of_cells(number):
        cells = (canvas(str(cell + 1), w=CELL, h=CELL) for cell in range(4 * columns))
        return embed(page_name.format(number), grid(columns, cells, gap=GAP), w=width, h=height, pad=GAP // 2)

    view = scroll(pane, map(page_of_cells, range(1, pages + 1)), horizontal=True, gap=0, w=width, h=height)
    tabs = (toggle(f"but{first_button + index}", str(index + 1), w=60, h=40) for index in range(pages))
    return canvas(f"{pane}_area", view, buttons(tabs, name=f"{pane}_pages", gap=6), w=width, touch=True)


def purse():
    return row(stat("Gold", "sz"), stat("Diamonds", "sz1"), button("zl", "Sort", w=100))


WORN_WIDTH = 410


@layout("beibao/ui_beibao.gui.xml")
def bag():
    def side(numbers):
        return column((slot(f"itemshow{number}") for number in numbers), gap=GAP)

    score = row(text("Gear score"), label("sz3", w=130, h=36), name="xnk1", touch=True)
    figure = column(image("dw", w=230, h=330), score, align="centre")
    worn = canvas("worn_area", row(side(range(1, 6)), figure, side(range(6, 11)), name="xnk"), w=WORN_WIDTH, touch=True)
    tabs = row(
        toggle("uitabview", "Bag", h=40), toggle("uitabview1", "Fashion", h=40), badge("xbt1", hidden=True), gap=6
    )
    # The purse lies under the worn pieces and the button under the cells, so that the item's detail, standing over
    # either side, covers the words on that side whole and leaves those on the other whole.
    money = row(space(16), row(stat("Gold", "sz"), stat("Diamonds", "sz1"), w=WORN_WIDTH - 34), space())
    cells = canvas("nnk", tabs, paged_grid("wk"), w=4 * (CELL + GAP))
    return page(row(worn, space(), cells, align="start"), row(money, button("zl", "Sort", w=100)))


@layout("cangku/ui_cangku.gui.xml")
def warehouse():
    stored = column(heading("Warehouse"), paged_grid("dgk", 5, "c{}", first_button=5, pages=3))
    return window("Warehouse", row(stored, space(), column(heading("Bag"), paged_grid("wk"))), space(), purse(), **FULL)


dais = draw.glow((190, 64), "#e8b04a70")
builder.scene(
    "xuanzhuan",
    builder.sprite(image=dais, position=("50%", "45%")),
    builder.node(member="stand", position=("50%", "45%")),
    builder.node(member="SBNode1", position=("50%", "45%")),
)

# Notices

NOTICE_WIDTH = 340
sprites("uieffect/effect_saoguang/output/effect.xml", {"saoguang": [effects.glint(NOTICE_WIDTH, 96, GOLD)]})


def notice(*children, h=96):
    body = card("totalcontainers", *children, w=NOTICE_WIDTH, h=h, touch=True, frame=theme.TOOLTIP, pad=12)
    return root(body, anchor="top left")


for name in ("wupinhuode", "zuojihuode"):
    layout(f"wupin/ui_{name}.gui.xml")(lambda: notice(row(slot("tb"), label("ms1", "Name"))))
for name, caption in {"zuanbihuode": "Diamonds", "chenghaohuode": "Achievement", "chenghaohuode1": "New title"}.items():
    layout(f"wupin/ui_{name}.gui.xml")(lambda caption=caption: notice(heading(caption), label("ms1", align="centre")))


@layout("wupin/ui_tishikuang.gui.xml")
def rune_notice():
    gains = grid(
        2, (row(label(f"sx{number}", w=100), label(f"tsx{number}", w=44, colour=GOOD)) for number in range(1, 5))
    )
    return notice(
        stack(
            row(icon("fw"), label("fmz"), name="k"),
            row(icon("tubiao"), label("fmz1"), name="k1"),
            canvas("k2", gains),
        )
    )
