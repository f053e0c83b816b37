"""Caravans: sending one, and robbing another."""

from sample.content.kit import *


def sized(words):
    """Rich text whose first value is its size."""
    return "<f size={0%d}>" + words + "</f>"


texts(22, {4: "Takes {0%s}", 11: "Escort {0%s} to its market.", 14: "Choose a friend"})
texts(22, {17: ["Choose a mercenary", "A caravan needs a mercenary to guard it."]})
texts(22, {23: [sized("<f>{1%s} took\u00a0</f>{2%s}<f>{3%d}</f>"), sized("{1%s} was driven off.")]})
texts(
    22,
    {29: ["<f size=18>{0%s}, level {1%d}, power {2%d}</f>", "No runs are left today. Recharge?", "Time left: {0%s}"]},
)
texts(22, {34: "You have robbed enough for today."})
texts(22, {41: [sized("The caravan sets out."), sized("It has arrived.")]})
texts(22, {43: [sized("<f>Lost\u00a0</f>{1%s}<f>{2%d}</f>"), sized("<f>Earned\u00a0</f>{1%s}<f>{2%d}</f>")]})
texts(22, {111: [sized("Your guild's {1%d} lands add {2%d} percent."), sized("Your guild holds no land.")]})
texts(22, {120: [sized("{1%s}"), "Escorting {0%s}", "Arrives in {0%s}", "Arrived"]})
atlas_frames("dongtai", {66: draw.lettering("Rob"), 3: draw.lettering("No more")})


@layout("paoshang/ui_paoshang.gui.xml")
def trade_page():
    offer = card(
        "",
        row(
            image("", item_icon("pouch", 56)),
            column(label("mz", colour=theme.GOLD), label("sj", size=17), gap=0),
            image("new", draw.lettering("New", 18)),
            image("", item_shape("coins", 26)),
            label("wcbc3", w=70),
            button("bt1", "Send", "primary"),
        ),
        h=84,
    )
    offers = canvas("ffd1", stat("Runs left", "bt4"), scroll("nk", embed("1", offer, w=590, h=88)), canvas("xts", h=34))
    finish = row(image("", item_shape("diamond", 26)), label("hfs3", w=40), button("fh3", "Finish now"), name="an3")
    caravan = canvas(
        "ffd2",
        heading("", "tx1"),
        row(label("hsts"), label("hsts1", align="right")),
        divider(),
        scroll("nk1", image("xian", theme.DIVIDER, w=560, h=2)),
        row(stat("Cargo", "wcbc"), stack(finish, button("lqhj", "Collect", "good"), w=230)),
    )
    robbing = panel(
        "",
        heading("Highway robbery"),
        image("", medallion("knife", 110)),
        stat("Left today", "myts2"),
        row(text("Loot"), image("fhan", w=26, h=26), label("hfs")),
        space(),
        stack(button("fh", look="primary", w=160), button("fh1", w=160), name="an"),
        w=240,
    )
    award = canvas(
        "nk33",
        image("dw", item_icon("coins", 64), w=200, h=170),
        heading("", "sz", size=32),
        frame=theme.TOOLTIP,
        hidden=True,
        touch=True,
        w=280,
        h=240,
    )
    return page(row(panel("", stack(offers, caravan, grows=BOTH)), robbing, grows=BOTH), at(0, 0, award, "centre"))


@layout("paoshang/ui_paoshang1.gui.xml")
def departure():
    """At the left, clear of the escort and helper pickers, which slide in at the right."""
    return window(
        "Caravan",
        heading("", "tx1"),
        label("hsts"),
        stat("Journey", "yshs1", caption_width=110),
        stat("Reward", "wcbc", caption_width=110),
        row(stat("Escort", "ybnc", caption_width=110), button("titleshow", "Choose")),
        row(stat("Helper", "swxz", caption_width=110), button("titleshow1", "Choose")),
        buttons(button("titleshow2", "Set out", "primary")),
        anchor="left",
        w=540,
    )


@layout("paoshang/ui_paoshang3.gui.xml")
def robbery():
    return window(
        "Robbery",
        heading("", "xbtmz"),
        stat("At stake", "sz", caption_width=110),
        panel("", canvas("nnk", h=80), h=100),
        stat("Helper", "xxc2", caption_width=110),
        # Asking for another caravan costs nothing; beside its button stands how many are on the road to choose from.
        buttons(
            text("On the road"),
            label("hfs", w=50),
            button("fh", "Another"),
            button("bt1", "Rob", "primary"),
        ),
        w=540,
    )
