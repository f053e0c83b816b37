#include "Classes/units/ai/GatherAI.h"

#include <algorithm>

#include "Classes/player/hero/User.h"
#include "Classes/quests/records/TaskData.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

constexpr uint32_t kSearchRange = 640;
constexpr float kPauseAfterGathering = 2.5f;
// How long a gathered material is held back for the server's word that it is taken. A server that refuses the
// gathering, or loses it, never says so; after this the material is gathered again, as it would be without the hold.
constexpr float kAnswerWait = 10;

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
        if (!gathering_) {
            gathering_ = dynamic_cast<InteractMetiral*>(hero->getAim());
        }
    } else if (gathering_) {
        // Only a gathering that ran to its end is one whose material the server takes away; one that a step broke off
        // is not.
        if (hero && hero->getIsFinishGather()) {
            unanswered_ = gathering_;
            unansweredFor_ = 0;
        }
        gathering_.reset();
    }
    if (unanswered_) {
        unansweredFor_ += dt;
        if (!awaitsTheWord()) {
            unanswered_.reset();
        }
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
        // The pause is not always enough: where the game's clock runs ahead of the server's, the material that was
        // just gathered is still there when it ends. Until the server takes it away it is not gathered again, or the
        // hero gathers once more for a task that the first gathering has done, and that bar stands over its hand-in.
        if (hero->getAim() == unanswered_.get()) {
            return;
        }
        world->doOk(false, false);
        delay_ = hero->getGatherTime() + kPauseAfterGathering;
    }
}

bool GatherAI::awaitsTheWord() const {
    return unanswered_ && unanswered_->isInteract() && unansweredFor_ <= kAnswerWait;
}

bool GatherAI::awaitsTheServer() const {
    const GameWorld* world = GameWorld::current();
    const User* hero = world ? world->user.get() : nullptr;
    // A wait that has run out, or a word that has come, is let go in the next update; asked before it, the answer is
    // already the one that the update will give.
    return hero && !hero->isMoving() && awaitsTheWord();
}

}  // namespace velora
