/*
 * Keeps the hero's attributes as the last body gave them and serves them through plain getters.
 * The combat numbers live in figures_, inherited from CombatFiguresSheet, and the rest in private
 * fields here. The title list is an object of its own, which the sheet creates while reading and
 * shares by counted reference. Reading also announces the current title, so a new body reaches
 * observers without their asking.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Classes/app/NotificationMsg.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/role/TitleMessages.h"
#include "Classes/player/CombatFigures.h"

namespace velora {

/// Tells the observers which title the hero shows.
class NotificationUpdateTitle : public TypedNotification<NotificationUpdateTitle, 34> {
public:
    // Empty when no title is selected, or when the selected id is not in the list.
    std::string title;
};

/// The hero's whole attribute sheet, asked for or pushed. `NormalNetMsg` is the second base, so never convert
/// through `void*`.
class PersonalAttributeNetMsg : public CombatFiguresSheet, public NormalNetMsg {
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
    // This getter and the others that return a part of figures_ keep no copy, so they follow any
    // change to that block at once.
    uint16_t getStrength() const { return figures_.strength; }
    uint16_t getSkill() const { return figures_.skill; }
    uint16_t getSpeed() const { return figures_.speed; }
    uint16_t getEndurance() const { return figures_.endurance; }
    uint32_t getHpRecovery() const { return hpRecovery_; }
    uint32_t getMpRecovery() const { return mpRecovery_; }
    // Unlike the basics, ratings and modifiers, read assigns this value, the maximum and the
    // defence directly.
    uint32_t getAttackMin() const { return figures_.attackMin; }
    uint32_t getAttackMax() const { return figures_.attackMax; }
    uint32_t getDefense() const { return figures_.defense; }
    uint32_t getDeadliness() const { return figures_.deadliness; }
    uint32_t getTenacity() const { return figures_.tenacity; }
    uint32_t getDodge() const { return figures_.dodge; }
    uint32_t getAccuracy() const { return figures_.accuracy; }
    uint32_t getFireAttack() const { return figures_.fireAttack; }
    uint32_t getIceAttack() const { return figures_.iceAttack; }
    uint32_t getThunderAttack() const { return figures_.thunderAttack; }
    uint32_t getLightAttack() const { return figures_.lightAttack; }
    uint32_t getDarkAttack() const { return figures_.darkAttack; }
    uint32_t getFireDefense() const { return figures_.fireDefense; }
    uint32_t getIceDefense() const { return figures_.iceDefense; }
    uint32_t getThunderDefense() const { return figures_.thunderDefense; }
    uint32_t getLightDefense() const { return figures_.lightDefense; }
    uint32_t getDarkDefense() const { return figures_.darkDefense; }
    uint16_t getMoveSpeed() const { return moveSpeed_; }
    uint16_t getCourageValue() const { return courageValue_; }
    uint32_t getPVPScore() const { return pvpScore_; }
    // The byte as it came; read checks no range, so code that branches on it needs a default case.
    uint8_t getElementType() const { return elementType_; }
    uint32_t getDeadlinessAddition() const { return figures_.deadlinessAddition; }
    uint32_t getDeadlinessRemission() const { return figures_.deadlinessRemission; }
    uint32_t getCommonAddition() const { return figures_.commonAddition; }
    uint32_t getCommonRemission() const { return figures_.commonRemission; }
    uint32_t getPVPAddition() const { return figures_.pvpAddition; }
    uint32_t getPVPRemission() const { return figures_.pvpRemission; }
    uint32_t getAddCritRate() const { return figures_.addCritRate; }
    uint32_t getDecCritRate() const { return figures_.decCritRate; }
    uint32_t getAddDodgeRate() const { return figures_.addDodgeRate; }
    uint32_t getDecDodgeRate() const { return figures_.decDodgeRate; }
    const std::string& getPVPRankName() const { return pvpRankName_; }
    uint32_t getPVPRankPicId() const { return pvpRankPicId_; }
    // An observer that runs while the title notification is being posted still gets the previous
    // value here, and from getLegionIconId.
    uint16_t getLegionRankIcon() const { return legionRankIcon_; }
    // Changes the kept sheet between two bodies; the next read overwrites it.
    void setLegionRankIcon(uint16_t legionRankIcon) { legionRankIcon_ = legionRankIcon; }
    uint32_t getLegionIconId() const { return legionIconId_; }
    /// Not part of the body.
    uint16_t getCurElementWeather() const { return curElementWeather_; }
    // The read method leaves this value alone, so it outlasts a new body until it is set again.
    void setCurElementWeather(uint16_t curElementWeather) { curElementWeather_ = curElementWeather; }

    /// Null until a body has been read.
    TitleListNetMsg* getTitleListNetMsg() const { return titles_; }

private:
    // Consumes the title list from the middle of the body, so it has to be called between the PVP
    // rank picture and the guild icons.
    void readTitles(NetPackage* package);

    // Until the first body arrives, the numbers below are 0 and the strings empty, which a caller
    // can't tell from real zeros.
    std::string rank_;
    uint32_t exploit_ = 0;
    uint32_t honour_ = 0;
    uint32_t gearScore_ = 0;
    uint32_t hpRecovery_ = 0;
    uint32_t mpRecovery_ = 0;
    uint16_t moveSpeed_ = 0;
    uint16_t courageValue_ = 0;
    uint32_t pvpScore_ = 0;
    uint8_t elementType_ = 0;
    std::string pvpRankName_;
    uint32_t pvpRankPicId_ = 0;
    uint16_t legionRankIcon_ = 0;
    uint32_t legionIconId_ = 0;
    uint16_t curElementWeather_ = 0;
    // Holds a reference for the sheet's lifetime, while getTitleListNetMsg hands out a plain
    // pointer. A caller that may outlive the sheet needs its own reference.
    engine::Ref<TitleListNetMsg> titles_;
};

}  // namespace velora
