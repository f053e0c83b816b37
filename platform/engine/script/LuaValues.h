#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaObjects.h"

/// How C++ values and script values become each other.
namespace engine::lua {

/// Overloads are told apart by the exact Lua type; otherwise numbers and text stand in for each other, as Lua has it.
enum class Match { Exact, Convertible };

/// `name()` for error messages, `is` to test a value, `get` to read one that passed the test, and `push`.
/// This general form is for bound classes: an argument is the script's own object, and a result is a copy.
template <class T>
struct Value {
    static constexpr bool kIsClass = true;

    static const char* name() { return classOf<T>().name; }
    static bool is(lua_State* state, int index, Match) { return isObject(state, index, classOf<T>()); }
    /// A field of each object that is read or set on its class's table has no object to be part of.
    static T& get(lua_State* state, int index) {
        auto* object = static_cast<T*>(toObject(state, index, classOf<T>()));
        if (!object) {
            luaL_error(state, "'%s' expected, got %s", name(), luaL_typename(state, index));
        }
        return *object;
    }
    static void push(lua_State* state, const T& value) { pushOwnedObject(state, new T(value), classOf<T>(), destroy); }

    static void destroy(void* object) {
        if constexpr (std::derived_from<T, Object>) {
            static_cast<T*>(object)->release();
        } else {
            delete static_cast<T*>(object);
        }
    }
};

template <class T>
concept BoundClass = Value<std::remove_cvref_t<T>>::kIsClass;

template <class T>
decltype(auto) get(lua_State* state, int index) {
    return Value<std::remove_cvref_t<T>>::get(state, index);
}

template <class T>
void push(lua_State* state, const T& value) {
    Value<std::decay_t<const T>>::push(state, value);
}

bool isNumber(lua_State* state, int index, Match match);
bool isText(lua_State* state, int index, Match match);
/// Truncates toward zero; out of range gives the nearest limit, and NaN gives 0.
int64_t truncateToInteger(double number);
/// From a number, or exactly from decimal text, signed or unsigned.
int64_t toInteger(lua_State* state, int index);
/// Empty for nil.
std::string_view toText(lua_State* state, int index);

template <>
struct Value<std::monostate> {
    static void push(lua_State* state, std::monostate) { lua_pushnil(state); }
};

template <>
struct Value<bool> {
    static const char* name() { return "boolean"; }
    static bool is(lua_State* state, int index, Match match) {
        return lua_isboolean(state, index) || (match == Match::Convertible && lua_isnil(state, index));
    }
    static bool get(lua_State* state, int index) { return lua_toboolean(state, index); }
    static void push(lua_State* state, bool value) { lua_pushboolean(state, value); }
};

template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
struct Value<T> {
    /// A Lua number holds 53 bits, so these travel as signed decimal text.
    static constexpr bool kIsWide = std::is_integral_v<T> && sizeof(T) > sizeof(int32_t);

    static const char* name() { return "number"; }
    static bool is(lua_State* state, int index, Match match) {
        return isNumber(state, index, kIsWide ? Match::Convertible : match);
    }
    static T get(lua_State* state, int index) {
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(lua_tonumber(state, index));
        } else {
            return static_cast<T>(toInteger(state, index));
        }
    }
    static void push(lua_State* state, T value) {
        if constexpr (kIsWide) {
            lua_pushstring(state, std::to_string(static_cast<int64_t>(value)).c_str());
        } else {
            lua_pushnumber(state, static_cast<lua_Number>(value));
        }
    }
};

template <class T>
    requires std::same_as<T, std::string> || std::same_as<T, std::string_view>
struct Value<T> {
    static const char* name() { return "string"; }
    static bool is(lua_State* state, int index, Match match) { return isText(state, index, match); }
    static T get(lua_State* state, int index) { return T(toText(state, index)); }
    static void push(lua_State* state, std::string_view value) { lua_pushlstring(state, value.data(), value.size()); }
};

template <>
struct Value<const char*> : Value<std::string_view> {
    static const char* get(lua_State* state, int index) { return toText(state, index).data(); }
    static void push(lua_State* state, const char* value) { lua_pushstring(state, value); }
};

/// Nil is the null pointer. Scripts know no `const`.
template <class T>
struct Value<T*> {
    static const char* name() { return classOf<T>().name; }
    static bool is(lua_State* state, int index, Match) {
        return lua_isnil(state, index) || isObject(state, index, classOf<T>());
    }
    static T* get(lua_State* state, int index) { return static_cast<T*>(toObject(state, index, classOf<T>())); }
    static void push(lua_State* state, const T* value) {
        pushObject(state, const_cast<std::remove_const_t<T>*>(value), classOf<T>());
    }
};

template <class T>
struct Value<Ref<T>> : Value<T*> {};

template <class T>
struct Value<Weak<T>> : Value<T*> {};

/// Ownership passes: a result is collected, and an argument must be the script's own.
template <class T>
struct Value<std::unique_ptr<T>> {
    static const char* name() { return classOf<T>().name; }
    static bool is(lua_State* state, int index, Match match) { return Value<T>::is(state, index, match); }
    static std::unique_ptr<T> get(lua_State* state, int index) {
        T* object = Value<T*>::get(state, index);
        if (!isOwned(state, index)) {
            luaL_error(state, "this %s does not belong to the script", name());
        }
        takeObject(state, index);
        return std::unique_ptr<T>(object);
    }
    static void push(lua_State* state, std::unique_ptr<T> value) {
        if (value) {
            pushOwnedObject(state, value.release(), classOf<T>(), Value<T>::destroy);
        } else {
            lua_pushnil(state);
        }
    }
};

/// As a result only; nothing is nil.
template <class T>
struct Value<std::optional<T>> {
    static void push(lua_State* state, const std::optional<T>& value) {
        value ? Value<T>::push(state, *value) : lua_pushnil(state);
    }
};

/// A vector is copied to or from a sequence that starts at 1.
template <class T>
struct Value<std::vector<T>> {
    static const char* name() { return "table"; }
    static bool is(lua_State* state, int index, Match match) {
        bool matches = lua_istable(state, index);
        for (int position = 1; matches && position <= static_cast<int>(lua_objlen(state, index)); ++position) {
            lua_rawgeti(state, index, position);
            matches = Value<T>::is(state, lua_gettop(state), match);
            lua_pop(state, 1);
        }
        return matches;
    }
    static std::vector<T> get(lua_State* state, int index) {
        std::vector<T> values;
        for (int position = 1; position <= static_cast<int>(lua_objlen(state, index)); ++position) {
            lua_rawgeti(state, index, position);
            values.push_back(Value<T>::get(state, lua_gettop(state)));
            lua_pop(state, 1);
        }
        return values;
    }
    static void push(lua_State* state, const auto& values) {
        lua_createtable(state, static_cast<int>(values.size()), 0);
        int position = 0;
        for (const T& value : values) {
            Value<T>::push(state, value);
            lua_rawseti(state, -2, ++position);
        }
    }
};

/// As a result only.
template <class T, size_t N>
struct Value<std::array<T, N>> : Value<std::vector<T>> {};

/// As a result only: a table with the same keys.
template <class Key, class T>
struct Value<std::map<Key, T>> {
    static void push(lua_State* state, const std::map<Key, T>& values) {
        lua_createtable(state, 0, static_cast<int>(values.size()));
        for (const auto& [key, value] : values) {
            Value<Key>::push(state, key);
            Value<T>::push(state, value);
            lua_rawset(state, -3);
        }
    }
};

}  // namespace engine::lua
