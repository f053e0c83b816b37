"""The book of dungeons and its windows, the result, the reward cards and the companions' panel."""

from sample.content.kit import *
from sample.looks import HERO_FACES, HERO_PORTRAITS, MercenaryLook

texts(
    20,
    {
        601: "Nobody",
        605: "+{0%d} in {1%s}",
        607: ["First clear {0%s}", "Enter", "Mop up"],
        615: "<f size='22'><f>This run costs\u00a0</f>{0%s}</f>",
        618: ["You have no runs left today.", "it on Normal", "it on Hard"],
        624: ["Level {0%d}", "Mopping up: {0%s}", "<f size='22'>This card is free.</f>"],
        627: ["<f size='22'><f>The next card costs\u00a0</f>{0%s}<f>{1%d}</f></f>", "Element: {0%s}", "+{0%d}% damage"],
        631: ["Leave without turning a card?", "First clear"],
        634: ["{0%s}: {1%d} of {2%d} runs left", "{0%d} of {1%d} runs left"],
        638: ["<f>You lack the gold. Pay\u00a0</f>{0%s}<f>?</f>", "<f size='24'>This opens at level {0%d}.</f>"],
        640: "Only {0%d} runs are left. Use those?",
        642: ["Hard opens at level 25.", "Nightmare opens at level 90.", "You lack the diamonds. Buy more?"],
        645: ["Your VIP level is too low. Raise it?", "More cards need VIP {0%d}."],
        648: "Ask {0%s} to be your friend?",
        653: "You are too tired. Buy stamina?",
        656: "You lack the stamina for that. Buy more?",
        659: ["Survived", "Fair", "Good", "Great", "Superb"],
    },
)
# The banner on arriving in a dungeon: its chapter, whose name the book leaves empty, and the difficulty.
texts(40, {103: "Chapter {0%s}{1%s}", 104: ["Normal", "Hard"]})
script_opens("UnderCityMainUICCB.showUnderCityMainUIForm", "UnderCityMainUI")

DIFFICULTIES = {"Normal": "#70c070", "Hard": "#e0a040", "Nightmare": "#e05050"}
CHAPTERS = ("The Old Roads", "The Frozen Halls")
PLACES = ("badlands", "fire_temple", "ice_palace")
CARD, COVER = (130, 180), (360, 130)

for quality, (name, colour) in enumerate(DIFFICULTIES.items()):
    atlas_frames("zi", {103 + quality: draw.lettering(name, 24, ("white", colour))})
    atlas_frames("beibao", {73 + quality: draw.outline((118, 58), 8, 2, colour, colour)})
for grade, letter in enumerate("EDCBAS"):
    atlas_frames("beibao", {30 + grade if grade else 36: draw.lettering(letter, 110)})
    if grade:
        atlas_frames("dongtai", {41 + grade if grade > 1 else 2: draw.lettering(letter, 40)})
atlas_frames("game_1", {0: item_shape("coins", 32), 3: item_shape("diamond", 32), 17: draw.lettering("EXP")})

for number, name in enumerate(CHAPTERS, 1):
    ui_picture(f"big_picture/fb_map/fbzs_{number}.png", draw.lettering(name, 28))
for number, place in enumerate(PLACES, 1):
    picture(f"dungeon/{number}.png", backdrop(place, (COVER[0] - 8, COVER[1] - 8), 0.8))
for back, colour in {5: "#2c3c6c", 1: "#6c2c2c", 7: "#4c2c6c"}.items():
    plate = draw.layers(
        draw.fill(draw.box_mask(CARD, 10), colour, "#141018"), draw.outline(CARD, 10, 3, GOLD, "#6a5228")
    )
    ui_picture(f"big_picture/kp{back}.png", draw.layers(plate, emblem("question", 64)))
    ui_picture(f"big_picture/kp{back + 1}.png", plate)
for look, face in zip(MercenaryLook, ("male02", "female01", "female06"), strict=True):
    ui_picture(f"big_picture/bui/ybtx_{look:d}.png", medallion(portrait(face), 56, "#4a5068"))
# A helper who is another player has his hero's face, numbered as the pictures of heads are.
for number, hero in enumerate(HERO_PORTRAITS, 1):
    ui_picture(f"big_picture/bui/ybtx_{number}.png", medallion(portrait(HERO_FACES[hero]), 56, "#4a5068"))
