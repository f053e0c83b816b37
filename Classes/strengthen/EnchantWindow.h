#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/PacksackDataSource.h"
#include "Classes/items/records/ItemDataAndItemDetail.h"
#include "Classes/strengthen/StrengthenCommonPackDec.h"
#include "Classes/strengthen/records/StarAndMagicMessages.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// The base of the two windows that the enchant tab opens. Each works on one piece, and has a pop-up list from which
/// the player picks an item to use on it.
class EnchantWindow : public MenuController, public ui::ActionListener, public PacksackDelegate {
public:
    EnchantWindow();
    ~EnchantWindow() override;

    /// Opens the list, if the player has anything for it.
    virtual void createLittlePack() = 0;

    /// From the cell of the picked item.
    void itemAction(ui::UIComponent*, ui::ActionEvent*) override { createLittlePack(); }
    void didItemShowTouched(Packsack* grid, ItemShow* cell, ItemDataAndItemDetail* entry) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

protected:
    /// False without the layout, or without the piece's detail.
    bool open(const std::string& layout, ItemDataAndItemDetail* entry, uint64_t roleId);
    const PropItemDetailCommonData& detail() const { return *entry_->getDetailData(); }
    /// Draws the piece again, here and in the tab, once its new detail has come.
    void onDetail();
    virtual void fillEquipDetailData() = 0;

    /// Whether the bag has items of that kind. If not, the dialog that is configured under `shortageId` shows.
    bool ownsAny(uint32_t type, uint32_t subType, int shortageId);
    /// Asks the server for the list's items. `placePanel` is called when the list is first made.
    void requestList(StrengMagicItemBagNetMsg::Kind kind, const std::function<void(engine::Node& panel)>& placePanel);
    /// Shows the list, with a cell and a name for each item. `describe` adds the rest to the row's text area, each
    /// time the row comes into view.
    using Describe = std::function<void(const StrengItemInfo& item, const ui::NamedComponents& row,
                                        vl::UICompoment& textArea, engine::Node& name)>;
    void showList(const std::vector<StrengItemInfo>& items, const Describe& describe);
    /// 0 for a tap beside the list. Tells whether the list is to close.
    virtual bool onPicked(uint32_t templateId) = 0;
    /// Shows the slot of the picked item, or else the button that opens the list.
    void showPicked(const std::string& slot, bool picked) const;

    engine::Ref<ItemDataAndItemDetail> entry_;
    StrengRequestComPart piece_;

private:
    void drawListed(const ui::NamedComponents& row, const StrengItemInfo& item) const;

    StrengthenCommonPackDec detailSource_{this};
    engine::Weak<ui::UESurfaceNode> list_;
    /// What the list shows, and only the items in view have a row, so that a full frame of them builds a screen of
    /// rows.
    std::vector<StrengItemInfo> listed_;
    Describe describe_;
    std::unique_ptr<ui::RecycledRows> rows_;
};

}  // namespace velora
