/*
 * Shows the mercenary bag beside the six slots that one mercenary wears. The window first builds
 * the bag grid; the worn grid comes with the first mercenary that has an equipment pack, and is
 * pointed at another one later instead of being rebuilt. The worn grid keeps one lock flag per
 * slot, worked out anew whenever its mercenary changes, and each redraw reads those flags. Both
 * grids use the window as delegate and data source, so it can keep their detail popups from being
 * open side by side.
 */
#include "Classes/mercenaries/equipment/MercenaryEquipUI.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenarySmeltData.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/base/Clock.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/graphics/node/NodeSpaces.h"

namespace velora {

namespace {

constexpr const char* kLayout = "yongbing/ui_yongbing_hufu.gui.xml";
constexpr const char* kSortButton = "zl";
constexpr const char* kCellAnchor = "itemshow1";
constexpr const char* kLockCover = "nk";
constexpr TextId kOpensAtLevel = mercenary::equipText(9);
constexpr float kLongTapSeconds = 0.7f;
constexpr int kCellZOrder = 10;

}  // namespace

// Only the first item found counts when several share the template. A grid without a pack is
// treated like one without the item, and its page isn't turned.
ItemShow* turnToItem(Packsack& grid, int templateId) {
    const auto items =
        grid.getPackData() ? grid.getPackData()->getItemsByTempId(templateId) : std::vector<PropItemData*>();
    if (items.empty()) {
        return nullptr;
    }
    // Comes before the page change, which would otherwise not be silent.
    grid.setInitNoSound();
    grid.setPageIndex(grid.uiPos2PageIndex(items.front()->pos));
    return grid.getItemShowWithPackPos(items.front()->pos);
}

MercenaryEquipPackSack::MercenaryEquipPackSack(uint64_t mercenaryId, ui::UESurfaceNode* surface,
                                               PacksackDataSource* dataSource, PacksackDelegate* delegate)
    : Packsack(surface, dataSource, delegate) {
    // The base constructor can't reach this class's override, so the mercenary and the lock flags
    // are filled here.
    MercenaryEquipPackSack::setPackControlID(mercenaryId);
}

void MercenaryEquipPackSack::setPackControlID(uint64_t mercenaryId) {
    Packsack::setPackControlID(mercenaryId);
    mercenary_ = MercenaryList::getInstance()->getMercenaryDataByID(mercenaryId);
    // The flags are rebuilt from empty, since otherwise each change of mercenary would append six
    // more. Slot 1 lands at index 0. Without a mercenary the list stays empty, which is why the
    // other methods test mercenary_ before they index it.
    locked_.clear();
    for (int slot = 1; mercenary_ && slot <= kSlots; ++slot) {
        const MercenaryBaseInfo& base = *mercenary_->getBaseInfo();
        // A true entry means locked to the rest of this class, whatever the name of the called
        // function suggests.
        locked_.push_back(
            MainController::userData->mercenaryEquipIsUnlock(slot, mercenaryId, base.getLevel(), base.getQualityLV()));
    }
}

// Both arguments are ignored because the six slots form a single page. A slot whose holder or
// anchor is absent from the layout gets no cell, and updateAllItems walks only the cells that were
// made.
void MercenaryEquipPackSack::fillItemShowData(int, int) {
    for (int index = 0; mercenary_ && index < kSlots; ++index) {
        auto* holder = dynamic_cast<ui::UEPFileNode*>(element(PACKSACK_UE_ITEM, index));
        const engine::Node* anchor = holder ? holder->getUENode(kCellAnchor) : nullptr;
        if (!anchor) {
            continue;
        }
        ItemShow* cell = ItemShow::createItemShow(-1, willDrawItemShowBack(), anchor->getContentSize());
        cell->setLongTapSeconds(kLongTapSeconds);
        // The anchor's position is in its parent's space, while the cell becomes a child of the
        // holder, so it has to be converted. If that fails, the cell keeps its default position.
        if (const std::optional<engine::Point> at =
                vl::pointBetween(*anchor->getParent(), anchor->getPosition(), *holder)) {
            cell->setPosition(*at);
        }
        holder->addChild(cell, kCellZOrder, index);
        cells_[index] = cell;
    }
    updateAllItems();
}

void MercenaryEquipPackSack::updateAllItems() {
    if (!mercenary_ || !surface_) {
        return;
    }
    for (const auto& [index, cell] : cells_) {
        const int slot = uiPos2PackPos(index);
        // A locked slot is drawn empty and can't be dragged, even if the pack holds an item there.
        const PropItemData* item = locked_[index] ? nullptr : getPropItemDisplay(slot);
        if (item) {
            cell->updateItem(item);
        } else {
            cell->setEmpty();
        }
        cell->setCanDrag(item != nullptr);
        // The action name tells a touch on a locked slot apart from a touch on an open one.
        cell->setItemAction(slot, this, locked_[index] ? "MercenaryEquipunlock" : "itemshow");
        updateSlotLock(ui::Descendants(element(PACKSACK_UE_ITEM, index)), slot);
    }
}

void MercenaryEquipPackSack::updateSlotLock(const ui::NamedComponents& holder, int slot) const {
    for (const char* name : {kLockCover, "itemshow2", "kkx"}) {
        holder.setShown(name, locked_[slot - 1]);
    }
    const uint32_t needed = MainController::userData->getEquipCondition(slot).level;
    // The text goes by level alone, while the covers above follow the lock flag. With 40 needed, a
    // mercenary of level 39 gets the red line naming 40, and one of level 40 gets an empty text
    // even if the slot is still covered.
    const std::string markup = mercenary_->getBaseInfo()->getLevel() < needed
                                   ? vl::stringFormat("<f color = \"{0%s}\" size = 20>{1%s}</f>",
                                                      UtilExt::kTextRed.markup(), kOpensAtLevel.format(needed))
                                   : std::string();
    mercenary::showMarkup(holder.getUENode("kkx"), markup, vl::TextAnchor{1});
}

bool MercenaryEquipUI::init() {
    // A window that already has its surface is ready, so a repeated call doesn't build the grids
    // and the schedule a second time.
    if (getSurface()) {
        return true;
    }
    Pack* bag = MainController::userData->getMercenaryPacksack();
    // The bag is checked first, so without one the layout isn't even loaded.
    if (!bag || !loadLayout(kLayout)) {
        return false;
    }
    sheet::letTouchesThrough(*getSurface());
    scheduleUpdate();
    sortDial_.attachTo(getUENode(kSortButton));
    MercenarySmeltData::getInstance()->initAllBagItemDetail();
    bagGrid_ = engine::makeRef<Packsack>(getSurface(), this, this);
    bagGrid_->setPacksackFrom(kPacksackFromMercenaryBag);
    bagGrid_->setAutoDetailAlign(true);
    bagGrid_->setPackData(bag, 0);
    if (bag->getPackCDTime() > 0) {
        const auto passed =
            static_cast<float>(engine::Clock::nowSeconds() - static_cast<int64_t>(bag->getPackCdFixTime()));
        // The pack's stored cool-down dates from its fix time, so the seconds since then are taken
        // off: 30 stored and 12 passed leave 18, while 40 passed give 0 and not -10.
        bag->setPackCoolTime(std::max(0.0f, bag->getPackCDTime() - passed));
    }
    setShown("xnk1", false);
    return true;
}

void MercenaryEquipUI::update(float seconds) {
    // A null pack is passed on as long as the bag grid doesn't exist.
    sortDial_.update(bagGrid_ ? bagGrid_->getPackData() : nullptr, seconds);
}

void MercenaryEquipUI::resetMercenaryData(MercenaryData* data) {
    mercenary_ = data;
    // Null only forgets the mercenary; the grids keep what they show. For a real one the old
    // details are closed before the worn grid changes hands, and its unlock corner mark is set to
    // 0.
    if (data) {
        closeDetails();
        initEquip();
        MainController::userData->setMercenaryUnlockCornerInfo(data->getBaseInfo()->getUId(), 0);
    }
}

void MercenaryEquipUI::initEquip() {
    Pack* worn = mercenary_ ? mercenary_->getMercenaryInfo()->getMercenaryEquip()->getPack() : nullptr;
    if (!worn) {
        return;
    }
    worn->requestNullItemDetail();
    const uint64_t id = mercenary_->getBaseInfo()->getUId();
    if (!wornGrid_) {
        wornGrid_ = engine::makeRef<MercenaryEquipPackSack>(id, getSurface(), this, this);
        wornGrid_->setPacksackFrom(kPacksackFromMercenaryWorn);
        wornGrid_->setAutoDetailAlign(true);
    }
    // The id goes in before the pack, so that cells drawn from the new pack meet the lock flags of
    // this mercenary and not those of the previous one. For a grid just made this repeats what its
    // constructor did.
    wornGrid_->setPackControlID(id);
    wornGrid_->setPackData(worn, 0);
    bagGrid_->setPackControlID(id);
    Packsack::twoPacksackBind(bagGrid_, wornGrid_);
}

void MercenaryEquipUI::closeDetails() const {
    if (wornGrid_) {
        wornGrid_->closeDetail();
    }
    bagGrid_->closeDetail();
}

void MercenaryEquipUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // A touch on any other component closes the open details. The sort button sorts only when the
    // bag's cool-down allows it, and is otherwise ignored.
    if (name != kSortButton) {
        closeDetails();
    } else if (SortDial::isReady(bagGrid_->getPackData())) {
        bagGrid_->trimPacksack();
    }
}

