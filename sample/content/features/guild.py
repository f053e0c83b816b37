"""The guild: the search and founding of one, its window and tabs, contributions, members, skills, log, workshop,
diplomacy with its alliance requests, and the targets of a war between guilds on the HUD."""

from sample.content.features.worldmap import CORNER_HEIGHT
from sample.content.kit import *

EMBLEMS = ["shield", "swords", "crystals", "skull", "sparkles", "target"]
EMBLEM_COLOURS = ["#6b2a2a", "#2a466b", "#2f5c35", "#5a3b6b", "#6b5a2a", "#2a5c5c"]
SKILL_ICONS = {1: ("swords", "#b84a3a"), 2: ("shield", "#3a6ab8"), 3: ("heal", "#3aa05a"), 4: ("bolt", "#c0a030")}
HONOUR = 68

for number, (symbol, colour) in enumerate(zip(EMBLEMS, EMBLEM_COLOURS), 1):
    ui_picture(f"big_picture/juntuan/jtx_{number}.png", medallion(symbol, 48, colour))
    ui_picture(f"big_picture/juntuan/jtd_{number}.png", medallion(symbol, 120, colour))
for kind, (symbol, colour) in enumerate(zip(("shield", "chest", "crystals"), ("#6b4a2a", "#2a5c5c", "#5a3b6b"))):
    ui_picture(f"big_picture/juntuan/ys_{kind}.png", medallion(symbol, 88, colour))
for number, (symbol, colour) in enumerate((("skull", "#5c3a2a"), ("shield", "#2a4a5c"), ("target", "#3a5c2a")), 1):
    ui_picture(f"big_picture/dungeon/{number}.jpg", medallion(symbol, 64, colour))
for number, (symbol, colour) in SKILL_ICONS.items():
    picture(f"armygroup_skill_icon/{number}.png", skill_icon(symbol, colour, 56))
atlas_frames("game_1", {HONOUR: emblem("shield", 28)})

