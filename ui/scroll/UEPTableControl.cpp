/*
 * Shows a long list of items as a grid while asking for cells only at the places in view.
 * Scrolling and changes of size or count lead to `updateLayout`, which hands back the cells that
 * have left the view and requests the missing ones through `eventCellShowed`. `shownCells_` maps
 * an index to a cell that it only watches, and `retryQueue_` holds the indices for which no cell
 * came. Handlers run in the middle of this work and may destroy cells or scroll, hence the
 * repeated null tests and the `KeepAlive` guards.
 */
#include "ui/scroll/UEPTableControl.h"

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/Log.h"
#include "ui/components/UEPFileNode.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace ui {
namespace {

constexpr engine::Size kDefaultCellSpace{5, 5};

float lengthOf(uint32_t cells, float cell, float space) {
    // Three cells of 40 with a space of 5 take 3 * 40 + 2 * 5 = 130. The test also keeps `cells -
    // 1` from wrapping round when there are no cells.
    return static_cast<float>(cells) * cell + (cells >= 2 ? static_cast<float>(cells - 1) * space : 0);
}

/// Where a view must start along one axis to show a cell.
float viewStartFor(float cellStart, float cellLength, float viewStart, float viewLength, bool alignStart) {
    if (alignStart) {
        return cellStart;
    }
    const float cellEnd = cellStart + cellLength;
    // Moves the view as little as possible. If it spans 100 to 300, a cell from 280 to 330 gives
    // 130, one from 60 to 110 gives 60, and one from 150 to 200 leaves it at 100.
    return cellEnd > viewStart + viewLength ? cellEnd - viewLength : std::min(cellStart, viewStart);
}

}  // namespace

void ScrollCallback::scrollViewMoving(vl::UIScrollView*) {
    table_->notifyScroll();
}

void UEPTableControl::initialise() {
    // Holds back the layout until `endUpdate`, so that no cell is requested before direction,
    // spacing and callback are set.
    beginUpdate();
    scheduleUpdate();
    view().removeAllComponent(true);
    view().lookAt(0, 0, false);
    // When both axes may scroll, vertical wins.
    if (isEnableScrollY()) {
        direction_ = FlowDirection::TopToBottom;
    } else if (isEnableScrollX()) {
        direction_ = FlowDirection::LeftToRight;
    }
    cellSpace_ = kDefaultCellSpace;
    scrollCallback_ = std::make_unique<ScrollCallback>(this);
    view().setDelegate(scrollCallback_.get());
    stateEdge(true);
    endUpdate();
}

void UEPTableControl::destroy() {
    // The map is emptied before the first event, so a handler that looks up a cell finds none.
    // Each cell is tested again after the event, which may have destroyed it.
    for (const auto& [index, cell] : std::exchange(shownCells_, {})) {
        if (cell) {
            eventCellHided(this, cell);
        }
        if (cell) {
            cell->destroy();
        }
    }
}

// Handlers may change the table, so the map is searched anew after each of them.
template <class Predicate>
void UEPTableControl::handBackCells(Predicate leaves) {
    for (auto entry = shownCells_.begin(); entry != shownCells_.end();) {
        // Index and cell are copied, because the entry is erased while both are still needed.
        const auto [index, cell] = *entry;
        if (cell && leaves(index)) {
            cell->hide();
            shownCells_.erase(index);
            if (cell) {
                eventCellHided(this, cell);
            }
        }
        entry = shownCells_.upper_bound(index);
    }
}

void UEPTableControl::clear(bool resetScroll) {
    const engine::KeepAlive alive(this);
    handBackCells([](uint32_t) { return true; });
    if (resetScroll) {
        view().lookAt(0, 0, false);
    }
}

void UEPTableControl::refresh(bool resetScroll) {
    const engine::KeepAlive alive(this);
    // Comes first, so handlers can still reach the old cells, and a count that they set here is
    // the one laid out below.
    eventRefresh(this);
    clear(resetScroll);
    updateContentAndLayout();
}

