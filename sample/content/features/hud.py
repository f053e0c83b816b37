"""The heads-up display: portraits, the target frame, the top icons, banners and warnings."""

from PIL import ImageFilter

from sample.content.kit import *

texts(20, {669: "{0%s} is dead."})
texts(40, {108: "holds this land", 700: "That is only a player's likeness."})

BUI = "big_picture/bui/"
# High enough for the figures of hit points to be read on the smallest screen.
BAR = (180, 18)
LAYER_COLOURS = ("#d03a2c", "#e07b28", "#dba12e", "#4caa3c", "#2f7be0", "#9550d8")


def bar_fill(size, colour):
    return draw.fill(draw.box_mask(size, 3), draw.mix(colour, "white", 0.35), colour, draw.mix(colour, "black", 0.4))


def track(width, *children):
    """A sunk track. The game puts its bar behind the children, so they get a canvas of their own."""
    inner = canvas("", (at(0, 0, child) for child in children), w=width, h=BAR[1])
    return canvas("", at(2, 2, inner), w=width + 4, h=BAR[1] + 4, frame=stretched(bar_fill((64, 18), "#1a1418")))


def hit_points(name, width):
    return label(name, size=SMALL, align="centre", w=width, h=BAR[1])


def head(name, size, rim="#2b2433"):
    return image("", medallion(None, size + 8, rim), inside=[at(4, 4, image(name, w=size, h=size))])


def level(name):
    return image(
        "", medallion(None, 32), inside=[at(0, 0, label(name, size=14, colour=GOLD, align="centre", w=32, h=32))]
    )


def element():
    return canvas("xk", image("sxx", w=28, h=28), w=28, h=28)


def dot(name, number=None):
    return badge(name, number and label(number, w=8, h=8), size=16, hidden=True)


# The hero and its mercenary

ui_picture(BUI + "zjm_2.png", bar_fill(BAR, "#4caa3c"))
ui_picture(BUI + "zjm_4.png", bar_fill(BAR, "#d03a2c"))
ui_picture(BUI + "zjm_38.png", draw.gradient((48, 12), "#3a3028", "#120d0a"))
ui_picture(BUI + "zjm_37.png", draw.gradient((48, 12), "#ffe9a0", "#c88a1e"))
atlas_frames("game_1", {19: draw.layers(draw.blank((48, 12)), (draw.blank((48, 1), "#8a6630"), 0, 11))})


def low_health(still_name, pulsing_name, size):
    return [
        image(still_name, draw.ring(size, 3, "#d03a2c"), hidden=True),
        image(pulsing_name, draw.fill(draw.disc_mask(size), "#ff302070"), hidden=True),
    ]


@layout("kuang/ui_zhujiemian.gui.xml")
def portraits():
    content = canvas(
        "tm",
        at(26, 4, label("mingzi", w=156, h=26)),
        at(184, 3, element()),
        at(26, 34, track(BAR[0], image("xue", w=BAR[0], h=BAR[1]), hit_points("xue1", BAR[0]))),
        w=220,
        h=60,
        frame=theme.GLASS,
    )
    mercenary = canvas(
        "hb",
        at(0, 0, head("hbtouxiang", 56)),
        (at(0, 0, mark) for mark in low_health("xjs2", "xjs4", 64)),
        at(12, 10, image("swt", emblem("skull", 40), hidden=True)),
        at(68, 0, label("hbmz", size=SMALL, w=110, h=20)),
        at(68, 22, track(100, image("xue3", w=100, h=BAR[1]))),
        at(80, 46, label("djs", size=SMALL, colour=BAD, w=90, h=20)),
        at(44, 36, level("dengji1")),
        w=180,
        h=68,
        touch=True,
    )
    return hud(
        "top left",
        at(88, 12, content),
        at(4, 2, head("touxiang", 96)),
        (at(4, 2, mark) for mark in low_health("xjs1", "xjs3", 104)),
        at(80, 74, level("dengji")),
        at(4, 2, canvas("nk2", w=104, h=104, touch=True)),
        at(10, 6, dot("xbt1")),
        at(8, 110, mercenary),
        w=312,
        h=180,
    )


# Its target

# Any other unit, an NPC, a monster, and a herb or a chest to gather.
heads = (
    medallion("skull", 64, "#5a1414"),
    medallion("book", 64),
    medallion("swords", 64),
    medallion("hand", 64, "#1f3a24"),
)
for number, face in enumerate(heads, 1):
    ui_picture(f"{BUI}npctx_{number}.png", face)


def layer(name, colour, width):
    return image(name, stretched(bar_fill((64, BAR[1]), colour)), w=width, h=BAR[1])


