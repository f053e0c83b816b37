-- A window that is all script: a form, a table that reuses a few rows, and a request of its own.
require "VeloraCom"

HallOfFame = {}

local LAYOUT = "sample/hall_of_fame.gui.xml"
local REQUEST, REPLY = 0x7F00, 0x7F01
-- As long as the game waits for a reply, and what it says when none came.
local WAIT_SECONDS = 10
local NO_ANSWER_TABLE, NO_ANSWER_ENTRY = 15, 16

-- The result with which the game tells a request's handler, and gives it no package, that no reply will come.
local UNANSWERED = -1

-- A window that asks while it opens waits for the reply: should none come in time (a reconnect drops the request too),
-- it closes and says why, as the game's own windows do. A reply that comes later finds no window.
local function askOpening(form, package, onReply)
    NetHandler:instance():invoke(REQUEST, REPLY, package, function(result, reply)
        if tolua.isnull(form) then
            return
        end
        if result == UNANSWERED then
            TopMessage:getInstance():setWarning(TextParse:getString(NO_ANSWER_TABLE, NO_ANSWER_ENTRY))
            form:destory()
        else
            onReply(result, reply)
        end
    end, WAIT_SECONDS)
end

local function readHeroes(package)
    local heroes = {}
    for rank = 1, package:popU16() do
        local name = package:popString()
        heroes[rank] = { name = name, level = package:popU16() }
    end
    return heroes
end

local function newCell(form, list, heroes)
    local row = UEEditDecode:getInstance():copyWithSurface(form:getSurfaceNode(), "row")
    local cell = UEPTableCell:new(row, list)
    cell:setTable(list)
    cell.eventPrepare:addScriptHandler(function()
        local rank = cell:getIndex() + 1
        cell:findComponent("rank"):setText(tostring(rank))
        cell:findComponent("name"):setText(heroes[rank].name)
        cell:findComponent("level"):setText("Level " .. heroes[rank].level)
    end)
    cell.eventStateChanged:addScriptHandler(function(_, selected)
        cell:findComponent("chosen"):setVisible(selected)
    end)
    cell:findComponent("card").eventTouched:addScriptHandler(function()
        cell:setStateSelected(true)
    end)
    return cell
end

local function fill(form, list, heroes)
    local spare = {}
    list.eventCellShowed:addScriptHandler(function(_, _, holder)
        holder:set(table.remove(spare) or newCell(form, list, heroes))
    end)
    list.eventCellHided:addScriptHandler(function(_, cell)
        table.insert(spare, cell)
    end)
    -- Cells are not counted, so whoever makes them ends them.
    form.eventDestroy:addScriptHandler(function()
        list:setTotalNum(0)
        list:clear(false)
        while #spare > 0 do
            table.remove(spare):destroy()
        end
    end)
    list:setTotalNum(#heroes)
    list:refresh(true)
end

function HallOfFame.showUIForm(parent)
    local form = VLForm:new(LAYOUT)
    form:show(parent)
    -- Its frame stands over the middle of the screen, where the top icons and the tracker's arrows stand out from under
    -- its edges on every screen: it takes the touches beside itself and dims the HUD, so that no half of a button is
    -- left to tap.
    WindowShade:holdTheHudBack(form)
    form:findComponent("close").eventTouched:addScriptHandler(function()
        form:destory()
    end)

    local list = form:findComponent("list")
    local rowSize = form:findComponent("row"):getContentSize()
    list:initialise()
    list:setCellSize(rowSize)

    askOpening(form, NetPackage:packWithAutoSize(), function(result, package)
        if result == 0 then
            fill(form, list, readHeroes(package))
        end
    end)
    return form
end
