/*
 * Stages a rune skill on the game map by freezing the hero, lowering the music and playing a
 * flash, with or without a zoom behind a black layer. `useSkillAnimation` accepts a staging only
 * from the idle mode; from there actions and callbacks carry it on. Its end is `finish`, which
 * unfreezes the hero, goes back to idle and tells the listener. The flash's last frame calls it in
 * the flash-only mode, the map's action sequence in the zoom mode. The automatic camera stays off
 * while the zoom runs, since both would move the map.
 */
#include "Classes/world/navigation/WorldMapEffect.h"

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/actions/Actions.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIContainer.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

namespace act = engine::act;
using engine::Point;

constexpr float kZoom = 1.3f;
constexpr float kZoomInSeconds = 0.1f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kZoomBackSeconds = 0.3f;
constexpr float kFadeSeconds = 0.3f;
/// The height of the hero's chest above its feet.
constexpr float kChest = 50;
constexpr float kFlashScale = 1.5f;
constexpr int kFlashOrder = 10002;
/// How far the black layer reaches beyond twice the view, on each side.
constexpr float kBlackMargin = 100;

// Map positions grow downwards, so subtracting the chest's height moves the point up from the
// feet.
Point focusOf(const GameWorld& world) {
    return world.user->getPosition() - Point(0, kChest);
}

PlayerSprite* heroAvatar() {
    const User* hero = User::getInstance();
    return hero ? hero->getPlayerSprite() : nullptr;
}

}  // namespace

// The start scale is read when the action begins to run, not when it is created, so a zoom back
// sets out from whatever scale the map has by then.
void WorldMapAction::start(engine::Node* target) {
    Action::start(target);
    if (const auto* map = dynamic_cast<GameMap*>(target); map && map->getMap()) {
        startScale_ = map->getMap()->getScaleX();
    }
}

void WorldMapAction::update(float progress) {
    // Going from 1 to 1.3, half the progress gives a scale of 1.15.
    if (auto* map = dynamic_cast<GameMap*>(getTarget())) {
        map->scaleMap(std::lerp(startScale_, endScale_, progress), focus_);
    }
}

WorldMapEffect* WorldMapEffect::getInstance() {
    static WorldMapEffect* const instance = engine::Object::forTheProcess([] { return new WorldMapEffect; });
    return instance;
}

WorldMapEffect::WorldMapEffect() : savedMusicVolume_(SoundController::getInstance()->getBGVolume()) {}

void WorldMapEffect::useSkillAnimation(WorldMapEffectListener* listener, SkillFast* skill) {
    const UserData& record = *MainController::userData;
    const bool zooms = record.getMapType() == kMapTypeUndercity || record.getDemoStory();
    useSkillAnimation(zooms ? kZoomAndFlash : kFlashOnly, listener, skill);
}

void WorldMapEffect::useSkillAnimation(int mode, WorldMapEffectListener* listener, SkillFast* skill) {
    GameWorld* world = GameWorld::current();
    // The listener of a refused call is not kept, so it never hears of an end.
    if (mode_ != kIdle || !world) {
        return;
    }
    mode_ = mode;
    listener_ = listener;
    skill_ = skill;
    if (mode == kZoomAndFlash) {
        userPause();
        zoomIn(*world);
    } else if (mode == kFlashOnly) {
        userPause();
        showRuneFlash(*world, true);
    }
}

void WorldMapEffect::resetEffect() {
    mode_ = kIdle;
    listener_.reset();
    skill_.reset();
}

void WorldMapEffect::finish() {
    userunPause();
    // Both are copied out because `resetEffect` clears them. The reset comes before the callback,
    // so that the listener can start the next staging from inside it; the copied reference keeps
    // the skill alive until the callback returns.
    WorldMapEffectListener* listener = listener_;
    const engine::Ref<SkillFast> skill = skill_;
    resetEffect();
    if (listener) {
        listener->worldMapEffectCallback(skill);
    }
}

// The steps run as actions of the world's map, so they end with the world.
void WorldMapEffect::zoomIn(GameWorld& world) {
    // Kept in a field because `finish` may have dropped the skill by the time `zoomBack` needs the
    // answer.
    skillHasFireEffect_ = skill_ && skill_->getSkillDisplay()->getFireEffectRes() != 0;
    world.setAutoCamera(false);
    // The zoom takes 0.1 s and the hold 0.5 s. With a fire effect the listener is thus told after
    // about 0.6 s, and the zoom back follows 0.5 s later; without one it is told only when the
    // zoom back has ended, after about 0.9 s.
    std::vector<engine::Action*> steps{
        WorldMapAction::create(kZoomInSeconds, kZoom * GameWorld::gameMapScale(), focusOf(world)),
        act::call([this, &world] { showRuneFlash(world, false); }),
        act::delay(kHoldSeconds),
        act::call([this, &world] { fadeBlackLayer(world); }),
    };
    if (skillHasFireEffect_) {
        // Its own effect is to be seen from close by.
        steps.push_back(act::call([this] { finish(); }));
        steps.push_back(act::delay(kHoldSeconds));
    }
    steps.push_back(act::call([this, &world] { zoomBack(world); }));
    world.gameMap->runAction(act::sequence(steps));
    showBlackLayer(world);
}