texts(42, {1: "Understood"})
texts(
    33,
    {
        1: "Level {0%d}",
        2: ["Taking members", "Applied", "Not taking members"],
        8: "Your guild needs a name.",
        9: "Found the guild for {0%d} diamonds?",
        10: "Contribution",
        12: ["Male", "Female"],
        14: ["Leave the guild?", "Make {0%s} your deputy?", "Make {0%s} an elder?", "Expel {0%s}?"],
        18: "You have handed the guild over.",
        20: ["Whom do you want to invite?", "The invitation is on its way."],
        22: ["Experience", "Raising takes {0%s}", "Being raised: {0%s} left"],
        29: ["For you", "For the guild"],
        31: ["Lasting", "Daily", "Weekly"],
        34: "{0%s} has taken you in. Welcome!",
        36: "As {0%s} you also earn {1%d} contribution.",
        40: "Next level costs",
        42: "The guild must reach level {0%d} first.",
        43: ["You have already applied there.", "That guild takes no members."],
        45: "No guild has that name.",
        46: "Nobody has applied.",
        47: "Declare war on {0%s}?",
        48: '<f>Declare war early with\u00a0</f><f color="{0%X}">{1%s}</f><f>? {2%s} will be told.</f>',
        49: "Your guild cannot declare war again yet.",
        50: '<f>Make peace with {2%s}? It takes\u00a0</f><f color="{0%X}">{1%s}</f><f>.</f>',
        52: ["At peace", "Allied", "At war"],
        55: "War is possible",
        56: "{0%s} left",
        57: "Alliances: {0%d}/{1%d}",
        58: "Your guild has as many alliances as it may.",
        59: "No other guild is listed.",
        60: "Asked to ally",
        62: "{0%s} has already been asked to ally.",
        63: "Fully raised",
        61: "No contributions are left today. A higher VIP level allows more. Recharge now?",
        65: "No contributions are left today.",
        66: "Declare war early for {0%d} diamonds? {1%s} will be told.",
        67: "Make peace with {1%s} for {0%d} diamonds?",
        68: "Your guilds are allied. Break the alliance and declare war?",
        100: ["Hall", "Workshop", "Treasury"],
        201: ["The guild reached level {0%d}.", "The guild's {0%s} reached level {1%d}."],
        203: ["{1%s} joined as member {0%d}.", "{1%s} left; {0%d} remain."],
        # A gift's line is also sent the giver's rank, as a number that tells a player nothing: the line leaves it out.
        205: ["{1%s} gave {2%d} diamonds.", "{1%s} gave {2%d} gold."],
        207: ["{0%s} was promoted.", "{0%s} was demoted.", "{0%s} made {2%s} rank {1%d}."],
        211: "{0%s} was expelled.",
        149: "Your guild has applied.",
        150: "Unclaimed",
        151: "Needs guild level {0%d}",
        152: ["Attack the stronghold", "Defend the stronghold"],
        154: ["Yields {0%d} gold a day", "{0%d} soldiers on guard", "Upkeep"],
        157: "Give this stronghold up?",
        160: "The guild's treasury cannot pay for that.",
        161: ["Strongholds held: {0%d} of {1%d}", '<f color="FFE8DCC8">Your guild holds no stronghold yet.</f>'],
        163: "Your guild took the stronghold from {0%s}!",
        164: "{0%s} kept the stronghold.",
        165: ["Lost", "Won"],
        169: ["Fighters", "Out"],
        212: ["{0%s} declared war on {1%s}.", "{0%s} made peace with {1%s}.", "{0%s} allied with {1%s}."],
        220: "{1%s} raised a skill to level {0%d}.",
    },
)
texts(40, {205: "{0%s}  {1%d}/{2%d}", 206: "{0%s}  (done)"})
texts(
    44,
    {
        7: "{0%s} stormed the fortress of {1%s}!",
        8: "{0%s} held its fortress against {1%s}!",
        9: "The fortress of {0%s} saw the battle end; {1%s} counts its losses.",
        10: ["The attack succeeded", "The defence held"],
        1: "Invaders\u00a0{2%s}",
        2: "Attackers\u00a0{2%s}",
        3: "Defenders\u00a0{2%s}",
        4: "Enemy",
        5: "Ally",
        6: "Closed",
        12: "Level {0%d}",
        20: "The battle has not begun.",
    },
)
script_absent("legionAndJudianInfo.showUIForm", "Guild activities")
script_absent("LegionDefenderUI.showLegionDefenderUI", "The fortress defence")
script_absent("LegionInspire.showMainUIForm", "Inspiring the defenders")


def badge_on(name, *inside):
    return at(2, 2, badge(name, *inside, size=16, hidden=True), "top right")


def name_entry(hint):
    return stack(entry("dw", w=240), row(space(12), label("nei1", hint, colour=MUTED, w=200)), w=240)


def tab(number, caption, *marks):
    """A tab that carries its number, with perhaps a badge of a canvas and a count."""
    inside = [badge_on(marks[0], label(marks[1], w=8, h=8))] if marks else ()
    return toggle(f"label{number}", caption, tag=number, inside=inside)


@layout("juntuan/ui_juntuan_k.gui.xml")
def search_frame():
    return tabbed("Guilds", [row(tab(1, "Find a guild"), tab(2, "Found a guild"), name="uimenulist", gap=4)])


@layout("juntuan/ui_juntuan_k1.gui.xml")
def guild_frame():
    tabs = [
        tab(1, "Guild", "xbt2", "jb4"),
        tab(2, "Members", "xbt1", "jb2"),
        tab(3, "Skills"),
        toggle("label4", "Diplomacy", tag=4, inside=[badge_on("xbt3")]),
        tab(5, "Log"),
    ]
    return tabbed("Guild", [row(tabs, name="uimenulist", gap=4)])


