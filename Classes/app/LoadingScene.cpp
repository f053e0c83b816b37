/*
 * Drives the loading screen by a step count that update raises once a frame, with runStep doing
 * the work tied to certain numbers. Old resources are freed first, then a story's map data is set,
 * the hero's parts are loaded and the monsters follow one by one. A running story can hold the
 * count back. At 100 the scene either asks for the game scene or first plays the opening, whose
 * completion callback does the asking. A negative count stops everything, which is how
 * loadingFinish makes sure that the change is requested once.
 */
#include "Classes/app/LoadingScene.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/login/sdk/SdkKind.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/map/CCellWorld.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/builder/AnimationManager.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/text/Label.h"
#include "ui/decoder/ScreenCover.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/ui/UITextureCache.h"

namespace velora {
namespace {

namespace act = engine::act;
using ui::UEEditDecode;

/// The steps at which something is done. They read as percentages, so the count leaps between them.
enum Step : int8_t {
    kFreeEverything = 5,
    kFreeTextures = 9,
    kStoryMap = 15,
    kAvatar = 70,
    kFirstMonster = 81,
    kLastMonster = 95,
    kFinish = 100,
};
// update jumps to "to" after the work of "from" is done, and adds one at the next frame. So "to"
// is one less than the next number to be reached.
struct Leap {
    int8_t from;
    int8_t to;
};
// With these leaps the count runs 1 to 5, then 9, 15, 20, 30 and so on to 70, then 80 to 100 one
// by one: 34 updates in place of 100. A new step must not fall inside a leap, or it would never
// run.
constexpr Leap kLeaps[] = {{5, 8}, {9, 14}, {15, 19}, {20, 29}, {30, 39}, {40, 49}, {50, 59}, {60, 69}, {70, 79}};

enum Depth { kPictureDepth = 9, kIndicatorDepth = 10, kHintDepth = 11, kOpeningDepth = 999 };

constexpr double kLoadingFrameSeconds = 0.01;
/// In megabytes. With no more than this, a map keeps only the tiles on screen.
constexpr int kSmallBudget = 160;
constexpr int kPictureCount = 6;
/// The opening's land, which lies under the whole screen.
constexpr const char* kOpeningBackdrop = "land";
// The hints must have consecutive ids from here on, 28 to 40 for the 13 of them, since one is
// picked by adding an offset.
constexpr TextId kFirstHint{TextTable::Login, 28};
constexpr int kHintCount = 13;
constexpr uint16_t kChannelWithoutOpening = 1684;
constexpr float kVoiceDelay = 0.8f;

UserData& record() {
    return *MainController::userData;
}

bool channelAllowsOpening() {
    return ThirdSdkMgr::instance()->whichSdk() != SdkKind::kAppStore && !ThirdSdkMgr::instance()->getIsHarloSDK() &&
           PublicConst::getInstance()->getChannelId() != kChannelWithoutOpening;
}

void seedWithTime() {
    engine::Random::seed(static_cast<uint32_t>(engine::Clock::nowSeconds()));
}

// Seeding anew before each draw is what pairs the pictures: a background and a role drawn in the
// same second start from the same seed and get the same number. Without it the second draw would
// go on from the first.
std::string drawPictureNumber() {
    seedWithTime();
    return std::to_string(vl::getRandomI(1, kPictureCount + 1));
}

void freeEverything() {
    // Comes first, because textures held by these resources only count as unused once the
    // resources are gone.
    MyResourceManager::getInstance(true)->destoryAll();
    engine::TextureCache::shared().removeUnusedTextures();
    engine::TextureCache* pictures = vl::UITextureCache::sharedTextureCache();
    pictures->removeUnusedTextures();
    pictures->removeAllTextures();
    PublicConst::getInstance()->resLimitedLevel = 0;
}

/// Builds an avatar that is not kept: that is what brings its files into the cache.
void loadAvatar(bool withFashion) {
    engine::log("loadUserEquip - - - - - - - - - - - - - - - - -");
    PlayerSprite* avatar = PlayerSprite::initPlayerSprite(record().getPro(), record().getGen());
    avatar->setDefaultEquip(avatar->getGender(), avatar->getPro());
    const PlayerSprite::Equipment plain = avatar->getEquipArray();
    // Picks the id for one slot, where 0 means that nothing is worn. Without fashion only the
    // weapon slot is read from the record, so a story hero keeps the player's weapon while hair,
    // clothes and pants come from the default outfit.
    const auto choose = [&](int slot, uint32_t fallback) {
        const bool wears = withFashion || slot == PlayerSprite::kWeaponSlot;
        const auto worn = static_cast<uint32_t>(wears ? record().getEquipArray()[slot] : 0);
        return worn != 0 ? worn : fallback;
    };
    // Hands the id back so that it can wrap an argument and log exactly what is added.
    const auto logged = [](const char* step, uint32_t id) {
        engine::log("%s->%d", step, static_cast<int>(id));
        return id;
    };
    avatar->addHair(logged("addHair", choose(PlayerSprite::kFashionHairSlot, plain[PlayerSprite::kHairSlot])), false,
                    false);
    avatar->addClothes(
        logged("addClothes", choose(PlayerSprite::kFashionClothesSlot, plain[PlayerSprite::kClothesSlot])), false,
        false);
    avatar->addPants(logged("addPants", choose(PlayerSprite::kFashionPantsSlot, plain[PlayerSprite::kPantsSlot])),
                     false, false);
    // The fallback is 0 here and for the back, so without fashion, or with nothing worn, the part
    // is left out altogether.
    if (const uint32_t face = choose(PlayerSprite::kFaceSlot, 0)) {
        avatar->addFace(logged("addFace", face));
    }
    if (const uint32_t back = choose(PlayerSprite::kBackSlot, 0)) {
        avatar->addRoleBack(logged("addRoleBack", back));
    }
    avatar->addWeapon(static_cast<uint16_t>(
        logged("addWeapon", choose(PlayerSprite::kWeaponSlot, plain[PlayerSprite::kWeaponSlot]))));
    if (const uint16_t horse = record().getHorseId()) {
        engine::log("addHorse->%d", horse);
        avatar->addHorse(horse, record().getHorseEffectId(), false, false);
        avatar->setEquipPos(record().getHorseOffset());
    }
}

SceneBuilderBaseLayer* createAnimation(const std::string& file) {
    SceneBuilderBaseLayer* layer = SceneBuilderBaseLayer::create();
    layer->loadFile(file, UEEditDecode::getRealUsedScreenSize());
    return layer;
}

}  // namespace

engine::Scene* LoadingScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

LoadingScene::LoadingScene() {
    if (GameScene::getInstance()) {  // from one map to the next: their dialogs wait for the next map's scene
        TopLayer::holdUntilNextScene();
    }
    record().setLoadingTime(static_cast<uint64_t>(engine::Clock::nowSeconds()));
}

// clearAllFrames_ is set by loadCCBI: after the opening all sprite frames go, otherwise just those
// no longer in use.
LoadingScene::~LoadingScene() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    clearAllFrames_ ? frames.removeSpriteFrames() : frames.removeUnusedSpriteFrames();
}

