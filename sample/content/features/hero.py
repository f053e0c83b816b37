"""The hero's attributes and titles, the same of other players, and the advice after a death."""

from sample.content.kit import *
from sample.looks import HERO_FACES, PetLook, Profession, Sex

PRIMARIES = {"ll1": "Strength", "jq1": "Skill", "sd1": "Speed", "nl1": "Endurance"}
RATINGS = {"gj1": "Attack", "fy1": "Defence", "zm1": "Critical", "rx1": "Tenacity", "sb1": "Dodge", "jz1": "Accuracy"}
ELEMENTS = ("Fire", "Ice", "Storm", "Light", "Dark")
SPECIALS = {
    "Healing": "{0%d} health every five seconds",
    "Focus": "{0%d} mana every five seconds",
    "Crit. bonus": "Critical hits deal {0%.1f}% more",
    "Crit. relief": "Critical hits hurt {0%.1f}% less",
    "Damage": "Adds {0%d} to each hit",
    "Armour": "Takes {0%d} off each hit",
    "Duel damage": "Adds {0%d} against players",
    "Duel armour": "Takes {0%d} off a player's hit",
}
SIDES = [f"{element} {side}" for side in ("attack", "guard") for element in ELEMENTS]
texts(
    3,
    {
        20: [f"{name} {{0%d}}" for name in (*PRIMARIES.values(), *RATINGS.values(), *SIDES, *SPECIALS)],
        50: "No element",
        70: ["Deals {0%s}% more"] * 5 + ["Takes {0%s}% less"] * 5 + list(SPECIALS.values()),
        111: ["{0%s} attack +{1%d}", "{0%s} guard +{1%d}"],
        122: ["Ranks are won in battle.", "The arena gives you a standing.", "Your pet gives you its element."],
        201: ["Mercenary", "Pet", "Mount skin", "Mercenary"],
        206: [
            "Mount skin",
            '<f size="20">{0%s}</f>',
            '<f size="20" color="ffa99c86">{0%s}</f>',
            '<f size="20" color="ffa29888">{0%s}: none</f>',
        ],
        300: "Patrons may change their name. Visit the treasury?",
    },
)
texts(40, {800: ["No title", "You have earned no titles yet."]})
texts(42, {4000: "The elements are not open to you yet."})

script_function(
    "Attribute.attributeCount",
    """
    local effects = {
        { "Attack +%d", role:getAttr_Str() * 2 },
        { "Accuracy +%d", role:getAttr_Skill() },
        { "Dodge +%d", role:getAttr_Speed() },
        { "Health +%d", role:getAttr_Endurance() * 10 },
        { "At least %d", role:getAttr_AtkMin() },
        { "Stops %.1f%% of damage", role:getAttr_Defense() / 20 },
        { "%.1f%% of hits are critical", role:getAttr_Deadliness() / 10 },
        { "Softens %.1f%% of critical hits", role:getAttr_Tenacity() / 10 },
        { "Avoids %.1f%% of hits", role:getAttr_Dodge() / 20 },
        { "Hits %.1f%% more often", role:getAttr_Accuracy() / 20 },
    }
    for index, effect in ipairs(effects) do
        window:setStringValue(index, string.format(effect[1], effect[2]))
    end
    window:setFloatVaule(13, 50 + role:getAttr_DeadlinessAddittion() / 10)
    window:setFloatVaule(14, role:getAttr_DeadlinessRemission() / 10)
    """,
    "role, window",
)
script_absent("ChangeNickName.showChangeNickNameUI", "Renaming")
script_absent("CombatRoleDetail.showCombatUIForm", "The scripted account of combat power")

atlas_frames("game_1", {900: medallion("shield", 32)})
for index, profession in enumerate((Profession.MAGE, Profession.RANGER, Profession.WARRIOR)):
    for sex in Sex:
        face = draw.masked(portrait(HERO_FACES[profession, sex], (280, 280)), draw.box_mask(280, 10))
        card_picture = draw.layers(face, draw.outline(280, 10, 2, "#c9a862", "#5c421e"))
        ui_picture(f"big_picture/create/card{2 * index + sex + 1}a.png", card_picture)