ui_picture("big_picture/fb1.png", draw.glow((700, 360), "#fff0c060"))
ui_picture("big_picture/a8.png", draw.glow((260, 200), "#ffd06090"))

turning = [
    effects.still(draw.fill(draw.box_mask((width, 180), 4), "#e8dcc060")) for width in (200, 140, 60, 12, 60, 140)
]
sprites("vista2d/effect/book/output/effect.xml.bin", {"effect": [turning, effects.ripple(200, GOLD)]})
sprites("uieffect/effect_fanpai01/output/effect.xml", {"fanpai01": [effects.burst(160, GOLD)]})

PAGE = 860, 440


def list_page():
    cover = button("fnk", look="card", w=COVER[0], h=COVER[1])
    running = row(text("Mop-up", name="sdz"), text("ends in", name="sy"), label("sysj", w=90), w=300)
    entry = embed(
        "1",
        cover,
        row(label("fbmz", "Name"), label("tswz", colour=BAD, align="right", w=190), w=COVER[0]),
        at(10, 96, running),
        at(8, 8, image("nd", w=44, h=44), "top right"),
    )
    arrows = buttons(
        button("left", face=arrow("left"), w=48, h=40),
        label("ys", "1/1", align="centre", w=80),
        button("right", face=arrow("right"), w=48, h=40),
    )
    return canvas(
        "left_bg",
        row(space(), image("title", w=300, h=36), space()),
        scroll("xnk", entry),
        arrows,
        w=PAGE[0],
        h=PAGE[1],
    )


def detail_page():
    stamina = row(
        text("Stamina"),
        stack(gauge("exp", w=220), label("sj2", align="centre", w=220)),
        label("sj"),
        button("hbt", "Buy", w=90),
    )
    idle = canvas(
        "kj1",
        stamina,
        row(stat("Each run costs", "ncf1"), label("csms", align="right")),
        canvas(
            "actions",
            at(120, 0, button("sdfb", "Mop up", w=160)),
            at(520, 0, button("jrfb", "Enter", "primary", w=160)),
            h=52,
        ),
    )
    busy = canvas(
        "kj2",
        label("sjkk1", align="centre"),
        buttons(stat("Diamonds", "tlsl1", w=160), button("wcsd", "Finish now", "primary")),
    )
    title = row(
        heading("", "title1"),
        stack(image("ndk", w=100, h=40), image("ndms", w=100, h=40)),
        button("fbjl", "Strategy"),
        gap=20,
    )
    return canvas(
        "right_kuang",
        canvas("rnk", title, panel("", canvas("rw")), stack(idle, busy), grows=BOTH, pad=10),
        w=PAGE[0],
        h=PAGE[1],
    )


@layout("fuben/ui_fb_kuang.gui.xml")
def book():
    tabs = buttons((toggle(f"hnd{number}", name, w=150) for number, name in enumerate(DIFFICULTIES, 1)), gap=6)
    pages = canvas("nk", list_page(), at(PAGE[0], 0, detail_page()), w=PAGE[0], h=PAGE[1])
    effects_over = [at(0, 0, canvas(name, w=PAGE[0], h=PAGE[1])) for name in ("book", "ef")]
    return window("Dungeons", tabs, canvas("view", pages, effects_over, clip=True, gap=0), **FULL)


@layout("fuben/ui_fb_jinru.gui.xml")
def entry_and_mop_up():
    helper = row(text("Helper:", name="tx1"), label("tx2", colour=GOLD), name="tgk", w=520, hidden=True)
    runs = row(button("tx6", "Runs", w=90), entry("mzsrk", w=100), button("btfw", "Most", w=90), name="tgk1", w=520)
    awards = row(label("rwjl", "Reward", w=120), name="jl", w=560, h=36)
    difficulty = stack(image("ndk", w=100, h=40), image("fbnd", w=100, h=40))
    start = stack(button("ksfb", "Enter", "primary", w=160), button("ksfb1", "Mop up", "primary", w=160))
    middle = canvas(
        "middle", at(230, 12, difficulty), at(0, 70, awards), at(0, 120, helper), at(0, 120, runs), w=560, h=170
    )
    return window("", middle, row(stat("Stamina", "tlsl1"), start), title_name="bt")


