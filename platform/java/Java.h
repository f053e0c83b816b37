#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

/// The one way to call the host. Any thread may call; the host is set once, before the first call.
///
///     const int64_t free = java::call<int64_t>("com/example/Disk", "freeBytes", path);
///
/// The JNI signature follows from the C++ types, so pass exactly what the Java method takes: bool, int32_t, int64_t,
/// float, double, any text, Strings, Bytes or Ints.
namespace java {

using Strings = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;
using Ints = std::vector<int32_t>;

/// An argument or a result. The empty state is the result of a void method.
using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Strings, Bytes, Ints>;

/// A static method. The class is written with slashes.
struct Method {
    std::string className;
    std::string name;
    std::string signature;
};

/// Whatever answers the calls: a Java VM on a phone, stand-ins on the desktop.
class Host {
public:
    using Bound = std::function<std::optional<Value>(std::span<const Value> arguments)>;

    virtual ~Host() = default;

    /// Gives nothing when the method does not exist or ends with an exception.
    virtual std::optional<Value> callStatic(const Method& method, std::span<const Value> arguments) = 0;
    virtual bool hasMethod(const Method& method) = 0;
    /// The method for a caller that calls it often: what it answers is what `callStatic` would, but the host may find
    /// the method once instead of at every call. Valid for as long as the host is. This one finds it at every call.
    virtual Bound bind(const Method& method);
};

/// The host is not owned. With none, every call fails.
void setHost(Host* host);

/// A method that one thread calls often, such as the log's: found once on the host, and again only after another host
/// has been set.
class Binding {
public:
    explicit Binding(Method method) : method_(std::move(method)) {}

    /// As `invoke` with the method.
    std::optional<Value> operator()(std::span<const Value> arguments);

private:
    Method method_;
    uint64_t hostSetting_ = 0;
    Host::Bound bound_;
};

/// The forms for callers that learn a method's types only at run time, from a table for instance.
std::optional<Value> invoke(const Method& method, std::span<const Value> arguments);
bool exists(const Method& method);
/// `result` is any value of the result's type.
std::string signatureOf(const Value& result, std::span<const Value> arguments);

/// The alternative of Value that carries a T.
template <class T>
using Carrier = std::conditional_t<
    std::is_void_v<T>, std::monostate,
    std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, std::remove_cvref_t<T>>>;

template <class Result, class... Args>
std::string signatureOf() {
    const std::vector<Value> arguments{Value(std::in_place_type<Carrier<Args>>)...};
    return signatureOf(Value(std::in_place_type<Carrier<Result>>), arguments);
}

/// Calls a static method; the result is empty when it could not be called.
template <class Result = void, class... Args>
std::optional<Carrier<Result>> tryCall(std::string_view className, std::string_view name, const Args&... args) {
    const std::vector<Value> arguments{Value(std::in_place_type<Carrier<const Args&>>, args)...};
    const Method method{std::string(className), std::string(name), signatureOf<Result, const Args&...>()};
    std::optional<Value> result = invoke(method, arguments);
    if (auto* value = result ? std::get_if<Carrier<Result>>(&*result) : nullptr) {
        return std::move(*value);
    }
    return std::nullopt;
}

/// Calls a static method; one that cannot be called is skipped and gives 0, false or empty.
template <class Result = void, class... Args>
Result call(std::string_view className, std::string_view name, const Args&... args) {
    [[maybe_unused]] auto result = tryCall<Result>(className, name, args...);
    if constexpr (!std::is_void_v<Result>) {
        return result ? std::move(*result) : Result{};
    }
}

}  // namespace java
