/*
 * Renders small made-to-order pictures through the engine and reads the result back as pixels. A
 * test describes a picture by a function of x and y, png encodes it with libpng, and solid or
 * quarters writes it into the test's package and hands back the name to create a sprite from.
 * After showAt has placed a node, inkedBox measures what a screenshot holds and IsAboutColor
 * compares colours with some slack.
 */
#pragma once

#include <gmock/gmock.h>
#include <png.h>

#include "desktop/host/StandIns.h"
#include "platform/engine/scene/Node.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Logged.h"

namespace rig {

/// The engine on a black screen, with small pictures made to order.
class RenderTest : public EngineTest {
public:
    /// The colour of each pixel as 0xRRGGBBAA, counted from the top left.
    using Painter = std::function<uint32_t(int x, int y)>;

    RenderTest() : EngineTest({480, 320}) {}

    // The painter is asked four times for each pixel, once for each byte, so it must give the same
    // answer for the same x and y. The shifts run from 24 down to 0, which lays the bytes out as
    // red, green, blue, alpha.
    static std::string png(int width, int height, const Painter& painter) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) {
            for (const int shift : {24, 16, 8, 0}) {
                pixels.push_back(static_cast<uint8_t>(painter(i % width, i / width) >> shift));
            }
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_RGBA;
        // The buffer starts at libpng's upper bound for this size. The write call puts the true
        // length into size, and the spare zeros are cut off below.
        std::string file(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
        png_alloc_size_t size = file.size();
        png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
        return file.substr(0, size);
    }

    std::string solid(const std::string& name, uint32_t color, int width = 40, int height = 40) {
        package.write(name, png(width, height, [=](int, int) { return color; }));
        return name;
    }

    /// 40 x 40: red and green above, blue and white below.
    std::string quarters(const std::string& name = "quarters.png") {
        package.write(name, png(40, 40, [](int x, int y) -> uint32_t {
                          return y < 20 ? (x < 20 ? 0xFF0000FF : 0x00FF00FF) : (x < 20 ? 0x0000FFFF : 0xFFFFFFFF);
                      }));
        return name;
    }

    template <class T>
    T* showAt(T* node, engine::Point position) {
        node->setPosition(position);
        return show(node);
    }

    /// The box, in GL coordinates, round all pixels that are not black.
    engine::Rect inkedBox() {
        const desktop::Screenshot shot = screenshot();
        // The box starts inside out, so the first inked pixel sets all four sides. Right and top
        // lie one past the last inked pixel, and a right of 0 therefore means that nothing was
        // drawn.
        int left = shot.width, right = 0, bottom = shot.height, top = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                // The screenshot counts its rows from the top, GL from the bottom.
                if (shot.at(x, shot.height - 1 - y) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y + 1);
                }
            }
        }
        return right == 0 ? engine::Rect() : engine::Rect(left, bottom, right - left, top - bottom);
    }

    static std::vector<desktop::StandIns::Call> textRenderings() {
        return desktop::StandIns::instance().calls("createTextBitmapWithBG");
    }
};

// Each of the three channels may be off by 2, which absorbs rounding in blending: 0x3F4100 passes
// for 0x404000, 0x3D4000 does not. Bits above the lowest 24 are ignored.
MATCHER_P(IsAboutColor, expected, "") {
    for (const int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>(arg >> shift & 0xFF) - (expected >> shift & 0xFF)) > 2) {
            *result_listener << "which is " << std::hex << arg;
            return false;
        }
    }
    return true;
}

}  // namespace rig
