#pragma once

#include <cstdint>

namespace velora {

class Fast;
class SkillFast;
class Unit;

/// Is told whom the hero aims at.
class TargetListner {
public:
    virtual ~TargetListner() = default;
    virtual void addTarget(Unit* unit) = 0;
    virtual void removeTarget() = 0;
};

/// Is told when one of the hero's shortcut slots is replaced.
class FastChangeListner {
public:
    virtual ~FastChangeListner() = default;
    /// `fast` may be null for an emptied slot.
    virtual void fastChanged(Fast* fast, uint8_t index) = 0;
};

/// Is told once, by both calls in turn, that the run which it asked for has ended. `target` is its own value.
class AutoRunListener {
public:
    virtual ~AutoRunListener() = default;
    virtual bool autoRunFinishCallback(void* target) = 0;
    virtual bool autoRunFinishCallbackUIID(void* /*target*/, int /*uiId*/) { return true; }
};

/// Is told that the staging of a skill over the whole map is over.
class WorldMapEffectListener {
public:
    virtual ~WorldMapEffectListener() = default;
    virtual void worldMapEffectCallback(SkillFast* skill) = 0;
};

/// The user of a skill, as the scripts that describe skills see it.
class LuaApiWrapper_Caster {
public:
    virtual ~LuaApiWrapper_Caster() = default;
    /// `who` is "self" for the caster.
    virtual bool HasBuff(const char* who, uint32_t stateId) const = 0;
};

}  // namespace velora
