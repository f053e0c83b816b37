/*
 * Fits the items of a bag that pass a filter into consecutive cells, and can lay those cells out
 * as one scrolling list. The map from slot to cell and the search cursor are shared state: setting
 * a pack resets both, and the map then fills up as the cells ask, in order, for their slots. Later
 * updates add to the map or erase from it, so a freed cell goes to the next item added. The
 * vertical grid sizes its pages to the cells in use, and the smelting grid changes the choice of
 * items by walking the map.
 */
#include "Classes/items/PacksackFilter.h"

#include <algorithm>
#include <limits>

#include "Classes/items/ItemShow.h"
#include "ui/components/UEPFileNode.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr int kColumns = 4;
/// More cells than any list has.
constexpr int kAllCells = 0xFFFFF;
// Not 0, so that the smelting grid works through the map. Its `findNext` fills the cells without
// reading this type.
constexpr auto kSmeltFilter = static_cast<tPropItemType>(60);

// Rounds up, for a number from 0 and a divisor above 0: 6 by 4 gives 9 / 4 = 2, and 8 by 4 gives
// 11 / 4 = 2.
int divideUp(int number, int divisor) {
    return (number + divisor - 1) / divisor;
}

// Closing a cell hides it and disables its holder, but a holder that is visible stays so; only
// opening changes the holder's visibility.
void setOpen(ItemShow& cell, bool open) {
    cell.setVisible(open);
    if (vl::UICompoment* holder = cell.getUIParent()) {
        holder->setEnable(open);
        holder->setVisible(open || holder->isVisible());
    }
}

}  // namespace

PacksackFilter::PacksackFilter(tPropItemType type, const Pack::SubTypes* subTypes, ui::UESurfaceNode* surface,
                               PacksackDataSource* dataSource, PacksackDelegate* delegate)
    : Packsack(surface, dataSource, delegate), type_(type), subTypes_(subTypes ? *subTypes : Pack::SubTypes()) {}

// The reset comes before the base call, so that the cells ask for slots of the new pack with an
// empty map. The cursor starts at the lowest 16-bit value, so the search begins at the first entry
// whatever its slot. A null pack changes nothing.
void PacksackFilter::setPackData(Pack* pack, int page) {
    if (pack) {
        cursor_ = std::numeric_limits<int16_t>::min();
        mapping_.clear();
        Packsack::setPackData(pack, page);
    }
}

// Tests single updates; when a pack is set, the cells are filled through `findNext` instead.
bool PacksackFilter::passes(const PropItemData& item) const {
    return type_ == 0 ||
           (item.itemType == type_ && (subTypes_.empty() || std::ranges::count(subTypes_, item.subType) != 0));
}

void PacksackFilter::updateItem(tEPackCMDTppe command, PropItemData* item, tEPackBagType bagType) {
    if (!passes(*item)) {
        return;
    }
    // Runs before the map changes: a deleted item can still be traced to its cell, and a new one
    // resolves to the first free cell, which it is then given below.
    Packsack::updateItem(command, item, bagType);
    if (command == tEPackCMDTppe::Delete) {
        mapping_.erase(item->pos);
    } else if (type_ != 0) {
        // `emplace` leaves an item that already has a cell where it is.
        mapping_.emplace(item->pos, getNextUiPos());
    }
}

// With matching items in slots 3 and 7, cell 0 gets slot 3 and the cursor moves to 4; cell 1 then
// gets slot 7 and the cursor moves to 8. A cell that was served before is answered from the map,
// so asking again does not move the cursor.
int PacksackFilter::uiPos2PackPos(int uiPos) {
    if (type_ == 0) {
        return Packsack::uiPos2PackPos(uiPos);
    }
    for (const auto& [slot, position] : mapping_) {
        if (position == uiPos) {
            return slot;
        }
    }
    // The cursor is wider than a slot number: after slot 32767 it stands at 32768, which ends the
    // search here instead of wrapping round in the cast below.
    if (!pack_ || uiPos != getNextUiPos() || cursor_ > std::numeric_limits<int16_t>::max()) {
        return kNoSlot;
    }
    auto entry = pack_->getItems().lower_bound(static_cast<int16_t>(cursor_));
    const PropItemData* item = findNext(entry);
    if (!item) {
        return kNoSlot;
    }
    mapping_.emplace(item->pos, uiPos);
    cursor_ = entry->first + 1;
    return entry->first;
}

