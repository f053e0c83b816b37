#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/engine/EngineTest.h"

namespace rig {

/// An engine test that finds what is on screen as a replay does: by a component's name, a class, or a caption in double
/// quotes, with "Outer/inner" and "row[1]" (see desktop/probe/Probe.h). Using a target that is not visible ends the
/// test with an outline of the screen.
class ScreenTest : public EngineTest {
public:
    using EngineTest::EngineTest;

    static bool sees(std::string_view target);
    static size_t count(std::string_view target);
    static engine::Node* node(std::string_view target);
    template <class T>
    static T* node(std::string_view target) {
        return &dynamic_cast<T&>(*node(target));
    }
    /// What the target and its descendants show, joined by spaces.
    static std::string text(std::string_view target);
    /// That of every match.
    static std::vector<std::string> texts(std::string_view target);
    static engine::Point centre(std::string_view target);

    void tap(std::string_view target);
    void hold(std::string_view target, float seconds = 1);
    /// Taps a text field, types, and presses the enter key.
    void type(std::string_view field, std::string_view input);
    void pressBack();
};

}  // namespace rig
