/*
 * Opens two binding modules on a Lua engine at once, and leaves a third and the script files to
 * `require`.
 */
#include "Classes/app/script/ScriptModules.h"

#include "Classes/app/script/LuaCodeExecutor.h"
#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaEngine.h"
#include "velorasoft/script/EngineScriptProtocol.h"

namespace velora {

void startScripting() {
    EngineScriptProtocol::install();
    openScriptModules(*engine::LuaEngine::getDefault());
}

void openScriptModules(engine::LuaEngine& lua) {
    lua_State* state = lua.getLuaState();
    const int top = lua_gettop(state);
    luaopen_VLLuaModule(state);
    luaopen_LuaTarvoIII(state);

    lua_getglobal(state, "package");
    lua_getfield(state, -1, "preload");
    // `require` runs a `package.preload` entry at the first request for its name, so the module is
    // opened only then.
    lua_pushcfunction(state, luaopen_VeloraCom);
    lua_setfield(state, -2, "VeloraCom");
    lua_settop(state, top);
    lua.setModuleLoader(LuaCodeExecutor::loadScriptData);
}

}  // namespace velora
