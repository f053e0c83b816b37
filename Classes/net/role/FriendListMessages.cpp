#include "Classes/net/role/FriendListMessages.h"

#include <utility>

namespace velora {

void FriendChoiceNetMsg::read(NetPackage* package) {
    list_ = std::make_unique<SelectItemList>();
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        auto entry = std::make_unique<SelectFriendData>();
        entry->read(package);
        list_->addSelectItemData(std::move(entry));
    }
}

}  // namespace velora
