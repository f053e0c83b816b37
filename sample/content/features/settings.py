"""The settings window of the main menu: music, sound effects and the map's weather and effects, kept over a restart."""

from sample.content.kit import *


@layout("shezhi/ui_shezhi.gui.xml")
def system_settings():
    return window(
        "Settings",
        column(
            check("music", "Music"),
            check("sound", "Sound effects"),
            check("weather", "Weather"),
            check("effects", "Map effects"),
            gap=12,
            align="start",
            w=220,
        ),
        buttons(button("save", "Save", "primary", w=120)),
        w=420,
    )


script_function(
    "SystemSetMainUI.showSystemSetMainUIForm",
    """
    require "VeloraCom"
    local settings = GameSetData:getInstance()
    local switches = {
        music = {settings:isBgSound(), function(on) settings:setBgSound(on, false) end},
        sound = {settings:isEffectSound(), function(on) settings:setEffectSound(on, false) end},
        weather = {settings:isShowMapWeatherEffect(), function(on) settings:setShowMapWeatherEffect(on) end},
        effects = {settings:isShowWorldMapEffect(), function(on) settings:setShowWorldMapEffect(on) end},
    }
    local form = VLForm:new("shezhi/ui_shezhi.gui.xml")
    form:show(GameMenu:getGameMenu())
    for name, switch in pairs(switches) do
        form:findComponent(name):setChecked(switch[1])
    end
    form:findComponent("save").eventTouched:addScriptHandler(function()
        for name, switch in pairs(switches) do
            switch[2](form:findComponent(name):getIsChecked())
        end
        settings:saveGameSetData(-1)
        form:destory()
    end)
    form:findComponent("close").eventTouched:addScriptHandler(function()
        form:destory()
    end)
    """,
)
