/*
 * Takes one animation through idle frames, releases and lookups of a shared resource manager, and
 * checks when it gives up its memory, comes back or is dropped for good. The fixture registers the
 * animation but holds it weakly, so a test can tell an unloaded resource from a destroyed one. The
 * later tests check how keys, list files and picture names are turned into other names.
 */
#include "Classes/app/config/PublicConst.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"

namespace {

constexpr const char* kAnimation = "uieffect/loadingRes/maploading.xml";

/// No memory counts as free until it has been measured.
class ResourceCacheTest : public rig::GameTest {
protected:
    ~ResourceCacheTest() override { cache.destoryAll(); }

    /// Each frame's sprites give the resource that level, without drawing it.
    void idle(int count, uint32_t level = 0) {
        for (int frame = 0; frame < count; ++frame) {
            cache.beginRender();
            cache.setResourceInfo(resource, false, level, 0, false);
            cache.endRender();
        }
    }

    MyResourceManager& cache = *MyResourceManager::getInstance(true);
    // Has to stand after cache, because members are initialised in the order of their declaration
    // and this one calls it.
    engine::Weak<vl::CellResource> resource = cache.addResource(kAnimation, false);
};

TEST_F(ResourceCacheTest, WhatIsIdleIsUnloadedWhileMemoryIsShortAndComesBack) {
    idle(301);
    EXPECT_TRUE(cache.isResourceLoaded(kAnimation));
    idle(1, 100);
    EXPECT_TRUE(cache.isResourceLoaded(kAnimation));
    idle(1, 99);
    EXPECT_EQ(cache.getMemSize(), 0u);

    cache.onRenderResource(resource);
    EXPECT_TRUE(resource->isUnload());
    velora::PublicConst::getInstance()->freshTotalMemory();
    ASSERT_GE(velora::PublicConst::getInstance()->getFreeMemory(), 50);
    cache.onRenderResource(resource);
    // Far more idle frames than the 303 that emptied the memory above, yet nothing is unloaded now
    // that enough free memory has been measured.
    idle(2000);
    EXPECT_GT(cache.getMemSize(), 0u);
}

TEST_F(ResourceCacheTest, AReleaseSparesTheRecentTheHighAndTheKept) {
    idle(30, 80);
    cache.releaseRes(80);
    idle(1, 85);
    cache.releaseRes(80);
    // Covers both releases: the first comes after only 30 idle frames, the second meets level 85,
    // which is above its 80. The next one shows that the bound is inclusive, as 85 releases 85.
    EXPECT_FALSE(resource->isUnload());
    cache.releaseRes(85);
    EXPECT_TRUE(resource->isUnload());

    EXPECT_FALSE(cache.getResource(kAnimation)->isUnload());
    cache.setResourceInfo(resource, true, 0, 0, true);
    // These frames pass both flags as false again, and the animation must still outlast every call
    // up to the clearing of its own type.
    idle(400);
    cache.releaseRes(100);
    cache.destoryAll();
    cache.ClearByResType(kResActor, true);
    cache.ClearByResType(kResParticle, true);
    EXPECT_TRUE(cache.isResourceLoaded(kAnimation));
    cache.ClearByResType(kResOther, true);
    EXPECT_TRUE(resource.expired());
}

TEST_F(ResourceCacheTest, TheReducedModeHasFoldersOfItsOwn) {
    MyTexture2DManager::setIsFullVersion(2);
    EXPECT_EQ(MyTexture2DManager::getDownloadResourceDir(), "updates_etc_tiny/");
    EXPECT_EQ(cache.convertToTinyResKey("vista2d/actor/x/a.bin"), "vista2d/actor_tiny/x/a.bin");
    EXPECT_EQ(cache.convertToTinyResKey("vista2d/effect/x/a.bin"), "vista2d/effect/x/a.bin");
    cache.setIsCity(true);
    EXPECT_EQ(cache.convertToTinyResKey("vista2d/avatar/x/a.bin"), "vista2d/avatar_citytiny/x/a.bin");
}

TEST_F(ResourceCacheTest, ListedAvatarsAreRegisteredWithoutTheirPictures) {
    const std::string avatar = "vista2d/avatar/item_002001/output/item.xml.bin";
    // The second field names the avatar's folder, and the line without a semicolon must do no
    // harm.
    rig::mountFiles({{"vista2d/project.vista2d.save/resources/avatar_list.list", "hero;item_002001\nno fields\n"}});
    cache.initCaches();
    EXPECT_FALSE(cache.isResourceLoaded(avatar));
    ASSERT_TRUE(cache.getResource(avatar));
    EXPECT_TRUE(cache.isResourceLoaded(avatar));
}

TEST_F(ResourceCacheTest, ScenesAreFoundByNumberAndCompressedTexturesReplacePictures) {
    // The name comes out without its spaces, and the number in brackets becomes the key.
    rig::mountFiles({{"vista2d/project.vista2d.save/scenes/scene.list", " cave ?name=(77)\r\nno number\n"},
                     {"a/x.etc.g3z", "."},
                     {"a/y.pvr.g3z", "."}});
    cache.loadSceneList();
    EXPECT_EQ(cache.getParticleFile("77"), "cave");
    EXPECT_EQ(cache.getParticleFile("78"), "");

    vl::VLTexture2DManager* textures = vl::VLTexture2DManager::getInstance();
    EXPECT_EQ(textures->redirectTextureFile("a/x.png"), "a/x.etc.g3z");
    EXPECT_EQ(textures->redirectTextureFile("a/y.png"), "a/y.png");
}

}  // namespace
