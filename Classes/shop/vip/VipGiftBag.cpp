/*
 * Shows the VIP gift bags as pages of recycled cells and sends claims for them. requestData asks
 * for the list, onList hands the current answer to fillData, and fillData stores the gifts and
 * sets up the page buttons and rows, which call fillListItem for each cell they show. A claim
 * remembers its gift in claiming_; when the server accepts, the gift joins claimed_ and the rows
 * are filled again without a new list. Page buttons and scrolling are kept in step through
 * updatePage.
 */
#include "Classes/shop/vip/VipGiftBag.h"

#include <iterator>

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/VipMessages.h"
#include "Classes/shop/vip/VipItemList.h"
#include "Classes/shop/vip/VipText.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "vip/ui_vip4.gui.xml";
constexpr const char* kCell = "wpk";
constexpr const char* kFirstPageButton = "but1";
constexpr const char* kClaimButton = "an1";
constexpr const char* kClaimedMark = "lq";
/// Says, in a bag of a level the player has not reached, which takes neither Claim nor the mark, the level it needs.
constexpr const char* kNeededLevel = "vipneed";
constexpr TextId kVipNeeded{TextTable::TaskList, 32};
constexpr int kItemTag = 4095;
constexpr int kMostPageButtons = 10;
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

// Button names count from 1 while page indexes count from 0, so callers pass the page plus one:
// page 0 belongs to but1.
std::string pageButton(int number) {
    return vl::stringFormat("but{0%d}", number);
}

}  // namespace

VipGiftBag::VipGiftBag() = default;
VipGiftBag::~VipGiftBag() = default;

bool VipGiftBag::init(uint8_t vipLv) {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false, -128, true);
    }
    setEnabled("totalcontainers", false);
    if (const engine::Node* first = getUENode(kFirstPageButton); first && first->getParent()) {
        ui::UEPToggleButton::mutexCheckedState(first->getParent()->getChildren(), this, &VipGiftBag::onPageButton);
    }
    // scrollView_ is still null here, so if this sets off onPageButton, updatePage returns at its
    // first check.
    setChecked(kFirstPageButton, true);
    setShown(kCell, false);
    if (const ui::UEPScrollPan* pane = getUEScrollPan("hdk")) {
        scrollView_ = pane->getUIScrollView();
    }
    if (scrollView_) {
        scrollView_->setViewPortAlignPage(true);
        scrollView_->setPageViewAttribute(true, true, 0.0f);
        scrollView_->setMoveComplete(this, &VipGiftBag::onScrolled);
    }
    // Remembered so that setVisible asks again only when the player's level differs from the one
    // the list was requested for.
    savedVipLv_ = vipLv;
    requestData();
    return true;
}

std::vector<NormalNetMsg*> VipGiftBag::askAgainAfterLoss() {
    // Without a wait of its own: one lost again is asked again by the door on the next link.
    requestData(false);
    // Evaluated after requestData has replaced listMsg_, so this is the new request and not the
    // lost one.
    return {listMsg_.get()};
}

// Each call replaces listMsg_, which makes the answer to any earlier request stale for onList.
// Automatic release is turned off because the reference held here owns the message, and fillData
// reads from it.
void VipGiftBag::requestData(bool wait) {
    listMsg_ = engine::makeRef<VipGiftBagNetMsg>();
    listMsg_->setAutoRelease(false);
    NewSendHandler::sendNetMsg(listMsg_.get(), this, wait, true);
}

void VipGiftBag::setVisible(bool visible) {
    const uint8_t level = MainController::userData->getVipInfo().m_nVipLv;
    // Hiding never asks. On showing, the level is stored before the request, so showing the page
    // again at the same level sends nothing.
    if (visible && level != savedVipLv_) {
        savedVipLv_ = level;
        requestData();
    }
    MenuController::setVisible(visible);
}

void VipGiftBag::onReceived(NormalNetMsg* message) {
    if (message->succeeded()) {
        message->dispatchTo(this, &VipGiftBag::onList, &VipGiftBag::onClaimed);
    }
}

