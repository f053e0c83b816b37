#pragma once

#include <string>
#include <string_view>

#include "platform/engine/script/LuaValues.h"
#include "velorasoft/core/text/StringConvert.h"

/// The UCS-4 text of the rich-text classes is ordinary UTF-8 to scripts.
template <>
struct engine::lua::Value<std::u32string> : Value<std::string> {
    static std::u32string get(lua_State* state, int index) { return vl::StringConvert::utf8ToWS(toText(state, index)); }
    static void push(lua_State* state, std::u32string_view text) {
        lua::push(state, vl::StringConvert::wsToUTF8(text));
    }
};
