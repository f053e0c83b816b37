/*
 * Shows the contents of a Pack in cells that are hung on named elements of a surface, and keeps
 * them in step while items change, slots are unlocked and pages turn. setPackData attaches the
 * grid to a pack and either refreshes the present cells or, for a pack of another type, builds
 * them through fillItemShowData and addCell. Two numberings meet here: cells_ is keyed by ui
 * position, while taps and items speak of pack slots, and uiPos2PackPos and packPos2UIPos
 * translate. The data source supplies the element names, and the delegate hears of page changes
 * and smelting marks. liveGrids lets an unlock in one grid reach the others on the same pack.
 */
#include "Classes/items/Packsack.h"
#include "Classes/gameui/util/GameAtlas.h"

#include <algorithm>
#include <span>

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/Layout.h"
#include "velorasoft/graphics/node/NodeSpaces.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using enum tEPackBagType;

/// The slots that the cells of a worn grid show.
constexpr int kEquipmentSlots[] = {1, 2, 8, 10, 11, 3, 4, 5, 9, 12};
// Read by ui position, so the order is that of the cells: position 0 shows slot 13 and position 5
// shows slot 0.
constexpr int kFashionSlots[] = {13, 14, 15, 16, 17, 0};

// Frames of the bag's image set.
constexpr int kSelectedFrame = 90;
constexpr int kUnlockFrame = 97;
constexpr int kUnlockPressedFrame = 98;
constexpr int kPadlockFrame = 128;
constexpr int kSmeltSelectedFrame = 143;

// On a cell's element.
constexpr int kCellZOrder = 10;
// These marks are children of the holder and not of the cell, so ItemShow::setEmpty does not
// remove them and clearAllItemShow has to. Cells carry their ui position as tag in the same
// holder, which must therefore stay below these numbers.
constexpr int kPadlockTag = 997;
constexpr int kSmeltExpTag = 998;

constexpr float kLongTapSeconds = 0.7f;
constexpr float kPageDragDistance = 50;
constexpr TextId kSmeltExp{TextTable::MercenarySmelt, 2};

// Holds plain pointers without owning the grids. The constructor adds a grid and the destructor
// takes it out, so both have to stay paired.
std::vector<Packsack*> liveGrids;

// An empty result means that the type has no slot table, and callers test for that before they
// index it.
std::span<const int> wornSlots(tEPackBagType type) {
    if (type == WornEquipment || type == OtherEquipment) {
        return kEquipmentSlots;
    }
    if (type == WornFashion || type == OtherFashion) {
        return kFashionSlots;
    }
    return {};
}

// The slots of these types start at 1, so ui position 0 shows slot 1.
bool countsFromOne(tEPackBagType type) {
    return type == MercenaryEquipment || type == OtherMercenaryEquipment;
}

}  // namespace

Packsack::Packsack(ui::UESurfaceNode* surface, PacksackDataSource* dataSource, PacksackDelegate* delegate)
    : surface_(surface), dataSource_(dataSource), delegate_(delegate) {
    liveGrids.push_back(this);
    NewSendHandler::listenTo<PacksackAddSizeNetMsg, StorePackAddSizeNetMsg>(this);
}

Packsack::~Packsack() {
    std::erase(liveGrids, this);
}

// Compares the type alone. A grid whose pack was taken away by clearPack is still found, because
// its type stays.
std::vector<Packsack*> Packsack::getPacksack(tEPackBagType type) {
    std::vector<Packsack*> grids;
    std::ranges::copy_if(liveGrids, std::back_inserter(grids), [&](Packsack* grid) { return grid->packType_ == type; });
    return grids;
}

void Packsack::twoPacksackBind(Packsack* a, Packsack* b) {
    a->bound_ = b;
    b->bound_ = a;
}

void Packsack::clearBindPacksack(Packsack* grid) {
    if (grid->bound_) {
        // The partner is released first, as this grid's own link is the way to reach it.
        grid->bound_->bound_.reset();
    }
    grid->bound_.reset();
}

