#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/java/Java.h"

namespace desktop {

/// The desktop's answer to the library's calls into Java: a table of functions by class, name and signature. Each Java
/// class has a file that fills in its methods:
///
///     const StandInClass kDisk("com/example/Disk", [](StandInClass& disk) {
///         disk.method("freeBytes", [](const std::string& path) -> int64_t { return freeSpace(path); });
///     });
///
/// Any thread may call.
class StandIns : public java::Host {
public:
    using Function = std::function<java::Value(std::span<const java::Value>)>;
    /// Answers for methods that nobody listed, or gives nothing if there is no such method.
    using Fallback = std::function<std::optional<java::Value>(const java::Method&, std::span<const java::Value>)>;

    using Observer = std::function<void(const java::Method&, std::span<const java::Value>)>;

    struct Call {
        java::Method method;
        std::vector<java::Value> arguments;
    };

    static StandIns& instance();

    /// Adds a method or replaces it. The signature follows from the function's types, as it does for the caller.
    template <class F>
    void set(const std::string& className, const std::string& name, F function) {
        setTyped(className, name, std::function(std::move(function)));
    }
    /// Removes every overload.
    void remove(const std::string& className, const std::string& name);
    /// Serves a family of classes: all whose name starts with the prefix.
    void setFallback(const std::string& classPrefix, Fallback fallback);

    /// Is shown each call before it is answered, and must not call the host itself.
    void setObserver(Observer observer);
    /// Whether the class has a listed method.
    bool hasClass(const std::string& className) const;

    /// Takes the table as it stands, its methods and fallbacks, as the one that `restoreTable` puts back.
    void keepTable();
    /// Puts back the table that `keepTable` took, so that what one test listed, and whatever its functions hold, is
    /// gone before the next, and has the stand-ins forget what they were asked. The observer stays: whoever set it
    /// removes it.
    void restoreTable();
    /// For a stand-in that keeps what the library asked of it (an exit, a frame rate): `forget` puts that back as at
    /// the program's start, each time `restoreTable` has put back the table.
    void atRestore(std::function<void()> forget);

    static constexpr size_t kMostRecorded = 8192;
    /// From now on every answered call is kept for `calls`, up to the newest `kMostRecorded`; those kept before are
    /// forgotten. Each line of text that the game draws is a call, so a long run keeps only the recent ones.
    void startRecording();
    /// The recorded calls of methods with this name, oldest first.
    std::vector<Call> calls(std::string_view name) const;

    /// Runs the task on the GL thread before the next frame, as a Java class queues its callbacks.
    void post(std::function<void()> task);
    /// Called by the main loop.
    void runPosted();

    /// For stand-ins that own threads or devices. The tasks run at `shutDown`, the last added first.
    void atShutDown(std::function<void()> task);
    void shutDown();

    std::optional<java::Value> callStatic(const java::Method& method, std::span<const java::Value> arguments) override;
    bool hasMethod(const java::Method& method) override;
    /// Calls the listed function without the lock or the look-up, until the table, the observer or the recording
    /// changes; from then on it answers as `callStatic`.
    Bound bind(const java::Method& method) override;

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    template <class Result, class... Args>
    void setTyped(const std::string& className, const std::string& name, std::function<Result(Args...)> function) {
        add({className, name, java::signatureOf<Result, Args...>()}, [function](std::span<const java::Value> values) {
            return [&]<size_t... I>(std::index_sequence<I...>) -> java::Value {
                if constexpr (std::is_void_v<Result>) {
                    function(std::get<java::Carrier<Args>>(values[I])...);
                    return {};
                } else {
                    return java::Carrier<Result>(function(std::get<java::Carrier<Args>>(values[I])...));
                }
            }(std::index_sequence_for<Args...>());
        });
    }

    /// What answers a method: one of its own, else the fallback of its class; neither when both are empty. Under the
    /// lock. The method's own is shared, so that a call never copies it.
    struct Answer {
        std::shared_ptr<const Function> listed;
        Fallback fallback;
    };

    void add(Key key, Function function);
    Answer find(const java::Method& method) const;
    static void holdAcrossFork();
    static void letGoAfterFork();

    mutable std::mutex mutex_;
    /// Counts the changes that a bound method must see: of the table, the observer and the recording.
    std::atomic<uint64_t> changes_ = 0;
    std::map<Key, std::shared_ptr<const Function>, std::less<>> methods_;
    std::map<std::string, Fallback> fallbacks_;
    std::map<Key, std::shared_ptr<const Function>, std::less<>> keptMethods_;
    std::map<std::string, Fallback> keptFallbacks_;
    Observer observer_;
    bool recording_ = false;
    std::deque<Call> calls_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> shutDownTasks_;
    std::vector<std::function<void()>> forgetters_;
};

/// Lists the methods of one Java class when the program starts.
class StandInClass {
public:
    StandInClass(std::string name, void (*describe)(StandInClass&)) : name_(std::move(name)) { describe(*this); }

    template <class F>
    void method(const std::string& name, F function) {
        StandIns::instance().set(name_, name, std::move(function));
    }

private:
    std::string name_;
};

}  // namespace desktop
