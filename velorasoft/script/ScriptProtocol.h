#pragma once

#include <string>

namespace velora {

/// What the script bridge needs of an interpreter. A call is a `prepare`, one push per argument and an `exec`.
class ScriptProtocol {
public:
    virtual void removeScriptHandler(int handler) = 0;

    virtual void pushInt(int value) = 0;
    virtual void pushBool(bool value) = 0;
    virtual void pushFloat(float value) = 0;
    virtual void pushDouble(double value) = 0;
    /// Arrives as signed decimal text, since a script's numbers hold only 53 bits.
    virtual void pushLongLong(long long value) = 0;
    virtual void pushString(const std::string& value) = 0;
    /// `object` must point to exactly the class that scripts know as `typeName`. Null arrives as nil.
    virtual void pushUserType(void* object, const char* typeName) = 0;
    /// The same for a class given by the run-time name of its pointer type, `typeid(T*).name()`.
    virtual void pushRTTI(void* object, const char* typeName) = 0;

    virtual bool prepare(int handler) = 0;
    virtual void exec(int handler, int argCount) = 0;
    /// `name` is "Table.function"; the result tells whether it has that form.
    virtual bool prepare(const std::string& name) = 0;
    virtual void exec(const std::string& name, int argCount) = 0;

protected:
    ~ScriptProtocol() = default;
};

}  // namespace velora
