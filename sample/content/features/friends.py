"""The action menu on another player, the players nearby, and the friend pickers."""

from sample.content.kit import *

FUNCTIONS = """Write mail, Whisper, View, End friendship, Forgive, Blacklist, Befriend, Invite to guild, Promote, Demote,
    Expel, Hand over, Leave guild, Ally, Declare war, Make peace, Highest, High, Normal, Show all, Show some, Hide,
    Mercenaries, Apply, Set a bounty, Forget, Everybody, Half, Nobody, On, Off, View leader"""
texts(30, {1: [name.strip() for name in FUNCTIONS.split(",")]})
texts(29, {1: "Level {0%d}", 5: ["Male", "Female"], 9: ["{0%s}", "No guild"]})
texts(33, {7: "Apply to {0%s}? The officers of {1%s} will decide.", 167: "You have applied to {0%s}."})
texts(20, {611: ["Choose a helper", "A friend fights at your side."], 616: "Go alone"})
texts(
    22,
    {
        33: "Choose an escort",
        35: "No escort",
        37: ["You have no friend of level {0%d}.", "Busy"],
        40: "That friend cannot help now.",
        100: ["Choose an accomplice", "You have no friend of level {0%d}.", "No accomplice"],
    },
)

script_absent("MailUI.createForm", "The mailbox")
script_absent("MailInputUI.showUIForm", "Writing mail")
script_absent("FriendUI.createForm", "The list of friends")
script_absent("FriendNearUI.createForm", "The scripted list of players nearby")


@layout("shuxing/ui_chenghao.gui.xml")
def menu_entry():
    return root(label("nk", align="centre", h=44), divider("xian"), gap=0, pad=(8, 0), w=190)


@layout("liaotian/ui_fujinwanjia.gui.xml")
def nearby():
    columns = row(label("1"), label("2"), label("3"), label("4"), image("6"), label("5"), pad=(12, 0))
    mark = toggle("an", look="card", touch=False, grows=BOTH)
    player = embed("1", stack(mark, columns, canvas("wk", touch=True), grows=BOTH), w=700, h=52, hidden=True)
    return window(
        "Players nearby",
        panel("wk", scroll("nrk", player), w=720, h=360),
        buttons(stack(button("an1", "Refresh", "primary"), button("an2", "5", w=112, hidden=True, touch=False))),
        close=None,
    )


def picker(*captions, row_button=button, top=16):
    """The list slides in at the right edge, `top` from the top, and a tap beside it closes it."""
    details = column(row(label("mz", colour=GOLD), label("mz2", align="right")), row(label("dj"), label("mz1")), gap=2)
    person = row(button("tx", look="bare", w=84, h=84), details, pad=(10, 0))
    entry = embed("1", stack(row_button("nk", look="card", grows=BOTH), person, grows=BOTH), w=340, h=100)
    return root(
        canvas("xzwk", touch=True),
        at(24, top, canvas("", captions, frame=theme.TOOLTIP, pad=10, w=340), "top right"),
        at(24, top + 94, scroll("xznk", entry, button("fha", "Back", w=340), w=340, h=526 - top), "top right"),
        modal=True,
        w=960,
        h=640,
    )


@layout("paoshang/ui_ps_kuang_fujian1.gui.xml")
def caravan_picker():
    """Below the caravan page's title and close button."""
    return picker(heading("", "wzts"), label("wzts1", size=SMALL, align="centre"), top=72)


@layout("fuben/ui_fb_kuang_fujian1.gui.xml")
def dungeon_picker():
    return picker(heading("", "tex2"), stack(label("tex1", size=SMALL, align="centre"), label("tex3"), grows=WIDE))
