"""The windows in which mercenaries are commanded, trained, equipped, hired and picked."""

from sample.content.features.friends import picker
from sample.content.features.items import paged_grid
from sample.content.kit import *
from sample.looks import quality_paint

TIER_COLOURS = ("#d8d2c4", quality_paint(2), "#a040f0", "#f19c9f", "#ffd700", quality_paint(5))
"""The stars of each tier, whose blue and orange are those of an item's quality."""
UNEARNED_STAR, FIRST_STAR = 138, 132
TRAINED = ("Health", "Attack", "Defence", "Critical", "Tenacity", "Accuracy", "Dodge", "Power")

for tier, colour in enumerate(TIER_COLOURS):
    atlas_frames("beibao", {FIRST_STAR + tier: emblem("★", 20, ("#ffffff", colour))})
atlas_frames("beibao", {UNEARNED_STAR: emblem("★", 20, ("#4a4640", "#2c2a26"))})
ui_picture("big_picture/bui/pz0.png", draw.ring(84, 4, TIER_COLOURS[0]))

RANKS = {rank: f"{20 * rank + 1},{20 * rank + 20}" for rank in range(len(TIER_COLOURS))}
ini("newtxt/mercenaryconfig.ini", "mercenaryConfig", {"MAX": len(RANKS)} | RANKS)

script_opens("MercenaryTradeMainUI.showMainUIForm", "MercenaryTrade")

texts(20, {613: "Who shall sweep the dungeon?", 614: "Choose up to two."})
texts(
    42,
    {
        200: "Allies join you from level {0%d}.",
        202: "Mercenary equipment opens at level {0%d}.",
        204: "Mercenary training opens at level {0%d}.",
        2500: "Hiring mercenaries opens at level {0%d}.",
    },
)
texts(22, {32: "Who shall lead the caravan?"})
texts(23, {1036: "Who shall go exploring?", 1404: "This mercenary is out exploring."})
texts(21, {2: "Passive", 4: "Effect", 6: ["Costs {0%d} mana", "Cast in {0%s} s", "Ready every {0%s} s"]})
texts(21, {10: "Lv {0%d}", 13: ["Always on", "Instant"], 21: "Not learned", 103: "Learned"})
texts(21, {100: ['<f size="20">Unlocked</f>', '<f size="20">Needs {0%s}</f>']})
texts(
    25,
    {
        1: ["Fallen", "Busy", "Resting", "In battle", "Exploring"],
        13: ["Guarding", "Attacking"],
        20: ['<f size="18">Stays at your side.</f>', '<f size="18">Seeks out your enemies.</f>'],
        50: "This mercenary is fighting for you. Choose it anyway?",
        60: "<f><f>Revive at once for\u00a0</f>{0%s}<f>?</f></f>",
        70: "You have no mercenary yet.",
        82: [
            "A fallen mercenary cannot be chosen.",
            "Mercenaries cannot be summoned here.",
            "You cannot summon it again here. Let it rest?",
        ],
        101: ["Now", "{0%d} stars", "Power gained"],
    },
)
texts(
    38,
    {
        1: ["Dismiss this mercenary for good?", "<f>Hire for\u00a0</f>{0%s}<f>{1%d}?</f>", "VIP {0%d}"],
        4: ['<f size="18">{0%s}<f> x{1%d}</f></f>', '<f size="18" color="fff0705c">Needs level {0%d}</f>'],
        6: "Needs level {0%d}",
        8: "You lack {0%s}.",
    },
)
texts(
    47,
    {
        1: "{0%d} chosen",
        4: ['<f size="22">{0%s}to {1%s}(+{2%d})</f>', "{0%s} (+{1%s})", "+{0%d}"],
        7: ["This piece is fully grown. Smelt anyway?", "A better piece is among them. Smelt anyway?", "Lv {0%d}"],
        20: "Choose something to smelt.",
        21: "Fully grown",
    },
)


def strip():
    face = stack(toggle("txbq", look="card", w=100, h=100), canvas("xtxx", w=100, h=100))
    entry = canvas("ccf", face, at(0, 0, badge("xbt1", label("jb2", size=14)), "top right"), w=100, h=100)
    up, down = (image(name, emblem(arrow, 14), hidden=True) for name, arrow in (("jt1", "▲"), ("jt2", "▼")))
    return column(up, scroll("ggfk", entry, w=104), down, w=104, gap=0, align="centre", grows=(False, True))


def stars():
    return row(*(canvas(f"xxa{star}", w=22, h=22) for star in range(1, 11)), gap=0, justify="centre")


def figure():
    model = canvas("rw", canvas("rw1", w=220, h=150), align="centre")
    return column(heading("", "ybmz"), row(label("zy"), stat("Level", "rolelevel1")), stars(), model, w=250)


def element():
    return row(canvas("sxkk", image("sxkk1", w=48, h=48), w=48, h=48), label("yssx1"), stat("Power", "sz3", w=80))


