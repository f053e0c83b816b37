#include "Classes/units/ai/GatherAI.h"

#include <algorithm>

#include "Classes/player/hero/User.h"
#include "Classes/quests/records/TaskData.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

constexpr uint32_t kSearchRange = 640;
constexpr float kPauseAfterGathering = 2.5f;

}  // namespace

GatherAI::GatherAI(TaskData* task) : forTask_(task != nullptr), task_(task) {}

void GatherAI::update(float dt) {
    GameWorld* world = GameWorld::current();
    const User* hero = world ? world->user.get() : nullptr;
    // One that a task's walk began ends once that task is no longer under way: its record goes when it is handed in
    // or given up, and its state changes once its targets are met. This departs from the rule that a gathering ends
    // only when nothing is left in reach: a herb grows again where it was, so the hero went on gathering it for a task
    // that was done, and the bar of a gathering came back over the hand-in and every window after it.
    if (world && forTask_ && (!task_ || task_->taskState != TaskData::kUnderWay)) {
        world->stopGatherAI();
        return;
    }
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
