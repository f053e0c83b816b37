/*
 * Opens the sample's packed files with the framework's own readers and draws some of them. The
 * first tests list the packed paths of one kind and load each, so a new file is covered without
 * being named here. The later ones compare avatar layers with their body and assemble a gallery, a
 * scene and a field, whose pixels are checked and saved as screenshots. One studio per test holds
 * the resources that sprites are made from.
 */
#include "platform/engine/builder/BuiltScene.h"
#include "tests/support/game/GameTest.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/FileSystemReader.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/editor/CellResource.h"
#include "velorasoft/graphics/editor/Vista2DStudio.h"
#include "velorasoft/graphics/map/CCellMap.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/graphics/sprite/WorldNodes.h"
#include "velorasoft/ui/UIStage.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace {

/// The sample's packs, seen through the framework's readers, with which the content builder shares no code.
class SampleResourcesTest : public rig::GameTest {
protected:
    // The body of the destructor runs before the members and the base class go, so the studio lets
    // go of its resources while the engine is still up.
    ~SampleResourcesTest() override { studio.destoryAll(); }

    /// The packed files whose path holds the text.
    static std::vector<std::string> filesWith(std::string_view text) {
        // Entry names carry one leading character that the loaders do not expect, and it is
        // dropped. An empty result fails the test, since a loop over no files would otherwise pass
        // without checking anything.
        std::vector<const vl::FileEntry*> entries;
        vl::getFileSystem()->getEntrys(entries);
        std::vector<std::string> paths;
        for (const vl::FileEntry* entry : entries) {
            if (entry->name.find(text) != std::string::npos) {
                paths.push_back(entry->name.substr(1));
            }
        }
        EXPECT_FALSE(paths.empty()) << text;
        return paths;
    }

    // Gives null when the resource does not load, so callers must check before use.
    vl::CSpriteMeta* sprite(const std::string& path, const std::string& name) {
        vl::CellResource* resource = studio.addResource(path, false);
        return resource ? resource->getSpriteMeta(name) : nullptr;
    }

    // For 001001 the path is vista2d/avatar/item_001001/output/item.xml.bin, and the sprite inside
    // has the name 001001.
    vl::CSpriteMeta* avatar(const std::string& name) {
        return sprite("vista2d/avatar/item_" + name + "/output/item.xml.bin", name);
    }

    // A derived class, because the output type is set through a member inherited from the studio.
    // It must be set before any resource is asked for.
    struct BinaryStudio : vl::Vista2DStudio {
        BinaryStudio() : Vista2DStudio("vista2d") { outputType_ = "xml.bin"; }
    } studio;
};

TEST_F(SampleResourcesTest, EveryEditorOutputLoadsWithItsPictures) {
    for (const std::string& path : filesWith("/output/")) {
        // Pictures lie in the same folders and are passed over here; they are reached through the
        // resources that use them.
        if (path.ends_with(".xml") || path.ends_with(".bin")) {
            const auto resource = studio.createResource(path, false, false);
            ASSERT_TRUE(resource) << path;
            EXPECT_GT(resource->getMemSize(), 0u) << path;
        }
    }
}

TEST_F(SampleResourcesTest, EveryEffectAndAvatarTemplateFindsItsPictures) {
    for (const std::string& path : filesWith("/teffect.obj/")) {
        EXPECT_TRUE(studio.loadParticleMetaData(path)) << path;
    }
    for (const std::string& path : filesWith("/tavatar.obj/")) {
        EXPECT_TRUE(studio.loadAvatarData(path)) << path;
    }
}

TEST_F(SampleResourcesTest, EveryLayoutIsRead) {
    const std::string folder = "ui_edit";
    vl_uiedit::UIEdit reader(folder);
    for (const std::string& path : filesWith(".gui.xml")) {
        // The reader is already rooted at ui_edit, so that folder and its slash are cut off:
        // ui_edit/sample/gallery.gui.xml becomes sample/gallery.gui.xml.
        EXPECT_TRUE(reader.createFromFile(path.substr(folder.size() + 1))) << path;
    }

    auto* stage = open(engine::make<vl::UIStage>());
    stage->addChild(reader.createFromFile("sample/gallery.gui.xml"));
    stage->addChild(reader.createFromFile("sample/gallery_page.gui.xml"));
    const uint32_t accept = pixel({285, 74});
    // Compares the red byte with the blue one and not with a fixed colour, so the button's shading
    // may vary.
    EXPECT_GT(accept >> 16, 2 * (accept & 0xFF)) << "the primary button is red";
    saveScreenshot("sample-gallery");
    stage->removeAllChildren();
}

