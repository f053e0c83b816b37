/*
 * Turns a remembered walking order into a smoothed route on the next tick.
 */
#include "Classes/units/single/SinglePlayer.h"

#include "Classes/units/motion/FollowTarget.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {

void SinglePlayer::autoMoveTo(engine::Point point, int speed) {
    autoMoveTarget_ = point;
    // The server's speed is 16 bits without a sign; a unit's holds 15.
    setMoveSpeed(vl::clampTo<int16_t>(speed));
}

void SinglePlayer::actProcess() {
    // Taking the target also clears it, so one order builds one route, and walkRoute gets it
    // before the base's part of the tick.
    if (autoMoveTarget_ != engine::Point()) {
        doAutoMove(std::exchange(autoMoveTarget_, {}));
    }
    Player::actProcess();
}

void SinglePlayer::doAutoMove(engine::Point target) {
    ActQueue route;
    FollowTarget::createSmoothRoots(route, getPosition(), target);
    walkRoute(std::move(route));
}

}  // namespace velora
