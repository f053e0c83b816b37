/*
 * Keeps the candidates of a picker and reads friends from the network. The list owns its entries
 * through counted references and lends out raw pointers.
 */
#include "Classes/gameui/SelectItemList.h"

#include <algorithm>

#include "Classes/net/NetPackage.h"

namespace velora {

engine::Ref<SelectItemData> SelectItemList::removeMember(const SelectItemData* member) {
    const auto unitId = member != nullptr ? member->getMercenaryUnitId() : std::nullopt;
    // Stops a null member too. Without this check an empty id would match the first entry that is
    // no mercenary, since two empty optionals compare equal.
    if (!unitId) {
        return nullptr;
    }
    const auto found = std::ranges::find(items_, unitId, &SelectItemData::getMercenaryUnitId);
    if (found == items_.end()) {
        return nullptr;
    }
    // The reference is moved out before the erase, so the entry outlives its slot.
    auto removed = std::move(*found);
    items_.erase(found);
    return removed;
}

std::vector<SelectItemData*> SelectItemList::getEffectiveItemList() const {
    std::vector<SelectItemData*> entries;
    entries.reserve(items_.size());
    for (const auto& item : items_) {
        entries.push_back(item.get());
    }
    return entries;
}

void SelectFriendData::read(NetPackage* package) {
    id_ = package->popU32();
    name_ = package->popString();
    profession_ = package->popAnByte();
    level_ = package->popU16();
    gender_ = package->popAnByte();
    helpState_ = package->popAnByte();
}

// Here the name follows the gender, while `read` takes it right after the id. Fields must be
// popped in the order sent. `helpState_` is left as it was.
void SelectFriendData::readUC(NetPackage* package) {
    id_ = package->popU32();
    profession_ = package->popAnByte();
    level_ = package->popU16();
    gender_ = package->popAnByte();
    name_ = package->popString();
    state_ = package->popAnByte();
    leftSec_ = package->popU16();
}

}  // namespace velora