void UEPTableControl::refreshItemByIndex(int index) {
    // A negative index turns into a huge one, -1 into 4294967295, and then fails the test against
    // the count.
    const auto item = static_cast<uint32_t>(index);
    if (UEPTableCell* cell = item < total_ ? getCellAt(item) : nullptr) {
        // Announces the present cell again through `eventWillShow`; the data source is not asked
        // for another one.
        cell->show();
    }
}

void UEPTableControl::endUpdate() {
    // Calls may be nested, and the layout runs once the count is back at 0. A surplus call stays
    // at 0 and just lays out again.
    updateLock_ = std::max(updateLock_ - 1, 0);
    updateContentAndLayout();
}

void UEPTableControl::setCellSize(const engine::Size& size) {
    // A size of 0 is stored as -1, which `updateLayout` takes as not set and refuses to lay out.
    cellSize_ = {size.width == 0 ? -1 : size.width, size.height == 0 ? -1 : size.height};
    updateLayout();
}

void UEPTableControl::setCellSpace(const engine::Size& space) {
    cellSpace_ = space;
    updateLayout();
}

// Only the count grows. Cells on show keep their index and are not filled again, so an insertion
// before them needs a `refresh` to become visible.
void UEPTableControl::insertItem(uint32_t /*index*/) {
    ++total_;
    updateContentAndLayout();
}

void UEPTableControl::removeItem(uint32_t /*index*/) {
    total_ -= total_ > 0 ? 1 : 0;
    updateContentAndLayout();
}

void UEPTableControl::setLineCountIf(bool applies, uint32_t count) {
    if (applies) {
        // At least 1, because `placeOf` divides by it.
        lineCount_ = std::max(count, 1u);
    }
    updateContentAndLayout();
}

void UEPTableControl::setMarginRect(int left, int top, int right, int bottom) {
    margin_ = {left, top, right - left, bottom - top};
    const int width = getWidth() - left - right;
    const int height = getHeigh() - top - bottom;
    // Margins that leave no room do not touch the view. A pane of 300 by 200 with 10 at the sides
    // and 20 above and below gets a view of 280 by 160 at (10, 20).
    if (width > 0 && height > 0) {
        view().setPosition(engine::Point(left, top));
        view().setSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
        updateContentAndLayout();
    }
}

void UEPTableControl::setEnableScrollX(bool on) {
    if (on) {
        // The axis enabled last sets the direction; disabling an axis leaves the direction as it
        // is.
        direction_ = FlowDirection::LeftToRight;
    }
    view().setEnableScrollH(on);
    updateLayout();
}

void UEPTableControl::setEnableScrollY(bool on) {
    if (on) {
        direction_ = FlowDirection::TopToBottom;
    }
    view().setEnableScrollV(on);
    updateLayout();
}

// The inverse of `indexAt`. With a line count of 3, index 7 is 2 along and 1 across: column 2, row
// 1 when horizontal, column 1, row 2 when vertical. Reversed directions get the same places as
// their counterparts.
UEPTableControl::GridPlace UEPTableControl::placeOf(uint32_t index) const {
    const uint32_t along = index / lineCount_;
    const uint32_t across = index % lineCount_;
    return direction_.isHorizontal() ? GridPlace{along, across} : GridPlace{across, along};
}

UEPTableControl::GridPlace UEPTableControl::placeAt(const engine::Point& contentPoint) const {
    return {vl::truncateToInt(contentPoint.x / step().width), vl::truncateToInt(contentPoint.y / step().height)};
}

int64_t UEPTableControl::indexAt(GridPlace place) const {
    return direction_.isHorizontal() ? lineCount_ * place.column + place.row : lineCount_ * place.row + place.column;
}

engine::Point UEPTableControl::_offsetFromIndex(uint32_t index) const {
    const GridPlace place = placeOf(index);
    return {static_cast<float>(place.column) * step().width, static_cast<float>(place.row) * step().height};
}

