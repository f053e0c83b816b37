#pragma once

#include <cstdint>

#include "Classes/items/records/Pack.h"
#include "Classes/net/NetMsgListener.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "Classes/strengthen/records/StrengRequest.h"

namespace ui {
class UESurfaceNode;
}
namespace vl_uiedit {
class UEComponent;
}

namespace velora {

/// One of the four panels that share the layout of `StrengthenCommon`, which owns them. All of them hear of every
/// selection and every touch, and only the visible one acts.
class StrengthenFun : public engine::Watchable, public NetMsgListener {
public:
    explicit StrengthenFun(ui::UESurfaceNode* surface) : surface_(surface) {}

    virtual void setVisible(bool visible) = 0;
    bool isVisible() const { return visible_; }
    virtual void onTouched(vl_uiedit::UEComponent* component) = 0;
    /// The smithy's layout that the panel draws on: the server's refusal of what the panel asks goes with the smithy.
    const engine::Node* askingNode() const override;

    /// Shows a piece, unless it is shown already. What is missing for that is asked for first.
    void itemSelect(ItemDataAndItemDetail* entry, uint64_t roleId, Pack* worn);
    /// Shows the current piece anew.
    virtual void itemSelectUpdate();
    /// Makes the next selection draw, even if it is of the same piece.
    void resetItemData();

protected:
    /// Draws the current piece if all its data is there, and otherwise requests the rest. It sets `shown_` if the
    /// drawing may stay for a second selection of that piece.
    virtual void showItem() = 0;

    const PropItemData& item() const { return *entry_->getPropItem(); }
    StrengRequestComPart target() const;
    bool ensureDetail(bool acceptsStale = false);
    /// Sends a request that the panel keeps for its piece or for all, to be asked again when `needsAsking` says so.
    void askKept(NormalNetMsg* request, bool showFailure = true);
    bool needsAsking(const NormalNetMsg* kept) const { return kept_.needsAsking(kept); }

    ui::UESurfaceNode* surface_;
    engine::Ref<ItemDataAndItemDetail> entry_;
    /// What the role wears.
    engine::Ref<Pack> worn_;
    uint64_t roleId_ = 0;
    bool visible_ = false;
    bool shown_ = false;

private:
    /// A kept request that went unanswered waits for a reply that may never come (one asked before a reconnect): the
    /// panel asks again as soon as the link stands (after a reconnect, once the game is entered again), once until the
    /// piece is drawn anew, rather than stay empty until it is picked again.
    void askAgain();

    KeptRequests kept_{[this] { askAgain(); }};
    bool askedAgain_ = false;
};

}  // namespace velora
