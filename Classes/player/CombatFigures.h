/*
 * Holds a unit's combat figures as they arrive from the network and serves them to scripts and
 * windows through one interface of signed numbers. A sheet derived from the class here fills the
 * shared struct, calling its read methods at the points where its own message holds those runs.
 * The getters then only look at what was stored: the 16-bit figures pass through unchanged, the
 * 32-bit ones are limited on the way out. Before the first message the figures are 0.
 */
#pragma once

#include <cstdint>

#include "Classes/player/LuaUserAttrGetterInterface.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {

// The declaration is enough here, since the package is only passed by pointer.
class NetPackage;

/// The combat values that the hero's attribute sheet and a mercenary's share. Each sheet's body holds the two runs
/// `readRatings` and `readModifiers` whole, with its own fields around them.
struct CombatFigures {
    // The four basics are 16 bits wide, as `readBasics` takes them from the message. Widening one
    // here means changing its read as well.
    uint16_t strength = 0;
    uint16_t skill = 0;
    uint16_t speed = 0;
    uint16_t endurance = 0;
    // These three are filled by none of the read methods below, so the sheet that owns the struct
    // has to set them itself.
    uint32_t attackMin = 0;
    uint32_t attackMax = 0;
    uint32_t defense = 0;
    // From here to `darkDefense` the fields stand in the order of `readRatings`, which names each
    // one, so a field added here is not read until it is added there too.
    uint32_t deadliness = 0;
    uint32_t tenacity = 0;
    uint32_t dodge = 0;
    uint32_t accuracy = 0;
    uint32_t fireAttack = 0;
    uint32_t iceAttack = 0;
    uint32_t thunderAttack = 0;
    uint32_t lightAttack = 0;
    uint32_t darkAttack = 0;
    uint32_t fireDefense = 0;
    uint32_t iceDefense = 0;
    uint32_t thunderDefense = 0;
    uint32_t lightDefense = 0;
    uint32_t darkDefense = 0;
    // From here on the fields belong to `readModifiers`, in the same order.
    uint32_t deadlinessAddition = 0;
    uint32_t deadlinessRemission = 0;
    uint32_t commonAddition = 0;
    uint32_t commonRemission = 0;
    uint32_t pvpAddition = 0;
    uint32_t pvpRemission = 0;
    uint32_t addCritRate = 0;
    uint32_t decCritRate = 0;
    uint32_t addDodgeRate = 0;
    uint32_t decDodgeRate = 0;

    /// Strength, skill, speed and endurance.
    void readBasics(NetPackage* package);
    /// Deadliness to the dark defence.
    void readRatings(NetPackage* package);
    /// The deadliness addition to the dodge rate's decrease.
    void readModifiers(NetPackage* package);
};

/// An attribute sheet that scripts and the attribute windows read through its combat figures.
class CombatFiguresSheet : public LuaUserAttrGetterInterface {
public:
    // A `uint16_t` is at most 65535 and fits an `int32_t`, so the four basics need no limit.
    int32_t getAttr_Str() const override { return figures_.strength; }
    int32_t getAttr_Skill() const override { return figures_.skill; }
    int32_t getAttr_Speed() const override { return figures_.speed; }
    int32_t getAttr_Endurance() const override { return figures_.endurance; }
    // A sent 3000000000 comes out as 2147483647, where a plain cast would give -1294967296.
    int32_t getAttr_AtkMin() const override { return signed32(figures_.attackMin); }
    int32_t getAttr_AtkMax() const override { return signed32(figures_.attackMax); }
    int32_t getAttr_Defense() const override { return signed32(figures_.defense); }
    int32_t getAttr_Deadliness() const override { return signed32(figures_.deadliness); }
    int32_t getAttr_Tenacity() const override { return signed32(figures_.tenacity); }
    int32_t getAttr_Dodge() const override { return signed32(figures_.dodge); }
    int32_t getAttr_Accuracy() const override { return signed32(figures_.accuracy); }
    int32_t getAttr_FireAtk() const override { return signed32(figures_.fireAttack); }
    int32_t getAttr_IceAtk() const override { return signed32(figures_.iceAttack); }
    int32_t getAttr_ThunderAtk() const override { return signed32(figures_.thunderAttack); }
    int32_t getAttr_LightAtk() const override { return signed32(figures_.lightAttack); }
    int32_t getAttr_DarkAtk() const override { return signed32(figures_.darkAttack); }
    int32_t getAttr_FireDef() const override { return signed32(figures_.fireDefense); }
    int32_t getAttr_IceDef() const override { return signed32(figures_.iceDefense); }
    int32_t getAttr_ThunderDef() const override { return signed32(figures_.thunderDefense); }
    int32_t getAttr_LightDef() const override { return signed32(figures_.lightDefense); }
    int32_t getAttr_DarkDef() const override { return signed32(figures_.darkDefense); }
    // The misspelt names override those of the interface, which scripts call, so they can't be
    // corrected here alone.
    int32_t getAttr_DeadlinessAddittion() const override { return signed32(figures_.deadlinessAddition); }
    int32_t getAttr_DeadlinessRemission() const override { return signed32(figures_.deadlinessRemission); }
    int32_t getAttr_CommonAddittion() const override { return signed32(figures_.commonAddition); }
    int32_t getAttr_CommonRemission() const override { return signed32(figures_.commonRemission); }
    int32_t getAttr_PVPAddittion() const override { return signed32(figures_.pvpAddition); }
    int32_t getAttr_PVPRemission() const override { return signed32(figures_.pvpRemission); }
    int32_t getAttr_AddCritRate() const override { return signed32(figures_.addCritRate); }
    int32_t getAttr_DecCritRate() const override { return signed32(figures_.decCritRate); }
    int32_t getAttr_AddDodgeRate() const override { return signed32(figures_.addDodgeRate); }
    int32_t getAttr_DecDodgeRate() const override { return signed32(figures_.decDodgeRate); }

protected:
    // Protected so that a derived sheet can write what it reads; outsiders get the figures through
    // the getters.
    CombatFigures figures_;

private:
    /// The interface's figures are ints; one sent beyond what an int holds is the most, never a negative figure.
    static int32_t signed32(uint32_t value) { return vl::clampTo<int32_t>(value); }
};

}  // namespace velora
