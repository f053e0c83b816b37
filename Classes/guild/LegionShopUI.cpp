/*
 * Shows the guild shop's offers on eight cards, counts down to their renewal and sells them
 * through the item detail window. A list reply is held in heldList_ and becomes shown_ in
 * resetData: at once for the first list or one renewed by the clock, but at the half turn when the
 * player asked for it. refreshing_ tells these cases apart and blocks touches other than closing
 * until the turn is over. A purchase marks the offer inside the shown reply and redraws its card.
 */
#include "Classes/guild/LegionShopUI.h"

#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/KeepAlive.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/uiedit/UEButton.h"
#include "velorasoft/uiedit/UELabel.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuangongfang.gui.xml";
constexpr const char* kCardCanvas = "xkk";
constexpr const char* kCard = "1";
constexpr const char* kCardButton = "bt1";
constexpr const char* kCurrency = "zs1";
constexpr const char* kPrice = "tx2";
constexpr const char* kBuyButton = "but1";
constexpr const char* kBuyMarkup = "<f>{0%s}<f size = 24>{1%s}</f></f>";
constexpr int kColumns = 4;
constexpr float kOverlapAcross = 3;
constexpr float kOverlapDown = 5;
constexpr float kHalfTurnSeconds = 0.5f;
constexpr int kItemCellTag = 1;
constexpr int kBuyFontSize = 20;

const NativeScreen kRoute({580}, [](const ScreenRequest&) { return LegionShopUI::create(0); });

uint16_t currencyFrame(uint8_t costType) {
    constexpr uint16_t kHonourFrame = 68;
    constexpr uint16_t kDiamondFrame = 3;
    return costType == 0 ? kHonourFrame : costType == 2 ? kDiamondFrame : 0;
}

// An unknown cost type gives empty markup, so the buy button then carries the price without an
// icon.
GameMarkup currencyMarkup(uint8_t costType) {
    switch (costType) {
        case 0:
            return UtilExt::getHornorIconForText();
        case 1:
            return UtilExt::getMoneyIconForText();
        case 2:
            return UtilExt::getDiamondIconForText();
        default:
            return {};
    }
}

std::string clock(float seconds) {
    // For example, 3725 seconds make 1 hour, 62 % 60 = 2 minutes and 5 seconds, written 1:02:05.
    // The hours are not wrapped at a day: 90000 seconds read 25:00:00.
    const int whole = vl::clampTo<int>(seconds);
    return vl::stringFormat("{0%d}:{1%02d}:{2%02d}", whole / 3600, whole / 60 % 60, whole % 60);
}

}  // namespace

LegionShopUI* LegionShopUI::create(uint64_t npcId) {
    return engine::initialised(new LegionShopUI, &LegionShopUI::init, npcId);
}

bool LegionShopUI::init(uint64_t npcId) {
    hud::record().registeredUserUpdateListener(this);
    npcId_ = npcId;
    request(new LegionShopListNetMsg);
    NewSendHandler::listenTo<LegionShopBuyNetMsg>(this);
    initShopUI();
    // initShopUI returns nothing, so a missing surface is the sign that the layout failed to load.
    return getSurface() != nullptr;
}

void LegionShopUI::initShopUI() {
    if (getSurface() || !loadLayout(kLayout)) {
        return;
    }
    // These come after the layout because both functions do nothing without a surface. They fill
    // in the current amounts; later changes arrive through the listener registered in init.
    updateMoney(hud::record().getMoney());
    updateDiamond(hud::record().getDiamond());
    initItemUI();
    growFromTouch();
}