int PacksackFilter::packPos2UIPos(int packPos) {
    if (type_ == 0) {
        return Packsack::packPos2UIPos(packPos);
    }
    const auto found = mapping_.find(packPos);
    return found != mapping_.end() ? found->second : getNextUiPos();
}

// The lowest position that no slot holds: with 0, 1 and 3 taken it is 2. One flag more than there
// are entries means that one stays false, so the search finds a result even when the positions
// have no gap.
int PacksackFilter::getNextUiPos() const {
    std::vector<bool> used(mapping_.size() + 1);
    for (const auto& [slot, position] : mapping_) {
        if (position < std::ssize(used)) {
            used[position] = true;
        }
    }
    return static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
}

// Items of other types keep their slots, since only the slots that this type already fills are
// dealt out again.
void PacksackFilterVertical::sortByQuality(Pack* pack, tPropItemType type) {
    if (!pack) {
        return;
    }
    std::vector<int16_t> slots;
    std::vector<engine::Ref<ItemDataAndItemDetail>> entries;
    for (const auto& [slot, entry] : pack->getItems()) {
        if (entry->getPropItem()->itemType == type) {
            slots.push_back(slot);
            entries.push_back(entry);
        }
    }
    // Quality and level are negated to put the highest first, while sub types rise; full ties keep
    // their slot order.
    std::ranges::stable_sort(entries, {}, [](const auto& entry) {
        const PropItemData& item = *entry->getPropItem();
        return std::tuple(-item.quality, -item.itemLv, item.subType);
    });
    // Slots were gathered in rising order, so the best entry lands in the lowest. Qualities 1, 4,
    // 3 in slots 2, 5, 9 become 4, 3, 1. The references in `entries` keep the items alive while
    // the map is overwritten.
    for (size_t index = 0; index < slots.size(); ++index) {
        pack->getItems()[slots[index]] = entries[index];
    }
}

void PacksackFilterVertical::scrollViewInit(vl::UIScrollView* view) {
    if (view) {
        scrollView_ = view;
    }
}

void PacksackFilterVertical::setPackData(Pack* pack, int page) {
    PacksackFilter::setPackData(pack, page);
    if (pack && !showsEmptyCells_) {
        hideEmptyCells();
    }
}

void PacksackFilterVertical::hideEmptyCells() {
    int firstEmpty = kAllCells;
    for (const auto& [uiPos, cell] : cells_) {
        setOpen(*cell, !cell->isEmpty());
        if (cell->isEmpty()) {
            firstEmpty = std::min(firstEmpty, uiPos);
        }
    }
    // The last row is completed: with cell 6 the first empty one, the end is 2 * 4 = 8, so cells 6
    // and 7 may open again. With no empty cell, the huge count makes every page a used one.
    openCells(firstEmpty, firstEmpty == kAllCells ? kAllCells : divideUp(firstEmpty, kColumns) * kColumns);
}

void PacksackFilterVertical::openCells(int first, int end) {
    // Slots that are unlocked but empty. With one left, the first of two empty cells opens and the
    // second closes.
    int room = pack_->getTotalUnlockedSize() - pack_->getPackItemsSize();
    for (int uiPos = first; uiPos < end; ++uiPos, --room) {
        if (ItemShow* cell = getItemShowWithUiPos(uiPos)) {
            setOpen(*cell, !cell->isEmpty() || room > 0);
        }
    }
    setPageContentSize(end);
}

void PacksackFilterVertical::updateItem(tEPackCMDTppe command, PropItemData* item, tEPackBagType bagType) {
    if (stopsAutoUpdate_ && item->uId != 0) {
        return;
    }
    PacksackFilter::updateItem(command, item, bagType);
    if (command == tEPackCMDTppe::Add && passes(*item)) {
        // The map holds the new item by now. For cell 5 the end is 8, so the rest of its row opens
        // with it.
        const int uiPos = packPos2UIPos(item->pos);
        openCells(uiPos, divideUp(uiPos + 1, kColumns) * kColumns);
    }
}

