/*
 * Calls Lua functions on the default engine and copies their results into C++ memory. The
 * `callLuaByLuaParam` pair looks up a global or a table's field; `callPushedFunction` then pushes
 * the arguments, makes the call and fills the result records by their declared types. The
 * `callLuaFunction` pair runs a file first and keeps one result as text in `lastText_`. Both pairs
 * restore the stack through `StackScope`, so results have to be copied out before it ends.
 */
#include "Classes/app/script/VLLuaSupport.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/engine/script/LuaValues.h"
#include "platform/engine/services/Files.h"

namespace {

namespace lua = engine::lua;

engine::LuaEngine& defaultEngine() {
    return *engine::LuaEngine::getDefault();
}

/// Leaves the Lua stack as it was found: empty, unless a script's call led here.
class StackScope {
public:
    explicit StackScope(lua_State* state) : state_(state), top_(lua_gettop(state)) {}
    // Runs on early returns too, so a failing path need not pop what it has pushed.
    ~StackScope() { lua_settop(state_, top_); }
    StackScope(const StackScope&) = delete;
    StackScope& operator=(const StackScope&) = delete;

private:
    lua_State* state_;
    int top_;
};

}  // namespace

void ParamData::setParam(void* param, const char* type, int len) {
    param_ = param;
    type_ = type;
    len_ = len;
}

bool ParamData::setData(const void* src, int srcLen) {
    if (len_ < srcLen) {
        return false;
    }
    // A length of -1, which `popLuaData` passes for an object, gets past the test above and copies
    // `len_` bytes: with a capacity of 16, `src` must hold at least 16.
    std::memcpy(param_, src, srcLen > 0 ? srcLen : len_);
    return true;
}

void ParamGroup::pushParam(ParamData* param) {
    if (param) {
        params_.emplace_back(param);
    }
}

ParamData* ParamGroup::getParamByIndex(int index) const {
    return index >= 0 && index < getParamCount() ? params_[index].get() : nullptr;
}

void ParamGroup::init() {
    for (std::unique_ptr<ParamData>& param : params_) {
        // Without the release, `clear` would delete the records, as `close` does.
        static_cast<void>(param.release());
    }
    params_.clear();
}

VLLuaSupport* VLLuaSupport::shareSupport() {
    static VLLuaSupport support;
    return &support;
}

bool VLLuaSupport::loadLuaFile(const char* path) {
    return defaultEngine().executeScriptFile(path) == 0;
}

bool VLLuaSupport::loadLuaString(const char* path) {
    const auto bytes = engine::files::loadBundled(path);
    return bytes && defaultEngine().executeString(std::string(bytes->begin(), bytes->end()).c_str()) == 0;
}

bool VLLuaSupport::callLuaByLuaParam(const char* function, ParamGroup& args, ParamGroup& results) {
    lua_State* state = defaultEngine().getLuaState();
    const StackScope scope(state);
    // A missing global is pushed as nil; the protected call then fails on it and reports the
    // error.
    lua_getglobal(state, function);
    return callPushedFunction(state, function, args, results);
}

bool VLLuaSupport::callLuaByLuaParam(const char* table, const char* function, ParamGroup& args, ParamGroup& results) {
    lua_State* state = defaultEngine().getLuaState();
    const StackScope scope(state);
    lua_getglobal(state, table);
    // Reading a field of nil would raise a Lua error outside any protected call, so the table is
    // tested first.
    if (!lua_istable(state, -1)) {
        std::printf("[LUA ERROR] name %s does not represent a Lua table\n", table);
        return false;
    }
    lua_getfield(state, -1, function);
    return lua_isfunction(state, -1) && callPushedFunction(state, function, args, results);
}

