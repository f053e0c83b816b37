"""The practice yard: a scene that a mini-world script stages on the walled court, with no server."""

from sample.content.declare import file
from sample.content.formats import scene
from sample.looks import Effect, MonsterLook, Tone
from sample.world import RUINED_COURT

YARD = 901
"""The scene's number; its map is the court's."""

file(
    f"{scene.PROJECT}scenes/{YARD}.xml",
    scene.scene("Practice Yard", RUINED_COURT.scenery.resource, RUINED_COURT.scenery.name, True, []),
)

SCRIPT = f"""-- The practice yard. The hero walks out, a stray goblin falls, and the hero throws a fireball at the
-- nearest one that still stands. Every call is played by the world; waitAll holds the script until it has been.
api = ScriptExecutorLua:getGameFunInterface()

local yard = api:setMapData({YARD}, 15, 19, 0)
yard:changeMap()

local hero = api:getUser()
hero:setAICamp(1)
hero:setMaxHp(1000)
hero:setHp(1000)
hero:setMaxMp(200)
hero:setMp(200)
local camera = api:getCamera()
camera:followUnit(hero, 1)

local goblins = {{}}
for index, cell in ipairs({{{{24, 21}}, {{34, 14}}}}) do
    local goblin = api:createMonster({MonsterLook.GOBLIN:d}, cell[1], cell[2], 1, false, true)
    goblin:setAICamp(100)
    goblin:setMaxHp(400)
    goblin:setHp(400)
    goblins[index] = goblin
end

local fireball = api:createSkill()
fireball:setShowName("Fireball")
fireball:setAvailable(true)
fireball:setIsActive(true)
fireball:setTargetType(0)
fireball:setTargetRange(7)
fireball:setNeedItemNum(-1)
fireball:setNeedMP(20)
fireball:setCD(30)
fireball:setFireEffect({Effect.SHIELD:d}, 0)
fireball:setFlyEffect({Effect.FIREBALL:d}, {Tone.FIREBALL:d})
fireball:setExecutorEffect({Effect.BLAST:d}, 0)
fireball:setDamage(60, 90, 0)
fireball:setEffectTime(3, 1)
hero:addFastSkill(fireball, 0)
api:waitByFrame(45)

hero:moveTo(21, 26, 3)
api:waitAll()
hero:moveTo(9, 27, 1)
api:waitAll()
hero:moveTo(12, 19, 0)
api:waitAll()
-- A while to look round, or to run into the statues.
api:waitByFrame(300)

goblins[2]:doDeadAction(1)
api:waitByFrame(20)
hero:doFastSkill(fireball)
api:waitByFrame(240)
api:waitAll()
"""

file("luascript/miniworld.lua", SCRIPT)
