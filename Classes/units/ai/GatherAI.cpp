#include "Classes/units/ai/GatherAI.h"

#include <algorithm>

#include "Classes/player/hero/User.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

constexpr uint32_t kSearchRange = 640;
constexpr float kPauseAfterGathering = 2.5f;

}  // namespace

void GatherAI::update(float dt) {
    GameWorld* world = GameWorld::current();
    const User* hero = world ? world->user.get() : nullptr;
    // A gathering that began when a walk to the material ended pauses the search as one begun here does. Without the
    // pause the next search comes in the frame after the gathering, while the material that the server is about to
    // take away is still there, and the hero gathers it again.
    if (hero && hero->getGatherTime() > 0) {
        delay_ = std::max(delay_, hero->getGatherTime() + kPauseAfterGathering);
    }
    if (delay_ > 0) {
        delay_ -= dt;
        return;
    }
    // A run walks its own route; while packets of it are left, the hero is on its way somewhere and is left to it.
    const FollowTarget* run = hero ? hero->getAutoRun() : nullptr;
    if (!hero || hero->getDead() || (run && !run->roots.empty()) || hero->getGatherTime() > 0) {
        return;
    }
    if (!hero->getAim()) {
        if (!world->changeTargetToNearMaterial(kSearchRange)) {
            world->stopGatherAI();
        }
    } else if (hero->getAim()->getUnitType() == EntityId::kMaterial) {
        world->doOk(false, false);
        delay_ = hero->getGatherTime() + kPauseAfterGathering;
    }
}

}  // namespace velora
