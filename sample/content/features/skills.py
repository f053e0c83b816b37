"""The skill book, its runes and the choice of the normal attack."""

from sample.content.kit import *


def line(words, colour="a99c86"):
    return f'<f size="20" color="ff{colour}">{words}</f><br/>'


texts(
    21,
    {
        11: '<f size="18" color="fff0705c">Level {0%d}</f>',
        20: '<f size="22" color="{0%08X}">{1%s}</f>',
        22: ["Your level is too low for that.", "That skill is at its highest level."],
        203: line("Not learnt yet", "86d66f"),
        300: "Take back all skill points for {0%d} diamonds?",
        302: line("Mastered", "f0cd7c"),
        305: [line("Cool-down: {0%s} s"), line("Mana: {0%s}"), line("Effect:")],
        309: ["{0%d}/{1%d}", "You have too few skill points."],
        400: ["No rune", line("Learnt at level {0%d}", "f0705c")],
        404: "your skills and their points",
        405: "Mastered",
    },
)
script_absent("NormalAttackSkillDetailUI.showMainUIForm", "The training of normal attacks")

for index, colour in enumerate(("#f56200", "#c8c020", "#01a8c8")):
    lit = medallion("sparkles", 60, colour)
    ui_picture(f"big_picture/jn/jn_{2 * index + 1}.png", lit)
    ui_picture(f"big_picture/jn/jn_{2 * index + 2}.png", draw.greyed(lit))
    ui_picture(f"big_picture/jn/jnx_{2 * index + 1}.png", lit)
    ui_picture(f"big_picture/jn/jnd_{2 * index + 1}.png", draw.brightened(lit, 1.4))
EMPTY_RUNE = ui_picture("big_picture/jn/jnx_2.png", medallion(None, 60))
COLUMN = 112


def skill(name):
    parts = image("tubiao", w=64, h=64), label("sz", align="centre", colour=GOLD)
    return embed(name, toggle("jnq", look="card", inside=parts, gap=2, grows=BOTH), w=COLUMN, h=112)


def rune(name):
    stone = button("bt1", face=EMPTY_RUNE, w=60, h=60)
    news = at(22, 0, image("jb", theme.BADGE, w=18, h=18, hidden=True), "top right")
    return embed(name, stone, label("zt", align="centre", size=theme.SMALL), news, w=COLUMN, gap=2)


def progress():
    return stack(gauge("exp", "gold", h=24), label("exp1", size=theme.SMALL, align="centre", h=24), grows=WIDE)


def normal_attack(name):
    choice = toggle("an1", look="card", grows=BOTH)
    about = column(
        button("butt1", look="bare", w=72, h=72),
        heading("", "jms1", size=theme.SMALL),
        stat("Level", "kgn1"),
        progress(),
        pad=14,
        grows=BOTH,
    )
    return embed(name, stack(choice, about, grows=BOTH), w=220, h=220)


@layout("jineng/ui_jineng.gui.xml")
def book():
    skills = panel(
        "mk2",
        heading("Active skills and their runes"),
        row(skill(f"j{number}") for number in range(1, 5)),
        row(rune(f"fw{number}") for number in range(1, 5)),
        heading("Passive skills"),
        row(skill(f"bd{number}") for number in (1, 2, 5, 6)),
        touch=True,
        gap=5,
        w=4 * COLUMN + 44,
    )
    points = row(stat("Points", "dn4", colour=GOLD), stat("Spent", "dn2"), button("jnsj2", "Reset"))
    attack = panel(
        "mk3",
        heading("Normal attack"),
        button("button1", look="card", w=88, h=88),
        stat("Level", "kgn1"),
        progress(),
        stat("Trained today", "nt7"),
        stat("Soul energy", "nt4"),
        space(),
        button("jnsj3", "Train"),
        touch=True,
    )
    chooser = canvas(
        "fgh",
        heading("Choose your normal attack"),
        row(normal_attack("1"), normal_attack("2"), name="nk1", justify="centre", gap=20),
        button("py", "Choose", "primary"),
        frame=theme.TOOLTIP,
        justify="centre",
        gap=20,
        touch=True,
        hidden=True,
        w=872,
        h=478,
    )
    raising = stack(button("jnsj", "Raise", "primary"), button("jnsj1", "Raise", colour=MUTED))
    detail = canvas("mzk", scroll("ms1"), raising, frame=theme.TOOLTIP, pad=16, touch=True, w=372, h=426)
    return page(
        row(skills, column(attack, points, grows=BOTH), grows=BOTH), at(24, 0, chooser), at(24, 0, detail, "top right")
    )


@layout("jineng/ui_jineng_k.gui.xml")
def runes():
    stone = image("tx", w=60, h=60, inside=[at(0, 0, image("suo", emblem("✖", 24)), "centre")])
    names = column(label("djms", w=110), label("djms1", w=110), gap=0)
    choice = card(
        "", row(stone, names, canvas("nk1", h=64), toggle("jh", "Use", w=80), button("gb", "Off", w=70)), h=92
    )
    return window("Runes", scroll("nk1", embed("1", choice, w=660, h=98), w=660, h=294))
