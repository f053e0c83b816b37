/*
 * Runs three kinds of story step: a unit's walk, a camera pan and a map change behind a black
 * fade. Each node starts its work in init or in the constructor and is then polled by update until
 * it calls setFinish. The walk and the camera read their data through getStoryEvent, while the map
 * change copies what its destructor needs. It takes the units off the map at the start, and either
 * update or the destructor returns them through putUnitsBack.
 */
#include "Classes/story/nodes/SFMoveTo.h"

#include <cmath>

#include "Classes/app/GameScene.h"
#include "Classes/battle/effects/SkillElement.h"
#include "Classes/battle/effects/SpecialSkillEffects.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/hero/User.h"
#include "Classes/story/records/StoryEvents.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "ui/controls/UIContainer.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

// Tile coordinates become map coordinates by a shift of 5: tile 3 gives 96, the tile's first edge
// and not its middle.
constexpr int kTileShift = 5;
constexpr float kUnitLift = 100;
constexpr int kUnitContainer = 3;
constexpr uint8_t kBlack = 0;
const engine::Point kNoTarget{-1, -1};

}  // namespace

// Walking

SFMoveTo* SFMoveTo::createSFMoveTo(GameWorld* world) {
    auto* node = new SFMoveTo;
    node->world_ = world;
    return node;
}

bool SFMoveTo::init() {
    auto* event = dynamic_cast<SEMoveTo*>(getStoryEvent());
    if (!event || !world_) {
        setFinish();
        return true;
    }
    isPlayer_ = world_->user && EntityId::equalsId(event->getTargetUnitId(), world_->user->getUnitId());
    if (!isPlayer_) {
        unit_ = world_->findUnit<UnitSprite>(event->getTargetUnitId());
        if (!unit_) {
            setFinish();
            return true;
        }
    }
    initMove();
    return StoryFactory::init();
}

void SFMoveTo::initMove() {
    auto* event = dynamic_cast<SEMoveTo*>(getStoryEvent());
    const engine::Point target(event->getTargetX() << kTileShift, event->getTargetY() << kTileShift);
    if (isPlayer_) {
        takeFullScreen();
        takeTouches();
        User* hero = world_->user;
        if (hero->getAutoRun()) {
            hero->cancelAutoRun();
        }
        std::unique_ptr<FollowTarget> route = world_->caculateAutoRun(hero->getPosition(), target, true);
        if (hero->getFollow()) {
            hero->cancelFollowAndSkill(true);
        }
        // The route goes in last, so none of the cancel calls above can drop it. An empty auto-run
        // is what update reads as the end of the walk.
        hero->setAutoRun(std::move(route));
    } else if (UnitSprite* unit = unit_; unit && !unit->isMoving()) {
        unit->doMoveTo(target);
    }
}

void SFMoveTo::update(float) {
    auto* event = dynamic_cast<SEMoveTo*>(getStoryEvent());
    if (!event) {
        return;
    }
    if (isPlayer_) {
        User* hero = world_->user;
        if (!hero || hero->getAutoRun()) {
            return;
        }
        hero->removeAim();
        hero->changeDir(event->getDirection());
        setFinish();
        return;
    }
    UnitSprite* unit = unit_;
    if (!unit || !world_->checkUnitExist(unit)) {
        setFinish();
        return;
    }
    if (unit->isMoving()) {
        return;
    }
    if (SpriteBase* avatar = unit->getRoleShow()) {
        avatar->changeDir(event->getDirection());
    }
    setFinish();
}

// The camera

SFCamera* SFCamera::createSFCamera(GameWorld* world) {
    auto* node = new SFCamera;
    node->world_ = world;
    return node;
}

bool SFCamera::init() {
    auto* event = dynamic_cast<SECamera*>(getStoryEvent());
    if (!event || !world_) {
        return true;  // the event stays unfinished
    }
    world_->setAutoCamera(false);
    speed_ = event->getMoveSpeed();
    follow_ = event->getFollowUnit();
    // Forgets where an earlier run of this reused node left the camera. An old value equal to the
    // present position would look like a stuck camera and could finish the pan in its first
    // update.
    lastCamera_ = kNoTarget;
    world_->setIsCameraAutoToUser(false);
    if (SUnit* unit = event->getTargetUnit()) {
        targetUnitId_ = unit->getUnitId();
    } else {
        target_ = {event->getTargetX(), event->getTargetY()};
        targetUnitId_ = 0;
    }
    if (speed_ <= 0) {
        if (world_->getGameMap()) {
            world_->getGameMap()->setCamera(getTargetPoint());
        }
        setFinish();
        return true;
    }
    return StoryFactory::init();
}

