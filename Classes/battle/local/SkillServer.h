#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/base/Object.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class GameWorld;
class MiniLuaSkill;
class SSkill;
class MiniWorld;
class SkillFast;
class TripSkillEffect;
class Unit;
class UnitSprite;

/// What a skill does when the device resolves it: its damage and heal ranges, the effect shown on what it hits, and for
/// how long and how often it triggers. All values are 0 until set.
class SkillExtraConfig : public engine::Object {
public:
    int32_t getSkillId() const { return skillId_; }
    void setSkillId(int32_t value) { skillId_ = value; }
    /// A maximum of 0 does no damage; a negative one does that fixed damage, whatever the defence.
    int32_t getDamagedMin() const { return damagedMin_; }
    void setDamagedMin(int32_t value) { damagedMin_ = value; }
    int32_t getDamagedMax() const { return damagedMax_; }
    void setDamagedMax(int32_t value) { damagedMax_ = value; }
    /// In ten-thousandths.
    int32_t getDamagedCrit() const { return damagedCrit_; }
    void setDamagedCrit(int32_t value) { damagedCrit_ = value; }
    /// A maximum of 0 heals nobody.
    int32_t getCureMin() const { return cureMin_; }
    void setCureMin(int32_t value) { cureMin_ = value; }
    int32_t getCureMax() const { return cureMax_; }
    void setCureMax(int32_t value) { cureMax_ = value; }
    int32_t getCureCrit() const { return cureCrit_; }
    void setCureCrit(int32_t value) { cureCrit_ = value; }
    /// Some resources of the main world behave specially; see `SkillServer`.
    int32_t getEffectRes() const { return effectRes_; }
    void setEffectRes(int32_t value) { effectRes_ = value; }
    int32_t getEffectSound() const { return effectSound_; }
    void setEffectSound(int32_t value) { effectSound_ = value; }
    /// Seconds during which the skill keeps triggering after its charge.
    float getMaxTime() const { return maxTime_; }
    void setMaxTime(float value) { maxTime_ = value; }
    /// Seconds between two triggers.
    float getTime() const { return time_; }
    void setTime(float value) { time_ = value; }

private:
    int32_t skillId_ = 0;
    int32_t damagedMin_ = 0;
    int32_t damagedMax_ = 0;
    int32_t damagedCrit_ = 0;
    int32_t cureMin_ = 0;
    int32_t cureMax_ = 0;
    int32_t cureCrit_ = 0;
    int32_t effectRes_ = 0;
    int32_t effectSound_ = 0;
    float maxTime_ = 0;
    float time_ = 0;
};

/// One skill as the local skill server knows it: the shortcut slot that units carry, and what it does.
class SkillConfig {
public:
    /// The slot is lent to units: it is marked as not the player's own.
    SkillConfig(engine::Ref<SkillFast> skillFast, engine::Ref<SkillExtraConfig> extra);
    virtual ~SkillConfig();

    SkillFast* getSkillFast() const { return skillFast_; }
    SkillExtraConfig* getSkillExtraConfig() const { return skillExtraConfig_; }

private:
    engine::Ref<SkillFast> skillFast_;
    engine::Ref<SkillExtraConfig> skillExtraConfig_;
};

/// One use of a skill by one caster, from its start delay through its charge, channel and triggers. Times are seconds
/// left.
class SkillExtraEffect {
public:
    static constexpr float kStartDelay = 0.3f;

    /// Charge and channel are cut to whole seconds.
    static std::unique_ptr<SkillExtraEffect> createSkillExtraEffect(const SkillConfig* config, uint64_t targetId);
    virtual ~SkillExtraEffect() = default;

    /// Only while it charges or channels.
    bool canCancel() const { return chargeTime_ > 0 || channelTime_ > 0; }

    uint64_t getTargetUnitId() const { return targetUnitId_; }
    void setTargetUnitId(uint64_t value) { targetUnitId_ = value; }
    int32_t getSkillId() const { return skillId_; }
    void setSkillId(int32_t value) { skillId_ = value; }
    float getChargeTime() const { return chargeTime_; }
    void setChargeTime(float value) { chargeTime_ = value; }
    float getChannelTime() const { return channelTime_; }
    void setChannelTime(float value) { channelTime_ = value; }
    float getTriggerCurrentTime() const { return triggerCurrentTime_; }
    void setTriggerCurrentTime(float value) { triggerCurrentTime_ = value; }
    float getTriggerOnceTime() const { return triggerOnceTime_; }
    void setTriggerOnceTime(float value) { triggerOnceTime_ = value; }
    /// The last count of whole trigger intervals left.
    int32_t getTriggerNum() const { return triggerNum_; }
    void setTriggerNum(int32_t value) { triggerNum_ = value; }
    int32_t getRes() const { return res_; }
    void setRes(int32_t value) { res_ = value; }
    int32_t getSound() const { return sound_; }
    void setSound(int32_t value) { sound_ = value; }
    /// Whether the first evaluation, which decides whether it pays, has happened.
    bool getSuccess() const { return success_; }
    void setSuccess(bool value) { success_ = value; }
    float getDelayTime() const { return delayTime_; }
    void setDelayTime(float value) { delayTime_ = value; }

private:
    uint64_t targetUnitId_ = 0;
    int32_t skillId_ = 0;
    float chargeTime_ = 0;
    float channelTime_ = 0;
    float triggerCurrentTime_ = 0;
    float triggerOnceTime_ = 0;
    int32_t triggerNum_ = 0;
    int32_t res_ = 0;
    int32_t sound_ = 0;
    bool success_ = false;
    float delayTime_ = kStartDelay;
};