std::string Packsack::nameOf(tEPacksackUEType kind, int index) {
    // An empty name stands for an element that the screen does not have. element turns it into
    // null, and callers then leave that part out.
    return dataSource_ ? dataSource_->ueNameWithNodeType(this, kind, index) : std::string();
}

vl_uiedit::UEComponent* Packsack::element(tEPacksackUEType kind, int index) {
    const std::string name = nameOf(kind, index);
    return surface_ && !name.empty() ? surface_->getUENode(name) : nullptr;
}

int Packsack::cellsPerPage() {
    // At least 1 even if the data source answers 0, so that a page has a cell and page arithmetic
    // keeps a usable size.
    return dataSource_ ? std::max(1, dataSource_->maxPageCellNums(this)) : 1;
}

// True for the grids that setPackData fills as a single page without a scroll view.
bool Packsack::isWorn() const {
    return !wornSlots(packType_).empty() || countsFromOne(packType_);
}

int Packsack::uiPos2PackPos(int uiPos) {
    if (const std::span slots = wornSlots(packType_); !slots.empty()) {
        // On worn equipment position 2 gives slot 8, and position 10 gives kNoSlot because the
        // table has 10 entries. Without a table, position 0 becomes slot 1 for mercenary equipment
        // and stays 0 for a bag.
        return uiPos >= 0 && uiPos < std::ssize(slots) ? slots[uiPos] : kNoSlot;
    }
    return countsFromOne(packType_) ? uiPos + 1 : uiPos;
}

int Packsack::packPos2UIPos(int packPos) {
    const std::span slots = wornSlots(packType_);
    // The way back through the table: slot 8 of worn equipment is found at position 2.
    if (const auto found = std::ranges::find(slots, packPos); found != slots.end()) {
        return static_cast<int>(found - slots.begin());
    }
    return countsFromOne(packType_) ? packPos - 1 : packPos;
}

ItemShow* Packsack::getItemShowWithUiPos(int uiPos) const {
    const auto found = cells_.find(uiPos);
    return found != cells_.end() ? found->second.get() : nullptr;
}

// Ends the listening before the pack is let go. The cells and the type stay, so a pack of the same
// type can later reuse them.
void Packsack::clearPack() {
    if (pack_) {
        pack_->removeListener(this);
    }
    pack_ = nullptr;
}

void Packsack::clearAllItemShow() {
    for (const auto& [uiPos, cell] : cells_) {
        if (engine::Node* holder = cell->getParent()) {
            // The marks beside the cell go with it, or they would be left on a holder that no
            // longer has one.
            holder->removeChildByTag(kPadlockTag);
            holder->removeChildByTag(kSmeltExpTag);
            holder->removeChild(cell);
        }
    }
    cells_.clear();
}

void Packsack::setPackData(Pack* pack, int page) {
    if (!pack) {
        return;
    }
    // Holds the pack through clearPack, which drops the grid's own reference. The pack passed in
    // may be the very one shown.
    const engine::Ref<Pack> shown = pack;
    clearPack();
    pack_ = shown;
    pack->setListener(this);
    // The exchange stores the new type and compares the old one. With the same type the cells are
    // kept and refilled, and the page argument is not used, so the view stays where it is.
    if (std::exchange(packType_, pack->getPackType()) == pack->getPackType()) {
        updateAllItems();
        updateElements();
        return;
    }

    clearAllItemShow();
    // Names and drag types come from the data source, and initDragNode uses it without a check of
    // its own.
    if (!dataSource_) {
        return;
    }
    initDragNode();
    if (isWorn()) {
        // Worn grids have one page, with the cells found on the surface itself.
        fillItemShowData(1, 0);
        return;
    }
    if (packType_ == Warehouse) {
        NewSendHandler::listenTo<StoreBagChangeNetMsg>(this);
    }
    if (auto* pane = dynamic_cast<vl_uiedit::UEScrollPan*>(element(PACKSACK_UE_CONTAINER))) {
        scrollView_ = pane->getUIScrollView();
        // Set up before the cells are filled, because fillItemShowData ends by moving this view to
        // the page.
        scrollViewInit(scrollView_);
        fillItemShowData(scrollViewPageSize(scrollView_), page);
    }
    if (packType_ == Bag || packType_ == FashionBag) {
        // The figures for money and diamonds change without the pack, so the grid listens to the
        // user's data as well and shows the present amounts at once.
        MainController::userData->registeredUserUpdateListener(this);
        updateElements();
    }
}

