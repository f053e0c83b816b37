"""The arena: its standings and queue, the duel's splash and result, the rematch, the finals with their bracket and
support, the duel's clock, the battlefield's panel and the banner of a goal reached."""

from sample.content.kit import *
from sample.grades import FIRST_GRADE, GRADES, TIERS
from sample.looks import HERO_FACES, Profession, Sex

GRADE_COLOURS = ("#b07040", "#c0c8d0", "#f0cd7c", "#70d0c0", "#7fb8f5", "#c080f0", "#f0705c")
"""Of the grades' pictures, by grade."""

texts(
    34,
    {
        1: "No. {0%d}",
        2: "Lv {0%d}",
        3: ["Male", "Female"],
        10: "Nobody came",
        12: '<f size="22"><f>Score {0%d}\u00a0</f><font color="{1%08X}">{2%s}{3%d}</font></f>',
        13: '<font size="22">No opponent could be found. Try again later.</font>',
        14: ["You beat", "You did not beat"],
        16: '<font size="20" color="FFA99C86">Nobody holds first place yet.</font>',
        20: "The link was lost, and with it your place in the queue. Queue again when you wish.",
        23: '<font size="24">The match begins in {0%s}</font>',
        100: "Nobody yet",
        103: "Score {0%d}",
        105: "Closes in {0%s}",
        106: "Your rank: {0%d}",
        107: "The rematch is over",
        108: "Not started",
        109: "The rematch opens soon.",
        110: "The rematch is open.",
        111: "You are through to the finals.",
        112: "You did not reach the finals.",
        113: "You have no place in this list.",
        114: "Season {0%d}",
        115: ["Champion", "Second", "Third"],
        120: "The finals have begun.",
        121: "Pick a finalist first.",
        122: "Waiting for the next round",
        123: "Get ready",
        124: "Fighting",
        133: "The final",
        134: "Finalists {0%d}, fights {1%d}, supporters {2%d}",
    },
)
texts(37, {3: "{0%d} / {1%d}"})
script_function(
    "BattlefieldMainUI.createForm", "NewSendHandler:sendNetMsg(BattlefieldQueueJoinNetMsg:new(), nil, true, true)"
)
script_function("BattlefieldInfoListUI.showUnderCityMainUIForm", "-- the list of who fights for which camp")

for grade, (name, colour) in enumerate(zip(GRADES, GRADE_COLOURS)):
    atlas_frames("game_1", {FIRST_GRADE + grade: medallion(draw.lettering(name[0], 30, ("white", colour)), 56)})
atlas_frames("game_1", {30: draw.lettering("Power", 22), 70: draw.lettering("Halls", 22)})
atlas_frames("dongtai", {70: draw.lettering("Cancel"), 95: draw.lettering("Leave queue")})

PORTRAITS = {
    1: (Profession.MAGE, Sex.MALE),
    2: (Profession.MAGE, Sex.FEMALE),
    3: (Profession.RANGER, Sex.MALE),
    4: (Profession.RANGER, Sex.FEMALE),
    5: (Profession.WARRIOR, Sex.MALE),
    6: (Profession.WARRIOR, Sex.FEMALE),
}
"""The splash's portraits by the numbers that it gives a profession and a sex: each fighter has the face that his
hero has everywhere else."""
for number, hero in PORTRAITS.items():
    ui_picture(f"big_picture/jjc/jjc_{number}.png", portrait(HERO_FACES[hero], 220))


def person(prefix, labels, w=520):
    """A name, sex, level, profession and score in a row."""
    widths = (150, 70, 70, 100, 80)
    return row(*(label(f"{prefix}{name}", w=width) for name, width in zip(labels, widths)), w=w)


