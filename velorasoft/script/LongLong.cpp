/*
 * Moves 64-bit integers between C++ and Lua, mostly as a double with the same bits rather than the
 * same value. `toluafix_push_longlong` and `toluafix_to_longlong` are the two ends of that;
 * `longlong2num` and `num2longlong` convert by value instead.
 */
#include "velorasoft/script/LongLong.h"

#include <bit>
#include <cmath>
#include <cstdlib>

#include "platform/engine/script/LuaValues.h"

namespace {

bool isAbsent(lua_State* state, int index) {
    // Serves indices from either end: with two values on the stack, 3 and -3 are both absent.
    return lua_gettop(state) < std::abs(index);
}

}  // namespace

std::string longlong2str(long long value) {
    return std::to_string(value);
}

std::string longlong2str(double bits) {
    return std::to_string(std::bit_cast<unsigned long long>(bits));
}

long long str2longlong(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

double longlong2num(long long value) {
    return static_cast<double>(value);
}

long long num2longlong(double number) {
    return engine::lua::truncateToInteger(number);
}

int toluafix_isnumber(lua_State* state, int index, const char*, int hasDefault, tolua_Error* error) {
    return tolua_isnumber(state, index, hasDefault, error);
}

int toluafix_is_longlong(lua_State* state, int index, const char*, int hasDefault, tolua_Error* error) {
    // `lua_isnumber` also accepts strings that read as numbers, which is why the conversion below
    // handles strings separately.
    if ((hasDefault && isAbsent(state, index)) || lua_isnumber(state, index)) {
        return true;
    }
    *error = {index, 0, "long long"};
    return false;
}

long long toluafix_to_longlong(lua_State* state, int index, int fallback) {
    if (isAbsent(state, index)) {
        return fallback;
    }
    // Asks for the exact type because a numeric string holds the value as digits, whereas a number
    // holds its bits.
    return lua_type(state, index) == LUA_TSTRING ? engine::lua::toInteger(state, index)
                                                 : std::bit_cast<long long>(lua_tonumber(state, index));
}

void toluafix_push_longlong(lua_State* state, const long long* value) {
    // Small negative values are NaN patterns, -1 being all ones, and a NaN's bits need not survive
    // as a number, so these take another route.
    if (const auto bits = std::bit_cast<double>(*value); std::isnan(bits)) {
        engine::lua::push(state, *value);
    } else {
        lua_pushnumber(state, bits);
    }
}
