/*
 * Forwards each call to the installed protocol and drops it while there is none, so callers need
 * no check of their own.
 */
#include "velorasoft/script/ScriptBridge.h"

namespace velora {

ScriptBridge* ScriptBridge::getInstance() {
    // Trivially destructible, so delegates of static objects can still reach it while the process ends.
    static constinit ScriptBridge bridge;
    return &bridge;
}

bool ScriptBridge::prepare(int handler) {
    // False both when no protocol is installed and when the protocol itself refuses. `call` in the
    // header ignores the result and still pushes and executes.
    return protocol_ != nullptr && protocol_->prepare(handler);
}

bool ScriptBridge::prepare(const std::string& name) {
    return protocol_ != nullptr && protocol_->prepare(name);
}

void ScriptBridge::exec(int handler, int argCount) {
    if (protocol_ != nullptr) {
        protocol_->exec(handler, argCount);
    }
}

void ScriptBridge::exec(const std::string& name, int argCount) {
    if (protocol_ != nullptr) {
        protocol_->exec(name, argCount);
    }
}

void ScriptBridge::pushUserType(void* object, const char* typeName) {
    if (protocol_ != nullptr) {
        protocol_->pushUserType(object, typeName);
    }
}

}  // namespace velora
