#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ui/lists/UIListItem.h"

namespace ui {

/// Items in rows of one height or in a grid, of which one is selected. In page mode one page of them is on screen.
/// Those on screen are the children, tagged by their place; positions count over all pages.
class UIBaseList : public UIComponent, public SelectedListner {
public:
    static UIBaseList* node() { return engine::create<UIBaseList>(); }

    /// Only the low 8 bits of a line height are kept.
    void initList(int width, int lineHeight);
    /// A page holds as many lines as fit. This also forgets the listener.
    void initListWithPageMode(engine::Size size, int lineHeight);
    /// With 0 columns there are as many as fit, and without a step they are then spread over the width.
    void setGridMode(const engine::Size& cellSize, const engine::Size& step, uint16_t columns);
    void reset() {}

    // The list takes over the reference that a new item comes with, unless it refuses the position.

    bool addLineNode(UIListItem* item);
    /// Before an existing item.
    bool insertLineNode(UIListItem* item, uint16_t position);
    bool setLineNode(UIListItem* item, uint16_t position);
    virtual bool removeLineNode(uint16_t position);
    bool removeAll();

    /// Null out of range.
    UIListItem* getListItem(int position) const;
    virtual uint16_t getListLen() const { return static_cast<uint16_t>(items_.size()); }

    /// The listener hears of this selection twice. Without `clamp`, an index out of range does nothing.
    virtual void setSelect(int index, bool clamp) { setSelectInBaseList(index, clamp); }
    void setSelectInBaseList(int index, bool clamp);
    UIListItem* getSelectedItem() const { return itemsOnScreen().empty() ? nullptr : getListItem(selectedIndex_); }
    virtual int getSelectedIndex() const { return selectedIndex_; }
    /// Only the number.
    virtual void setSelectedIndex(int index) { selectedIndex_ = index; }
    int getSelectedIndexInNowPage() const { return selectedIndex_ - pageIndex_ * itemsPerPage_; }
    /// Watched, not kept.
    void addListner(SelectedListner* listener) { listener_ = listener; }
    void itemSelected(UIListItem* item) override;

    /// The low 8 bits of the number of items on a page.
    uint8_t getSizeInPage() const { return static_cast<uint8_t>(itemsPerPage_); }
    virtual uint16_t getPageIndex() const { return pageIndex_; }
    virtual uint16_t getPageMax() const { return pageCount_; }
    /// These count the pages anew, for the items or for that many.
    void resetPage() { resetPageWithoutLineNode(itemCount()); }
    void resetPageWithoutLineNode(int count);
    /// Each tells whether the page has changed. `select` selects its first item.
    bool setPageIndex(uint16_t page);
    virtual bool nextPage(bool select) { return turnPage(1, select); }
    virtual bool prePage(bool select) { return turnPage(-1, select); }

private:
    struct Grid {
        int columns = 0;
        engine::Size cell;
        engine::Size step;
        /// The left margin, which centres the grid.
        uint16_t pad = 0;
    };

    int itemCount() const { return static_cast<int>(items_.size()); }
    int pageLength() const { return std::max<int>(itemsPerPage_, 1); }
    int firstOnScreen() const { return pageMode_ ? pageIndex_ * pageLength() : 0; }
    std::span<const engine::Ref<UIListItem>> itemsOnScreen() const;
    bool turnPage(int by, bool select);
    bool insertAt(UIListItem* item, int position);
    void selectAfterRemoval(bool wasOnScreen);
    void showItems();
    void coutContentHeight();

    std::vector<engine::Ref<UIListItem>> items_;
    int selectedIndex_ = 0;
    uint16_t width_ = 0;
    uint8_t lineHeight_ = 0;
    bool gridMode_ = false;
    Grid grid_;
    bool pageMode_ = false;
    uint16_t itemsPerPage_ = 0;
    uint16_t pageIndex_ = 0;
    uint16_t pageCount_ = 0;
    engine::Weak<SelectedListner> listener_;
};

}  // namespace ui
