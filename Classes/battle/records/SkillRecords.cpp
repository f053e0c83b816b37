/*
 * Unpacks the skill records from a NetPackage. The fields are popped one after another, so the
 * order and width of the calls are the wire format, and one pop too many or too few shifts
 * whatever follows. SkillCookieData goes a step further: it works out its next-level,
 * highest-level and active-rune fields from the tables it has just read and from heroLevel().
 */
#include "Classes/battle/records/SkillRecords.h"

#include <algorithm>

#include "Classes/net/NetPackage.h"
#include "Classes/player/hero/User.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

// A 16-bit count comes first and sizes the vector with empty refs, which the loop then fills in
// wire order. The skill id comes from the caller and is stamped on each rune after its own fields
// are read.
std::vector<engine::Ref<SkillRuneData>> readRunes(NetPackage* package, uint32_t skillId) {
    std::vector<engine::Ref<SkillRuneData>> runes(package->popCount<uint16_t>());
    for (auto& rune : runes) {
        rune = engine::makeRef<SkillRuneData>();
        rune->read(package);
        rune->skillId = skillId;
    }
    return runes;
}

}  // namespace

uint16_t heroLevel() {
    const GameWorld* world = GameWorld::current();
    return world && world->user ? world->user->getLevel() : 0;
}

// readUpdate is virtual, so calling this on a MercenarySkillData also takes the skill's name off
// the package.
void SkillData::read(NetPackage* package) {
    skillId_ = package->popU32();
    readUpdate(package);
}

void SkillData::readUpdate(NetPackage* package) {
    icon_ = package->popU16();
    type_ = package->popAnByte();
    lv_ = package->popU16();
    curMaxLv_ = package->popU16();
    maxLv_ = package->popU16();
    runeIcon_ = package->popU16();
}

void MercenarySkillData::readUpdate(NetPackage* package) {
    SkillData::readUpdate(package);
    skillName_ = package->popString();
}

void SkillDetailData::read(NetPackage* package) {
    skillId = package->popU32();
    icon = package->popU16();
    type = package->popAnByte();
    level = package->popU16();
    name = package->popString();
    description = package->popString();
    runeName = package->popString();
    package->popEach(detailValues);
    nextRoleLevel = package->popU16();
    nextValue = package->popU32();
    newRune = package->popU16();
    nextPoints = package->popU16();
}

void SkillRuneData::read(NetPackage* package) {
    runeId = package->popU32();
    state = package->popAnByte();
    icon = package->popU16();
    unlockLevel = package->popU16();
    name = package->popString();
    description = package->popString();
}

void SkillRuneListdata::read(NetPackage* package, uint32_t skillId) {
    runes = readRunes(package, skillId);
    text = package->popString();
}

void SkillConfigData::read(NetPackage* package) {
    level = package->popU16();
    roleLevel = package->popU16();
    value = package->popU32();
    points = package->popU16();
}

void SkillCookieData::read(NetPackage* package) {
    skillId = package->popU32();
    name = package->popString();
    icon = package->popU16();
    type = package->popAnByte();
    level = package->popU16();
    description = package->popString();
    package->popEach(detailValues);
    newRune = package->popU16();

    // Has to come after level is read and before the loop, because addConfig only raises this
    // value. With level 3, a hero of level 20, level 4 needing 18 and level 5 needing 22, curMaxLv
    // ends at 4, maxLv at 5 and nextRoleLevel at 18.
    curMaxLv = level;
    std::vector<SkillConfigData> levels;
    package->popList<uint16_t>(levels);
    for (const SkillConfigData& config : levels) {
        addConfig(config, heroLevel());
    }

    runes = readRunes(package, skillId);
    // With no active rune the name and icon keep what they held; with several, the last one in the
    // list wins.
    for (const auto& rune : runes) {
        if (rune->state == SkillRuneData::kActive) {
            runeName = rune->name;
            runeIcon = rune->icon;
        }
    }
    runeText = package->popString();
}

void SkillCookieData::addConfig(const SkillConfigData& config, uint32_t heroLevel) {
    configs[config.level] = config;
    // Just the entry directly above the current level fills the next-level fields. At the top of
    // the table no entry matches and they stay untouched.
    if (config.level == level + 1) {
        nextRoleLevel = config.roleLevel;
        nextValue = config.value;
        nextPoints = config.points;
    }
    if (heroLevel >= config.roleLevel) {
        curMaxLv = std::max(curMaxLv, config.level);
    }
    maxLv = std::max(maxLv, config.level);
}

void SkillDetailChangedData::read(NetPackage* package) {
    skillId = package->popU32();
    package->popEach(detailValues);
}

void SkillRuneUnlocked::read(NetPackage* package) {
    skillId = package->popU32();
    newRune = package->popU16();
}

void SkillRuneListCorrectData::read(NetPackage* package) {
    runeId = package->popU32();
    state = package->popAnByte();
}

void NormalAttackSkillData::read(NetPackage* package) {
    skillId = package->popU32();
    name = package->popString();
    level = package->popU16();
    maxLevel = package->popU16();
    icon = package->popU16();
    exp = package->popU32();
    maxExp = package->popU32();
    energy = package->popU32();
    maxEnergy = package->popU32();
}

}  // namespace velora
