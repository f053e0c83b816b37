#pragma once

#include <string>

struct lua_State;
struct tolua_Error;

// 64-bit integers for scripts, whose numbers hold 53 bits. Bindings and the bridge pass them as decimal text. Scripts
// may also keep one as a "bit-carrying" number, whose eight bytes are the integer's. LuaJIT does not preserve NaN
// patterns, which small negative integers are; those stay decimal text, and are accepted as such.

std::string longlong2str(long long value);
/// The unsigned decimal text of a bit-carrying number.
std::string longlong2str(double bits);
/// Skips leading blanks and stops at the first character that is no digit; 0 if there is none.
long long str2longlong(const std::string& text);
double longlong2num(long long value);
/// Truncates toward zero.
long long num2longlong(double number);

// For hand-written glue that takes or gives bit-carrying numbers.
extern "C" {
int toluafix_isnumber(lua_State* state, int index, const char* typeName, int hasDefault, tolua_Error* error);
int toluafix_is_longlong(lua_State* state, int index, const char* typeName, int hasDefault, tolua_Error* error);
long long toluafix_to_longlong(lua_State* state, int index, int fallback);
void toluafix_push_longlong(lua_State* state, const long long* value);
}