picture("res://fonts/fight.png", draw.lettering("Power", 36))
for number, (way, colours) in enumerate({"up": ("#e0ffc0", "#50c030"), "down": ("#ffd0c0", "#e03020")}.items(), 1):
    picture(f"res://fonts/fightNum{number}.png", draw.digit_strip((26, 40), colours))
    picture(f"res://fonts/fightArrow{number}.png", arrow(way, 36, colours))

PET_CARD = (170, 220)
for quality, colour in enumerate(theme.QUALITIES[:5], 1):
    # Dark enough under the name, which takes its quality's colour whatever the card's own, for every name to read.
    ground = draw.fill(draw.box_mask(PET_CARD, 10), draw.mix(colour, "black", 0.82), draw.mix(colour, "black", 0.92))
    ui_picture(f"big_picture/cw/cwx_{quality}.png", draw.layers(ground, draw.outline(PET_CARD, 10, 2, colour)))
for look, (sign, colour) in zip(PetLook, (("flames", "#c04020"), ("frost", "#2878c8"), ("storm", "#8050d0"))):
    picture(f"peticon/{look.value}.png", skill_icon(sign, colour))


def bar(name, colour):
    return stack(gauge(name, colour, h=24), label(name + "1", size=theme.SMALL, align="centre", h=24), grows=WIDE)


def attributes():
    return grid(2, (stat(caption, name, caption_width=106) for name, caption in (PRIMARIES | RATINGS).items()), gap=2)


def element():
    return canvas("sxkk", image("sxkk1", w=44, h=44), w=44, h=44), label("yssx1")


@layout("shuxing/ui_shuxing.gui.xml")
def hero():
    def line(hint, caption, *parts):
        return row(button(hint, caption, "bare", w=106, h=32, colour=MUTED), parts)

    titles = canvas(
        "xnk",
        at(0, 0, button("titleshow", w=304, h=48)),
        at(0, 0, button("fdcc1", w=304, h=48, hidden=True)),
        at(0, 0, badge("xbt1", label("jb2", h=18), size=18, hidden=True), "top right"),
        w=304,
        h=48,
    )
    renaming = stack(button("gnc", "✎", w=44), button("gnc1", "✎", w=44, colour=MUTED, hidden=True))
    figure = column(row(heading("", "nameshow"), renaming), canvas("roleshow"), w=304)
    standing = grid(
        2,
        row(text("Level", w=106, align="centre"), label("rolelevel1")),
        row(text("Guild", w=106, align="centre"), image("jthj", w=32, h=32), label("jtmz")),
        # The grade badges are drawn larger than their boxes; the boxes leave them room before the words.
        line("cm1", "Rank", image("jxz3", w=56, h=32), label("jxz1")),
        line("cm2", "Arena", image("jjdj1", w=56, h=32), label("jjdj2")),
        line("cm3", "Element", element()),
        gap=2,
    )
    values = column(standing, bar("hp", "red"), bar("exp", "gold"), panel("", attributes()), grows=BOTH)
    return page(row(figure, column(values, buttons(titles, button("sxxq", "Details")), grows=BOTH), gap=20, grows=BOTH))


@layout("shuxing/ui_shuxing_xq.gui.xml")
def details():
    return window(
        "Attributes",
        row(toggle("an1", "Base"), toggle("an2", "Special"), toggle("an3", "Elements"), gap=4),
        panel("", scroll("nrk"), h=400),
        at(0, 0, image("xian", theme.DIVIDER, w=600, h=2, hidden=True)),
        w=700,
    )


@layout("chakan/ui_chakan_k.gui.xml")
def inspection():
    tabs = row(toggle("bt1", "Hero"), toggle("bt2", "Mercenary"), toggle("bt3", "Pet"), name="uimenulist", gap=4)
    return tabbed("Player", [tabs])


