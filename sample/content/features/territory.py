"""The player's manor."""

from sample.content.kit import *

PARTS = {
    1: ("Manor", "book"),
    2: ("Mine", "crystal"),
    3: ("Farm", "herb"),
    4: ("Pond", "turtle"),
    5: ("Exploration", "key"),
}
PLOTS = {2: ("k", "Dig now", "ice_palace"), 3: ("n", "Reap now", "badlands"), 4: ("y", "Haul now", "ice_palace")}
TITLE_FRAMES, COLLECT_FRAMES = 2800, 2810
QUALITIES = ["Plain", "Fair", "Good", "Rich", "Splendid"]

for part, (name, picture_name) in PARTS.items():
    atlas_frames("dongtai", {TITLE_FRAMES + part: draw.lettering(name, 28)})
    texts(23, {part - 1: str(TITLE_FRAMES + part), 1010 + part: name})
    ui_picture(f"big_picture/ld/ld_icon_{part}.png", medallion(item_icon(picture_name, 48), 72))

for part, (letter, caption, scene) in PLOTS.items():
    name, picture_name = PARTS[part]
    atlas_frames("dongtai", {COLLECT_FRAMES + part: draw.lettering(caption)})
    ui_picture(f"big_picture/ld/ground_{part}.png", backdrop(scene, (560, 170), 0.8))
    ui_picture(f"big_picture/ld/produce_{part}.png", medallion(item_icon(picture_name, 84), 128))
    for number in (1, 2, 3):
        ui_picture(f"big_picture/donghua/ld_{letter}{number}.png", item_icon(picture_name, 24 + 8 * number))
    topics = {
        2: f"What the {name.lower()} yields",
        6: f"big_picture/ld/ground_{part}.png",
        9: str(COLLECT_FRAMES + part),
        10: f"ui_edit/res/big_picture/ld/produce_{part}.png",
        11: "Shake the phone to collect",
    }
    texts(23, {topic * 10 + part - 1: value for topic, value in topics.items()})

texts(
    23,
    {
        74: "<f>Finish the upgrade now for\u00a0</f>{0%s}<f>{1%d}?</f>",
        1000: ["This is not open yet.", "Ready"],
        1004: "Idle",
        1006: "<f>Open this slot for\u00a0</f>{0%s}<f>{1%d}?</f>",
        1010: "Your level is too low for that.",
        1020: ["Lv {0%d}", "Warrior", "Mage", "Ranger", "Away", "Online"],
        1030: ["Nobody is out", "Somebody is back", "Exploring"],
        1039: ["Needs level {0%d}", "Takes {0%s}", "Lv", "Highest level"],
        1045: "Nothing is growing, so the help would be wasted. Take it anyway?",
        1049: [
            "-{0%d} min",
            "You have no friends to help yet.",
            "This friend has no manor.",
            "+{0%d}",
            "{0%s} (closed)",
        ],
        1061: ["Your own plots gain {0%d} minutes.", "Your friend thanks you."],
        1063: "Nothing of yours is growing, so you would gain nothing. Help anyway?",
        1101: ["Can be helped", "Nothing grows", "Helped enough", "Helped", "No helps left", "No manor", "Busy"],
        1201: ["Waiting", "Exploring", "Back home", "Explore for {0%s}"],
        1207: ["Explorations left today: {0%d}", "Found", "Lucky find"],
        1210: QUALITIES,
        1220: ["{0%d}% chance"] * len(QUALITIES),
        1301: "This building cannot grow any further.",
        1398: "Opens at level {0%d}",
        1402: "This plot is still closed.",
    },
)


def purse():
    return row(stat("Gold", "sz"), stat("Diamonds", "sz1"))