void Packsack::initDragNode() {
    const auto* container = element(PACKSACK_UE_CONTAINER);
    if (vl::UICompoment* area = container ? container->getUIParent() : nullptr) {
        area->setEnableAcceptDragDrop(true, dataSource_->dragDropType(this));
    }
}

void Packsack::scrollViewInit(vl::UIScrollView* view) {
    view->setMoveComplete(this, &Packsack::updatePage);
    // The first page change reported after the set-up is taken as part of it, and updatePage
    // counts this down in place of playing the sound.
    silentPageChanges_ = 1;
    view->setViewPortAlignPage(true);
    view->setMoveThreshold(kPageDragDistance);
    view->setPageViewAttribute(true, true, 0);
    view->setElasticityTime(2);

    auto* first = dynamic_cast<ui::UEPToggleButton*>(element(PACKSACK_UE_PAGE_BUTTON));
    if (first && first->getParent()) {
        // Ties all the buttons beside the first one together and sends their changes to
        // updatePage, so the first is enough to find them.
        ui::UEPToggleButton::mutexCheckedState(first->getParent()->getChildren(), this, &Packsack::updatePage);
        first->setSelected(true);
        // Beyond the set-up that the grid is given: its page buttons tell which page shows, and the view's bar, which
        // runs along the foot of the cells as a page turns, would only lie over the counts of their lowest row.
        view->setShowSlider(false);
    }
}

int Packsack::scrollViewPageSize(vl::UIScrollView* view) {
    // Each component of the view counts as one page, and without a view there are none.
    return view ? view->getComponentCount() : 0;
}

void Packsack::fillItemShowData(int pages, int page) {
    // Set before any cell is made, since addCell reads it to decide on dragging and on unlocking.
    pageCount_ = pages;
    const int perPage = cellsPerPage();
    // A paged grid has its cells in a file node for each page, and a shop does so even with a
    // single page. Otherwise the names are looked up on the surface.
    const bool isPaged = pages > 1 || packType_ == NpcStore;
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        const ui::NamedComponents* names = surface_;
        if (isPaged) {
            names = dynamic_cast<ui::UEPFileNode*>(element(PACKSACK_UE_PAGE, pageIndex));
        }
        for (int index = 0; names && index < perPage; ++index) {
            // Names repeat from page to page, but ui positions run on: with 25 cells a page, index
            // 3 of page 2 is position 53. A page whose node is missing is skipped, and the
            // positions after it stay the same.
            addCell(*names, index, perPage * pageIndex + index);
        }
    }
    // A negative page leaves the view where it stands.
    if (page >= 0) {
        setPageIndex(page);
    }
    if (packType_ == Bag || packType_ == FashionBag || packType_ == Warehouse) {
        firstLockCell_.reset();
        firstLockAsButton();
    }
}

