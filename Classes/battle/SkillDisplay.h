#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace velora {

class NetPackage;

/// How a skill looks and sounds, from its wind-up to its impact. A resource or sound of 0 is none.
class SkillDisplay {
public:
    /// The block inside the record of a skill slot.
    void readSkillDisplay(NetPackage* package);
    /// The record that the server sends for a skill id. It carries no cool-down.
    void readSkillEffect(NetPackage* package);

    uint16_t getChargeTime() const { return chargeTime_; }
    void setChargeTime(uint16_t chargeTime) { chargeTime_ = chargeTime; }
    uint16_t getChargeEffectRes() const { return chargeEffectRes_; }
    void setChargeEffectRes(uint16_t chargeEffectRes) { chargeEffectRes_ = chargeEffectRes; }
    uint16_t getChargeEffectSound() const { return chargeEffectSound_; }
    void setChargeEffectSound(uint16_t chargeEffectSound) { chargeEffectSound_ = chargeEffectSound; }
    uint16_t getChannelTime() const { return channelTime_; }
    void setChannelTime(uint16_t channelTime) { channelTime_ = channelTime; }
    uint16_t getChannelEffectRes() const { return channelEffectRes_; }
    void setChannelEffectRes(uint16_t channelEffectRes) { channelEffectRes_ = channelEffectRes; }
    uint16_t getChannelEffectSound() const { return channelEffectSound_; }
    void setChannelEffectSound(uint16_t channelEffectSound) { channelEffectSound_ = channelEffectSound; }
    /// The frame of the cast animation at which the skill strikes.
    uint16_t getActFrame() const { return actFrame_; }
    void setActFrame(uint16_t actFrame) { actFrame_ = actFrame; }
    /// The whole cool-down, in tenths of a second.
    float getCDMaxTime() const { return cdMaxTime_; }
    void setCDMaxTime(float cdMaxTime) { cdMaxTime_ = cdMaxTime; }
    /// What was left of it when the record was sent.
    float getCDNowTime() const { return cdNowTime_; }
    void setCDNowTime(float cdNowTime) { cdNowTime_ = cdNowTime; }
    uint16_t getFireEffectRes() const { return fireEffectRes_; }
    void setFireEffectRes(uint16_t fireEffectRes) { fireEffectRes_ = fireEffectRes; }
    uint16_t getFireEffectSound() const { return fireEffectSound_; }
    void setFireEffectSound(uint16_t fireEffectSound) { fireEffectSound_ = fireEffectSound; }
    const std::string& getFireEffectResType() const { return fireEffectResType_; }
    void setFireEffectResType(std::string fireEffectResType) { fireEffectResType_ = std::move(fireEffectResType); }
    uint16_t getFlyEffectRes() const { return flyEffectRes_; }
    void setFlyEffectRes(uint16_t flyEffectRes) { flyEffectRes_ = flyEffectRes; }
    uint16_t getFlyEffectSound() const { return flyEffectSound_; }
    void setFlyEffectSound(uint16_t flyEffectSound) { flyEffectSound_ = flyEffectSound; }
    /// What the target does on impact.
    uint8_t getFinishAction() const { return finishAction_; }
    void setFinishAction(uint8_t finishAction) { finishAction_ = finishAction; }
    uint16_t getFinishEffectRes() const { return finishEffectRes_; }
    void setFinishEffectRes(uint16_t finishEffectRes) { finishEffectRes_ = finishEffectRes; }
    uint16_t getFinishEffectSound() const { return finishEffectSound_; }
    void setFinishEffectSound(uint16_t finishEffectSound) { finishEffectSound_ = finishEffectSound; }
    uint8_t getTargetType() const { return targetType_; }
    void setTargetType(uint8_t targetType) { targetType_ = targetType; }
    /// In tiles.
    uint8_t getRange() const { return range_; }
    void setRange(uint8_t range) { range_ = range; }

    /// Copies everything but the act frame. Null changes nothing.
    void copySkillDisplay(const SkillDisplay* source);
    /// Copies everything. Null changes nothing.
    void displayCopy(const SkillDisplay* source);
    void clearEffectSound();
    void clearEffectRes();

private:
    void readWindUp(NetPackage* package);

    uint16_t chargeTime_ = 0;
    uint16_t chargeEffectRes_ = 0;
    uint16_t chargeEffectSound_ = 0;
    uint16_t channelTime_ = 0;
    uint16_t channelEffectRes_ = 0;
    uint16_t channelEffectSound_ = 0;
    uint16_t actFrame_ = 0;
    float cdMaxTime_ = 0;
    float cdNowTime_ = 0;
    uint16_t fireEffectRes_ = 0;
    uint16_t fireEffectSound_ = 0;
    std::string fireEffectResType_;
    uint16_t flyEffectRes_ = 0;
    uint16_t flyEffectSound_ = 0;
    uint8_t finishAction_ = 0;
    uint16_t finishEffectRes_ = 0;
    uint16_t finishEffectSound_ = 0;
    uint8_t targetType_ = 0;
    uint8_t range_ = 0;
};

}  // namespace velora
