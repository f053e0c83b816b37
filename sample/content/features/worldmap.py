"""Finding the way: the HUD's map corner, the two windows of the world map, and the arrows."""

from sample.content.kit import *
from sample.world import MAPS, WORLD

CONFIG = "newtxt/worldmap.ini"
OVERVIEW = (820, 470)
PLACES = dict(zip((entry.id for entry in WORLD), ((90, 250), (350, 150), (610, 270)), strict=True))
"""Where the button of each place of the world is on the overview, which names those places alone."""

for entry in MAPS.values():
    ini(CONFIG, "general", {entry.id: f"{entry.name},{entry.id},{entry.id},0"})
    ui_picture(f"big_picture/map_name/{entry.id}.png", draw.lettering(entry.name, 26))
ini(CONFIG, "npc_func_flag", {0: 107})
ini(CONFIG, "text", {1: "Lv.{0%d}", 2: "That way is closed: {0%s}", 3: "Nobody has been there yet.", 100: "To {0%s}"})

atlas_frames(
    "beibao",
    {
        105: medallion("skull", 26, "#701818"),
        107: medallion("head", 26, "#1c5c2c"),
        108: medallion("teleport", 28, "#1c3c7c"),
    },
)
sprites(
    "uieffect/effect_maparrows/output/effect.xml",
    {"maparrows": [effects.bobbing(draw.haloed(arrow("down", 28)), 6, anchor=(0.5, 1))]},
)
sprites("uieffect/effect_runeflash/output/effect.xml", {"runeflash": [effects.burst(180, MAGIC, steps=8)]})
ui_picture("big_picture/a12.png", draw.haloed(arrow("right", 64)))
ui_picture("big_picture/a13.png", draw.lettering("Go", 40))

KINDS = ["a dungeon", "the arena", "a battlefield", "the Halls of the Brave", "a caravan raid", "a guild raid"]
KINDS += ["the guild's grounds", "a stronghold", "a fortress", "this place"]
texts(40, {600: ["There is no map of {0%s}.", *KINDS]})
texts(
    20,
    {
        641: "Leave the dungeon?",
        647: "Go back to town?",
        664: ["Leave the arena?", "Leave the battlefield?", "Leave the Halls?", "You cannot leave in a fight."],
        681: "Let the caravan go?",
        1000: "Leave the battle?",
    },
)
texts(33, {64: "Leave the guild's grounds?", 400: "Leave the raid?"})


# How far down the corner's buttons reach: the mail button that shows while a letter is unread is the lowest.
CORNER_HEIGHT = 136


@layout("kuang/ui_zhujiemian_map.gui.xml")
def corner():
    return hud(
        "top right",
        at(8, 8, button("ss", face=medallion("target", 68), w=68, h=68), "top right"),
        at(8, 8, button("ss2", face=medallion("run", 68, "#5c1c1c"), w=68, h=68), "top right"),
        at(18, 82, canvas("xdc", button("yj", face=medallion("✉", 48), w=48, h=48), hidden=True), "top right"),
        w=84,
        h=CORNER_HEIGHT,
    )


@layout("map/ui_ditu2.gui.xml")
def detail():
    entry = toggle(
        "xuanzhong",
        look="card",
        w=220,
        h=46,
        inside=[
            at(10, 0, label("name", w=170), "left"),
            at(106, 0, image("tb", w=32, h=32), "left"),
            at(8, 0, label("title", size=SMALL, w=50, align="right"), "right"),
        ],
    )
    held = canvas("jdzk", row(image("jdz1", w=260, h=36), image("jdz2", w=36, h=36), label("jdz3", w=200)), hidden=True)
    chart = scroll("map")
    chart.attributes["EnableScrollH"] = True
    return window(
        "Map",
        row(stack(image("wz", w=260, h=36), held), space(), button("but1", "World", "primary")),
        row(panel("", scroll("kuang1", embed("1", entry)), w=260), panel("", chart)),
        **FULL,
    )


@layout("map/ui_ditu1.gui.xml")
def overview():
    places = (
        [
            at(x, y, button(f"map{number}", MAPS[number].name, w=170, h=56)),
            at(x, y + 60, embed(f"d{number}", row(image("tx", w=32, h=32), label("tx1", w=130)), hidden=True)),
        ]
        for number, (x, y) in PLACES.items()
    )
    land = at(0, 0, image("land", backdrop("badlands", OVERVIEW, 0.8)))
    return window("The World", canvas("nk", land, places, w=OVERVIEW[0], h=OVERVIEW[1]), **FULL)
