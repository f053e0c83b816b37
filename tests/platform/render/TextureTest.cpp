/*
 * Loads textures from files, compressed containers and other threads, and follows them through
 * drawing, purges and a lost GL context. Hooks and the package supply the bytes, a Texture or the
 * shared TextureCache takes them in, and a sprite puts them on the screen, where a pixel proves
 * that the upload took place. GL work belongs to the thread that draws, so loading or freeing
 * elsewhere takes effect there later.
 */
#include <thread>

#include "platform/engine/render/Resources.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;
using rig::IsAboutColor;
using TextureTest = rig::RenderTest;

/// Yellow, 100 x 60 in 128 x 64, under a mask of one half.
struct MaskedContainer : CompressedImage {
    // One texel stands for the whole picture, since sampling it gives the same colour everywhere.
    // The mask's value is in its red byte.
    static bool fill(std::array<uint8_t, 3> color) {
        gl::uploadPixels(PixelFormat::RGB888, 1, 1, color.data());
        return true;
    }
    bool initGLData(unsigned) override { return fill({255, 255, 0}); }
    bool initMaskGLData(unsigned) override { return fill({128, 0, 0}); }
    bool hasMask() const override { return true; }
    unsigned getWidth() const override { return 100; }
    unsigned getHeight() const override { return 60; }
    unsigned getPowW() const override { return 128; }
    unsigned getPowH() const override { return 64; }
    PixelFormat getPixelFormat() const override { return PixelFormat::ETC1; }
};

TEST_F(TextureTest, TheRedirectedPathIsTriedAgainUnderTheResourceScheme) {
    std::vector<std::string> asked;
    resourceHooks().redirectTextureFile = [](const std::string& path) { return path + ".PNG"; };
    resourceHooks().loadData = [&](const std::string& path) -> std::optional<std::vector<uint8_t>> {
        asked.push_back(path);
        const std::string file = png(3, 5, [](int, int) { return 0xFFFFFFFF; });
        return path == "res://a.PNG" ? std::optional(std::vector<uint8_t>(file.begin(), file.end())) : std::nullopt;
    };
    Texture texture;
    EXPECT_FALSE(texture.initWithFile(""));
    EXPECT_FALSE(texture.initWithFile("res://b"));
    EXPECT_TRUE(texture.initWithFile("a"));

    EXPECT_THAT(asked, testing::ElementsAre("res://b.PNG", "a.PNG", "res://a.PNG"));
    // The 3 x 5 picture is padded to powers of two, 4 x 8, and 5 / 8 is 0.625.
    EXPECT_EQ(texture.getPixelsWide(), 4);
    EXPECT_EQ(texture.getMaxT(), 0.625f);
    EXPECT_EQ(texture.getNameMask(), 0u);
}

TEST_F(TextureTest, AMaskedContainerDrawsWithItsAlphaInANewContextToo) {
    resourceHooks().openCompressedImage = [](const std::string&) { return std::make_unique<MaskedContainer>(); };
    const Texture* texture = showAt(Sprite::create("a.pkm"), {100, 100})->getTexture();

    // 100 / 128, the part of the padded width that holds the picture.
    EXPECT_EQ(texture->getMaxS(), 0.78125f);
    EXPECT_EQ(texture->getShaderProgram(), shaders::get("ShaderPositionTextureColorAlphaMask"));
    EXPECT_THAT(pixel({100, 100}), IsAboutColor(0x808000));
    // The new context has none of the old textures, so both the picture and its mask must be
    // uploaded again to give the same colour.
    loseContext();
    EXPECT_THAT(pixel({100, 100}), IsAboutColor(0x808000));
}

TEST_F(TextureTest, AMissingOrDamagedPictureGivesNullAndALogLine) {
    package.write("bad.png", "not a picture");
    EXPECT_EQ(Sprite::create("bad.png"), nullptr);
    EXPECT_EQ(Sprite::create("gone.png"), nullptr);
    EXPECT_THAT(rig::loggedText(), testing::AllOf(testing::HasSubstr("bad.png"), testing::HasSubstr("gone.png")));
}

TEST_F(TextureTest, APictureFromAnotherThreadIsUploadedWhenFirstDrawnAndMayBeFreedThere) {
    const std::string path = solid("red.png", 0xFF0000FF);
    Texture* texture = nullptr;
    // The thread is joined at once, so nothing races with the reads below. The name stays 0
    // because no GL texture exists until the first draw.
    std::thread([&] { texture = TextureCache::shared().addImage(path); }).join();
    EXPECT_EQ(texture->getName(), 0u);

    showAt(Sprite::createWithTexture(texture), {50, 50});
    EXPECT_EQ(pixel({50, 50}), 0xFF0000u);

    // The name is noted while the texture is alive, for the pointer must not be used after the
    // purge. Taking the sprite off the scene leaves the cache as the last holder.
    const GLuint name = texture->getName();
    scene()->removeAllChildren();
    std::thread([] { TextureCache::shared().removeUnusedTextures(); }).join();
    // The purge ran on a thread without the GL context, so the deletion waits for frames drawn
    // here.
    frames();
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureTest, PurgesLeaveLiveSpritesTheirTextures) {
    TextureCache& cache = TextureCache::shared();
    cache.addImage(solid("unused.png", 0xFF0000FF));
    showAt(Sprite::create(solid("used.png", 0x00FF00FF)), {50, 50});

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.findTexture("unused.png"), nullptr);
    EXPECT_NE(cache.findTexture("used.png"), nullptr);
    // The sprite's texture is now out of the cache as well, and must still come back after the
    // context is lost.
    cache.removeAllTextures();
    loseContext();
    EXPECT_EQ(pixel({50, 50}), 0x00FF00u);
}

}  // namespace
