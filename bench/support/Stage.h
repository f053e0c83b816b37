#pragma once

#include <memory>
#include <string>

#include "desktop/host/Window.h"
#include "platform/engine/base/Geometry.h"

namespace bench {

/// The engine on a headless window's real GL context, with an empty running scene. A benchmark makes one, fills the
/// scene, and times `frame`.
class Stage {
public:
    static constexpr float kFrameSeconds = 1.0f / 45;

    explicit Stage(engine::Size screen = {960, 640});
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// One whole frame of game time, drawn, and waited for until the GL driver has finished it.
    void frame();

    int width() const { return window_->width(); }
    int height() const { return window_->height(); }
    /// The colour as 0xRRGGBB of a pixel of what was drawn last, y from the top.
    uint32_t pixel(int x, int y) const;

private:
    std::unique_ptr<desktop::Window> window_;
};

/// The absolute path of something that the build made, such as "sample/package".
std::string builtPath(const std::string& name);

}  // namespace bench
