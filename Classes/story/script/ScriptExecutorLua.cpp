/*
 * Starts a story script, either by loading Lua text and running it in an engine or by driving the
 * interface directly from C++.
 */
#include "Classes/story/script/ScriptExecutor.h"

#include "Classes/story/script/ScriptAPIInterface.h"
#include "platform/engine/base/FailureReport.h"
#include "platform/engine/script/LuaEngine.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {

void ScriptExecutorLua::run(std::string path, ScriptAPIInterface* api) {
    // Published before the script executes, because its top level runs inside this call and may
    // ask for the interface at once.
    m_pApi = api;
    engine::LuaEngine* lua = engine_ ? engine_ : engine::LuaEngine::getDefault();
    if (path.empty()) {
        path = kDefaultScript;  // a data path, which finds it wherever the scripts are
    }
    // The script's own directory joins the search path, so "luascript/demo.lua" adds "luascript".
    const size_t slash = path.rfind('/');
    lua->addSearchPath(slash == std::string::npos ? path : path.substr(0, slash));
    lua->clean();
    const std::string text = loadScriptData(path);
    if (text.empty()) {
        engine::tellFailure(vl::stringFormat("{0%s} not found!", path), "init story mode failed");
        return;
    }
    // In Lua a chunk name that starts with "@" is a file name, so error messages show the path
    // rather than the script's text.
    lua->executeBuffer(text.data(), static_cast<int>(text.size()), ("@" + path).c_str());
}

void ScriptExecutorCPP::run(std::string, ScriptAPIInterface* api) {
    constexpr int8_t kRight = 3;
    // The interface's default bodies return null, so each object is checked and its step skipped
    // when there is none.
    if (ScriptMapInterface* map = api->setMapData(0, 9, 23, 0)) {
        map->changeMap();
    }
    if (ScriptUnitInterface* hero = api->getUser()) {
        hero->setDirectory(kRight);
    }
    api->blackScreenExit(1.0f, true);
    if (ScriptTriggerZoneInterface* zone = api->createTriggerZone(48, 13, 3, 3)) {
        zone->start();
    }
    api->waitAll();
    api->apiEnd();
}

std::string ScriptExecutorLua::loadScriptData(const std::string& path) {
    return std::string(vl::loadData(path).text());
}

}  // namespace velora
