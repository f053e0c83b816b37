/*
 * Runs a GameMap through movement, camera, drawing, loading and caching, on scenes that it loads
 * for the purpose. GameMapTest puts the map on the scene and loads scene_000002 before a test's
 * body starts. The two other fixtures only choose a window size, and their tests load the maps
 * themselves. Camera tests set a scale, a point or a CameraFocusData on the map and read the
 * outcome back from the map, in map pixels.
 */
#include "Classes/world/map/GameMap.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/CameraFocusData.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/support/game/GameTest.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/device/AndroidMemInfo.h"

namespace velora {
namespace {

using engine::Point;

// Counts its draw calls, so that a test can tell whether the map passed it over.
class CountedNode : public vl::VLNode {
public:
    void draw() override { ++draws; }
    int draws = 0;
};

class GameMapTest : public rig::GameTest {
protected:
    GameMapTest() {
        scene()->addChild(map);
        EXPECT_TRUE(map->loading("scene_000002", "000002"));
    }

    CountedNode* place(Point point, int container) {
        auto* node = engine::make<CountedNode>();
        node->setPosition(point);
        // The rectangle is relative to the position: a node at x 1500 begins at 1480, well past a
        // view that ends at 960.
        node->setRect({-20, -20, 40, 40});
        map->addSprite(node, container);
        return node;
    }

