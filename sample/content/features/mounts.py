"""The mount screens: the mount page with its training, the advance, the sealed attributes and their re-roll."""

from sample.content.kit import *
from sample.looks import Mount

ATTRIBUTE_FILE = "newtxt/deblockingAtt.ini"
MOUNT_ICONS = {Mount.BEETLE: 4801, Mount.FIRE_BEETLE: 4802, Mount.FROST_BEETLE: 4803, Mount.GOLD_BEETLE: 4804}
MOUNT_COLOURS = {
    Mount.BEETLE: "#8a7a5a",
    Mount.FIRE_BEETLE: "#d8502c",
    Mount.FROST_BEETLE: "#5aa8e8",
    Mount.GOLD_BEETLE: "#e8b830",
}
MOUNT_NAMES = {
    Mount.BEETLE: "Beetle",
    Mount.FIRE_BEETLE: "Fire Beetle",
    Mount.FROST_BEETLE: "Frost Beetle",
    Mount.GOLD_BEETLE: "Gold Beetle",
}
POSITIONS = 8
PICTURES = (13, 1, 3, 17, 7, 15, 5, 9)
"""The picture of each screen position of the sealed attributes."""
TRAINED = ("Strength", "Skill", "Speed", "Endurance")
SECOND = {
    "sm1": "Health",
    "gj1": "Attack",
    "zm1": "Critical",
    "jz1": "Accuracy",
    "fy1": "Defence",
    "rx1": "Tenacity",
    "sb1": "Dodge",
}

for mount, number in MOUNT_ICONS.items():
    picture(f"item/{number}.png", skill_icon("run", MOUNT_COLOURS[mount]))
    ini("newtxt/mount.ini", "sound", {int(mount): f"{mount},beetle"})
sound("mount/beetle", "soundfx/enemies/antlion_phys", seconds=2)

for position, number in enumerate(PICTURES, 1):
    ui_picture(f"big_picture/shsx/fytb_{number}.png", medallion(emblem("★", 60, ("#fff2c4", "#7a4aa8")), 96))

# The server's keys of the sealed positions, the labels of the second attributes, the mounts that open the positions,
# and the names of what can be unlocked.
ini(ATTRIBUTE_FILE, "pos", {100 + position: position for position in range(1, POSITIONS + 1)})
ini(ATTRIBUTE_FILE, "attPos", {1: "sm1", 2: "zm1", 3: "jz1", 6: "fy1", 7: "rx1", 8: "sb1", 9: "gj1"})
ini(
    ATTRIBUTE_FILE,
    "horseName",
    {
        position: MOUNT_NAMES.get(position, f"Beetle of the {word} Star")
        for position, word in enumerate(("", "", "", "", "Fifth", "Sixth", "Seventh", "Eighth"), 1)
    },
)
ini(
    ATTRIBUTE_FILE,
    "horseAttName",
    {101: "Health", 102: "Critical", 103: "Accuracy", 106: "Defence", 107: "Tenacity", 108: "Dodge", 109: "Attack"},
)

texts(
    27,
    {
        5: "Full",
        6: "Highest value {0%d}",
        7: "Highest value {0%d}",
        8: "You have no training crystals left.",
        9: "Train once for {0%d} diamonds?",
        11: "Speed +{0%d}",
        12: "Comes after the {0%s}",
        13: "Critical! +{0%d}",
        14: "Step {0%d}/{1%d}",
        15: "Slot {0%d}",
        16: ": opens at step {0%d}",
        17: "Opens at step {0%d}",
        18: ": sealed",
        19: "Fully unsealed",
        20: "Locking needs two attributes or more.",
        21: "Ride the {0%s} to open this seal.",
        22: "A gold attribute is not locked and may be lost. Re-roll anyway?",
    },
)


def arrows():
    return (image(name, emblem(arrow, 14), hidden=True) for name, arrow in (("jt1", "▲"), ("jt2", "▼")))


def badge_dot(canvas_name, label_name):
    return at(2, 2, badge(canvas_name, label(label_name, size=12, w=10, h=10), size=18, hidden=True), "top right")


def mount_list():
    marks = at(4, 4, image("ss", emblem("✕", 18, ("#f0705c", "#702418"))), "top right")
    face = stack(toggle("txbq", look="card", w=96, h=96), image("xtxx", w=96, h=96))
    entry = embed("ccf", face, marks, at(0, 4, label("wkq", "Not owned", size=SMALL, colour=BAD), "bottom"), w=96, h=96)
    up, down = arrows()
    return column(up, scroll("ggfk", entry, w=104), down, w=104, gap=0, align="centre", grows=(False, True))


