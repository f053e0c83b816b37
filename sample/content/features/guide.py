"""The new-player guide: its scripts, the pictures that they point with, and the switch that turns guides off."""

from sample.content.kit import *
from sample.looks import NpcLook, portrait_of

FORCED_GUIDE, TASK_GUIDE = 1, 50001
# The elder, who greets every newcomer, speaks the lessons, her face on the right. A face of -1 would be the hero's own,
# for words that he says himself. The speaker's name goes with the words, though the lesson's panel does not show it.
SPEAKER = f'{portrait_of(NpcLook.ELDER)}, 2, "Elder Maren"'

ini("res://system.ini", "Switch", {"NewPlayerHelper": "true"})
texts(40, {300: "Skip the guide? It will not come back until you log in again."})

picture("helpimg/touch.png", draw.layers(draw.ring(72, 5, "#ffe9a0"), draw.glow(72, "#ffe9a080")))
picture("helpimg/hand.png", arrow("up", 48))
ui_picture("big_picture/teach/hand.png", arrow("up", 48))
# The box of a lesson's or a story's words stands over the world: it is solid, lest a name under it show through.
ui_picture(
    "big_picture/a19.png",
    draw.layers(draw.fill(draw.box_mask(128, 14), "#1c1812"), draw.outline(128, 14, 3, "#e2b659")),
)

# Each guide sets `api`, runs its main function in the coroutine that lets it wait, and ends with apiEnd.
GUIDE = """api = PlayerHelpScriptExecutorLua:getGameFunInterface()
createCoroutine(api, function()
{body}
end)
"""


def lesson(body):
    """A guide whose words name their speaker as `{speaker}`."""
    return GUIDE.format(body=body.replace("{speaker}", SPEAKER))


# The hero's portrait opens the main menu, whose first entry opens the Hero window: attributes, bag and skills.
# The lesson ends with that window open, for the player to look through its tabs and close it himself.
file(
    f"helplua/help{FORCED_GUIDE}.lua",
    lesson(
        """    local portrait = api:getHeroIcon():getItem("nk2", -1)
    local rect = portrait:getRect()
    local x = rect:getPositionX() + rect:getContentSizeWidth() / 2
    local y = rect:getPositionY() + rect:getContentSizeHeight() / 2
    local shown = {
        portrait:setBlackScreen(0, 0, 0, 0),
        api:showPic("helpimg/touch.png", x, y, 0.5, 0.5, false),
        api:showPic("helpimg/hand.png", x + 20, y + 30, 0.5, 1, false),
    }
    api:showDialog("Your portrait opens the main menu. Touch it.", {speaker}, "", 4)
    portrait:waitTouch(0)
    coroutine.yield()
    for _, node in ipairs(shown) do
        node:removeNode()
    end
    local hero = api:getUI(3, -1):getItem("1", -1)
    local mask = hero:setBlackScreen(0, 0, 0, 0)
    api:showDialog("Touch Hero: it holds your attributes, your bag and your skills.", {speaker}, "", 4)
    hero:waitTouch(0)
    coroutine.yield()
    mask:removeNode()
    api:apiEnd()"""
    ),
)

# The task tracker shows where a task leads: its first row, which holds the main task, the one that takes a newcomer on.
# The words stay until the row is touched.
file(
    f"helplua/help{TASK_GUIDE}.lua",
    lesson(
        """    local task = api:getUI(4, -1):getItem("0", -1)
    local mask = task:setBlackScreen(0, 0, 8, 8)
    api:showDialog("The tracker lists your tasks, the main one first: it leads you on. Touch its arrow: a new task opens for you to accept, and then the arrow walks you there.", {speaker}, "", 2)
    task:waitTouch(0)
    coroutine.yield()
    mask:removeNode()
    api:apiEnd()"""
    ),
)
