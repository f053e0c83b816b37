"""The story's dialog panel, its skip button and lessons, and the stories that the sample plays."""

from sample.content.kit import *
from sample.looks import MonsterLook

EDGE = "#b08a4a"

# The dialog panel's frame, "big_picture/a19.png", is the guide's.
atlas_frames("game_1", {79: arrow("down", 28)})
skip = draw.layers(draw.fill(draw.box_mask((112, 44), 12), "#2a1e12d0"), draw.outline((112, 44), 12, 2, EDGE))
atlas_frames("kjc", {88: draw.layers(skip, (draw.lettering("Skip", 22), 30, 8))})
atlas_frames("kjc", {89: draw.layers(draw.brightened(skip, 1.4), (draw.lettering("Skip", 22), 30, 8))})

# The lessons' hints; the knob and the attack button's pictures are the controls' own.
for name, words in {"movetip1": "Drag to walk", "attack1": "Tap to attack", "skilltip1": "Use a skill"}.items():
    ui_picture(f"big_picture/teach/{name}.png", draw.lettering(words, 26))
ui_picture("big_picture/teach/runetip2.png", draw.lettering("Runes change your skills", 26))

sprites(
    "uieffect/effect_fullscreen_suo/output/effect.xml",
    {"fullscreen_suo": [effects.burst(256, "#fff2c4", steps=8)]},
)

# A story's script: `api` is its interface, and its main function runs in a coroutine that each waiting call suspends.
STORY = """api = ScriptExecutorLua:getGameFunInterface()

createCoroutine1(api, function()
{body}
    api:storyOver()
    api:apiEnd()
end)
"""


def story(name, body):
    file(f"luascript/{name}.lua", STORY.format(body=body))


story("demo", '    api:dialog("Elder Maren", "Welcome to Emberwatch.", true, 1, 0, true)')

# The journey's legend, played in the meadow: a cut-scene, a walk, a trap, a fight and a visit to town and back.
# A change of map through the loading scene would end it, as a story that moves to a map of its own is played
# only in single mode.
story(
    "legend",
    f"""
    api:saveMap()
    api:movieModeShow()
    api:blackScreenShow(0, true)
    api:dialogScreen("Long ago the goblins burned the watchtower of the meadow.", 26)
    api:blackScreenExit(0, true)
    local hero = api:getUser()
    local scout = api:createAPC({MonsterLook.SKELETON:d}, 10, 13, 3, true)
    scout:setUnitName("Old Scout")
    api:dialog("Old Scout", "You have come at last.<br>The goblins are back.", true, 2, 0, false)
    api:dialog("<name>", "Show me where they are.", true, 0, 0, true)
    local camera = api:getCamera()
    camera:moveToPoint(700, 400, 10)
    api:waitByFrame(40)
    camera:restoreCamera()
    coroutine.yield()
    api:movieModeExit()
    hero:moveTo(11, 14, 3)
    scout:moveTo(12, 12, 2)
    api:waitByFrame(60)
    api:teachMove()
    local zone = api:createTriggerZone(9, 9, 8, 9)
    zone:start()
    coroutine.yield()
    api:openScreenTouchMove()
    local raider = api:createMonster({MonsterLook.GOBLIN:d}, 13, 15, 1, false, true)
    raider:setHp(1)
    raider:setMaxHp(1)
    api:teachAttack()
    raider:doDeadAction(1)
    api:checkKillAllMonster()
    api:changeMapNoLoading("1", "1", 400, 440, 592, 460, "", "")
    api:dialog("<name>", "The town is safe. Back to the meadow.", true, 0, 0, true)
    api:changeMapNoLoading("2", "2", 592, 460, 400, 440, "", "")
    api:loadMap()
    api:dialog("Old Scout", "The road is safe for now.", true, 2, 0, true)
""",
)

story(
    "epilogue",
    """
    api:movieModeShow()
    api:dialog("Captain Hale", "The meadow is quiet again.<br>Well done.", false, 7, 0, true)
    api:movieModeExit()
""",
)
