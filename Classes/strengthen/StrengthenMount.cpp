/*
 * Draws the gem holes of the selected piece and lets the player fill, inspect or empty them. A
 * draw needs three things from the server: the piece's detail, its hole record in holes_, and the
 * table in fits_ that says which gem sub types go with which hole colour. showItem stops until
 * checkDataReadyNow has them, and onReceived runs it again after a successful reply. Touches lead
 * to the gem bag pop-up or an item window, and gemSource_ must be told the hole before either
 * opens, because it carries that choice on to the request.
 */
#include "Classes/strengthen/StrengthenMount.h"

#include <algorithm>
#include <cmath>

#include "Classes/app/GameScene.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr const char* kArea = "nk4";
constexpr const char* kHeader = "k6";
constexpr const char* kTotals = "k7";
constexpr const char* kHoleArea = "k8";
constexpr const char* kRemoveAllButton = "chax";
/// The first hole; the second is "hbs1".
const std::string kHole = "hbs";
// Added to a hole's width to give the distance from one hole to the next.
constexpr float kHoleGap = 27;

constexpr const char* kGemBagLayout = "qianghua/ui_baoshi_fujian.gui.xml";
constexpr const char* kGemBagPanel = "nk";

constexpr streng::Text kNoGemFits{"warning", "0"};
constexpr streng::Text kNothingToRemove{"strengthen", "7"};

}  // namespace

void StrengthenMount::setVisible(bool visible) {
    visible_ = visible;
    surface_->setShown(kArea, visible);
    if (!visible) {
        NewSendHandler::removeNetMsgListener(this);
        return;
    }
    // The area itself is on, but its contents stay hidden until showItem has the data to fill
    // them.
    if (engine::Node* area = surface_->getUENode(kArea)) {
        area->setChildrenVisible(false);
    }
    NewSendHandler::listenTo<StrengEquipMountInfoNetMsg, StrengHoleAndGemConfigNetMsg>(this);
}

// Looks up without inserting, so asking about an unknown piece leaves no empty record behind. The
// record found may still be waiting for its reply.
StrengEquipMountInfoNetMsg* StrengthenMount::getMountInfo(uint64_t itemId) const {
    const auto found = holes_.find(itemId);
    return found != holes_.end() ? found->second.get() : nullptr;
}

// Goes through all three sources before answering instead of stopping at the first gap, so missing
// ones are asked for in the same pass. The reference into holes_ stays valid meanwhile, as a map
// does not move its elements.
bool StrengthenMount::checkDataReadyNow() {
    const bool hasDetail = ensureDetail();
    engine::Ref<StrengEquipMountInfoNetMsg>& holes = holes_[item().uId];
    if (needsAsking(holes.get())) {
        // One that went unanswered keeps its place and is sent again, so that a late reply still fills it.
        if (!holes || holes->isComplete()) {
            holes = engine::makeRef<StrengEquipMountInfoNetMsg>(roleId_, item().pos, item().uId);
            holes->setAutoRelease(false);  // kept, so it waits for its reply for as long as it takes
        }
        askKept(holes.get());
    }
    if (needsAsking(fits_.get())) {
        // One table serves every piece, so unlike the hole record it is kept when
        // refreshCurSelectItem drops what is known of a piece.
        if (!fits_ || fits_->isComplete()) {
            fits_ = engine::makeRef<StrengHoleAndGemConfigNetMsg>();
            fits_->setAutoRelease(false);
        }
        askKept(fits_.get());
    }
    return hasDetail && holes->isComplete() && fits_->isComplete();
}

void StrengthenMount::showItem() {
    surface_->setShown(kArea, true);
    if (!checkDataReadyNow()) {
        return;
    }
    if (engine::Node* area = surface_->getUENode(kArea)) {
        // Turns the contents on wholesale, so it comes before showHoles, which settles for itself
        // whether the remove button shows.
        area->setChildrenVisible(true);
    }
    if (engine::Node* header = streng::emptied(*surface_, kHeader)) {
        header->addChild(StrengthenCommon::createSimpleItemDesc(entry_->getPropItemDetailMsg(),
                                                                header->getContentSize().width, kStrengMount));
    }
    for (const char* part : {"ms6", kTotals, kHoleArea}) {
        surface_->setShown(part, true);
    }
    showHoles();
    showGemTotals();
}

