#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "ui/scroll/FlowDirection.h"
#include "ui/scroll/UEPScrollPan.h"
#include "ui/scroll/UEPTableCell.h"

namespace ui {

/// Passes the movements of a table's scroll view on to the table.
class ScrollCallback : public vl::UIScrollViewDelegate, public engine::Watchable {
public:
    explicit ScrollCallback(UEPTableControl* table) : table_(table) {}

    void scrollViewMoveStart(vl::UIScrollView* view) override { scrollViewMoving(view); }
    void scrollViewMoving(vl::UIScrollView*) override;
    void scrollViewMoveComplete(vl::UIScrollView* view) override { scrollViewMoving(view); }

private:
    UEPTableControl* table_;
};

/// What every scroll pane of a layout is. After `initialise` it is a grid of any length, of which only the cells in
/// view exist: it asks `eventCellShowed` for each that comes into view, and hands those that leave back through
/// `eventCellHided`, to be used again.
class UEPTableControl : public UEPScrollPan {
public:
    /// What a cell that deselects itself makes the selected index.
    static constexpr uint32_t kNoIndex = INT32_MAX;

    ~UEPTableControl() override { destroy(); }

    /// Empties the pane and makes it a table, which stays empty until it has a cell size.
    void initialise();
    /// Hands the shown cells back and then destroys them.
    void destroy();
    /// Hands the shown cells back.
    void clear(bool resetScroll);
    /// Asks for every cell anew.
    void refresh(bool resetScroll);
    /// Shows a cell again, so that it is filled again.
    void refreshItemByIndex(int index);

    /// Between these two, which nest, nothing is laid out.
    void beginUpdate() { ++updateLock_; }
    void endUpdate();

    // The grid. These three leave the size of the content as it is, until the next `refresh`.

    /// A side of 0 is not set.
    void setCellSize(const engine::Size& size);
    void setCellSpace(const engine::Size& space);
    void setTotalNum(uint32_t total) { total_ = total; }

    const engine::Size& getCellSize() const { return cellSize_; }
    uint32_t getTotalNum() const { return total_; }
    /// Both only count: the cells that are shown keep their indexes.
    void insertItem(uint32_t index);
    void removeItem(uint32_t index);
    /// Only the number across the direction of scrolling can be set, and 0 is taken as 1.
    void setRowNum(uint32_t rows) { setLineCountIf(direction_.isHorizontal(), rows); }
    void setColumnNum(uint32_t columns) { setLineCountIf(direction_.isVertical(), columns); }
    uint32_t getRowNum() const { return direction_.isHorizontal() ? lineCount_ : linesAlong(); }
    uint32_t getColumnNum() const { return direction_.isVertical() ? lineCount_ : linesAlong(); }
    /// The insets of the view. They read back as the rectangle's two corners.
    void setMarginRect(int left, int top, int right, int bottom);
    const engine::Rect& getMarginRect() const { return margin_; }

    /// Null unless it is shown.
    UEPTableCell* getCellAt(uint32_t index) const;
    /// By a point in the table's own space. The gap after a cell belongs to it.
    UEPTableCell* getCellAtPoint(const engine::Point& point) const;
    /// In the content's space; empty beyond the last item.
    engine::Rect getCellRect(uint32_t index) const;
    /// How far the view is from the content's top-left corner.
    engine::Point getContentPosition() const { return {view().getEdgeOfLeft(), view().getEdgeOfTop()}; }

    void setSelectIndex(uint32_t index, bool scroll);
    uint32_t getSelectIndex() const { return selectedIndex_; }
    /// As little as is needed to show the cell, or else until it is the first in view.
    void scrollToIndex(uint32_t index, bool alignStart);

    // Pages, along x if the view scrolls that way. There are none unless it aligns to them.

    void setPageIndex(uint16_t page, bool animated) { view().setPageIndex(pageAxis(), page, animated); }
    void setNextPage(bool animated) { view().setNextPage(pageAxis(), animated); }
    void setPrePage(bool animated) { view().setPrePage(pageAxis(), animated); }
    uint16_t getCurPageIndex() const { return static_cast<uint16_t>(view().getPageIndex(pageAxis())); }
    uint16_t getMaxPageNum() const { return static_cast<uint16_t>(view().getMaxPageNum(pageAxis())); }

    // The settings of the view.

