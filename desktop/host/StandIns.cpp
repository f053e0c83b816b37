/*
 * Answers the library's Java calls from a table that one mutex guards. A call finds its function
 * under the lock, is observed and recorded there, and runs the function only once the lock is
 * free, so that the function may itself call the host. Queued tasks are likewise taken out under
 * the lock and run outside it. Whatever changes the table, the observer or the recording raises
 * `changes_`, by which a bound method notices that the function it holds may be out of date.
 */
#include "desktop/host/StandIns.h"

#include <pthread.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace desktop {

StandIns& StandIns::instance() {
    // Never destroyed: the library's singletons may still call the host while the process ends. A child forked while
    // another thread holds the lock would find it held for good, and the table maybe half changed, which cannot be
    // started afresh there: the lock is held across every fork, and let go on both sides.
    static StandIns& standIns = []() -> StandIns& {
        auto* made = new StandIns;
        ::pthread_atfork(&StandIns::holdAcrossFork, &StandIns::letGoAfterFork, &StandIns::letGoAfterFork);
        return *made;
    }();
    return standIns;
}

void StandIns::holdAcrossFork() {
    instance().mutex_.lock();
}

void StandIns::letGoAfterFork() {
    instance().mutex_.unlock();
}

void StandIns::add(Key key, Function function) {
    const std::scoped_lock lock(mutex_);
    ++changes_;
    // A call under way holds a share of the function replaced here, and finishes on it.
    methods_[std::move(key)] = std::make_shared<const Function>(std::move(function));
}

void StandIns::remove(const std::string& className, const std::string& name) {
    const std::scoped_lock lock(mutex_);
    ++changes_;
    std::erase_if(methods_, [&](const auto& entry) {
        return std::get<0>(entry.first) == className && std::get<1>(entry.first) == name;
    });
}

void StandIns::setFallback(const std::string& classPrefix, Fallback fallback) {
    const std::scoped_lock lock(mutex_);
    ++changes_;
    fallbacks_[classPrefix] = std::move(fallback);
}

void StandIns::setObserver(Observer observer) {
    const std::scoped_lock lock(mutex_);
    ++changes_;
    observer_ = std::move(observer);
}

void StandIns::keepTable() {
    const std::scoped_lock lock(mutex_);
    keptMethods_ = methods_;
    keptFallbacks_ = fallbacks_;
}

void StandIns::restoreTable() {
    std::unique_lock lock(mutex_);
    ++changes_;
    // The functions let go outside the lock: what they hold may call the host as it goes.
    auto methods = std::exchange(methods_, keptMethods_);
    auto fallbacks = std::exchange(fallbacks_, keptFallbacks_);
    // Copied, not taken, because they run again at each restore.
    const auto forgetters = forgetters_;
    lock.unlock();
    for (const auto& forget : forgetters) {
        forget();
    }
}

void StandIns::atRestore(std::function<void()> forget) {
    const std::scoped_lock lock(mutex_);
    forgetters_.push_back(std::move(forget));
}

void StandIns::startRecording() {
    const std::scoped_lock lock(mutex_);
    ++changes_;
    recording_ = true;
    calls_.clear();
}

std::vector<StandIns::Call> StandIns::calls(std::string_view name) const {
    const std::scoped_lock lock(mutex_);
    std::vector<Call> found;
    std::ranges::copy_if(calls_, std::back_inserter(found), [&](const Call& call) { return call.method.name == name; });
    return found;
}

void StandIns::post(std::function<void()> task) {
    const std::scoped_lock lock(mutex_);
    posted_.push_back(std::move(task));
}

void StandIns::runPosted() {
    std::unique_lock lock(mutex_);
    // Taken whole: a task that posts another leaves it for the next `runPosted`, so this loop
    // ends.
    const auto tasks = std::exchange(posted_, {});
    lock.unlock();
    for (const auto& task : tasks) {
        task();
    }
}

void StandIns::atShutDown(std::function<void()> task) {
    const std::scoped_lock lock(mutex_);
    shutDownTasks_.push_back(std::move(task));
}

void StandIns::shutDown() {
    std::unique_lock lock(mutex_);
    const auto tasks = std::exchange(shutDownTasks_, {});
    // Tasks still waiting are discarded without running, and destroyed only after the lock is
    // released.
    const auto dropped = std::exchange(posted_, {});
    lock.unlock();
    std::for_each(tasks.rbegin(), tasks.rend(), [](const auto& task) { task(); });
}

StandIns::Answer StandIns::find(const java::Method& method) const {
    if (const auto listed = methods_.find(std::tie(method.className, method.name, method.signature));
        listed != methods_.end()) {
        return {listed->second, nullptr};
    }
    // Prefixes come in sorted order and the first match wins, so of two nested ones the shorter
    // answers: "com/a" before "com/a/b".
    for (const auto& [prefix, fallback] : fallbacks_) {
        if (method.className.starts_with(prefix)) {
            return {nullptr, fallback};
        }
    }
    return {};
}

std::optional<java::Value> StandIns::callStatic(const java::Method& method, std::span<const java::Value> arguments) {
    Answer answer;
    {
        const std::scoped_lock lock(mutex_);
        answer = find(method);
        // A method that nothing answers is neither observed nor recorded.
        if (!answer.listed && !answer.fallback) {
            return std::nullopt;
        }
        // Runs under the lock, which is not recursive: an observer that called the host would wait
        // for itself.
        if (observer_) {
            observer_(method, arguments);
        }
        if (recording_) {
            if (calls_.size() == kMostRecorded) {
                calls_.pop_front();
            }
            calls_.push_back({method, {arguments.begin(), arguments.end()}});
        }
    }
    return answer.listed ? (*answer.listed)(arguments) : answer.fallback(method, arguments);
}

bool StandIns::hasClass(const std::string& className) const {
    std::scoped_lock lock(mutex_);
    // Empty strings sort before any name and signature, so this finds the class's first entry if
    // it has one, else one of a later class or the end.
    const auto first = methods_.lower_bound({className, "", ""});
    return first != methods_.end() && std::get<0>(first->first) == className;
}

java::Host::Bound StandIns::bind(const java::Method& method) {
    const std::scoped_lock lock(mutex_);
    // While calls are observed or recorded no function is kept, so that each call takes the way
    // through `callStatic` and is seen.
    const bool plain = !observer_ && !recording_;
    // The count is read under the same lock as the look-up, so the two belong together. Bound at
    // count 7, the method is called directly until a change makes it 8, and is looked up at each
    // call from then on.
    return [this, method, listed = plain ? find(method).listed : nullptr,
            changes = changes_.load()](std::span<const java::Value> arguments) -> std::optional<java::Value> {
        if (listed && changes_.load() == changes) {
            return (*listed)(arguments);
        }
        return callStatic(method, arguments);
    };
}

bool StandIns::hasMethod(const java::Method& method) {
    const std::scoped_lock lock(mutex_);
    const Answer answer = find(method);
    // True for any class under a fallback's prefix, even where the fallback would then give
    // nothing.
    return answer.listed || answer.fallback;
}

}  // namespace desktop
