#pragma once

#include <cstdint>

#include "Classes/player/LuaUserAttrGetterInterface.h"
#include "platform/engine/base/Object.h"

namespace velora {

class NetPackage;

/// The combat values of a mercenary.
class MercenaryAttribute : public engine::Object, public LuaUserAttrGetterInterface {
public:
    void read(NetPackage* package);

    uint32_t getHP() const { return hp_; }
    void setHP(uint32_t hp) { hp_ = hp; }
    uint32_t getMP() const { return mp_; }
    void setMP(uint32_t mp) { mp_ = mp; }
    uint32_t getExp() const { return exp_; }
    void setExp(uint32_t exp) { exp_ = exp; }
    uint32_t getMaxExp() const { return maxExp_; }
    void setMaxExp(uint32_t maxExp) { maxExp_ = maxExp; }
    uint32_t getGS() const { return gs_; }
    void setGS(uint32_t gs) { gs_ = gs; }
    uint32_t getAttackMin() const { return attackMin_; }
    void setAttackMin(uint32_t attackMin) { attackMin_ = attackMin; }
    uint32_t getAttackMax() const { return attackMax_; }
    void setAttackMax(uint32_t attackMax) { attackMax_ = attackMax; }
    uint32_t getDefense() const { return defense_; }
    void setDefense(uint32_t defense) { defense_ = defense; }
    uint16_t getStrength() const { return strength_; }
    void setStrength(uint16_t strength) { strength_ = strength; }
    uint16_t getSkill() const { return skill_; }
    void setSkill(uint16_t skill) { skill_ = skill; }
    uint16_t getSpeed() const { return speed_; }
    void setSpeed(uint16_t speed) { speed_ = speed; }
    uint16_t getEndurance() const { return endurance_; }
    void setEndurance(uint16_t endurance) { endurance_ = endurance; }
    uint32_t getMaxHP() const { return maxHp_; }
    void setMaxHP(uint32_t maxHp) { maxHp_ = maxHp; }
    uint32_t getMaxMP() const { return maxMp_; }
    void setMaxMP(uint32_t maxMp) { maxMp_ = maxMp; }
    uint32_t getHPRecoveryRate() const { return hpRecoveryRate_; }
    void setHPRecoveryRate(uint32_t value) { hpRecoveryRate_ = value; }
    uint32_t getMPRecoveryRate() const { return mpRecoveryRate_; }
    void setMPRecoveryRate(uint32_t value) { mpRecoveryRate_ = value; }
    uint32_t getDeadliness() const { return deadliness_; }
    void setDeadliness(uint32_t deadliness) { deadliness_ = deadliness; }
    uint32_t getTenacity() const { return tenacity_; }
    void setTenacity(uint32_t tenacity) { tenacity_ = tenacity; }
    uint32_t getDodge() const { return dodge_; }
    void setDodge(uint32_t dodge) { dodge_ = dodge; }
    uint32_t getAccuracy() const { return accuracy_; }
    void setAccuracy(uint32_t accuracy) { accuracy_ = accuracy; }
    uint32_t getFireAttack() const { return fireAttack_; }
    void setFireAttack(uint32_t fireAttack) { fireAttack_ = fireAttack; }
    uint32_t getIceAttack() const { return iceAttack_; }
    void setIceAttack(uint32_t iceAttack) { iceAttack_ = iceAttack; }
    uint32_t getThunderAttack() const { return thunderAttack_; }
    void setThunderAttack(uint32_t value) { thunderAttack_ = value; }
    uint32_t getLightAttack() const { return lightAttack_; }
    void setLightAttack(uint32_t lightAttack) { lightAttack_ = lightAttack; }
    uint32_t getDarkAttack() const { return darkAttack_; }
    void setDarkAttack(uint32_t darkAttack) { darkAttack_ = darkAttack; }
    uint32_t getFireDefense() const { return fireDefense_; }
    void setFireDefense(uint32_t fireDefense) { fireDefense_ = fireDefense; }
    uint32_t getIceDefense() const { return iceDefense_; }
    void setIceDefense(uint32_t iceDefense) { iceDefense_ = iceDefense; }
    uint32_t getThunderDefense() const { return thunderDefense_; }
    void setThunderDefense(uint32_t value) { thunderDefense_ = value; }
    uint32_t getLightDefense() const { return lightDefense_; }
    void setLightDefense(uint32_t lightDefense) { lightDefense_ = lightDefense; }
    uint32_t getDarkDefense() const { return darkDefense_; }
    void setDarkDefense(uint32_t darkDefense) { darkDefense_ = darkDefense; }
    uint16_t getMoveSpeed() const { return moveSpeed_; }
    void setMoveSpeed(uint16_t moveSpeed) { moveSpeed_ = moveSpeed; }
    uint8_t getElementType() const { return elementType_; }
    void setElementType(uint8_t elementType) { elementType_ = elementType; }
    uint32_t getDeadlinessAddition() const { return deadlinessAddition_; }
    void setDeadlinessAddition(uint32_t value) { deadlinessAddition_ = value; }
    uint32_t getDeadlinessRemission() const { return deadlinessRemission_; }
    void setDeadlinessRemission(uint32_t value) { deadlinessRemission_ = value; }
    uint32_t getCommonAddition() const { return commonAddition_; }
    void setCommonAddition(uint32_t value) { commonAddition_ = value; }
    uint32_t getCommonRemission() const { return commonRemission_; }
    void setCommonRemission(uint32_t value) { commonRemission_ = value; }
    uint32_t getPvpAddition() const { return pvpAddition_; }
    void setPvpAddition(uint32_t pvpAddition) { pvpAddition_ = pvpAddition; }
    uint32_t getPvpRemission() const { return pvpRemission_; }
    void setPvpRemission(uint32_t pvpRemission) { pvpRemission_ = pvpRemission; }
    uint32_t getAddCritRate() const { return addCritRate_; }
    void setAddCritRate(uint32_t addCritRate) { addCritRate_ = addCritRate; }
    uint32_t getDecCritRate() const { return decCritRate_; }
    void setDecCritRate(uint32_t decCritRate) { decCritRate_ = decCritRate; }
    uint32_t getAddDodgeRate() const { return addDodgeRate_; }
    void setAddDodgeRate(uint32_t addDodgeRate) { addDodgeRate_ = addDodgeRate; }
    uint32_t getDecDodgeRate() const { return decDodgeRate_; }
    void setDecDodgeRate(uint32_t decDodgeRate) { decDodgeRate_ = decDodgeRate; }
    uint8_t getEleWeather() const { return eleWeather_; }
    void setEleWeather(uint8_t eleWeather) { eleWeather_ = eleWeather; }

