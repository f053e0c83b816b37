#pragma once

struct lua_State;

// The three binding modules, defined in bindings/. Each also opens the engine's classes; opening one again does
// nothing.
extern "C" {
/// The script interfaces of stories and tutorials, events, texts and configuration.
int luaopen_VLLuaModule(lua_State* state);
/// The game's screens, records, messages and managers.
int luaopen_LuaTarvoIII(lua_State* state);
/// Framework nodes and widgets. No native code opens it: scripts say `require "VeloraCom"`.
int luaopen_VeloraCom(lua_State* state);
}

namespace engine {
class LuaEngine;
}

namespace velora {

/// For start-up: opens the modules on the default Lua engine and connects the script bridge to it.
void startScripting();

/// Opens the first two modules, and lets `require` find the third and the files under "luacode/". A worker thread
/// calls it for an engine of its own.
void openScriptModules(engine::LuaEngine& lua);

}  // namespace velora
