"""Gifts, achievements, the week's activities, and the notice of a new function."""

from sample.content.formats import particles, scene
from sample.content.kit import *
from sample.looks import ITEM_ICONS

ACTIVITY = "newtxt/activity.txt"
DAYS = "Mon Tue Wed Thu Fri Sat Sun".split()
NEW_FUNCTIONS = {
    (3, 301): ("Dungeons", "skull"),
    (7, 302): ("Activities", "flames"),
    (9, 303): ("Strengthening", "axe"),
    (11, 304): ("Daily tasks", "book"),
    (5, 305): ("Rankings", "★"),
    (15, 306): ("Trial tower", "crystals"),
    (19, 308): ("Automatic fight", "swords"),
    (42, 310): ("Notice board", "eye"),
}
"""By picture and text."""

texts(30, {300: "Now open"})
texts(40, {501: "Claim", 504: "Soon", 803: "Level {0%d}"})
texts(43, {1: ["Days claimed: {0%d}", "Today's gift is waiting.", "Come back tomorrow."]})
ini(ACTIVITY, "state_text", {0: "Not started", 1: "Under way", 2: "Over", 3: "Always open"})
# The screen, by its number for the game's screen jump, that an activity's details open, by the kind of activity.
DETAILS = {5: 4630, 16: 1600, 17: 1700, 59: 590, 60: 6000, 61: 6001}
ini(ACTIVITY, "detail_goto", {"ids": ",".join(map(str, DETAILS)), **DETAILS})
ini(
    ACTIVITY,
    "phy",
    {"color_title": "FF86D66F", 0: "{0%d} stamina gained", 1: "You now have {0%d}.", 2: "Spend it well."},
)
ini(ACTIVITY, "phy_warn", {"color_title": "FFF0705C", 0: "You have eaten", 1: "You have {0%d}.", 2: "Come back later."})
script_function("RewardMainUI.showRewardMainUIForm", 'desktop.open("OnlineRewardMainUI")')

for (number, name_id), (name, symbol) in NEW_FUNCTIONS.items():
    ui_picture(f"big_picture/bui/jm_{number}.png", medallion(symbol, 64))
    texts(30, {name_id: name})
for number, symbol in enumerate(("swords", "book", "★"), 1):
    ui_picture(f"big_picture/cj/cj_{number}.png", medallion(symbol, 64))
for number, place in enumerate(("badlands", "fire_temple", "ice_palace"), 1):
    ui_picture(f"big_picture/hd/hd_{number}.jpg", backdrop(place, (240, 130)))
for tier, prize in enumerate(("coins", "pouch", "elixir", "ruby", "diamond"), 1):
    ui_picture(f"big_picture/hd/lb_{tier}.png", medallion(item_icon(prize, 84), 128))
sprites("vista2d/effect/glint/output/effect.xml.bin", {"glint": [[still(draw.glow(14, GOLD))]]})
GLINTS = particles.Layer("glint", "glint", (-40, -30, 40, 30), (12, 20), period=2, angle=-90, speed=1, additive=True)
file(f"{scene.PROJECT}objects/teffect.obj/480.xml", particles.effect_template(480, "glint", GLINTS))
for gift in ("health_potion", "elixir"):
    picture(f"award_item/{ITEM_ICONS[gift]}.png", item_icon(gift, 40))
    picture(f"award_item/{ITEM_ICONS[gift]}_s.png", item_icon(gift, 36))


@layout("kuang/ui_zhujiemian_huodong1.gui.xml")
def icons():
    """The game hangs this 100 points above the top of the screen."""
    gift = canvas(
        "mk",
        at(0, 0, button("bt1", face=medallion(None, 60)), "top"),
        at(4, 36, label("mms1", size=14, align="right", w=40), "top right"),
        at(0, 56, label("mms", size=14, align="centre", w=76), "top"),
        w=76,
        h=78,
    )
    return hud(
        "top right",
        at(0, 246, gift),
        # The gift's word stands under its icon: the icons below leave it a clear line.
        at(8, 334, button("bt3", face=medallion(item_icon("pouch", 38), 60))),
        at(8, 398, button("bt2", face=medallion(item_icon("diamond", 38), 60))),
        w=78,
        h=460,
    )


@layout("kuang/ui_tishik1.gui.xml")
def new_function():
    notice = canvas(
        "nk", heading("", "kmd2"), image("kmd", w=64, h=64), heading("", "kmd1"), frame=theme.TOOLTIP, pad=14, w=260
    )
    return root(notice, anchor="top left")


@layout("lingjiang/ui_meirilibao.gui.xml")
def daily_gift():
    return window(
        "Daily gift",
        row(image("tu", w=128, h=128), column(label("tx1"), label("tx2"))),
        buttons((image(f"tu{number}", w=72, h=72) for number in range(1, 6)), gap=6),
        buttons(button("bt1", "Claim", "good")),
        divider(),
        buttons(image(f"lht{day}", medallion(draw.lettering(str(day)), 60)) for day in range(1, 6)),
        w=520,
    )


