/*
 * Checks how resources are cached, how failures to load are told, and how asynchronous requests
 * run and end. The fixture leaves a small resource file in the package with nothing cached, and
 * stands in for the Java task runner: a request only records its task handle, and a test decides
 * when to pass that to nativeRun, and whether as cancelled. Synchronous loads need none of this.
 * Requests answer through a holder that the test and the manager share until the request is over.
 */
#include <thread>

#include "desktop/host/StandIns.h"
#include "platform/engine/base/FailureReport.h"
#include "tests/support/engine/Logged.h"
#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "velorasoft/core/thread/TaskManager.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/sprite/CCellSprite.h"

namespace vl {
namespace {

using rig::pixelSprite;
using rig::pixelTiles;
using testing::ElementsAre;

class ResourceManagerTest : public rig::GraphicsTest {
protected:
    static constexpr const char* kPath = "res://out.xml";

    ResourceManagerTest() {
        picture("art.png", {"RG"});
        load(pixelTiles("art", 2) + pixelSprite("s", "art", 2, {"1"}) + pixelSprite("s", "zoo", 1, {}));
        // Loading wrote out.xml into the package; dropping what it cached makes a test start with
        // the file present but not loaded.
        studio.destoryAll();

        // The handle is kept rather than run, and the returned 1 or 0 tells the manager whether
        // the task was taken.
        desktop::StandIns::instance().set(TaskManager::kJavaClass, "executeTask",
                                          [this](int64_t task, const std::string&, bool, int) {
                                              tasks.push_back(task);
                                              return acceptsTasks ? 1 : 0;
                                          });
    }

    engine::Ref<ResourceManager::Holder> request(const std::string& path) {
        auto holder = engine::makeRef<ResourceManager::Holder>();
        studio.loadResourceAsync(path, holder, 0);
        return holder;
    }

