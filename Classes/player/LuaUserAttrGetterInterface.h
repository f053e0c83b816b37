#pragma once

#include <cstdint>

namespace velora {

/// How the attribute windows and the scripts read any attribute sheet: the hero's, a mercenary's or another player's.
/// Scripts call these names, spelling included. Deadliness is the critical strike, and tenacity the resistance to it.
class LuaUserAttrGetterInterface {
public:
    virtual ~LuaUserAttrGetterInterface() = default;

    virtual int32_t getAttr_Str() const = 0;
    virtual int32_t getAttr_Skill() const = 0;
    virtual int32_t getAttr_Speed() const = 0;
    virtual int32_t getAttr_Endurance() const = 0;
    virtual int32_t getAttr_AtkMin() const = 0;
    virtual int32_t getAttr_AtkMax() const = 0;
    virtual int32_t getAttr_Defense() const = 0;
    virtual int32_t getAttr_Deadliness() const = 0;
    virtual int32_t getAttr_Tenacity() const = 0;
    virtual int32_t getAttr_Dodge() const = 0;
    virtual int32_t getAttr_Accuracy() const = 0;
    virtual int32_t getAttr_FireAtk() const = 0;
    virtual int32_t getAttr_IceAtk() const = 0;
    virtual int32_t getAttr_ThunderAtk() const = 0;
    virtual int32_t getAttr_LightAtk() const = 0;
    virtual int32_t getAttr_DarkAtk() const = 0;
    virtual int32_t getAttr_FireDef() const = 0;
    virtual int32_t getAttr_IceDef() const = 0;
    virtual int32_t getAttr_ThunderDef() const = 0;
    virtual int32_t getAttr_LightDef() const = 0;
    virtual int32_t getAttr_DarkDef() const = 0;
    virtual int32_t getAttr_DeadlinessAddittion() const = 0;
    virtual int32_t getAttr_DeadlinessRemission() const = 0;
    virtual int32_t getAttr_CommonAddittion() const = 0;
    virtual int32_t getAttr_CommonRemission() const = 0;
    virtual int32_t getAttr_PVPAddittion() const = 0;
    virtual int32_t getAttr_PVPRemission() const = 0;
    virtual int32_t getAttr_AddCritRate() const = 0;
    virtual int32_t getAttr_DecCritRate() const = 0;
    virtual int32_t getAttr_AddDodgeRate() const = 0;
    virtual int32_t getAttr_DecDodgeRate() const = 0;
};

}  // namespace velora
