/*
 * Steers the camera of one map from frame to frame. A target point, taken from the focused unit or
 * set directly, is held within the map, and doCameraFollow moves the map's real camera towards it,
 * adding the shake of that frame. isDone is the second call of a frame: it runs the zoom around
 * the camera point that doCameraFollow left and counts the focus time down.
 */
#include "Classes/world/map/CameraFocusData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Classes/app/config/ConfigParameter.h"
#include "Classes/units/Unit.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

/// The camera aims at a unit's body, not at its feet.
constexpr float kAimHeight = 50;
/// From this far away the camera arrives in one frame.
constexpr float kJumpDistance = 500;
constexpr float kMaxScale = 1.2f;
constexpr double kZoomInSeconds = 0.25;
constexpr double kZoomOutSeconds = 0.5;
constexpr float kShakeAtRest = 0.05f;

// Keeps a view's middle half a view from both edges: with a view of 800 on a map of 2000, 1900
// becomes 1600 and 100 becomes 400.
float keepInside(float centre, float view, float map) {
    const float half = std::trunc(view) * 0.5f;
    return centre + half > map ? map - half : std::max(centre, half);
}

}  // namespace

CameraFocusData::CameraFocusData(GameMap* map) : map_(map), viewSize_(engine::Director::instance().getWinSize()) {}

void CameraFocusData::setFocusUnit(Unit* unit) {
    focusUnit_ = unit;
}

void CameraFocusData::setFollowFocuse(Unit* unit, float seconds) {
    setFocusUnit(unit);
    setFocusTime(seconds);
}

void CameraFocusData::setCameraFollow(float x, float y) {
    if (map_) {
        followPoint_ = {keepInside(x, viewSize_.width, map_->getMapWidth()),
                        keepInside(y, viewSize_.height, map_->getMapHeight())};
    }
}

bool CameraFocusData::doCameraFollow(float dt) {
    if (!map_) {
        return false;
    }
    if (const Unit* unit = getFocusUnit()) {
        setCameraFollow(unit->getPositionX(), unit->getPositionY() - kAimHeight);
    }
    // Read back from the map each frame, since the map clamps what it is given and others can move
    // its camera too.
    cameraPoint_ = map_->getCameraMiddle();
    const engine::Point way = followPoint_ - cameraPoint_;
    // The shake has to be exactly zero here, which doEarthQuick makes it once both parts are small
    // enough; until then the frames go on even at the target.
    if (std::abs(way.x) < 1 && std::abs(way.y) < 1 && shake_ == engine::Point()) {
        return false;
    }

    const float distance = std::hypot(way.x, way.y);
    // The square makes a distant camera hurry: with 100 pixels to go and dt 0.02, the least speed
    // gives 3 pixels but the square gives 20. Close to the target the least speed takes over, so
    // the camera does arrive.
    const float step = std::max(getFollowSpeed() * dt, distance * distance / kJumpDistance);
    cameraPoint_ = step >= distance ? followPoint_ : cameraPoint_ + way * (step / distance);
    // The shake is added only to what the map gets; cameraPoint_ stays without it, so the zoom is
    // centred on the calm point.
    map_->setCamera(cameraPoint_ + shake_);
    doEarthQuick();
    return true;
}

bool CameraFocusData::isDone(float dt) {
    doScale(dt);
    if (focusTime_ <= 0) {
        focusTime_ = 0;
        return true;
    }
    // The frame that uses up the time still answers false; with 0.03 left and dt 0.02, the third
    // call is the first to answer true.
    focusTime_ -= dt;
    return false;
}

void CameraFocusData::doScale(float dt) {
    if (!map_ || (!needScale_ && scale_ == 1)) {
        return;
    }
    const double range = kMaxScale - 1.0;
    if (needScale_) {
        scale_ = std::min(kMaxScale, static_cast<float>(scale_ + dt * range / kZoomInSeconds));
        // Reaching the full scale clears the request, so the next frame starts zooming out without
        // another call.
        needScale_ = scale_ < kMaxScale;
    } else {
        scale_ = std::max(1.f, static_cast<float>(scale_ - dt * range / kZoomOutSeconds));
    }
    map_->scaleMap(scale_, cameraPoint_);
}

void CameraFocusData::setEarthQuick(bool, int distance) {
    // A random direction with a fixed length; a new shake replaces one that is still fading.
    const float angle = vl::getRandomI(0, 360) * std::numbers::pi_v<float> / 180;
    const float reach = distance != 0 ? static_cast<float>(distance) : ConfigParameter::getInstance()->getVibrateDis();
    shake_ = engine::Point(std::cos(angle), std::sin(angle)) * reach;
    engine::log("------");
}

void CameraFocusData::doEarthQuick() {
    if (std::abs(shake_.x) <= kShakeAtRest && std::abs(shake_.y) <= kShakeAtRest) {
        shake_ = {};
    } else {
        // The minus sign throws the camera to the opposite side each frame, while the damping
        // factor changes how far.
        shake_ = shake_ * -ConfigParameter::getInstance()->getVirateDamping();
    }
}

}  // namespace velora
