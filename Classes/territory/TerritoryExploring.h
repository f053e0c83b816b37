#pragma once

#include <memory>
#include <vector>

#include "Classes/mercenaries/SelectMercenaryListener.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/territory/TerritoryWindow.h"
#include "Classes/territory/records/TerritoryMessages.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// The slots from which mercenaries go exploring. In a slot the player chooses a mercenary and then a duration, waits
/// or pays, and claims the award.
class TerritoryExploring : public TerritoryWindow, public SelectMercenaryListener {
public:
    static TerritoryExploring* create() { return engine::create<TerritoryExploring>(); }
    TerritoryExploring();
    ~TerritoryExploring() override;
    bool init() override;

    void update(float) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void mercenarySelected(MercenaryData* mercenary) override;
    void mercenaryStatusChange(MercenaryData* mercenary) override;

    /// An exploration has started in that slot.
    void resetNodeData(uint8_t levelId, const NetMsgTEStartExplore* reply);

private:
    using Slot = STerritoryExploreLevel;

    /// Rows count from 0: the open slots, then the locked ones. Null for a row that is not of an open slot.
    Slot* slotAt(int row) const;
    ui::Descendants rowView(int row) const;

    void refreshExploreList();
    std::vector<NormalNetMsg*> askAgainAfterLoss();
    /// Draws the row of an open slot, or of a locked one after them.
    void drawRow(const ui::NamedComponents& row, int index) const;
    void drawCount() const;
    static void drawLockedSlot(const ui::NamedComponents& row, const STerritoryExploreLevelLocked& slot);
    static void refreshExploreNode(const ui::NamedComponents& row, const Slot& slot);
    static void drawMercenaryIcon(const ui::NamedComponents& row, uint64_t mercenaryId);
    void changeState(int row, uint8_t state);

    void actOnSlot(const std::string& button, const Slot& slot);
    void offerToOpenSlot();
    void endCurrentSlot(uint8_t state, int badgeChange);
    void onList(NetMsgTEExploreList& reply);
    void onClaimed(NetMsgTEClaimExploreAward& reply);
    void onFinished(NetMsgExploreTimeSyn&) { endCurrentSlot(Slot::kFinished, 1); }
    void onOpened(TerritoryOpenNetMsg&) { request(new NetMsgTEExploreList); }

    /// The screen keeps its slots up to date in place.
    engine::Ref<NetMsgTEExploreList> list_;
    /// The row touched last, to which replies refer.
    int currentRow_ = -1;
    /// Only the slots in view have rows; the countdowns run in the list.
    std::unique_ptr<ui::RecycledRows> rows_;
    /// An exploration started or claimed, or a slot opened, whose reply was lost has the list asked again while the
    /// screen is open: it shows what the server holds.
    ShownWhileOpen shown_{HeldStore::manor, [this] { return askAgainAfterLoss(); }};
};

/// Asks how long an exploration is to last, and starts it.
class ExploringSelectTime : public TerritoryWindow {
public:
    static ExploringSelectTime* create() { return engine::create<ExploringSelectTime>(); }
    ExploringSelectTime();
    ~ExploringSelectTime() override;
    bool init() override;

    void refreshList(uint8_t levelId, uint64_t mercenaryId, const NetMsgTEExploreList* list);
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;

private:
    void refreshNode(const ui::NamedComponents& row, const STerritoryExploreTimeType& duration);

    uint8_t levelId_ = 0;
    uint64_t mercenaryId_ = 0;
    /// The durations offered, of which only the rows in view are built.
    std::vector<STerritoryExploreTimeType> durations_;
    std::unique_ptr<ui::RecycledRows> rows_;
};

}  // namespace velora
