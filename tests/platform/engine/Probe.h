#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene/Layer.h"

namespace engine {

/// What the probes of a test have been through, in order.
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

private:
    std::vector<std::string> events_;
};

inline Trace trace;

/// A node that writes "name.event" to the trace, and can be made to react to an event.
class Probe : public Layer {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}

    void on(std::string event, std::function<void()> reaction) {
        event_ = std::move(event);
        reaction_ = std::move(reaction);
    }

    void note(const std::string& event) {
        if (event == event_) {
            reaction_();
        }
        // After the reaction, so that the sanitizer sees a probe that was freed by it.
        trace.add(name_ + "." + event);
    }

private:
    std::string name_;
    std::string event_;
    std::function<void()> reaction_;
};

}  // namespace engine