TEST_F(SampleResourcesTest, EverySceneBuilderFileIsRead) {
    for (const std::string& path : filesWith(".ccbi")) {
        EXPECT_TRUE(engine::BuiltScene::createFromFile(path, nullptr, {960, 640})) << path;
    }
    // The scene plays its own animation. The emblem's centre is black at first and must be covered
    // after 30 frames.
    show(engine::BuiltScene::createFromFile("ccb/gallery.ccbi", nullptr, {960, 640}));
    EXPECT_EQ(pixel({425, 320}), 0u) << "the emblem starts at no size";
    frames(30);
    EXPECT_NE(pixel({425, 320}), 0u);
    saveScreenshot("sample-scene");
}

TEST_F(SampleResourcesTest, AHerosLayersKeepInStepWithItsBody) {
    const vl::CSpriteMeta* body = avatar("001001");
    ASSERT_TRUE(body);
    ASSERT_EQ(body->getAnimateCount(), 47);
    // The layers are drawn over one another with the same animation and frame numbers, so one with
    // fewer or more frames than the body would drift from it or run out.
    for (const char* name : {"002001", "003001", "008005", "004010", "101003", "108002"}) {
        const vl::CSpriteMeta* layer = avatar(name);
        ASSERT_TRUE(layer) << name;
        for (int animation = 0; animation < body->getAnimateCount(); ++animation) {
            EXPECT_EQ(layer->getFrameCount(animation), body->getFrameCount(animation)) << name << " " << animation;
        }
    }
    for (int attack : {9, 10, 15, 16, 21, 22}) {
        EXPECT_GE(body->getFrameCount(attack), 7) << "the projectile leaves on the seventh frame";
    }
}

TEST_F(SampleResourcesTest, TheFieldShowsAHeroAndAMonster) {
    vl::CellResource* field = studio.getSceneResource("scene_000002");
    ASSERT_TRUE(field);
    const vl::WorldSet* world = field->getSetWorld("000002");
    ASSERT_TRUE(world);
    EXPECT_EQ(world->getTerrainCell(15, 28), 0) << "the road";
    EXPECT_EQ(world->getTerrainCell(18, 44), 0xFF0000) << "the pond";

    // A view of the map's left half, at the game's scale and with y pointing down.
    constexpr float kScale = 1 / 1.3f;
    // The map point shown at the top left of the screen. Map y points down and GL y up, hence the
    // negative scale and the 640 added below. Map point (640, 840) lands at x = 540 / 1.3, about
    // 415, and y = 640 - 590 / 1.3, about 186.
    constexpr engine::Point kCamera{100, 250};
    engine::Node* view = show(engine::Node::create());
    view->setScaleX(kScale);
    view->setScaleY(-kScale);
    view->setPosition({-kCamera.x * kScale, 640 + kCamera.y * kScale});
    const auto onScreen = [&](float x, float y) { return view->convertToWorldSpace({x, y}); };

    const vl::WorldObjectMap& ground = world->maps.at(0);
    view->addChild(engine::make<vl::CCellMapDynamic>(field->getMapMeta(ground.images, ground.id), 1400.f, 1100.f));
    for (const auto& [index, prop] : world->sprites) {
        // The map's y serves as the z-order, so what stands further down the map covers what is
        // behind it.
        view->addChild(engine::make<vl::CCellWorldSprite>(field->getSpriteMeta(prop.images, prop.id), prop), prop.y);
    }
    // Both colours are taken from the bare ground, before any figure stands there, to be compared
    // at the end.
    const uint32_t road = pixel(onScreen(640, 840));
    const uint32_t verge = pixel(onScreen(760, 870));
    EXPECT_NE(road, 0u);

    const auto stand = [&](vl::CSpriteMeta* meta, int animation, engine::Point feet) {
        // This leaves only the lambda: a missing figure fails the test, but the others are still
        // placed.
        ASSERT_TRUE(meta);
        auto* figure = engine::make<vl::CCellSprite>(meta);
        figure->setCurrentFrame(animation, 0);
        figure->setPosition(feet);
        view->addChild(figure, static_cast<int>(feet.y));
    };
    // The layers share one point and one z-order, 900, so only the order in which they are added
    // can set them apart.
    for (const char* layer : {"002001", "001001", "008005", "003001", "004010"}) {
        stand(avatar(layer), 1, {640, 900});
    }
    stand(sprite("vista2d/actor/actor_001008/output/actor.xml.bin", "001008"), 1, {760, 930});
    stand(sprite("uieffect/telepot/output/effect.xml", "telepot"), 0, {250, 896});
    // Both points lie 60 map units above the feet placed at 900 and 930, inside the figures, so
    // the colour must have changed.
    EXPECT_NE(pixel(onScreen(640, 840)), road);
    EXPECT_NE(pixel(onScreen(760, 870)), verge);
    saveScreenshot("sample-field");
}

}  // namespace