@layout("jingjichang/ui_jingjichang.gui.xml")
def arena():
    top = canvas(
        "zqk",
        row(image("wz", medallion("★", 48), w=48, h=48), image("wz2", w=48, h=48), person("wz", "34568")),
        w=660,
        h=64,
    )
    entry = embed(
        "1",
        card(
            "",
            row(label("wz1", w=80), image("wz2", w=48, h=48), person("wz", "34568")),
            w=760,
            h=64,
        ),
    )
    standing = canvas(
        "nk",
        row(
            stack(image("dq3", draw.lettering("Grade", 18), w=64, h=24), image("dq1", w=64, h=64)),
            column(label("dq2", colour=GOLD, w=230), label("dq4", w=230)),
            label("tx1", "Next:", w=60),
            image("jxk", w=56, h=56),
            label("tx2", w=120),
        ),
        h=72,
    )
    unranked = canvas(
        "nk3",
        row(label("czm", "Fights before you are ranked:", w=300), label("cvc", colour=GOLD, w=60)),
        h=40,
    )
    own = canvas("bsk1", person("gf", "12346"), h=36)
    return window(
        "Arena",
        panel("", top, pad=6),
        stack(standing, column(unranked, own)),
        scroll("hdk", entry, h=300),
        row(stat("The season ends", "dq6"), button("sxxq", "Rules"), button("fh1", "Queue", "primary")),
        **FULL,
    )


@layout("jingjichang/ui_jingjichang2.gui.xml")
def rules():
    words = (
        "Fight other players of your strength. A win raises your score and a loss lowers it; "
        "enough score lifts your grade. The best of each season go on to the rematch and the finals."
    )
    return window("Rules", paragraph("", words, lines=5), w=560)


@layout("jingjichang/ui_jingjichang3.gui.xml")
def result():
    banners = stack(
        image("wz", draw.lettering("Victory", 48, ("white", GOLD)), hidden=True),
        image("wz1", draw.lettering("Defeat", 48, ("white", BAD)), hidden=True),
    )
    opponent = row(label("bcd", w=150, align="right"), button("bcd2", look="bare", w=200, colour=MAGIC))
    score = row(image("wz7", emblem("★", 28)), label("msdf1", w=320, h=32))
    # The game shows this beside the grade after every fight, a draw and a loss as a win: an ornament, no arrow, one
    # on each side of the ring, so that the ring, and the grade's name under it, stand in the middle of the box.
    ornament = emblem("♦", 28)
    ornaments = draw.layers(draw.blank((200, 28)), (ornament, 0, 0), (ornament, 200 - 28, 0))
    grade = canvas(
        "t2",
        at(45, 0, image("wdw1", draw.ring(110, 6, "#ffe9a0", "#c88a1e"), w=110, h=110)),
        at(68, 23, image("gh", w=64, h=64)),
        at(68, 23, canvas("df1", w=64, h=64)),
        at(0, 41, image("wl", ornaments, w=200, h=28)),
        w=200,
        h=110,
        clip=True,
    )
    return popup(
        canvas(
            "t3",
            banners,
            opponent,
            score,
            row(space(), grade, space()),
            label("msdf", colour=GOLD, align="centre"),
            buttons(button("py", "Leave"), button("py1", "Fight again", "primary")),
            align="centre",
        ),
        at(6, 4, close_button(), "top right"),
        w=560,
    )


def chat_strip():
    return canvas("dw2", w=560, h=30, frame=theme.GLASS)


def tier_marks():
    return stack(
        *(image(f"dw{n}", draw.lettering(mark, 18, ("white", GOLD))) for n, mark in enumerate(TIERS.values(), 1))
    )


@layout("jingjichang/ui_jjc_fs.gui.xml")
def rematch():
    info = embed(
        "fujian2",
        canvas("k1", w=240, h=84),
        label("xx1", w=240),
        label("xx2", w=240),
        label("xx3", colour=GOLD, w=240),
    )
    entry = embed(
        "fujian1",
        card(
            "",
            row(
                label("wz1", w=50),
                stack(tier_marks(), w=40),
                label("wz3", w=150),
                label("wz4", w=60),
                label("wz5", w=80),
                label("wz6", w=110),
            ),
            w=590,
            h=48,
        ),
    )
    return window(
        "Rematch",
        row(
            column(info, button("cck", "Find me"), button("anv1", "Chat"), w=250),
            scroll("hdk", entry, w=610, h=380),
        ),
        # What the game shows in the queue's place while the rematch is not open, which a touch does nothing on: a
        # queue that cannot be joined, greyed, rather than one that looks as if it could.
        row(
            chat_strip(),
            stack(
                button("fh1", "Queue", "primary"),
                button(
                    "fy1",
                    "Queue",
                    face=theme.BUTTON_DISABLED,
                    face_down=theme.BUTTON_DISABLED,
                    colour=MUTED,
                    w=112,
                    h=44,
                    hidden=True,
                ),
            ),
        ),
        **FULL,
    )