    int32_t getAttr_Str() const override { return strength_; }
    int32_t getAttr_Skill() const override { return skill_; }
    int32_t getAttr_Speed() const override { return speed_; }
    int32_t getAttr_Endurance() const override { return endurance_; }
    int32_t getAttr_AtkMin() const override { return static_cast<int32_t>(attackMin_); }
    int32_t getAttr_AtkMax() const override { return static_cast<int32_t>(attackMax_); }
    int32_t getAttr_Defense() const override { return static_cast<int32_t>(defense_); }
    int32_t getAttr_Deadliness() const override { return static_cast<int32_t>(deadliness_); }
    int32_t getAttr_Tenacity() const override { return static_cast<int32_t>(tenacity_); }
    int32_t getAttr_Dodge() const override { return static_cast<int32_t>(dodge_); }
    int32_t getAttr_Accuracy() const override { return static_cast<int32_t>(accuracy_); }
    int32_t getAttr_FireAtk() const override { return static_cast<int32_t>(fireAttack_); }
    int32_t getAttr_IceAtk() const override { return static_cast<int32_t>(iceAttack_); }
    int32_t getAttr_ThunderAtk() const override { return static_cast<int32_t>(thunderAttack_); }
    int32_t getAttr_LightAtk() const override { return static_cast<int32_t>(lightAttack_); }
    int32_t getAttr_DarkAtk() const override { return static_cast<int32_t>(darkAttack_); }
    int32_t getAttr_FireDef() const override { return static_cast<int32_t>(fireDefense_); }
    int32_t getAttr_IceDef() const override { return static_cast<int32_t>(iceDefense_); }
    int32_t getAttr_ThunderDef() const override { return static_cast<int32_t>(thunderDefense_); }
    int32_t getAttr_LightDef() const override { return static_cast<int32_t>(lightDefense_); }
    int32_t getAttr_DarkDef() const override { return static_cast<int32_t>(darkDefense_); }
    int32_t getAttr_DeadlinessAddittion() const override { return static_cast<int32_t>(deadlinessAddition_); }
    int32_t getAttr_DeadlinessRemission() const override { return static_cast<int32_t>(deadlinessRemission_); }
    int32_t getAttr_CommonAddittion() const override { return static_cast<int32_t>(commonAddition_); }
    int32_t getAttr_CommonRemission() const override { return static_cast<int32_t>(commonRemission_); }
    int32_t getAttr_PVPAddittion() const override { return static_cast<int32_t>(pvpAddition_); }
    int32_t getAttr_PVPRemission() const override { return static_cast<int32_t>(pvpRemission_); }
    int32_t getAttr_AddCritRate() const override { return static_cast<int32_t>(addCritRate_); }
    int32_t getAttr_DecCritRate() const override { return static_cast<int32_t>(decCritRate_); }
    int32_t getAttr_AddDodgeRate() const override { return static_cast<int32_t>(addDodgeRate_); }
    int32_t getAttr_DecDodgeRate() const override { return static_cast<int32_t>(decDodgeRate_); }

private:
    uint32_t hp_ = 0;
    uint32_t mp_ = 0;
    uint32_t exp_ = 0;
    uint32_t maxExp_ = 0;
    uint32_t gs_ = 0;
    uint32_t attackMin_ = 0;
    uint32_t attackMax_ = 0;
    uint32_t defense_ = 0;
    uint16_t strength_ = 0;
    uint16_t skill_ = 0;
    uint16_t speed_ = 0;
    uint16_t endurance_ = 0;
    uint32_t maxHp_ = 0;
    uint32_t maxMp_ = 0;
    uint32_t hpRecoveryRate_ = 0;
    uint32_t mpRecoveryRate_ = 0;
    uint32_t deadliness_ = 0;
    uint32_t tenacity_ = 0;
    uint32_t dodge_ = 0;
    uint32_t accuracy_ = 0;
    uint32_t fireAttack_ = 0;
    uint32_t iceAttack_ = 0;
    uint32_t thunderAttack_ = 0;
    uint32_t lightAttack_ = 0;
    uint32_t darkAttack_ = 0;
    uint32_t fireDefense_ = 0;
    uint32_t iceDefense_ = 0;
    uint32_t thunderDefense_ = 0;
    uint32_t lightDefense_ = 0;
    uint32_t darkDefense_ = 0;
    uint16_t moveSpeed_ = 0;
    uint8_t elementType_ = 0;
    uint32_t deadlinessAddition_ = 0;
    uint32_t deadlinessRemission_ = 0;
    uint32_t commonAddition_ = 0;
    uint32_t commonRemission_ = 0;
    uint32_t pvpAddition_ = 0;
    uint32_t pvpRemission_ = 0;
    uint32_t addCritRate_ = 0;
    uint32_t decCritRate_ = 0;
    uint32_t addDodgeRate_ = 0;
    uint32_t decDodgeRate_ = 0;
    uint8_t eleWeather_ = 0;
};

}  // namespace velora
