#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/ui/UIListeners.h"

namespace vl {
class UIScrollView;
}

namespace velora {

/// What a VIP gift bag holds, four items to a line, each of which opens its detail. The lines lie in a scroll view over
/// the list's area and are built only while in view, so that a gift of thousands of items builds a screen of cells.
class VipItemList : public MenuController, public ui::ActionListener {
public:
    static constexpr int kPerRow = 4;

    struct ItemInfo {
        int m_nTag = 0;  ///< the item's template
        std::string m_sName;
        int m_nIcon = 0;
        int m_nQuality = 0;
        int m_nCount = 0;
        int m_nTipKind = 0;
    };

    VipItemList();
    ~VipItemList() override;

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
    /// The view that the lines of items lie in; null until the items are laid out.
    vl::UIScrollView* getItemView() const { return view_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* component, ui::ActionEvent* event) override;

private:
    /// Finds or makes the view that the cells lie in, and the lines in it.
    bool setUpLines();
    engine::Node* makeLine(int line);
    void fillLine(engine::Node& line, int index);
    float lineWidth() const;

    std::vector<ItemInfo> items_;
    engine::Weak<vl::UIScrollView> view_;
    std::unique_ptr<ui::RecycledRows> lines_;
    /// The nodes of each cell of a line that carry its index, renumbered as the line is shown for other items.
    ui::RowTags cellTags_;
    engine::Size cellSize_;
};

}  // namespace velora