@layout("fuben/ui_fb_sd.gui.xml")
def run_count():
    count = row(entry("mzsrk", w=120), button("bt", "Most", w=90))
    return window("Runs", count, stat("Stamina", "tls"), buttons(button("titleshow", "OK", "primary")), w=400)


@layout("fuben/ui_buchongtili1.gui.xml")
def top_up():
    def gift(number, claim, words):
        taken = image(f"thm{number}", draw.lettering("Claimed", 20))
        # Over the state while the meal is not to be had: outside its hours it is not ready. It is drawn as a button
        # that cannot be pressed, so that it reads as the meal's state and not as a choice beside "Claim".
        closed = button(f"hss{number}", "Not served", face=theme.BUTTON_DISABLED, colour=MUTED, w=110, h=44)
        return row(
            label(words),
            stack(image(f"tllm{number}", draw.lettering("Ready", 20)), taken, closed),
            button(claim, "Claim", w=100),
        )

    return window(
        "Stamina",
        stack(gauge("exp1"), label("sj2", align="centre")),
        row(stat("Buy", "tx2"), stat("Diamonds", "tlsl1"), stat("Times left", "tx4")),
        # The countdowns share the buttons' row: the game hides them at the most stamina, which leaves no empty band.
        row(
            buttons(button("ksfb", "Buy", "primary"), button("ksfb1", "Raise VIP"), justify="start"),
            row(stat("Next point in", "tx6", w=96), stat("Full in", "tx8", w=96), name="djsk", justify="end", gap=16),
        ),
        canvas("hnk", divider(), gift(1, "ksfb3", "tla2"), gift(2, "ksfb2", "tla3")),
        # As wide as the book's page, whose words it covers whole when it opens over them rather than cutting them at
        # its sides, as the dungeon's description would read "The de".
        w=840,
    )


@layout("fuben/ui_dllb.gui.xml")
def strategy():
    def mark(name):
        return canvas(name, w=40, h=40)

    elements = row(
        mark("ys3"),
        label("sx", w=170),
        mark("ys1"),
        label("ysms", w=70),
        text("beats"),
        mark("ys2"),
        label("ysms1", w=70),
        label("shms"),
        name="k1",
    )
    award = embed("1", button("k1", look="card", w=340, h=84, inside=[row(slot("1"), label("2", w=220), pad=6)]))
    member = embed("a1", row(canvas("tx", w=64, h=64), column(label("xx", w=150), label("xx1", colour=MUTED, w=150))))
    awards = scroll("k3", award, h=130)
    return window(
        "Strategy",
        elements,
        heading("Finds"),
        awards,
        space(44),
        heading("Take along"),
        canvas("k4", member, h=70),
        w=760,
    )


@layout("fuben/ui_tg.gui.xml")
def result():
    def line(number, *children):
        return canvas(f"canvas{number}", row(*children), h=44)

    diamonds = row(image("jl2", item_shape("diamond", 28)), label("jl4", w=60), w=110)
    return popup(
        heading("Cleared"),
        line(1, stat("Longest combo", "zdlj1")),
        line(2, stat("Time", "tgsj1")),
        line(3, stat("EXP", "jl5"), stat("Gold", "jl6"), diamonds),
        line(4, stat("Grade", "tgpf1")),
        at(40, 30, stack(image("dk", w=130, h=130), image("pf", w=130, h=130)), "top right"),
        touch=True,
        w=560,
    )


@layout("fuben/ui_fb_fanpai.gui.xml")
def cards():
    foot = row(stat("Seconds left", "djs1"), button("titleshow", "Leave", "primary"))
    return window("Pick a card", canvas("nk2", w=480, h=410), canvas("xyc", h=32), foot, close=None)


@layout("kuang/ui_zhujiemian_fuben.gui.xml")
def companions():
    def head(frame, name, level, bar):
        lines = column(
            row(label(name, size=16, w=100), label(level, size=16, w=30)),
            image(bar, theme.GAUGES["green"], w=130, h=10),
            gap=2,
        )
        return card(frame, at(70, 14, lines), w=210, h=76, touch=True)

    return hud(
        "top left", at(4, 0, head("hb", "hbmz", "dengji1", "xue3")), at(4, 80, head("hb1", "hbmz1", "dengji2", "xue4"))
    )
