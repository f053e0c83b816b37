#include "platform/java/Java.h"

#include <array>
#include <atomic>

namespace java {
namespace {

std::atomic<Host*> currentHost = nullptr;
/// Counts the hosts set, so that a binding knows when to find its method again.
std::atomic<uint64_t> hostSettings = 1;

/// In the order of Value's alternatives.
constexpr std::array<const char*, std::variant_size_v<Value>> kTypeCodes = {
    "V", "Z", "I", "J", "F", "D", "Ljava/lang/String;", "[Ljava/lang/String;", "[B", "[I"};

}  // namespace

void setHost(Host* host) {
    currentHost = host;
    ++hostSettings;
}

Host::Bound Host::bind(const Method& method) {
    return [this, method](std::span<const Value> arguments) { return callStatic(method, arguments); };
}

std::optional<Value> Binding::operator()(std::span<const Value> arguments) {
    if (const uint64_t setting = hostSettings; setting != hostSetting_) {
        // Read in this order, a host set meanwhile leaves a newer setting than the one kept, and is bound next time.
        Host* host = currentHost;
        bound_ = host ? host->bind(method_) : nullptr;
        hostSetting_ = setting;
    }
    return bound_ ? bound_(arguments) : std::nullopt;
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