void LegionShopUI::initItemUI() {
    ui::UEPCanvas* cards = getUECanvas(kCardCanvas);
    if (!cards) {
        return;
    }
    std::vector<vl_uiedit::UEComponent*> placed;
    for (int slot = 0; slot < kCards; ++slot) {
        // A card the layout already holds under this tag is used as it is; otherwise one is copied
        // from the template.
        auto* card = dynamic_cast<vl_uiedit::UEComponent*>(cards->getChildByTag(slot));
        if (!card) {
            card = copyTemplate(kCard, slot);
            if (!card) {
                return;
            }
            cards->addComponent(card);
        }
        card->setTag(slot);
        card->setVisible(true);
        const float column = static_cast<float>(slot % kColumns);
        const float row = static_cast<float>(slot / kColumns);
        // The offset is added to the position the card already has. Slot 5 falls in column 1 and
        // row 1 (5 % 4 and 5 / 4), so it moves right by its width less 3 and down the axis by its
        // height less 5, which makes neighbours overlap slightly.
        card->setPosition(card->getPosition() + engine::Point(column * (card->getWidth() - kOverlapAcross),
                                                              row * (card->getHeigh() - kOverlapDown)));
        placed.push_back(card);
    }
    // Each card turns about the vertical axis of a holder of its own, which takes its place under its tag.
    for (int slot = 0; slot < kCards; ++slot) {
        vl_uiedit::UEComponent* card = placed[slot];
        ui::UIComponent* holder = ui::UIComponent::create(card->getWidth(), card->getHeigh());
        holder->setAnchorPoint({0.5f, 0});
        // The holder is anchored at its horizontal middle, so it is moved half a width to cover
        // the same place. A card at x 100 that is 200 wide gets a holder at x 200, whose left edge
        // is again at 100.
        holder->setPosition(card->getPositionX() + holder->getContentSize().width * 0.5f, card->getPositionY());
        // Between leaving the canvas and joining the holder the card has no parent; without this
        // reference it could be destroyed in between.
        const engine::KeepAlive kept(card);
        card->removeFromParent(false);
        card->setPosition(0, 0);
        // The card must stay the holder's first child, as card() returns that one.
        holder->addChild(card);
        holder->setTag(slot);
        cards->addComponent(holder);
    }
}

engine::Node* LegionShopUI::card(int slot) const {
    const ui::UEPCanvas* cards = getUECanvas(kCardCanvas);
    engine::Node* holder = cards ? cards->getChildByTag(slot) : nullptr;
    return holder && !holder->getChildren().empty() ? holder->getChildren().front().get() : nullptr;
}

const std::vector<LegionShopItem>* LegionShopUI::getShownItems() const {
    return shown_ ? &shown_->getLegionShopItemList() : nullptr;
}

void LegionShopUI::onReceived(NormalNetMsg* message) {
    if (auto* list = message->as<LegionShopListNetMsg>(); list && !list->succeeded()) {
        // Ends the wait for a renewal that failed; otherwise the buttons would stay blocked.
        refreshing_ = false;
    } else if (message->succeeded()) {
        message->dispatchTo(this, &LegionShopUI::onList, &LegionShopUI::onBought);
    }
}

void LegionShopUI::onList(LegionShopListNetMsg& list) {
    // The reference keeps the message alive after this call returns, as the cards need it up to
    // half a second later.
    heldList_ = &list;
    if (refreshing_) {
        reFreshCard(false);
    } else {
        resetData(heldList_.get());
    }
    // Starts the countdown again, which update() stops each time it reaches zero.
    scheduleUpdate();
}

void LegionShopUI::resetData(LegionShopListNetMsg* list) {
    shown_ = list;
    setText("rolelevel1", int{list->getShopLv()});
    remaining_ = list->getShopRefreshTime();
    setText("hfs1", Money{list->getNeedContribution()});
    // The reply's contribution is limited to the range of an int, so a larger value shows as the
    // largest int instead of wrapping.
    updateContribution(vl::clampTo<int>(list->getContribution()));
    for (int slot = 0; slot < kCards; ++slot) {
        updateItemData(slot);
    }
}

void LegionShopUI::updateItemData(int slot) {
    const std::vector<LegionShopItem>* items = getShownItems();
    if (!items) {
        return;
    }
    // A slot past the end of the offers gets null, which makes createItem hide its card.
    createItem(card(slot), slot < std::ssize(*items) ? &(*items)[slot] : nullptr);
}

