/*
 * Decodes notices about the hero and other players. The simple ones keep their values for the
 * receiver, but the skill list and the role record go straight into the shared
 * MainController::userData and leave nothing in the message. That object must therefore exist
 * before either of those two is read.
 */
#include "Classes/net/role/RoleStateMessages.h"

#include "Classes/app/MainController.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/player/records/UserData.h"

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
        // The id comes first in the body but is the second argument below. Popping it into a local
        // fixes the order, since C++ leaves the evaluation order of arguments open.
        const uint32_t skillId = package->popU32();
        MainController::userData->setSkillLearn(package->popU32(), skillId);
    }
    // Comes after the list and is read even when the list is empty.
    MainController::userData->setUsedSkillPoint(package->popU16());
}

void NetMsgArchive::read(NetPackage* package) {
    // Passes on the package itself, so fileProcess defines the layout of this body.
    MainController::userData->fileProcess(package);
}

}  // namespace velora
