/*
 * Holds the combat values of one mercenary, which read takes from a package and the accessors then
 * expose one by one. Attack, defense, ratings and modifiers live in the inherited figures_, while
 * HP, MP, experience, recovery, movement and element values are fields of this class. The setters
 * store just what they are given and adjust no other value, so a caller that changes one of a
 * related pair must see to the other.
 */
#pragma once

#include <cstdint>

#include "Classes/player/CombatFigures.h"
#include "platform/engine/base/Object.h"

namespace velora {

// A forward declaration is enough here, as the header only uses a pointer to the package.
class NetPackage;

/// The combat values of a mercenary.
class MercenaryAttribute : public engine::Object, public CombatFiguresSheet {
public:
    // Overwrites each field declared in this class, so the package must stand at the first of
    // these values when it is called.
    void read(NetPackage* package);

    uint32_t getHP() const { return hp_; }
    // Not limited by the maximum: a number above getMaxHP is stored as it is.
    void setHP(uint32_t hp) { hp_ = hp; }
    uint32_t getMP() const { return mp_; }
    void setMP(uint32_t mp) { mp_ = mp; }
    uint32_t getExp() const { return exp_; }
    // Only stores the number. With a maximum of 100, setting 120 leaves 120 and 100; no level is
    // counted and no remainder is carried over.
    void setExp(uint32_t exp) { exp_ = exp; }
    uint32_t getMaxExp() const { return maxExp_; }
    void setMaxExp(uint32_t maxExp) { maxExp_ = maxExp; }
    // A value read from the package, not worked out from the others, so setting attack or defense
    // leaves it unchanged.
    uint32_t getGS() const { return gs_; }
    void setGS(uint32_t gs) { gs_ = gs; }
    // Lives in the inherited figures_, so code that works on the sheet sees the same number.
    uint32_t getAttackMin() const { return figures_.attackMin; }
    void setAttackMin(uint32_t attackMin) { figures_.attackMin = attackMin; }
    uint32_t getAttackMax() const { return figures_.attackMax; }
    // Does not compare itself with attackMin, so the caller keeps the two in order.
    void setAttackMax(uint32_t attackMax) { figures_.attackMax = attackMax; }
    uint32_t getDefense() const { return figures_.defense; }
    void setDefense(uint32_t defense) { figures_.defense = defense; }
    uint16_t getStrength() const { return figures_.strength; }
    // The parameter has 16 bits, as have those of skill, speed and endurance. A larger number is
    // cut to its low bits on the way in: 70000 arrives as 4464.
    void setStrength(uint16_t strength) { figures_.strength = strength; }
    uint16_t getSkill() const { return figures_.skill; }
    void setSkill(uint16_t skill) { figures_.skill = skill; }
    uint16_t getSpeed() const { return figures_.speed; }
    void setSpeed(uint16_t speed) { figures_.speed = speed; }
    uint16_t getEndurance() const { return figures_.endurance; }
    void setEndurance(uint16_t endurance) { figures_.endurance = endurance; }
    uint32_t getMaxHP() const { return maxHp_; }
    // Leaves the current HP alone: with 500 HP, a new maximum of 400 gives 500 of 400 until setHP
    // is called too.
    void setMaxHP(uint32_t maxHp) { maxHp_ = maxHp; }
    uint32_t getMaxMP() const { return maxMp_; }
    void setMaxMP(uint32_t maxMp) { maxMp_ = maxMp; }
    // Handed out exactly as the package held it, with no scaling.
    uint32_t getHPRecoveryRate() const { return hpRecoveryRate_; }
    void setHPRecoveryRate(uint32_t value) { hpRecoveryRate_ = value; }
    uint32_t getMPRecoveryRate() const { return mpRecoveryRate_; }
    void setMPRecoveryRate(uint32_t value) { mpRecoveryRate_ = value; }
    uint32_t getDeadliness() const { return figures_.deadliness; }
    void setDeadliness(uint32_t deadliness) { figures_.deadliness = deadliness; }
    uint32_t getTenacity() const { return figures_.tenacity; }
    void setTenacity(uint32_t tenacity) { figures_.tenacity = tenacity; }
    uint32_t getDodge() const { return figures_.dodge; }
    void setDodge(uint32_t dodge) { figures_.dodge = dodge; }
    uint32_t getAccuracy() const { return figures_.accuracy; }
    void setAccuracy(uint32_t accuracy) { figures_.accuracy = accuracy; }
    // Five elements have an attack and a defense value each, in separate fields. getElementType
    // does not choose among them, so the caller has to pick the matching getter.
    uint32_t getFireAttack() const { return figures_.fireAttack; }
    void setFireAttack(uint32_t fireAttack) { figures_.fireAttack = fireAttack; }
    uint32_t getIceAttack() const { return figures_.iceAttack; }
    void setIceAttack(uint32_t iceAttack) { figures_.iceAttack = iceAttack; }
    uint32_t getThunderAttack() const { return figures_.thunderAttack; }
    void setThunderAttack(uint32_t value) { figures_.thunderAttack = value; }
    uint32_t getLightAttack() const { return figures_.lightAttack; }
    void setLightAttack(uint32_t lightAttack) { figures_.lightAttack = lightAttack; }
    uint32_t getDarkAttack() const { return figures_.darkAttack; }
    void setDarkAttack(uint32_t darkAttack) { figures_.darkAttack = darkAttack; }
    uint32_t getFireDefense() const { return figures_.fireDefense; }
    void setFireDefense(uint32_t fireDefense) { figures_.fireDefense = fireDefense; }
    uint32_t getIceDefense() const { return figures_.iceDefense; }
    void setIceDefense(uint32_t iceDefense) { figures_.iceDefense = iceDefense; }
    uint32_t getThunderDefense() const { return figures_.thunderDefense; }
    void setThunderDefense(uint32_t value) { figures_.thunderDefense = value; }
    uint32_t getLightDefense() const { return figures_.lightDefense; }
    void setLightDefense(uint32_t lightDefense) { figures_.lightDefense = lightDefense; }
    uint32_t getDarkDefense() const { return figures_.darkDefense; }
    void setDarkDefense(uint32_t darkDefense) { figures_.darkDefense = darkDefense; }
    uint16_t getMoveSpeed() const { return moveSpeed_; }
    void setMoveSpeed(uint16_t moveSpeed) { moveSpeed_ = moveSpeed; }
    // The raw byte from the package, not checked against a list of known elements.
    uint8_t getElementType() const { return elementType_; }
    void setElementType(uint8_t elementType) { elementType_ = elementType; }
    // Addition and remission are kept apart, not as one net number: 30 and 10 read as 30 and 10,
    // not as 20.
    uint32_t getDeadlinessAddition() const { return figures_.deadlinessAddition; }
    void setDeadlinessAddition(uint32_t value) { figures_.deadlinessAddition = value; }
    uint32_t getDeadlinessRemission() const { return figures_.deadlinessRemission; }
    void setDeadlinessRemission(uint32_t value) { figures_.deadlinessRemission = value; }
    uint32_t getCommonAddition() const { return figures_.commonAddition; }
    void setCommonAddition(uint32_t value) { figures_.commonAddition = value; }
    uint32_t getCommonRemission() const { return figures_.commonRemission; }
    void setCommonRemission(uint32_t value) { figures_.commonRemission = value; }
    uint32_t getPvpAddition() const { return figures_.pvpAddition; }
    void setPvpAddition(uint32_t pvpAddition) { figures_.pvpAddition = pvpAddition; }
    uint32_t getPvpRemission() const { return figures_.pvpRemission; }
    void setPvpRemission(uint32_t pvpRemission) { figures_.pvpRemission = pvpRemission; }
    uint32_t getAddCritRate() const { return figures_.addCritRate; }
    void setAddCritRate(uint32_t addCritRate) { figures_.addCritRate = addCritRate; }
    // Unsigned like its counterpart, so a caller who subtracts the two must mind the order: 5 - 8
    // wraps around to 4294967293.
    uint32_t getDecCritRate() const { return figures_.decCritRate; }
    void setDecCritRate(uint32_t decCritRate) { figures_.decCritRate = decCritRate; }
    uint32_t getAddDodgeRate() const { return figures_.addDodgeRate; }
    void setAddDodgeRate(uint32_t addDodgeRate) { figures_.addDodgeRate = addDodgeRate; }
    uint32_t getDecDodgeRate() const { return figures_.decDodgeRate; }
    void setDecDodgeRate(uint32_t decDodgeRate) { figures_.decDodgeRate = decDodgeRate; }
    // The last value read from the package, after the modifiers.
    uint8_t getEleWeather() const { return eleWeather_; }
    void setEleWeather(uint8_t eleWeather) { eleWeather_ = eleWeather; }

private:
    // The zeros here and below give an object that was not read yet defined values.
    uint32_t hp_ = 0;
    uint32_t mp_ = 0;
    uint32_t exp_ = 0;
    uint32_t maxExp_ = 0;
    uint32_t gs_ = 0;
    // The maximum values are popped well after the current ones, so the order of these fields is
    // not the order of reading.
    uint32_t maxHp_ = 0;
    uint32_t maxMp_ = 0;
    uint32_t hpRecoveryRate_ = 0;
    uint32_t mpRecoveryRate_ = 0;
    // This field and the two below are as wide as what read pops for them, 16 bits and one byte,
    // so nothing is cut there.
    uint16_t moveSpeed_ = 0;
    uint8_t elementType_ = 0;
    uint8_t eleWeather_ = 0;
};

}  // namespace velora
