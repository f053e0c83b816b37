#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rig {

/// What the probes of a test have been through, in order. The rig empties it before each test, so that what the last
/// one's teardown noted does not open the next one's trace.
class Trace {
public:
    void add(std::string event) { events_.push_back(std::move(event)); }
    /// The events since the last call, separated by spaces.
    std::string take() {
        std::string text;
        for (const std::string& event : std::exchange(events_, {})) {
            text += (text.empty() ? "" : " ") + event;
        }
        return text;
    }
    void clear() { events_.clear(); }

private:
    std::vector<std::string> events_;
};

inline Trace trace;

}  // namespace rig
