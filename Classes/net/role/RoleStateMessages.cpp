#include "Classes/net/role/RoleStateMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<FightStatusChangeNetMsg, FightValueChangeNetMsg, KillCountUpdateNetMsg, NickNameChangeNetMsg,
                     EleTypeChangeNotifyNetMsg, RoleGSNetMsg, NewFeatureNetMsg, SkillRunnesChange, PetspriteActionNt,
                     SkillLearnInfoNetMsg, NetMsgArchive>
    kPushed;

}  // namespace

void FightStatusChangeNetMsg::read(NetPackage* package) {
    fightStatus_ = package->popI32();
    fightTips_ = package->popString();
}

void FightValueChangeNetMsg::read(NetPackage* package) {
    addValue_ = package->popI32();
    beforeValue_ = package->popI32();
    afterValue_ = package->popI32();
}

void KillCountUpdateNetMsg::read(NetPackage* package) {
    roleId_ = package->popI32();
    roleKillCount_ = package->popI32();
    needScaleView_ = package->popAnByte();
}

void NickNameChangeNetMsg::read(NetPackage* package) {
    roleId_ = package->popI32();
    nickName_ = package->popString();
}

void EleTypeChangeNotifyNetMsg::read(NetPackage* package) {
    roleId_ = package->popI32();
    eleType_ = package->popAnByte();
}

void SkillLearnInfoNetMsg::read(NetPackage* package) {
    for (auto left = package->popCount<uint32_t>(8); left > 0; --left) {
        [[maybe_unused]] const uint32_t id = package->popU32();
        [[maybe_unused]] const uint32_t value = package->popU32();
        // TODO(player): userData->setSkillLearn(value, id)
    }
    [[maybe_unused]] const uint16_t usedPoints = package->popU16();
    // TODO(player): userData->setUsedSkillPoint(usedPoints)
}

void NetMsgArchive::read(NetPackage* package) {
    // TODO(player): userData->fileProcess(package), in place of the skip
    package->skip(package->getRemaining());
}

}  // namespace velora
