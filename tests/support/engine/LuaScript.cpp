/*
 * Runs a chunk on the shared Lua state and turns whatever it leaves on the stack into text.
 */
#include "tests/support/engine/LuaScript.h"

#include "platform/engine/script/LuaEngine.h"
#include "platform/engine/script/LuaValues.h"

namespace rig {

std::string runLua(const std::string& code) {
    lua_State* state = engine::LuaEngine::getDefault()->getLuaState();
    const int top = lua_gettop(state);
    // A failed load or call leaves its message where results would be, so the loop below handles
    // both.
    const bool failed =
        luaL_loadbuffer(state, code.data(), code.size(), "=test") || lua_pcall(state, 0, LUA_MULTRET, 0);
    std::string text = failed ? "error: " : "";
    for (int index = top + 1; index <= lua_gettop(state); ++index) {
        lua_getglobal(state, "tostring");
        lua_pushvalue(state, index);
        lua_call(state, 1, 1);
        text += index > top + 1 ? " " : "";
        text += engine::lua::toText(state, -1);
        lua_pop(state, 1);
    }
    // Drops the results, so that the shared stack is as high as before.
    lua_settop(state, top);
    return text;
}

}  // namespace rig