def guild_card(face, emblem, widths, height):
    """A row "1" of a list of guilds: a card to touch, the emblem, then labels "1", "2" ... of those widths."""
    cells = row(
        image(emblem, w=height - 12, h=height - 12),
        *(label(str(number), w=width) for number, width in widths),
        gap=12,
        align="centre",
    )
    return embed(
        "1",
        stack(
            face("an", look="card", w=800, h=height),
            canvas("nk", row(space(8), cells), w=800, h=height, justify="centre"),
        ),
    )


def guild_row():
    return guild_card(button, "bs", ((1, 240), (2, 120), (4, 110), (5, 200)), 60)


@layout("juntuan/ui_juntuan_sousuo.gui.xml")
def search():
    finder = row(name_entry("A guild's name"), button("an1", "Search", "primary"), gap=12, align="centre")
    return page(finder, scroll("nrk", guild_row(), w=810, h=360, hidden=True))


@layout("juntuan/ui_juntuan_jianli.gui.xml")
def found():
    emblems = row(
        button("left", "<", w=48),
        scroll("hzj", image("hzj1", w=160, h=160), horizontal=True, w=160, h=160),
        button("right", ">", w=48),
        gap=16,
        align="centre",
        justify="centre",
    )
    return page(
        row(text("Name"), name_entry("Up to six letters"), gap=12, align="centre"),
        text("Emblem"),
        emblems,
        row(stat("Price in diamonds", "hfs", "0"), button("fh", "Found", "primary"), gap=24, justify="centre"),
        gap=14,
    )


@layout("juntuan/ui_juntuan_xinxi.gui.xml")
def information():
    crest = column(image("hz", w=120, h=120), label("mz", align="centre", size=LARGE), w=200, align="centre")
    figures = column(
        stat("Level", "rolelevel1", caption_width=170),
        row(text("Experience", w=170), gauge("exp", "blue", w=220), label("exp1", w=120)),
        stat("Members", "b1", caption_width=170),
        stat("Treasury", "b2", caption_width=170),
        stat("Your post", "d1", caption_width=170),
        stat("Your contribution", "d2", caption_width=170),
        stat("Contributions left", "d4", caption_width=170),
        gap=6,
    )
    actions = buttons(
        button("an1", "Contribute", "primary", inside=[badge_on("xbt1")]),
        button("an2", "Visit the grounds"),
        button("an3", "Leave the grounds", hidden=True),
        gap=12,
    )
    notice = column(row(heading("Notice"), space(), button("bj", "Edit", w=90)), panel("wzk", h=110))
    return page(row(crest, figures, gap=20), notice, actions, gap=10)


@layout("juntuan/ui_juntuan_gongxian.gui.xml")
def contribution():
    def kind(caption, cost, guild_gain, own_gain, action):
        return card(
            "",
            heading(caption),
            stat("Costs", cost, caption_width=150),
            stat("Treasury gains", guild_gain, caption_width=150),
            stat("You gain", own_gain, caption_width=150),
            button(action, "Contribute", "primary"),
            w=300,
            gap=6,
        )

    return window(
        "Contribute",
        stat("Contributions left today", "tx2", caption_width=240),
        row(kind("Gold", "tlsl", "jyz", "gxz", "jnsj"), kind("Diamonds", "tlsl1", "jyz1", "gxz1", "jnsj1"), gap=16),
        row(stat("Your gold", "sz"), stat("Your diamonds", "sz1"), gap=24),
        gap=10,
    )


def selectable_row(cells, w, h):
    """A list's row template: a card that takes the touch, under a canvas of cells that lets it through."""
    return embed(
        "1", stack(toggle("an", look="card", w=w, h=h), canvas("nk", row(space(8), cells), w=w, h=h, justify="centre"))
    )


def member_row():
    cells = row(
        label("1", w=120),
        label("2", w=80),
        label("3", w=80),
        label("4", w=70),
        label("5", w=130),
        label("6", w=90),
        label("7", w=110),
        label("8", w=60),
        gap=6,
        align="centre",
    )
    return selectable_row(cells, w=800, h=52)