// Has a side effect: when the unit is gone it finishes the step before it returns kNoTarget, so
// update only has to leave.
engine::Point SFCamera::getTargetPoint() {
    if (targetUnitId_ == 0) {
        return target_;
    }
    if (Unit* unit = world_ ? world_->getSpFromId(targetUnitId_) : nullptr) {
        // The aim is 100 above the unit's position, with y counted downward: a unit at y 500 gives
        // 400.
        return {unit->getPositionX(), unit->getPositionY() - 100};
    }
    setFinish();
    return kNoTarget;
}

// Returns radians despite its name, as std::cos and std::sin need them. The y difference is
// negated here and the sine is negated in update; the two cancel, so a lower target moves the
// camera down. Change both or neither.
float SFCamera::fixDegree(engine::Point from, engine::Point to) {
    const float degrees = vl::Math::toDegree(vl::Math::getDegree(to.x - from.x, -(to.y - from.y)));
    return degrees * static_cast<float>(vl::Math::kPi) / 180;
}

void SFCamera::update(float) {
    GameMap* map = world_ ? world_->getGameMap() : nullptr;
    if (!map) {
        return;
    }
    const engine::Point target = getTargetPoint();
    if (target == kNoTarget) {
        return;
    }
    if (speed_ == 0) {
        map->setCamera(target);
        return;
    }
    const engine::Point will = map->getWillCamera(target);
    const engine::Point current = map->getMap()->getCurrentLayer()->getMapCamera();
    // While an event is attached, even a following camera may finish. Once it has none, it goes on
    // tracking its target and must not report an end again.
    const bool mayFinish = !follow_ || getStoryEvent();
    if (current != lastCamera_) {
        lastCamera_ = current;
    } else if (mayFinish) {
        setFinish();  // held by the map's edge
    }
    if (current == will) {
        if (mayFinish) {
            setFinish();
        }
        return;
    }
    // A step of speed_ along the heading, capped on each axis by itself. From (100, 100) to (103,
    // 104) at speed 10 the step is about (6, 8); both parts exceed the remaining 3 and 4, so the
    // camera lands on the target instead of swinging past it, and the exact comparison above can
    // succeed.
    const float angle = fixDegree(current, will);
    const float dx = std::cos(angle) * speed_;
    const float dy = -std::sin(angle) * speed_;
    engine::Point next(current.x + dx, current.y + dy);
    if (std::abs(dx) > std::abs(will.x - current.x)) {
        next.x = will.x;
    }
    if (std::abs(dy) > std::abs(will.y - current.y)) {
        next.y = will.y;
    }
    map->getMap()->locateCamera(next.x, next.y);
}

void SFCamera::setFinish() {
    StoryFactory::setFinish();
}

void SFCamera::releaseFactory() {
    if (!follow_) {
        StoryFactory::releaseFactory();
    }
}

// Changing the map without the loading scene

SFChangeMapNoLoad* SFChangeMapNoLoad::createChangeMapNoLoad(StoryEvent* event) {
    return new SFChangeMapNoLoad(dynamic_cast<SEChangeMapNoLoading*>(event));
}

SFChangeMapNoLoad::SFChangeMapNoLoad(SEChangeMapNoLoading* event) : event_(event) {
    takeFullScreen();
    panel_ = addPanel(kBlack);
    if (event_) {
        born_ = {static_cast<float>(event_->getBornX()), static_cast<float>(event_->getBornY())};
    }
    if (event_ && GameScene::getInstance()) {
        liftUnits();
    }
}

SFChangeMapNoLoad::~SFChangeMapNoLoad() {
    // Skipped or ended before the units came down: back where they stood, or, once the map has changed, where they
    // were going. The event may be gone by now, so only what was kept of it is used.
    if (player_) {
        // The phase leaves 0 in the same update that asks for the new map, so any other phase
        // means that the old positions no longer apply.
        const bool changed = phase_ != 0;
        putUnitsBack(changed ? born_ - playerOffset_ : heroStart_, changed ? born_ + monsterOffset_ : monsterStart_);
    }
}

