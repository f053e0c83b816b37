#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/framework/ScreenTest.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UIStage.h"

namespace rig {

/// A component that writes down what happens to it.
class Witness : public vl::UICompoment {
public:
    using UICompoment::UICompoment;

    /// What has happened since the last call, joined by spaces.
    std::string take() { return std::exchange(events_, {}); }

    void onTouchBegan(const vl::TouchEvent*) override { note("began"); }
    void onTouchMoved(const vl::TouchEvent*) override { note("moved"); }
    void onTouchEnded(const vl::TouchEvent*) override { note("ended"); }
    void onTouchCancelled(const vl::TouchEvent*) override { note("cancelled"); }
    void on_touchForceCancel() override { note("forced"); }
    void onStartDragDrop() override { note("picked"); }
    void onStopDragDrop(vl::UICompoment* target) override { note(target ? "dropped" : "lost"); }
    void onAcceptDragDrop(vl::UICompoment*) override { note("accepted"); }
    bool testCacheTouchEnded(const vl::TouchEvent&) override { return acceptsEnd; }

    bool acceptsEnd = true;

private:
    void note(const std::string& event) { events_ += events_.empty() ? event : " " + event; }

    std::string events_;
};

/// A node that draws by a function of the test's, on one context of its own.
class Drawing : public vl::VLNode {
public:
    explicit Drawing(std::function<void(vl::Graphics2D&)> draws) : draws_(std::move(draws)) {}

    void draw() override {
        vl::Graphics2D g;
        draws_(g);
    }

private:
    std::function<void(vl::Graphics2D&)> draws_;
};

/// A y-down stage over the whole screen, so that a point of the stage is also a pixel of a screenshot.
class StageTest : public ScreenTest {
public:
    StageTest();

    /// From the stage's coordinates to those of touches.
    static engine::Point at(float x, float y);
    /// An enabled witness filled with 0xRRGGBB, without a parent.
    static Witness* box(const engine::Rect& place, uint32_t color = 0x0000FF);
    template <class T>
    T* add(T* node) {
        stage->addChild(node);
        return node;
    }

    /// Writes a PNG into the package, from a function that gives each pixel as 0xRRGGBB.
    void writePicture(const std::string& name, int width, int height, const std::function<uint32_t(int, int)>& color);
    /// From now on a character is a block in the text's colour, as high as its font size and half as wide.
    static void useBlockGlyphs();

    engine::Ref<vl::UIStage> stage;
};

}  // namespace rig