def part_card(part, closed_sign=None):
    name, picture_name = PARTS[part]
    level = row(label("cdmz4", "Level") if part == 5 else space(), label(f"dj{part}", align="centre", w=70), space())
    state = [canvas(f"msk{part}", label(f"ms{part}", align="centre"), h=30, hidden=True)]
    if closed_sign:
        state.append(
            row(
                image(f"wkq{closed_sign}", emblem("✖", 20), hidden=True),
                label(f"nkj{closed_sign}", size=16, hidden=True),
            )
        )
    face = medallion(item_icon(picture_name, 56), 84)
    return card(
        "", heading(name), button(f"k{part}", face=face, tag=part), level, stack(*state), w=190, gap=4, align="centre"
    )


@layout("lingdi/ui_ld.gui.xml")
def manor():
    parts = grid(3, part_card(1), part_card(2, closed_sign=2), part_card(3), part_card(4, closed_sign=1), part_card(5))
    helpers = column(
        row(text("Help offered"), label("td7", align="right")),
        scroll("td3", embed("td4", template("td4", label("td5"), w=210, h=48))),
        button("bt1", "Help friends", "primary"),
        button("bt2", "Visit", hidden=True),
        w=230,
    )
    return window("Manor", row(parts, helpers, grows=BOTH), purse(), **FULL)


@layout("lingdi/ui_ld_all.gui.xml")
def plot():
    return window(
        "",
        canvas("dt", image("tb", w=128, h=128), w=560, h=170, align="centre", justify="centre"),
        canvas("wzk", row(label("tex"), stat("Level", "dj1"), label("tex1", align="right", w=110))),
        stack(canvas("wzk1", h=10), canvas("tsk", h=10), label("nh1")),
        panel("nkf", at(0, 12, image("tu1", w=72, h=72)), h=96),
        canvas("an", buttons(stat("Diamonds", "hfs", "0000"), button("fh1", look="primary", w=170))),
        at(0, 0, button("fh2", "Recharge"), "bottom right"),
        title_name="bt",
    )


def price_panel(name, caption, price, action, verb):
    return canvas(name, row(stat(caption, price, "000000"), button(action, verb, "primary", w=130)), w=330)


@layout("lingdi/ui_ld1.gui.xml")
def buildings():
    names = column(
        row(label("t1", w=190), label("lv1", "Level", w=60), label("lv2", w=40), image("suo", emblem("✖", 20))),
        stack(row(label("t3", "Ready in", w=100), label("t2")), label("t4"), label("mk3")),
    )
    controls = stack(
        price_panel("an2", "Gold", "hfs2", "fh2", "Upgrade"),
        price_panel("an", "Diamonds", "hfs", "fh1", "Finish"),
        canvas("an3", button("vip1", "Open"), w=330),
        row(space(), button("tssk", "Why not?", w=130), w=330),
    )
    entry = embed("1", card("", row(image("xk", w=72, h=72), names, controls), w=850, pad=6))
    return window("Buildings", scroll("xkk", entry), purse(), **FULL)


@layout("lingdi/ui_ld_haoyou.gui.xml")
def friends():
    cells = [
        label("1", w=150),
        label("2", w=70),
        label("3", w=90),
        label("4", w=80),
        image("5", w=30, h=30),
        label("6", w=110),
        label("7", w=170),
    ]
    entry = embed("1", stack(toggle("an", look="card", w=790, h=56), row(space(4), cells, w=790, h=56)))
    return window("Help a friend", scroll("nrk", entry, w=800, h=330), stat("Helps left", "txz3"))


def exploration_slot():
    open_slot = canvas(
        "nk",
        stack(button("bt", face=medallion("✚", 96)), image("yyb", w=96, h=96)),
        row(label("ms1", "State", w=60), label("ms2")),
        row(label("ms3", "Left", w=60), label("ms4")),
        stack(
            button("titleshow", "Set out", "primary"),
            button("titleshow1", "Claim", "good"),
            canvas("an", stat("Diamonds", "hfs"), button("fh", "Call back"), align="centre"),
        ),
        align="centre",
    )
    locked_slot = canvas(
        "nk1",
        image("", medallion("✖", 96)),
        canvas("rolelevel", row(label("xcz2", "Needs level", w=120), label("rolelevel1"))),
        stat("Diamonds", "hfs1"),
        button("fh1", "Open"),
        align="centre",
    )
    return embed("1", card("", stack(open_slot, locked_slot), w=205, h=330))


