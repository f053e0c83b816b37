#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/script/LuaEngine.h"

/// An argument or a result of a script call, in memory that the caller owns. Its type is "string", "int", or the name
/// of a bound class, to exactly which `param` then points.
class ParamData {
public:
    static constexpr const char* kString = "string";
    static constexpr const char* kInt = "int";

    /// `len` is the capacity of a result's storage in bytes.
    ParamData(void* param, const char* type, int len) { setParam(param, type, len); }

    void setParam(void* param, const char* type, int len);
    /// Copies `srcLen` bytes if they fit, or the whole capacity when `srcLen` is not positive.
    bool setData(const void* src, int srcLen);

    void* getParam() const { return param_; }
    const char* getType() const { return type_.c_str(); }
    int getLength() const { return len_; }
    bool compareType(const char* name) const { return type_ == name; }

private:
    void* param_;
    std::string type_;
    int len_;
};

/// The arguments, or the results, of one call.
class ParamGroup {
public:
    /// Takes the record over; null is ignored.
    void pushParam(ParamData* param);
    /// Null beyond the count.
    ParamData* getParamByIndex(int index) const;
    int getParamCount() const { return static_cast<int>(params_.size()); }

    /// Empties the group, and leaves its records to whoever still points to them.
    void init();
    /// Empties the group, and deletes its records.
    void close() { params_.clear(); }

private:
    std::vector<std::unique_ptr<ParamData>> params_;
};

/// Script calls whose results are read back, on the default Lua engine. Failures go to the standard output.
/// GL thread only.
class VLLuaSupport {
public:
    static VLLuaSupport* shareSupport();

    /// Both run a file of the application package, and tell whether it ran to its end.
    bool loadLuaFile(const char* path);
    bool loadLuaString(const char* path);

    /// A result of another type, or a text that does not fit with a terminator, leaves its storage as it was, as does
    /// every failure. No terminator is written: fill a text's storage with zeros first.
    bool callLuaByLuaParam(const char* function, ParamGroup& args, ParamGroup& results);
    bool callLuaByLuaParam(const char* table, const char* function, ParamGroup& args, ParamGroup& results);

    /// False only for a null record.
    bool pushLuaData(lua_State* state, ParamData* data);
    bool popLuaData(lua_State* state, ParamData* data, int index);

    /// For trying scripts out: runs the file and calls a global function with ("TestString", 23, true). The result is
    /// its text, which holds until the next such call, or null.
    const char* callLuaFunction(const char* file, const char* function);
    /// The same with the given arguments, which end with a null pointer.
    const char* callLuaFunction(const char* file, const char* function, const engine::LuaValue* first, ...);

private:
    bool callPushedFunction(lua_State* state, const char* function, ParamGroup& args, ParamGroup& results);
    const char* callForText(const char* file, const char* function, const std::vector<engine::LuaValue>& args);

    std::string lastText_;
};

/// The smallest bound class, for trying the bindings from a script.
class TestLua {
public:
    TestLua();
    void doSth();
};