void LegionShopUI::createItem(engine::Node* card, const LegionShopItem* item) {
    // The cast also turns away a null card, which card() returns when the slot has no holder.
    if (!dynamic_cast<ui::UEPFileNode*>(card)) {
        return;
    }
    card->setVisible(item != nullptr);  // an offer of fewer than eight leaves the other cards empty
    if (!item) {
        return;
    }
    const ui::Descendants cells(card);
    cells.setShown("sk", item->hasBought);
    cells.setEnabled(kCardButton, !item->hasBought);
    cells.setText("tx1", item->itemName);
    cells.setText(kPrice, Money{item->price});

    vl_uiedit::UEComponent* currency = cells.getUENode(kCurrency);
    vl_uiedit::UEComponent* button = cells.getUENode(kCardButton);
    const ui::UEPLabel* price = cells.getUELabel(kPrice);
    // Centres icon and price on the button as one group, so the price text must be set before its
    // label is measured. With a button at x 10 and 100 wide, an icon of 20 and a label of 41, the
    // group is 61 wide: the icon goes to 60 - 30 = 30 and the price to 50.
    if (currency && button && price && price->getLabel()) {
        currency->removeAllChildren(true);
        currency->setLayerRect(atlas::frame("game_1", currencyFrame(item->costType)));
        const int group = static_cast<int>(currency->getWidth() + price->getLabel()->getContentSize().width);
        currency->setPositionX(button->getPositionX() + button->getWidth() * 0.5f - static_cast<float>(group / 2));
        const_cast<ui::UEPLabel*>(price)->setPositionX(currency->getPositionX() + currency->getWidth());
    }

    if (ui::UEPCanvas* holder = cells.getUECanvas("wp")) {
        auto* cell = dynamic_cast<ItemShow*>(holder->getChildByTag(kItemCellTag));
        // The cell is made once per card and found again by its tag, so later offers only update
        // it.
        if (!cell) {
            cell = ItemShow::createItemShow(-1.0f, false, holder->getContentSize());
            cell->setAnchorPoint(hud::kMiddle);
            cell->setPosition(holder->getContentSize().width * 0.5f, holder->getContentSize().height * 0.5f);
            holder->addChild(cell, 0, kItemCellTag);
        }
        cell->updateItem(static_cast<int>(item->icon), item->itemNum, static_cast<int8_t>(item->quality));
    }
}

void LegionShopUI::update(float seconds) {
    MenuController::update(seconds);
    if (!shown_ && !heldList_) {
        return;
    }
    remaining_ -= seconds;
    if (remaining_ <= 0) {
        remaining_ = 0;
        // Sent once: unscheduling stops the frames that would each ask again, until onList
        // schedules them anew. refreshing_ is not set here, so unless the player has also asked,
        // the new offers replace the old without a turn.
        requestItemList(LegionShopRefreshListNetMsg::kByClock);
        unscheduleUpdate();
    }
    setText("ms2", clock(remaining_));
}

void LegionShopUI::requestItemList(uint8_t kind) {
    request(new LegionShopRefreshListNetMsg(npcId_, kind));
}

void LegionShopUI::reFreshCard(bool back) {
    // The first half counts finished cards up from 0; the second keeps that count, because
    // reFreshEnd counts it down.
    turnCount_ = back ? turnCount_ : 0;
    const ui::UEPCanvas* cards = getUECanvas(kCardCanvas);
    for (int slot = 0; cards && slot < kCards; ++slot) {
        if (engine::Node* holder = cards->getChildByTag(slot)) {
            engine::Action* turn =
                back ? engine::act::orbit(kHalfTurnSeconds, 90, -90) : engine::act::orbit(kHalfTurnSeconds, 0, 90);
            // The callback runs once for each holder, not once for the whole turn, which is why
            // the two functions count their calls.
            holder->runAction(engine::act::sequence(
                turn, engine::act::call(this, back ? &LegionShopUI::reFreshEnd : &LegionShopUI::reFreshStart)));
        }
    }
}

