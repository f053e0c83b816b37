"""The pet cards: the altar, the draws, feeding, evolving, skills and melting."""

from sample.content.art.icons import altar_flame, padlock
from sample.content.features.items import NEW_MARK
from sample.content.kit import *

SMALL_CARD, LARGE_CARD = (170, 220), (230, 300)
ELEMENTS = ("Fire", "Water", "Dark", "Holy", "Lightning")
QUALITY_NAMES = ("Common", "Fine", "Rare", "Epic", "Legendary")

# The pet frame's altar and album tabs are scripted pages.
script_absent("PetSpriteAltarUI.createForm", "The scripted altar")
script_absent("PetSpriteMapUI.createForm", "The album")

ini(
    "newtxt/pet_card.txt",
    "state",
    {0: "Resting", 1: "Fighting", 2: "On the altar"},
)
ini("newtxt/pet_card.txt", "elements", dict(enumerate(ELEMENTS, 1)))
ini("newtxt/pet_card.txt", "quality", dict(enumerate(QUALITY_NAMES)))
ini(
    "newtxt/pet_card.txt",
    "warning",
    {
        1: "Only a pet on the altar can fight.",
        2: "That is all the experience it can take. At most {0%d} cards.",
        3: "At most {0%d} cards can be chosen.",
        4: "No more cards can be chosen.",
        5: "No card can be fed to it.",
        6: "It can evolve once it reaches level {0%d}.",
        7: "A rare card is among them. Feed it anyway?",
        8: "Lock this card? A locked card is never fed or melted.",
        9: "This card cannot be locked.",
        10: "A rare card is among them. Evolve anyway?",
        11: "Put the card on the altar first.",
        12: "Call the pet back before it leaves the altar.",
        13: "Its element has grown as strong as it can.",
        14: "Its element grows stronger at level 150.",
        16: "Costs {0%d} spirit",
        17: "There is no card to melt.",
        18: "A card above level 19 is among them. Melt anyway?",
        19: "Evolving keeps its quality and its stars.",
    },
)
LINE = '<f size="20" color="{0%s}">{1%d}</f>'
ini(
    "newtxt/pet_card.txt",
    "desc",
    {
        3: "Level cap after: {0%d}",
        4: "Free in {0%s}",
        5: '<f size="28" color="ffffd966">Level {0%d}!</f>',
        7: "It becomes {0%s} with {1%d} stars.",
        8: "{0%d} chosen",
        15: "{0%s}!",
        17: "A rare card",
        18: "An epic card",
        19: '<f size="18" color="ffffd966">{0%s} attack +{1%d}</f>',
        20: '<f><br/><f size="18" color="ff9ad0ff">{0%s} guard +{1%d}</f></f>',
        21: '<f size="20" color="{0%s}">Lv {1%d}/{2%d}</f>',
        22: LINE,
        23: '<f size="20" color="ffffd966">&gt;</f>',
        24: "Quality",
        25: "{0%s} attack",
        26: "{0%s} guard",
        27: "Free now",
        28: "No free draw left today",
        30: '<f size="20">Common</f>',
        31: '<f size="20">Fine</f>',
        32: '<f size="20">Rare</f>',
        33: '<f size="20">Epic</f>',
        34: '<f size="20">Legendary</f>',
        40: "Free",
    },
)
ini(
    "newtxt/pet_card.txt",
    "tips",
    {
        "tip1": "Feed it other cards to raise its level.",
        "tip2": "Evolve it with cards of its kind.",
        "tip5": "This card cannot evolve any further.",
    },
)
texts(
    42,
    {
        300: "Pets come to you at level {0%d}.",
        301: "Pet cards open at level {0%d}.",
        302: "The pets' team opens at level {0%d}.",
    },
)
texts(3, {423: "Favoured", 424: "Opposed"})
atlas_frames("zi", {118: draw.lettering("Add", 20)})


def _card_ground(size, colour, radius=12):
    # Dark enough under the name, which takes its quality's colour whatever the card's own, for every name to read.
    ground = draw.fill(draw.box_mask(size, radius), draw.mix(colour, "black", 0.82), draw.mix(colour, "black", 0.92))
    return draw.layers(ground, draw.outline(size, radius, 3, colour))