@layout("jingjichang/ui_jingjichang_paihang.gui.xml")
def rematch_ranks():
    def placed(number):
        return embed(f"d{number}", row(label("1", colour=GOLD, w=90), label("2", w=130), label("4", w=90)))

    entry = embed(
        "fujian",
        card("", row(label("js", colour=GOLD, w=120), label("sj", w=540)), placed(1), placed(2), placed(3), w=700),
    )
    arrows = column(image("jt1", arrow("up", 24)), space(), image("jt2", arrow("down", 24)), h=360)
    return window(
        "Past seasons",
        row(
            stack(scroll("nrk", entry, w=710, h=360), image("kong", draw.lettering("No seasons yet", 24), hidden=True)),
            arrows,
        ),
        w=800,
    )


def finals_entry():
    return embed(
        "fujian1",
        stack(
            toggle("btn", look="card", w=570, h=48),
            row(
                space(8),
                label("1", w=42),
                stack(tier_marks(), w=40),
                image("ziji", emblem("★", 20), hidden=True),
                label("2", w=120),
                label("3", w=60),
                label("4", w=90),
                label("xhsl", colour=GOOD, w=50),
                label("jdsl", colour=BAD, w=50),
                w=570,
                h=48,
            ),
        ),
    )


def finals_pair(name, caption, markers, empties=()):
    """One bout of the last stage, which says beside its two what it is fought for: the stage shows two bouts, the final
    and the bout for third place, which the player could not tell apart otherwise."""

    def slot_of(number):
        first, second = markers[number - 1]
        holder = canvas(f"hdk{number}", w=56, h=56, frame=theme.SLOT)
        signs = stack(
            image(first, draw.lettering("Won", 18, ("white", GOOD)), hidden=True),
            image(second, draw.lettering("Lost", 18, ("white", BAD)), hidden=True),
        )
        empty = [image(empties[number - 1], draw.lettering("Empty", 18), hidden=True)] if empties else []
        return canvas(
            f"wj{number}",
            stack(holder, *empty),
            label(f"bbn{number}", size=16, colour=MUTED, w=120),
            label("bba1" if number == 1 else "bba3", w=120),
            signs,
            touch=True,
            align="centre",
            w=130,
        )

    caption = label("", caption, colour=GOLD, align="right")
    bout = row(slot_of(1), label("", "VS", colour=GOLD, w=40), slot_of(2), caption, space(12))
    return embed(name, card("", bout, pad=6, gap=4))


