// Trying the mall's offers on the avatar, and buying all of them at once.

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/shop/mall/ShopTryOn.h"
#include "Classes/shop/records/MallMessages.h"
#include "ui/Layout.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kPanel = "wk1";
constexpr const char* kOpenButton = "anjt1";
constexpr const char* kBuyAction = "tryonbuy";
constexpr const char* kVipAction = "viplv";
constexpr const char* kBack = "back";
constexpr const char* kCellTemplate = "a1";

constexpr MarkupTextId kBuyQuestion{TextTable::Shop, 3};
constexpr TextId kVipTooLow{TextTable::Shop, 4};

constexpr float kSlideSeconds = 0.3f;
constexpr int kIconTag = 99;

// The confirmation, in layout units.
constexpr float kSideMargin = 77;
// Used in place of the side margin for a row of two cells, so that the pair stands closer to the
// middle.
constexpr float kPairMargin = 171;
constexpr float kFrameMargin = 30;
constexpr size_t kPerRow = 3;
/// The screen in the units of a layout.
constexpr engine::Size kLayoutScreen{960, 640};

}  // namespace

// ShopTryOn refuses an offer that is already being tried on; the price, the panel and the popup's
// buttons then stay as they are. An offer that it accepts may have pushed out others that used the
// same slot, so the price is worked out again from the whole list.
void ShopMainUI::tryOn(ItemDetail* popup, ItemDetailShop* offer) {
    if (!tryOn_ || !offer || !tryOn_->tryOn(*offer)) {
        return;
    }
    updateTryOnPrice();
    openTryOnUI();
    if (popup) {
        popup->setButtonVisible(kItemBtnTryOn, false);
        popup->setButtonVisible(kItemBtnTryOff, true);
    }
}

// Unlike tryOn, this doesn't look at the result: the price and the buttons are refreshed even when
// the offer was not in the list, so the popup ends up offering to try it on.
void ShopMainUI::tryOff(ItemDetail* popup, ItemDetailShop* offer) {
    if (tryOn_ && offer) {
        tryOn_->tryOff(*offer);
    }
    updateTryOnPrice();
    if (popup) {
        popup->setButtonVisible(kItemBtnTryOn, true);
        popup->setButtonVisible(kItemBtnTryOff, false);
    }
}

void ShopMainUI::resetTryOn() {
    if (tryOn_) {
        tryOn_->resetTryOn();
    }
    updateTryOnPrice();
}

void ShopMainUI::updateTryOnPrice() const {
    setText("tlsl1", Money{tryOn_ ? tryOn_->getTotalPrice() : 0});
}

// Slides the panel to x 0 at its own height and hides the button that opens it. Trying on another
// offer comes through here again, with the animation already made.
void ShopMainUI::openTryOnUI() {
    engine::Node* panel = getUENode(kPanel);
    if (!panel) {
        return;
    }
    if (!tryOnAnimation_) {
        // The starting place has to be read before the first slide moves the panel, because an
        // immediate close puts the panel back there.
        tryOnStart_ = panel->getPosition();
        tryOnAnimation_ = engine::Ref<UIAppear>::adopt(
            UIAppear::createMoveToAnimation(panel, this, {0, panel->getPositionY()}, kSlideSeconds, kSlideSeconds));
    }
    tryOnAnimation_->runAppearAnimation();
    setShown(kOpenButton, false);
}

void ShopMainUI::closeTryOnUI(bool immediately, bool showOpenButton) {
    if (tryOnAnimation_) {
        if (immediately) {
            if (engine::Node* panel = getUENode(kPanel)) {
                // A slide still running would go on moving the panel after it has been put back,
                // so the actions are stopped first.
                panel->stopAllActions();
                panel->setPosition(tryOnStart_);
            }
        } else {
            tryOnAnimation_->runRemoveAnimation();
        }
    }
    // The open button comes back here only when no slide out is under way. After the panel has
    // once been opened, closeTryOnUI(false, true) leaves the button hidden, while
    // closeTryOnUI(true, true) shows it at once.
    setShown(kOpenButton, showOpenButton && (!tryOnAnimation_ || immediately));
}

// Buying what is tried on

