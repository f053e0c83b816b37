"""The chat window with its pickers, voice, the HUD's chat box and the notice banner."""

from sample.content.kit import *

ini("res://system.ini", "Voice", {"address": "127.0.0.1", "port": 8088})


def header(words):
    """Takes the colour and the size first."""
    return f'<font color="FF{{0%06X}}" size="{{1%d}}">{words}:\u00a0</font>'


texts(0, {76: "*"})
texts(20, {2005: '<font color="ffffd966" size="18">{1%s}: {2%d} of {0%d}</font>'})
texts(
    26,
    {
        1: [
            "Write something first.",
            "Name the player to whisper to.",
            "*",
            "A line can show only one item.",
            "[",
            "]",
        ],
        7: "To {0%s}",
        9: "System",
        10: [
            "You are speaking too fast.",
            "Your level is too low for this channel.",
            "You are in no guild.",
            "You have been silenced.",
            "You need a herald's horn for that.",
            "That line is too long.",
            "That cannot be said here.",
        ],
        17: [
            "Nobody of that name is online.",
            "You cannot whisper to yourself.",
            "That player does not listen to you.",
            "That player is on your blacklist.",
            "You have been silenced.",
            "You are speaking too fast.",
        ],
        123: ["To {0%s}", "From {0%s}", "The world channel carries no voice."],
        129: [
            header("[World] V{2%d} {3%s}"),
            header("[Local] V{2%d} {3%s}"),
            header("{2%s}"),
            header("[Guild] V{2%d} {3%s}"),
            header("[{2%s}] V{3%d} {4%s}"),
            '<font color="FFFF7070" size="{0%d}">[System]\u00a0</font>',
        ],
    },
)

FACES = "☺☹☻♥★☀☂☃☕☘♠♣♦♪♫⚑⚓⚔⚡✈✉✌✔✖✿❄?!☯☠♛♞"
TINTS = (("#fff0a0", "#f0a828"), ("#ffc0b0", "#e04838"), ("#c8e8ff", "#4890e8"), ("#d0f8b8", "#50b040"))
for index, sign in enumerate(FACES):
    picture(f"face/ltbq_{index + 1}.png", emblem(sign, 28, TINTS[index % 4]))
picture("face/mu330.png", emblem("♫", 24))


def plate(size, radius, inside, edge):
    return draw.layers(draw.fill(draw.box_mask(size, radius), inside), draw.outline(size, radius, 2, edge))


ui_picture("big_picture/lt/lt_1.png", plate((64, 64), 18, "#2c4a34", "#6fae62"))
ui_picture("big_picture/lt/lt_2.png", plate((64, 64), 18, "#3a2234", "#a8588a"))
ui_picture("big_picture/bui/zjm_34.png", plate((40, 40), 8, "#100c08b0", "#6a5228"))
atlas_frames("kjc", {38: medallion("✉", 56), 90: medallion("✉", 56, "#6a4a28")})
atlas_frames("game_1", {21: draw.fill(draw.disc_mask(20), "#ff6a50", "#b82010")})


def wave(arcs):
    rings = [draw.ring(size, 4, "#d8f8c8") for size in (12, 26, 40, 54)[:arcs]]
    return still(draw.masked(draw.layers(draw.blank(56), *rings), draw.polygon_mask(56, [(0.5, 0.5), (1, 0), (1, 1)])))


sprites("uieffect/effect_soundwave/output/effect.xml", {"soundwave": [[wave(arcs) for arcs in (1, 2, 3, 4, 4)]]})

CHANNELS = ("Local", "World", "Private", "Guild")


def editor(name, view, hint_name, hint, **options):
    """While it is not being typed in, the game shows its text in the view."""
    shown = row(space(10), stack(canvas(view, clip=True), label(hint_name, hint, colour=MUTED)), space(10), gap=0)
    return stack(entry(name, h=44), shown, h=44, **options)


@layout("liaotian/ui_liaotian1.gui.xml")
def chat():
    tabs = column([toggle(f"t{number}", name) for number, name in enumerate(CHANNELS, 1)], justify="start", grows=TALL)
    choices = [button(f"pd{number}", name) for number, name in enumerate(CHANNELS, 1)]
    # The list leaves the row where the player writes high enough above the screen's foot that the notice banner, 54
    # high (kuang/ui_tishik2.gui.xml), passes under its boxes, frames and all, when it gives way to the window.
    return page(
        row(tabs, panel("", canvas("ltk", scroll("ltk1"), grows=BOTH)), h=394),
        row(
            button("channel1", "To ▴", w=68),
            editor("mzsrk", "mzxs", "mzsrk1", "Name", w=110),
            editor("mzsrk2", "nrxs", "mzsrk3", "Tap to write", grows=WIDE),
            button("bq", face=medallion("☺", 48)),
            button("wpzs", face=medallion("chest", 48)),
            button("yy", face=medallion("♫", 56, "#2c4a34"), w=72, h=64),
            button("ltan", "Send", "primary", w=88),
            h=64,
        ),
        at(0, 70, canvas("xkj", choices, frame=theme.TOOLTIP, pad=10, hidden=True), "bottom left"),
    )


@layout("liaotian/ui_liaotian_biaoqing.gui.xml")
def faces():
    cells = [
        slot("usertag", image("", emblem(sign, 36, TINTS[index % 4])), size=56, tag=index)
        for index, sign in enumerate(FACES)
    ]
    box = canvas("", grid(8, cells, gap=4), frame=theme.TOOLTIP, pad=14, touch=True)
    return screen(at(150, 120, box, "bottom right"), touch=True, modal=True)


@layout("liaotian/ui_zhanshi.gui.xml")
def item_picker():
    return tabbed("Show an item", [row(toggle("tab60", "Bag", tag=60), name="uimenulist")])


@layout("liaotian/ui_liaotian_yy.gui.xml")
def recording():
    """The loudness bars are covers, which the game takes off from the lowest up."""

    def step(number):
        size = (30 + 12 * (7 - number), 12)
        return stack(image("", draw.blank(size, GOOD)), image(f"zd{number}", draw.blank(size, "#3a342c")))

    def notice(name, words):
        return image(name, theme.TOOLTIP, inside=[text(words, colour=BAD)], justify="centre", w=240, h=200)

    meter = column([step(number) for number in range(1, 7)], gap=6)
    listening = canvas("k1", meter, text("Slide up to cancel"), frame=theme.TOOLTIP, justify="centre", w=240, h=200)
    return root(stack(listening, notice("k2", "Let go to cancel"), notice("k3", "Too short")))


@layout("kuang/ui_tishik2.gui.xml")
def banner():
    words = canvas("t1", label("kmd1", hidden=True), w=496, h=54)
    frame = canvas(
        "nk", at(12, 0, words), at(0, 0, scroll("np", w=48, h=48, hidden=True)), frame=theme.GLASS, w=520, h=54
    )
    return root(at(0, 116, frame), anchor="top", w=520, h=170)
