/*
 * Steps an animation by exact frame intervals and checks which frames it shows, which callbacks it
 * fires and when it removes itself. Callbacks write words into the fixture's diary, and the frames
 * shown are gathered into a string, so that a whole play reads as one line. The last test takes
 * the resource from a cache and destroys it while the animation is still playing.
 */
#include "ui/controls/SimpleAnimat.h"

#include "tests/ui/LayoutTest.h"
#include "ui/resources/MyResInfo.h"
#include "velorasoft/graphics/editor/ResourceManager.h"

namespace {

using ui::SimpleAnimat;

constexpr const char* kPath = "ui_edit/res/atlas.xml";

struct SimpleAnimatTest : rig::LayoutTest {
    SimpleAnimatTest() {
        // An eighth is exact in binary, so steps of this length add up without rounding.
        animation->setFrameInterval(0.125f);
        animation->setEndFrameCallback([this](SimpleAnimat*) { diary.note("end"); });
        animation->eventEndLift += [this](SimpleAnimat*) { diary.note("dead"); };
    }

    /// The frame after each of so many frame intervals.
    std::string framesShown(int steps) {
        std::string shown;
        for (int i = 0; i < steps; ++i) {
            step(0.125f, false);
            // The weak reference is checked at each step, as the animation may have removed
            // itself; a dash marks that.
            shown += animation ? std::to_string(animation->getCurrentFrame()) : "-";
        }
        return shown;
    }

    // Initialised before the constructor's body runs, which already uses it.
    engine::Weak<SimpleAnimat> animation = add(SimpleAnimat::createFromPathAndSrcId(kPath, "blink"));
};

TEST_F(SimpleAnimatTest, PlaysTwiceWithAPauseAndStops) {
    int steps = 0;
    animation->eventPlayStart += [&](SimpleAnimat*) { ++steps; };
    animation->setPlayStartCallback([this](SimpleAnimat*) { diary.note("start"); });
    animation->setPlayNum(2);
    animation->setRestartInterval(0.375f);
    animation->play(true);
    // The pause of 0.375 is three steps, so frame 4 shows three times before frame 0 opens the
    // second play.
    EXPECT_EQ(framesShown(14), "12344401234444");
    EXPECT_EQ(diary.take(), "start end start end");
    // As many as the changes of frame above: four, the return to 0, and four more. The callback,
    // by contrast, runs once a play.
    EXPECT_EQ(steps, 9);
    EXPECT_FALSE(animation->isPlayed());
}

TEST_F(SimpleAnimatTest, PlaysBackwardsAndLeavesWithItsLastPlay) {
    animation->setReversePlay(true);
    animation->setLifeEndWithPlayEnd(true);
    animation->play(true);
    // The dot leaves open whether the animation is already gone at the seventh step; by the eighth
    // it must be.
    EXPECT_THAT(framesShown(8), testing::MatchesRegex("321000.-"));
    EXPECT_EQ(diary.take(), "end dead");
}

TEST_F(SimpleAnimatTest, ALifeEndsALoopOnce) {
    animation->setEnableCyc(true);
    animation->setLife(1);
    animation->play(true);
    // A life of 1 is eight steps. The loop passes from 4 to 0 on the way without reporting an end.
    EXPECT_THAT(framesShown(10), testing::MatchesRegex("12340123.-"));
    EXPECT_EQ(diary.take(), "end dead");
}

TEST_F(SimpleAnimatTest, KeepsACachedResourceLoadedAndSurvivesItsEnd) {
    struct Cache : vl::ResourceManager {
        std::unique_ptr<vl::CellResource> createResource(const std::string& path, bool, bool) override {
            auto resource = std::make_unique<ui::MyResInfo>();
            vl::CellResource::initCellResourceXML(path, resource.get(), false, false);
            return resource;
        }
    } cache;
    EXPECT_FALSE(SimpleAnimat::createFromPathAndSrcId(&cache, kPath, "absent"));
    EXPECT_FALSE(SimpleAnimat::createFromPathAndSrcId(kPath, "absent"));
    SimpleAnimat* cached = add(SimpleAnimat::createFromPathAndSrcId(&cache, kPath, "blink"));
    cached->setPosition(100, 100);
    auto* resource = dynamic_cast<ui::MyResInfo*>(cached->getCellResource());
    resource->unload();
    // Drawing loads the resource again after the unload.
    EXPECT_EQ(pixel(at(100, 100)), rig::kGreen);
    EXPECT_TRUE(resource->inUse);
    EXPECT_EQ(resource->total_render_count, 1u);

    cached->play(true);
    // The raw resource pointer must not be used from here on; only the animation is asked.
    cache.destoryAll();
    frames(5);
    EXPECT_EQ(pixel(at(100, 100)), 0u);
    EXPECT_FALSE(cached->getCellResource());
}

}  // namespace
