"""Buying diamonds, and the package for the first time."""

from sample.content.kit import *

texts(24, {101: ["{0%d} diamonds", "Monthly card"]})
texts(
    24,
    {
        5: "Type the card's number.",
        6: "Type the card's password.",
        7: "Recharge with the {0%s}?",
        8: "The card has been taken. Its diamonds arrive shortly.",
        11: "Card number",
        12: "Password",
    },
)
# The game server unscrambles prepaid-card passwords with the same two numbers.
ini("res://system.ini", "Recharge", {"CardModulus": 7, "CardOffset": 3})
picture("num/sz_1.png", draw.digit_strip((18, 24)))
picture("fonts/lvnum.png", draw.digit_strip((16, 22)))
for number, name in enumerate(("book", "crystal"), 1):
    ui_picture(f"big_picture/app/cma_{number}.png", item_icon(name, 56))


def offer(name, caption):
    amounts = column(
        row(text(caption, w=66), image("ms1", None, w=76, h=28)),
        row(text("Price", w=66), image("ms2", None, w=76, h=26)),
        gap=4,
    )
    face = card("", row(button("cz", "", w=68, h=68), amounts, gap=4), label("ms3", h=40), w=244, h=150, pad=8)
    return embed(name, column(face, pad=0, w=244, h=162))


@layout("chongzhi/ui_chongzhi1.gui.xml")
def recharge():
    standing = row(
        text("VIP", w=40), label("lv1", w=40), gauge("exp1"), label("exp", w=140), button("an1", "Privileges")
    )
    cards = stack(
        scroll("edk", horizontal=True, w=840, h=330), at(0, 0, offer("yk1", "Daily")), at(0, 0, offer("yk2", "Gems"))
    )
    pages = buttons(image("jt1", arrow("left")), toggle("but1", "1"), toggle("but2", "2"), image("jt2", arrow()))
    return window("Recharge", standing, cards, pages)


def first_recharge():
    return window(
        "First recharge",
        text("Any card earns this package, once."),
        # The game lays an item cell of its own size, with its own frame, at each box's corner.
        buttons([image(f"tu{number}", w=72, h=72) for number in range(1, 5)]),
        buttons(stack(button("an3", "Recharge", "primary", w=160), button("an4", "Claim", "primary", w=160))),
        w=480,
    )


layout("chongzhi/ui_shouchong.gui.xml")(first_recharge)
layout("app/ui_app_shouchong.gui.xml")(first_recharge)


@layout("chongzhi/ui_chongzhi3.gui.xml")
def prepaid_card():
    return window(
        "Prepaid card",
        label("ts1", align="centre"),
        row(text("Number", w=110), entry("sr1", w=300)),
        row(text("Password", w=110), entry("sr2", w=300)),
        buttons(button("bt1", "Recharge", "primary", w=160)),
        w=480,
    )
