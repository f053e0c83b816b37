/*
 * Holds the setters of a script-built skill that write more than one field, convert a value or
 * check their argument. They store what the script passes and play nothing. The charge and channel
 * times also choose the cast kind, so their order of calls matters.
 */
#include "Classes/story/script/SSkill.h"

namespace velora {

SSkill::SSkill(ScriptAPI* api) : ScriptData(api) {
    // Marks the base part as a skill, so that code holding just a `ScriptData` can tell what it
    // has.
    setDataType(kScriptSkill);
}

// A time of 0 still makes the skill charged, because the cast kind is set without looking at the
// value.
void SSkill::setChargeTime(uint16_t time) {
    chargeTime_ = time;
    finishAction_ = kCharged;
}

void SSkill::setChannelTime(float time) {
    channelTime_ = time;
    finishAction_ = kChannelled;
}

void SSkill::setChargeEffect(uint16_t res, uint16_t sound) {
    chargeRes_ = res;
    chargeSound_ = sound;
}

void SSkill::setChannelEffect(uint16_t res, uint16_t sound) {
    channelRes_ = res;
    channelSound_ = sound;
}

// Leaves `fireResType_` alone, so a type given earlier through `setFireEffect2` stays in force.
void SSkill::setFireEffect(uint16_t res, uint16_t sound) {
    fireRes_ = res;
    fireSound_ = sound;
}

void SSkill::setFireEffect2(uint16_t res, uint16_t sound, std::string resType) {
    setFireEffect(res, sound);
    fireResType_ = std::move(resType);
}

void SSkill::setFlyEffect(uint16_t res, uint16_t sound) {
    flyRes_ = res;
    flySound_ = sound;
}

void SSkill::setExecutorEffect(uint16_t res, uint16_t sound) {
    executorRes_ = res;
    executorSound_ = sound;
}

void SSkill::setFinishEffect(uint16_t res, uint16_t sound) {
    finishRes_ = res;
    finishSound_ = sound;
}

void SSkill::setRange(int width, int height, int8_t offset) {
    range_ = {width, height};
    rangeOffset_ = offset;
}

void SSkill::setDamage(int min, int max, uint32_t crit) {
    damageMin_ = static_cast<uint32_t>(min);
    damageMax_ = static_cast<uint32_t>(max);
    damageCrit_ = crit;
}

void SSkill::setEffectTime(float maxTime, float onceTime) {
    effectMaxTime_ = maxTime;
    effectOnceTime_ = onceTime;
}

void SSkill::setCure(uint32_t min, uint32_t max, uint32_t crit) {
    cureMin_ = min;
    cureMax_ = max;
    cureCrit_ = crit;
}

void SSkill::setRunesSkill(ScriptSkillInterface* skill) {
    // The cast gives null both for a null argument and for a skill of another class. In either
    // case the earlier rune skill stays, so this call cannot clear it.
    if (auto* story = dynamic_cast<SSkill*>(skill)) {
        skillRunesSkill_ = story;
    }
}

}  // namespace velora