@layout("lingjiang/ui_meirilibao1.gui.xml")
def daily_gift_tier():
    """It has no title picture "bt": in the sample's atlas those frames are the captions of item buttons."""
    return window("Gift", canvas("neikuang", at(0, 0, image("tu", w=72, h=72)), w=380, h=80))


@layout("lingjiang/ui_zaixianlingjiang.gui.xml")
def online_rewards():
    cell = embed(
        "1",
        at(0, 0, toggle("bt1", look="card", w=146, h=170)),
        at(0, 8, label("tx1", size=16, align="centre", w=146)),
        at(33, 42, canvas("wp", w=80, h=80)),
        at(0, 134, label("tx2", size=16, align="centre", w=146)),
        at(23, 64, image("lq", draw.lettering("Claimed"), w=100, h=36)),
        at(0, 0, canvas("nk", touch=True, w=146, h=170)),
        w=150,
        h=170,
    )
    return window(
        "Time online",
        row(stat("Online", "ljzx1"), text("Next reward in", name="sysj"), label("sysj1")),
        panel("waink", scroll("hd", cell, horizontal=True), h=196),
        buttons(stack(button("getbt1", "Claim", "good"), button("getbt2", "Not yet"))),
        w=680,
    )


@layout("chengjiu/ui_chengjiu.gui.xml")
def achievements():
    marks = canvas(
        "totalcontainers",
        at(33, 10, image("txx", w=64, h=64)),
        at(98, 6, badge("jb", canvas("jb1", w=16, h=16))),
        w=130,
        h=84,
    )
    category = embed("1", at(0, 0, toggle("bt", look="card", w=130, h=84)), at(0, 0, marks), w=130, h=88)
    achievement = embed(
        "t1",
        at(0, 0, canvas("nk", frame=theme.CARD, w=686, h=104)),
        at(14, 6, label("tesy1", colour=theme.GOLD, w=300)),
        at(440, 6, label("tesy2", align="right", w=70)),
        at(14, 36, label("tesy3", w=500, h=30)),
        at(14, 72, gauge("exp", w=500)),
        at(14, 69, label("exp1", size=16, align="centre", w=500)),
        at(14, 70, label("tesy5", "Tap to claim", colour=theme.GOOD, align="centre", w=500)),
        at(14, 54, label("tesy6", " ", w=10)),
        at(14, 70, label("cjwc", "Achieved", colour=theme.MUTED, align="centre", w=500)),
        at(14, 70, label("ch", "Title", colour=theme.MUTED, hidden=True, w=80)),
        at(94, 70, label("ch1", hidden=True, w=340)),
        at(524, 38, label("tesy4", "Reward", size=16, colour=theme.MUTED, w=72)),
        at(600, 16, slot("wpk")),
        at(596, 38, image("zs", item_shape("diamond", 28))),
        at(628, 38, label("sz1", w=54)),
        at(590, 20, image("ywc", medallion("★", 64), hidden=True)),
        w=686,
        h=108,
    )
    return window(
        "Achievements",
        row(stat("Achieved", "txt2"), stat("Diamonds earned", "txt4")),
        row(panel("nk", scroll("xk1", category), w=152), panel("", scroll("xk3", achievement)), grows=BOTH),
        **FULL,
    )


@layout("huodong/ui_huodong.gui.xml")
def activities():
    days = [
        at(102 * index, 0, toggle(f"{prefix}{index + 1}", day, colour=colour, w=98, h=44))
        for index, day in enumerate(DAYS)
        for prefix, colour in (("z", theme.TEXT), ("zz", theme.MUTED))
    ]
    header = canvas(
        "cn",
        at(16, 14, label("tx4", w=150)),
        at(180, 14, label("tx5", w=400)),
        at(660, 14, label("tx6", align="centre", w=170)),
        frame=theme.CARD,
        touch=True,
        w=846,
        h=56,
    )
    body = canvas("nkk1", at(16, 0, image("1", w=240, h=130)), at(272, 4, canvas("tx2", w=370, h=120)), w=650, h=130)
    activity = embed(
        "1",
        at(0, 0, header),
        at(0, 64, body),
        at(660, 120, label("tx7", align="centre", w=170)),
        at(680, 108, button("an1", "Join", "primary", w=130)),
        at(680, 120, button("xqan", "Details", w=130)),
        at(0, 201, divider("xian1", w=846)),
        at(0, 53, divider("xian2", w=846)),
        w=846,
        h=206,
    )
    return window(
        "Activities",
        row(canvas("nkk", days, w=714, h=44), label("sjd", size=24, align="right")),
        panel("", scroll("hdk", activity)),
        **FULL,
    )


@layout("huodong/ui_huodong_tili.gui.xml")
def stamina():
    return popup(
        heading("", "ms"),
        label("ms1", align="centre"),
        label("ms2", align="centre"),
        stack(gauge("exp", "blue", w=320), gauge("exp2", frame=None, w=320)),
        label("exp1", align="centre"),
        buttons(button("ok", "OK")),
    )