UEPTableCell* UEPTableControl::getCellAt(uint32_t index) const {
    const auto entry = shownCells_.find(index);
    return entry == shownCells_.end() ? nullptr : entry->second.get();
}

UEPTableCell* UEPTableControl::getCellAtPoint(const engine::Point& point) const {
    if (step().width <= 0 || step().height <= 0) {
        return nullptr;
    }
    // The point is relative to the pane, so the view's own position is taken off and the scroll
    // position added.
    GridPlace place = placeAt(getContentPosition() + point - view().getPosition());
    // What lies before the content counts to its first line.
    place.column = std::max<int64_t>(place.column, 0);
    place.row = std::max<int64_t>(place.row, 0);
    // A place beside the grid must not reach `indexAt`: with 3 columns, column 3 of row 0 would
    // give index 3, the first cell of row 1.
    const bool inGrid = place.row < getRowNum() && place.column < getColumnNum();
    return inGrid ? getCellAt(static_cast<uint32_t>(indexAt(place))) : nullptr;
}

engine::Rect UEPTableControl::getCellRect(uint32_t index) const {
    return index < total_ ? engine::Rect(_offsetFromIndex(index), cellSize_) : engine::Rect();
}

void UEPTableControl::updateContentAndLayout() {
    updateContentSize();
    updateLayout();
}

void UEPTableControl::updateContentSize() {
    if (updateLock_ == 0) {
        view().setMaxBounds({0, 0, lengthOf(getColumnNum(), cellSize_.width, cellSpace_.width),
                             lengthOf(getRowNum(), cellSize_.height, cellSpace_.height)});
    }
}

void UEPTableControl::updateLayout() {
    // A positive step is needed for the divisions below, and a negative cell size means that none
    // has been set.
    if (updateLock_ > 0 || cellSize_.width < 0 || cellSize_.height < 0 || step().width <= 0 || step().height <= 0) {
        return;
    }
    const engine::KeepAlive alive(this);
    const engine::Point corner = getContentPosition();
    const engine::Size size = view().getContentSize();
    // When the view lies before the content's start, its first place is negative, and so may its last be: cells
    // then leave the view as they do past the end.
    const GridPlace first = placeAt(corner);
    // The last point inside the view, not its border. With a step of 45, a view from 90 that is 90
    // wide ends at 179, in column 3; 180 would already count column 4, of which nothing shows.
    const engine::Point farCorner = corner + engine::Point(size.width - 1, size.height - 1);
    GridPlace last{first.column + vl::truncateToInt(farCorner.x / step().width - static_cast<float>(first.column)),
                   first.row + vl::truncateToInt(farCorner.y / step().height - static_cast<float>(first.row))};
    // Along the direction one line more is kept, which holds a cell only after an item has been removed.
    const bool horizontal = direction_.isHorizontal();
    last.column = std::min<int64_t>(last.column, horizontal ? linesAlong() : lineCount_ - 1);
    last.row = std::min<int64_t>(last.row, horizontal ? lineCount_ - 1 : linesAlong());

    // Cells go back before new ones are requested, so the data source can give out the same cells
    // again.
    handBackCells([&](uint32_t index) {
        const GridPlace place = placeOf(index);
        return place.column < first.column || place.column > last.column || place.row < first.row ||
               place.row > last.row;
    });
    // A place before the first line or column holds no item; its index would name one of another place.
    for (int64_t row = std::max<int64_t>(first.row, 0); row <= last.row; ++row) {
        for (int64_t column = std::max<int64_t>(first.column, 0); column <= last.column; ++column) {
            if (const int64_t index = indexAt({column, row}); index < total_ && !getCellAt(index)) {
                _adjustCellCoord(_addCellAtIndex(index));
            }
        }
    }
}