for quality, colour in enumerate(theme.QUALITIES[:5], 1):
    ui_picture(f"big_picture/cw/cwd_{quality}.png", _card_ground(LARGE_CARD, colour))
for quality, colour in enumerate(("#8a8a8a",) + theme.QUALITIES[:5]):
    egg = draw.mix(colour, "#e8d9a0", 0.4)
    ui_picture(f"big_picture/cw/cwjyd_{quality}.png", _card_ground(LARGE_CARD, egg))
    ui_picture(f"big_picture/cw/cwjyx_{quality}.png", _card_ground(SMALL_CARD, egg, 10))
ui_picture("big_picture/cw10.png", draw.glow((120, 120), "#f0cd7c60"))
ui_picture("big_picture/cw1.png", draw.glow((320, 320), "#f0cd7c90"))
ui_picture("big_picture/cw3.png", _card_ground(SMALL_CARD, "#6a4c2a"))
ui_picture("big_picture/cz3.png", draw.outline(SMALL_CARD, 10, 5, "#7cf0a0"))

# A card's marks, any of which may show at once: fighting, on the altar, locked, and the bag's "New" tag.
BADGES = {
    "zt": emblem("swords", 28, ("#ffffff", "#c8d0e0")),
    "zt1": altar_flame(28),
    "gss": padlock(28),
    "new": NEW_MARK,
}
STAR = emblem("★", 20, ("#fff6d8", "#f0cd7c"))
SLOT_STAR = emblem("★", 20, ("#4a4640", "#2c2a26"))


def card_view(name, large=False, **options):
    """The card that every pet screen shows, small (with an icon) or large (with the pet)."""
    w, h = LARGE_CARD if large else SMALL_CARD
    k = w / SMALL_CARD[0]
    middle = (int(150 * k), int(110 * k))
    stars = [
        at(int(28 * k) + i * int(29 * k), int(148 * k), stack(image(f"x{i + 1}", SLOT_STAR), image(f"xx{i + 1}", STAR)))
        for i in range(4)
    ]
    body = canvas(
        "totalcontainers",
        at(8, 8, image("sx", w=28, h=28)),
        at(40, 8, label("mz", w=w - 80, align="centre", size=SMALL)),
        at(20, 10, label("mz1", w=w - 40, align="centre", size=SMALL)),
        at(5, 6, image("zt", BADGES["zt"], hidden=True), "top right"),
        at(5, 36, image("zt1", BADGES["zt1"], hidden=True), "top right"),
        at(5, 66, image("gss", BADGES["gss"], hidden=True), "top right"),
        at(8, 40, image("new", BADGES["new"], hidden=True)),
        at(0, int(44 * k), canvas("txk", image("tx", w=72, h=72), w=72, h=72), "top"),
        at(0, int(34 * k), image("cwxx", w=middle[0], h=middle[1]), "top"),
        at(0, 0, canvas("shk", *stars, w=w, h=int(172 * k))),
        at(0, int(168 * k), label("dj", w=w, align="centre", size=SMALL)),
        at(0, int(190 * k), row(text("Power", name="zdl", size=SMALL), label("zdl1", size=SMALL), w=w - 40), "top"),
        at(24, int(122 * k), image("jl6", emblem("+", 18, ("#fff6d8", "#50c030")), hidden=True)),
        at(24, int(122 * k), image("jl3", emblem("*", 18), hidden=True)),
        at(24, int(122 * k), image("jl4", emblem("*", 18, ("#fff6d8", "#e08030")), hidden=True)),
        at(0, int(122 * k), label("jl5", w=w, align="centre", size=SMALL, colour=GOOD)),
        at(0, 0, image("bsa", emblem("✔", 48, ("#ffffff", "#50c030")), hidden=True), "centre"),
        w=w,
        h=h,
        touch=True,
    )
    return embed(name, body, w=w, h=h, **options)


def lights(name="xg1", size=320):
    return image(name, w=size, h=size)


# The draws


