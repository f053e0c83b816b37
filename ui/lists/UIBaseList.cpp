/*
 * Holds the items in a vector and makes children of those on the current page, laid out in rows or
 * a grid. A change edits the vector, counts the pages anew in page mode if the number of items
 * changed, and calls showItems, which brings the children in line and then places them. A
 * selection, from a tap or from code, goes through itemSelected, which moves the index, unmarks
 * the former item and tells the listener. Set width and line height before adding items, since
 * adding lays them out at once.
 */
#include "ui/lists/UIBaseList.h"

#include "velorasoft/graphics/values/Truncate.h"

namespace ui {

void UIBaseList::initList(int width, int lineHeight) {
    gridMode_ = false;
    width_ = static_cast<uint16_t>(width);
    lineHeight_ = static_cast<uint8_t>(lineHeight);
}

void UIBaseList::initListWithPageMode(engine::Size size, int lineHeight) {
    // Turns grid mode off, so setGridMode has to come after this.
    initList(vl::toExtent(size.width), lineHeight);
    pageMode_ = true;
    listener_.reset();
    setContentSize(size);
    // A height of 400 with lines of 50 gives 8. The max avoids dividing by a line height of 0.
    itemsPerPage_ = vl::toExtent(size.height / static_cast<float>(std::max(lineHeight, 1)));
}

void UIBaseList::setGridMode(const engine::Size& cellSize, const engine::Size& step, uint16_t columns) {
    gridMode_ = true;
    grid_.cell = cellSize;
    const float columnWidth = step.width != 0 ? step.width : cellSize.width;
    // A width of 320 with a step of 100 gives 3 columns. There is at least one, because the layout
    // divides by this number.
    grid_.columns = columns != 0 ? columns : std::max(columnWidth > 0 ? vl::truncateToInt(width_ / columnWidth) : 1, 1);
    const auto gaps = static_cast<float>(grid_.columns - 1);

    if (step != engine::Size()) {
        grid_.step = step;
    } else if (columns == 0 && gaps > 0) {
        // Three cells of 90 in a width of 320 leave 50 for two gaps, so 25 each and a step of 115.
        // The rows get the same gap.
        const float gap = std::trunc((width_ - (gaps + 1) * cellSize.width) / gaps);
        grid_.step = {std::trunc(gap + cellSize.width), std::trunc(gap + cellSize.height)};
    } else {
        grid_.step = cellSize;
    }
    // With a step of 100 and cells of 90, three columns in 320 leave 30, so the margin is 15. A
    // grid wider than the list gets 0 instead of a negative one.
    grid_.pad = vl::toExtent(std::max((width_ - grid_.step.width * gaps - cellSize.width) / 2, 0.0f));
}

std::span<const engine::Ref<UIListItem>> UIBaseList::itemsOnScreen() const {
    // The min turns a page past the end into an empty span. With 23 items and 10 to a page, page 2
    // holds the last 3.
    const auto rest = std::span(items_).subspan(std::min(firstOnScreen(), itemCount()));
    return pageMode_ ? rest.first(std::min<size_t>(rest.size(), pageLength())) : rest;
}

void UIBaseList::showItems() {
    const auto shown = itemsOnScreen();
    if (pageMode_) {
        forEachChild([&](engine::Node* child) {
            if (std::ranges::find(shown, child, &engine::Ref<UIListItem>::get) == shown.end()) {
                removeChild(child);
            }
        });
    }
    for (int place = 0; UIListItem * item : shown) {
        if (item->getParent() != this) {
            addChild(item, place, place);
            item->setEnable(true);
        } else if (item->getTag() != place) {
            // An insertion or removal before this item has moved it, so its tag and order follow
            // the new place.
            item->setTag(place);
            item->setZOrder(place);
        }
        ++place;
    }
    coutContentHeight();
}

void UIBaseList::coutContentHeight() {
    const auto shown = itemsOnScreen();
    const int count = static_cast<int>(shown.size());
    // A grid whose last row is full counts one more.
    const float height = gridMode_ ? static_cast<float>(count / grid_.columns + 1) * grid_.step.height
                                   : static_cast<float>(count * lineHeight_);
    setContentSize({width_, vl::toExtent(height)});

    for (int place = 0; UIListItem * item : shown) {
        item->setAnchorPoint({0, 0});
        if (gridMode_) {
            // In 3 columns, place 4 is column 1 of row 1, both counted from 0.
            item->setPosition(std::trunc(static_cast<float>(place % grid_.columns) * grid_.step.width + grid_.pad),
                              std::trunc(static_cast<float>(place / grid_.columns) * grid_.step.height));
            item->setTouchSize(grid_.cell);
        } else {
            item->setPosition({0, place * lineHeight_});
            item->setTouchSize({width_, lineHeight_});
        }
        // Lets a tap on the item reach itemSelected here. It replaces a listener set on the item
        // earlier.
        item->addListner(this);
        ++place;
    }
}

// The position must lie between 0 and the item count, which both callers ensure.
bool UIBaseList::insertAt(UIListItem* item, int position) {
    if (!item) {
        return false;
    }
    items_.insert(items_.begin() + position, engine::Ref<UIListItem>::adopt(item));
    if (pageMode_) {
        resetPage();
    }
    showItems();
    return true;
}

bool UIBaseList::addLineNode(UIListItem* item) {
    return insertAt(item, itemCount());
}

bool UIBaseList::insertLineNode(UIListItem* item, uint16_t position) {
    return position < itemCount() && insertAt(item, position);
}

bool UIBaseList::setLineNode(UIListItem* item, uint16_t position) {
    if (!item || position >= itemCount()) {
        return false;
    }
    // Outside page mode showItems removes no children, so the old item has to leave here.
    removeChild(items_[position]);
    items_[position] = engine::Ref<UIListItem>::adopt(item);
    showItems();
    return true;
}

bool UIBaseList::removeLineNode(uint16_t position) {
    if (position >= itemCount()) {
        return false;
    }
    // Asked before removeChild, which takes the parent away.
    const bool wasOnScreen = items_[position]->getParent() == this;
    removeChild(items_[position]);
    items_.erase(items_.begin() + position);
    if (pageMode_) {
        resetPage();
        // Removing the last of 11 items at 10 to a page empties page 1, so page 0 is shown.
        if (itemsOnScreen().empty() && pageIndex_ > 0) {
            --pageIndex_;
        }
    }
    showItems();
    selectAfterRemoval(wasOnScreen);
    return true;
}

// Without pages, only a selection past the end moves, to the last item. In page mode a removal on
// screen selects again: the same number if it is on the page, which marks the item that moved up,
// or else the page's last. An emptied list selects nothing.
void UIBaseList::selectAfterRemoval(bool wasOnScreen) {
    const int first = firstOnScreen();
    const int last = first + static_cast<int>(itemsOnScreen().size()) - 1;
    if (!pageMode_) {
        if (selectedIndex_ > last) {
            setSelectInBaseList(last, false);
        }
    } else if (wasOnScreen && last >= first) {
        setSelectInBaseList(selectedIndex_ >= first && selectedIndex_ <= last ? selectedIndex_ : last, false);
    }
}

bool UIBaseList::removeAll() {
    removeAllChildren();
    items_.clear();
    if (pageMode_) {
        pageIndex_ = 0;
        selectedIndex_ = 0;
    }
    return true;
}

UIListItem* UIBaseList::getListItem(int position) const {
    return position >= 0 && position < itemCount() ? items_[position].get() : nullptr;
}

void UIBaseList::setSelectInBaseList(int index, bool clamp) {
    const engine::KeepAlive alive(this);
    // An empty list is left out, since std::clamp needs an upper bound that is not below the
    // lower.
    if (clamp && !items_.empty()) {
        index = std::clamp(index, 0, itemCount() - 1);
    }
    if (const engine::Ref<UIListItem> item = getListItem(index)) {
        itemSelected(item);
        // Comes back to itemSelected through the item's listener. The item is then its own
        // predecessor, so nothing is unmarked.
        item->setSelected(true, false);
    }
}

void UIBaseList::itemSelected(UIListItem* item) {
    const auto found = std::ranges::find(items_, item, &engine::Ref<UIListItem>::get);
    if (found == items_.end()) {
        return;
    }
    // The old index may be out of range after removals, which gives null here.
    UIListItem* previous = getListItem(std::exchange(selectedIndex_, static_cast<int>(found - items_.begin())));
    if (previous && previous != item && previous->selected()) {
        previous->setSelected(false, false);
    }
    if (listener_) {
        listener_->itemSelected(item);
    }
}

void UIBaseList::resetPageWithoutLineNode(int count) {
    // 20 items at 10 to a page make 19 / 10 + 1 = 2 pages, and 21 make 3.
    pageCount_ = static_cast<uint16_t>(count > 0 ? (count - 1) / pageLength() + 1 : 1);
}

bool UIBaseList::setPageIndex(uint16_t page) {
    if (page >= pageCount_ || page == pageIndex_) {
        return false;
    }
    pageIndex_ = page;
    showItems();
    return true;
}

bool UIBaseList::turnPage(int by, bool select) {
    // Tested before the cast, which would turn -1 into 65535.
    if (pageIndex_ + by < 0 || !setPageIndex(static_cast<uint16_t>(pageIndex_ + by))) {
        return false;
    }
    if (select) {
        setSelectInBaseList(firstOnScreen(), false);
    }
    return true;
}

}  // namespace ui
