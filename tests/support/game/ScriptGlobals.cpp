#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaEngine.h"
#include "tests/support/engine/Afresh.h"

namespace rig {
namespace {

/// Keeps a shallow copy of the globals and of the loaded modules; given back by `kRestore`.
constexpr const char* kKeep = R"(
    local function copy(table)
        local kept = {}
        for key, value in pairs(table) do kept[key] = value end
        return kept
    end
    return {globals = copy(_G), loaded = copy(package.loaded)}
)";

/// Removes what was added since, and puts back what was replaced. Clearing a field while `pairs` walks a table is
/// allowed.
constexpr const char* kRestore = R"(
    local kept = ...
    local function restore(table, was)
        for key in pairs(table) do
            if was[key] == nil then table[key] = nil end
        end
        for key, value in pairs(was) do table[key] = value end
    end
    restore(package.loaded, kept.loaded)
    restore(_G, kept.globals)
)";

/// The registry's mark of a module that the state has opened, after which opening it again does nothing.
constexpr std::string_view kOpenedModule = "engine.module.";

/// Forgets that the bindings' modules were opened, as their globals are gone: the next test opens them again.
void forgetOpenedModules(lua_State* state) {
    std::vector<std::string> opened;
    lua_pushnil(state);
    while (lua_next(state, LUA_REGISTRYINDEX) != 0) {
        lua_pop(state, 1);
        if (lua_type(state, -1) == LUA_TSTRING) {
            if (const std::string_view key = lua_tostring(state, -1); key.starts_with(kOpenedModule)) {
                opened.emplace_back(key);
            }
        }
    }
    for (const std::string& key : opened) {
        lua_pushnil(state);
        lua_setfield(state, LUA_REGISTRYINDEX, key.c_str());
    }
}

void run(lua_State* state, const char* code, int arguments, int results) {
    if (luaL_loadstring(state, code) != 0) {
        throw std::logic_error(lua_tostring(state, -1));
    }
    lua_insert(state, -1 - arguments);
    if (lua_pcall(state, arguments, results, 0) != 0) {
        throw std::logic_error(lua_tostring(state, -1));
    }
}

// The scripts' globals and loaded modules as the program found them, before any test: what one test's scripts or the
// test itself set there (a window's module, a counter, a replaced function) is not the next test's. The bindings'
// modules go too, and each test opens them again, as in a process of its own.
void putBackTheScripts() {
    lua_State* state = engine::LuaEngine::getDefault()->getLuaState();
    const int top = lua_gettop(state);
    static const int kept = [state] {
        run(state, kKeep, 0, 1);
        return luaL_ref(state, LUA_REGISTRYINDEX);
    }();
    lua_rawgeti(state, LUA_REGISTRYINDEX, kept);
    run(state, kRestore, 1, 0);
    forgetOpenedModules(state);
    lua_settop(state, top);
    // What the scripts no longer reach lets go of the engine's objects now, not at a collection in a later test.
    lua_gc(state, LUA_GCCOLLECT, 0);
}

const Afresh scripts(Layer::scriptGlobals, &putBackTheScripts);

}  // namespace
}  // namespace rig