def bar_row(number):
    track = draw.fill(draw.box_mask((148, 14), 3), "#1a1418")
    bars = stack(
        canvas("kuang1", frame=stretched(track), w=148, h=14),
        at(0, 0, canvas("huang", frame=theme.GAUGES["gold"], w=148, h=14)),
        at(0, 0, canvas("lan", frame=theme.GAUGES["blue"], w=148, h=14)),
        at(54, 0, image("fgg", draw.glow((40, 14), "#ff80c1"), hidden=True)),
        w=148,
        h=14,
    )
    return row(
        text(TRAINED[number - 1], w=104),
        embed(f"jindu{number}", bars, w=148, h=14),
        label(f"sz{number}", w=70),
        label(f"jia{number}", w=100, colour=GOLD),
        gap=6,
        align="centre",
    )


def training_buttons(common="fh1", high="fh", diamonds="fh2", supply="fh3"):
    """Common and high training, each as the group that shows when it is available and the one that shows when not."""

    def group(name, button_name, caption, look, count, cost, hidden=False):
        return canvas(
            name,
            button(button_name, caption, look, w=170),
            stat(cost, count),
            hidden=hidden,
            touch=hidden,
            align="centre",
            w=200,
        )

    return row(
        stack(
            group("an1", common, "Train", "primary", "hfs1", "Crystals a go"),
            group("an3", supply, "Find crystals", "plain", "hfs3", "Crystals a go", True),
        ),
        stack(
            group("an", high, "Train well", "good", "hfs", "Great crystals a go"),
            group("an2", diamonds, "Pay diamonds", "good", "hfs2", "Great crystals a go", True),
        ),
        gap=12,
    )


def purse():
    return row(stat("Diamonds", "sz", w=70), stat("Crystals", "sz0", w=40), stat("Great crystals", "sq1", w=40))


def second_attributes():
    return grid(3, *(stat(caption, name) for name, caption in SECOND.items()), gap=4)


@layout("zuoqi/ui_zuoqi1.gui.xml")
def mount_page():
    stand = column(
        heading("", "pfmz"),
        image("dw", w=180, h=240),
        row(text("Power"), label("saz1", w=100, h=28), justify="centre"),
        stack(toggle("cq", "Ride", w=120), button("sq", "Try", w=120)),
        label("rolelevel"),
        w=186,
        align="centre",
    )
    panel_ = canvas("nk3", purse(), canvas("fhk", training_buttons()), gap=6)
    rows = column(*(bar_row(number) for number in range(1, 5)), gap=6)
    advance = row(
        button("jh", "Advance", "primary"),
        button("yl", "Preview", hidden=True),
        label("ms5", "This mount is at its highest form.", colour=GOLD, hidden=True),
        gap=8,
    )
    training = panel(
        "",
        row(
            heading("Training"),
            space(),
            canvas("xbt1", label("jb2", size=12, w=12), frame=theme.BADGE, w=20, h=20, hidden=True),
        ),
        rows,
        panel_,
        advance,
        divider(),
        second_attributes(),
        gap=6,
    )
    return page(row(mount_list(), stand, training, grows=BOTH))


@layout("zuoqi/ui_zq_kuang_fujian1.gui.xml")
def mount_list_popup():
    owned = stack(label("sx1", size=SMALL, colour=GOOD), label("sx2", "Not owned", size=SMALL, colour=BAD))
    words = column(label("mz", w=200), owned)
    face = row(
        canvas("tx", w=72, h=72),
        words,
        at(4, 4, image("ss", emblem("✕", 18, ("#f0705c", "#702418"))), "top right"),
        gap=6,
    )
    entry = embed("1", button("nk", look="card", inside=[at(8, 6, face)], w=320, h=84), w=320, h=84)
    return popup(
        heading("Your mounts"),
        scroll("xznk", entry, button("fha", "Back"), w=330, h=380),
        button("xzwk", "Close"),
        align="centre",
    )


@layout("zuoqi/ui_zuoqi2.gui.xml")
def training_window():
    """The training window, and over it in the same place the pop-up that shows a new mount; each hides the other."""
    celebration = card(
        "finish",
        heading("A new mount!"),
        image("dw", w=200, h=180),
        button("knmz", "Splendid", "primary"),
        align="centre",
        w=230,
        grows=(False, False),
    )
    rows = column(*(bar_row(number) for number in range(1, 5)), gap=6)
    training = canvas(
        "training",
        row(
            heading("Training"),
            space(),
            canvas("xbt1", label("jb2", size=12, w=12), frame=theme.BADGE, w=20, h=20, hidden=True),
        ),
        rows,
        purse(),
        canvas("fhk", training_buttons(), hidden=True),
        canvas("fhk1", button("jh", "Advance", "primary"), hidden=True),
        label("ms5", "This mount is at its highest form.", colour=GOLD, hidden=True),
        gap=8,
    )
    return window("Your mount", stack(training, at(0, 0, celebration, "centre")))


