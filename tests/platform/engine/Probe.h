#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/scene/Layer.h"
#include "tests/support/engine/Trace.h"

namespace engine {

using rig::Trace;
using rig::trace;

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
