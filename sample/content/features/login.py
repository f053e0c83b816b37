"""The title screen, the account's windows and the server lists."""

from sample.content.art.source import TITLE_FONT
from sample.content.kit import *

texts(
    31,
    {
        13: "The new password must differ from the old one.",
        14: "Please make an account first.",
        18: "Picture saved to your album.",
        20: ["{0%s} is full.", "Your place in line: {0%d}", "Time left: {0%s}"],
        24: [
            "Please accept the terms first.",
            "Please enter your password.",
            "The password could not be encrypted, so nothing was sent.",
            "This device cannot keep your password safe, so you will be asked for it at each start.",
        ],
        100: ["1.0.0", "0"],  # a version to show, and "0" to show that of system.ini instead
    },
)

TERMS = (
    ("Welcome to Velora", "This world is a sample that runs on your own computer."),
    ("Your account", "Your account and your heroes are kept by the sample's server, and go nowhere else."),
    ("Payments", "Nothing here costs real money. Every shop and every recharge is make-believe."),
    ("Fair play", "Take the world apart as you please. That is what it is for."),
)
CLAUSES = "".join(f"<f color='fff0cd7c'>{title}</f><br/><f>{words}</f><br/><br/>" for title, words in TERMS)
texts(45, {0: f"<f size='18'>{CLAUSES}</f>"})

# The title screen


