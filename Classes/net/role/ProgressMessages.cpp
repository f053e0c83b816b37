/*
 * Decodes progress notices into their own fields and leaves the player data untouched, so whoever
 * receives a message has to apply it. The bodies have fixed layouts except for the reward, which a
 * kind byte selects, and the rune lists, which vary in length.
 */
#include "Classes/net/role/ProgressMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<UpdateExpNetMsg, LevelUpNetMsg, ShowGoldAndExpNetMsg, BloodStoneChangeNetMsg,
                     BraveCoinChangeNetMsg, ContributionChangeNetMsg, GetAchieveNetMsg, GetSkillRuneNetMsg>
    kPushed;

constexpr uint8_t kExpReward = 0;
constexpr uint8_t kGoldReward = 1;

}  // namespace

void UpdateExpNetMsg::read(NetPackage* package) {
    addExp_ = package->popU32();
    currentExp_ = package->popU32();
}

void LevelUpNetMsg::read(NetPackage* package) {
    // After the level come three pairs, each with the current value before its maximum.
    level_ = package->popU16();
    hp_ = package->popU32();
    maxHp_ = package->popU32();
    mp_ = package->popU32();
    maxMp_ = package->popU32();
    exp_ = package->popU32();
    maxExp_ = package->popU32();
}

void ShowGoldAndExpNetMsg::read(NetPackage* package) {
    unitId_ = package->popUnitId();
    const uint8_t kind = package->popAnByte();
    // Only one amount follows the kind. Kind 1 with 50 sets gold_ to 50 and leaves exp_ at 0 in a
    // new message; another kind pops nothing more.
    if (kind == kExpReward) {
        exp_ = package->popU32();
    } else if (kind == kGoldReward) {
        gold_ = package->popU32();
    }
}

void SKILL_RUNE_DATA::read(NetPackage* package) {
    id = package->popU32();
    name = package->popString();
}

void GetSkillRuneNetMsg::read(NetPackage* package) {
    strength_ = package->popU32();
    skill_ = package->popU32();
    speed_ = package->popU32();
    endurance_ = package->popU32();
    // The three lists follow one another, and the index is what tells their kinds apart.
    for (size_t i = 0; i < runeLists.size(); ++i) {
        package->popList<uint16_t>(runeLists[i]);
        runeCounts[i] = static_cast<uint16_t>(runeLists[i].size());
    }
}

}  // namespace velora
