// How the hero walks by itself: after a unit, or along an automatic run.

#include "Classes/app/MainController.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/motion/Paths.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/WorldMapWrap.h"

namespace velora {
namespace {

// Only these kinds have a point to walk to. commandListProcess takes an entry of another kind off
// the route at once.
bool isWaypoint(const ActPack& pack) {
    return pack.kind == ActPack::kMove || pack.kind == ActPack::kStopAtEnd || pack.kind == ActPack::kReaimedMove;
}

bool canInteractWith(const Unit* unit) {
    return unit && (unit->getUnitType() == EntityId::kMaterial || unit->getUnitType() == EntityId::kNpc ||
                    unit->getUnitType() == EntityId::kPlayer);
}

}  // namespace

// Ends an automatic run and any earlier follow first, so that the hero has one reason to walk at a
// time. Null just ends them and leaves isLocked_ as it was.
void User::setFollow(std::unique_ptr<FollowTarget> follow) {
    cancelAutoRun();
    cancelFollowAndSkill(false);
    follow_ = std::move(follow);
    if (follow_) {
        isLocked_ = true;
    }
}

bool User::cancelFollow() {
    if (!follow_) {
        return false;
    }
    stopMoving();
    follow_.reset();
    return true;
}

// Without a follow to end, the skill and the channel are cancelled only if force is set.
void User::cancelFollowAndSkill(bool force) {
    if (cancelFollow() || force) {
        cancelSkill();
        cancelChannel();
    }
}

// Needs follow_ to be set, because it is used without a test. Until the follow reports arrival the
// hero keeps approaching; then it stops and either uses the follow's skill or interacts with its
// aim.
void User::doFollowTarget() {
    if (getDead()) {
        cancelFollowAndSkill(false);
        return;
    }
    if (getSkilling()) {
        return;
    }
    if (!follow_->doFollowTarget(this)) {
        approachTarget();
        return;
    }
    stopMoving();
    // Cleared before the skill is used, because useSkillOnArrival may drop follow_ altogether.
    follow_->removeAllRoots();
    if (SkillFast* skill = follow_->getSkillFast()) {
        useSkillOnArrival(*skill);
    } else if (addSpriteListener_ && canInteractWith(getAim())) {
        addSpriteListener_->doInteract(this, getAim());
    }
}

void User::approachTarget() {
    // A new way is planned only when astarTimer has run out; until then the points left from the
    // last plan are walked. A free line needs a route of just one point.
    if (follow_->astarTimer <= 0) {
        const engine::Point there = follow_->getTarget()->getPosition();
        if (paths::isLineFree(getPosition(), there)) {
            follow_->roots = {FollowTarget::createMove(there, getPosition(), there)};
            follow_->astarTimer = FollowTarget::kReplanInterval;
        } else {
            follow_->isNeedAStar(tiles::whole(getPosition()));
        }
    }
    commandListProcess(follow_->roots, 0);
}

// Ends the follow if the hero cannot attack or its aim is no living sprite. After the cast,
// kSkillForbidden ends it, and kSkillRefused ends it unless this is the normal attack. Other
// failures keep it, so that the next arrival tries again.
void User::useSkillOnArrival(SkillFast& skill) {
    const auto* target = dynamic_cast<const UnitSprite*>(getAim());
    if (!getPlayerSprite()->isCanAttack() || !target || !target->isSprite() || target->getDead()) {
        cancelFollowAndSkill(false);
        return;
    }
    setDirectionToTarget();
    const bool normalAttack = isNormalAttack(skill);
    const uint8_t result = doSkillFast(&skill);
    if (result == kSkillUsed && follow_) {
        follow_->astarTimer = 0;
        if (normalAttack) {
            return;
        }
        // Against an enemy the normal attack takes over after another skill, so the fight goes on
        // under the same follow.
        if (auto* next = dynamic_cast<SkillFast*>(getFast(kNormalAttackSlot)); next && target->isEnemy()) {
            follow_->setSkillFast(next);
        } else {
            cancelFollowAndSkill(false);
        }
    } else if (result == kSkillForbidden || (result == kSkillRefused && !normalAttack)) {
        cancelFollowAndSkill(false);
    }
}

void User::setAutoRun(std::unique_ptr<FollowTarget> run) {
    cancelFollowAndSkill(false);
    // Replacing one run with another does not halt the hero; taking the run away does.
    if (autoRun_ && !run) {
        stopMoving();
    }
    autoRun_ = std::move(run);
}

void User::cancelAutoRun() {
    // Read before the id is cleared. A map id without autoRun_ belongs to a run that has no route
    // yet, and the world map then gets runEnded instead of cancelAutoMove.
    const bool waitedForItsWay = autoRunMapId_ != 0;
    setAutoRunMapId(0);
    MainController::userData->getTaskData()->setCurAutoRunTask(nullptr);
    if (autoRun_) {
        stopMoving();
        autoRun_.reset();
        WorldMapWrap::cancelAutoMove();
    } else if (waitedForItsWay) {
        WorldMapWrap::runEnded();
    }
}

void User::setAutoRunMapId(uint16_t mapId) {
    if (std::exchange(autoRunMapId_, mapId) != mapId) {
        refreshShowTip();
    }
}

void User::setAutoRunTarget(uint16_t mapId, uint16_t x, uint16_t y) {
    setAutoRunMapId(mapId);
    autoRunX_ = x;
    autoRunY_ = y;
}

void User::setAutoRunTargetLiser(AutoRunListener* listener, void* data, int uiId) {
    autoRunListener_ = listener;
    autoRunData_ = data;
    autoRunUIID_ = uiId;
}

void User::autoMoveEnd() {
    // Taken first, so that a run which the listener starts keeps its own listener.
    const engine::Weak<AutoRunListener> listener = std::exchange(autoRunListener_, nullptr);
    if (!listener) {
        return;
    }
    void* const data = std::exchange(autoRunData_, nullptr);
    const int uiId = autoRunUIID_;
    listener->autoRunFinishCallback(data);
    // The listener is held weakly and the first callback may have destroyed it, so it is tested
    // again.
    if (listener) {
        listener->autoRunFinishCallbackUIID(data, uiId);
    }
}

// Heads for the front point, or drops it if it is reached and goes on with the next. arriveRange
// counts only for the last point: with a range of 3, a last point at distance 2 is reached, while
// an earlier one at distance 2 is still walked to.
void User::commandListProcess(ActQueue& route, float arriveRange) {
    setMoveToX(kNoMoveTo);
    setMoveToY(kNoMoveTo);
    if (route.empty()) {
        finishRoute();
        return;
    }
    // A copy, since pop_front below destroys the entry while its kind is still needed.
    const ActPack pack = route.front();
    const float allowed = route.size() == 1 ? arriveRange : 0;
    if (isWaypoint(pack) && static_cast<float>(tiles::wholeDistance(getPosition(), pack.point)) > allowed) {
        const float heading = fixDegree(getPosition(), pack.point);
        const int16_t direction = getDirFromDegree(static_cast<int>(heading));
        setMoveData(direction, true, heading);
        changeDir(direction);
        setMoveToX(pack.point.x);
        setMoveToY(pack.point.y);
        return;
    }

    route.pop_front();
    if (!route.empty()) {
        // After an attack entry, the rest of the route waits for the next call.
        if (pack.kind != ActPack::kAttack) {
            commandListProcess(route, 0);
        }
    } else if (isWaypoint(pack)) {
        stopMoving();
        autoMoveEnd();
    }
}

// Decides what an empty route means. A run towards a quest's NPC menu is kept until the hero is
// within 1 of the stored point and the NPC is found, so later calls try again. A run without such
// a task is cancelled.
void User::finishRoute() {
    if (isSendChangeMap_) {
        return;
    }
    if (autoRun_ && !autoRun_->mapChangeChecked && checkMapChange(true)) {
        autoRun_->mapChangeChecked = true;
        return;
    }
    const TaskData* task = MainController::userData->getTaskData()->getCurAutoRunTask();
    if (!task || task->npcAction != TaskData::kOpenNpcMenu) {
        cancelAutoRun();
        return;
    }
    if (tiles::isWithin(getCurrentPoint(), {task->autoPathing.x, task->autoPathing.y}, 1)) {
        meetQuestNpc(task->autoPathing.targetTemplateId);
    }
}

void User::meetQuestNpc(uint32_t templateId) {
    const GameWorld* world = GameWorld::current();
    if ([[maybe_unused]] const auto* npc = world ? dynamic_cast<Npc*>(world->getSpFromTemId(templateId)) : nullptr) {
        // This also clears the current task, from which the template id was copied beforehand.
        cancelAutoRun();
        WorldMapWrap::closeCurBigMapUI();
        NpcMenu::openFor(*npc);
    }
}

void User::actProcess() {
    if (!actList_.empty()) {
        Player::actProcess();
    }
}

// A map id that is still set counts as moving, even while the hero stands.
bool User::isMoving() const {
    return autoRunMapId_ != 0 || getPlayerSprite()->isMoveAction() || Player::isMoving();
}

}  // namespace velora