void MercenaryEquipUI::didItemShowTouched(Packsack* grid, ItemShow*, MenuController* popup) {
    if (!popup) {
        return;
    }
    Packsack* other = grid == bagGrid_.get() ? wornGrid_.get() : bagGrid_.get();
    // With a detail open in the other grid, this touch only closes the details, and the new popup
    // isn't added.
    if (other && other->getShowDetail()) {
        closeDetails();
    } else {
        addComponent(popup);
    }
}

int MercenaryEquipUI::dragDropType(Packsack* grid) {
    return grid == bagGrid_.get() ? kDragBag : grid == wornGrid_.get() ? kDragWorn : kDragNone;
}

std::string MercenaryEquipUI::ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) {
    const bool isWorn = grid == wornGrid_.get();
    if (kind == PACKSACK_UE_CONTAINER) {
        return isWorn ? "" : "wk";
    }
    if (isWorn && kind == PACKSACK_UE_ITEM) {
        // The layout counts the worn slots from 1, so index 0 is "a1" and index 5 is "a6".
        return vl::stringFormat("a{0%d}", index + 1);
    }
    return isWorn && kind == PACKSACK_UE_ITEM_ANCHOR ? kCellAnchor
                                                     : PacksackCommonDataSource::ueNameWithNodeType(grid, kind, index);
}

engine::Node* MercenaryEquipUI::getPlayerHelpNode(const std::string& name) {
    const int number = vl::stringToInt(name);
    if (number < 0) {
        return nullptr;
    }
    // Numbers below 6 mean worn cells, but only once the worn grid exists; until then they are
    // looked up as templates like the rest. So "3" gives the fourth worn cell, while "6" is
    // already an item template. An empty cell gives null.
    const bool namesCell = number < MercenaryEquipPackSack::kSlots && wornGrid_;
    ItemShow* cell = namesCell ? wornGrid_->getItemShowWithUiPos(number) : turnToItem(*bagGrid_, number);
    return cell && !cell->isEmpty() ? cell : nullptr;
}

}  // namespace velora
