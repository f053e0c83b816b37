#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class GameMap;
class State;
class Unit;
class UnitSprite;
struct DamagedData;

/// Is told that the player tapped a unit, or the map's touch marker for the open map.
class SpriteTouchListener {
public:
    virtual ~SpriteTouchListener() = default;
    virtual void spriteTouched(Unit* unit) = 0;
};

/// What a unit asks of the world that holds it.
class AddSpriteListener {
public:
    /// The map's container for units and the effects among them.
    static constexpr int kUnitContainer = 3;

    virtual ~AddSpriteListener() = default;

    /// Puts a unit on the map, and with `inView` also among the units that can be looked up.
    virtual void addSp(Unit* unit, bool unused, bool inView, int container) = 0;
    virtual void addDamageNum(const DamagedData& damage, engine::Point position) = 0;
    virtual void removeSp(Unit* unit) = 0;
    /// Moves the unit and sorts it by its new depth.
    virtual void setPosition(Unit* unit, engine::Point position) = 0;
    virtual Unit* getSpFromId(uint64_t unitId) const = 0;
    virtual void createFlySkill(Unit* from, Unit* to, int32_t skillId, uint32_t flyEffect, uint32_t fireSound,
                                uint32_t finishEffect, uint32_t finishSound, uint32_t direction) = 0;
    virtual void doInteract(Unit* actor, Unit* target) = 0;
};

/// The game world or a scripted mini world, as the units that decide for themselves see it.
class UnitWorld : public AddSpriteListener {
public:
    virtual bool isMiniWorld() const { return false; }
    /// The units in view; the hero is the first.
    virtual const std::vector<engine::Ref<Unit>>& getAllSprite() const = 0;
    virtual GameMap* getGameMap() const = 0;
    /// Queues a packet of an `ActPack::Kind` on the unit and sets its speed.
    virtual void addMove(Unit* unit, int8_t kind, engine::Point point, int16_t direction, int16_t speed,
                         int32_t angle) = 0;
    /// Shows a skill's impact on a unit.
    virtual void spSkilledAnimi(uint64_t attackerId, uint64_t targetId, uint32_t skillId, uint16_t sound,
                                uint16_t effect, uint32_t direction) = 0;
};

/// A display of one unit's buffs.
class BufferListner {
public:
    virtual ~BufferListner() = default;
    virtual void initBuffer(const std::vector<State*>& states) = 0;
    virtual void addBuffer(State* state) = 0;
    virtual void removeBuffer(uint64_t stateId) = 0;
};

/// The joystick, to which the map's touch marker passes its touches.
class TouchWheelListener {
public:
    enum Phase : int8_t { kBegan = 0, kMoved = 1, kEnded = 2 };

    virtual ~TouchWheelListener() = default;
    /// Tells whether the touch is the joystick's.
    virtual bool onWheelActive(int8_t phase, const engine::Point& location, bool fromMap) = 0;
    virtual bool isActive() const = 0;
    /// Lets go of the knob.
    virtual void setMoveStop(bool flag) = 0;
};

}  // namespace velora
