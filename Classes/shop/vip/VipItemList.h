#pragma once

#include <string>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/ui/UIListeners.h"

namespace velora {

/// What a VIP gift bag holds, four items to a row, each of which opens its detail.
class VipItemList : public MenuController, public ui::ActionListener {
public:
    struct ItemInfo {
        int m_nTag = 0;  ///< the item's template
        std::string m_sName;
        int m_nIcon = 0;
        int m_nQuality = 0;
        int m_nCount = 0;
        int m_nTipKind = 0;
    };

    static VipItemList* create(uint8_t vipLv, const std::string& items) {
        return engine::create<VipItemList>(vipLv, items);
    }

    using MenuController::init;
    bool init(uint8_t vipLv, const std::string& items);

    /// Each "<...items=tag|name|icon|quality|count|tip kind...>" is an item.
    static std::vector<ItemInfo> parseTextItems(const std::string& text);
    void createItemList(const std::vector<ItemInfo>& items);
    engine::Node* createItem(const ItemInfo& item, const engine::Node& canvas);
    const std::vector<ItemInfo>& getItems() const { return items_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* component, ui::ActionEvent* event) override;

private:
    std::vector<ItemInfo> items_;
};

}  // namespace velora