void VipGiftBag::onList(VipGiftBagNetMsg& list) {
    // Compared by address: an answer to a request that has since been replaced is dropped, so it
    // cannot overwrite the newer list.
    if (&list == listMsg_.get()) {
        fillData(list);
    }
}

void VipGiftBag::onClaimed(VipGiftGetNetMsg&) {
    UserData& player = *MainController::userData;
    // One gift fewer is waiting, so the corner count goes down by one, for example from 3 to 2.
    player.setCornerInfo(kCornerTypeVIPGift, vl::addClamped(player.getCornerInfo(kCornerTypeVIPGift), -1), true);
    claimed_.insert(claiming_);
    // rows_ does not exist before the first list has been filled. Refilling runs fillListItem
    // again, which now finds the gift in claimed_ and swaps the button for the mark.
    if (rows_) {
        rows_->refill();
    }
}

void VipGiftBag::fillData(const VipGiftBagNetMsg& list) {
    engine::Node* bar = getUENode(kFirstPageButton) ? getUENode(kFirstPageButton)->getParent() : nullptr;
    if (!scrollView_) {
        return;
    }
    // Built once, on the first list. The callbacks read shownGifts_ when they run, so later lists
    // need only replace that vector and set the count again.
    if (!rows_) {
        ui::UEPCanvas* model = getUECanvas(kCell);
        if (!model) {
            return;
        }
        // The cells are copies of the model, which stays out of the list, hidden.
        const engine::Point firstPlace = model->getPosition();
        ui::takeOutOfList(*scrollView_, *model);
        rows_ = std::make_unique<ui::RecycledRows>(
            scrollView_, firstPlace,
            [this](int tag) -> engine::Node* {
                auto* cell = dynamic_cast<ui::UEPCanvas*>(copyTemplate(kCell, tag));
                if (cell) {
                    cell->changeName("copy_wpk");
                }
                return cell;
            },
            [this](engine::Node& row, int index) {
                if (auto* cell = dynamic_cast<ui::UEPCanvas*>(&row); cell && index < std::ssize(shownGifts_)) {
                    fillListItem(shownGifts_[static_cast<size_t>(index)], cell);
                }
            });
    }
    if (bar) {
        // All buttons are hidden first, so that a shorter list does not keep those of a longer
        // one; the loop below shows as many as there are pages.
        for (const engine::Ref<engine::Node>& button : bar->getChildren()) {
            button->setVisible(false);
        }
    }
    shownGifts_ = list.m_vGifts;
    // The new list brings its own m_bCanGet for each gift, so claims noted against the old one are
    // dropped.
    gifts_.clear();
    claimed_.clear();
    for (const UnitGift& gift : shownGifts_) {
        // Keyed by id for itemAction. If an id came twice, the later gift would win here, while
        // shownGifts_ keeps both.
        gifts_[gift.m_nGiftId] = gift;
    }
    engine::Node* lastButton = nullptr;
    // The condition rounds the page count up: 9 gifts give starts at 0, 4 and 8, so three buttons
    // show, while 8 gifts give two and an empty list none.
    for (size_t page = 0; page * kPerPage < shownGifts_.size(); ++page) {
        if (vl_uiedit::UEComponent* button = getUENode(pageButton(static_cast<int>(page) + 1))) {
            button->setVisible(true);
            lastButton = button;
        }
    }
    if (lastButton && bar && bar->getParent()) {
        bar->setContentSize(
            {lastButton->getPositionX() + lastButton->getContentSize().width, bar->getContentSize().height});
        // The bar was just cut to the right edge of its last visible button, so this centres the
        // visible ones. A bar 240 wide in a parent 640 wide goes to x = (640 - 240) * 0.5 = 200.
        bar->setPositionX((bar->getParent()->getContentSize().width - bar->getContentSize().width) * 0.5f);
    }
    rows_->setPages(kPerPage, scrollView_->getContentSize().width);
    rows_->setCount(vl::clampTo<int>(shownGifts_.size()));
    // A new list opens at its first page, without animation.
    scrollView_->setPageIndex(kHorizontal, 0, false);
}