void LegionShopUI::reFreshStart() {
    // The first seven calls only count. The eighth finds the cards turned to the half, where it
    // swaps in the held offers and starts the way back. Each of the eight slots needs its holder,
    // or the count is never reached.
    if (++turnCount_ >= kCards) {
        turnCount_ = kCards;
        resetData(heldList_.get());
        reFreshCard(true);
    }
}

void LegionShopUI::reFreshEnd() {
    // Counts from 8 back to 0, and the last card to finish unblocks the touches. The test for a
    // positive count keeps the unsigned value from wrapping below zero.
    if (turnCount_ > 0 && --turnCount_ == 0) {
        refreshing_ = false;
    }
}

void LegionShopUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (refreshing_) {
        return;
    } else if (name == kCardButton) {
        seleteNormalItem(component->getTag());
    } else if (name == "fh1") {
        // Set before the request, so that the reply is met with a turn and a second touch cannot
        // ask again meanwhile.
        refreshing_ = true;
        requestItemList(LegionShopRefreshListNetMsg::kByPlayer);
    }
}

void LegionShopUI::seleteNormalItem(int slot) {
    const std::vector<LegionShopItem>* items = getShownItems();
    if (!items || slot < 0 || slot >= std::ssize(*items) || (*items)[slot].hasBought) {
        return;
    }
    // Passing this window as the function source lets bindButton and btnWillCreate decide which
    // button the detail has and what it says.
    if (ItemDetail* detail = ItemDetail::create(new ItemDetailLegionShopNetMsg((*items)[slot].itemIndex), this)) {
        addComponent(detail, false);
    }
}

tEItemDetaiBtnType LegionShopUI::bindButton(const std::string& name, ItemDetailTempNetMsg* detail) {
    // A detail without a guild shop price gets no buy button, whatever the name.
    const bool priced = detail && detail->getDetailData() && detail->getDetailData()->corpsShopInfo;
    return name == kBuyButton && priced ? kItemBtnGuildBuy : kItemBtnNone;
}

void LegionShopUI::btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* detail) {
    if (!button) {
        return;
    }
    const CorpsShopItemInfo* price =
        detail && detail->getDetailData() ? detail->getDetailData()->corpsShopInfo.get() : nullptr;
    const GameMarkup markup =
        type == kItemBtnGuildBuy && price
            ? GameMarkup::format(kBuyMarkup, currencyMarkup(price->getCostType()), Money{price->getCostPrice()})
            : GameMarkup();
    TextShow* text = TextShow::node(button->getWidth(), 0, vl::COLOR_BLACK);
    text->setFont(kBuyFontSize, "song");
    text->setXMLText(markup, vl::TextAnchor::Center);
    text->setPosition(0, button->getHeigh() * 0.5f);
    text->setAnchorPoint({0, 1});
    button->addChild(text);
    button->setTextOffet(0, 10);
}

void LegionShopUI::onBought(LegionShopBuyNetMsg& reply) {
    if (shown_) {
        // The reply names the offer by its item index, not by its slot. The change is made inside
        // the shown reply itself, so a later redraw and getShownItems() see the offer as bought.
        std::vector<LegionShopItem>& items = shown_->getLegionShopItemList();
        for (int slot = 0; slot < std::ssize(items); ++slot) {
            if (items[slot].itemIndex == reply.getItemIndex()) {
                items[slot].hasBought = true;
                updateItemData(slot);
                break;
            }
        }
    }
    // Updated even when the offer is no longer on the cards, since the contribution has changed
    // all the same.
    updateContribution(vl::clampTo<int>(reply.getContribution()));
}

void LegionShopUI::updateMoney(int32_t money) {
    // The listener is registered before the layout is loaded, so an update may come while there
    // are no labels to write to.
    if (getSurface()) {
        setText("sz", Money{money});
    }
}

void LegionShopUI::updateDiamond(int32_t diamond) {
    if (getSurface()) {
        setText("sz0", Money{diamond});
    }
}

void LegionShopUI::updateContribution(int contribution) {
    if (getSurface()) {
        setText("sz3", Money{contribution});
    }
}

}  // namespace velora
