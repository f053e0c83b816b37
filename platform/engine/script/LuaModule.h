#pragma once

struct lua_State;

namespace engine::lua {

/// The glue of one declaration file. It enrols itself in its module while the library loads.
struct Package {
    Package(const char* module, const char* name, void (*declareClasses)(), void (*open)(lua_State*));
};

/// Opens the packages of a module in the order of their names, unless the state has that module already.
void openModule(lua_State* state, const char* module);

}  // namespace engine::lua
