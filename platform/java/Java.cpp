#include "platform/java/Java.h"

#include <array>
#include <atomic>

namespace java {
namespace {

std::atomic<Host*> currentHost = nullptr;

/// In the order of Value's alternatives.
constexpr std::array<const char*, std::variant_size_v<Value>> kTypeCodes = {
    "V", "Z", "I", "J", "F", "D", "Ljava/lang/String;", "[Ljava/lang/String;", "[B", "[I"};

}  // namespace

void setHost(Host* host) {
    currentHost = host;
}

std::optional<Value> invoke(const Method& method, std::span<const Value> arguments) {
    Host* host = currentHost;
    return host ? host->callStatic(method, arguments) : std::nullopt;
}

bool exists(const Method& method) {
    Host* host = currentHost;
    return host && host->hasMethod(method);
}

std::string signatureOf(const Value& result, std::span<const Value> arguments) {
    std::string signature = "(";
    for (const Value& argument : arguments) {
        signature += kTypeCodes[argument.index()];
    }
    return signature + ")" + kTypeCodes[result.index()];
}

}  // namespace java