@layout("kuang/ui_zhujiemian1.gui.xml")
def target():
    names = ("xue2", "xue5", "xue6", "xue7", "xue8", "xue9")
    layers = [layer(name, colour, BAR[0]) for name, colour in zip(names, LAYER_COLOURS)]
    body = canvas(
        "tm",
        at(10, 4, label("mingzi1", w=174, h=26)),
        at(186, 3, element()),
        at(10, 34, track(BAR[0], *layers, image("xue4", w=8, h=8), hit_points("xue3", BAR[0]))),
        w=216,
        h=60,
        frame=theme.GLASS,
        touch=True,
    )
    return hud(
        "top left",
        at(324, 12, body),
        at(522, 2, head("touxiang", 72)),
        at(516, 58, level("dengji")),
        at(522, 2, canvas("tm1", w=80, h=80, touch=True)),
        w=604,
        h=92,
    )


@layout("huodong/ui_boss1.gui.xml")
def boss():
    """The game lifts the middle of this layout to the top of the screen."""
    bars = [layer(f"boss{number}", colour, 256) for number, colour in enumerate(LAYER_COLOURS, 1)]
    body = canvas(
        "nk",
        at(8, 6, level("dengji")),
        at(46, 8, label("mz", colour=BAD, w=170, h=28)),
        at(216, 8, label("szx", colour=GOLD, align="right", w=54, h=28)),
        at(10, 42, track(256, *bars)),
        w=280,
        h=70,
        frame=theme.GLASS,
        touch=True,
    )
    return hud("centre", body)


# Cast bars

picture("fonts/13.png", draw.layers(bar_fill((171, 15), "#1a1418"), draw.outline((171, 15), 4, 1, "#d9a94a")))
for fill_name, tip_name, colour in (("12", "14", "#dba12e"), ("16", "15", "#2f7be0"), ("17", "18", "#9550d8")):
    picture(f"fonts/{fill_name}.png", bar_fill((163, 9), colour))
    picture(f"fonts/{tip_name}.png", draw.glow(24, draw.mix(colour, "white", 0.6)))
picture("fonts/k1.png", draw.glow((220, 48), "#ff4030"))
picture("fonts/k2.png", bar_fill((163, 9), "#d03a2c"))
picture("fonts/k3.png", draw.glow(24, "#ffb0a0"))
picture("fonts/sl.png", bar_fill((12, 64), "#7fb8f5"))


# The top icons, in two rows of four places. A place is shared by icons that do not show together: the automatic fight,
# which a field shows with the daily tasks and the way home, stands below them, where a city shows the forge, and clear
# of a dungeon's clock beside the top row.

ICONS = {
    1: (3, "book", "Daily", dot("xbt2", "jb4")),
    2: (2, "skull", "Dungeons", dot("xbt6", "jb12")),
    3: (1, "sparkles", "Events", dot("xbt3", "jb6")),
    5: (0, "head", "Ranks", None),
    6: (7, "fist", "Forge", dot("xbt1", "jb2")),
    7: (6, "storm", "Tower", dot("xbt4", "jb8")),
    14: (5, "pulse", "Stamina", dot("xbt7")),
    16: (4, "chest", "Board", None),
    8: (2, "teleport", "Town", None),
    9: (2, "run", "Leave", None),
    10: (7, "swords", "Auto", None),
    11: (7, "hand", "Stop", None),
    12: (7, "head", "Ranks", None),
    13: (0, "flames", "Boss", None),
    15: (5, "crystals", "Altar", None),
    4: (4, "question", "", None),
}


