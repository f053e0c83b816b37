/*
 * Reads numbers and text off the Lua stack, trying decimal text as an exact integer before going
 * through a double, which would round large 64-bit values.
 */
#include "platform/engine/script/LuaValues.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::lua {
namespace {

template <class Integer>
bool parseWhole(std::string_view text, Integer& value) {
    // Parsing stops at the first character that does not fit: "12.5" gives 12 with text left over,
    // so it fails here and toInteger truncates it as a double.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool isNumber(lua_State* state, int index, Match match) {
    return match == Match::Exact ? lua_type(state, index) == LUA_TNUMBER : lua_isnumber(state, index);
}

bool isText(lua_State* state, int index, Match match) {
    return match == Match::Exact ? lua_type(state, index) == LUA_TSTRING
                                 : lua_isstring(state, index) || lua_isnil(state, index);
}

int64_t truncateToInteger(double number) {
    constexpr double kLimit = 0x1p63;
    if (std::isnan(number)) {
        return 0;
    }
    // Casting a double of 2^63 or more to int64_t is undefined, so the limits are handled first.
    if (std::abs(number) >= kLimit) {
        return number > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(number);
}

int64_t toInteger(lua_State* state, int index) {
    if (lua_type(state, index) == LUA_TSTRING) {
        if (int64_t value; parseWhole(toText(state, index), value)) {
            return value;
        }
        // "18446744073709551615" overflows the signed parse and comes back from here as -1, with
        // the same 64 bits.
        if (uint64_t value; parseWhole(toText(state, index), value)) {
            return static_cast<int64_t>(value);
        }
    }
    return truncateToInteger(lua_tonumber(state, index));
}

std::string_view toText(lua_State* state, int index) {
    size_t length = 0;
    // Lua turns a number into a string in its own stack slot, and the view points into memory that
    // Lua owns.
    const char* text = lua_tolstring(state, index, &length);
    return text ? std::string_view(text, length) : "";
}

}  // namespace engine::lua
