// A replay with no window to show draws only some of its frames and shows none of them, but each frame that it draws
// must reach the driver as a shown one does: a software renderer frees the pictures that a frame drew only once it has
// drawn that frame, whatever the game let go.

#include <vector>

#include "desktop/host/Window.h"
#include "desktop/replay/Replay.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/game/HostileFrames.h"

namespace desktop {
namespace {

/// A picture of 4 MB, as large as the art of a scene; with the copy that the texture keeps, 8 MB.
constexpr int kSide = 1024;
/// Enough pictures for a renderer that kept them to hold far more than the limit below: it kept some 170 MB.
constexpr int kPictures = 40;
/// The picture shown, one that the last frame's pool still held, and a few more: about 14 MB is held at most.
constexpr size_t kGrowth = size_t{48} << 20;

engine::Ref<engine::Texture> picture(uint8_t shade) {
    auto texture = engine::makeRef<engine::Texture>();
    texture->initWithData(std::vector<uint8_t>(size_t{kSide} * kSide * 4, shade), engine::PixelFormat::RGBA8888, kSide,
                          kSide, {kSide, kSide});
    return texture;
}

using HeadlessFramesTest = rig::EngineTest;

TEST_F(HeadlessFramesTest, APictureThatTheGameLetGoIsFreedOnceAFrameHasDrawnIt) {
    Window* const window = Window::current();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->isSeen());
    Replay replay(*window, Replay::Settings{});
    const std::vector<Step> sixFrames{{"test:1", "frames", "6", {"6"}}};
    const size_t before = rig::liveHeap();
    size_t most = before;
    for (int shown = 0; shown < kPictures; ++shown) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(picture(static_cast<uint8_t>(shown)).get());
        show(sprite);
        // One frame in six is drawn without a window.
        ASSERT_TRUE(replay.play(sixFrames));
        sprite->removeFromParent();
        most = std::max(most, rig::liveHeap());
    }
    EXPECT_LT(most, before + kGrowth) << (before >> 20) << " MB before, " << (most >> 20) << " MB at most";
}

}  // namespace
}  // namespace desktop