@layout("juntuan/ui_juntuan_chengyuan.gui.xml")
def members():
    applications = button("xx", "Applications", inside=[badge_on("jb", label("jb1", w=8, h=8))], hidden=True)
    return page(
        scroll("nrk", member_row(), w=810, h=370, hidden=True),
        buttons(button("qhfw", "Invite", "primary", hidden=True), applications, gap=16),
        gap=10,
    )


@layout("juntuan/ui_juntuanpizhun.gui.xml")
def applications():
    applicant = embed(
        "1",
        card(
            "",
            row(label("tx1", w=150), label("tx2", "would like to join", colour=MUTED, w=170), space()),
            row(button("bt1", "Take in", "good"), button("bt2", "Turn away"), button("bt3", "View"), gap=8),
            w=430,
        ),
    )
    return window(
        "Applications",
        scroll("xznk", applicant, button("fha", "Done", w=120), w=440, h=330),
        close="xzwk",
    )


@layout("juntuan/ui_juntuan_jia.gui.xml")
def invitation():
    field = stack(entry("sr", w=260), row(space(12), label("nc", "Their name", colour=MUTED, w=200)), w=260)
    return window("Invite to the guild", field, buttons(button("an1", "Invite", "primary")), gap=12)


def skill_row(number):
    return embed(
        str(number),
        stack(
            toggle("jnq", look="card", w=230, h=80),
            row(space(6), slot("", image("tubiao", w=56, h=56), size=64), stat("Level", "sz"), h=80, align="centre"),
        ),
    )


@layout("juntuan/ui_juntuan_jineng.gui.xml")
def skills():
    rows = canvas("nk", *[skill_row(number) for number in range(4)], gap=6, w=240)
    detail = panel(
        "mzk",
        row(slot("jn", size=72), column(label("jnmc", size=LARGE), label("jndj"), row(label("zt"), label("zt1")))),
        canvas("kg1", h=120),
        canvas("ksnk", row(label("tx1", w=150), label("tlsl1", w=100), button("jnsj", "Raise", "primary"))),
        canvas("ksnk1", row(text("Costs", w=150), label("tlsl2", w=100), button("jnsj1", "Raise", "primary"))),
        gap=8,
        hidden=True,
    )
    return page(row(column(stat("Your contribution", "sz"), rows, gap=8), detail, gap=16))


@layout("juntuan/ui_juntuan_rizhi.gui.xml")
def log():
    return page(panel("", scroll("kk", w=800, h=400)))


def shop_card():
    return embed(
        "1",
        card(
            "",
            label("tx1", align="centre"),
            canvas("wp", w=72, h=72, frame=theme.SLOT),
            stack(button("bt1", look="primary", w=150, h=40), row(image("zs1", w=28, h=28), label("tx2", w=60))),
            at(0, 0, image("sk", draw.lettering("Sold", 20), hidden=True), "top right"),
            w=190,
            h=200,
            gap=6,
            align="centre",
        ),
    )


@layout("juntuan/ui_juntuangongfang.gui.xml")
def workshop():
    # Room for grouped figures: "2,000,000" gold, "50,000" diamonds.
    figures = row(
        stat("Gold", "sz", w=100),
        stat("Diamonds", "sz0", w=80),
        stat("Contribution", "sz3", w=70),
        stat("Level", "rolelevel1", w=30),
        stat("Needed", "hfs1", w=60),
        gap=16,
    )
    renewal = row(stat("New goods in", "ms2", "0:00:00"), button("fh1", "Refresh now"), gap=16, align="centre")
    return window(
        "Guild workshop",
        figures,
        canvas("xkk", shop_card(), w=760, h=400, align="start", justify="start"),
        renewal,
        gap=8,
        **FULL,
    )


@layout("kuang/ui_zhujiemian_gvg.gui.xml")
def war_targets():
    rows = [canvas(f"t{number}", w=300, h=36) for number in range(1, 4)]
    return hud("top left", *rows, button("bt", "Where?", w=112), frame=theme.TOOLTIP, pad=8, gap=2)


