/*
 * Resolves a target through the probe, then reads the node found or sends input to its centre.
 * Reading and touching one target go through `node`, so a missing one throws. `sees`, `count` and
 * `texts` ask the probe directly and give false, 0 or an empty list instead.
 */
#include "tests/support/framework/ScreenTest.h"

#include <stdexcept>

#include "desktop/probe/Probe.h"
#include "platform/engine/scene/HostEntry.h"

namespace rig {
namespace {

namespace probe = desktop::probe;

std::string joinedText(engine::Node* node) {
    std::string joined;
    for (const std::string& text : probe::textsIn(node)) {
        // The space goes in only once something is there, so "A" and "B" give "A B" with nothing
        // in front.
        joined += joined.empty() ? text : " " + text;
    }
    return joined;
}

}  // namespace

bool ScreenTest::sees(std::string_view target) {
    return probe::find(target) != nullptr;
}

size_t ScreenTest::count(std::string_view target) {
    return probe::findAll(target).size();
}

engine::Node* ScreenTest::node(std::string_view target) {
    engine::Node* found = probe::find(target);
    if (!found) {
        throw std::runtime_error(std::string(target) + " is not on screen:\n" + probe::describeScreen());
    }
    return found;
}

std::string ScreenTest::text(std::string_view target) {
    return joinedText(node(target));
}

std::vector<std::string> ScreenTest::texts(std::string_view target) {
    std::vector<std::string> all;
    std::ranges::transform(probe::findAll(target), std::back_inserter(all), joinedText);
    return all;
}

engine::Point ScreenTest::centre(std::string_view target) {
    return probe::centreOf(node(target));
}

void ScreenTest::tap(std::string_view target) {
    tapAt(centre(target));
}

void ScreenTest::hold(std::string_view target, float seconds) {
    const engine::Point point = centre(target);
    press(point);
    // The cast drops a part of a frame, so a hold shorter than one frame passes none between press
    // and lift.
    frames(static_cast<int>(seconds / kFrameSeconds));
    lift(point);
}

void ScreenTest::type(std::string_view field, std::string_view input) {
    // The tap has to come first: insertText names no field.
    tap(field);
    engine::host::insertText(input);
    engine::host::insertText("\n");
    step(kFrameSeconds, false);
}

void ScreenTest::pressBack() {
    engine::host::keyPressed(engine::Key::Back);
    step(kFrameSeconds, false);
}

}  // namespace rig