@layout("lingdi/ui_ld_tanxian.gui.xml")
def exploration():
    return window("Exploration", scroll("hdk", exploration_slot(), horizontal=True, w=840, h=335), label("cs1"))


@layout("lingdi/ui_ld_tanxian5.gui.xml")
def durations():
    entry = card(
        "",
        row(slot("k"), label("ms"), stat("Gold", "hfs", "00000"), button("fh", "Go", "primary", w=100)),
        w=590,
        pad=6,
    )
    return window("For how long?", scroll("hd", embed("1", entry), w=600, h=270))


def named_slot(name, holder="k", caption="tx1", new_mark=False, w=130):
    cell = icon(holder) if holder != "k" else slot(holder)
    mark = at(0, 0, image("new1", draw.lettering("New", 16)), "top right") if new_mark else []
    return embed(name, canvas("", cell, label(caption, size=16, align="centre"), mark, w=w, gap=2, align="centre"))


@layout("lingdi/ui_ld_tanxian1.gui.xml")
def exploration_award():
    quality = embed("a1", row(label("ynx1", w=170), label("ynx2", w=170), gap=20))
    return window(
        "Back from exploring",
        buttons(named_slot("1", "bg"), named_slot("2", "bg"), gap=20),
        scroll("bbk1", quality, w=380, h=150),
        buttons(button("fh1", "OK", "primary")),
    )


def harvest(*more):
    return popup(heading("Harvest"), canvas("nk", at(0, 0, named_slot("a1")), w=470, h=104, touch=True), *more)


@layout("lingdi/ui_ld_shouhuo.gui.xml")
def rich_harvest():
    return harvest(text("And by luck"), canvas("nk1", at(0, 0, named_slot("b1")), w=470, h=104, touch=True))


@layout("lingdi/ui_ld_shouhuo2.gui.xml")
def plain_harvest():
    return harvest()


def levels(title, before, after):
    change = buttons(text("Level"), label(before, w=40, align="centre"), image("", arrow(size=22)), label(after, w=40))
    return [buttons(image(title, w=220, h=40)), change]


@layout("lingdi/ui_ld_shouhuo1.gui.xml")
def profit():
    return window(
        "At the next level",
        levels("pytitle1", "dj1", "dj3"),
        panel("mk", at(0, 0, named_slot("1", new_mark=True, w=110)), w=480, h=150),
    )


def exploration_gain():
    return buttons(slot("wfs"), label("fbc", w=70), text("Explorations"), label("jl2", w=50), label("jl3", w=60))


@layout("lingdi/ui_ld_jieguo2.gui.xml")
def exploration_profit():
    strip = row(
        button("yjt", face=arrow("left")),
        scroll("wdf", slot("dxc1"), horizontal=True, w=474, h=76),
        button("zjt", face=arrow()),
    )
    return window("At the next level", levels("bt", "ss2", "ss4"), exploration_gain(), text("May also be found"), strip)


@layout("lingdi/ui_ld_jieguo.gui.xml")
def level_up():
    yields = panel("nk", at(0, 0, named_slot("1", "tu1", "zt1", new_mark=True, w=100)), w=550, h=150)
    return window(
        "Upgraded", levels("bt", "ss2", "ss4"), yields, buttons(button("titleshow", "OK", "primary")), close=None
    )


@layout("lingdi/ui_ld_jieguo1.gui.xml")
def exploration_level_up():
    return window(
        "Upgraded", levels("bt", "ss2", "ss4"), exploration_gain(), buttons(button("titleshow", "OK", "primary"))
    )
