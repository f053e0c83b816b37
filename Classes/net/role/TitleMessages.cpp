/*
 * Decodes the title list, title choices and title notices. The selection is kept as an id and
 * turned into text on demand, so selecting another title only changes that id.
 */
#include "Classes/net/role/TitleMessages.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/player/records/UserData.h"

namespace velora {
namespace {

const PushedMessages<GetNewTitleNetMsg, TitleChangeNetMsg> kPushed;

}  // namespace

void TitleDDLItem::read(NetPackage* package) {
    setId(package->popI32());
    title_ = package->popString();
    isNew_ = package->popFlag();
    otherWord_ = package->popString();
}

void TitleListNetMsg::read(NetPackage* package) {
    currentId_ = package->popI32();
    titleList_.resize(package->popCount<uint32_t>());
    for (auto& title : titleList_) {
        // Puts a new object in the slot, because reading into the old one would alter an entry
        // that others may share.
        title = std::make_shared<TitleDDLItem>();
        title->read(package);
    }
}

std::string TitleListNetMsg::getCurTitle(bool includeIdZero) const {
    // With id 0 selected and an entry of id 0 in the list, false gives an empty text and true
    // gives that entry's title.
    if (currentId_ == 0 && !includeIdZero) {
        return "";
    }
    const auto found = std::ranges::find(titleList_, currentId_, &TitleDDLItem::getId);
    return found != titleList_.end() ? (*found)->getTitle() : "";
}

void SelectTitleNetMsg::read(NetPackage* package) {
    id_ = package->popI32();
    // Null before the sheet's first body; then only this message keeps the id.
    if (TitleListNetMsg* titles = MainController::userData->getPersonalAttribute()->getTitleListNetMsg()) {
        titles->setCurrentId(id_);
    }
}

void TitleChangeNetMsg::read(NetPackage* package) {
    roleId_ = package->popU32();
    titleName_ = package->popString();
}

}  // namespace velora
