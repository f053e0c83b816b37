#pragma once

#include <cstdint>
#include <string>

#include "Classes/app/NotificationMsg.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/role/TitleMessages.h"
#include "Classes/player/LuaUserAttrGetterInterface.h"

namespace velora {

/// Tells the observers which title the hero shows.
class NotificationUpdateTitle : public TypedNotification<NotificationUpdateTitle, 34> {
public:
    std::string title;
};

/// The hero's whole attribute sheet, asked for or pushed. `NormalNetMsg` is the second base, so never convert
/// through `void*`.
class PersonalAttributeNetMsg : public LuaUserAttrGetterInterface, public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3500;
    static constexpr uint16_t kResponse = 0x3501;

    PersonalAttributeNetMsg() : NormalNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    /// Posts a `NotificationUpdateTitle` before the guild icons are read.
    void read(NetPackage* package) override;

    const std::string& getRank() const { return rank_; }
    uint32_t getExploit() const { return exploit_; }
    uint32_t getHonour() const { return honour_; }
    /// The gear score.
    uint32_t getGS() const { return gearScore_; }
    uint16_t getStrength() const { return strength_; }
    uint16_t getSkill() const { return skill_; }
    uint16_t getSpeed() const { return speed_; }
    uint16_t getEndurance() const { return endurance_; }
    uint32_t getHpRecovery() const { return hpRecovery_; }
    uint32_t getMpRecovery() const { return mpRecovery_; }
    uint32_t getAttackMin() const { return attackMin_; }
    uint32_t getAttackMax() const { return attackMax_; }
    uint32_t getDefense() const { return defense_; }
    uint32_t getDeadliness() const { return deadliness_; }
    uint32_t getTenacity() const { return tenacity_; }
    uint32_t getDodge() const { return dodge_; }
    uint32_t getAccuracy() const { return accuracy_; }
    uint32_t getFireAttack() const { return fireAttack_; }
    uint32_t getIceAttack() const { return iceAttack_; }
    uint32_t getThunderAttack() const { return thunderAttack_; }
    uint32_t getLightAttack() const { return lightAttack_; }
    uint32_t getDarkAttack() const { return darkAttack_; }
    uint32_t getFireDefense() const { return fireDefense_; }
    uint32_t getIceDefense() const { return iceDefense_; }
    uint32_t getThunderDefense() const { return thunderDefense_; }
    uint32_t getLightDefense() const { return lightDefense_; }
    uint32_t getDarkDefense() const { return darkDefense_; }
    uint16_t getMoveSpeed() const { return moveSpeed_; }
    uint16_t getCourageValue() const { return courageValue_; }
    uint32_t getPVPScore() const { return pvpScore_; }
    uint8_t getElementType() const { return elementType_; }
    uint32_t getDeadlinessAddition() const { return deadlinessAddition_; }
    uint32_t getDeadlinessRemission() const { return deadlinessRemission_; }
    uint32_t getCommonAddition() const { return commonAddition_; }
    uint32_t getCommonRemission() const { return commonRemission_; }
    uint32_t getPVPAddition() const { return pvpAddition_; }
    uint32_t getPVPRemission() const { return pvpRemission_; }
    uint32_t getAddCritRate() const { return addCritRate_; }
    uint32_t getDecCritRate() const { return decCritRate_; }
    uint32_t getAddDodgeRate() const { return addDodgeRate_; }
    uint32_t getDecDodgeRate() const { return decDodgeRate_; }
    const std::string& getPVPRankName() const { return pvpRankName_; }
    uint32_t getPVPRankPicId() const { return pvpRankPicId_; }
    uint16_t getLegionRankIcon() const { return legionRankIcon_; }
    void setLegionRankIcon(uint16_t legionRankIcon) { legionRankIcon_ = legionRankIcon; }
    uint32_t getLegionIconId() const { return legionIconId_; }
    /// Not part of the body.
    uint16_t getCurElementWeather() const { return curElementWeather_; }
    void setCurElementWeather(uint16_t curElementWeather) { curElementWeather_ = curElementWeather; }