def diplomacy_row():
    return guild_card(toggle, "tuanhui", ((1, 170), (2, 100), (3, 130), (4, 250)), 56)


@layout("juntuan/ui_juntuan_waijiao.gui.xml")
def diplomacy():
    requests = button("xx", "Alliance requests", inside=[badge_on("jb", label("jb1", w=8, h=8))])
    officer = row(
        canvas("tz", row(text("Free war in", w=120), label("tz1", w=110))), requests, name="nk", gap=16, align="centre"
    )
    finder = row(name_entry("A guild's name"), button("qhfw", "Search", "primary"), gap=12, align="centre")
    return page(
        row(finder, space(), label("tmt", w=180), gap=12, align="centre"),
        officer,
        scroll("nrk", diplomacy_row(), w=810, h=330, hidden=True),
        gap=10,
    )


@layout("juntuan/ui_waijiapz.gui.xml")
def alliance_requests():
    request = embed(
        "1",
        card(
            "",
            row(image("th", w=44, h=44), label("tx1", w=150), label("", "asks to ally", colour=MUTED, w=140)),
            row(button("bt1", "Accept", "good"), button("bt2", "Refuse"), gap=8),
            w=430,
        ),
    )
    return window(
        "Alliance requests", scroll("xznk", request, button("fha", "Done", w=120), w=440, h=330), close="xzwk"
    )


def fortress_row():
    experience = canvas("nk1", row(label("t5", w=100), gauge("exp", "blue", w=150), label("exp1", w=110)))
    raise_it = row(button("fh", "Raise", "primary"), stat("Costs", "hfs", w=70), name="an", gap=8, align="centre")
    not_yet = row(button("", "Raise"), stat("Costs", "hfs1", w=70), name="an1", gap=8, align="centre")
    return embed(
        "1",
        card(
            "",
            row(
                canvas("kk", w=92, h=92),
                column(
                    row(label("t4", size=LARGE, w=150), text("Level", w=60), label("t3", w=34)),
                    label("yhg", colour=MUTED),
                    label("yhg1"),
                    experience,
                    gap=2,
                    w=390,
                ),
                stack(raise_it, not_yet),
                gap=14,
                align="centre",
            ),
            w=790,
            h=136,
        ),
    )


@layout("juntuan/ui_juntuan_yaosai.gui.xml")
def fortresses():
    return window(
        "Guild fortresses",
        stat("Treasury", "sz", caption_width=110),
        scroll("xkk", fortress_row(), w=800, h=460, hidden=True),
        gap=8,
        **FULL,
    )


def result_banners():
    return stack(
        image("wz", draw.lettering("Victory", 44, ("white", GOLD)), hidden=True),
        image("wz1", draw.lettering("Defeat", 44, ("white", BAD)), hidden=True),
    )


def star_slots(prefix, count, picture):
    return row(*(image(f"{prefix}{n}", picture, w=26, h=26) for n in range(1, count + 1)), gap=0)


def result_row(stars):
    slots = stack(
        star_slots("x", stars, emblem("★", 22, ("#404040", "#202020"))), star_slots("xx", stars, emblem("★", 22))
    )
    return embed("1", row(label("tx1", w=200), label("tx2", w=80), slots, gap=12, align="centre", h=34))


@layout("juntuan/ui_yaosai_jieguo.gui.xml")
def fortress_result():
    crest = stack(
        image("wl", draw.ring(150, 6, "#ffe9a0", "#c88a1e"), w=150, h=150),
        at(15, 15, image("jth", w=120, h=120)),
        w=150,
        h=150,
    )
    return popup(
        row(crest, column(result_banners(), canvas("t3", w=400, h=70), align="centre"), gap=12, align="centre"),
        canvas("t4", row(label("xs1", colour=GOLD, w=220), stat("Money", "xs3", w=120), gap=12), hidden=True),
        row(stat("Contribution", "xp3", w=60), label("xp4", w=370), gap=12),
        canvas("t7", result_row(4), w=560, h=150),
        row(label("t6", "The battle is over.", colour=MUTED, w=300), button("close", "Leave", "primary"), gap=16),
        w=600,
    )


