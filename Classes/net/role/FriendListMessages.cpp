/*
 * Fills a picker's list with one counted entry per friend; the request classes share this read.
 */
#include "Classes/net/role/FriendListMessages.h"

namespace velora {

void FriendChoiceNetMsg::read(NetPackage* package) {
    // Replaces the previous list, so pointers from getList end here.
    list_ = std::make_unique<SelectItemList>();
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        auto entry = engine::makeRef<SelectFriendData>();
        entry->read(package);
        list_->addSelectItemData(entry);
    }
}

}  // namespace velora
