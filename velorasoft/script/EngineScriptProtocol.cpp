/*
 * Forwards arguments and calls from the script bridge to the default Lua engine. Arguments are
 * pushed one by one, then `exec` runs a handler, given by number or by a dotted name, with the
 * count of those pushed, and has the engine clean up.
 */
#include "velorasoft/script/EngineScriptProtocol.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/script/LuaClass.h"
#include "platform/engine/script/LuaEngine.h"
#include "velorasoft/script/LongLong.h"
#include "velorasoft/script/ScriptBridge.h"

namespace velora {
namespace {

// Looked up afresh on each call and dereferenced unchecked, so the default engine must exist
// before anything is pushed or run.
engine::LuaEngine& lua() {
    return *engine::LuaEngine::getDefault();
}

}  // namespace

void EngineScriptProtocol::install() {
    // The bridge keeps a plain pointer, so the object needs static storage; `constinit` has it
    // ready without any initialisation at run time.
    static constinit EngineScriptProtocol protocol;
    ScriptBridge::getInstance()->setScriptHandler(&protocol);
}

void EngineScriptProtocol::removeScriptHandler(int handler) {
    lua().removeHandler(handler);
}

void EngineScriptProtocol::pushInt(int value) {
    lua().pushInt(value);
}

void EngineScriptProtocol::pushBool(bool value) {
    lua().pushBool(value);
}

void EngineScriptProtocol::pushFloat(float value) {
    lua().pushNumber(value);
}

void EngineScriptProtocol::pushDouble(double value) {
    lua().pushNumber(value);
}

void EngineScriptProtocol::pushLongLong(long long value) {
    // Goes as decimal text, since a double holds every whole number only up to 2^53.
    pushString(longlong2str(value));
}

void EngineScriptProtocol::pushString(const std::string& value) {
    lua().pushString(value.c_str());
}

void EngineScriptProtocol::pushUserType(void* object, const char* typeName) {
    if (const engine::lua::Class* type = engine::lua::findClass(typeName)) {
        lua().pushObject(object, *type);
    } else {
        engine::log("No class is bound as %s; the script gets nil", typeName);
        // Something must still be pushed, or the arguments would fall short of the count given to
        // `exec`.
        lua().pushValue({});
    }
}

void EngineScriptProtocol::pushRTTI(void* object, const char* typeName) {
    lua().pushObject(object, engine::lua::classOfPointerType(typeName));
}

bool EngineScriptProtocol::prepare(int) {
    return true;
}

void EngineScriptProtocol::exec(int handler, int argCount) {
    lua().executeHandler(handler, argCount);
    lua().clean();
}

bool EngineScriptProtocol::prepare(const std::string& name) {
    // Only names with a dot are accepted; handler numbers always are.
    return name.find('.') != std::string::npos;
}

void EngineScriptProtocol::exec(const std::string& name, int argCount) {
    // Splits at the first dot: "a.b.c" calls "b.c" in table "a". Without a dot, the whole name
    // serves as both table and function.
    const size_t dot = name.find('.');
    lua().executeTableFunction(name.substr(0, dot), dot == std::string::npos ? name : name.substr(dot + 1), argCount);
    lua().clean();
}

}  // namespace velora
