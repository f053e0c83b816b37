/*
 * Keeps the current piece for a panel and decides when it is drawn. A selection stores the piece,
 * the role and the worn pack, clears two flags and calls the panel's own `showItem`, which may set
 * `shown_` so that a repeated selection is skipped. A kept request that went unanswered leads back
 * to the same drawing through `askAgain`.
 */
#include "Classes/strengthen/StrengthenFun.h"

#include <utility>

#include "Classes/net/NewSendHandler.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "ui/decoder/UESurfaceNode.h"

namespace velora {

const engine::Node* StrengthenFun::askingNode() const {
    return surface_;
}

void StrengthenFun::itemSelect(ItemDataAndItemDetail* entry, uint64_t roleId, Pack* worn) {
    if (!visible_ || !entry || !worn || (shown_ && entry_ && item().uId == entry->getPropItem()->uId)) {
        return;
    }
    entry_ = entry;
    roleId_ = roleId;
    worn_ = worn;
    shown_ = false;
    askedAgain_ = false;
    showItem();
}

void StrengthenFun::itemSelectUpdate() {
    if (visible_ && entry_) {
        shown_ = false;
        askedAgain_ = false;
        showItem();
    }
}

void StrengthenFun::resetItemData() {
    entry_.reset();
    shown_ = false;
}

void StrengthenFun::askKept(NormalNetMsg* request, bool showFailure) {
    NewSendHandler::sendNetMsg(request, this, true, showFailure);
    kept_.sent(request);
}

void StrengthenFun::askAgain() {
    // Once for each link: an ask-again that a reconnect dropped is asked once more on the new link.
    if (kept_.lostToReconnect()) {
        askedAgain_ = false;
    }
    // The exchange stands last, so a hidden or empty panel does not use up its one repeat.
    if (visible_ && entry_ && !std::exchange(askedAgain_, true)) {
        shown_ = false;
        showItem();
    }
}

StrengRequestComPart StrengthenFun::target() const {
    return streng::partOf(roleId_, *entry_);
}

bool StrengthenFun::ensureDetail(bool acceptsStale) {
    return streng::ensureDetail(*worn_, *entry_, this, acceptsStale);
}

}  // namespace velora
