/*
 * Collects packages by module and name, and runs a module's openers at most once per Lua state.
 */
#include "platform/engine/script/LuaModule.h"

#include <map>
#include <string>

#include "platform/engine/script/Lua.h"

namespace engine::lua {
namespace {

using Packages = std::map<std::string, void (*)(lua_State*)>;

std::map<std::string, Packages>& modules() {
    // Built on first use, so packages can enrol during static initialisation in any order.
    static std::map<std::string, Packages> all;
    return all;
}

}  // namespace

Package::Package(const char* module, const char* name, void (*declareClasses)(), void (*open)(lua_State*)) {
    declareClasses();
    modules()[module][name] = open;
}

void openModule(lua_State* state, const char* module) {
    const auto packages = modules().find(module);
    // This metatable is only a mark, set even if no package is found: ones enrolled later stay
    // unopened in this state.
    const bool isNew = luaL_newmetatable(state, (std::string("engine.module.") + module).c_str());
    lua_pop(state, 1);
    if (!isNew || packages == modules().end()) {
        return;
    }
    for (const auto& [name, open] : packages->second) {
        // A null name selects the globals table.
        tolua_beginmodule(state, nullptr);
        open(state);
        tolua_endmodule(state);
    }
}

}  // namespace engine::lua