void SFChangeMapNoLoad::liftUnits() {
    GameWorld* world = GameScene::getInstance()->getGameWorld();
    TopLayer* top = TopLayer::getInstance();
    if (!world || !top) {
        return;
    }
    const float scale = GameWorld::gameMapScale();
    const engine::Point camera(event_->getCameraX(), event_->getCameraY());
    User* hero = world->user;
    // Copied: the walk removes units.
    const std::vector<engine::Ref<Unit>> units = world->getAllSprite();
    for (auto each = units.rbegin(); each != units.rend(); ++each) {
        Unit* unit = *each;
        if (unit == hero) {
            continue;
        }
        auto* monster = dynamic_cast<SingleMonster*>(unit);
        if (monster && monster->getLoadNeedKeep() && monster->getParent()) {
            // Only the last one met, the nearest to the list's start, comes back; the others stay above the map.
            keptMonster_ = monster;
            monsterOffset_ = {std::trunc(monster->getPositionX() - camera.x),
                              std::trunc(monster->getPositionY() - camera.y)};
            monsterStart_ = monster->getPosition();
            const engine::Point point = monster->getParent()->convertToWorldSpace(monster->getPosition());
            monster->removeFromParent(false);
            monster->setPosition({point.x, point.y + monster->getMonsterH() * scale});
            // Off the map the unit no longer gets the map's scale from its parent, so it carries
            // the scale itself until putUnitsBack sets it to 1.
            monster->setScale(scale);
            top->addChild(monster);
        } else {
            world->removeSp(unit);
        }
    }
    if (!hero || !hero->getParent()) {
        return;
    }
    hero->forEachChild([](engine::Node* child) {
        if (dynamic_cast<SkillElement*>(child) && !dynamic_cast<SingleSpecialEffect*>(child)) {
            static_cast<SkillElement*>(child)->safeRemoveFromParent(false);
        }
    });
    hero->removeAim();
    hero->cancelAutoRun();
    hero->cancelFollowAndSkill(true);
    // Camera minus hero, the reverse of the monster's offset, so this one is subtracted from born_
    // and the other added. With the camera at (500, 400) and the hero at (460, 430) it is (40,
    // -30); a born point of (1000, 800) then puts the hero at (960, 830).
    playerOffset_ = {std::trunc(camera.x - hero->getPositionX()), std::trunc(camera.y - hero->getPositionY())};
    heroStart_ = hero->getPosition();
    const engine::Point point = hero->getParent()->convertToWorldSpace(hero->getPosition());
    // Marks the units as lifted. The destructor acts only while this is set, so the position and
    // offset above must be stored first.
    player_ = hero;
    hero->removeFromParent(false);
    hero->setScale(scale);
    hero->setPosition({point.x, point.y + scale * kUnitLift});
    top->addChild(hero);
}

void SFChangeMapNoLoad::update(float seconds) {
    // Shows the time reached by the previous update: 0.5 of 1 second gives 127.
    panel_->setOpacity(static_cast<uint8_t>(static_cast<unsigned>(duration_ > 0 ? elapsed_ * 255 / duration_ : 255)));
    GameWorld* world = GameScene::getInstance() ? GameScene::getInstance()->getGameWorld() : nullptr;
    if (phase_ == 0) {
        elapsed_ += seconds;
        if (elapsed_ >= duration_) {
            // Without the cap 1.02 seconds would give 260, which wraps to 4 in a uint8_t and would
            // make the panel nearly clear at the darkest moment.
            elapsed_ = duration_;
            phase_ = 1;
            if (world && event_) {
                // The script's scene id names the scene to load, its map id the scene's id within it.
                world->changeMapNoLoading(event_->getSceneId(), event_->getMapId(), event_->getBornX(),
                                          event_->getBornY(), event_->getEffectId(), event_->getMusicBG());
                if (keptMonster_ && world->getGameMap()) {
                    world->getGameMap()->setCamera(
                        {static_cast<float>(event_->getBornX()), static_cast<float>(event_->getBornY())});
                }
            }
        }
    } else if (phase_ == 1) {
        // One update at full black. Its seconds are not counted, so a long frame spent on changing
        // the map does not shorten the fade back.
        phase_ = 2;
        elapsed_ = duration_;
    } else if (phase_ == 2) {
        elapsed_ -= seconds;
        if (elapsed_ <= 0) {
            if (world) {
                world->createCameraFoucusData();
            }
            putUnitsBack(born_ - playerOffset_, born_ + monsterOffset_);
            // A negative time must not reach the cast to unsigned if another update follows.
            elapsed_ = 0;
            setFinish();
        }
    }
}

void SFChangeMapNoLoad::putUnitsBack(engine::Point heroAt, engine::Point monsterAt) {
    GameWorld* world = GameScene::getInstance() ? GameScene::getInstance()->getGameWorld() : nullptr;
    GameMap* map = world ? world->getGameMap() : nullptr;
    if (!world || !world->user || !map) {
        return;
    }
    if (keptMonster_) {
        // Taken off the top layer before the check, so that a monster the world no longer knows
        // does not stay on the screen.
        keptMonster_->removeFromParent(false);
        // The end of a story takes its monsters out of the world; such a one is not brought back.
        if (world->checkUnitExist(keptMonster_)) {
            keptMonster_->setPosition(monsterAt);
            keptMonster_->setScale(1);
            map->addSprite(keptMonster_, kUnitContainer);
        }
        keptMonster_.reset();
    }
    User* hero = world->user;
    hero->removeFromParent(false);
    hero->setPosition(heroAt);
    hero->setScale(1);
    map->addSprite(hero, kUnitContainer);
    // Tells the destructor that nothing is left to put back.
    player_.reset();
}

}  // namespace velora