def ratings(primaries=False):
    names = {"gj1": "Attack", "fy1": "Defence", "zm1": "Critical", "jz1": "Accuracy", "rx1": "Tenacity", "sb1": "Dodge"}
    if primaries:
        names = {"ll1": "Strength", "jq1": "Skill", "sd1": "Speed", "nl1": "Endurance"} | names
    return grid(2, *(stat(caption, name) for name, caption in names.items()))


def bar(caption, name, colour):
    return row(
        text(caption, w=70), stack(gauge(name, colour), label(name + "1", size=SMALL, align="centre"), grows=WIDE)
    )


def purse(diamonds="sz0"):
    return row(stat("Gold", "sz"), stat("Diamonds", diamonds))


TAB = 150


def tab_badge(tab, canvas_name, label_name):
    """On the top right corner of a tab, counted from 1."""
    right = tab * TAB + (tab - 1) * theme.GAP
    return at(right - 14, 0, badge(canvas_name, label(label_name, size=12, w=10, h=10), size=18, hidden=True))


@layout("yongbing/ui_yongbing_kuang.gui.xml")
def frame():
    captions = {"shuxing": "Attributes", "peiyang": "Training", "hufu": "Equipment", "jineng": "Skills"}
    tabs = [toggle(name, caption, tag=tag, w=TAB) for tag, (name, caption) in enumerate(captions.items(), 1)]
    counts = [tab_badge(2, "xbt1", "jb2"), tab_badge(3, "xbt2", "jb4")]  # training, and the slots that have opened
    return tabbed("Mercenaries", [row(*tabs, name="uimenulist"), *counts])


@layout("yongbing/ui_yongbing.gui.xml")
def attributes():
    tactics = row(stat("Tactics", "gjzt"), stack(button("jnk", "Guard", w=120), button("jnk1", "Attack", w=120)))
    fallen = canvas("an", row(label("fhsy1"), stat("Diamonds", "hfs"), button("fh", "Revive", "primary")), hidden=True)
    summon = stack(toggle("zd", "Fight / rest", w=160), button("zdds1", "Fight", w=160, hidden=True))
    values = panel(
        "",
        element(),
        bar("Health", "hp", "red"),
        bar("Exp", "exp", "green"),
        ratings(),
        tactics,
        canvas("ztms", h=26, grows=WIDE),
        fallen,
    )
    commands = column(figure(), stat("State", "zt"), summon, button("sxxq", "Details", w=160), align="centre", w=250)
    return page(row(strip(), commands, values, grows=BOTH))


def skills():
    slots = (
        embed(str(number), stack(toggle("jnq", look="card", w=92, h=92), image("tubiao", w=92, h=92)), w=92, h=92)
        for number in range(1, 9)
    )
    title = row(canvas("jn1", w=76, h=76), column(label("jnmc1", colour=GOLD), label("jndj1"), grows=WIDE))
    lines = (label(name) for name in ("xt1", "xt2", "xt3", "tx1"))
    return grid(2, *slots), panel("", title, *lines, scroll("ms1"), label("xxts1"))


@layout("yongbing/ui_yongbing_jn.gui.xml")
def skill_page():
    return page(row(strip(), *skills(), grows=BOTH))


@layout("yongbing/ui_yongbing_jineng.gui.xml")
def skill_window():
    return window("Skills", row(*skills(), grows=BOTH), **FULL)


def rank(name):
    values = (stat(caption, f"sz{number}", caption_width=100, size=SMALL) for number, caption in enumerate(TRAINED, 1))
    return embed(name, panel("", canvas("tx", w=84, h=84), stars(), *values, gap=0, align="centre"), w=320, h=345)


@layout("yongbing/ui_yongbing_peiyang.gui.xml")
def training():
    progress = stack(gauge("hp"), label("szs", size=SMALL, align="centre"), grows=WIDE)
    step = canvas("an", row(stat("Cost", "hfs"), button("fh", "Train", "primary")), w=280)
    ranks = row(rank("1"), image("jt", emblem("▶", 24)), rank("2"))
    return page(row(strip(), column(row(purse("sz1"), step), ranks, progress, grows=BOTH, gap=4), grows=BOTH))


def level_up(*more):
    backdrop_ = stack(image("dw", w=84, h=84), image("dw1", w=84, h=84), canvas("tx", w=84, h=84))
    lines = row(label("sfd1"), label("sfd2"), label("sfd3")), row(label("sfd4"), label("sfd5"))
    body = canvas(
        "nk", backdrop_, canvas("xxxk", stars()), *lines, *more, frame=theme.TOOLTIP, pad=24, w=420, align="centre"
    )
    return root(
        canvas("cover", body, w=960, h=640, touch=True, align="centre", justify="centre"), modal=True, w=960, h=640
    )


@layout("yongbing/ui_yongbing_peiyang2.gui.xml")
def level_up_plain():
    return level_up()


@layout("yongbing/ui_yongbing_peiyang3.gui.xml")
def level_up_with_skill():
    return level_up(row(canvas("jn1", w=76, h=76), label("xht1", "New skill"), label("xht2")))


