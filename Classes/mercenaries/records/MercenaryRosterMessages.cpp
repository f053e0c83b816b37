/*
 * Decodes the messages that bring the player's mercenaries, their fighting state and their skills.
 * Each reader takes its fields straight from the package, so the order of the calls is the layout
 * of the body, and moving one shifts whatever follows. The static readers of a whole mercenary
 * serve the roster here and the trader messages too. Reading a roster also has an effect outside
 * the message, as it applies the way of fighting of a mercenary in battle.
 */
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"

#include "Classes/app/config/ConfigParameter.h"
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/player/hero/User.h"

namespace velora {
namespace {

const PushedMessages<MercenaryListNetMsg, MercenarySaveDataNetMsg> kPushed;

void applyActionMode(const MercenaryBaseInfo& mercenary) {
    ConfigParameter::getInstance()->setMercenaryAI(mercenary.getActionMode());
    // There may be no hero when a roster is read; the configuration then still gets the mode.
    if (User* hero = User::getInstance()) {
        hero->setMercenaryAttackMode(mercenary.getUId(), mercenary.getActionMode());
    }
}

}  // namespace

void MercenaryNetMsg::read(NetPackage* package) {
    // A second read fills the same record, so a pointer taken from the getter after the first
    // stays valid but shows the new values.
    if (!mercenaryInfo_) {
        mercenaryInfo_ = engine::makeRef<MercenaryInfo>();
    }
    readMercenaryInfo(package, mercenaryInfo_);
}

// The equipment comes last in the body, which is why the other three blocks can be read without
// it.
void MercenaryNetMsg::readMercenaryInfo(NetPackage* package, MercenaryInfo* info) {
    readMercenaryInheritInfo(package, info);
    readMercenaryEquip(package, info->getMercenaryEquip());
}

void MercenaryNetMsg::readMercenaryInheritInfo(NetPackage* package, MercenaryInfo* info) {
    readMercenaryBaseInfo(package, info->getMercenaryBaseInfo());
    readMercenaryAttribute(package, info->getMercenaryAttribute());
    readMercenarySkill(package, info->getMercenarySkill());
}

void MercenaryNetMsg::readMercenaryEquip(NetPackage* package, MercenaryEquip* equip) {
    equip->getMercenaryEquip()->readEquipList(package);
}

// The window comes first in the body although the struct declares it last. The 16-bit values widen
// into 32-bit fields.
void MsgAutoRun::read(NetPackage* package) {
    windowId = package->popU16();
    callbackData = package->popU32();
    mapId = package->popU32();
    x = package->popU16();
    y = package->popU16();
}

void MercenaryListNetMsg::read(NetPackage* package) {
    // Without this, reading the same message again would append to the old entries.
    clearMercenaryList();
    for (auto left = package->popCount<uint16_t>(MercenaryNetMsg::kLeastRecordSize); left > 0; --left) {
        MercenaryInfo* info = mercenaries_.emplace_back(engine::makeRef<MercenaryInfo>());
        MercenaryNetMsg::readMercenaryInfo(package, info);
        const MercenaryBaseInfo& base = *info->getMercenaryBaseInfo();
        // The id is known only once the base block has been read, so this must follow the reading
        // of the record.
        info->getMercenaryEquip()->getPack()->setControlId(base.getUId());
        if (base.getMercenaryState() == MercenaryBaseInfo::kInBattle) {
            applyActionMode(base);
        }
    }
    package->skip(package->popCount<uint16_t>(2) * 2u);
    // A message that is read again keeps its first block. The new one stays unread, which disturbs
    // nothing because no field follows it.
    if (!autoRun_) {
        autoRun_.emplace().read(package);
    }
}

void AllMercenariesNetMsg::read(NetPackage* package) {
    package->skip(2);
    infoList_.resize(kCount);
    for (auto& info : infoList_) {
        // A fresh record for each slot leaves those of an earlier read unchanged for whoever still
        // holds them.
        info = engine::makeRef<MercenaryBaseInfo>();
        info->read(package);
    }
}

void MercenarySaveDataNetMsg::read(NetPackage* package) {
    mercenaryId_ = package->popU64();
    name_ = package->popString();
    gender_ = package->popAnByte();
    nation_ = package->popAnByte();
    prof_ = package->popAnByte();
    level_ = package->popAnByte();
    headId_ = package->popU32();
    exp_ = package->popU32();
    expMax_ = package->popU32();
    hp_ = package->popU32();
    hpMax_ = package->popU32();
    mp_ = package->popU32();
    mpMax_ = package->popU32();
    speedMove_ = package->popU16();
    package->skip(2);
    weaponId_ = package->popU16();
    shortcuts_ = MercenarySkill::readShortcuts(package);
}

void MercenarySkillList::read(NetPackage* package) {
    // Each read makes a new skill book, so the message lets go of the previous one.
    mercenarySkill_ = engine::makeRef<MercenarySkill>();
    mercenarySkill_->read(package);
}

void MercenarySkillDetailData::write(NetPackage* package) {
    package->pushAnByte(kind);
    package->pushU64(mercenaryId);
    package->pushU32(skillId);
}

// The two ids must stay at the head in this order: answersAbout skips the eight bytes of the first
// to match a reply by the second. The ids in the reply replace those that were asked with.
void MercenarySkillDetailData::read(NetPackage* package) {
    mercenaryId = package->popU64();
    skillId = package->popU32();
    icon = package->popU16();
    skillType = package->popAnByte();
    flag = package->popU16();
    name = package->popString();
    description = package->popString();
    extraText = package->popString();
    package->popEach(values);
    extraValue = package->popU32();
    extraWord = package->popU16();
    needQualityLV = package->popU32();
}

}  // namespace velora
