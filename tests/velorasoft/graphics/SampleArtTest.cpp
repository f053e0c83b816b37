/*
 * Draws a scene from the installed sample archives and measures how much each part of it
 * contributes to the screen. The fixture mounts the archives, from which the project then loads
 * its scene and avatar resources. The test stacks map, props, hero and embers, then counts for one
 * layer at a time the pixels that change when it is hidden. Layers are taken away from the top
 * down as they are measured, because a covered pixel does not count for the layer below it.
 */
#include <filesystem>

#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/FileSystemReader.h"
#include "velorasoft/graphics/avatar/AvatarNodes.h"
#include "velorasoft/graphics/map/CCellMap.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/particle/ParticleSystem.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/graphics/sprite/WorldNodes.h"

namespace vl {
namespace {

class SampleProject : public Vista2DStudio {
public:
    // Resources are looked up with this ending, so it has to match the files that the sample
    // installs.
    SampleProject() : Vista2DStudio("vista2d") { outputType_ = "xml.bin"; }
    ~SampleProject() override { destoryAll(); }
};

/// The sample's writers share no code with the readers, so this checks each against the other.
class SampleArtTest : public rig::GraphicsTest {
protected:
    SampleArtTest() : GraphicsTest({960, 640}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(rig::builtPath("sample/installed"))) {
            if (file.path().extension() == ".mpq") {
                getFileSystem()->load(file.path().string());
            }
        }
    }

    /// How many pixels change when the node is shown.
    int pixelsOf(engine::Node* node) {
        // The node ends up visible again whatever it was before. Nothing else may change between
        // the two shots, or its pixels would be counted as well.
        node->setVisible(false);
        const desktop::Screenshot without = screenshot();
        node->setVisible(true);
        const desktop::Screenshot with = screenshot();
        int count = 0;
        for (int i = 0; i < with.width * with.height; ++i) {
            count += with.at(i % with.width, i / with.width) != without.at(i % with.width, i / with.width);
        }
        return count;
    }

    SampleProject project;
};

TEST_F(SampleArtTest, TheVillageAHeroAndTheirEmbersDraw) {
    CellResource* scene = project.getSceneResource("scene_000001");
    ASSERT_TRUE(scene);
    const WorldSet& world = *scene->getSetWorld("000001");
    const WorldObjectMap& ground = world.maps.begin()->second;
    auto* map = add(engine::make<CCellMapDynamic>(scene->getMapMeta(ground.images, ground.id), 960, 640));
    ASSERT_EQ(map->getMap()->getWidthPixel(), world.width);
    // Half of what the world exceeds the screen by, on each axis, puts the view in the middle of
    // the world.
    map->locateCamera(static_cast<float>(world.width - 960) / 2, static_cast<float>(world.height - 640) / 2);

    VLNode* props = add(VLNode::create());
    // Props carry world coordinates, so their parent moves against the camera to line them up with
    // the ground.
    props->setPosition(-map->getCamera().x, -map->getCamera().y);
    for (const auto& [index, prop] : world.sprites) {
        // With y as the drawing order, a prop lower on the screen covers those behind it.
        props->addChild(engine::make<CCellWorldSprite>(scene->getSpriteMeta(prop.images, prop.id), prop), prop.y);
    }

    constexpr int kStanding = 1;
    VLNode* hero = add(VLNode::create());
    hero->setPosition(400, 420);
    // The order is that of drawing: later layers lie over earlier ones. Each gets the same
    // animation, or the parts would not fit together.
    for (const std::string item : {"002001", "001001", "003001", "004017"}) {
        CellResource* resource = project.getAvatarResource("item_" + item);
        ASSERT_TRUE(resource) << item;
        auto* layer = engine::make<CCellSprite>(resource->getSpriteMeta(item));
        layer->setCurrentAnimate(kStanding);
        hero->addChild(layer);
    }
    AvatarEffectNode* embers = project.createAvatarEffectNode(4017);
    ASSERT_TRUE(embers);
    embers->setCurrentFrame(kStanding, 0);
    hero->addChild(embers);

    frames(25);
    saveScreenshot("sample-art");
    EXPECT_GT(pixelsOf(embers), 50);
    // Without the embers, the next count is of the hero's own layers.
    embers->removeFromParent();
    EXPECT_GT(pixelsOf(hero), 1000);
    EXPECT_GT(pixelsOf(props), 10000);
    props->removeFromParent();
    hero->removeFromParent();
    // Of 614400 pixels at least 608257 must change, which holds only once the props and the hero
    // no longer cover the ground.
    EXPECT_GT(pixelsOf(map), 960 * 640 * 0.99);
    // Resources that fail to load can be told in a box instead of by a null result, so none may
    // have appeared.
    EXPECT_THAT(messageBoxes(), testing::IsEmpty());
}

}  // namespace
}  // namespace vl
