-- Story and guide scripts wait by suspending a coroutine: a waiting call of the interface queues its event and
-- yields, and the interface's eventResume continues the script once that event has been played.

function printError(msg)
    local dashes = string.rep("-", 40)
    print(dashes)
    print("LUA ERROR: " .. tostring(msg) .. "\n")
    print(debug.traceback())
    print(dashes)
end

-- Makes obj[funcName] call the method and then suspend; with needReturn, the method's result comes back after the
-- resume. Wrapping twice changes nothing.
function addYield(obj, funcName, needReturn)
    print("------------------addYield " .. funcName)
    if obj["has" .. funcName] then
        print("------------------has " .. funcName)
        return
    end
    local old = obj[funcName]
    obj["old" .. funcName] = old
    obj[funcName] = function(...)
        local result = old(...)
        coroutine.yield()
        if needReturn then
            return result
        end
    end
    obj["has" .. funcName] = true
end

local function resumeOrReport(co)
    local ok, err = coroutine.resume(co)
    if not ok then
        printError(err)
        api:luaError()
    end
end

local function startCoroutine(interface, func, banner)
    local co
    co = coroutine.create(function()
        print(banner)
        interface.eventYield:addScriptHandler(function()
            coroutine.yield()
        end)
        interface.eventResume:addScriptHandler(function()
            resumeOrReport(co)
        end)
        func()
    end)
    resumeOrReport(co)
end

local storyWaits = {
    "waitAll", "waitByFrame", "waitByFrame2", "storyOver", "saveMap", "loadMap", "movieModeShow", "movieModeExit",
    "blackScreenShow", "blackScreenExit", "dialog", "dialogScreen", "checkKillAllMonster", "removeAllMonster",
    "teachMove", "teachAttack", "teachAttack2", "teachUseSkill", "removeDirectoryCue", "changeWeather",
    "changeMapNoLoading", "slowlyPlayBattle",
}

-- A story script sets the global api to its interface and calls this with its main function.
function createCoroutine1(interface, func)
    print("---story createCoroutine1 start--")
    for _, name in ipairs(storyWaits) do
        addYield(api, name)
    end
    print("---story addScriptHandler111111111111111111--")
    startCoroutine(interface, func, "---story addScriptHandler--")
end

local guideLookups = { "getUI", "getHeroIcon", "getNpc", "getPopUp", "getRightPad" }
local guideWaits = { "closeAllMenu", "wait", "waitToAutoRun", "waitToTaskComplete", "showDialog2" }

-- The guide's counterpart: the lookups give their result after the resume.
function createCoroutine(interface, func)
    for _, name in ipairs(guideLookups) do
        addYield(api, name, true)
    end
    for _, name in ipairs(guideWaits) do
        addYield(api, name)
    end
    startCoroutine(interface, func, "---addScriptHandler--")
end