// The cell's node is not put into the content here; that is the work of the cell's `setTable`. The
// result is null if no cell came or a handler destroyed it.
UEPTableCell* UEPTableControl::_addCellAtIndex(uint32_t index) {
    if (index >= total_) {
        return nullptr;
    }
    UEPTableCellPtr cell;
    eventCellShowed(this, static_cast<int>(index), &cell);
    if (!cell) {
        // Goes to the back of the queue, so an index that keeps failing does not hold up the
        // others.
        retryQueue_.push_back(index);
        engine::log("+++++++++++getCell(%d) Error!", static_cast<int>(index));
        return nullptr;
    }

    // Recorded first, so that a handler which scrolls does not ask for the index again. Any may destroy the cell.
    shownCells_[index] = cell.get();
    cell->index_ = index;
    cell->eventPrepare(cell);
    if (cell) {
        cell->show();
    }
    if (cell) {
        // Sent for false as well, so that a cell used before for a selected item drops that state.
        cell->_setStateSelected(selectedIndex_ == index);
    }
    return cell;
}

void UEPTableControl::_adjustCellCoord(const UEPTableCell* cell) {
    if (UEPFileNode* node = cell ? cell->getSurfaceNode() : nullptr) {
        node->setPosition(_offsetFromIndex(cell->getIndex()));
        view().resetBounds();
    }
}

void UEPTableControl::update(float seconds) {
    UEPScrollPan::update(seconds);
    // An index can stand in the queue more than once, and a layout pass may have given it a cell since: asking
    // again would put a second cell on the place and lose the first, which would never be handed back.
    std::erase_if(retryQueue_, [this](uint32_t index) { return getCellAt(index) != nullptr; });
    if (!retryQueue_.empty()) {
        // One index is tried per frame. One that now lies past the count is dropped, as
        // `_addCellAtIndex` returns before queueing it again.
        const uint32_t index = retryQueue_.front();
        retryQueue_.pop_front();
        _adjustCellCoord(_addCellAtIndex(index));
    }
}

void UEPTableControl::setSelectIndex(uint32_t index, bool scroll) {
    if (index == selectedIndex_) {
        return;
    }
    const engine::KeepAlive alive(this);
    if (UEPTableCell* old = getCellAt(selectedIndex_)) {
        old->_setStateSelected(false);
    }
    // Stored before the event, so a handler that selects the same index again returns at once. If
    // the index has no cell now, `_addCellAtIndex` passes on the state when one is made.
    selectedIndex_ = index;
    eventSelectChanged(this, static_cast<int>(index));
    if (UEPTableCell* cell = getCellAt(index)) {
        cell->_setStateSelected(true);
    }
    if (scroll) {
        scrollToIndex(index, false);
    }
}

void UEPTableControl::scrollToIndex(uint32_t index, bool alignStart) {
    if (index >= total_) {
        return;
    }
    const engine::Rect cell = getCellRect(index);
    const engine::Rect shown(getContentPosition(), view().getContentSize());
    view().lookAt(viewStartFor(cell.origin.x, cell.size.width, shown.origin.x, shown.size.width, alignStart),
                  viewStartFor(cell.origin.y, cell.size.height, shown.origin.y, shown.size.height, alignStart), false);
}

void UEPTableControl::notifyScroll() {
    const engine::KeepAlive alive(this);
    updateLayout();
    stateEdge(false);
    // The last page is updated only while page alignment is on, and the event is raised only when
    // the page differs from it.
    if (const uint16_t page = getCurPageIndex(); isEnabelAlignPage() && std::exchange(lastPage_, page) != page) {
        eventScrollPaged(this, page, getMaxPageNum());
    }
}

void UEPTableControl::stateEdge(bool force) {
    const bool vertical = direction_.isVertical();
    const bool atStart = (vertical ? view().getEdgeOfTop() : view().getEdgeOfLeft()) == 0;
    const bool atEnd = (vertical ? view().getEdgeOfBottom() : view().getEdgeOfRight()) == 0;
    // A distance of exactly 0 counts as being at the edge. Both states are stored before the
    // event, so a handler that scrolls is compared with the new ones.
    if (force || atStart != atStart_ || atEnd != atEnd_) {
        atStart_ = atStart;
        atEnd_ = atEnd;
        eventScrollStateChanged(atStart, atEnd);
    }
}

}  // namespace ui
