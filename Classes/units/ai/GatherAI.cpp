#include "Classes/units/ai/GatherAI.h"

#include "Classes/player/hero/User.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

constexpr uint32_t kSearchRange = 640;
constexpr float kPauseAfterGathering = 2.5f;

}  // namespace

void GatherAI::update(float dt) {
    if (delay_ > 0) {
        delay_ -= dt;
        return;
    }
    GameWorld* world = GameWorld::current();
    const User* hero = world ? world->user.get() : nullptr;
    if (!hero || hero->getDead() || (hero->getAutoRun() && !hero->getActList().empty()) || hero->getGatherTime() > 0) {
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