@layout("jingjichang/ui_jjc_js1.gui.xml")
def finals():
    info = embed(
        "fujian2", canvas("k1", w=240, h=60), label("xx1", w=240), label("xx2", w=240), label("xx3", colour=GOLD, w=240)
    )
    tabs = buttons(
        toggle("jsxs", "Finalists", w=110),
        *(
            toggle(f"d{n}", name, w=90, hidden=True)
            for n, name in enumerate(("Last 32", "Last 16", "Last 8", "Last 4", "Final"), 1)
        ),
        gap=4,
    )
    listing = canvas("js1", scroll("hdk", finals_entry(), w=580, h=330), w=580, h=330)
    last = canvas(
        "js3",
        finals_pair("d1fj", "The final", [("1", "3"), ("12", "32")]),
        finals_pair("d2fj", "For third place", [("2", "4"), ("22", "42")], ("lk1", "lk2")),
        w=580,
        h=330,
        hidden=True,
    )
    side = column(
        row(text("Champion"), label("wz3", colour=GOLD)),
        info,
        stat("Finalists", "num"),
        row(button("cck", "Find me", w=120), button("ljsj", "Seasons", w=120)),
        row(button("cck1", "Shop", w=120), button("anv1", "Chat", w=120)),
        w=250,
    )
    # The stand-ins that the game shows where support or the queue is not offered, which a touch does nothing on:
    # greyed, as the rematch's closed queue, rather than buttons that look as if they could be pressed.
    closed = {"face": theme.BUTTON_DISABLED, "face_down": theme.BUTTON_DISABLED, "colour": MUTED, "w": 112, "h": 44}
    actions = stack(
        button("zhichi1", "Support", "primary"),
        button("zhichi2", "Support", hidden=True, **closed),
        button("zhunbei1", "Ready", "primary", hidden=True),
        button("zhunbei2", "Ready", hidden=True, **closed),
    )
    arrows = column(image("jt1", arrow("up", 24), hidden=True), space(), image("jt2", arrow("down", 24), hidden=True))
    return window(
        "Finals",
        tabs,
        row(side, stack(listing, last), arrows),
        row(chat_strip(), actions),
        **FULL,
    )


@layout("jingjichang/ui_jjc_js2.gui.xml")
def bracket():
    def fighter(number, winner=False):
        outcome = (
            []
            if winner
            else [
                image(f"qq{number}", draw.lettering("Draw", 16), hidden=True),
                image(f"sb{number}", draw.lettering("Lost", 16, ("white", BAD)), hidden=True),
                image(f"sl{number}", draw.lettering("Won", 16, ("white", GOOD)), hidden=True),
            ]
        )
        return canvas(
            f"wj{number}" if not winner else "",
            row(
                image(f"hdk{number}", w=56, h=56, frame=theme.SLOT),
                column(label(f"bbn{number}", size=16, colour=MUTED, w=80), label(f"bba{number}", w=80)),
                image(f"ziji{number}", emblem("★", 18), hidden=True) if not winner else space(),
                stack(*outcome) if outcome else space(),
            ),
            touch=not winner,
            w=224 if not winner else 190,  # the winner's shows no outcome: room for the word between
        )

    lines = stack(*(image(f"xian{n}", draw.lettering("→", 24), hidden=True) for n in (2, 3, 4)))
    badges = stack(
        *(image(name, draw.lettering(f"Top {name}", 16, ("white", GOLD)), hidden=True) for name in ("16", "8", "4"))
    )
    entry = embed(
        "bsmb",
        card(
            "",
            row(
                label("num", colour=GOLD, w=40),
                fighter(1),
                fighter(2),
                # Shown where a player of the bout is missing, and where both are, as in a stage that a finals of
                # fewer players never held: neither fought there.
                stack(lines, image("lk2", draw.lettering("No bout", 16), hidden=True)),
                fighter(3, winner=True),
                badges,
            ),
            w=860,
            h=76,
        ),
    )
    # Three rows, so that the finals' own buttons below stay in reach ("Find me" scrolls this list too).
    arrows = column(image("jt1", arrow("up", 24)), space(), image("jt2", arrow("down", 24)), h=228)
    body = canvas("totalcontainers", row(scroll("hdk", entry, w=870, h=228), arrows), frame=theme.WINDOW, pad=10)
    return root(at(0, 148, body, "top"), anchor="top", w=916, h=396)


@layout("jingjichang/ui_jjc_zhichi.gui.xml")
def support():
    face = canvas("tx", w=96, h=96, frame=theme.SLOT)
    who = column(stat("Server", "fwq"), stat("Name", "id"))
    counts = grid(
        2, stat("Flowers", "xhs"), stat("Eggs", "jds"), stat("Your flowers", "xhsl"), stat("Your eggs", "jdsl")
    )
    entry = embed("fj1", label("nr", w=520))
    choices = buttons(
        stack(button("btn1", "Give flowers", "primary"), button("btn11", "Give flowers", hidden=True)),
        button("btn2", "Throw eggs"),
        button("cxq", "Rules"),
    )
    return window("Support", row(face, who), counts, scroll("hdk", entry, w=540, h=150), choices, w=600)