void WorldMapEffect::zoomBack(GameWorld& world) {
    // `hasFinished` is a copy: after an early `finish` a new staging may begin and overwrite the
    // field before this one arrives. Calling `finish` a second time would end that new staging.
    const auto arrive = [this, &world, hasFinished = skillHasFireEffect_] {
        if (!hasFinished) {
            finish();
        }
        world.setAutoCamera(true);
    };
    world.setAutoCamera(false);
    world.gameMap->runAction(act::sequence(
        WorldMapAction::create(kZoomBackSeconds, GameWorld::gameMapScale(), focusOf(world)), act::call(arrive)));
}

void WorldMapEffect::showRuneFlash(GameWorld& world, bool endsStaging) {
    const auto end = [this, endsStaging] {
        SoundController::getInstance()->setBGVolume(savedMusicVolume_);
        if (endsStaging) {
            finish();
        }
    };
    ui::SimpleAnimat* flash = ui::SimpleAnimat::createFromPathAndSrcId(
        MyResourceManager::getInstance(true), "uieffect/effect_runeflash/output/effect.xml", "runeflash");
    // Without the flash no last frame will come, so the end runs at once; otherwise the hero would
    // stay frozen in the flash-only mode.
    if (!flash) {
        end();
        return;
    }
    const Point feet = world.user->convertToWorldSpace({});
    const float scale = world.gameMap->getScaleX();
    flash->setAnimateWithIndex(0);
    // The height is turned into a distance from the top of the screen. With a screen 640 high,
    // feet at 200 and a map scale of 1.3, the chest is 65 above the feet and the flash stands at
    // 640 - 265 = 375.
    flash->setPosition(feet.x, ui::UEEditDecode::getRealUsedScreenSize().height - (feet.y + kChest * scale));
    flash->setScale(kFlashScale * scale);
    flash->setEnableCyc(false);
    flash->setEndFrameCallback([end](ui::SimpleAnimat* finished) {
        finished->safeRemoveFromParent(true);
        end();
    });
    world.gameMap->addChild(flash, kFlashOrder);
    flash->play();
    playSound(Sound::SkillFlash);
    // The music drops to a tenth, rounded down: 80 becomes 8, and anything below 10 becomes 0.
    SoundController::getInstance()->setBGVolume(static_cast<int16_t>(savedMusicVolume_ / 10));
}

void WorldMapEffect::showBlackLayer(GameWorld& world) {
    // After an early `finish` the next staging can begin while the last layer is still fading.
    if (blackLayer_) {
        blackLayer_->removeFromParent();
    }
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    // Dividing by the scale turns screen lengths into map lengths. A screen 600 high at a scale of
    // 1.5 covers 400 of the map, so the layer is 2 * (400 + 100) = 1000 high.
    const float height = 2 * (screen.height / GameWorld::gameMapScale() + kBlackMargin);
    ui::UIContainer* layer =
        ui::UIContainer::containerWithSize(2 * (screen.width / GameWorld::gameMapScale() + kBlackMargin), height);
    layer->setColor(engine::kBlack);
    layer->setOpacity(255);
    layer->setAnchorPoint({0.5f, 0});
    world.gameMap->addSprite(layer, GameWorld::kUnitContainer);
    world.gameMap->setSpiritPosition(layer, world.user->getPosition() - Point(0, height / 2 + kBlackMargin));
    world.gameMap->setOtherImageVisible(false);
    blackLayer_ = layer;
}

void WorldMapEffect::fadeBlackLayer(GameWorld& world) {
    if (blackLayer_) {
        // The other images return as the fade starts, so they show through the thinning black.
        blackLayer_->runAction(act::sequence(act::fadeTo(kFadeSeconds, 0), act::removeSelf()));
        world.gameMap->setOtherImageVisible(true);
    }
}

void WorldMapEffect::userPause() {
    if (PlayerSprite* avatar = heroAvatar()) {
        // The attack action is set before the pause, so that this is the pose in which the hero
        // freezes.
        avatar->setAttackAction();
        avatar->pauseAction();
    }
}

void WorldMapEffect::userunPause() {
    if (PlayerSprite* avatar = heroAvatar()) {
        avatar->resumeAction();
    }
}

}  // namespace velora