@layout("judian/ui_judian3.gui.xml")
def stronghold_result():
    crest = stack(image("wl", w=150, h=150), at(15, 15, image("jth", w=120, h=120)), w=150, h=150)
    outcome = column(
        result_banners(),
        label("xsm", size=LARGE, align="centre", w=400),
        canvas("xsm1", w=400, h=50),
        align="centre",
    )
    return popup(
        row(crest, outcome, gap=16, align="centre"),
        canvas("t4", stat("Funds", "xs3", w=120), hidden=True),
        label("t5", "Better luck at the next battle.", colour=MUTED, hidden=True),
        canvas("c1", text("Your guild scored nothing."), hidden=True),
        row(stat("Contribution", "xp3", w=100), label("xp4", "and a share of the spoils", w=240), gap=12),
        label("xp5"),
        row(canvas("t7", result_row(5), w=440, h=150), image("pf", w=110, h=110), gap=12, align="centre"),
        row(canvas("t6", text("The battle is over.", colour=MUTED), w=300), button("close", "Leave", "primary")),
        w=620,
    )


# A battle's panel stands over the world at the top right, below the map's corner buttons and the mail button that shows
# under them while a letter is unread, and clear of the hero's portrait and the target's frame at the top left: over any
# of them it would hide a control that still takes the touch.
BELOW_THE_HUDS_TOP = CORNER_HEIGHT


@layout("judian/ui_judian4.gui.xml")
def stronghold_scores():
    def place(number):
        return row(
            label(f"tx{number + 2}", w=120),
            label(f"rs{number}", "pts", colour=MUTED, w=34),
            label(f"fs{number}", w=50),
            label(f"jf{number}", w=72),
            label(f"ss{number}", w=40),
            gap=4,
        )

    board = canvas(
        "",
        row(text("Time left", w=120), label("tx2", "--:--", w=80)),
        *(place(number) for number in range(1, 5)),
        frame=theme.TOOLTIP,
        pad=8,
        gap=2,
    )
    return hud("top right", space(BELOW_THE_HUDS_TOP), board)


@layout("juntuan/ui_yaosai1.gui.xml")
def fortress_defence():
    sides = column(
        row(label("tx3", "Attackers", w=100), label("ss1", "0", w=50), label("rs1", "fighting", w=80)),
        row(label("tx4", "Defenders", w=100), label("ss2", "0", w=50), label("rs2", "fighting", w=80)),
    )
    clock = canvas("xk", row(text("Time left", w=100), label("tx2", "00:00", w=80)))
    panel = canvas(
        "",
        canvas("nk", clock, sides),
        row(button("gw", "Inspire"), button("zh", "Summon", hidden=True), gap=8),
        frame=theme.TOOLTIP,
        pad=8,
        gap=4,
    )
    return hud("top right", space(BELOW_THE_HUDS_TOP), panel)


def battle_row():
    cells = row(
        image("tuanhui", w=44, h=44),
        label("1", w=160),
        label("2", w=90),
        label("3", w=200),
        label("4", w=200),
        gap=12,
        align="centre",
    )
    return selectable_row(cells, w=780, h=56)


@layout("juntuan/ui_yaosai.gui.xml")
def fortress_battles():
    counts = row(stat("Against us", "ddt1", w=50), stat("With us", "tmt1", w=50), label("djs", w=120), gap=24)
    enter = stack(
        button("titleshow", "Attack", "primary", hidden=True),
        button("titleshow2", "Waiting", hidden=True),
        button("titleshow1", "Defend", "good", hidden=True),
        button("titleshow3", "Waiting", hidden=True),
    )
    return window(
        "Fortress battles",
        row(counts, space(), button("bt1", "About")),
        scroll("nrk", battle_row(), w=790, h=360, hidden=True),
        buttons(enter),
        gap=8,
        **FULL,
    )


