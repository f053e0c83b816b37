#include "platform/engine/script/LuaGlue.h"

#include <algorithm>
#include <optional>

#include "platform/engine/base/Log.h"

namespace engine::lua {
namespace {

std::optional<tolua_Error> findMismatch(lua_State* state, int required, std::initializer_list<Parameter> parameters,
                                        Match match) {
    int index = 0;
    for (const Parameter& parameter : parameters) {
        const bool omitted = ++index > required && lua_isnoneornil(state, index);
        if (!omitted && !parameter.is(state, index, match)) {
            return tolua_Error{index, 0, parameter.name()};
        }
    }
    if (lua_gettop(state) > index) {
        return tolua_Error{index + 1, 0, "[no object]"};
    }
    return std::nullopt;
}

/// A metamethod of an array view. Its upvalues are the array's owner, which takes the view's place, and the accessor.
int forwardToOwner(lua_State* state) {
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_replace(state, 1);
    return lua_tocfunction(state, lua_upvalueindex(2))(state);
}

void setForwarder(lua_State* state, const char* event, lua_CFunction accessor) {
    lua_pushvalue(state, 1);
    lua_pushcfunction(state, accessor);
    lua_pushcclosure(state, forwardToOwner, 2);
    lua_setfield(state, -2, event);
}

/// A field set on a class table: a static variable goes through its setter, anything else is stored in the table.
/// This replaces the library's own event, which hands the assignment on to the base's table with the same table as
/// its target and so calls itself until the stack overflows.
int setStatic(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_settop(state, 3);
    lua_pushstring(state, ".set");
    lua_rawget(state, 1);
    if (lua_istable(state, -1)) {
        lua_pushvalue(state, 2);
        lua_rawget(state, -2);
        if (lua_isfunction(state, -1)) {
            lua_pushvalue(state, 1);
            lua_pushvalue(state, 3);
            lua_call(state, 2, 0);
            return 0;
        }
    }
    lua_settop(state, 3);
    setClassField(state);
    return 0;
}

/// Gives the table on top the event that a class table looks up in its metatable when a field is set.
void holdStatics(lua_State* state) {
    lua_pushstring(state, "__newindex");
    lua_pushcfunction(state, setStatic);
    lua_rawset(state, -3);
}

}  // namespace

const Parameter kClassTable{
    [] { return "class"; },
    [](lua_State* state, int index, Match) { return lua_istable(state, index) || lua_isuserdata(state, index); }};

bool matches(lua_State* state, int required, std::initializer_list<Parameter> parameters) {
    return !findMismatch(state, required, parameters, Match::Exact);
}

void check(lua_State* state, const char* function, int required, std::initializer_list<Parameter> parameters) {
    if (auto error = findMismatch(state, required, parameters, Match::Convertible)) {
        tolua_error(state, format("#ferror in function '%s'.", function).c_str(), &*error);
    }
}

void beginClass(lua_State* state, const char* field, const Class& type) {
    // tolua++ chains class tables along one base, which serves static members. Objects search all their bases.
    const char* base = type.bases.empty() ? "" : type.bases.front().type->name;
    tolua_usertype(state, type.name);
    if (*base) {
        tolua_usertype(state, base);
    }
    tolua_cclass(state, field, type.name, base, nullptr);
    // The class table's own event serves the classes derived from it; its metatable's serves the table itself.
    luaL_getmetatable(state, type.name);
    holdStatics(state);
    if (lua_getmetatable(state, -1)) {
        holdStatics(state);
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    tolua_beginmodule(state, field);
}

void beginTable(lua_State* state, const char* field) {
    tolua_module(state, field, 0);
    tolua_beginmodule(state, field);
}

void pushArray(lua_State* state, lua_CFunction get, lua_CFunction set) {
    lua_newtable(state);
    lua_newtable(state);
    setForwarder(state, "__index", get);
    setForwarder(state, "__newindex", set);
    lua_setmetatable(state, -2);
}

size_t checkIndex(lua_State* state, size_t size) {
    const lua_Number index = luaL_checknumber(state, 2);
    if (!(index >= 0 && index < static_cast<lua_Number>(size))) {
        luaL_error(state, "array index %f is out of range", index);
    }
    return static_cast<size_t>(index);
}

}  // namespace engine::lua