// Without a scroll view the length is not recorded, so a later call can still do the layout.
void PacksackFilterVertical::setPageContentSize(int cells) {
    if (cells <= longestList_ || !scrollView_) {
        return;
    }
    longestList_ = cells;
    const int perPage = cellsPerPage();
    const int usedPages = divideUp(cells, perPage);
    // With 16 cells a page, 22 cells use 2 pages; the last has 6 cells in 2 rows, and its last row
    // starts at node 5. A remainder of 0 means a full last page, taken as four rows, so the start
    // is node 13.
    const int lastRows = divideUp(cells % perPage, kColumns);
    const int lastRowStart = ((lastRows == 0 ? 4 : lastRows) - 1) * kColumns + 1;

    float y = 0;
    for (int index = 0; index < scrollViewPageSize(scrollView_); ++index) {
        auto* page = dynamic_cast<ui::UEPFileNode*>(element(PACKSACK_UE_PAGE, index));
        if (!page) {
            continue;
        }
        engine::Size size = page->getContentSize();
        const int anchorNumber = index + 1 < usedPages ? perPage - (kColumns - 1) : lastRowStart;
        if (index >= usedPages) {
            // `emplace` keeps the place from the first time the page was hidden; a later pass
            // would find it already moved. The place is restored once the page is used.
            pageTops_.emplace(index, page->getPositionY());
            page->setPositionY(y);
            size.height = 0;
        } else if (const engine::Node* anchor = page->getUENode(std::to_string(anchorNumber))) {
            y = anchor->getPositionY();
            size.height = y + anchor->getContentSize().height;
            if (pageTops_.contains(index)) {
                page->setPositionY(pageTops_.at(index));
            }
        }
        page->setContentSize(size);
        page->setVisible(index < usedPages);
    }
    // Comes last, when all pages have their new heights.
    scrollView_->resetBounds();
}

PacksackSmelt::PacksackSmelt(ui::UESurfaceNode* surface, PacksackDataSource* dataSource, PacksackDelegate* delegate,
                             uint64_t excludedId)
    : PacksackFilter(kSmeltFilter, nullptr, surface, dataSource, delegate), excludedId_(excludedId) {}

// Works on the cells of the current page: with 16 cells a page, cell 20 lies on page 1. The state
// falls back to 0 afterwards, so each call must be armed anew; a call without a view or pack
// leaves it armed.
void PacksackSmelt::setAllCurPageItemLock(bool lock, bool tellDelegate) {
    if (!scrollView_ || !pack_) {
        return;
    }
    const int page = getPageIndex();
    for (const auto& [slot, uiPos] : mapping_) {
        // The delegate may disarm the grid half way.
        if (getAutoSelectState() != 0 && uiPos / cellsPerPage() == page) {
            setItemSmeltLock(getItemShowWithUiPos(uiPos), pack_->getItemAndDetail(slot), lock, tellDelegate);
        }
    }
    autoSelectState_ = 0;
}

void PacksackSmelt::setAllItemLockClear() {
    if (!scrollView_ || !pack_) {
        return;
    }
    for (const auto& [slot, uiPos] : mapping_) {
        setItemSmeltLock(getItemShowWithUiPos(uiPos), pack_->getItemAndDetail(slot), false, false);
    }
}

// Reads the choice from the items themselves, not from the cells. The pointers belong to the
// pack's entries and must not outlive them.
std::vector<const PropItemData*> PacksackSmelt::chosenItems() const {
    std::vector<const PropItemData*> chosen;
    if (pack_) {
        for (const auto& [slot, entry] : pack_->getItems()) {
            if (entry->getPropItem()->smeltSelected) {
                chosen.push_back(entry->getPropItem());
            }
        }
    }
    return chosen;
}

std::vector<uint64_t> PacksackSmelt::getAllLockItem() const {
    std::vector<uint64_t> ids;
    std::ranges::transform(chosenItems(), std::back_inserter(ids), &PropItemData::uId);
    return ids;
}

// Both limits are inclusive: with 40 and 3, an item of level 40 and quality 3 is not high, but
// level 41 or quality 4 is enough. `maxLevel` must not be negative, as it is compared unsigned.
bool PacksackSmelt::isHaveHighLockItem(int maxLevel, int maxQuality) const {
    return std::ranges::any_of(chosenItems(), [&](const PropItemData* item) {
        return item->smeltLv > static_cast<uint32_t>(maxLevel) || item->quality > maxQuality;
    });
}

}  // namespace velora