def draw_side(caption, one, free, ten, price_one, price_ten, *extra):
    buttons = row(
        stack(button(one, "Draw one", "primary", w=150), button(free, "Draw free", "good", w=150, hidden=True)),
        button(ten, "Draw ten", w=150),
        justify="centre",
    )
    prices = row(stat("One", price_one), stat("Ten", price_ten))
    # From the top, so that both sides' titles stand at one height however much each side shows.
    return panel("", heading(caption), *extra, prices, buttons, grows=BOTH, gap=14)


@layout("chongwu/ui_chongwu.gui.xml")
def draws():
    gold = draw_side(
        "Gold draw", "fh1", "hfh1", "fh2", "hfs1", "hfs2", row(stat("Free today", "mfts2"), label("mfts3"))
    )
    diamond = draw_side(
        "Diamond draw",
        "ck3",
        "hfh3",
        "ck4",
        "hfs3",
        "hfs4",
        stack(text("One in ten is rare", name="kpc3"), text("A rare card is sure", name="kpc5", hidden=True)),
        label("kpc8"),
    )
    purse = row(stat("Gold", "sz"), stat("Diamonds", "sz1"))
    return page(row(gold, diamond, grows=BOTH), purse)


def result_bar(name):
    return canvas(
        name,
        buttons(button("but1", "Draw ten more", "primary"), button("fx1", "Share"), button("close", "Done")),
        hidden=True,
    )


@layout("chongwu/ui_chongwu1.gui.xml")
def single_result():
    shown = stack(at(0, 0, lights(), "centre"), card_view("1", True), w=320, h=320)
    return screen(shown, label("ad", align="centre", colour=GOLD, size=LARGE), result_bar("dh"), modal=True)


@layout("chongwu/ui_chongwu2.gui.xml")
def ten_result():
    cards = canvas("ckk", at(0, 0, card_view("1")), w=5 * SMALL_CARD[0] + 40, h=2 * SMALL_CARD[1] + 10)
    return screen(cards, result_bar("nk1"), modal=True)


@layout("chongwu/ui_chongwu9.gui.xml")
def large_card():
    shown = stack(at(0, 0, lights(), "centre"), card_view("1", True), w=320, h=320)
    bar = canvas("dh", text("It joins your cards.", colour=MUTED))
    return root(column(shown, label("ad", align="centre", colour=GOLD, size=LARGE), bar, align="centre"), w=400, h=420)


builder.scene(
    "goldcard",
    builder.sprite(member="SBNode1", image=medallion("sparkles", 160, "#6a4c10"), position=builder.CENTRE),
    builder.sequence("open", builder.track("SBNode1", "scale", {0: 0, 0.4: 1.2, 0.8: 1, 1.1: 0})),
    autoplay="open",
)
builder.scene(
    "diamondcard",
    builder.sprite(member="SBNode1", image=medallion("crystals", 160, "#103a6a"), position=builder.CENTRE),
    builder.sequence("open", builder.track("SBNode1", "scale", {0: 0, 0.4: 1.2, 0.8: 1, 1.1: 0})),
    autoplay="open",
)


# The altar


def altar_panel():
    # The element's name over the word on its strength: each has the room between the picture and the question, which
    # the longest name, "Lightning", would not find beside that word in the panel's width.
    element = row(
        canvas("sxkk", image("sx", w=32, h=32), w=32, h=32),
        column(label("sxz"), label("sxz1", size=SMALL, hidden=True), gap=0, grows=WIDE),
        button("zjn6", "?", w=34),
    )
    level = row(stat("Level", "rolelevel1"), button("zjn0", "?", w=40))
    experience = stack(gauge("exp", "green", h=28), canvas("jyms", h=28, grows=WIDE), grows=WIDE)
    toggles = row(toggle("zjn1", "Fight", w=110), toggle("zjn5", "Altar", w=110))
    actions = row(button("zjn2", "Feed", w=70), button("zjn3", "Skills", w=70), button("zjn4", "Evolve", w=70), gap=6)
    pet = canvas(
        "sxk",
        level,
        experience,
        element,
        canvas("kxwz_cas", h=60, grows=WIDE),
        toggles,
        actions,
        label("zjn7", "Not ready to evolve", size=SMALL, colour=MUTED),
        gap=6,
    )
    return pet