@layout("jingjichang/ui_jjc_zhichi_gz.gui.xml")
def support_rules():
    words = "Give a finalist flowers to cheer, or throw eggs to jeer. Each costs a little gold; the counts are shown to all."
    return window("How support works", paragraph("", words, lines=4), w=520)


@layout("jingjichang/ui_jjc_zhichi_ts.gui.xml")
def first_support():
    return window(
        "First support",
        paragraph("", "Your first support of the season is free. Give it now?", lines=2),
        buttons(button("btn1", "Give", "primary"), button("but2", "Not now")),
        w=480,
    )


@layout("zhanchang/ui_zhanchang2.gui.xml")
def battlefield():
    clock = canvas("", label("tx2", size=LARGE, align="centre", w=120), frame=theme.GLASS, pad=6, w=136)
    camps = row(stat("Ours", "tx4", w=150), stat("Theirs", "tx6", w=150), frame=theme.GLASS, pad=6)
    return hud("top", space(88), row(clock, camps), button("close", hidden=True))


@layout("wupin/ui_mubiao.gui.xml")
def goal():
    def star_slots(prefix, picture):
        return row(*(image(f"{prefix}{n}", picture, w=48, h=48) for n in range(1, 5)), gap=0)

    stars = stack(star_slots("x", emblem("★", 40, ("#404040", "#202020"))), star_slots("xx", emblem("★", 40)))
    return root(
        canvas(
            "totalcontainers",
            stars,
            label("ms1", colour=GOLD, align="centre", w=360),
            frame=theme.TOOLTIP,
            pad=10,
            align="centre",
        ),
        anchor="top",
    )


def fighter(side, x):
    facts = [
        builder.label(member=f"roleName{side}", fontSize=30, color=GOLD, position=(x, "50%+170")),
        # The splash writes the name into this one too; shown, the name stood twice.
        builder.label(member=f"rolename{side}{side}", fontSize=16, visible="false", position=(x, "50%+138")),
        builder.label(member=f"level{side}", fontSize=22, position=(x, "50%+100")),
        builder.label(member=f"profession{side}", fontSize=22, position=(x, "50%+70")),
        builder.label(member=f"sex{side}", fontSize=22, position=(x, "50%+40")),
        builder.node(member=f"honornode{side}", size=(48, 48), position=(x, "50%-24"), anchor=(0.5, 0.5)),
        builder.label(member=f"honor{side}", fontSize=20, color=MAGIC, position=(x, "50%-64")),
        builder.node(member=f"fightnode{side}", size=(80, 30), position=(x, "50%-110"), anchor=(0.5, 0.5)),
        builder.label(member=f"fight{side}", fontSize=26, color=GOLD, position=(x, "50%-144")),
    ]
    stand = builder.node(member=f"photonode{side}", size=(10, 10), position=("50%-250" if side == 1 else "50%+30", 0))
    return builder.node(stand, *facts, id=f"side{side}", size=("100%", "100%"))


builder.scene(
    "fightFlash",
    builder.color(color="#000000", opacity=200, size=("100%", "100%")),
    fighter(1, "14%"),
    fighter(2, "86%"),
    builder.sprite(id="versus", image=draw.lettering("VS", 96, ("white", BAD)), position=builder.CENTRE),
    builder.button(member="TapButton1", tag=1, image=draw.lettering("Go on", 28), position=("50%", 60)),
    builder.sequence(
        "openflash",
        builder.track("side1", "position", {0: (-480, 0), 0.5: (0, 0)}, ease="easeOut"),
        builder.track("side2", "position", {0: (480, 0), 0.5: (0, 0)}, ease="easeOut"),
        builder.track("versus", "scale", {0.4: 3, 0.8: 1}, ease="backOut"),
    ),
    builder.sequence(
        "closeflash",
        builder.track("side1", "position", {0: (0, 0), 0.4: (-480, 0)}),
        builder.track("side2", "position", {0: (0, 0), 0.4: (480, 0)}),
        builder.track("versus", "opacity", {0: 255, 0.4: 0}),
    ),
)
