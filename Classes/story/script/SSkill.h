/*
 * Describes one skill in full: its costs, targets, timing, effects, damage and healing. A script
 * fills it through the overrides of `ScriptSkillInterface`, and native code reads it through the
 * getters. Some fields can be written from both sides under two names, and the last write wins.
 * The object is a plain store: it checks almost nothing and starts no cast itself.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Classes/story/script/ScriptData.h"
#include "Classes/story/script/ScriptInterfaces.h"
#include "platform/engine/base/Geometry.h"

namespace velora {

/// A skill that a story script builds. The local skill server and the shortcut builders read it when a unit is
/// given it. Effects are a resource and a sound each.
class SSkill : public ScriptSkillInterface, public ScriptData {
public:
    /// The cast kinds of `getFinishAction`.
    enum FinishAction : uint8_t { kInstant = 0, kCharged = 1, kChannelled = 2 };
    /// The id that a normal attack without one gets.
    static constexpr uint32_t kDefaultAttackId = 250;

    explicit SSkill(ScriptAPI* api);

    // Seconds, with fractions kept. Other costs, such as MP and HP, are whole numbers.
    void setCD(float seconds) override { cd_ = seconds; }
    void setAvailable(bool available) override { available_ = available; }
    void setIsActive(bool active) override { isActive_ = active; }
    void setTargetType(uint8_t type) override { targetType_ = type; }
    void setTargetRange(uint8_t range) override { targetRange_ = range; }
    void setEffectType(uint8_t type) override { effectType_ = type; }
    void setNeedMP(uint32_t mp) override { needMP_ = mp; }
    void setNeedHP(uint32_t hp) override { needHP_ = hp; }
    // Signed, unlike the MP and HP costs, because the field starts at -1.
    void setNeedItemNum(int16_t count) override { needItemNum_ = count; }
    void setCanUse(bool can) override { canUse_ = can; }
    void setShowLv(uint8_t level) override { showLv_ = level; }
    void setShowName(std::string name) override { showName_ = std::move(name); }
    void setShowIcon(uint16_t icon) override { showIcon_ = icon; }
    /// Makes it a charged skill; whichever of the two comes last decides.
    void setChargeTime(uint16_t time) override;
    /// Makes it a channelled skill.
    void setChannelTime(float time) override;
    // Overrides the kind that a time setter chose but keeps the time: after `setChargeTime(30)`
    // and `setFinishAction(kInstant)`, the skill is instant and `getChargeTime` still returns 30.
    // Values above 2 are stored unchecked.
    void setFinishAction(uint8_t action) override { finishAction_ = action; }
    void setChargeEffect(uint16_t res, uint16_t sound) override;
    void setChannelEffect(uint16_t res, uint16_t sound) override;
    void setFireEffect(uint16_t res, uint16_t sound) override;
    // Sets the resource and sound as `setFireEffect` does and the resource type as well, so no
    // separate call is needed.
    void setFireEffect2(uint16_t res, uint16_t sound, std::string resType) override;
    void setFlyEffect(uint16_t res, uint16_t sound) override;
    void setExecutorEffect(uint16_t res, uint16_t sound) override;
    void setFinishEffect(uint16_t res, uint16_t sound) override;
    void setRange(int width, int height, int8_t offset) override;
    // The bounds are stored as given; keeping `min` at or below `max` is up to the caller.
    void setDamage(int min, int max, uint32_t crit) override;
    void setEffectTime(float maxTime, float onceTime) override;
    void setCure(uint32_t min, uint32_t max, uint32_t crit) override;
    // Writes the same field as `setId`; this is the name that scripts see.
    void setSkillId(uint32_t id) override { id_ = id; }
    // Writes the field behind `getSkillRunesId`. It is independent of `setRunesSkill`: neither
    // call updates the other, so an id can be present without a skill object.
    void setRunesSkillId(int id) override { skillRunesId_ = id; }
    /// Only another story skill is taken.
    void setRunesSkill(ScriptSkillInterface* skill) override;
    // Scripts set the action id under this name, and native code reads it as `getSkillByActionId`.
    void setPlaySkillAction(int actionId) override { skillByActionId_ = actionId; }

    virtual uint32_t getId() const { return id_; }
    virtual void setId(uint32_t id) { id_ = id; }
    virtual bool getCanUse() const { return canUse_; }
    virtual uint8_t getType() const { return type_; }
    virtual float getCd() const { return cd_; }
    virtual bool getAvailable() const { return available_; }
    virtual bool getIsActive() const { return isActive_; }
    virtual uint8_t getTargetType() const { return targetType_; }
    virtual uint8_t getTargetRange() const { return targetRange_; }
    virtual uint8_t getEffectType() const { return effectType_; }
    // Returns a copy, so changing the result does not change the skill. The offset is not part of
    // it and comes from `getRangeOffset`.
    virtual engine::Size getRange() const { return range_; }
    virtual uint32_t getNeedMP() const { return needMP_; }
    virtual uint32_t getNeedHP() const { return needHP_; }
    virtual int16_t getNeedItemNum() const { return needItemNum_; }
    virtual uint8_t getShowLv() const { return showLv_; }
    virtual const std::string& getShowName() const { return showName_; }
    virtual uint16_t getShowIcon() const { return showIcon_; }
    virtual uint16_t getChargeTime() const { return chargeTime_; }
    virtual uint16_t getChargeRes() const { return chargeRes_; }
    // Changes the resource and keeps the sound, whereas `setChargeEffect` replaces both. The
    // single setters of the other effects work the same way.
    virtual void setChargeRes(uint16_t value) { chargeRes_ = value; }
    virtual uint16_t getChargeSound() const { return chargeSound_; }
    virtual void setChargeSound(uint16_t value) { chargeSound_ = value; }
    virtual float getChannelTime() const { return channelTime_; }
    virtual uint16_t getChannelRes() const { return channelRes_; }
    virtual void setChannelRes(uint16_t value) { channelRes_ = value; }
    virtual uint16_t getChannelSound() const { return channelSound_; }
    virtual void setChannelSound(uint16_t value) { channelSound_ = value; }
    virtual uint16_t getFireRes() const { return fireRes_; }
    virtual void setFireRes(uint16_t value) { fireRes_ = value; }
    virtual uint16_t getFireSound() const { return fireSound_; }
    virtual void setFireSound(uint16_t value) { fireSound_ = value; }
    virtual const std::string& getFireResType() const { return fireResType_; }
    virtual void setFireResType(std::string type) { fireResType_ = std::move(type); }
    virtual uint16_t getFlyRes() const { return flyRes_; }
    virtual void setFlyRes(uint16_t value) { flyRes_ = value; }
    virtual uint16_t getFlySound() const { return flySound_; }
    virtual void setFlySound(uint16_t value) { flySound_ = value; }
    virtual uint16_t getExecutorRes() const { return executorRes_; }
    virtual void setExecutorRes(uint16_t value) { executorRes_ = value; }
    virtual uint16_t getExecutorSound() const { return executorSound_; }
    virtual void setExecutorSound(uint16_t value) { executorSound_ = value; }
    virtual uint16_t getFinishRes() const { return finishRes_; }
    virtual void setFinishRes(uint16_t value) { finishRes_ = value; }
    virtual uint16_t getFinishSound() const { return finishSound_; }
    virtual void setFinishSound(uint16_t value) { finishSound_ = value; }
    // Returns a plain `uint8_t`, so compare it with the `FinishAction` constants. Read it before
    // using the charge or channel time.
    virtual uint8_t getFinishAction() const { return finishAction_; }
    virtual uint32_t getDamageMin() const { return damageMin_; }
    virtual void setDamageMin(uint32_t value) { damageMin_ = value; }
    virtual uint32_t getDamageMax() const { return damageMax_; }
    virtual void setDamageMax(uint32_t value) { damageMax_ = value; }
    virtual uint32_t getDamageCrit() const { return damageCrit_; }
    virtual void setDamageCrit(uint32_t value) { damageCrit_ = value; }
    virtual float getEffectMaxTime() const { return effectMaxTime_; }
    virtual void setEffectMaxTime(float value) { effectMaxTime_ = value; }
    virtual float getEffectOnceTime() const { return effectOnceTime_; }
    virtual void setEffectOnceTime(float value) { effectOnceTime_ = value; }
    virtual uint32_t getCureMin() const { return cureMin_; }
    virtual void setCureMin(uint32_t value) { cureMin_ = value; }
    virtual uint32_t getCureMax() const { return cureMax_; }
    virtual void setCureMax(uint32_t value) { cureMax_ = value; }
    virtual uint32_t getCureCrit() const { return cureCrit_; }
    virtual void setCureCrit(uint32_t value) { cureCrit_ = value; }
    virtual int8_t getRangeOffset() const { return rangeOffset_; }
    virtual void setRangeOffset(int8_t value) { rangeOffset_ = value; }
    /// 1 for a shortcut skill, 0 for the normal attack; the unit sets it when it is given the skill.
    virtual uint32_t getSkillType2() const { return skillType2_; }
    virtual void setSkillType2(uint32_t type) { skillType2_ = type; }
    virtual int getSkillRunesId() const { return skillRunesId_; }
    virtual void setSkillRunesId(int value) { skillRunesId_ = value; }
    virtual SSkill* getSkillRunesSkill() const { return skillRunesSkill_; }
    // Takes the pointer as it is, null included, so unlike `setRunesSkill` it can remove the rune
    // skill.
    virtual void setSkillRunesSkill(SSkill* value) { skillRunesSkill_ = value; }
    virtual int getSkillByActionId() const { return skillByActionId_; }
    virtual void setSkillByActionId(int value) { skillByActionId_ = value; }

private:
    uint32_t id_ = 0;
    bool canUse_ = true;
    uint8_t type_ = 0;
    // A skill whose script never calls `setCD` has a cooldown of 1 second, not none.
    float cd_ = 1;
    // Three separate switches start as true here, in `canUse_` and in `isActive_`. No setter
    // changes more than one of them, so turning one off leaves the others on.
    bool available_ = true;
    bool isActive_ = true;
    uint8_t targetType_ = 0;
    uint8_t targetRange_ = 0;
    uint8_t effectType_ = 0;
    engine::Size range_;
    uint32_t needMP_ = 0;
    uint32_t needHP_ = 0;
    // Starts at -1, not 0, so a skill without a set count differs from one whose script asked for
    // 0 items.
    int16_t needItemNum_ = -1;
    uint8_t showLv_ = 0;
    std::string showName_;
    uint16_t showIcon_ = 0;
    uint16_t chargeTime_ = 0;
    uint16_t chargeRes_ = 0;
    uint16_t chargeSound_ = 0;
    float channelTime_ = 0;
    uint16_t channelRes_ = 0;
    uint16_t channelSound_ = 0;
    uint16_t fireRes_ = 0;
    uint16_t fireSound_ = 0;
    std::string fireResType_;
    uint16_t flyRes_ = 0;
    uint16_t flySound_ = 0;
    uint16_t executorRes_ = 0;
    uint16_t executorSound_ = 0;
    uint16_t finishRes_ = 0;
    uint16_t finishSound_ = 0;
    // Instant until a time setter or `setFinishAction` says otherwise, which matches the two times
    // starting at 0.
    uint8_t finishAction_ = kInstant;
    uint32_t damageMin_ = 0;
    uint32_t damageMax_ = 0;
    uint32_t damageCrit_ = 0;
    float effectMaxTime_ = 0;
    float effectOnceTime_ = 0;
    uint32_t cureMin_ = 0;
    uint32_t cureMax_ = 0;
    uint32_t cureCrit_ = 0;
    // Signed 8 bits, so the offset runs from -128 to 127 and can point either way.
    int8_t rangeOffset_ = 0;
    // Starts at the value of the normal attack, so a shortcut skill reads as one until the unit
    // has set its type.
    uint32_t skillType2_ = 0;
    int skillRunesId_ = 0;
    // Not owned: this class never deletes it, so the other skill must outlive this one or be
    // replaced here first.
    SSkill* skillRunesSkill_ = nullptr;
    int skillByActionId_ = 0;
};

}  // namespace velora
