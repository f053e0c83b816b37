// script-call: a script calling a method of an object that its class's base two classes up binds (a layer's count of
// references, which engine.Object has), a thousand times, against the same calls through the method the script holds
// in a local, which skip looking it up: what finding an object's method across its class and bases costs a call.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/app/script/ScriptModules.h"
#include "bench/support/Rows.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaEngine.h"

namespace bench {
namespace {

/// The row's script state, with the modules of the game open. The pool holds the layers that the scripts make.
struct Scripts {
    engine::AutoreleasePool pool;
    engine::LuaEngine lua;

    Scripts() { velora::openScriptModules(lua); }
};

/// Runs the chunk, which gives a function, and then calls that function once an iteration.
void callAgain(benchmark::State& state, const std::string& chunk) {
    lua_State* lua = sharedByTheRow<Scripts>().lua.getLuaState();
    if (luaL_loadstring(lua, chunk.c_str()) != 0 || lua_pcall(lua, 0, 1, 0) != 0) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_settop(lua, 0);
        return;
    }
    const int function = luaL_ref(lua, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
        if (lua_pcall(lua, 0, 0, 0) != 0) {
            state.SkipWithError(lua_tostring(lua, -1));
            break;
        }
    }
    luaL_unref(lua, LUA_REGISTRYINDEX, function);
    lua_settop(lua, 0);
}

void methodLookedUp(benchmark::State& state) {
    callAgain(state, R"(local layer = engine.Layer:create()
                        return function() for _ = 1, 1000 do layer:getReferenceCount() end end)");
}

void methodHeld(benchmark::State& state) {
    callAgain(state, R"(local layer = engine.Layer:create()
                        local count = layer.getReferenceCount
                        return function() for _ = 1, 1000 do count(layer) end end)");
}

BENCHMARK(methodLookedUp)->Name("script-call/looked-up")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(methodHeld)->Name("script-call/held")->UseRealTime()->Unit(benchmark::kMicrosecond);

const bool row = addRow({"script-call", {timesOf("script-call/looked-up", "script-call/held", 7)}});

}  // namespace
}  // namespace bench
