/*
 * Reads and writes the bodies of the skill book's messages, field by field in the order of the
 * protocol. Replies fill the message object, from which the receiver takes them; only the soul
 * energy goes straight into the player's record.
 */
#include "Classes/battle/records/SkillBookMessages.h"

#include "Classes/app/MainController.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/player/records/UserData.h"

namespace velora {
namespace {

// The messages that the server may send without a request.
const PushedMessages<NetMsgSkillCookieData, NetMsgSkillDetailChanged, NetMsgSkillRuneUnlocked, NetMsgNormalAttackSkill>
    kPushed;

}  // namespace

void NetMsgSkillList::read(NetPackage* package) {
    // The count comes first and sizes the list; each entry then gets an object of its own to read
    // into.
    skills.resize(package->popCount<uint16_t>());
    for (auto& skill : skills) {
        skill = engine::makeRef<SkillData>();
        skill->read(package);
    }
}

void NetMsgSkillDetail::read(NetPackage* package) {
    detail = engine::makeRef<SkillDetailData>();
    detail->read(package);
}

void NetMsgSkillLvup::read(NetPackage* package) {
    skillId = package->popU32();
    level = package->popU16();
    description = package->popString();
    availablePoints = package->popU16();
    usedPoints = package->popU16();
}

void NetMsgSkillLvup::unhappyResult(NetPackage* package) {
    // A refusal has the same fields as a success, followed by the text, so they must be read
    // before the base class takes the text.
    read(package);
    SkillBookNetMsg::unhappyResult(package);
}

void NetMsgSkillRuneList::read(NetPackage* package) {
    runeList = engine::makeRef<SkillRuneListdata>();
    // The list is given the skill id from the request, as this reply is not read for one.
    runeList->read(package, skillId);
}

void NetMsgSkillRuneOP::write(NetPackage* package) {
    package->pushU32(skillId);
    package->pushU32(runeId);
    package->pushAnByte(state);
}

void NetMsgSkillRuneOP::unhappyResult(NetPackage* package) {
    // Here the text comes first and the corrections after it, the reverse of a refused level-up.
    SkillBookNetMsg::unhappyResult(package);
    package->popList<uint16_t>(corrections);
}

void NetMsgGetSkillPoint::read(NetPackage* package) {
    availablePoints = package->popU16();
    usedPoints = package->popU16();
}

void NetMsgResetSkillPoint::read(NetPackage* package) {
    availablePoints = package->popU16();
    usedPoints = package->popU16();
    // The points stand before the book, which the base class reads.
    NetMsgSkillCookieData::read(package);
}

void NetMsgNormalAttackList::read(NetPackage* package) {
    curSkillId_ = package->popU32();
    curEveryExp_ = package->popU32();
    maxEveryExp_ = package->popU32();
    package->popList<uint32_t>(attacks_);
}

void NetMsgNormalAttackSkill::read(NetPackage* package) {
    // Writes through `userData` at once, so the player's record must exist when this message is
    // read.
    MainController::userData->setCurSoulEnergy(package->popU32());
    MainController::userData->setMaxSoulEnergy(package->popU32());
}

}  // namespace velora
