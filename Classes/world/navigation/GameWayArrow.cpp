/*
 * Shows the player the way with a pair of sprites that are made once and hidden between uses. A
 * call to setArrows stores the target and starts the blinking; from then on the frame update turns
 * the pointing arrow until the hero is near enough, which starts the countdown to hiding. Each way
 * of ending this goes through slowCameraBack, which resets the shared state but for the target, so
 * that a later call can use it again.
 */
#include "Classes/world/navigation/GameWayArrow.h"

#include "Classes/app/media/SoundController.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/motion/Tiles.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kFlashingPicture = "ui_edit/res/big_picture/a13.png";
constexpr const char* kPointingPicture = "ui_edit/res/big_picture/a12.png";
constexpr float kFlashingOffset = 120;
constexpr float kAboveMiddle = 200;

constexpr Sound kBlinkSound{62};
constexpr int kBlinksWithSound = 3;
constexpr float kArrivalRange = 32;
constexpr float kLingerSeconds = 2;

}  // namespace

GameWayArrow* GameWayArrow::GetInstance() {
    // Its arrows with it, as they last as long.
    static GameWayArrow* const instance = engine::Object::forTheProcess([] {
        auto* arrows = new GameWayArrow;
        arrows->init();
        return arrows;
    });
    return instance;
}

GameWayArrow* GameWayArrow::create() {
    GetInstance()->init();
    return GetInstance();
}

bool GameWayArrow::init() {
    // An arrow whose picture failed to load stays null and is tried again at the next call, while
    // one that exists is kept, so repeated calls add no second copy.
    flashing_ = flashing_ ? flashing_ : addArrow(kFlashingPicture, kFlashingOffset);
    pointing_ = pointing_ ? pointing_ : addArrow(kPointingPicture, 0);
    return true;
}

engine::Sprite* GameWayArrow::addArrow(const char* picture, float offset) {
    engine::Sprite* arrow = engine::Sprite::create(picture);
    if (arrow) {
        const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
        arrow->setPosition(screen.width / 2 + offset, screen.height / 2 + kAboveMiddle);
        arrow->setVisible(false);
        addChild(arrow);
    }
    return arrow;
}

void GameWayArrow::onEnter() {
    MenuController::onEnter();
    scheduleUpdate();
    slowCameraBack();
}

void GameWayArrow::onExit() {
    slowCameraBack();
    MenuController::onExit();
}

void GameWayArrow::setArrows(engine::Point target, bool timed, float seconds) {
    init();
    if (!flashing_ || !pointing_) {
        return;
    }
    if (target.x != 0 && target.y != 0) {
        target_ = target;
    }
    // Clears what an earlier call left running, or a second endless blink would be added to the
    // first and the count of sounds would not start again.
    slowCameraBack();
    active_ = true;
    setChildrenVisible(true);
    flashing_->runAction(act::repeatForever(act::sequence(act::call([this] { goBack(); }), act::blink(1, 1))));
    if (timed) {
        hideAfter(seconds);
    }
}

void GameWayArrow::setArrowsHide() {
    hideAfter(kLingerSeconds);
}

void GameWayArrow::hideAfter(float seconds) {
    // Runs on this node and not on the blinking arrow, so that stopping the arrow's actions does
    // not cancel a countdown.
    runAction(act::sequence(act::delay(seconds), act::call(this, &GameWayArrow::slowCameraBack)));
}

void GameWayArrow::slowCameraBack() {
    if (flashing_) {
        flashing_->stopAllActions();
    }
    setChildrenVisible(false);
    active_ = false;
    blinks_ = 0;
}

void GameWayArrow::goBack() {
    // Called at the start of each blink: counts 1 to 3 play the sound, and from 4 on it is silent
    // until slowCameraBack resets the count.
    if (++blinks_ <= kBlinksWithSound) {
        playSound(kBlinkSound);
    }
}

void GameWayArrow::PointToAngle() {
    const User* hero = User::getInstance();
    if (!active_ || !hero) {
        return;
    }
    if (hero->getPosition().distanceTo(target_) <= kArrivalRange) {
        setArrowsHide();
    } else {
        pointing_->setRotation(-tiles::heading(hero->getPosition(), target_));
    }
}

}  // namespace velora