void ShopMainUI::buyTryOnQuery() {
    if (!tryOn_ || tryOn_->getTotalNum() == 0) {
        return;
    }
    // checkVIP gives the level that is needed, or 0 when the player's own level is enough, so a
    // positive result replaces the question with the notice about the level.
    if (const int level = tryOn_->checkVIP(); level > 0) {
        showVipLvInfo(level);
        return;
    }
    const GameMarkup price = UtilExt::priceForText(UtilExt::getDiamondIconForText(), Money{tryOn_->getTotalPrice()});
    PopUpUI* question = PopUpUI::createPopUpUI(kBuyAction, kBack, kBuyQuestion.format(price).text(), this, 0);
    // The UI is created before the layout, which looks for a surface among the dialog's children
    // and does nothing without one.
    question->createUI();
    layOutPurchase(question);
    addChild(question);
}

// Confirming this notice sends kVipAction to messageAction, which opens the recharge UI.
void ShopMainUI::showVipLvInfo(int level) {
    PopUpUI::createPopUpUI(kVipAction, kBack, kVipTooLow.format(level), this, 0)->enqueue();
}

// The list is counted again, since offers may have been taken off between the question and its
// answer. The message is given the pack ids, not the price that was shown.
void ShopMainUI::buyTryOn() {
    if (tryOn_ && tryOn_->getTotalNum() >= 1) {
        NewSendHandler::sendNetMsg(new ShopBuyTryOnNetMsg(tryOn_->getTotalId()), nullptr, true, true, this);
    }
}

// Tells the dialogs apart by the action name they were created with; kBack matches neither branch,
// so cancelling does nothing here.
void ShopMainUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kBuyAction) {
        buyTryOn();
    } else if (action == kVipAction) {
        openRechargeUI();
    }
}

// Makes the dialog's frame large enough for one or two rows of cells and puts a copy of the cell
// template in it for each offer tried on. If a part is missing, the dialog keeps the layout it
// came with. The caller must have made sure that tryOn_ exists, because it is used here without a
// check.
void ShopMainUI::layOutPurchase(PopUpUI* popup) const {
    const ui::UEPFileNode* model = getUEFileNode(kCellTemplate);
    const ui::UESurfaceNode* surface = nullptr;
    for (const engine::Ref<engine::Node>& child : popup->getChildren()) {
        surface = surface ? surface : dynamic_cast<const ui::UESurfaceNode*>(child.get());
    }
    if (!surface) {
        return;
    }
    const ui::NamedComponents& parts = *surface;
    vl_uiedit::UEComponent* frame = parts.getUENode("waikuang");
    vl_uiedit::UEComponent* ok = parts.getUENode("but1");
    vl_uiedit::UEComponent* cancel = parts.getUENode("but2");
    vl_uiedit::UEComponent* inner = parts.getUENode("neikuang");
    if (!model || !frame || !ok || !cancel || !inner) {
        return;
    }
    const engine::Size cell = model->getContentSize();
    const size_t count = tryOn_->getTotalNum();
    const bool twoRows = count > kPerRow;
    const float top = twoRows ? 20 : 40;
    // The width is that of three cells however many there are: with cells 200 wide it is 154 + 600
    // + 60 = 814. A single row gets 40 more in height, to go with its larger top distance.
    const float width = 2 * kSideMargin + kPerRow * cell.width + 2 * kFrameMargin;
    const float height = (ok->getContentSize().height + 10 + inner->getContentSize().height - 40) +
                         (twoRows ? 2 : 1) * cell.height + (twoRows ? 0 : 40);
    // In the middle of the screen, wherever the dialog's layout has put the frame: its place counts from its parents'.
    engine::Point parents;
    // The frame's position counts from its parent, so the places of all parents below the surface
    // are added up and taken off. A frame 814 wide belongs at x 73; with parents adding up to 50
    // it is set to 23.
    for (const engine::Node* parent = frame->getParent(); parent && parent != surface; parent = parent->getParent()) {
        parents = parents + parent->getPosition();
    }
    frame->setPosition(engine::Point((kLayoutScreen.width - width) / 2, (kLayoutScreen.height - height) / 2) - parents);
    frame->setContentSize({width, height});
    ok->setPosition({60, height - 20 - ok->getContentSize().height});
    cancel->setPosition({width - 60 - cancel->getContentSize().width, height - 20 - cancel->getContentSize().height});
    // The inner frame reaches 40 past the place where the confirm button begins, which is the 40
    // taken off in the height above.
    inner->setPosition(
        {(width - inner->getContentSize().width) / 2, ok->getPositionY() - inner->getContentSize().height + 40});

    engine::Point point{0, top};
    float spacing = 0;
    for (size_t index = 0; index < count; ++index) {
        // Each row is placed by the number of cells left from its start. With five offers and
        // cells 200 wide, the first row starts at 77 with gaps of 30, giving 77, 307 and 537. The
        // second has two left, so it starts at 171 with a gap of 814 - 342 - 400 = 72, giving 171
        // and 443. A single cell is centred at 307.
        if (index == 0 || index == kPerRow) {
            const size_t left = count - index;
            if (left == 1) {
                point.x = (width - cell.width) / 2;
            } else if (left == 2) {
                point.x = kPairMargin;
                spacing = width - 2 * kPairMargin - 2 * cell.width;
            } else {
                point.x = kSideMargin;
                spacing = (width - 2 * kSideMargin - kPerRow * cell.width) / 2;
            }
            if (index == kPerRow) {
                point.y += cell.height;
            }
        }
        auto* copy = dynamic_cast<ui::UEPFileNode*>(copyTemplate(kCellTemplate, static_cast<int>(index)));
        if (!copy) {
            // The place is not moved on, so the next cell takes it and no gap is left.
            continue;
        }
        createItem(copy, *tryOn_->getTryOnDatas()[index]);
        // The grid keeps its template hidden, so the copy is shown explicitly.
        copy->setVisible(true);
        copy->setPosition(point);
        frame->addChild(copy);
        point.x += cell.width + spacing;
    }
}