    // This initializer runs after the base is built and before the constructor's body, which
    // already needs the map.
    GameMap* map = GameMap::create();
};

TEST_F(GameMapTest, AStraightMoveStopsAPixelShortOfABlockedTile) {
    const int row = 28;
    const float y = row * 32 + 4;
    // The same walk with nothing in the way goes the whole distance, so the stops below come from
    // the block alone.
    ASSERT_EQ(map->moveTo({420, y}, {620, y}), Point(620, y));
    map->getMap()->setBlock(16, row, 1, 1);

    // Column 16 covers x 512 to 543. A walk from the left ends at 511 and one from the right at
    // 545. The third comes down at x 512, which already belongs to the column, and ends at 895,
    // one above row 28.
    EXPECT_EQ(map->moveTo({420, y}, {620, y}), Point(16 * 32 - 1, y));
    EXPECT_EQ(map->moveTo({620, y}, {420, y}), Point(17 * 32 + 1, y));
    EXPECT_EQ(map->moveTo({16 * 32, y - 32}, {16 * 32, y + 32}), Point(16 * 32, row * 32 - 1));
    // A tile outside the map counts as blocked.
    EXPECT_TRUE(map->isBlock(-1, 0));
}

TEST_F(GameMapTest, TheCameraStaysOnTheMapAtAnyScale) {
    map->scaleMap(0.5f, {0, 0});
    // At half scale the view of 960 by 640 covers 1920 by 1280 map pixels, so its middle cannot
    // come nearer to the corner than (960, 640).
    EXPECT_EQ(map->getCameraMiddle(), Point(960, 640));
    map->setCamera({1e6f, 1e6f});
    EXPECT_EQ(map->getCameraMiddle(), Point(map->getMapWidth() - 960, map->getMapHeight() - 640));
}

TEST_F(GameMapTest, DrawsOnlyWhatIsInViewAndNeverTheLastContainer) {
    map->setCamera({0, 0});
    const CountedNode* inView = place({100, 100}, 3);
    const CountedNode* outOfView = place({1500, 100}, 3);
    const CountedNode* inLastContainer = place({100, 100}, 6);
    frames();

    EXPECT_GT(inView->draws, 0);
    EXPECT_EQ(outOfView->draws, 0);
    EXPECT_EQ(inLastContainer->draws, 0);
    // There is no container 7: the node is not added and stays without a parent.
    EXPECT_EQ(place({100, 100}, 7)->getParent(), nullptr);
}

class ResizedGameMapTest : public rig::GameTest {
protected:
    ResizedGameMapTest() : GameTest({1280, 720}) {}
};

TEST_F(ResizedGameMapTest, AfterTheWindowGrowsTheMapCoversBothSideBands) {
    // The map is loaded while the window is small; then it grows, and the design area is letterboxed between bands.
    engine::host::surfaceResized(960, 640);
    GameMap* map = show(GameMap::create());
    ASSERT_TRUE(map->loading("scene_000002", "000002"));
    map->setCamera({map->getMapWidth() / 2, map->getMapHeight() / 2});
    frames();
    engine::host::surfaceResized(1280, 720);
    frames();

    const float left = ui::UEEditDecode::getRealZeroPositon().x;
    // The screen's left edge in design points: 1280 by 720 at 640 points high is about 1138 wide,
    // which leaves a band of some 89 on either side of the 960.
    ASSERT_LT(left, -40);
    const uint32_t clear = 0x000000;
    EXPECT_NE(pixel({left + 10, 320}), clear);
    EXPECT_NE(pixel({960 - left - 10, 320}), clear);
    EXPECT_NE(pixel({480, 320}), clear);
    saveScreenshot("resized-map");
}

class WideGameMapTest : public rig::GameTest {
protected:
    WideGameMapTest() : GameTest({2400, 1080}) {}
};

TEST_F(WideGameMapTest, AMapNarrowerThanAWideScreenIsDrawnLargerToReachBothEdges) {
    // The walled court, 1664 pixels across, is 1280 points wide at the world's scale, and the screen 1422 points.
    GameMap* map = show(GameMap::create());
    ASSERT_TRUE(map->loading("scene_000003", "000003"));
    map->scaleMap(1 / 1.3f, {0, 0});
    const engine::Rect screen(ui::UEEditDecode::getRealZeroPositon(), ui::UEEditDecode::getRealUsedScreenSize());
    ASSERT_GT(screen.size.width, map->getMapWidth() / 1.3f);

    const uint32_t clear = 0x000000;
    const float middle = screen.getMidY();
    // Both corners and the middle, since the camera is held differently at each of them and a gap
    // might open at one edge only.
    for (const Point at : {Point(0, 0), Point(map->getMapWidth() / 2, map->getMapHeight() / 2),
                           Point(map->getMapWidth(), map->getMapHeight())}) {
        SCOPED_TRACE(testing::Message() << "camera on " << at.x << ", " << at.y);
        map->setCamera(at);
        frames(2);
        EXPECT_NE(pixel({screen.getMinX() + 4, middle}), clear);
        EXPECT_NE(pixel({screen.getMaxX() - 4, middle}), clear);
        EXPECT_NE(pixel({screen.getMidX(), screen.getMinY() + 4}), clear);
        EXPECT_NE(pixel({screen.getMidX(), screen.getMaxY() - 4}), clear);
    }
    saveScreenshot("wide-court");
}

TEST_F(WideGameMapTest, OnlyAMapSmallerThanTheScreenIsDrawnLargerAndOnlyJustEnoughToFillIt) {
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    GameMap* map = show(GameMap::create());

    // The town is larger than the screen: it keeps the world's scale, the view as wide as the screen at that scale.
    ASSERT_TRUE(map->loading("scene_000002", "000002"));
    map->scaleMap(1 / 1.3f, {0, 0});
    ASSERT_GT(map->getMapWidth() / 1.3f, screen.width);
    // The camera rests against the left edge, so twice its middle is the width in view: 1422
    // points times 1.3, about 1849 map pixels.
    EXPECT_NEAR(map->getCameraMiddle().x * 2, screen.width * 1.3f, 1);

    // The walled court is narrower (loaded as a change of map loads it): it is drawn so that its whole width, and no
    // more, is in view at once.
    ASSERT_TRUE(map->loading("scene_000003", "000003"));
    map->setMapScale(1);
    map->scaleMap(1 / 1.3f, {0, 0});
    EXPECT_NEAR(map->getCameraMiddle().x * 2, map->getMapWidth(), 1);
}

// A failed load returns false and leaves the old cells in place. The change to the login is put
// off to a later frame, so the index must differ right after the call and match once frames have
// run.
TEST_F(GameMapTest, AMissingSceneKeepsTheOldOneAndGoesBackToTheLogin) {
    const CCellWorld* loaded = map->getMap();
    EXPECT_FALSE(map->loading("scene_000002", "000077"));
    EXPECT_EQ(map->getMap(), loaded);
    EXPECT_NE(MainController::getInstance()->getGameSceneIndex(), GAMESTATE_LOGIN)
        << "not while a world is built on it";
    frames();
    EXPECT_EQ(MainController::getInstance()->getGameSceneIndex(), GAMESTATE_LOGIN);
}

TEST_F(GameMapTest, TheGroundStaysLoadedWhenMemoryRunsOut) {
    // Nothing reports the ground as drawn to the cache: only the map's keep spares it.
    constexpr int64_t kBudget = int64_t{512} << 20;
    vl::AndroidMemInfo::getAndroidMemInfo()->setDevice(vl::DeviceMemory{
        .total = int64_t{1} << 30, .freeBesideThisProcess = 0, .thisProcess = kBudget - (int64_t{10} << 20)});
    PublicConst::getInstance()->freshTotalMemory();
    ASSERT_EQ(PublicConst::getInstance()->getFreeMemory(), 10);
    MyResourceManager& cache = *MyResourceManager::getInstance(true);
    // Passes in which nothing is drawn, so that the ground has long gone unused when the release
    // comes.
    for (int frame = 0; frame < 400; ++frame) {
        cache.beginRender();
        cache.endRender();
    }
    cache.releaseRes(100);
    EXPECT_TRUE(cache.isResourceLoaded("vista2d/scene/scene_000002/output/scene.xml.bin"));
}

TEST_F(GameMapTest, TheCameraCatchesUpFasterFromFurtherAway) {
    const Point start(700, 700);
    // Starts from the same point with a new CameraFocusData on every call, so one step never
    // depends on the step before.
    const auto stepTowards = [&](float distance, float dt) {
        map->setCamera(start);
        CameraFocusData camera(map);
        camera.setCameraFollow(start.x + distance, start.y);
        camera.doCameraFollow(dt);
        return map->getCameraMiddle().x - start.x;
    };
    EXPECT_FLOAT_EQ(stepTowards(0.6f, 0.02f), 0);
    EXPECT_FLOAT_EQ(stepTowards(20, 0.02f), 3);
    EXPECT_FLOAT_EQ(stepTowards(100, 0.02f), 20);
    // A frame of no length still moves the camera, by the same 20 as one of 0.02 seconds.
    EXPECT_FLOAT_EQ(stepTowards(100, 0), 20);
    EXPECT_FLOAT_EQ(stepTowards(600, 0.02f), 600);
}

TEST_F(GameMapTest, AZoomAndAShakeComeToRest) {
    CameraFocusData camera(map);
    camera.setCameraFollow(700, 700);
    camera.setEarthQuick(true, 30);
    int moves = 0;
    // The cap of 500 makes a camera that never settles fail the check below instead of hanging the
    // test.
    while (moves < 500 && camera.doCameraFollow(0.02f)) {
        ++moves;
    }
    EXPECT_THAT(moves, testing::AllOf(testing::Gt(5), testing::Lt(500)));

    camera.setNeedScale(true);
    camera.doScale(0.3f);
    // The zoom goes down by stages as time is fed in: 1.2, then 1.1, then back to 1.
    EXPECT_FLOAT_EQ(map->getMapScale(), 1.2f);
    camera.doScale(0.25f);
    EXPECT_FLOAT_EQ(map->getMapScale(), 1.1f);
    camera.doScale(0.3f);
    EXPECT_FLOAT_EQ(map->getMapScale(), 1);
}

}  // namespace
}  // namespace velora