/// Resolves skills on the device where no game server does: in story scenes and in the scripted mini world. It keeps a
/// configuration per script skill, runs each use frame by frame, finds what a trigger hits, deals damage and heals,
/// spends MP, starts cool-downs and shows the effects. Reached only through `ServerExecutor`. GL thread only.
class SkillServer {
public:
    /// Resources of the main world that change what a skill shows.
    enum SpecialResource : int32_t {
        kAreaOnCaster = 18,
        kAreaOnCasterToo = 27,
        kTripPair = 33,
        kTripPairSecond = 34,
        kFireRain = 10008,
        kSecondTriggerOnCaster = 19036,
        kPayOnFinish = 9012,
        kProjectile = 37,
        kDashOntoTarget = 104,
    };
    /// The mini world's normal attack, which all its registrations share.
    static constexpr uint32_t kNormalAttackSkill = 250;
    /// Mini-world skills are numbered from here on.
    static constexpr uint32_t kFirstMiniWorldSkill = 500;

    SkillServer() = default;
    SkillServer(const SkillServer&) = delete;
    SkillServer& operator=(const SkillServer&) = delete;
    /// Takes back the slots that it lent, then forgets every configuration and running use.
    virtual ~SkillServer();

    /// The typed skill uses of the story's hero, which cycle 1, 2, 3, 4, 0 for the rune display.
    virtual int getSkillSuccessCount() const { return skillSuccessCount_; }
    virtual void setSkillSuccessCount(int count) { skillSuccessCount_ = count; }
    virtual uint32_t getRunesCountSkillId() const { return runesCountSkillId_; }
    virtual void setRunesCountSkillId(uint32_t skillId) { runesCountSkillId_ = skillId; }
    /// Advances every running use by `dt` seconds.
    virtual void update(float dt);

    /// Renumbers the script skill, unless it is the normal attack, and gives the slot of its new configuration. A
    /// repeated registration of the same skill is renumbered again.
    SkillFast* addSkill(MiniLuaSkill* skill);
    /// A story's skill, under its own id; a known id keeps its first slot and ignores the new skill.
    SkillFast* addSkill(SSkill* skill);
    /// Stores a configuration under the id unless one is there already, and gives the stored one's slot.
    SkillFast* addSkillConfig(uint32_t skillId, engine::Ref<SkillFast> skillFast, engine::Ref<SkillExtraConfig> extra);
    SkillConfig* getSkillConfig(uint32_t skillId) const;
    /// Starts one use. Range, target, MP and cool-down are first looked at when it triggers.
    void useSkillLogic(uint32_t skillId, uint64_t casterId, uint64_t targetId);
    /// Ends the caster's uses that still charge or channel; all of them when it is dead.
    void cancelSkill(UnitSprite* caster);

    void setGameWorld(GameWorld* world) { gameWorld_ = world; }
    void setMiniWorld(MiniWorld* world) { miniWorld_ = world; }
    /// Empties the shortcut positions that hold lent slots, and forgets every configuration.
    void clearSkillConfigMap();
    void clearSkillExtraMap();

    /// How many uses of the caster are running.
    size_t getRunningCount(uint64_t casterId) const;

private:
    using EffectList = std::vector<std::shared_ptr<SkillExtraEffect>>;

    UnitSprite* findSprite(uint64_t unitId) const;
    void addSkillExtra(uint64_t casterId, std::unique_ptr<SkillExtraEffect> effect);
    bool skillExtraLogic(float dt, UnitSprite* caster, SkillExtraEffect* effect);
    bool caculateSkill(SkillConfig* config, UnitSprite* caster, uint64_t targetId);
    bool checkSkill(SkillConfig* config, UnitSprite* caster, UnitSprite* target) const;
    void doCountValue(UnitSprite* caster, UnitSprite* unit, SkillExtraConfig* extra);
    void useSkillSuccess(SkillConfig* config, UnitSprite* caster, uint64_t targetId);
    void doEffect(UnitSprite* caster, uint64_t unitId, int skillId, int res, int sound);
    static void doChangeMp(UnitSprite* unit, int amount);
    static void doSetSkillCD(SkillFast* slot);
    void addTripEffect(UnitSprite* caster, int sound);
    void addFireRain(UnitSprite* caster, int res, int sound);
    void removePlaced(engine::Ref<TripSkillEffect>& effect);
    /// Whether the main world shows a hit effect on each unit that the skill reaches.
    static bool showsHitOnUnits(int32_t effectRes);
    /// Whether the caster is the story's hero of the bound main world.
    bool isStoryHero(const UnitSprite* caster) const;

    int skillSuccessCount_ = 0;
    uint32_t runesCountSkillId_ = 0;
    GameWorld* gameWorld_ = nullptr;
    MiniWorld* miniWorld_ = nullptr;
    std::map<uint32_t, std::unique_ptr<SkillConfig>> skillConfigs_;
    std::map<uint64_t, EffectList> runningEffects_;
    // The world holds these as well; they are kept to be taken away again.
    engine::Ref<TripSkillEffect> tripEffectA_;
    engine::Ref<TripSkillEffect> tripEffectB_;
    engine::Ref<TripSkillEffect> fireRainEffect_;
};

}  // namespace velora
