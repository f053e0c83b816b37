/*
 * Reads what the server reports about a fight and writes the hero's own attack. The damage
 * messages share a base that makes a new record for each read and keeps it until a caller takes
 * it; the state notice fills such a record by hand instead of reading it whole.
 */
#include "Classes/net/world/CombatMessages.h"

#include "Classes/net/PushedMessages.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

const PushedMessages<AttackEffectNetMsg, SkillEffectNetMsg, UserDamagedNetMsg, UnitDamagedNetMsg,
                     APCandRobotDamagedNoticeNetMsg, DamageStateNoticeNetMsg, AttributeUpdateNetMsg,
                     SkillCoolDownNetMsg, SkillFinishNetMsg, SkillDisplayConfigNetMsg>
    kPushed;

// Keeps the two lowest bits, so a sent 6 becomes direction 2 and the result stays within 0 to 3.
constexpr uint8_t kDirectionMask = 3;
constexpr int kFloatStyles = 7;

}  // namespace

void UserAttackNetMsg::write(NetPackage* package) {
    package->pushU64(unitId_);
    package->pushU32(skillId_);
}

void UserAttackNetMsg::read(NetPackage* package) {
    soulEnergy_ = package->popU32();
    soulEnergyMax_ = package->popU32();
}

void AttackEffectNetMsg::read(NetPackage* package) {
    makerId_ = package->popUnitId();
    struckerId_ = package->popUnitId();
    skillId_ = package->popU32();
    x_ = package->popU16();
    y_ = package->popU16();
    direction_ = package->popAnByte() & kDirectionMask;
}

void SkillEffectNetMsg::read(NetPackage* package) {
    makerId_ = package->popUnitId();
    struckerId_ = package->popUnitId();
    skillId_ = package->popU32();
    direction_ = package->popU16();
}

DamagedData& DamageNetMsg::newRecord() {
    // Frees a record that was not taken, so pointers from an earlier getDamagedData no longer
    // hold.
    damagedData_ = std::make_unique<DamagedData>();
    damagedData_->hurtsSelf = hurtsSelf_;
    return *damagedData_;
}

void DamageNetMsg::read(NetPackage* package) {
    newRecord().readDamage(package);
}

void DamageStateNoticeNetMsg::read(NetPackage* package) {
    unitId_ = package->popUnitId();
    DamagedData& record = newRecord();
    record.kind = DamagedData::kState;
    // The style is picked on the client, not sent. The remainder keeps it below 7: a draw of 16
    // gives 2.
    record.stackIndex = vl::getRandomI(0, 20) % kFloatStyles;
    record.value1 = package->popU16();
}

void AttributeUpdateNetMsg::read(NetPackage* package) {
    unitId_ = package->popUnitId();
    value_ = package->popU32();
}

void SkillDisplayConfigNetMsg::read(NetPackage* package) {
    // Replaces the id given at construction, which is 0 by default when the message comes unasked.
    skillId_ = package->popI32();
    skillDisplay_ = std::make_unique<SkillDisplay>();
    skillDisplay_->readSkillEffect(package);
}

}  // namespace velora