void Packsack::addCell(const ui::NamedComponents& page, int index, int uiPos) {
    const std::string name = nameOf(PACKSACK_UE_ITEM, index);
    vl_uiedit::UEComponent* holder = name.empty() ? nullptr : page.getUENode(name);
    if (!holder) {
        return;
    }
    const int slot = uiPos2PackPos(uiPos);
    // With a slot table, a position beyond its end has no slot and gets no cell. For the other
    // types the slot is plain arithmetic, so kNoSlot has no such meaning there.
    if (slot == kNoSlot && !wornSlots(packType_).empty()) {
        return;
    }
    const auto* inside = packType_ == MercenaryEquipment ? dynamic_cast<ui::UEPFileNode*>(holder) : nullptr;
    const engine::Node* anchor = inside ? inside->getUENode(nameOf(PACKSACK_UE_ITEM_ANCHOR, index)) : nullptr;

    // Inside a mercenary's element the cell takes its size from an anchor node, yet it is still
    // hung on the holder, where the marks are looked up. The anchor's position is therefore
    // converted into the holder's space below.
    ItemShow* cell = ItemShow::createItemShow(-1, willDrawItemShowBack(), (anchor ? anchor : holder)->getContentSize());
    cell->setLongTapSeconds(kLongTapSeconds);
    if (enableDrag_) {
        cell->setEnableDragDrop(true, dataSource_->dragDropType(this), pageCount_ > 1);
    }
    if (const std::optional<engine::Point> at =
            anchor ? vl::pointBetween(*anchor->getParent(), anchor->getPosition(), *holder) : std::nullopt) {
        cell->setPosition(*at);
    }
    holder->addChild(cell, kCellZOrder, uiPos);
    cells_[uiPos] = cell;

    // Compares the ui position and not the slot. With 30 unlocked, positions 0 to 29 are open and
    // 30 is the first locked one.
    if (uiPos >= pack_->getTotalUnlockedSize()) {
        cell->setLock(true);
        if (pageCount_ > 1 && enableExtend_) {
            cell->setItemAction(slot, this, kUnlockAction);
        }
        // A locked cell gets neither an item nor the open action.
        return;
    }
    cell->setItemAction(slot, this, kOpenAction);
    if (const PropItemData* item = pack_->getItem(slot)) {
        showItem(cell, *item);
        // Follows showItem, whose updateItem writes the stars without a flash and would end one
        // started earlier.
        flashStars(cell, *item);
        if (packType_ == ExchangeShop) {
            // Written after the item, so that the limit replaces the item's own count.
            cell->setLimitBuyNum(item->limitBuyNum);
        }
    }
}

void Packsack::showItem(ItemShow* cell, const PropItemData& item) const {
    cell->setCanDrag(true);
    cell->updateItem(&item);
    // Also called with false, which clears the mark that an earlier item left on the cell.
    cell->setNewIcon(showNewFlag_ && packType_ == Bag && item.isNew);
    setMercenaryEquipItemLock(cell, &item);
}

void Packsack::flashStars(ItemShow* cell, const PropItemData& item) const {
    if (packType_ == WornEquipment || packType_ == OtherEquipment) {
        cell->setStarLv(item.starLv, true);
    }
}

void Packsack::updateAllItems() {
    for (const auto& [uiPos, cell] : cells_) {
        const int slot = uiPos2PackPos(uiPos);
        if (uiPos < pack_->getTotalUnlockedSize()) {
            // Has to come before setEmpty, which resets the lock flag. A setLock(false) after that
            // would see no change and leave the lock's frame on the cell.
            cell->setLock(false);
            cell->setItemAction(slot, this, kOpenAction);
            if (const PropItemData* item = pack_->getItem(slot)) {
                showItem(cell, *item);
            } else {
                cell->setEmpty();
                setMercenaryEquipItemLock(cell, nullptr);
            }
        } else if (!cell->getIsLock()) {
            cell->setCanDrag(false);
            // Reached by cells that were open until now, as when the new pack of the same type has
            // fewer unlocked slots.
            cell->setLock(true);
            if (pageCount_ > 1) {
                cell->setItemAction(uiPos, this, kUnlockAction);
            }
        }
    }
}

void Packsack::updateItem(tEPackCMDTppe command, PropItemData* item, tEPackBagType) {
    ItemShow* cell = getItemShowWithPackPos(item->pos);
    // A change in a slot without a cell is ignored.
    if (!cell) {
        return;
    }
    if (command == tEPackCMDTppe::Delete) {
        // For a removal the item serves just to name its slot. The action stays on the cell.
        cell->setEmpty();
        setMercenaryEquipItemLock(cell, nullptr);
        return;
    }
    if (command == tEPackCMDTppe::Add) {
        cell->setItemAction(item->pos, this, kOpenAction);
    }
    showItem(cell, *item);
    flashStars(cell, *item);
}

void Packsack::updateMoney(int32_t money) {
    showFigure(PACKSACK_UE_MONEY, money);
}

void Packsack::updateDiamond(int32_t diamond) {
    showFigure(PACKSACK_UE_DIAMOND, diamond);
}

void Packsack::showFigure(tEPacksackUEType kind, int32_t value) {
    // A grid whose data source names no label for this money shows it nowhere.
    if (element(kind, 0)) {
        // surface_ needs no check here, because element finds nothing without it.
        surface_->setText(nameOf(kind, 0), Money{value});
    }
}

