/*
 * Checks when pictures and tile sets are loaded, shared and freed as the screens and loose frames
 * that use them come and go. The fixture's decoder does the loading and freeing; the tests watch
 * it through weak image references, the count of live tile sets and the colour of pixels. The last
 * two tests turn to the anti-alias filter list and to sprite frames found by name.
 */
#include "platform/engine/sprites/Sprite.h"
#include "tests/ui/LayoutTest.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/draw/ITiles.h"

namespace {

using namespace ui;

struct ResourcesTest : rig::LayoutTest {
    /// A screen with one frame of 20 x 20 at x.
    UESurfaceNode* showing(const std::string& frame, int x = 0) {
        const std::string style = frame.starts_with("sprite") ? "SPRITE" : "IMAGE_STYLE_BACK_4";
        return open("<UECanvas name='it' ON AT(" + std::to_string(x) + " 0 20 20)><layout style='" + style + "' " +
                    frame + "/></UECanvas>");
    }
    // Weak, so that holding the result does not itself keep the image loaded.
    static engine::Weak<vl::IImage> imageOf(const UESurfaceNode* surface) {
        return surface->getUENode("it")->getLayerRect()->getImage();
    }
    // The count is static, so the exact values expected below hold only while nothing outside the
    // test keeps a tile set.
    static int tileSets() { return vl::ITiles::s_totalITilesCount; }
};

TEST_F(ResourcesTest, ASharedPictureGoesWithItsLastScreen) {
    UESurfaceNode* first = showing("img='red.png'");
    UESurfaceNode* second = showing("img='red.png'");
    const auto image = imageOf(first);
    close(first);
    EXPECT_EQ(pixel(at(10, 10)), rig::kRed);
    close(second);
    EXPECT_FALSE(image);
    EXPECT_EQ(decoder.getMemSize(), 0u);
}

TEST_F(ResourcesTest, TheSweepFreesOnlyWhatNoScreenUses) {
    // With automatic release off, closing a picture's last screen leaves it loaded until the
    // sweep.
    decoder.setAutoReleseRes(false);
    UESurfaceNode* red = showing("img='red.png'");
    UESurfaceNode* green = showing("img='green.png'");
    showing("img='green.png'");
    showing("sprite='@atlas.xml|icons|blink|0'", 100);
    const auto unused = imageOf(red);
    close(red);
    close(green);
    EXPECT_TRUE(unused);

    // Red has no screen left, green still has the third one, and the sprite at x 100 holds the
    // atlas.
    decoder.removeUnusedRes();
    EXPECT_FALSE(unused);
    EXPECT_EQ(pixel(at(10, 10)), rig::kGreen);
    EXPECT_EQ(pixel(at(110, 10)), rig::kGreen);
}

TEST_F(ResourcesTest, SpritesAndClipsOfOneResourceOutliveEachOther) {
    const std::string sprite = "sprite='@atlas.xml|icons|blink|0'";
    const std::string clip = "atlas='#atlas.xml|icons|1'";
    for (const auto& [leaving, staying] : {std::pair(sprite, clip), std::pair(clip, sprite)}) {
        UESurfaceNode* first = showing(leaving, 100);
        UESurfaceNode* second = showing(staying);
        UESurfaceNode* third = showing("atlas='#atlas.xml|more|0'", 200);
        // Three screens but two tile sets: the sprite and the clip share icons, while more has its
        // own.
        EXPECT_EQ(tileSets(), 2);
        close(first);
        close(third);
        EXPECT_EQ(tileSets(), 1);
        EXPECT_EQ(pixel(at(10, 10)), rig::kGreen) << staying;
        close(second);
        EXPECT_EQ(tileSets(), 0);
    }
}

TEST_F(ResourcesTest, FramesAndImagesOutsideScreensAreUsersThemselves) {
    auto missing = decoder.createUILayoutRectFromAtlas("absent.xml", "icons", 0, vl::UILAYER_STYLE_IMAGE_BACK_4, 0);
    auto frame = decoder.createUILayoutRectFormImage("red.png", vl::UILAYER_STYLE_IMAGE_BACK_4, 0);
    // The two loose frames hold 0 and 1, so 2 is the next free id. Dropping the first gives 0
    // back, so a frame whose atlas is absent still takes an id.
    EXPECT_EQ(decoder.requestVirtualSurfaceId(), 2);
    missing.reset();
    EXPECT_EQ(decoder.requestVirtualSurfaceId(), 0);

    const engine::Weak<vl::IImage> image = frame->getImage();
    // The original frame dies in this assignment, so the sweep that follows finds only the copy as
    // the image's user.
    frame = frame->copy();
    decoder.removeUnusedRes();
    frame.reset();
    // Dropping a loose frame does not free its image at once; that waits for the next sweep.
    EXPECT_TRUE(image);
    decoder.removeUnusedRes();
    EXPECT_FALSE(image);

    auto clip = decoder.createUILayerImageFromAtlas("atlas.xml", "more", 1);
    EXPECT_EQ(clip->getSourceRect().x, 20);
    clip.reset();
    EXPECT_EQ(tileSets(), 0);
    EXPECT_FALSE(decoder.createUILayerImageFromAtlas("atlas.xml", "absent", 1));
}

TEST_F(ResourcesTest, AfterDroppingEverythingOpenScreensAreBlankAndNewOnesLoadAgain) {
    showing("atlas='#atlas.xml|more|0'");
    showing("img='red.png'", 100);
    // Screens that are already open do not reload what they lost; the one opened afterwards does.
    decoder.removeAllRes();
    showing("atlas='#atlas.xml|more|0'", 200);
    EXPECT_EQ(pixel(at(10, 10)), 0u);
    EXPECT_EQ(pixel(at(110, 10)), 0u);
    EXPECT_EQ(pixel(at(210, 10)), rig::kRed);
}

TEST_F(ResourcesTest, AMissingPictureIsNotTriedAgain) {
    EXPECT_FALSE(decoder.getUIResImage("late.png"));
    writePicture("late.png", 2, 2, [](int, int) { return 0u; });
    // The failed load is remembered, so the file written since is not looked for until the sweep
    // forgets the failure.
    EXPECT_FALSE(decoder.getUIResImage("late.png"));
    decoder.removeUnusedRes();
    EXPECT_TRUE(decoder.getUIResImage("late.png"));
}

TEST_F(ResourcesTest, AnAtlasEntryOfTheFilterListHasExactlyTwoParts) {
    decoder.addToSetAntiAliasTexture("a");
    // One part and three parts are both ignored, and the three are not read as "a" with "b|c"
    // either.
    decoder.addToSetAntiAliasTexture("a|b|c");
    EXPECT_FALSE(decoder.checkNeedToAntiAliasTex("a", "b"));
    EXPECT_FALSE(decoder.checkNeedToAntiAliasTex("a", "b|c"));
    decoder.addToSetAntiAliasTexture("a", "b");
    EXPECT_TRUE(decoder.checkNeedToAntiAliasTex("a", "b"));
}

TEST_F(ResourcesTest, SpriteFramesComeAndGoWithTheirList) {
    package.write("list.plist", R"(<plist><dict><key>frames</key><dict><key>dot</key><array>
        <integer>20</integer><integer>0</integer><integer>12</integer><integer>8</integer></array></dict></dict></plist>)");
    UIResourcesManage::addSpriteFramesWithFile("res://list.plist", "res://ui_edit/res/icons.png");
    // The last two integers of the array are the size of the frame.
    EXPECT_EQ(UIResourcesManage::spriteWithFrameName("dot")->getContentSize(), engine::Size(12, 8));
    UIResourcesManage::removeSpriteFramesFromFile("res://list.plist");
    EXPECT_FALSE(UIResourcesManage::spriteWithFrameName("dot"));
}

}  // namespace
