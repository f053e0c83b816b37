-- The mercenary window is the game's own; its equipment tab shows only the frame, and the page under it is ours.
require "VeloraCom"

MercenaryMainUI = MercenaryMainUI or {}

local WINDOW_TAG = 200
local EQUIPMENT_TAG = 202
local EQUIPMENT_TAB = "hufu"
local OTHER_TABS = { "shuxing", "peiyang", "jineng" }

local function frameOf(window)
    for _, child in ipairs(window:getChildren()) do
        if child.getUEToggleButton then
            return child
        end
    end
end

-- The page has no roster of its own: it shows the mercenary at the hero's side, or else the first one hired.
local function shownMercenary()
    local roster = MercenaryList:getInstance()
    return roster:getCurMercenary() or (roster:getListNum() > 0 and roster:getItemData(0) or nil)
end

local function closeEquipment(window)
    local page = window:getChildByTag(EQUIPMENT_TAG)
    if page then
        page:destory()
    end
end

-- The window has taken the tab by the time a script hears the touch: a tab it refused is no longer checked.
local function openEquipment(window, tab)
    closeEquipment(window)
    if not tab:getIsChecked() then
        return
    end
    local page = MercenaryEquipUI:createMercenaryEquipUI()
    window:addComponent(page, 0, EQUIPMENT_TAG, false)
    page:resetMercenaryData(shownMercenary())
end

function MercenaryMainUI.showMainUIForm()
    desktop.open("MercenaryMainUI")
    local window = GameScene:getInstance():getGameMenu():getChildByTag(WINDOW_TAG)
    -- Without a mercenary the window does not open, and its own notice has told the player why.
    if not window then
        return
    end
    local frame = assert(frameOf(window), "the mercenary window has no frame")
    local equipment = frame:getUEToggleButton(EQUIPMENT_TAB)
    equipment.eventTouched:addScriptHandler(function()
        openEquipment(window, equipment)
    end)
    for _, name in ipairs(OTHER_TABS) do
        frame:getUEToggleButton(name).eventTouched:addScriptHandler(function()
            if not equipment:getIsChecked() then
                closeEquipment(window)
            end
        end)
    end
end