@layout("yongbing/ui_yongbing_fh.gui.xml")
def revival():
    terms = stat("Back in", "tx5", "--:--:--"), stat("Diamonds to revive now", "tx2")
    return window(
        "Fallen", *terms, row(label("hfs", align="right"), button("fh", "Revive", "primary")), close="but2", w=460
    )


@layout("yongzhe/ui_yongzhe_ybfh.gui.xml")
def fallen_notice():
    return window("Fallen", text("Your mercenary has fallen."), close="but2", w=460)


def worn_slot(number):
    lock = image("itemshow2", w=80, h=80), canvas("nk", w=80, h=80), canvas("kkx", w=80, h=80)
    return embed(f"a{number}", stack(slot("itemshow1", size=80, touch=False), *lock), w=80, h=80)


@layout("yongbing/ui_yongbing_hufu.gui.xml")
def equipment():
    # The page has no roster strip: the name says whose the six slots are.
    worn = panel("", heading("", "ybmz"), grid(2, *map(worn_slot, range(1, 7))), button("zl", "Sort"), align="centre")
    return page(row(worn, paged_grid("wk"), grows=BOTH))


@layout("yongbing/ui_yongbing_ronglian.gui.xml")
def smelting():
    piece = row(stack(slot("xha1"), image("dw", w=72, h=72)), label("xha2"), canvas("dwkk", text("Level up!"), w=110))
    bars = stack(gauge("exp1", "blue"), gauge("exp", frame=None), label("xha3", size=SMALL, align="centre"), grows=WIDE)
    chosen = row(label("xbb1"), label("xbb2", "Exp"), label("xha4"))
    actions = buttons(button("ksxz", "Choose all"), button("an1", "Smelt", "primary"))
    target = panel("", piece, bars, stat("Level", "wsxz2"), scroll("wsxz6"), chosen, actions)
    return window("Smelting", row(target, paged_grid("wk"), grows=BOTH), **FULL)


@layout("yongbing/ui_yongbing_guyong_k.gui.xml")
def trader():
    return tabbed("Mercenaries for hire", [toggle("bt1", "Hire", tag=1, checked=True)])


@layout("yongbing/ui_yongbing_guyong.gui.xml")
def hiring():
    need = canvas("gyxx", row(slot("wp"), label("szp")))
    price = canvas("an", row(image("fhan", w=28, h=28), label("hfs"), button("fh", "Hire", "primary")))
    terms = panel("", element(), canvas("mssk1", h=130, grows=WIDE), need, price, canvas("an2", label("hfs2")))
    model = column(figure(), button("sxxq", "Skills", w=160), button("sxxq1", "Details", w=160), align="centre", w=250)
    return page(row(space(270), model, terms, grows=BOTH), purse())


def trader_list(*details):
    person = row(button("tx", look="bare", w=84, h=84), column(*details, gap=0, grows=WIDE), pad=(6, 0))
    entry = embed("1", stack(toggle("nk", look="card", grows=BOTH), person, grows=BOTH), w=270, h=110)
    return page(row(scroll("xznk", entry, w=270, h=400), space()))


@layout("yongbing/ui_yongbing_gy_k.gui.xml")
def candidates():
    coins = stack(image("hb", emblem("●", 16)), image("hb1", emblem("◆", 16)))
    # The price has the row's room, as a price of thousands needs; the VIP level a recruit asks for has a line of its own.
    price = row(coins, label("je", size=SMALL), canvas("dwk2", text("Hired", size=SMALL), w=50))
    name = row(label("mz2"), label("mz1", size=SMALL, w=54))
    return trader_list(name, price, label("dwk1", size=SMALL), canvas("mms", h=26, grows=WIDE))


@layout("yongbing/ui_yongbing_jg_k.gui.xml")
def dismissal_list():
    return trader_list(label("mz1"), label("dj"), label("mz"))


@layout("yongbing/ui_yongbing_guyong1.gui.xml")
def dismissal():
    actions = buttons(button("sxxq", "Details"), button("zdds1", "Dismiss", "primary"))
    values = panel("", element(), bar("Exp", "exp", "green"), ratings(True), stat("State", "zt"), actions)
    return window("Dismiss a mercenary", row(strip(), figure(), values, grows=BOTH), purse(), **FULL)


@layout("yongbing/ui_yongbing_kuang_fujian1.gui.xml")
def plain_picker():
    return picker(heading("Choose a mercenary"), row_button=toggle)


@layout("fuben/ui_fb_kuang_fujian2.gui.xml")
def mop_up_picker():
    return picker(heading("", "tex2"), label("tex1", size=SMALL, align="centre"), row_button=toggle)


@layout("chakan/ui_chakan_yb.gui.xml")
def inspection():
    worn = canvas("xnk", grid(3, *(slot(f"itema{number}", touch=False) for number in range(1, 6))))
    model = canvas("equipshow", heading("", "xj1"), stars(), image("dw", w=260, h=200), worn, align="centre", w=300)
    names = row(label("xj2"), stat("Level", "rolelevel1"))
    values = panel("equipshow1", names, element(), bar("Health", "hp", "red"), ratings(True), button("sxxq", "Details"))
    return page(row(model, values, grows=BOTH))
