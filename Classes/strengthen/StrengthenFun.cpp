#include "Classes/strengthen/StrengthenFun.h"

#include "Classes/strengthen/StrengthenShared.h"

namespace velora {

void StrengthenFun::itemSelect(ItemDataAndItemDetail* entry, uint64_t roleId, Pack* worn) {
    if (!visible_ || !entry || !worn || (shown_ && entry_ && item().uId == entry->getPropItem()->uId)) {
        return;
    }
    entry_ = entry;
    roleId_ = roleId;
    worn_ = worn;
    shown_ = false;
    showItem();
}

void StrengthenFun::itemSelectUpdate() {
    if (visible_ && entry_) {
        shown_ = false;
        showItem();
    }
}

void StrengthenFun::resetItemData() {
    entry_.reset();
    shown_ = false;
}

StrengRequestComPart StrengthenFun::target() const {
    return streng::partOf(roleId_, *entry_);
}

bool StrengthenFun::ensureDetail(bool acceptsStale) {
    return streng::ensureDetail(*worn_, *entry_, this, acceptsStale);
}

}  // namespace velora