@layout("chongwu/ui_chongwu3.gui.xml")
def altar():
    small_w, small_h = SMALL_CARD
    scale = LARGE_CARD[0] / small_w
    pane_h = int(small_h * scale + 20)
    stage = canvas(
        "nk",
        at(20, 20, scroll("cwxk", card_view("c1", hidden=True), horizontal=True, w=560, h=pane_h)),
        at(20, 20, canvas("xnk", w=560, h=pane_h)),
        at(48, 32, card_view("1", True, hidden=True)),
        at(480, 24 + pane_h, button("xsd1", "Lock", w=100, hidden=True)),
        at(480, 24 + pane_h, button("xsd2", "Unlock", "good", w=100, hidden=True)),
        at(20, 20 + pane_h, canvas("nk1", text("Swipe to choose a card", size=SMALL), w=440, h=30)),
        at(600, 0, canvas("ajk", altar_panel(), w=240, h=360)),
        at(600, 0, canvas("sxk1", heading("Experience card"), row(text("Gives"), label("jl5")), w=240, h=120)),
        at(600, 380, stat("Cards", "ks", w=80)),
        w=840,
        h=420,
    )
    return page(stage)


# The skills


def skill_slot(number):
    face = stack(toggle("jnq", look="card", w=80, h=80), image("tubiao", w=80, h=80))
    return embed(f"nn{number}", face, w=80, h=80, hidden=True)


@layout("chongwu/ui_chongwu6.gui.xml")
def skills():
    stars = row(
        *(stack(image(f"x{i}", SLOT_STAR), image(f"xx{i}", STAR)) for i in range(1, 5)), gap=0, justify="centre"
    )
    figure = column(
        heading("", "mz"),
        stars,
        row(stat("Level", "rolelevel1"), stat("Power", "zdl1")),
        image("dw", w=220, h=200),
        w=240,
        align="centre",
    )
    active = column(label("zyjn", "Active", colour=GOLD), row(*map(skill_slot, range(1, 5)), name="jnxk1"))
    passive = column(label("zhjn", "Passive", colour=GOLD), row(*map(skill_slot, range(5, 9)), name="jnxk2"))
    title = row(canvas("jn1", w=72, h=72), column(label("jnmc1", colour=GOLD), label("xt1"), grows=WIDE))
    about = panel("", title, label("xt3"), label("xt4"), canvas("ms1", h=90, grows=WIDE), button("jnsj", "Raise"))
    return window("Pet skills", row(figure, column(active, passive), about, grows=BOTH), **FULL)


# Feeding and evolving


def slots():
    def slot(n):
        return stack(button(f"ts{n}", "", w=SMALL_CARD[0], h=SMALL_CARD[1]), card_view(f"fpk{n}", hidden=True))

    return column(row(*map(slot, (1, 2, 3)), gap=4), row(*map(slot, (4, 5, 6)), gap=4), gap=4)


VALUE_CAPTION = 82


def values():
    lines = []
    # One width for every caption, so that the values stand in one column whatever the captions read.
    for n, caption in enumerate(("Level", "Power", "mks3", "mks4"), 1):
        head = (
            text(caption, w=VALUE_CAPTION)
            if n < 3
            else label(caption, size=SMALL, w=VALUE_CAPTION, grows=(False, False))
        )
        lines.append(
            row(
                head,
                canvas(f"bfd{n}", w=100, h=28),
                canvas(f"jt{n}", w=24, h=28, hidden=True),
                canvas(f"sjw{n}", w=100, h=28, hidden=True),
            )
        )
    return column(*lines, gap=0)


def pet_column(small=False):
    stars = row(
        *(stack(image(f"x{i}", SLOT_STAR), image(f"xx{i}", STAR)) for i in range(1, 5)), gap=0, justify="centre"
    )
    return column(
        row(canvas("sxkk", image("sx", w=28, h=28), w=28, h=28), heading("", "mz", w=180)),
        stars,
        image("dw", w=220, h=120 if small else 190),
        w=240,
        align="centre",
    )


