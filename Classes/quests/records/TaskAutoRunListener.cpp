/*
 * Finishes an automatic walk: it checks that the hero has arrived, deals with the task's target,
 * then reports the task to the store as no longer running. A walk that ended too far away returns
 * false before anything is touched, so the store still has its current task.
 */
#include "Classes/quests/records/TaskAutoRunListener.h"

#include <cmath>

#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/hero/User.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/WorldMapWrap.h"

namespace velora {
namespace {

constexpr float kNearTiles = 4;

// Measures each axis on its own, limits included, so the area is a square: 4 tiles off both ways
// is near, 5 tiles off one way is not.
bool isNearBy(engine::Point first, engine::Point second) {
    return std::abs(first.x - second.x) <= kNearTiles && std::abs(first.y - second.y) <= kNearTiles;
}

void meet(GameWorld& world, Unit& target, TaskData& task) {
    const uint8_t npcAction = task.npcAction;
    world.user->setAim(&target);
    world.user->autoSelectTarget = false;
    const bool isNpc = EntityId::isType(target.getUnitId(), EntityId::kNpc);
    if (isNpc && npcAction == TaskData::kSelectNpc) {
        world.doOk(false, false);
    } else if (isNpc && npcAction == TaskData::kOpenNpcMenu) {
        // The run and the big map are closed before the menu opens.
        world.user->cancelAutoRun();
        WorldMapWrap::closeCurBigMapUI();
        if (const auto* npc = dynamic_cast<const Npc*>(&target)) {
            NpcMenu::openFor(*npc);
        }
    } else if (EntityId::isType(target.getUnitId(), EntityId::kMaterial)) {
        world.startGatherAI(&task);
    }
}

}  // namespace

bool TaskAutoRunListener::autoRunFinishCallback(void*) {
    GameWorld* world = GameWorld::current();
    const engine::Weak<TaskData> task = store_.getCurAutoRunTask();
    if (world == nullptr || !world->user || !task) {
        return false;
    }
    const TaskAutoPathingData& walk = task->autoPathing;
    // A task without a walk has no meaningful coordinates, so the distance check is skipped for
    // it.
    if (walk.enabled && !isNearBy({walk.x, walk.y}, tiles::at(world->user->getPosition()))) {
        return false;
    }
    // With no target id, or no such unit in the world, nothing is met, yet the run still counts as
    // finished.
    if (Unit* target = walk.targetTemplateId != 0 ? world->getSpFromTemId(walk.targetTemplateId) : nullptr) {
        meet(*world, *target, *task);
    }
    store_.updateCurAutoRunTask(task, TaskChangedData::kRemoved);
    return true;
}

}  // namespace velora