void Packsack::updateElements() {
    updateMoney(MainController::userData->getMoney());
    updateDiamond(MainController::userData->getDiamond());
}

void Packsack::unLockNum(int count) {
    if (!pack_) {
        return;
    }
    // The pack is raised once, and then each live grid on it opens its own cells. From 30, a count
    // of 5 opens positions 30 to 34.
    pack_->setTotalUnlockedSize(pack_->getTotalUnlockedSize() + count);
    for (Packsack* grid : liveGrids) {
        if (grid->pack_ == pack_) {
            grid->unlockCells();
        }
    }
}

void Packsack::unlockCells() {
    for (const auto& [uiPos, cell] : cells_) {
        if (uiPos < pack_->getTotalUnlockedSize() && cell->getIsLock()) {
            // Puts the background back over the unlock button's picture. clearSelection then drops
            // the pressed picture, which setLock does not touch.
            cell->setLock(false);
            cell->clearSelection();
            cell->setItemAction(uiPos2PackPos(uiPos), this, kOpenAction);
        }
    }
    // The unlock button moves on to the next cell that is still locked.
    firstLockAsButton();
}

void Packsack::firstLockAsButton() {
    const auto first = std::ranges::find_if(cells_, [](const auto& entry) { return entry.second->getIsLock(); });
    if (first != cells_.end()) {
        firstLockCell_ = first->second.get();
        // The button's picture replaces the lock's frame, but the cell stays locked, so it is
        // still found here and still counts as empty.
        firstLockCell_->setAsButton(atlas::frame(itemart::kBagSet, kUnlockFrame),
                                    atlas::frame(itemart::kBagSet, kUnlockPressedFrame), false);
    }
}

// Needs a scroll view: each caller checks for one first.
int Packsack::scrollAxis() const {
    return scrollView_->isEnableScrollH() ? vl::UIScrollView::kAxisX : vl::UIScrollView::kAxisY;
}

void Packsack::setPageIndex(int page) {
    if (!scrollView_) {
        return;
    }
    const int axis = scrollAxis();
    scrollView_->setPageIndex(axis, page, false);
    if (scrollView_->getPageIndex(axis) != page) {
        // A view that still glides towards another page refuses the jump, so the glide ends on the page asked for.
        scrollView_->cancelInertiaMoving(true, false);
        const engine::Size size = scrollView_->getContentSize();
        const bool across = axis == vl::UIScrollView::kAxisX;
        // Page 2 of a view 400 wide starts at 800 on the scrolling axis, and the other axis stays
        // at 0.
        scrollView_->lookAt(across ? page * size.width : 0, across ? 0 : page * size.height, false);
    }
}

int Packsack::getPageIndex() const {
    return scrollView_ ? scrollView_->getPageIndex(scrollAxis()) : 0;
}

int Packsack::getLastNewItemPage() {
    const PropItemData* item = pack_ ? pack_->rfindNewItem() : nullptr;
    // Without a new item the answer is the first page. The slot is used directly as ui position,
    // which holds for the types that have neither a table nor a count from 1.
    return item ? uiPos2PageIndex(item->pos) : 0;
}

void Packsack::cancelPageMoving() {
    if (scrollView_) {
        scrollView_->cancelInertiaMoving(true, false);
    }
}

void Packsack::updatePage(engine::Node* sender) {
    if (!scrollView_) {
        return;
    }
    // Runs for two senders. A page button just starts the scrolling, and the view calls again when
    // its move is complete, which does the rest of the work below.
    if (const auto* button = dynamic_cast<ui::UEPToggleButton*>(sender)) {
        for (int page = 0; page < pageCount_; ++page) {
            if (nameOf(PACKSACK_UE_PAGE_BUTTON, page) == button->getName()) {
                scrollView_->setPageIndex(scrollAxis(), page, true);
            }
        }
        return;
    }
    if (firstLockCell_) {
        // A finger that rests on the unlock button while the page turns would otherwise leave it
        // looking pressed.
        firstLockCell_->on_touchForceCancel();
    }
    const int page = getPageIndex();
    if (surface_) {
        surface_->setChecked(nameOf(PACKSACK_UE_PAGE_BUTTON, page), true);
    }
    if (delegate_) {
        delegate_->didPageChange(this, page);
    }
    if (silentPageChanges_ > 0) {
        --silentPageChanges_;
    } else {
        playSound(Sound::BagDrag);
    }
}