def stronghold_heading():
    return [
        canvas("fnk", w=72, h=72),
        column(label("fbmz", size=LARGE, w=150), row(text("Level", w=56), label("dj1", w=40))),
    ]


def stronghold_holder():
    return row(label("jt", w=110), image("jhx", w=28, h=28), gap=4)


def stronghold_row():
    slots = column(
        *(
            row(label(f"tx{m + 2}", w=92), label(f"tx{m + 6}", "pts", colour=MUTED, w=30), label(f"tx{m + 9}", w=40))
            for m in range(3)
        ),
        row(text("Guilds", w=60), label("tx5", w=50)),
        gap=0,
        w=180,
    )
    fight = column(
        label("csa", w=200),
        row(
            label("csa1", w=60),
            stack(
                button("titleshow", "Attack", "primary", hidden=True),
                button("titleshow1", "Defend", "good", hidden=True),
            ),
            gap=8,
        ),
    )
    actions = canvas(
        "nk",
        stack(
            canvas("an1", row(button("fh1", "Apply", "primary"), stat("Cost", "hfs1", w=60, caption_width=50), gap=8)),
            canvas("nk2", text("No places left"), hidden=True),
            canvas("nk3", text("Awaiting the council"), hidden=True),
            fight,
        ),
        w=280,
    )
    outcome = canvas("nk5", row(image("ttx", w=48, h=48), column(label("bc", w=200), label("bc1", w=200))), hidden=True)
    clock = canvas(
        "djsk",
        row(stack(button("djsan1", "Starts in"), button("djsan2", "Begins in", hidden=True)), label("djs", w=100)),
        hidden=True,
    )
    right = column(
        stack(actions, label("hsms", w=280, hidden=True), label("hsms1", w=280, hidden=True), outcome),
        stack(canvas("nk4", text("The battle is open", colour=GOOD), hidden=True), clock),
        w=280,
    )
    left = column(row(*stronghold_heading(), gap=8), stronghold_holder(), w=230)
    return embed("1", card("", row(left, slots, right, gap=10), w=780, h=150))


@layout("judian/ui_judian2.gui.xml")
def stronghold_phases():
    summary = row(
        stat("Guilds applied", "jds1", w=70),
        label("jds2", "Applications open", colour=MUTED, w=170),
        stat("Yours", "jds3", w=70),
        space(),
        button("bt1", "About"),
        gap=12,
    )
    return window("Strongholds", summary, scroll("hdk", stronghold_row(), w=790, h=420), gap=8, **FULL)


def held_row():
    details = canvas(
        "xk",
        row(label("tx1", w=140), label("tx2", w=210)),
        row(label("tx3", w=140), label("tx4", w=210)),
        row(label("tx5", w=140), label("tx6", w=80)),
        w=360,
    )
    level = row(text("Level", w=56), label("dj1", w=40), name="dj")
    left = column(row(canvas("fnk", w=72, h=72), label("fbmz", w=150), gap=8), level, w=240)
    return embed(
        "1",
        card(
            "",
            row(left, stack(details, canvas("mszx", w=360, h=60, hidden=True)), stronghold_holder(), gap=8),
            at(6, 6, button("bt", "Give up", hidden=True), "top right"),
            w=780,
            h=124,
        ),
    )


@layout("judian/ui_judian1.gui.xml")
def strongholds_held():
    header = embed(
        "2",
        row(
            label("zl1", "Held by your guild", size=LARGE, w=220),
            label("zl2", "Other strongholds", size=LARGE, w=220),
            label("zl3", w=240),
            button("bt1", "About"),
            gap=12,
        ),
    )
    return window("Strongholds", header, scroll("hdk", held_row(), w=790, h=430), gap=8, **FULL)
