-- The mercenary window is the game's own; its equipment tab shows only the frame, and the page under it is ours.
require "VeloraCom"

MercenaryMainUI = MercenaryMainUI or {}

-- The equipment page's tag in the window.
local EQUIPMENT_TAG = 202
local EQUIPMENT_TAB = "hufu"
local NAME = "ybmz"
local OTHER_TABS = { "shuxing", "peiyang", "jineng" }

-- The page has no roster strip of its own: it shows the mercenary picked in another tab of the window, or, before any
-- was picked, the one that a strip picks first.
local function shownMercenary(window)
    return window:getCurrentMercenary() or MercenaryList:getInstance():getFirstShown()
end

-- The window has taken or refused the tab by the time a script hears of it. A tab that it refused from another is no
-- longer checked; one that it opened on stays checked, its function shut, and its notice has told the player why.
local function showsEquipment(tab)
    return tab:getIsChecked() and MercenaryWindow:canShowTab(MercenaryWindow.kEquipment, false)
end

local function closeEquipment(window)
    local page = window:getChildByTag(EQUIPMENT_TAG)
    if page then
        page:destory()
    end
end

local function openEquipment(window, tab)
    closeEquipment(window)
    if not showsEquipment(tab) then
        return
    end
    local page = MercenaryEquipUI:createMercenaryEquipUI()
    window:addComponent(page, 0, EQUIPMENT_TAG, false)
    local mercenary = shownMercenary(window)
    page:resetMercenaryData(mercenary)
    -- Without the strip of the other tabs, the name says whose gear the page shows.
    page:getUELabel(NAME):setText(mercenary and mercenary:getMercenaryInfo():getMercenaryBaseInfo():getName() or "")
end

-- `menuType` is the tab to open on, 1 to 4, as the window takes it; without one, the attributes.
function MercenaryMainUI.showMainUIForm(menuType)
    local window = MercenaryWindow:createMercenaryMainUI(menuType or MercenaryWindow.kAttributes)
    -- Without a mercenary the window does not open, and its own notice has told the player why.
    if not window then
        return
    end
    GameScene:getInstance():addUIComponent(window)
    local equipment = window:getUEToggleButton(EQUIPMENT_TAB)
    equipment.eventTouched:addScriptHandler(function()
        openEquipment(window, equipment)
    end)
    for _, name in ipairs(OTHER_TABS) do
        window:getUEToggleButton(name).eventTouched:addScriptHandler(function()
            if not equipment:getIsChecked() then
                closeEquipment(window)
            end
        end)
    end
    if equipment:getIsChecked() then
        openEquipment(window, equipment)
    end
end