    std::vector<int64_t> tasks;
    bool acceptsTasks = true;
};

TEST_F(ResourceManagerTest, AResourceIsCachedUntilItIsDestroyed) {
    EXPECT_EQ(studio.getResource(kPath), nullptr);
    CellResource* resource = studio.cacheResource(kPath, false);
    EXPECT_EQ(studio.addResource(kPath, false), resource);
    // Caching alone leaves the pictures unloaded; reload() brings them in, and only then is memory
    // measured.
    EXPECT_TRUE(resource->isUnload());
    resource->reload();
    // The picture RG has two pixels of 4 bytes each.
    EXPECT_EQ(studio.getMemSize(), 8u);
    EXPECT_EQ(studio.checkResouceExist(resource), kPath);
    // Two sprites are named s. The name alone finds the first, and the images name picks out the
    // other.
    EXPECT_EQ(resource->getSetSprite("s")->imagesName, "art");
    EXPECT_EQ(resource->getSetSprite("zoo", "s")->imagesName, "zoo");

    EXPECT_TRUE(studio.destoryResource(kPath));
    EXPECT_FALSE(studio.destoryResource(kPath));
    EXPECT_EQ(studio.checkResouceExist(resource), "");
    EXPECT_EQ(ITiles::s_totalITilesCount, 0);
}

TEST_F(ResourceManagerTest, AFailureShowsAMessageAndIsNotCached) {
    package.write("wrong.bin", "TSFX and so on, for long enough");
    package.write("short.bin", "TSFS");
    package.write("out.txt", package.read("out.xml"));
    for (const std::string name : {"missing.xml", "missing.bin", "wrong.bin", "short.bin", "out.txt"}) {
        EXPECT_EQ(studio.addResource("res://" + name, false), nullptr) << name;
    }
    // Five loads fail but four boxes appear: out.txt holds the valid XML of out.xml, yet its
    // extension is not taken, and that is not told in a box.
    EXPECT_THAT(messageBoxes(),
                ElementsAre("res://missing.xml", "res://missing.bin", "res://wrong.bin", "res://short.bin"));

    package.write("missing.xml", "<out/>");
    // A remembered failure would still give null here, though the file now exists.
    EXPECT_NE(studio.addResource("res://missing.xml", false), nullptr);
}

TEST_F(ResourceManagerTest, AFileThatFailsAgainAndFilesBeyondTheFirstFewAreOnlyLogged) {
    const auto logged = [] {
        std::vector<std::string> lines = rig::logged();
        std::erase_if(lines, [](const std::string& line) { return line.find(" failed: ") == std::string::npos; });
        return lines;
    };
    // A server names a hit whose art is missing, over and over, then under new numbers.
    for (int hit = 0; hit < 50; ++hit) {
        EXPECT_EQ(studio.addResource("res://missing.bin", false), nullptr);
    }
    EXPECT_THAT(messageBoxes(), ElementsAre("res://missing.bin"));
    // The first of the 50 failures was told in a box, so 49 are left for the log.
    EXPECT_EQ(logged().size(), 49u);
    EXPECT_THAT(logged().front(), testing::HasSubstr("initCellResourceBIN failed: res://missing.bin"));

    for (int kind = 0; kind < 100; ++kind) {
        EXPECT_EQ(studio.addResource("res://missing" + std::to_string(kind) + ".xml", false), nullptr);
    }
    const std::vector<std::string> boxes = messageBoxes();
    // One box is already spent on missing.bin, so only seven new names get one, missing0 to
    // missing6. The other 93 failures join the 49 lines already logged.
    ASSERT_EQ(boxes.size(), 8u);
    EXPECT_EQ(boxes[1], "res://missing0.xml");
    EXPECT_EQ(boxes[7], "res://missing6.xml");
    EXPECT_EQ(logged().size(), 49u + 93u);
    EXPECT_THAT(logged().back(), testing::HasSubstr("initCellResourceXML failed: res://missing99.xml"));

    // Told afresh, as a new run would be.
    engine::forgetToldFailures();
    EXPECT_EQ(studio.addResource("res://missing.bin", false), nullptr);
    EXPECT_EQ(messageBoxes().size(), 9u);
}

TEST_F(ResourceManagerTest, TwoRequestsShareOneTaskAndGetADrawableResource) {
    const auto first = request(kPath);
    const auto second = request(kPath);
    // The second request finds the first one pending and joins it instead of starting another
    // task.
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_TRUE(studio.isLoading(kPath));

    // The worker loads while this thread goes on running frames, so that steps left to the main
    // loop can finish the request. The jthread joins when the test ends.
    const std::jthread worker(nativeRun, tasks[0], kPath, true, false);
    ASSERT_TRUE(waitFor([&] {
        frames();
        return !studio.isLoading(kPath);
    }));
    ASSERT_NE(first->get(), nullptr);
    EXPECT_EQ(second->get(), first->get());
    // The test's reference is the last one, so the manager let go of the holder after filling it.
    EXPECT_TRUE(first->isSingleRefrence());

    add(engine::make<CCellSprite>(first->get()->getSpriteMeta("s")));
    EXPECT_THAT(look(1, 1), ElementsAre("G"));
}

TEST_F(ResourceManagerTest, ATaskThatIsRefusedOrCancelledLeavesNothingPending) {
    auto expectFailed = [this](const engine::Ref<ResourceManager::Holder>& holder) {
        EXPECT_FALSE(studio.isLoading(kPath));
        EXPECT_EQ(holder->get(), nullptr);
        // A reference kept by the manager would mean that the request is still queued somewhere.
        EXPECT_TRUE(holder->isSingleRefrence());
    };
    const auto cancelled = request(kPath);
    // The last argument marks the task as cancelled; the request has to end all the same, with an
    // empty holder.
    nativeRun(tasks[0], kPath, true, true);
    expectFailed(cancelled);

    // A refused task will never call back, so the request must be cleared before loadResourceAsync
    // returns.
    acceptsTasks = false;
    expectFailed(request(kPath));
}

}  // namespace
}  // namespace vl
