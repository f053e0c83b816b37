/*
 * Owns a Lua state and runs script code in it. Callers push arguments with the push methods and
 * then call an execute method; running goes through protectedCall, which logs errors and takes
 * function and arguments off the stack. The state's registry holds the engine's address, so that C
 * functions can find it, and a table of numbered handler functions. Objects lent by pushObject are
 * good for the next call and are cut off when it returns.
 */
#include "platform/engine/script/LuaEngine.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/engine/base/Log.h"
#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaObjects.h"
#include "platform/engine/script/LuaValues.h"
#include "platform/engine/services/Files.h"

namespace engine {
namespace {

constexpr const char* kEngineKey = "engine.LuaEngine";
constexpr const char* kHandlersKey = "engine.handlers";
constexpr const char* kErrorHandler = "__G__TRACKBACK__";

lua_State* newState() {
#if __has_feature(address_sanitizer)
    // LuaJIT's own heap is hidden from the leak checker, which would then report whatever only scripts point to.
    return lua_newstate(
        [](void*, void* block, size_t, size_t size) -> void* {
            // Lua frees a block by asking for size 0 and expects null back, which `realloc` does
            // not promise.
            if (size == 0) {
                std::free(block);
                return nullptr;
            }
            return std::realloc(block, size);
        },
        nullptr);
#else
    return luaL_newstate();
#endif
}

/// Opening the jit library turns the trace compiler on, so this comes after it.
void leaveTheCompilerToReleases([[maybe_unused]] lua_State* state) {
#if __has_feature(address_sanitizer)
    // The compiler holds its instruction buffer by a pointer biased to lie outside the block, where the leak checker
    // cannot follow it. Scripts mean the same to the interpreter alone.
    luaJIT_setmode(state, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
#endif
}

void logError(lua_State* state) {
    // Null when the error value is neither a string nor a number, such as a table.
    const char* message = lua_tostring(state, -1);
    engine::logError("[LUA ERROR] %s", message ? message : "(no message)");
}

int logErrorWithTraceback(lua_State* state) {
    // Level 1 leaves this handler itself out of the trace. The result replaces the error value,
    // which protectedCall then pops.
    luaL_traceback(state, state, lua_tostring(state, 1), 1);
    logError(state);
    return 1;
}

/// Replaces `print`, since nobody reads the standard output of a phone.
int printToLog(lua_State* state) {
    std::string line;
    for (int index = 1, count = lua_gettop(state); index <= count; ++index) {
        // Going through the script's `tostring` honours `__tostring` and prints nil, booleans and
        // tables too.
        lua_getglobal(state, "tostring");
        lua_pushvalue(state, index);
        lua_call(state, 1, 1);
        line += index > 1 ? "\t" : "";
        line += luaL_checkstring(state, -1);
        lua_pop(state, 1);
    }
    // The text is an argument, not the format, so a percent sign in it does no harm.
    log("%s", line.c_str());
    return 0;
}

/// (table name, field name) -> value. Runs protected, because scripts may give either table an `__index` that fails.
int findTableField(lua_State* state) {
    lua_getglobal(state, lua_tostring(state, 1));
    if (!lua_istable(state, -1)) {
        return 0;
    }
    lua_getfield(state, -1, lua_tostring(state, 2));
    return 1;
}

void insertSecondLoader(lua_State* state, lua_CFunction loader) {
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "loaders");
    // Moves entries up from the end so that none is overwritten: {a, b, c} becomes {a, loader, b,
    // c}. The first place stays with `package.preload`.
    for (int index = static_cast<int>(lua_objlen(state, -1)); index >= 2; --index) {
        lua_rawgeti(state, -1, index);
        lua_rawseti(state, -2, index + 1);
    }
    lua_pushcfunction(state, loader);
    lua_rawseti(state, -2, 2);
    lua_pop(state, 2);
}

}  // namespace

LuaEngine::LuaEngine() : state_(newState()) {
    luaL_openlibs(state_);
    leaveTheCompilerToReleases(state_);
    tolua_open(state_);
    lua::openObjects(state_);
    lua_pushlightuserdata(state_, this);
    lua_setfield(state_, LUA_REGISTRYINDEX, kEngineKey);
    lua_newtable(state_);
    lua_setfield(state_, LUA_REGISTRYINDEX, kHandlersKey);
    // After the standard libraries, which would put their own `print` back; the loader below
    // likewise needs their `package` table.
    lua_register(state_, "print", printToLog);
    insertSecondLoader(state_, searchModule);
}

LuaEngine::~LuaEngine() {
    // First, so that functions held by the objects that closing frees do not call back into the state.
    expireWeakLink();
    lua_close(state_);
}

LuaEngine* LuaEngine::getDefault() {
    static LuaEngine* const engine = new LuaEngine;
    return engine;
}

LuaEngine& LuaEngine::of(lua_State* state) {
    // Coroutines share the registry with their main state, so this works for the state of a
    // coroutine as well.
    lua_getfield(state, LUA_REGISTRYINDEX, kEngineKey);
    auto* engine = static_cast<LuaEngine*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return *engine;
}

void LuaEngine::addSearchPath(const std::string& folder) {
    const int top = lua_gettop(state_);
    lua_getglobal(state_, "package");
    if (lua_istable(state_, -1)) {
        lua_getfield(state_, -1, "path");
        const std::string path = tolua_tocppstring(state_, -1, "");
        // The leading semicolon makes the search below compare from the start of an entry:
        // ";src/?.lua" is not found in ";lib/src/?.lua".
        const std::string entry = ";" + folder + "/?.lua";
        if (path.find(entry) == std::string::npos) {
            pushString((path + entry).c_str());
            lua_setfield(state_, top + 1, "path");
        }
    }
    lua_settop(state_, top);
}

int LuaEngine::searchModule(lua_State* state) {
    const std::string name = luaL_checkstring(state, 1);
    const ModuleLoader& loader = of(state).moduleLoader_;
    const std::string source = loader ? loader(name) : std::string();
    if (source.empty()) {
        // `require` takes a returned string as the reason for not finding the module, adds it to
        // its message and tries the next loader. An empty script counts as not found.
        lua_pushfstring(state, "\n\tno script '%s' among the resources", name.c_str());
    } else if (luaL_loadbuffer(state, source.data(), source.size(), ("@" + name).c_str()) != 0) {
        // A script that exists but does not compile ends `require` with the compiler's message,
        // which is on top of the stack.
        return lua_error(state);
    }
    return 1;
}

int LuaEngine::executeString(const char* code) {
    return runLoaded(luaL_loadstring(state_, code));
}

int LuaEngine::executeScriptFile(const char* path) {
    const auto source = files::loadBundled(path);
    if (!source) {
        engine::logError("[LUA ERROR] cannot open %s", path);
        return LUA_ERRFILE;
    }
    const auto* text = reinterpret_cast<const char*>(source->data());
    return runLoaded(luaL_loadbuffer(state_, text, source->size(), format("@%s", path).c_str()));
}

// Returns a Lua status, 0 for success, and discards what the chunk returns. executeBuffer instead
// gives the chunk's own result, so there 0 can also mean that it failed while running.
int LuaEngine::runLoaded(int loadStatus) {
    if (loadStatus == 0) {
        return protectedCall(0, 0);
    }
    logError(state_);
    lua_pop(state_, 1);
    return loadStatus;
}

int LuaEngine::executeBuffer(const char* chunk, int length, const char* chunkName) {
    if (luaL_loadbuffer(state_, chunk, length, chunkName) != 0) {
        logError(state_);
        lua_pop(state_, 1);
        return kCompileError;
    }
    return executeFunction(0);
}

void LuaEngine::clean() {
    // No frame at level 0 means that no function is running. During a call, clearing the stack
    // would take away the values of the C function that led here.
    if (lua_Debug frame; lua_getstack(state_, 0, &frame) == 0) {
        lua_settop(state_, 0);
    }
}

void LuaEngine::pushInt(int value) {
    lua_pushinteger(state_, value);
}

void LuaEngine::pushBool(bool value) {
    lua_pushboolean(state_, value);
}

void LuaEngine::pushNumber(double value) {
    lua_pushnumber(state_, value);
}

void LuaEngine::pushString(const char* value) {
    lua_pushstring(state_, value);
}

void LuaEngine::pushValue(const LuaValue& value) {
    std::visit([this](const auto& held) { lua::push(state_, held); }, value);
}

void LuaEngine::pushObject(void* object, const lua::Class& type) {
    if (auto loan = lua::lendObject(state_, object, type)) {
        loans_.push_back(std::move(loan));
    }
}

int LuaEngine::protectedCall(int argCount, int resultCount) {
    // Taken out before the call, so that a nested call made by the script neither ends these loans
    // nor mixes them with its own.
    const auto loans = std::exchange(loans_, {});
    // The function's own place: with 5 values on the stack and 2 arguments it is 3. The error
    // handler goes in there and moves the function to 4.
    const int handlerIndex = lua_gettop(state_) - argCount;
    lua_pushstring(state_, kErrorHandler);
    // A raw read, because an `__index` on the globals could fail here, outside the protected call.
    lua_rawget(state_, LUA_GLOBALSINDEX);
    if (!lua_isfunction(state_, -1)) {
        lua_pop(state_, 1);
        lua_pushcfunction(state_, logErrorWithTraceback);
    }
    lua_insert(state_, handlerIndex);
    const int status = lua_pcall(state_, argCount, resultCount, handlerIndex);
    if (status != 0) {
        if (status != LUA_ERRRUN) {
            logError(state_);  // The error handler has not run, or has failed itself.
        }
        lua_pop(state_, 1);
    }
    lua_remove(state_, handlerIndex);
    // A script may have kept the object beyond the call; without its target it no longer leads to
    // memory that may be gone.
    for (const auto& loan : loans) {
        loan->target = nullptr;
    }
    return status;
}

int LuaEngine::executeFunction(int argCount) {
    if (protectedCall(argCount, 1) != 0) {
        return 0;
    }
    // Tests the type itself because `lua_isnumber` also accepts strings: 7 gives 7, true gives 1,
    // and "7", nil or a table gives 0.
    const int result = lua_type(state_, -1) == LUA_TNUMBER ? lua::get<int>(state_, -1)
                                                           : lua_isboolean(state_, -1) && lua_toboolean(state_, -1);
    lua_pop(state_, 1);
    return result;
}

// Expects the arguments first and the function on top, and moves it beneath them: a, b, f becomes
// f, a, b. If the top is no function, everything pushed for the call is dropped, loans included,
// so that they do not pass to the next call.
int LuaEngine::executeTop(int argCount) {
    if (!lua_isfunction(state_, -1)) {
        lua_pop(state_, argCount + 1);
        loans_.clear();
        return 0;
    }
    lua_insert(state_, -(argCount + 1));
    return executeFunction(argCount);
}

int LuaEngine::executeHandler(int handler, int argCount) {
    // An unknown or removed number pushes nil, which executeTop answers with 0.
    pushHandler(handler);
    return executeTop(argCount);
}

int LuaEngine::executeTableFunction(const std::string& table, const std::string& function, int argCount) {
    lua_pushcfunction(state_, findTableField);
    pushString(table.c_str());
    pushString(function.c_str());
    lua_pcall(state_, 2, 1, 0);  // Leaves one value either way, and a message is no function.
    return executeTop(argCount);
}

int LuaEngine::addHandler(lua_State* state, int index) {
    // Shared by all engines and counted from 1, so two states do not give out the same number.
    static std::atomic<int> lastHandler = 0;
    const int handler = ++lastHandler;
    // Copied before anything else is pushed, since a negative `index` counts from the top and
    // would then mean another value.
    lua_pushvalue(state, index);
    lua_getfield(state, LUA_REGISTRYINDEX, kHandlersKey);
    lua_insert(state, -2);
    lua_rawseti(state, -2, handler);
    lua_pop(state, 1);
    return handler;
}

void LuaEngine::removeHandler(int handler) {
    lua_getfield(state_, LUA_REGISTRYINDEX, kHandlersKey);
    // Storing nil deletes the entry, after which Lua may collect the function.
    lua_pushnil(state_);
    lua_rawseti(state_, -2, handler);
    lua_pop(state_, 1);
}

void LuaEngine::pushHandler(int handler) {
    lua_getfield(state_, LUA_REGISTRYINDEX, kHandlersKey);
    lua_rawgeti(state_, -1, handler);
    lua_remove(state_, -2);
}

}  // namespace engine