def side(frame_name, stand_name, name_label, maximum_label, values, title):
    lines = (stat(caption, value) for caption, value in zip(TRAINED, values))
    return card(
        frame_name,
        text(title, colour=MUTED),
        heading("", name_label),
        image(stand_name, w=180, h=120),
        label(maximum_label, colour=GOLD),
        grid(2, *lines, gap=4),
        w=250,
        align="centre",
        gap=4,
    )


def material(number):
    holder = "wp" if number == 1 else f"wp{number - 1}"
    count = "sz" if number == 1 else f"sz{number - 1}"
    return canvas(
        f"wpk{number}", slot(holder), label(count, align="centre", w=72), touch=True, align="centre", w=80, hidden=True
    )


@layout("zuoqi/ui_zuoqi3_jinjie.gui.xml")
def advance():
    current = side("zqk1", "dw", "ms", "ps", ("ll1", "jq1", "sd1", "nl1"), "Now")
    target = side("zqk2", "dw1", "ms1", "ps1", ("ll3", "jq3", "sd3", "nl3"), "Next")
    towards = image("hgf1", emblem("▶", 36), w=48, h=48)
    costs = canvas("nk", text("Materials"), row(*(material(number) for number in (1, 2, 3)), gap=8), align="centre")
    last = column(
        label("zwka", "Your mount has reached its highest form.", colour=GOLD, hidden=True),
        label("plkm", "There is nothing further to advance into.", colour=MUTED, hidden=True),
        align="centre",
    )
    actions = row(
        button("knmz", "Advance", "primary", hidden=True),
        button("knmz1", "Find materials", hidden=True),
        button("knmz2", "Close", hidden=True),
        justify="centre",
    )
    return window(
        "Advance", row(current, towards, target, align="centre", gap=12), stack(costs, last), actions, align="centre"
    )


def seal(position):
    lock = medallion(emblem("✕", 40, ("#a09080", "#403830")), 80, "#141018")
    return stack(
        button(f"itemshow{position}", face=medallion(emblem("★", 40, ("#fff2c4", "#7a4aa8")), 80), hidden=True),
        button(f"ghh{position}", face=lock),
    )


@layout("zuoqi/ui_fengyin.gui.xml")
def seals():
    stand = column(
        image("dw", w=220, h=240),
        row(text("Power"), label("sz3", w=120, h=28), justify="centre"),
        align="centre",
        w=240,
    )
    positions = grid(4, *(seal(position) for position in range(1, POSITIONS + 1)), gap=10)
    totals = panel("", heading("Unsealed so far"), second_attributes(), label("ms"), label("ms1"))
    corner = row(space(), canvas("xbt2", label("jb4", size=12, w=12), frame=theme.BADGE, w=20, h=20, hidden=True))
    up, down = arrows()
    return page(row(stand, column(corner, positions, totals, up, down, gap=8, grows=BOTH), grows=BOTH))


@layout("zuoqi/ui_zuoqifengyin1.gui.xml")
def seal_detail():
    slots = row(
        *(
            stack(
                button(f"fha{number}", look="card", w=120, h=60, hidden=True),
                canvas(f"fhh{number}", frame=theme.SLOT, w=120, h=60),
            )
            for number in (1, 2, 3)
        ),
        gap=8,
    )
    costs = row(
        *(
            column(slot("wp" if i == 0 else f"wp{i}"), label("sz" if i == 0 else f"sz{i}", align="centre", w=72))
            for i in range(4)
        ),
        gap=6,
    )
    steps = row(
        button("jinghuabtn1", "Unseal", hidden=True),
        button("jinghuabtn2", "Unseal", "primary"),
        button("xilianbtn1", "Re-roll"),
        button("xilianbtn2", "Re-roll", "good", hidden=True),
        gap=8,
    )
    left = column(canvas("fykk", w=96, h=96), label("ms1", align="centre", w=160), align="centre", w=170)
    right = column(
        canvas("msk", w=420, h=190, frame=theme.PANEL),
        slots,
        row(label("sm", "Next step:", colour=MUTED), label("sm3", "Done:", colour=MUTED), label("sm2", w=260)),
        costs,
        steps,
        gap=8,
    )
    return window("Sealed attributes", row(left, right, gap=12))


@layout("zuoqi/ui_zuoqi_xilian.gui.xml")
def reroll():
    rows = column(*(row(tick(f"jta{number}"), label(f"sd{number}", w=330)) for number in (1, 2, 3)), gap=8)
    costs = row(
        *(column(slot(name), label(count, align="centre", w=72)) for name, count in (("wp", "sz"), ("wp1", "sz1")))
    )
    return window(
        "Re-roll",
        text("Lock what you want to keep.", colour=MUTED),
        rows,
        costs,
        button("xlan", "Re-roll", "primary"),
        align="centre",
    )
