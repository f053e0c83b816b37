#pragma once

#include "Classes/mercenaries/pickers/SelectMercenary.h"
#include "Classes/mercenaries/records/MercenaryTradeMessages.h"

namespace velora {

/// A trader's candidates. It stays open, and reports its first row at once. The list must outlive it.
class MercenaryTradeEmployUI : public SelectMercenary {
public:
    static MercenaryTradeEmployUI* createMercenaryTradeEmployUI(SelectMercenaryListener* listener,
                                                                SelectItemList* list) {
        return engine::create<MercenaryTradeEmployUI>(listener, list, "yongbing/ui_yongbing_gy_k.gui.xml");
    }

    using SelectMercenary::init;
    bool init(SelectMercenaryListener* listener, SelectItemList* list, const std::string& layout);
    SelectItemList* getSelectItemList() override { return list_; }
    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override;
    void selectItem(uint32_t index) override { report(entryAt(index)); }
    void runUIAppear() override;
    /// `name` is the index of a row.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

private:
    SelectItemList* list_ = nullptr;
};

/// The same with the mercenaries that can be dismissed, in the rows of the plain picker.
class MercenaryTradeDismissUIList : public MercenaryTradeEmployUI {
public:
    static MercenaryTradeDismissUIList* createMercenaryTradeDismissUIList(SelectMercenaryListener* listener,
                                                                          SelectItemList* list) {
        return engine::create<MercenaryTradeDismissUIList>(listener, list, "yongbing/ui_yongbing_jg_k.gui.xml");
    }

    void createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) override {
        SelectMercenary::createSelectItem(row, entry);
    }
    /// Takes the entry out of the list. The rows keep their content until they are refilled.
    virtual void removeSelectItemByIndex(uint32_t index);
};

}  // namespace velora