def logo():
    name = draw.lettering("VELORA", 100, ("#fffbe8", "#f3cf7a", "#a9641f"), TITLE_FONT)
    motto = draw.lettering("T H E   E M B E R   R O A D", 20, ("#fff6d8", "#e8c987"), TITLE_FONT)
    ground = draw.faded(draw.glow((900, 330), "black"), 0.9)
    words = draw.layers(draw.blank(ground.size), name, (motto, (ground.width - motto.width) // 2, 218))
    # Small enough to stay above the line where warnings appear.
    return draw.scaled(draw.layers(ground, draw.haloed(words, "#000000b0", 6)), 0.72)


def dusk():
    """The painting, fading into the dark under the buttons."""
    size = (1440, 720)
    return draw.layers(backdrop("fire_temple", size, 1.1), draw.gradient(size, *["#00000000"] * 3, "#000000d0"))


particle_file(
    "ccb/embers.plist",
    totalParticles=70,
    life=7,
    lifeVariance=3,
    sourcePositionVariance=[640, 40],
    angle=80,
    angleVariance=25,
    speed=50,
    speedVariance=30,
    startSize=9,
    startSizeVariance=5,
    endSize=3,
    startColor=[1, 0.7, 0.3, 1],
    endColor=[1, 0.3, 0.1, 0],
)

builder.scene(
    "login",
    builder.sprite(member="dusk", image=dusk(), position=builder.CENTRE),
    builder.particles(file="res://ccb/embers.plist", position=("50%", 60)),
    builder.sprite(id="logo", image=logo(), position=("50%", "100%-40")),
    builder.sequence(
        "open",
        builder.track("logo", "opacity", {0: 0, 0.8: 255}),
        builder.track("logo", "scale", {0: 1.2, 0.8: 1}, ease="easeOut"),
        next="drift",
    ),
    builder.sequence("drift", builder.track("dusk", "scale", {0: 1, 20: 1.08, 40: 1}, ease="easeInOut"), next="drift"),
    autoplay="open",
)


def plaque(name, caption, value, change):
    words = column(text(caption, size=SMALL), label(value, colour=GOLD), gap=0, align="start")
    return canvas(name, row(words, change), frame=theme.GLASS, pad=(14, 8), w=310)


def security_panel():
    choices = {
        "b1": "Change password",
        "b3": "Recover password",
        "b2": "Bind a phone",
        "b4": "Unbind the phone",
        "b5": "Contact us",
    }
    return canvas(
        "hdo",
        heading("Account security", size=LARGE),
        divider(),
        grid(
            2,
            [button(name, caption, w=220) for name, caption in choices.items()],
            button("back", "Back", "primary", w=220),
        ),
        frame=theme.WINDOW,
        pad=(40, 26),
        gap=10,
        hidden=True,
    )


@layout("denglu/ui_denglu.gui.xml")
def home_page():
    hint = draw.lettering("Tap anywhere to begin", 28, face=TITLE_FONT)
    account = plaque("", "Account", "tx1", button("an1", "Log in", w=104))
    security = button("aqzx", face=medallion("shield", 60))
    chat_logins = row(button("qq", "Log in with QQ"), button("wx", "Log in with WeChat"), name="yyb", hidden=True)
    return screen(
        at(0, 122, image("tsdj", hint), "bottom"),
        at(90, 44, canvas("k1", row(security, account, gap=12)), "bottom left"),
        at(162, 44, plaque("k2", "Server", "tx2", button("an2", "Choose", w=104)), "bottom right"),
        at(0, 60, chat_logins, "bottom"),
        at(0, 0, security_panel(), "centre"),
        body="start",
        touch=True,
    )


# The account's windows


def field(caption, holder, hint_name, hint):
    """A canvas into which the game puts an input, over the hint that it hides. The hint is as muted as the captions:
    any dimmer, its letters sink into the dark outline that borders them."""
    box = stack(label(hint_name, hint, colour=MUTED, size=SMALL + 1, align="centre"), canvas(holder), h=30)
    return row(text(caption, w=136), column(box, frame=theme.ENTRY, pad=(10, 6)))


def ticked(name, *words):
    return row(space(136), tick(name), words, gap=6)


NAME_RULE = "6 to 13 letters or digits"


@layout("denglu/ui_denglu1.gui.xml")
def log_in():
    return window(
        "Log in",
        space(8),
        field("Account", "sr", "nei1", "Your account"),
        field("Password", "sr1", "nei2", "Your password"),
        space(8),
        buttons(button("b1", "New account", w=170), button("b2", "Log in", "primary", w=170)),
        w=520,
    )


@layout("denglu/ui_denglu2.gui.xml")
def register():
    return window(
        "New account",
        space(8),
        field("Account", "sr", "nei1", "6 to 11 letters or digits"),
        field("Password", "sr1", "nei2", NAME_RULE),
        ticked("dui", text("I accept the"), button("yhxy", "terms", "bare", colour=MAGIC, w=56, h=36)),
        ticked("dui1", text("Save a picture to my album")),
        buttons(button("b1", "Play as a guest", w=190), button("b2", "Register", "primary", w=190)),
        w=540,
    )


@layout("denglu/ui_yonghuxieyi.gui.xml")
def terms():
    return window("Terms", panel("", scroll("xkk", paragraph("bv", lines=1))), w=640, h=440)


def form(title, rows, *more, above=(), submit="Send"):
    fields = [field(caption, f"sr{i}", f"nei{i + 1}", hint) for i, (caption, hint) in enumerate(rows)]
    return window(title, space(8), above, fields, more, space(4), button("b1", submit, "primary", w=170), w=560)


ACCOUNT, PASSWORD, PHONE = ("Account", "Your account"), ("Password", "Your password"), ("Phone", "6 to 11 digits")


@layout("denglu/ui_denglu4.gui.xml")
def change_password():
    rows = ACCOUNT, ("Old password", "Your password"), ("New password", NAME_RULE)
    return form("Change password", rows, ticked("dui1", text("Save a picture to my album")), submit="Change")


def phone_forms(title, number_layout, code_layout):
    @layout(f"denglu/ui_denglu{number_layout}.gui.xml")
    def number():
        return form(title, (ACCOUNT, PASSWORD, PHONE), submit="Send a code")

    @layout(f"denglu/ui_denglu{code_layout}.gui.xml")
    def code():
        facts = stat("Account", "m1", caption_width=136), stat("Phone", "m2", caption_width=136)
        return form(title, [("Code", "The code that you were sent")], above=facts, submit="Confirm")


phone_forms("Bind a phone", 5, 6)
phone_forms("Unbind the phone", 8, 9)


@layout("denglu/ui_denglu7.gui.xml")
def recover_password():
    return form("Recover password", [PHONE], above=text("Your password goes to the phone that you bound."))


@layout("denglu/ui_denglu10.gui.xml")
def contact():
    words = "This world runs on your own computer, so you are its operator. The README tells how to change it."
    return window("Contact us", space(8), paragraph("", words, lines=4), w=560, h=280)


# The servers

STATES = {"t2": ("Open", GOOD), "t4": ("Busy", "#f5b942"), "t3": ("Full", BAD), "t5": ("Closed", MUTED)}
BADGES = {"nbc": ("NEW", "#2f7be0"), "tjj": ("HOT", "#c8401c")}


def lamp(word, colour):
    light = draw.layers(draw.glow(26, colour), draw.fill(draw.disc_mask(12), "white", colour))
    return draw.layers(draw.blank((80, 26)), (light, 0, 0), (draw.lettering(word, 15, (colour,)), 26, 5))


def ribbon(word, colour):
    ground = draw.fill(draw.box_mask((46, 20), 6), colour, draw.mix(colour, "black", 0.4))
    return draw.layers(ground, draw.lettering(word, 12, ("white",)))


def server(name, tap, badges=BADGES, **options):
    words = row(
        label("1", face=theme.TITLE_FACE, size=19),
        stack([image(state, lamp(*look), hidden=True) for state, look in STATES.items()]),
        gap=0,
        pad=(14, 0),
    )
    ribbons = [at(8, 4, image(badge, ribbon(*BADGES[badge]), hidden=True), "top right") for badge in badges]
    return embed(name, button(tap, look="card", inside=[words, ribbons], w=264, h=76), **options)


@layout("denglu/ui_denglu11.gui.xml")
def recommended_servers():
    return window(
        "Choose a server",
        heading("Recommended"),
        panel("", stack(buttons(server("a1", "bt"), server("a2", "bt")), server("a3", "bt")), h=100),
        heading("Last played"),
        panel("", stack(text("Nowhere yet"), server("b1", "bt")), h=100),
        space(2),
        button("an", "All servers", w=190),
        w=640,
    )


def zone_caption(number, colours):
    return draw.lettering(f"Zone {number}" if number else "Test zone", 20, colours, TITLE_FONT)


for zone in range(10):
    ui_picture(f"big_picture/small_picture/sw{zone}.png", zone_caption(zone, ("#fff6d8", "#e2b659")))
    ui_picture(f"big_picture/small_picture/sq{zone}.png", zone_caption(zone, ("#d8cdb4", MUTED)))


@layout("denglu/ui_fuwuqi.gui.xml")
def all_servers():
    first_zone = toggle("fuwu", picture=zone_caption(1, ("#fff6d8", "#e2b659")), w=150, h=88)
    return window(
        "All servers",
        row(
            panel("", scroll("hd", first_zone), w=182),
            column(
                panel("", row(text("Last played"), space(), server("t1", "fwq", ["nbc"]), pad=(8, 0)), h=96),
                panel("", scroll("nk", server("1", "fwq", ["nbc"]))),
            ),
        ),
        w=820,
        h=520,
    )


@layout("res://ui_tingfu.gui.xml")
def maintenance_notice():
    return window("Notice", panel("", scroll("nk")), button("but1", "OK", "primary", w=150), close=None, w=560, h=320)


@layout("denglu/ui_paidui.gui.xml")
def waiting_line():
    return window(
        "Waiting in line",
        space(8),
        heading("", "1", size=LARGE),
        label("2", align="centre"),
        label("3", align="centre"),
        space(8),
        button("close", "Leave the line", w=190),
        close=None,
        w=480,
    )
