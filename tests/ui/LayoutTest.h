#pragma once

#include <functional>
#include <string>

#include "tests/support/framework/ScreenTest.h"
#include "ui/Layout.h"
#include "ui/forms/VLFormBase.h"

namespace rig {

inline constexpr uint32_t kRed = 0xFF0000;
inline constexpr uint32_t kGreen = 0x00FF00;
inline constexpr uint32_t kBlue = 0x0000FF;

/// What has happened, in order.
class Diary {
public:
    void note(const std::string& event) { events_ += events_.empty() ? event : " " + event; }
    /// The events since the last call, joined by spaces.
    std::string take() { return std::exchange(events_, {}); }

private:
    std::string events_;
};

/// A y-down layer of windows on a design area of 960 x 640, and layouts written in a few words.
///
/// There are red.png and green.png of 20 x 20, and atlas.xml with two image sets, "icons" and "more", each of a red
/// clip and a green one. Its sprite "blink" shows the icons in five frames.
class LayoutTest : public ScreenTest {
public:
    explicit LayoutTest(engine::Size screen = {960, 640});
    ~LayoutTest() override;

    /// From the layer's coordinates to those of touches.
    static engine::Point at(float x, float y) { return {x, 640 - y}; }

    /// Writes a layout of 400 x 300 around the elements. Class names are short, ON makes a component visible and
    /// enabled, and AT(x y width height) places it.
    static void write(const std::string& name, const std::string& elements, const std::string& anchor = "TOP_LEFT");
    /// Writes a picture of the layouts, from a function that gives each pixel as 0xAARRGGBB.
    void writePicture(const std::string& name, int width, int height, const std::function<uint32_t(int, int)>& color);
    /// Writes, decodes and shows a layout of its own name.
    ui::UESurfaceNode* open(const std::string& elements, const std::string& anchor = "TOP_LEFT");
    /// Until it has been destroyed.
    void close(engine::Node* node);

    template <class T>
    T* add(T* node) {
        layer->addChild(node);
        return node;
    }

    ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
    ui::VLFormBase* layer;
    Diary diary;

private:
    int layoutCount_ = 0;
};

}  // namespace rig