// The layer covers the real screen rather than the design area, and addHint relies on this size to
// centre its text.
bool LoadingScene::init() {
    setContentSize(UEEditDecode::getRealUsedScreenSize());
    setPosition(UEEditDecode::getRealZeroPositon());
    setEnableChildrenMutiTouch(false);
    return true;
}

void LoadingScene::onEnter() {
    Layer::onEnter();
    playMusic();
    // Set anew at each load, and the limit itself counts as small: 160 gives dynamic tiles, 161
    // does not.
    CCellWorld::IS_TILE_DYNAMIC = PublicConst::getInstance()->getTotalMemory() <= kSmallBudget;
}

void LoadingScene::onEnterTransitionDidFinish() {
    // The count moves one step a frame, so the frame time sets a floor for the loading time: 34
    // updates at 0.01 s make about a third of a second. onExit puts the game's own frame time
    // back.
    engine::Director::instance().setAnimationInterval(kLoadingFrameSeconds);
    Layer::onEnterTransitionDidFinish();
    // Decided before the first update, as step 100 depends on it. When the opening is to play, the
    // loading pictures are left out.
    showOpening_ = record().getshowGuo() && channelAllowsOpening();
    if (!showOpening_) {
        addPictures();
    }
    addChild(createAnimation("res://ccb/loading2.ccbi"), kIndicatorDepth);
    addHint();
    scheduleUpdate();
    Sdk_AppStore::showIad();
}

