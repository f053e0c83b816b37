#pragma once

#include "velorasoft/script/ScriptProtocol.h"

namespace velora {

/// Carries the script bridge's calls out on the default Lua engine.
class EngineScriptProtocol final : public ScriptProtocol {
public:
    /// Puts the one instance into the bridge, for the rest of the process.
    static void install();

    void removeScriptHandler(int handler) override;

    void pushInt(int value) override;
    void pushBool(bool value) override;
    void pushFloat(float value) override;
    void pushDouble(double value) override;
    void pushLongLong(long long value) override;
    void pushString(const std::string& value) override;
    void pushUserType(void* object, const char* typeName) override;
    void pushRTTI(void* object, const char* typeName) override;

    bool prepare(int handler) override;
    void exec(int handler, int argCount) override;
    bool prepare(const std::string& name) override;
    void exec(const std::string& name, int argCount) override;
};

}  // namespace velora