void Packsack::cleanItemShowPress() {
    for (const auto& [uiPos, cell] : cells_) {
        cell->clearSelection();
    }
}

void Packsack::setItemSelectEffect(ItemShow* cell, bool on) {
    if (!cell) {
        return;
    }
    if (on) {
        // Clearing every cell first keeps one selection at a time in the grid.
        cleanItemShowPress();
        cell->select(atlas::frame(itemart::kBagSet, kSelectedFrame));
    } else {
        cell->clearSelection();
    }
}

void Packsack::setAllItemLock(bool lock) {
    if (!scrollView_ || !pack_) {
        return;
    }
    // Covers the page on show and no other: with 25 cells a page, page 2 gives positions 50 to 74.
    // Positions without a cell or an item pass null, which setItemSmeltLock ignores.
    const int first = getPageIndex() * cellsPerPage();
    for (int position = first; position < first + cellsPerPage(); ++position) {
        setItemSmeltLock(getItemShowWithUiPos(position), pack_->getItemAndDetail(position), lock, true);
    }
}

void Packsack::setItemSmeltLock(ItemShow* cell, ItemDataAndItemDetail* entry, bool selected, bool notify) {
    engine::Node* holder = cell ? cell->getParent() : nullptr;
    // The null tests come first, so the mark is written just when there is a cell in a holder and
    // an entry. An unchanged mark ends here and does not reach the delegate.
    if (!holder || !entry || std::exchange(entry->getPropItem()->smeltSelected, selected) == selected) {
        return;
    }
    // The level gives way to the smelting yield while the item is marked, and comes back
    // afterwards.
    cell->setShowSmeltLv(!selected);
    holder->removeChildByTag(kSmeltExpTag);
    if (selected) {
        cell->select(atlas::frame(itemart::kBagSet, kSmeltSelectedFrame));
        const std::string yield = kSmeltExp.format(entry->getPropItem()->smeltExp);
        if (auto* label = engine::CharMapLabel::create(yield, "fonts/smeltnum.png", 15, 22, '/')) {
            label->setAnchorPoint({0, 1});
            label->setScaleY(-1);
            // The label is turned over by its negative scale. With a holder 80 high and a label 22
            // high, y is 80 - 22 - 2 = 56.
            label->setPosition(6, holder->getContentSize().height - label->getContentSize().height - 2);
            holder->addChild(label, kSmeltExpTag, kSmeltExpTag);
        }
    } else {
        // Without a frame nothing is drawn over the cell.
        cell->select(nullptr);
    }
    if (notify && delegate_) {
        // Told last, when the mark and the look of the cell already agree.
        delegate_->didItemShowTouched(this, cell, entry);
    }
}

// Works for the mercenary bag alone. The padlock is made once per holder and afterwards shown or
// hidden, so a null item, as for an emptied cell, hides it.
void Packsack::setMercenaryEquipItemLock(ItemShow* cell, const PropItemData* item) const {
    engine::Node* holder = packType_ == MercenaryBag ? cell->getParent() : nullptr;
    if (!holder) {
        return;
    }
    engine::Node* padlock = holder->getChildByTag(kPadlockTag);
    if (!padlock) {
        // A cell-sized box whose middle, and so its picture, lies just inside the cell's corner.
        padlock = atlas::picture(itemart::kBagSet, kPadlockFrame);
        padlock->setContentSize(cell->getContentSize());
        // For a cell of 80 by 80 the box starts at (-28, -28), which brings its middle to (12,
        // 12).
        padlock->setPosition(engine::Point(12, 12) - cell->getContentSize().center());
        holder->addChild(padlock, kPadlockTag, kPadlockTag);
    }
    padlock->setVisible(item && item->isLock);
}

}  // namespace velora