// Call it only once checkDataReadyNow has returned true: the hole record and the detail are used
// here without a check.
void StrengthenMount::showHoles() {
    if (vl_uiedit::UEComponent* area = surface_->getUENode(kHoleArea)) {
        area->clearUnUEChirdren(true);
    }
    bool holdsGem = false;
    for (const GemHole& hole : getMountInfo(item().uId)->getHoles()) {
        // Noted before the holder is looked up, so a gem in a hole that the layout has no place
        // for still brings up the remove button.
        holdsGem |= hole.gemTemplateId != 0;
        // Holes count from 1 while the component names start without a number: hole 1 is "hbs",
        // hole 3 is "hbs2".
        engine::Node* holder = surface_->getUENode(hole.index > 1 ? kHole + std::to_string(hole.index - 1) : kHole);
        if (!holder) {
            continue;
        }
        ItemShow* cell = ItemShow::createItemShow(-1, false, holder->getContentSize());
        cell->setAnchorPoint({0, 0});
        cell->setGemHoleColor(hole.colour);
        holder->addChild(cell);
        // An empty hole shows just its colour and gets no action. Choosing a gem for it starts in
        // onTouched.
        if (hole.gemTemplateId == 0) {
            continue;
        }
        // The two tags are read back in itemAction: the action tag is the hole's index, the plain
        // tag the gem's template id.
        cell->setItemAction(hole.index, this);
        cell->setTag(static_cast<int>(hole.gemTemplateId));
        // Only the detail has the icons.
        for (const ITEM_HOLE& described : entry_->getDetailData()->equip.holes) {
            if (described.gemTempId == hole.gemTemplateId) {
                cell->updateItem(described.gemIcon, 0, 0);
                cell->setGemHoleColor(static_cast<int>(described.slotType));
            }
        }
    }
    surface_->setShown(kRemoveAllButton, holdsGem);
}

// Adds up the gems' bonuses by kind, in the order in which the kinds first turn up. Two gems that
// give 30 and 20 of one kind make a single row of 50.
void StrengthenMount::showGemTotals() const {
    std::vector<ITEM_ATRRIBUTE> totals;
    for (const ITEM_HOLE& hole : entry_->getDetailData()->equip.holes) {
        for (const ITEM_ATRRIBUTE& bonus : hole.gemAttrs) {
            const auto total = std::ranges::find(totals, bonus.attrType, &ITEM_ATRRIBUTE::attrType);
            if (total != totals.end()) {
                total->value += bonus.value;
            } else {
                totals.push_back(bonus);
            }
        }
    }
    // Emptied even when there is nothing to add, or the old totals would stay after the last gem
    // is taken out.
    streng::emptied(*surface_, kTotals);
    if (!totals.empty()) {
        surface_->addTo(kTotals, StrengthenCommon::createAttrDesc(totals));
    }
}

void StrengthenMount::onReceived(NormalNetMsg* message) {
    if (message->succeeded() && visible_ && entry_) {
        StrengthenCommon::getInstance()->updateGS();
        showItem();
    }
}

// Both marks are needed for a real fetch: the detail counts as stale once isRecycled is set, and
// the hole record is asked for again once it is gone from holes_. Records of other pieces stay.
void StrengthenMount::refreshCurSelectItem() {
    setGemBagVisible(false);
    if (!entry_) {
        return;
    }
    if (PropItemDetailCommonData* detail = entry_->getDetailData()) {
        detail->isRecycled = true;
    }
    holes_.erase(item().uId);
    itemSelectUpdate();
}

void StrengthenMount::onTouched(vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    if (name.starts_with(kHole)) {
        // The reverse of the naming in showHoles: "hbs2" gives 2 + 1, hole 3.
        chooseHole(vl::stringToInt(name.substr(kHole.size())) + 1);
    } else if (name == kRemoveAllButton) {
        unmountCurrentAllGem();
    }
}

