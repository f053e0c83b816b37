"""What every window shares: the dialogs, the overlay, the drop-down list, currency icons and the words for times."""

from sample.content.kit import *

texts(1, {63: "s ", 75: "h ", 76: "d ", 161: "m ", 215: "0k"})
texts(12, {20: ["h ", "m ", "s"]})
texts(33, {25: ["d ", "h ", "m ", "s"]})
texts(6, {145: "Leave the game?"})
texts(15, {16: "The server does not answer. Please try again."})
texts(34, {5: "Waiting for {0%s}", 17: "{0%s} (usually {1%s})", 18: "unknown"})

# The checks of the account forms. A name or password of a wrong length is told the least and the most that its form
# takes, which the game fills in: a new account's name is shorter than one that logs in.
LENGTH, CHARACTERS = "has {0%d} to {1%d} characters.", "has only letters and digits."
texts(31, {1: ["Please enter an account name.", f"An account name {LENGTH}", f"An account name {CHARACTERS}"]})
texts(31, {4: ["Please enter a password.", f"A password {LENGTH}", f"A password {CHARACTERS}"]})
texts(31, {12: "That is not a phone number."})

# Locked functions.
texts(42, {0: "This opens at level {0%d}."})
# Each function that the game can find locked names itself, the level that opens it given: the mercenaries', the pets'
# and the smith's own are with their features.
texts(
    42,
    {
        100: "Your hero's pages open at level {0%d}.",
        103: "Skills open at level {0%d}.",
        104: "Mounts open at level {0%d}.",
        155: "Unlocking mounts opens at level {0%d}.",
        160: "Mounts open at level {0%d}.",
        400: "The manor opens at level {0%d}.",
        500: "Guilds open at level {0%d}.",
        510: "The guild hall opens at level {0%d}.",
        600: "Feats open at level {0%d}.",
        800: "The mall opens at level {0%d}.",
        1000: "Bounties open at level {0%d}.",
        1001: "The bounty board opens at level {0%d}.",
        1002: "Caravans open at level {0%d}.",
        1100: "Dungeons open at level {0%d}.",
        1153: "Buying stamina opens at level {0%d}.",
        1200: "Events open at level {0%d}.",
        1300: "The smithy opens at level {0%d}.",
        1400: "Daily tasks open at level {0%d}.",
        1500: "Daily tasks open at level {0%d}.",
        1600: "The battlefield opens at level {0%d}.",
        1700: "The arena opens at level {0%d}.",
        2400: "The rankings open at level {0%d}.",
        2700: "Fighting by itself opens at level {0%d}.",
        2800: "The events board opens at level {0%d}.",
        3500: "Renaming opens at level {0%d}.",
        3700: "The trial tower opens at level {0%d}.",
        4630: "Rewards for time online open at level {0%d}.",
    },
)
texts(5, {60: ["Grow stronger ({0%d}/{1%d})", "Level {0%d} opens {1%s}", "{0%s}, {1%s}"]})
texts(20, {658: "Dungeons can only be entered from a city."})
ini("newtxt/item.ini", "strengthen", {"10": "You have no gems to set."})

# The lines of a skill's description.
texts(1, {93: ["<", " needs level ", "!", "Melee", "Ranged"], 99: ["Magic", ">", "<Cast: ", " s>", "<Instant>"]})
texts(1, {104: ["<Passive>", "<Channel: ", "<Cooldown: ", "<Range: ", ">", "<Area ", " for ", ">", "m "]})
texts(1, {113: ["Power +", "%"]})

BANDS = dict(zip(["Common", "Fine", "Rare", "Epic", "Legendary"], theme.QUALITIES))
texts(25, {200: list(BANDS)})
texts(47, {12: [f'<a color="ff{colour[1:]}">{name} {{0%d}}</a>' for name, colour in BANDS.items()]})
texts(47, {30: [f"{name} {{0%d}}" for name in BANDS]})

ICON = 26
CURRENCIES = {
    "hb_1": item_shape("diamond", ICON),
    "hb_2": item_shape("coins", ICON),
    "hb_3": emblem("★", ICON),
    "hb_4": emblem("⚔", ICON),
    "hb_5": item_shape("crystal", ICON),
    "exp": draw.lettering("XP", 17, ("#e4ffd8", GOOD)),
}
for name, coin in CURRENCIES.items():
    picture(f"txtimg/{name}.png", coin)


def reward_line(symbol, caption):
    """The game writes the amount at its right end."""
    return draw.layers(draw.blank((168, 28)), (symbol, 0, 1), (draw.lettering(caption, 16), 34, 3))


atlas_frames("fuben", {13: reward_line(CURRENCIES["exp"], "Gain"), 14: reward_line(CURRENCIES["hb_2"], "Gold")})
atlas_frames("dongtai", {16: draw.lettering("Cancel"), 17: draw.lettering("Confirm"), 48: draw.lettering("OK")})

picture(
    "res://ui_edit/res/big_picture/beijing.png", draw.faded(draw.fill(draw.box_mask((400, 40), 6), "#0c0806"), 0.85)
)

SPINNER = draw.layers(
    draw.glow(72, "black"),
    draw.masked(draw.ring(56, 6, GOLD), draw.gradient(56, "white", "black", "black").convert("L")),
)
# While the game waits for the server the whole screen dims (the game lays the shade) and the ring turns in a panel of its own under a word, so that nobody takes it for a ring on the ground under the hero, whom the camera keeps at the centre.
WAIT_PANEL = draw.faded(draw.fill(draw.box_mask((220, 150), 12), "#0c0806"), 0.9)
builder.scene(
    "loading",
    builder.sprite(image=WAIT_PANEL, position=builder.CENTRE),
    builder.sprite(id="ring", image=SPINNER, position=("50%", "50%-18")),
    builder.label(text="Please wait", fontSize=22, color=GOLD, position=("50%", "50%+46")),
    builder.sequence("turn", builder.track("ring", "rotation", {0: 360, 1: 0}), next="turn"),
    autoplay="turn",
)


def dialog(*children, **options):
    return popup(space(16), canvas("neikuang", w=500, h=170), *children, **options)


@layout("kuang/ui_tanchu.gui.xml")
def question():
    """The mall lays out its purchase of what is tried on in the frame, "waikuang"."""
    return dialog(buttons(button("but1", look="primary", w=160), button("but2", w=160), gap=60), body="waikuang")


@layout("kuang/ui_tanchu1.gui.xml")
def notice():
    """Tall enough for a price above the caption, as the dungeons' fee shows it."""
    return dialog(buttons(button("but1", look="primary", w=160, h=60)), at(4, 4, close_button(), "top right"))


@layout("kuang/ui_tanchukuang.gui.xml")
def drop_down():
    """The lists bring their own entries. The game places the two parts in the screen's coordinates."""
    pointer = draw.fill(draw.polygon_mask((16, 24), [(0, 0), (1, 0.5), (0, 1)]), GOLD)
    panel = scroll("gun", w=160, h=420, frame=theme.TOOLTIP)
    beside = canvas("totalcontainers", touch=True)
    return root(beside, at(0, 0, panel), at(160, 0, image("jt", pointer)), anchor="top left", modal=True, w=960, h=640)
