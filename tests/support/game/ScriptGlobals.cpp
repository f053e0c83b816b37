#include <set>
#include <string>
#include <vector>

#include "Classes/app/script/ScriptModules.h"
#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaEngine.h"
#include "tests/support/engine/Afresh.h"

namespace rig {
namespace {

using Names = std::set<std::string>;

/// The string keys of the table on top of the stack.
Names namesIn(lua_State* state) {
    Names names;
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        lua_pop(state, 1);
        if (lua_type(state, -1) == LUA_TSTRING) {
            names.insert(lua_tostring(state, -1));
        }
    }
    return names;
}

/// Whether the value on top of the stack is plain data: a script's own state. Tables and functions stay, since the
/// game's bindings and the scripts that it loads once make them, and nothing would make them again.
bool isPlainValue(lua_State* state) {
    const int type = lua_type(state, -1);
    return type == LUA_TBOOLEAN || type == LUA_TNUMBER || type == LUA_TSTRING;
}

/// Takes from the table on top of the stack every string key that `kept` lacks and whose value is plain data.
void keepOnly(lua_State* state, const Names& kept) {
    std::vector<std::string> added;
    for (const std::string& name : namesIn(state)) {
        lua_pushstring(state, name.c_str());
        lua_rawget(state, -2);
        if (!kept.contains(name) && isPlainValue(state)) {
            added.push_back(name);
        }
        lua_pop(state, 1);
    }
    for (const std::string& name : added) {
        lua_pushstring(state, name.c_str());
        lua_pushnil(state);
        lua_rawset(state, -3);
    }
}

/// The globals of a script engine as the game opens it, bindings and their constants included.
const Names& openedGlobals() {
    static const Names names = [] {
        engine::LuaEngine fresh;
        velora::openScriptModules(fresh);
        lua_State* state = fresh.getLuaState();
        lua_pushvalue(state, LUA_GLOBALSINDEX);
        Names globals = namesIn(state);
        lua_pop(state, 1);
        return globals;
    }();
    return names;
}

// The default script engine lives as long as the program, so the values that one test's scripts gave its globals would
// still be there for the next: those that neither the engine had at start nor the game's bindings give are taken away.
void putBackTheScripts() {
    lua_State* state = engine::LuaEngine::getDefault()->getLuaState();
    const int top = lua_gettop(state);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    static const Names kAtStart = [&] {
        Names kept = namesIn(state);
        kept.insert(openedGlobals().begin(), openedGlobals().end());
        return kept;
    }();
    keepOnly(state, kAtStart);
    lua_settop(state, top);
}

const Afresh scripts(Layer::game, &putBackTheScripts);

}  // namespace
}  // namespace rig
