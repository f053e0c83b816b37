#include "platform/engine/base/FailureReport.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"

namespace engine {
namespace {

struct ToldFailures {
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> told;  // title and text, in the order told
};

ToldFailures& toldFailures() {
    static ToldFailures failures;
    return failures;
}

}  // namespace

void tellFailure(const std::string& text, const std::string& title) {
    ToldFailures& failures = toldFailures();
    bool shown = false;
    {
        const std::scoped_lock held(failures.lock);
        const auto same = [&](const auto& failure) { return failure.first == title && failure.second == text; };
        if (failures.told.size() < kMostToldFailures && std::ranges::none_of(failures.told, same)) {
            failures.told.emplace_back(title, text);
            shown = true;
        }
    }
    // The host is asked outside the lock, since its box or its log may take its time.
    if (shown) {
        messageBox(text, title);
    } else {
        logWarning("%s: %s", title.c_str(), text.c_str());
    }
}

void tellFatalFailure(const std::string& text, const std::string& title) {
    messageBox(text, title);
}

void forgetToldFailures() {
    ToldFailures& failures = toldFailures();
    const std::scoped_lock held(failures.lock);
    failures.told.clear();
}

}  // namespace engine