void LoadingScene::onExit() {
    engine::Director::instance().setAnimationInterval(ConfigParameter::getInstance()->getGameFrameTime());
    Sdk_AppStore::hideIad();
    Layer::onExit();
    engine::TouchRouter::instance().on_freeAllTouch(true);
}

void LoadingScene::addPictures() {
    // The whole screen, which on a wider one than the design reaches past the design area on both sides.
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    const engine::Point middle =
        convertToNodeSpace(ui::UEEditDecode::getRealZeroPositon() + engine::Point(screen.width / 2, screen.height / 2));
    // The background is added first, so that the role comes after it at the same depth. A picture
    // that cannot be created is skipped, and the other is still shown.
    for (const bool isBackground : {true, false}) {
        engine::Sprite* picture = ui::UIResourcesManage::create(isBackground ? GetLoadBG() : GetLoadRole());
        if (!picture) {
            continue;
        }
        addChild(picture, kPictureDepth);
        if (isBackground) {
            // Stretched to the screen, as the loading pictures always were.
            ui::coverScreen(*picture, ui::Fit::Stretch);
        } else {
            // Fitted by height alone, keeping the proportions: a picture 640 high on a screen 960
            // high is scaled by 1.5 both ways.
            picture->setScale(screen.height / picture->getContentSize().height);
            picture->setPosition(middle);
        }
    }
}

void LoadingScene::addHint() {
    seedWithTime();
    const TextId hint = kFirstHint + engine::Random::below(kHintCount);
    engine::Label* label = engine::Label::labelWithStringCBG(hint.text(), "fonts/123.ttf", 26, 8, 0xFFFFFF, 0);
    label->setPosition(getContentSize().width / 2, 40);
    addChild(label, kHintDepth);
}

std::string LoadingScene::GetLoadBG() {
    return "res://fonts/loading" + drawPictureNumber() + ".jpg";
}

std::string LoadingScene::GetLoadRole() {
    return "res://fonts/loadingRole" + drawPictureNumber() + ".png";
}

void LoadingScene::update(float seconds) {
    if (loadStep_ < 0) {
        return;
    }
    if (StoryExecutor* story = MainController::userData->getStoryExecutor()) {
        // The extra reference keeps the executor alive until getCanLoading has been read, even if
        // its own update makes the user data let go of it.
        const engine::Ref<StoryExecutor> keep(story);
        story->update(seconds);
        // While the story forbids loading, the count stands still and no step is lost.
        if (!story->getCanLoading()) {
            return;
        }
    }
    // While the opening plays, the count runs on until it wraps round and so stops.
    loadStep_ = static_cast<int8_t>(loadStep_ + 1);
    runStep();
    // Looked up after runStep, since loadingFinish may have made the count negative; that value
    // matches no leap and stays as it is.
    if (const Leap* leap = std::ranges::find(kLeaps, loadStep_, &Leap::from); leap != std::end(kLeaps)) {
        loadStep_ = leap->to;
    }
}