    int32_t getAttr_Str() const override { return getStrength(); }
    int32_t getAttr_Skill() const override { return getSkill(); }
    int32_t getAttr_Speed() const override { return getSpeed(); }
    int32_t getAttr_Endurance() const override { return getEndurance(); }
    int32_t getAttr_AtkMin() const override { return static_cast<int32_t>(getAttackMin()); }
    int32_t getAttr_AtkMax() const override { return static_cast<int32_t>(getAttackMax()); }
    int32_t getAttr_Defense() const override { return static_cast<int32_t>(getDefense()); }
    int32_t getAttr_Deadliness() const override { return static_cast<int32_t>(getDeadliness()); }
    int32_t getAttr_Tenacity() const override { return static_cast<int32_t>(getTenacity()); }
    int32_t getAttr_Dodge() const override { return static_cast<int32_t>(getDodge()); }
    int32_t getAttr_Accuracy() const override { return static_cast<int32_t>(getAccuracy()); }
    int32_t getAttr_FireAtk() const override { return static_cast<int32_t>(getFireAttack()); }
    int32_t getAttr_IceAtk() const override { return static_cast<int32_t>(getIceAttack()); }
    int32_t getAttr_ThunderAtk() const override { return static_cast<int32_t>(getThunderAttack()); }
    int32_t getAttr_LightAtk() const override { return static_cast<int32_t>(getLightAttack()); }
    int32_t getAttr_DarkAtk() const override { return static_cast<int32_t>(getDarkAttack()); }
    int32_t getAttr_FireDef() const override { return static_cast<int32_t>(getFireDefense()); }
    int32_t getAttr_IceDef() const override { return static_cast<int32_t>(getIceDefense()); }
    int32_t getAttr_ThunderDef() const override { return static_cast<int32_t>(getThunderDefense()); }
    int32_t getAttr_LightDef() const override { return static_cast<int32_t>(getLightDefense()); }
    int32_t getAttr_DarkDef() const override { return static_cast<int32_t>(getDarkDefense()); }
    int32_t getAttr_DeadlinessAddittion() const override { return static_cast<int32_t>(getDeadlinessAddition()); }
    int32_t getAttr_DeadlinessRemission() const override { return static_cast<int32_t>(getDeadlinessRemission()); }
    int32_t getAttr_CommonAddittion() const override { return static_cast<int32_t>(getCommonAddition()); }
    int32_t getAttr_CommonRemission() const override { return static_cast<int32_t>(getCommonRemission()); }
    int32_t getAttr_PVPAddittion() const override { return static_cast<int32_t>(getPVPAddition()); }
    int32_t getAttr_PVPRemission() const override { return static_cast<int32_t>(getPVPRemission()); }
    int32_t getAttr_AddCritRate() const override { return static_cast<int32_t>(getAddCritRate()); }
    int32_t getAttr_DecCritRate() const override { return static_cast<int32_t>(getDecCritRate()); }
    int32_t getAttr_AddDodgeRate() const override { return static_cast<int32_t>(getAddDodgeRate()); }
    int32_t getAttr_DecDodgeRate() const override { return static_cast<int32_t>(getDecDodgeRate()); }

    /// Null until a body has been read.
    TitleListNetMsg* getTitleListNetMsg() const { return titles_; }

private:
    void readTitles(NetPackage* package);

    std::string rank_;
    uint32_t exploit_ = 0;
    uint32_t honour_ = 0;
    uint32_t gearScore_ = 0;
    uint16_t strength_ = 0;
    uint16_t skill_ = 0;
    uint16_t speed_ = 0;
    uint16_t endurance_ = 0;
    uint32_t hpRecovery_ = 0;
    uint32_t mpRecovery_ = 0;
    uint32_t attackMin_ = 0;
    uint32_t attackMax_ = 0;
    uint32_t defense_ = 0;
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
    uint16_t courageValue_ = 0;
    uint32_t pvpScore_ = 0;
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
    std::string pvpRankName_;
    uint32_t pvpRankPicId_ = 0;
    uint16_t legionRankIcon_ = 0;
    uint32_t legionIconId_ = 0;
    uint16_t curElementWeather_ = 0;
    engine::Ref<TitleListNetMsg> titles_;
};

}  // namespace velora