def captioned(symbol, caption):
    words = draw.lettering(caption or " ", 11)
    return draw.layers(
        draw.blank((56, 62)), (medallion(symbol, 50), 3, 0), (words, (56 - words.width) // 2, 62 - words.height)
    )


@layout("kuang/ui_zhujiemian_huodong.gui.xml")
def top_icons():
    def icon_at(number, place, symbol, caption, mark):
        face = button(f"bt{number}", face=captioned(symbol, caption), hidden=True, inside=[mark and at(38, 0, mark)])
        return at(place % 4 * 57, 4 + place // 4 * 64, face)

    stones = canvas("nnmk", at(4, 2, image("", emblem("blood", 28))), at(38, 2, label("rym3", w=60, h=28)), w=110, h=32)
    return hud(
        "top right",
        [icon_at(number, *entry) for number, entry in ICONS.items()],
        at(114, 72, stones),
        at(0, 134, gauge("exp", "gold", w=110)),
        at(114, 134, label("txsx", size=SMALL, w=100)),
        at(0, 0, canvas("xyk", w=4, h=4)),
        w=240,
        h=164,
    )


# The banner of a map


@layout("kuang/ui_tishik.gui.xml")
def banner():
    def group(name, first, *others, flag=None):
        lines = [
            label(first, size=34, face=theme.TITLE_FACE, align="centre"),
            *(label(o, align="centre") for o in others),
        ]
        return at(0, 8, canvas(name, lines, flag, gap=0, w=480, h=104))

    # The shade lies dark under every line of the banner, down to a hard chapter's difficulty in red, and fades only at
    # its edges: a spot that faded from its middle left the last lines on the bare ground, light stone in a dungeon.
    shade = draw.fill(draw.box_mask((480, 120), 40, inset=6).filter(ImageFilter.GaussianBlur(8)), "#000000e0")
    body = canvas(
        "nk",
        group("t1", "mz", "qy"),
        group("t2", "md", "md1", "md2"),
        group("t3", "kmd1", "kmd2", flag=at(24, 8, image("kmd", w=72, h=72))),
        group("t4", "td", "td1"),
        at(0, 0, canvas("t5", label("t6"), w=80, h=32)),
        w=480,
        h=120,
        frame=stretched(shade),
    )
    # Below the notice banner at the top (kuang/ui_tishik2.gui.xml, 116 to 170), so that a notice of one line that
    # comes as the player enters a map leaves the map's name readable.
    return hud("top left", at(0, 174, body), w=480, h=294)


# Warnings

edge = draw.blank((240, 160), "#d01810")
edge.putalpha(
    draw.glow((300, 200), "white").getchannel("A").crop((30, 20, 270, 180)).point(lambda a: max(0, 190 - 5 * a))
)
picture("res://ui_edit/res/big_picture/atkwarning.png", edge)

for number, part in enumerate(("swords", "head", "chest", "hand", "run", "shield", "crystals"), 1):
    picture(f"txtimg/zjm{number}.png", emblem(part, 20, ("white", "white")))
sprites("uieffect/mainui/levelup/jineng.xml", {"unamed_Sprite": [effects.bobbing(arrow("up", 20), 4)]})
sprites("uieffect/manor/shouhuo.xml", {"gif": [effects.pulse(medallion("crystals", 40))]})
sprites("uieffect/equip_change_popup/output/paimaihang.xml", {"gif": [effects.pulse(medallion("shield", 40))]})


@layout("kuang/ui_zhujiemian_naijiu.gui.xml")
def warning_icons():
    parts = [at(slot % 4 * 21, slot // 4 * 21, image(str(slot + 1), w=20, h=20)) for slot in range(7)]
    icons = [
        image("youjian", medallion("✉", 44)),
        image("jiantou", medallion("book", 44)),
        canvas("chengshu", w=44, h=44),
        canvas("zbtx", w=44, h=44),
    ]
    unused = [*(image(name) for name in ("lb1", "jyt", "lb2")), button("yld", w=32, h=32)]
    return hud(
        "bottom",
        at(0, 0, canvas("naijiu", parts, w=88, h=44)),
        [at(88 + 44 * place, 0, icon) for place, icon in enumerate(icons)],
        [at(0, 0, part) for part in unused],
        w=352,
        h=200,
    )


# Results

RESULTS = {
    "Win": ("Victory", GOLD),
    "Lose": ("Defeat", BAD),
    "QusetA": ("Quest accepted", MAGIC),
    "complete": ("Quest complete", GOOD),
    "qianghuawin": ("Success", GOLD),
    "qianghualose": ("Failure", MUTED),
}
for name, (words, colour) in RESULTS.items():
    # The shade is no larger than the words need: the whole picture is what passes over the screen, and the banner of
    # the map and the names of the world wait for it.
    lettering = draw.lettering(words, 56, ("white", colour), theme.TITLE_FONT)
    sign = draw.layers(draw.glow((lettering.width + 48, lettering.height + 32), "#000000e0"), lettering)
    builder.scene(
        name,
        builder.sprite(id="sign", image=sign, position=("50%", "66%")),
        builder.sequence(
            "play",
            builder.track("sign", "scale", {0: 0, 0.3: 1}, ease="backOut"),
            builder.track("sign", "opacity", {1.2: 255, 1.6: 0}),
        ),
        autoplay="play",
    )
sprites("vista2d/effect/effect_sunshine/output/effect.xml.bin", {"sunshine": [effects.burst(190, GOLD, 12)]})
atlas_frames("zi_1", {91: draw.lettering("Contributed", 24), 92: draw.lettering("Skill raised", 24)})

# Screens behind the icons and the main menu that exist only as scripts.
script_absent("RankListMainUI2.showRankListMainUIForm", "Rankings")
script_absent("TrialTowerMainUI.showMainUIForm", "The trial tower")
script_absent("bossRaid.showBossRaidUIForm", "The world boss")