    /// Switching an axis on also makes it the table's direction.
    void setEnableScrollX(bool on);
    void setEnableScrollY(bool on);
    bool isEnableScrollX() const { return view().isEnableScrollH(); }
    bool isEnableScrollY() const { return view().isEnableScrollV(); }
    void setElasticityTime(float divisor) { view().setElasticityTime(divisor); }
    void setScrollFadeTime(float frames) { view().setScrollFadeTime(frames); }
    void setScrollAcc(float factor) { view().setScrollAcc(factor); }
    void setEnableElasticity(bool on) { enableElasticity(on); }
    bool isEnableElasticity() const { return view().isEnableElasticity(); }
    void setShowSlider(bool show) { setIsShowSideBar(show); }
    bool isShowSlider() const { return getIsShowSideBar(); }
    void setEnabelAlignPage(bool on) { setViewPortAlignPage(on); }
    bool isEnabelAlignPage() const { return view().isViewPortAlignPage(); }
    void setViewPortAlignPage(bool on) { view().setViewPortAlignPage(on); }
    void setAutoHideComponent(bool on) { view().setDrawChildren(on); }
    bool isAutoHideComponent() const { return view().isDrawChildren(); }
    void setEnableMoveOffet(float distance) { view().setMoveThreshold(distance); }
    float getEnableMoveOffet() const { return view().getMoveThreshold(); }
    void setSpeedToChangePage(float speed) { view().setSpeedToChangePage(speed); }
    void setPageViewAttribute(bool pageByDrag, bool flipOnDrag, float split) {
        view().setPageViewAttribute(pageByDrag, flipOnDrag, split);
    }
    bool cancelInertiaMoving(bool force, bool animate) { return view().cancelInertiaMoving(force, animate); }

    /// After every movement of the content.
    void notifyScroll();
    /// Asks again for one of the cells that the data source did not give.
    void update(float seconds) override;

    /// The data source. Its cell must be attached to this table, and not shown for another index.
    velora::delegates::CMultiDelegate3<UEPTableControl*, int, UEPTableCellPtr*> eventCellShowed;
    velora::delegates::CMultiDelegate2<UEPTableControl*, UEPTableCell*> eventCellHided;
    velora::delegates::CMultiDelegate1<UEPTableControl*> eventRefresh;
    velora::delegates::CMultiDelegate2<UEPTableControl*, int> eventSelectChanged;
    /// Whether the content is exactly at its start, and at its end.
    velora::delegates::CMultiDelegate2<bool, bool> eventScrollStateChanged;
    /// The page, and the number of pages.
    velora::delegates::CMultiDelegate3<UEPTableControl*, int, int> eventScrollPaged;

private:
    struct GridPlace {
        int64_t column;
        int64_t row;
    };

    uint32_t linesAlong() const { return static_cast<uint32_t>((uint64_t{total_} + lineCount_ - 1) / lineCount_); }
    engine::Size step() const { return {cellSize_.width + cellSpace_.width, cellSize_.height + cellSpace_.height}; }
    int pageAxis() const { return isEnableScrollX() ? vl::UIScrollView::kAxisX : vl::UIScrollView::kAxisY; }
    GridPlace placeOf(uint32_t index) const;
    /// The step must be positive. What lies before the content has negative places.
    GridPlace placeAt(const engine::Point& contentPoint) const;
    int64_t indexAt(GridPlace place) const;
    engine::Point _offsetFromIndex(uint32_t index) const;

    void setLineCountIf(bool applies, uint32_t count);
    void updateContentSize();
    void updateLayout();
    void updateContentAndLayout();
    template <class Predicate>
    void handBackCells(Predicate leaves);
    UEPTableCell* _addCellAtIndex(uint32_t index);
    void _adjustCellCoord(const UEPTableCell* cell);
    void stateEdge(bool force);

    uint32_t total_ = 0;
    FlowDirection direction_ = FlowDirection::TopToBottom;
    /// Cells side by side across the direction.
    uint32_t lineCount_ = 1;
    engine::Rect margin_;
    engine::Size cellSize_{-1, -1};
    engine::Size cellSpace_;
    std::map<uint32_t, engine::Weak<UEPTableCell>> shownCells_;
    std::deque<uint32_t> retryQueue_;
    uint32_t selectedIndex_ = UINT32_MAX;
    int updateLock_ = 0;
    bool atStart_ = false;
    bool atEnd_ = false;
    uint16_t lastPage_ = 0;
    std::unique_ptr<ScrollCallback> scrollCallback_;
};

}  // namespace ui