def turntable():
    return canvas("rw1", image("dw", w=200, h=300), w=200, h=300)


def power():
    return row(text("Power"), label("sz3", h=28, w=150), justify="centre")


@layout("chakan/ui_chakan_rw.gui.xml")
def other_hero():
    def cells(first):
        return column((slot(f"itemshow{number}") for number in range(first, first + 5)), gap=4)

    worn = stack(column(turntable(), justify="centre"), row(cells(1), space(), cells(6), name="xnk", w=390), w=390)
    figure = canvas(
        "equipshow",
        row(toggle("uitabview", "Equipment"), toggle("uitabview1", "Fashion"), justify="centre"),
        worn,
        canvas("xnk1", power(), touch=True, grows=WIDE),
        w=390,
    )
    standing = grid(
        2,
        row(label("xj2"), text("Level"), label("rolelevel1")),
        row(text("Guild"), image("jthj", w=32, h=32), label("jtmz")),
        # The military rank, no rank of the guild's: named as on the hero's own page, lest it read as the guild's line.
        row(text("Rank"), image("jxz3", w=32, h=32), label("jxz1")),
        row(image("jjdj1", w=32, h=32), label("jjdj2")),
        row(element()),
        gap=2,
    )
    values = canvas(
        "equipshow1",
        row(heading("", "xj1", align="left"), label("xj4")),
        standing,
        bar("hp", "red"),
        panel("", attributes()),
        buttons(button("sxxq", "Details")),
        grows=BOTH,
    )
    return page(row(figure, values, gap=16, grows=BOTH))


@layout("chakan/ui_chakan_jl.gui.xml")
def other_pet():
    def marks(prefix, sign):
        return row((image(f"{prefix}{number}", emblem(sign, 22)) for number in range(1, 5)), gap=2, justify="centre")

    def name_and_marks():
        return heading("", "mz"), marks("xx", "★"), marks("x", "◆")

    face = canvas(
        "totalcontainers",
        image("tx", w=64, h=64),
        name_and_marks(),
        label("dj", align="centre"),
        at(8, 8, image("sx", w=32, h=32)),
        at(8, 8, label("zt", w=40), "top right"),
        justify="centre",
        gap=4,
        grows=BOTH,
    )
    figure = canvas(
        "equipshow",
        name_and_marks(),
        turntable(),
        power(),
        at(0, 0, canvas("shk", image("sx", w=44, h=44), w=44, h=44)),
        w=390,
    )
    values = panel("", stat("Level", "rolelevel1"), row(element()), label("yskm"), label("yskm1"))
    about = canvas("equipshow1", embed("1", face, w=PET_CARD[0], h=PET_CARD[1]), values, grows=BOTH)
    return page(row(figure, about, gap=16, grows=BOTH))


@layout("wupin/ui_wupin2.gui.xml")
def combat_power():
    # The mount skin's name comes in letters of size 26, larger than the row's text: its label is high enough for them.
    words = stack(label("zms"), row(label("zms1", w=130), label("zms2", h=36)), grows=WIDE)
    source = embed("1", row(words, label("sz3", w=150, h=28), space(theme.BAR_ROOM)), w=460, h=48, justify="centre")
    return popup(heading("Combat power"), divider(), scroll("tz1", source, w=460, h=192))


@layout("fuben/ui_siwang1.gui.xml")
def advice():
    ways = {
        "Strengthen": "swords",
        "Mercenaries": "shield",
        "Mounts": "run",
        "Pets": "flames",
        "Skills": "book",
        "Gems": "crystals",
    }
    choices = (
        column(button(f"tr{number}", face=medallion(sign, 88)), text(caption), w=150)
        for number, (caption, sign) in enumerate(ways.items(), 1)
    )
    return window("Grow stronger", grid(3, choices, gap=16))
