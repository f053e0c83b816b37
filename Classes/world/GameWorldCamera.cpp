/*
 * Steers the camera through one CameraFocusData, made on first request; until then following,
 * focusing and shaking have no effect. A focus set by cameraFocusFollowTarget is carried on by
 * doCameraFollow.
 */
#include "Classes/player/hero/User.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CameraFocusData.h"

namespace velora {
namespace {

constexpr int kDefaultShake = 20;

}  // namespace

CameraFocusData* GameWorld::createCameraFoucusData() {
    if (!cameraFocus_) {
        cameraFocus_ = std::make_unique<CameraFocusData>(gameMap);
    }
    return cameraFocus_.get();
}

void GameWorld::doCameraFollow(float seconds) {
    // Cleared first, so a call that moves nothing does not keep the last answer.
    cameraMoved_ = false;
    if (!cameraFocus_) {
        return;
    }
    if (autoCamera_) {
        cameraMoved_ = cameraFocus_->doCameraFollow(seconds);
    }
    // A focus runs out, and a zoom eases, also while the camera is held still.
    if (cameraAutoToUser_ && cameraFocus_->isDone(seconds) && cameraFocus_->getFocusUnit() != user) {
        cameraFocus_->setFocusUnit(user);
        cameraFocus_->setFollowSpeed(CameraFocusData::kDefaultFollowSpeed);
    }
}

void GameWorld::cameraFocusFollowTarget(Unit* unit, float speed, float seconds) {
    if (!cameraFocus_) {
        return;
    }
    setAutoCamera(true);
    // Only a focus on the hero asks for the automatic return; another target, or none, turns it
    // off.
    setIsCameraAutoToUser(unit && unit == user);
    if (unit) {
        cameraFocus_->setFocusUnit(unit);
    }
    if (speed > 0) {
        cameraFocus_->setFollowSpeed(speed);
    }
    cameraFocus_->setFocusTime(seconds);
    cameraFocus_->setNeedScale(false);
}

void GameWorld::cameraEarthQuick(float interval, int repeat, int strength) {
    // The scheduled call receives just a time, so the strength waits in this field. A strength of
    // 0 means 20.
    shakeStrength_ = strength != 0 ? strength : kDefaultShake;
    schedule(&GameWorld::cameraShakeCall, interval, repeat);
}

void GameWorld::cameraShakeCall(float) {
    if (cameraFocus_) {
        cameraFocus_->setEarthQuick(true, shakeStrength_);
    }
}

}  // namespace velora
