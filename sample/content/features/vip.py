"""The VIP window: the player's standing, the privileges of every level, the gift bags and gift codes."""

from sample.content.kit import *

LEVELS = range(0, 11)

# The ini reader trims plain spaces from the ends of a value, so a space that must stay is a no-break space.
ini(
    "newtxt/vip.txt",
    "HomePage",
    {
        "1": "◆\u00a0",
        "2": "{0%s}",
        # Shown for the bag of the player's own level once he has claimed it: a role starts at VIP 3, so there is no
        # level without a bag.
        "3": '<f size="18">You have claimed the gift bag of VIP {0%d}.</f>',
        "4": '<f size="18">You have reached the highest level.</f>',
        "5": ":\u00a0",
    },
)
texts(14, {1: ["Gift code", "Type your gift code", "Codes come with events and packs.", "Redeem"]})
texts(
    24,
    {
        13: "Type the code here",
        14: "Your gift has arrived.",
        15: "Type a code first.",
        16: "That code was wrong.",
        17: "{0%d} tries are left today.",
        18: "{0%d} wrong codes: no more today.",
        19: "Come back tomorrow.",
        20: "After {0%d} wrong codes you must wait until tomorrow.",
    },
)
for level in LEVELS:
    ui_picture(f"big_picture/vip/vip{level}.png", draw.lettering(f"VIP {level}", 28, ("#fff2b0", "#f09828")))
    # The bag says for which level it is, so that one of a level not reached, which has no Claim, says why.
    tag = draw.lettering(f"VIP {level}", 16, ("#fff2b0", "#f09828"))
    bag = draw.layers(item_icon("pouch", 64), (tag, (64 - tag.width) // 2, 64 - tag.height))
    ui_picture(f"big_picture/vip/vip_lb{level}.png", bag)
script_opens("VipMainMenuUI.showUIForm", "VipMainMenu")
# The hero menu's VIP button.
script_opens("VipMainMenuUI.createFormKey", "VipMainMenu")


def vip_window(title):
    # The fourth tab, "zuoqi", has no page behind it, so the sample's window does without it.
    tabs = {"beibao": "Standing", "shuxing": "Privileges", "jineng": "Gift bags", "renwu": "Gift code"}
    toggles = [toggle(name, caption, w=130) for name, caption in tabs.items()]
    return tabbed(title, [*toggles, badge("xbt2", label("jb4", h=18), hidden=True)])


layout("vip/ui_vipkuang.gui.xml")(lambda: vip_window("VIP"))
layout("app/ui_app_vip1.gui.xml")(lambda: vip_window("VIP"))


@layout("vip/ui_vip1.gui.xml")
def standing():
    # The player's own level, the way to the next one, and that next level's picture last, so that none is taken for
    # the other.
    level = row(
        text("Your level: VIP"),
        label("lv1", w=40),
        gauge("exp1"),
        label("exp", w=120),
        text("Next:"),
        image("tq", None, w=150, h=40),
    )
    gift = card(
        "",
        heading("Gift bag of your level"),
        row(image("lbb", None, w=64, h=64), canvas("wpk1", w=64, h=64, touch=True)),
        stack(button("an1", "Claim", "primary", w=140), canvas("vipl1", w=260, h=50)),
        w=300,
        grows=(False, False),
    )
    privileges = panel("", heading("Your privileges"), scroll("nrhd", h=260))
    return page(level, row(gift, privileges, align="start"), buttons(button("an3", "Recharge", "primary", w=160)))


@layout("vip/ui_vip3.gui.xml")
def privileges():
    entry = embed(
        "1",
        canvas(
            "nk",
            row(image("vip", None, w=150, h=40), canvas("xxk", w=620, h=40), align="start"),
            canvas("xian", w=780, h=2, frame=theme.DIVIDER),
            w=800,
            h=60,
        ),
        w=800,
        h=60,
    )
    return page(panel("", scroll("nk", entry)))


@layout("vip/ui_vip4.gui.xml")
def gift_bags():
    cell = card(
        "wpk",
        image("lbb", None, w=64, h=64),
        canvas("wpk1", w=64, h=64, touch=True),
        stack(
            button("an1", "Claim", "primary", w=120),
            label("lq", "Claimed", align="centre", w=120),
            label("vipneed", align="centre", w=120, hidden=True),
        ),
        w=190,
        h=260,
        grows=(False, False),
    )
    bar = row(*(toggle(f"but{number}", str(number), w=50, h=36) for number in range(1, 4)), gap=6, name="bar")
    return page(scroll("hdk", cell, horizontal=True, bar=False, w=800, h=300), canvas("pages", bar, h=40))


@layout("vip/ui_vip2.gui.xml")
def gift_contents():
    cell = embed(
        "1",
        column(canvas("nk", w=72, h=72), label("djmz", size=SMALL, w=116, align="centre"), align="centre"),
        w=116,
        h=110,
    )
    # As wide as a line of four cells, which start at the left of its inside, and as high as two lines below the title.
    return window("Gift bag", row(image("dj", None, w=150, h=40)), row(cell), space(), w=521, h=360)


@layout("vip/ui_cdk.gui.xml")
def gift_code():
    return page(
        heading("Redeem a gift code"),
        row(entry("mzsrk2", "", w=420), button("titleshow", "Redeem", "primary", w=140)),
        label("tsh1", hidden=True),
        label("tsh2", hidden=True),
    )