@layout("chongwu/ui_chongwu4.gui.xml")
def feeding():
    gauge_row = canvas(
        "expsk",
        stack(gauge("exp", "green", h=22), label("exp1", align="centre", h=22)),
        label("exp2"),
        grows=WIDE,
    )
    cost = row(image("fhan", emblem("★", 22), hidden=True), label("hfs", hidden=True))
    commands = row(
        button("ksxz", "Quick select"),
        canvas("an", stack(button("ck", "Feed", "primary", hidden=True), button("titleshow", "Feed", w=120))),
        stack(button("titleshow1", "Evolve", "primary", hidden=True), button("titleshow2", "Evolve", w=120)),
        cost,
    )
    about = column(pet_column(small=True), label("msts1", colour=MUTED, size=SMALL), values(), gauge_row, w=330)
    return window("Feed", row(about, column(slots(), commands), grows=BOTH), **FULL)


@layout("chongwu/ui_chongwu8.gui.xml")
def level_up():
    # The new level stands on a plate of its own under the sign of success, in the gap between the two rows of the
    # feeding slots, where it lies on none of their words.
    level = canvas("", canvas("xkk", w=136, h=36), frame=theme.TOOLTIP, pad=(8, 2))
    shown = stack(image("dw", w=300, h=200), image("dw1", w=300, h=200), at(0, 96, level, "top"))
    return screen(shown, modal=True)


@layout("chongwu/ui_chongwu10.gui.xml")
def evolving():
    sides = row(card_view("jhq", True, hidden=True), text(">"), card_view("jhh", True, hidden=True))
    costs = row(*(column(image(f"shdj{n}", w=64, h=64), label(f"shsl{n}", align="centre", w=64)) for n in (1, 2, 3)))
    commands = row(
        stack(button("titleshow1", "Evolve", "primary", hidden=True), button("titleshow2", "Evolve", w=120)),
        canvas("expsk", label("exp2")),
    )
    about = column(values(), sides, row(costs, commands), grows=BOTH)
    return window("Evolve", row(pet_column(), about, grows=BOTH), **FULL)


@layout("chongwu/ui_chongwu7.gui.xml")
def evolve_question():
    sides = row(card_view("1", True), text(">"), card_view("2", True))
    return popup(
        canvas("nk1", w=500, h=60),
        sides,
        buttons(button("ksfb", "Evolve", "primary"), button("close", "Back")),
    )


# Picking cards


@layout("chongwu/ui_chongwu5.gui.xml")
def picking():
    tabs = row(*(toggle(f"but{page}", str(page), w=48) for page in range(1, 5)), gap=4, name="ys")
    cards = scroll("k", card_view("1"), horizontal=True, w=5 * SMALL_CARD[0], h=SMALL_CARD[1] + 8, gap=0)
    arrows = row(image("tp1", arrow("left", 28)), space(), image("tp2", arrow("right", 28)), grows=WIDE)
    totals = canvas(
        "ewk",
        row(
            image("jl1", emblem("+", 18), hidden=True), image("jl5", emblem("*", 18)), label("jl2"), stat("Cost", "jl4")
        ),
    )
    commands = row(
        label("xzka"),
        button("titleshow2", "Quick select"),
        stack(button("titleshow", "Confirm", "primary", hidden=True), button("titleshow1", "Confirm", w=120)),
    )
    return window("Choose cards", arrows, cards, tabs, totals, commands, **FULL)


# Melting


@layout("chongwu/ui_chongwu_ronglian.gui.xml")
def melting():
    slots = row(
        *(stack(button(f"ts{n}", "Add", w=150, h=200), card_view(f"fpk{n}", hidden=True)) for n in range(1, 6)),
        gap=2,
    )
    product = row(text("Makes"), canvas("jptp", w=72, h=72), stat("Yield", "jpsl"), stat("Cost", "jbs"))
    commands = buttons(button("ksxz", "Quick select"), button("ksrl", "Melt", "primary"))
    return page(slots, product, commands)