// Fills a cell that may have shown another gift before, so every part that depends on the gift is
// set each time, including what must be hidden.
void VipGiftBag::fillListItem(const UnitGift& gift, ui::UEPCanvas* cell) {
    const ui::Descendants parts(cell);
    parts.setPicture("lbb", viptext::giftPicture(gift.m_nVipLv));
    if (vl_uiedit::UEComponent* holder = parts.getUECanvas("wpk1")) {
        // A cell shown for another gift takes a new item cell.
        holder->removeChildByTag(kItemTag);
        ItemShow* item = ItemShow::inHolder(*holder, kItemTag);
        item->updateItem(static_cast<int>(gift.m_nIcon), 1, static_cast<int8_t>(gift.m_nQuality));
        item->setItemAction(static_cast<int>(gift.m_nGiftId), this, "TagAction");
    }
    if (vl_uiedit::UEComponent* claim = parts.getUENode(kClaimButton)) {
        // The tag carries the gift id to onTouchFromUEComp, which casts it back. Ids above the
        // range of int survive the round trip.
        claim->setTag(static_cast<int>(gift.m_nGiftId));
    }
    // At most one of the three parts shows. For a player of level 3, a level 5 gift that cannot be
    // claimed shows the needed level, and a level 2 gift that cannot be claimed shows the mark. A
    // claimable gift shows the button whatever the level, until it is in claimed_.
    const bool claimed = claimed_.contains(gift.m_nGiftId);
    const bool reached = MainController::userData->getVipInfo().m_nVipLv >= gift.m_nVipLv;
    parts.setShown(kClaimButton, gift.m_bCanGet && !claimed);
    parts.setShown(kClaimedMark, claimed || (!gift.m_bCanGet && reached));
    parts.setShown(kNeededLevel, !reached && !gift.m_bCanGet && !claimed);
    if (!reached) {
        parts.setText(kNeededLevel, kVipNeeded.format(int{gift.m_nVipLv}));
    }
}

// Without a scroll view, or with horizontal scrolling off, the answer is vertical.
int VipGiftBag::axis() const {
    return scrollView_ && scrollView_->isEnableScrollH() ? kHorizontal : kVertical;
}

void VipGiftBag::onScrolled(vl::UIScrollView* view) {
    updatePage(view);
}

void VipGiftBag::onPageButton(ui::UEPToggleButton* button) {
    updatePage(button);
}

// Works in both directions, told apart by the node. The scroll view checks the button of its page,
// so page index 2 checks but3; a button scrolls to its page.
void VipGiftBag::updatePage(engine::Node* node) {
    if (!scrollView_) {
        return;
    }
    if (node == scrollView_) {
        if (auto* button = getUEToggleButton(pageButton(scrollView_->getPageIndex(axis()) + 1))) {
            button->setChecked(true);
        }
        return;
    }
    const auto* toggle = dynamic_cast<const vl_uiedit::UEComponent*>(node);
    // Finds the page by comparing names. A node that is no UEComponent, or whose name matches none
    // of the ten, leaves the view where it is.
    for (int page = 0; toggle && page < kMostPageButtons; ++page) {
        if (toggle->getName() == pageButton(page + 1)) {
            scrollView_->setPageIndex(axis(), page, true);
            return;
        }
    }
}

void VipGiftBag::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name != kClaimButton || !component) {
        return;
    }
    // Kept until the reply, because onClaimed takes the id from here. The gift joins claimed_ only
    // then, so a refused claim leaves its button in place.
    claiming_ = static_cast<uint32_t>(component->getTag());
    NewSendHandler::sendNetMsg(new VipGiftGetNetMsg(static_cast<uint32_t>(component->getTag())), this, true, true);
}

void VipGiftBag::itemAction(ui::UIComponent* component, ui::ActionEvent*) {
    // The action tag is the gift id that fillListItem set on the item. An id that is not in the
    // present list opens nothing.
    const auto gift = gifts_.find(component ? component->getEventActionTag() : 0);
    if (gift == gifts_.end()) {
        return;
    }
    if (VipItemList* list = VipItemList::create(gift->second.m_nVipLv, gift->second.m_sItems)) {
        addComponent(list, false);
    }
}

}  // namespace velora
