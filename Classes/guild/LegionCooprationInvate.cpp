/*
 * Lists alliance requests from a copy of the given vector and sends the player's answer to the
 * touched one. The message goes out with the diplomacy window as its owner, and this class handles
 * no reply itself: a row goes only when `removeItemFromList` is called with the guild's id. Entry,
 * row and button tag share one index, so vector and rows shrink together.
 */
#include "Classes/guild/LegionCooprationInvate.h"

#include "Classes/guild/LegionDiplomatic.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_waijiapz.gui.xml";

}  // namespace

LegionCooprationInvate* LegionCooprationInvate::create(LegionDiplomatic* owner,
                                                       const std::vector<LegionCooprationApplyListData>& list) {
    return engine::initialised(new LegionCooprationInvate, &LegionCooprationInvate::init, owner, list);
}

bool LegionCooprationInvate::init(LegionDiplomatic* owner, const std::vector<LegionCooprationApplyListData>& list) {
    owner_ = owner;
    listData_ = list;
    return openList(kLayout, static_cast<int>(list.size()));
}

void LegionCooprationInvate::updateListItem(int index) {
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    const LegionCooprationApplyListData& request = listData_[index];
    rows_->refill(index, [&request](const ui::NamedComponents& row, int) {
        row.setPicture("th", guild::smallEmblem(request.legionIcon));
        row.setText("tx1", request.legionName);
    });
}

void LegionCooprationInvate::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "xzwk" || name == kDone) {
        setClosed();
    } else if (name == "bt1" || name == "bt2") {
        doAgree(component->getTag(), name == "bt1" ? 1 : 0);
    }
}

void LegionCooprationInvate::doAgree(int index, uint8_t agree) {
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    // Remembered so that `getDataIndexById` can try this entry first when the guild's id comes
    // back.
    selected_ = index;
    const uint8_t handleType =
        agree == 1 ? LegionDiplomaticHandleNetMsg::kAcceptAlliance : LegionDiplomaticHandleNetMsg::kRefuseAlliance;
    NewSendHandler::sendNetMsg(new LegionDiplomaticHandleNetMsg(listData_[index].legionId, handleType, 0), owner_.get(),
                               true, true);
}

int LegionCooprationInvate::getDataIndexById(uint64_t id) const {
    // The remembered index counts only if it is still in range and holds this very guild;
    // otherwise the list is searched from the start.
    if (selected_ >= 0 && selected_ < std::ssize(listData_) && listData_[selected_].legionId == id) {
        return selected_;
    }
    for (int index = 0; index < std::ssize(listData_); ++index) {
        if (listData_[index].legionId == id) {
            return index;
        }
    }
    return -1;
}

int LegionCooprationInvate::removeItemFromList(uint64_t id) {
    const int index = getDataIndexById(id);
    // A list without its cached rows also gives 0 here, and the entry then stays in `listData_`.
    if (!rows_->isCached() || index < 0) {
        return 0;
    }
    listData_.erase(listData_.begin() + index);
    rows_->remove(index);
    // The entries after the erased one have moved up by one, so the old index would name another
    // guild.
    selected_ = -1;
    return static_cast<int>(listData_.size());
}

void LegionCooprationInvate::setClosed() {
    if (LegionDiplomatic* owner = owner_.get()) {
        // Let go before the refresh, so that a further `setClosed`, even one from within it, finds
        // no owner and does not ask again.
        owner_ = nullptr;
        owner->refreshLegionList(false, true);
    }
    MenuController::setClosed();
}

}  // namespace velora
