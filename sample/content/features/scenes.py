"""The scenes around the world: loading, the opening of a new role, and what is said when something stands in the way."""

from sample.content.kit import *

SCREEN = (960, 640)
COMPANIONS = ("male02", "female03", "male07", "female08", "male12", "female11")
BACKDROPS = ("badlands", "ice_palace", "fire_temple")


def companion(face):
    """A framed portrait above the middle of a picture as large as the screen."""
    framed = draw.masked(portrait(face, 256), draw.disc_mask(256, 4))
    medal = draw.layers(draw.glow(340, "black"), framed, draw.ring(256, 7, "#f3dc9a", "#8a6428"))
    return draw.layers(draw.blank((400, SCREEN[1])), (medal, 30, 90))


for number, face in enumerate(COMPANIONS, 1):
    picture(f"res://fonts/loading{number}.jpg", backdrop(BACKDROPS[number % len(BACKDROPS)], brightness=0.6))
    picture(f"res://fonts/loadingRole{number}.png", companion(face))
picture("1.png", medallion("swords", 256))

builder.scene(
    "loading2",
    builder.sprite(id="word", image=draw.lettering("Loading", 34), position=("50%", 130)),
    builder.sequence("pulse", builder.track("word", "opacity", {0: 255, 0.5: 110, 1: 255}), next="pulse"),
    autoplay="pulse",
)
builder.scene(
    "guo",
    builder.color(color="#000000", size=("100%", "100%")),
    builder.sprite(member="land", image=backdrop("badlands", brightness=0.7), position=builder.CENTRE),
    builder.sprite(id="words", image=draw.lettering("The road leads to Emberwatch", 44), position=builder.CENTRE),
    builder.sequence(
        "opening",
        builder.track("land", "opacity", {0: 0, 0.8: 255}),
        builder.track("land", "scale", {0: 1, 2.5: 1.12}),
        builder.track("words", "opacity", {0.6: 0, 1.4: 255}),
    ),
    autoplay="opening",
)
# The voice that the loading screen plays a moment into the opening.
sound("talk/001", "soundfx/npcs/male_merchant_01", seconds=3)

HINTS = [
    "Tap the ground to walk there.",
    "Tap a monster to aim at it, and again to attack.",
    "The attack button finds the nearest enemy by itself.",
    "Nobody can use a skill inside the town.",
    "People with a mark above their heads have work for you.",
    "Tap a herb, and you gather all that grow nearby.",
    "The east road out of Emberwatch leads to the goblins.",
    "A mount is faster than your feet.",
    "A mercenary fights at your side.",
    "Strengthen your equipment before you face Gorehorn.",
    "Tap the arrow by a task to walk to where it takes place.",
    "A guild makes its members stronger.",
    "On a slow device, hide other players' effects in the settings.",
]
texts(31, {28: HINTS})

texts(
    6,
    {
        65: "That target is protected.",
        102: ["You cannot travel there yet.", "There is no way there."],
        125: "That is not ready yet.",
        129: "The connection has failed ({0%d}).",
        142: "There is no enemy nearby.",
        195: "The connection was interrupted.",
        219: "The server does not answer.",
        229: "The connection could not be restored.",
        230: "No answer came in time: your bags and records were asked of the server again and now show what it holds.",
        231: "No answer came in time: your bags and records were asked of the server again, and some now show what it "
        "holds; it would not say what the others hold, so that is not known yet.",
        232: "No answer came in time, and the server would not say what your bags and records now hold: that is not "
        "known yet.",
        233: "No answer came in time: what the server did is not known yet, and shows when you next open its window.",
        234: "No answer came in time: your bags and records were asked of the server again, and some now show what it "
        "holds; it has not answered for the others, so what they hold is not known yet.",
        235: "No answer came in time, and the server has not said what your bags and records now hold: that is not "
        "known yet.",
        236: "No answer came in time, and the server has not said what it did: that is not known yet; see {0%s}.",
        237: "The server has answered your purchase after all: it went through.",
        238: "The server has answered your purchase after all: it did not go through.",
        239: "The server has answered your purchase after all: it went through, and your bags and records now show "
        "what it holds.",
        240: "The server has answered your purchase after all: it did not go through, and your bags and records now "
        "show what it holds.",
    },
)
texts(20, {651: "{0%d} seconds left", 676: "Time: "})
texts(
    40,
    {
        200: "Memory is running short. Show less, to keep the game smooth?",
        301: "The server has ended your session.",
        303: ["The connection to the server was lost.", "Your account is being played on another device."],
        400: "Skip the opening story?",
    },
)
texts(21, {403: "Your level is too low for that skill."})
# The inviter's name is a link to him, which shows who he is before the player answers.
texts(29, {71: "<color=0x6AA4EE|link=addfriend|{0%s}> would like to be your friend."})
texts(32, {7: "Nothing is known of that player."})
texts(33, {221: "Floor {0%d} of {1%d}", 302: "This floor is cleared. Go on to the next?"})
texts(43, {21: "{0%d} gold"})
picture("res://fonts/enterFight.png", draw.lettering("In combat", 40, ("#ffd9c8", "#e0583c")))
picture("res://fonts/outFitht.png", draw.lettering("Out of combat", 40))
BUTTONS = {65: "Reconnect", 80: "Give up", 81: "To login", 89: "Settings", 71: "Go there"}
atlas_frames("dongtai", {frame: draw.lettering(caption) for frame, caption in BUTTONS.items()})
