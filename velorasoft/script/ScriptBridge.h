#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "velorasoft/script/ScriptProtocol.h"

namespace velora {

/// The gateway from native code to script functions, given by handler id or as "Table.function".
/// Until a protocol is installed every call does nothing. GL thread only.
class ScriptBridge {
public:
    static ScriptBridge* getInstance();
    static ScriptBridge* getInstancePtr() { return getInstance(); }

    /// The bridge does not own the protocol.
    void setScriptHandler(ScriptProtocol* protocol) { protocol_ = protocol; }
    ScriptProtocol* getScriptHandler() const { return protocol_; }

    /// A whole call. Results are not read back, and a script error is only logged.
    template <typename... Args>
    void invoke(int handler, const Args&... args) {
        call(handler, args...);
    }
    template <typename... Args>
    void invoke(const std::string& name, const Args&... args) {
        call(name, args...);
    }

    bool prepare(int handler);
    bool prepare(const std::string& name);
    void exec(int handler, int argCount);
    void exec(const std::string& name, int argCount);

    /// Integers of up to 32 bits go as a signed `int`, 64-bit ones (`size_t` too) as decimal text, and a pointer as
    /// an object of its bound class.
    template <typename T>
    void push(const T& value);
    void pushUserType(void* object, const char* typeName);

private:
    template <typename Target, typename... Args>
    void call(const Target& target, const Args&... args) {
        prepare(target);
        (push(args), ...);
        exec(target, static_cast<int>(sizeof...(args)));
    }

    ScriptProtocol* protocol_ = nullptr;
};

template <typename T>
void ScriptBridge::push(const T& value) {
    if (protocol_ == nullptr) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        protocol_->pushBool(value);
    } else if constexpr (std::is_same_v<T, float>) {
        protocol_->pushFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        protocol_->pushDouble(value);
    } else if constexpr (std::is_integral_v<T> && sizeof(T) > sizeof(int32_t)) {
        protocol_->pushLongLong(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        protocol_->pushInt(static_cast<int>(value));
    } else if constexpr (std::is_convertible_v<T, const char*> || !std::is_pointer_v<T>) {
        protocol_->pushString(std::string(value));
    } else {
        using Pointer = std::remove_const_t<std::remove_pointer_t<T>>*;
        protocol_->pushRTTI(const_cast<Pointer>(value), typeid(Pointer).name());
    }
}

}  // namespace velora