void StrengthenMount::chooseHole(int index) {
    const StrengEquipMountInfoNetMsg* info = entry_ ? getMountInfo(item().uId) : nullptr;
    if (!info) {
        return;
    }
    const auto hole = std::ranges::find(info->getHoles(), index, &GemHole::index);
    const uint8_t colour = hole != info->getHoles().end() ? hole->colour : 0;
    // Has to come before the bag opens. When a gem is touched later, didItemShowTouched passes on
    // the gem and gemSource_, and nothing else there names the hole.
    gemSource_.setMountRequestInfo(roleId_, static_cast<uint8_t>(index), entry_);

    const auto& byColour = fits_->getSubtypesByColour();
    // A colour that the table does not list leaves this null. The check for fitting gems is then
    // skipped and the bag opens unfiltered.
    const Pack::SubTypes* fitting = byColour.contains(colour) ? &byColour.at(colour) : nullptr;
    if (fitting && streng::playerBag()->findItem(kItemGem, *fitting).empty()) {
        kNoGemFits.warn(*surface_);
        return;
    }
    openGemBag(fitting);
    moveGemBagTo(index);
}

void StrengthenMount::openGemBag(const Pack::SubTypes* fitting) {
    // Built at the first use and then reused. The parent of the surface owns it, gemBag_ being a
    // weak pointer, so it is built anew if it has gone.
    if (!gemBag_) {
        gemBag_ = streng::createPopUpSurface(kGemBagLayout, this, *surface_->getParent());
        if (!gemBag_) {
            return;
        }
        const engine::Node* panel = gemBag_->getUENode(kGemBagPanel);
        // Read right after creation, before moveGemBagTo shifts the panel, since later positions
        // are reckoned from it.
        gemBagHomeX_ = panel ? std::trunc(panel->getPositionX()) : 0;
    }
    setGemBagVisible(true);
    // The new grid works on the same pop-up surface, so the cells of the old one are cleared
    // first.
    if (gemGrid_) {
        gemGrid_->clearAllItemShow();
    }
    gemGrid_ = streng::createGemGrid(fitting, gemBag_, &gemSource_, this);
    streng::showBagCopy(*gemGrid_);
}

void StrengthenMount::moveGemBagTo(int holeIndex) const {
    engine::Node* panel = gemBag_ ? gemBag_->getUENode(kGemBagPanel) : nullptr;
    if (const engine::Node* hole = surface_->getUENode(kHole); hole && panel) {
        const float step = hole->getContentSize().width + kHoleGap;
        // Hole 2 is the zero point. With holes 73 wide the step is 100, so a home of 200 gives 100
        // for hole 1 and 400 for hole 4.
        panel->setPositionX(std::trunc(gemBagHomeX_ + static_cast<float>(holeIndex - 2) * step));
    }
}

void StrengthenMount::setGemBagVisible(bool visible) {
    if (gemBag_) {
        gemBag_->setVisible(visible);
    }
}

// The root reports touches because createPopUpSurface turned its callback on. A touch on it closes
// the bag.
void StrengthenMount::onTouchFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    if (component->getName() == "root") {
        setGemBagVisible(false);
    }
}

void StrengthenMount::didItemShowTouched(Packsack* grid, ItemShow*, ItemDataAndItemDetail* entry) {
    if (entry) {
        openWindow(ItemDetail::create(grid, entry, &gemSource_));
    }
}

void StrengthenMount::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    if (entry_ && dynamic_cast<ItemShow*>(source)) {
        gemSource_.setMountRequestInfo(roleId_, static_cast<uint8_t>(source->getEventActionTag()), entry_);
        openWindow(ItemDetail::create(new VipItemDetailNetMsg(static_cast<uint32_t>(source->getTag())), &gemSource_));
    }
}

// Sends one removal per filled hole but lets just the last report its result, so emptying four
// holes gives one notice and not four.
void StrengthenMount::unmountCurrentAllGem() {
    const StrengEquipMountInfoNetMsg* info = entry_ ? getMountInfo(item().uId) : nullptr;
    if (!info) {
        return;
    }
    StrengGemUnMountNetMsg* last = nullptr;
    for (const GemHole& hole : info->getHoles()) {
        if (hole.gemTemplateId != 0) {
            last = StrengthenCommonPackDec::unmount(&gemSource_, target(), hole.index);
            last->setShowResult(false);
        }
    }
    if (last) {
        last->setShowResult(true);
    } else {
        kNothingToRemove.warn(*surface_);
    }
}

engine::Node* StrengthenMount::getGemItemPlayerHelpNode(const std::string& name) const {
    return streng::gemCell(gemGrid_, name);
}

}  // namespace velora