void LoadingScene::runStep() {
    if (loadStep_ == kFreeEverything) {
        freeEverything();
    } else if (loadStep_ == kFreeTextures) {
        // This is the very next update after kFreeEverything, as 5 leaps to 8. It sweeps up
        // textures that have fallen out of use since.
        vl::UITextureCache::sharedTextureCache()->removeUnusedTextures();
    } else if (loadStep_ == kStoryMap && record().isStoryMode()) {
        // The map data comes before playMusic, which compares the playing track with the one the
        // record now asks for.
        record().setStoryMapData();
        playMusic();
    } else if (loadStep_ == kAvatar) {
        record().isStoryDoing() ? loadSingleUserEquip() : loadUserEquip();
        // Memory is measured after the hero's parts are in, so that the figures include them.
        PublicConst::getInstance()->freshTotalMemory();
        PublicConst::getInstance()->countMemeOnUsed();
    } else if (loadStep_ >= kFirstMonster && loadStep_ <= kLastMonster) {
        loadMonsters();
    } else if (loadStep_ == kFinish) {
        // The exchange clears the flag as it reads it, so the opening can be started once at most.
        std::exchange(showOpening_, false) && channelAllowsOpening() ? loadCCBI() : loadingFinish();
    }
}

/// One in each step, and all that are left in the last.
void LoadingScene::loadMonsters() {
    // Steps 81 to 95 give 15 turns. With 20 monsters, the first 14 turns load one each and the
    // last loads the remaining 6; with 3, the later turns find nothing to do.
    while (monsterIndex_ < record().getMonsterResNum()) {
        loadMonster(monsterIndex_++);
        if (loadStep_ != kLastMonster) {
            return;
        }
    }
}

void LoadingScene::loadMonster(int16_t index) {
    // The method is public and static, so it checks the range itself; an index outside it loads
    // nothing.
    if (index >= 0 && index < record().getMonsterResNum()) {
        // The number is padded to six digits: resource 123 is read from actor_000123.
        const std::string path =
            engine::format("vista2d/actor/actor_%06d/output/actor.xml.bin", record().getMonsterRes()[index]);
        MyResourceManager::getInstance(true)->addResource(path, false);
    }
}

void LoadingScene::loadUserEquip() {
    loadAvatar(true);
}

void LoadingScene::loadSingleUserEquip() {
    loadAvatar(false);
}

void LoadingScene::playMusic() {
    SoundController* sound = SoundController::getInstance();
    if (sound->getBGIndex() != record().getBackGroundSound()) {
        sound->stopBGMusic();
        sound->loadBGMusic(record().getBackGroundSound());
        sound->playBGMusic();
    }
}

// The negative count set here makes later updates return at once, in case frames still run before
// the scene is replaced.
void LoadingScene::loadingFinish() {
    MainController::getInstance()->changeScene(GAMESTATE_GAME);
    resetLoadStep();
}

void LoadingScene::loadCCBI() {
    clearAllFrames_ = true;
    SceneBuilderBaseLayer* opening = createAnimation("guo.ccbi");
    if (engine::Node* land = opening->getNodeByKey(kOpeningBackdrop)) {
        ui::coverScreen(*land, ui::Fit::KeepAspect);
    }
    // With no animation there would be no completion callback and loading would never end, so the
    // callback is called by hand.
    if (!opening->m_pAnimationManager) {
        ccbNodeCallback();
        return;
    }
    opening->m_pAnimationManager->setCompletionCallback([this] { ccbNodeCallback(); });
    addChild(opening, kOpeningDepth);
    runAction(act::sequence(act::delay(kVoiceDelay), act::call(this, &LoadingScene::laodBgSound)));
}

void LoadingScene::laodBgSound() {
    SoundController::getInstance()->playTalkSoundEffect("001");
}

// Clearing the flag in the record keeps the opening from playing again at the next load.
void LoadingScene::ccbNodeCallback() {
    record().setshowGuo(false);
    loadingFinish();
}

}  // namespace velora
