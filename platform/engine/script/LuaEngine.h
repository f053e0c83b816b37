#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/base/Watchable.h"

struct lua_State;

namespace engine {

namespace lua {
struct Class;
}

/// A plain script value; `std::monostate` is nil.
using LuaValue = std::variant<std::monostate, bool, int, double, std::string>;

/// One Lua state and the ways to run code in it. Every call is protected: an error goes to the scripts' global
/// `__G__TRACKBACK__`, or else to the log, and never reaches the caller. Calls take their arguments off the stack and
/// leave nothing behind, so they may nest.
///
/// The default engine belongs to the GL thread; a worker thread constructs one of its own.
class LuaEngine : public Watchable {
public:
    /// Gives the source text of a module, or nothing if it has no such module.
    using ModuleLoader = std::function<std::string(const std::string& name)>;

    static constexpr int kCompileError = -1;

    LuaEngine();
    ~LuaEngine() override;
    LuaEngine(const LuaEngine&) = delete;
    LuaEngine& operator=(const LuaEngine&) = delete;

    /// Created on first use, and never destroyed.
    static LuaEngine* getDefault();
    /// The engine that a state or coroutine belongs to.
    static LuaEngine& of(lua_State* state);

    lua_State* getLuaState() const { return state_; }

    /// Appends "folder/?.lua" to `package.path` unless it is there.
    void addSearchPath(const std::string& folder);
    /// Where `require` looks after `package.preload` and before the search path.
    void setModuleLoader(ModuleLoader loader) { moduleLoader_ = std::move(loader); }

    /// 0, or Lua's status code of the failure.
    int executeString(const char* code);
    int executeScriptFile(const char* path);
    /// `kCompileError`, or else what `executeFunction` gives for the chunk.
    int executeBuffer(const char* chunk, int length, const char* chunkName);

    /// Empties the stack, unless a running script is using it.
    void clean();

    void pushInt(int value);
    void pushBool(bool value);
    void pushNumber(double value);
    void pushString(const char* value);
    void pushValue(const LuaValue& value);
    /// An argument of the next call. Unless it is `Watchable`, or the scripts hold it already, it is only lent to them:
    /// using it after that call is an error.
    void pushObject(void* object, const lua::Class& type);

    /// Calls the function that lies below its arguments. Gives the number that it returns, 1 for true, and 0 for any
    /// other result or an error.
    int executeFunction(int argCount);
    /// The same for a stored function, or for a field of a global table; if there is none, nothing is called.
    int executeHandler(int handler, int argCount);
    int executeTableFunction(const std::string& table, const std::string& function, int argCount);
    /// Like `lua_pcall`, but a failure is reported and leaves nothing on the stack.
    int protectedCall(int argCount, int resultCount);

    /// Stores the function at `index` of a state or coroutine of this engine. Ids are positive, and unique in the
    /// process.
    int addHandler(lua_State* state, int index);
    void removeHandler(int handler);
    /// Pushes the stored function, or nil.
    void pushHandler(int handler);

private:
    static int searchModule(lua_State* state);
    int runLoaded(int loadStatus);
    int executeTop(int argCount);

    lua_State* state_;
    ModuleLoader moduleLoader_;
    std::vector<std::shared_ptr<Watchable::Link>> loans_;
};

}  // namespace engine