// Fills a copy of the limited cell for the purchase dialog. TryOnData takes over just the current
// price, so the old price, the line through it, the limit text and the ended mark are hidden.
void ShopMainUI::createItem(ui::UEPFileNode* cell, const TryOnData& data) const {
    const ui::Descendants parts(cell);
    if (vl_uiedit::UEComponent* holder = parts.getUENode("wp")) {
        holder->setEnable(false);
        // Takes out an icon that the copy may have brought along under this tag, so that two are
        // not drawn over each other.
        holder->removeChildByTag(kIconTag, true);
        ItemShow* icon = ItemShow::createItemShow(-1, false, holder->getContentSize());
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        icon->updateItem(data.getIconId(), vl::clampTo<int>(data.getNum()), static_cast<int8_t>(data.getQuality()));
        holder->addChild(icon, kIconTag, kIconTag);
    }
    parts.setText("tx3", Money{data.getPrice()});
    parts.setShown("xian", false);
    parts.setShown("zs1", false);
    parts.setShown("zs2", true);
    parts.setShown("tx4", false);
    parts.setShown("tx2", false);
    parts.setText("tx1", data.getName(), qualityColour(data.getQuality()));
    parts.setShown("bs", false);
    if (vl_uiedit::UEComponent* button = parts.getUENode("bt1")) {
        // The tried-on offer is found again by its place in the list.
        button->changeName("try_bt1");
        // The offer is matched by address, as data refers to an element of this very list. The
        // index stored in the button holds only as long as the list keeps its order.
        for (size_t index = 0; index < tryOn_->getTotalNum(); ++index) {
            if (tryOn_->getTryOnDatas()[index].get() == &data) {
                button->setUEUserTag(static_cast<int>(index));
            }
        }
    }
}

// Opens the details of a tried-on offer from its place in the list. The range is checked because
// the list may have become shorter since the index was stored.
void ShopMainUI::selectTryOnItem(size_t index) {
    if (!tryOn_ || index >= tryOn_->getTotalNum()) {
        return;
    }
    const TryOnData& data = *tryOn_->getTryOnDatas()[index];
    auto* request = new ItemDetailShop(data.getPackId(), static_cast<int32_t>(data.getItemTempId()),
                                       static_cast<uint8_t>(data.getVIPLv()), 1);
    if (ItemDetail* popup = ItemDetail::create(request, nullptr, "")) {
        addComponent(popup, false);
    }
}

}  // namespace velora
