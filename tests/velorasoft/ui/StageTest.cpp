/*
 * Gives UI tests a flipped stage, filled boxes, PNG files and predictable text. The constructor's
 * flip and `at` must agree on the screen height, or taps would miss what a test has placed.
 * `appendPixel` supplies opaque RGBA bytes to both the picture writer and the block glyphs.
 */
#include "tests/velorasoft/ui/StageTest.h"

#include "desktop/host/StandIns.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/render/TextBitmap.h"
#include "velorasoft/core/text/StringConvert.h"

namespace rig {
namespace {

constexpr float kScreenHeight = 640;

void appendPixel(std::vector<uint8_t>& pixels, uint32_t rgb) {
    const auto color = engine::Color3B::fromRGB(rgb);
    pixels.insert(pixels.end(), {color.r, color.g, color.b, 255});
}

// The width counts wide characters, not UTF-8 bytes: "一二" at size 20 gives 2 * 10 = 20 by 20
// pixels. An odd size is halved downwards.
void renderBlocks(const std::string& text, const std::string&, int32_t size, int32_t, int32_t, int32_t, int32_t,
                  int32_t color, int32_t) {
    const int width = static_cast<int>(vl::StringConvert::utf8ToWS(text).size()) * (size / 2);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * size; ++i) {
        appendPixel(pixels, static_cast<uint32_t>(color));
    }
    engine::onTextBitmapRendered(width, size, std::move(pixels));
}

}  // namespace

StageTest::StageTest() : stage(show(engine::make<vl::UIStage>())) {
    stage->setScaleY(-1);
    stage->setPositionY(kScreenHeight);
}

// Undoes the flip: a stage point at y 50 lies at 640 - 50 = 590.
engine::Point StageTest::at(float x, float y) {
    return {x, kScreenHeight - y};
}

Witness* StageTest::box(const engine::Rect& place, uint32_t color) {
    auto* witness = engine::make<Witness>(vl::toExtent(place.size.width), vl::toExtent(place.size.height));
    witness->setPosition(place.origin);
    witness->setLayerRect(vl::UILayerRect::createWithColor(vl::Color::fromARGB(0xFF000000 | color), vl::COLOR_NULL));
    witness->setEnable(true);
    return witness;
}

void StageTest::writePicture(const std::string& name, int width, int height,
                             const std::function<uint32_t(int, int)>& color) {
    desktop::Screenshot picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        appendPixel(picture.pixels, color(i % width, i / width));
    }
    // A failed assertion leaves just this function; the calling test runs on.
    ASSERT_TRUE(picture.save(package.path(name)));
}

void StageTest::useBlockGlyphs() {
    desktop::StandIns::instance().set(engine::kTextBitmapClass, "createTextBitmapWithBG", renderBlocks);
}

}  // namespace rig
