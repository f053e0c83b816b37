#pragma once

#include <vector>

#include "Classes/mercenaries/pickers/SelectMercenary.h"
#include "ui/components/UEPFileNode.h"

namespace velora {

/// Picks any mercenary for a trade run, whatever its state.
class TradeSelectMercenaryUI : public SelectMercenary {
public:
    static TradeSelectMercenaryUI* createTradeSelectMercenaryUI(SelectMercenaryListener* listener) {
        return engine::create<TradeSelectMercenaryUI>(listener);
    }

    using SelectMercenary::init;
    bool init(SelectMercenaryListener* listener);
    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override;
    void selectItem(uint32_t index) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;

    /// Whether one was chosen, its id and its name.
    delegates::CMultiDelegate3<int, std::string, std::string> eventTradeSelectMercenary;
    delegates::CMultiDelegate1<int> eventTradeSelectMercenaryEnd;

private:
    void announce(const MercenaryData* entry);
};

/// Picks up to two mercenaries for a dungeon's mop-up. A third replaces the oldest.
class UnderCitySelectMercenaryUI : public SelectEffectitveMercenary {
public:
    static UnderCitySelectMercenaryUI* createUnderCitySelectMercenaryUI(SelectMercenaryListener* listener) {
        return engine::create<UnderCitySelectMercenaryUI>(listener);
    }

    using SelectMercenary::init;
    bool init(SelectMercenaryListener* listener);
    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override { fillRow(*row, entry); }
    /// Reports the row, and gives its mercenary's id or nothing.
    std::string selectItemII(uint32_t index);
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;

    /// The two ids, of which either may be empty.
    delegates::CMultiDelegate2<std::string, std::string> eventUndercitySelectMercenary;

protected:
    /// A row is checked for a chosen mercenary, whichever row shows it as the list scrolls.
    void rowShown(ui::UEPFileNode& row, int index) override;

private:
    /// Chooses the mercenary, or lets it go when it is chosen already.
    void toggle(const std::string& id);
    std::string chosenId(size_t slot) const { return slot < party_.size() ? party_[slot] : std::string(); }

    /// The ids of the mercenaries chosen, the oldest first; the rows that show them are checked.
    std::vector<std::string> party_;
};

/// Picks a mercenary that is not out exploring yet.
class ExploreSelectMercenaryUI : public SelectMercenary {
public:
    static ExploreSelectMercenaryUI* createExploreSelectMercenaryUI(SelectMercenaryListener* listener) {
        return engine::create<ExploreSelectMercenaryUI>(listener);
    }

    using SelectMercenary::init;
    bool init(SelectMercenaryListener* listener);
    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override;
    void selectItem(uint32_t index) override;

private:
    void onCalledBack(MercenaryData* entry) override;
};

}  // namespace velora
