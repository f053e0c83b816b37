#pragma once

#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>

#include "platform/engine/script/LuaFunction.h"
#include "platform/engine/script/LuaModule.h"
#include "platform/engine/script/LuaValues.h"

// Declaration files name these in every namespace.
using engine::LuaFunction;
using engine::LuaHandler;

/// What generated glue is made of. Only that code includes this header.
namespace engine::lua {

struct Parameter {
    const char* (*name)();
    bool (*is)(lua_State*, int, Match);
};

template <class T>
constexpr Parameter kParameter{Value<std::remove_cvref_t<T>>::name, Value<std::remove_cvref_t<T>>::is};

/// Stands where `self` would: `Class:create()`.
extern const Parameter kClassTable;

/// Whether the call's arguments are of exactly these types. The first `required` must be present.
bool matches(lua_State* state, int required, std::initializer_list<Parameter> parameters);
/// Raises a Lua error unless they are at least convertible.
void check(lua_State* state, const char* function, int required, std::initializer_list<Parameter> parameters);

/// Opens the table of a class, or a plain table, inside the one that is open; `tolua_endmodule` closes it.
void beginClass(lua_State* state, const char* field, const Class& type);
void beginTable(lua_State* state, const char* field);

/// Pushes a view of an array field of `self` that scripts index from 0, through `get(self, index)` and
/// `set(self, index, value)`.
void pushArray(lua_State* state, lua_CFunction get, lua_CFunction set);
/// The index of such an access; raises a Lua error if it is out of range.
size_t checkIndex(lua_State* state, size_t size);

template <class T>
std::remove_cvref_t<T> optional(lua_State* state, int index, std::remove_cvref_t<T> fallback) {
    return lua_isnoneornil(state, index) ? fallback : get<T>(state, index);
}

/// Pushes a result or a field. The declaration may name a narrower number than the real one (`int` for a `size_t`),
/// or a base in place of a class that is not bound. A reference is to a part of `self`, except that a constant plain
/// value is copied.
template <class Declared, class Actual>
void pushResult(lua_State* state, Actual&& value) {
    using Wanted = std::remove_cvref_t<Declared>;
    using Plain = std::remove_cvref_t<Actual>;
    if constexpr (std::is_arithmetic_v<Wanted>) {
        push(state, static_cast<Wanted>(value));
    } else if constexpr (std::is_pointer_v<Wanted>) {
        Value<Wanted>::push(state, value);
    } else if constexpr (BoundClass<Wanted> && std::is_lvalue_reference_v<Actual> &&
                         (std::is_polymorphic_v<Plain> || !std::is_const_v<std::remove_reference_t<Actual>> ||
                          !std::is_copy_constructible_v<Plain>)) {
        const Wanted* member = &value;
        pushMember(state, const_cast<Wanted*>(member), classOf<Wanted>(), 1);
    } else if constexpr (BoundClass<Wanted>) {
        Value<Wanted>::push(state, value);
    } else {
        Value<std::decay_t<Actual>>::push(state, std::forward<Actual>(value));
    }
}

/// Sets a field from the last argument, unless it is constant or could not keep the value.
template <class Field>
int assign(lua_State* state, const char* name, Field& field) {
    if constexpr (std::is_copy_assignable_v<Field> && !std::is_same_v<Field, const char*>) {
        if (Value<Field>::is(state, lua_gettop(state), Match::Convertible)) {
            field = get<Field>(state, lua_gettop(state));
            return 0;
        }
        return luaL_error(state, "'%s' takes a %s", name, Value<Field>::name());
    } else {
        return luaL_error(state, "'%s' cannot be set", name);
    }
}

/// `Class:new()` gives an object that native code takes over or the script deletes; `Class()` one that is collected.
template <class T>
int pushNew(lua_State* state, T* object, bool collected) {
    pushOwnedObject(state, object, classOf<T>(), collected ? Value<T>::destroy : nullptr);
    return 1;
}

template <class T>
int deleteSelf(lua_State* state) {
    check(state, "delete", 1, {kParameter<T>});
    Value<T>::destroy(get<std::unique_ptr<T>>(state, 1).release());
    return 0;
}

}  // namespace engine::lua
