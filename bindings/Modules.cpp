/*
 * Lets Lua load the bindings as three modules, each of which opens the "engine" declarations
 * before those of its own folder.
 */
#include "Classes/app/script/ScriptModules.h"
#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaModule.h"

namespace {

/// A module is the declaration files of one folder.
int openFolder(lua_State* state, const char* folder) {
    engine::lua::openModule(state, "engine");
    engine::lua::openModule(state, folder);
    // The one value returned is what Lua's require hands to the script.
    lua_pushboolean(state, true);
    return 1;
}

}  // namespace

int luaopen_VLLuaModule(lua_State* state) {
    return openFolder(state, "support");
}

int luaopen_LuaTarvoIII(lua_State* state) {
    return openFolder(state, "game");
}

int luaopen_VeloraCom(lua_State* state) {
    return openFolder(state, "widgets");
}