bool VLLuaSupport::callPushedFunction(lua_State* state, const char* function, ParamGroup& args, ParamGroup& results) {
    for (int index = 0; index < args.getParamCount(); ++index) {
        // `lua_pcall` takes as many values as the group counts, so each record has to push exactly
        // one. That is why an unknown type is pushed as nil, and why `pushParam` keeps null
        // records out.
        pushLuaData(state, args.getParamByIndex(index));
    }
    const int resultCount = results.getParamCount();
    if (lua_pcall(state, args.getParamCount(), resultCount, 0) != 0) {
        std::printf("call function(%s) error(%s)./n", function, lua::get<const char*>(state, -1));
        return false;
    }
    for (int index = resultCount - 1; index >= 0; --index) {
        // `popLuaData` only reads, so the offsets hold throughout the loop: of three results,
        // index 2 lies at -1, index 1 at -2 and index 0 at -3.
        popLuaData(state, results.getParamByIndex(index), index - resultCount);
    }
    return true;
}

bool VLLuaSupport::pushLuaData(lua_State* state, ParamData* data) {
    if (!data) {
        return false;
    }
    if (data->compareType(ParamData::kString)) {
        // The text is read up to its terminator; the record's length plays no part for an
        // argument.
        lua_pushstring(state, static_cast<const char*>(data->getParam()));
    } else if (data->compareType(ParamData::kInt)) {
        lua::push(state, *static_cast<const int32_t*>(data->getParam()));
    } else if (const lua::Class* type = lua::findClass(data->getType())) {
        lua::pushObject(state, data->getParam(), *type);
    } else {
        lua_pushnil(state);
    }
    return true;
}

bool VLLuaSupport::popLuaData(lua_State* state, ParamData* data, int index) {
    if (!data) {
        return false;
    }
    if (data->compareType(ParamData::kString)) {
        const std::string_view text = lua::toText(state, index);
        // The strict comparison leaves room for a terminator: storage of 8 bytes takes a text of 7
        // but not one of 8. An empty text is held back because `setData` would read its length of
        // 0 as the whole capacity.
        if (!text.empty() && std::ssize(text) < data->getLength()) {
            data->setData(text.data(), static_cast<int>(text.size()));
        }
    } else if (data->compareType(ParamData::kInt)) {
        // `lua_isnumber` also accepts a text that reads as a number. Storage of fewer than 4 bytes
        // stays unchanged, since `setData` refuses the copy.
        if (lua_isnumber(state, index)) {
            const auto number = lua::get<int32_t>(state, index);
            data->setData(&number, sizeof number);
        }
    } else if (const lua::Class* type = lua::findClass(data->getType()); type && lua::isAlive(state, index)) {
        if (const void* object = lua::toObject(state, index, *type)) {
            // Copies the object's own bytes, not a pointer to it, so the capacity must not exceed
            // the size of the class.
            data->setData(object, -1);
        }
    }
    return true;
}

const char* VLLuaSupport::callLuaFunction(const char* file, const char* function) {
    return callForText(file, function, {std::string("TestString"), 23, true});
}

const char* VLLuaSupport::callLuaFunction(const char* file, const char* function, const engine::LuaValue* first, ...) {
    std::vector<engine::LuaValue> args;
    va_list others;
    va_start(others, first);
    // A null `first` calls the function without arguments. The end has to be passed as a pointer,
    // since a bare 0 among the variadic arguments is an int.
    for (const engine::LuaValue* value = first; value; value = va_arg(others, const engine::LuaValue*)) {
        args.push_back(*value);
    }
    va_end(others);
    return callForText(file, function, args);
}

const char* VLLuaSupport::callForText(const char* file, const char* function,
                                      const std::vector<engine::LuaValue>& args) {
    if (!loadLuaFile(file)) {
        return nullptr;
    }
    lua_State* state = defaultEngine().getLuaState();
    const StackScope scope(state);
    lua_getglobal(state, function);
    for (const engine::LuaValue& value : args) {
        defaultEngine().pushValue(value);
    }
    if (defaultEngine().protectedCall(static_cast<int>(args.size()), 1) != 0 || !lua_isstring(state, -1)) {
        return nullptr;
    }
    // The text belongs to Lua, which may collect it once `scope` has taken it off the stack, so a
    // copy is kept.
    lastText_ = lua::toText(state, -1);
    return lastText_.c_str();
}

TestLua::TestLua() {
    std::puts("TestLua is constructor ...");
}

void TestLua::doSth() {
    std::puts("The TestLua's function doSth is doing ...");
}
