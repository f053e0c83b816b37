/*
 * Takes an item popup's purchases, sales and exchanges from the pressed button to the request that
 * is sent. A query method puts a question through `ask`, giving it an action name and the message;
 * `messageAction` receives both with the answer and calls the method that builds the request.
 * Quantities chosen in a panel arrive through `getInputNum` or `exchange`, which work on
 * `current_`, so it has to be set before they run. Purchases from NPC stores and the guild shop
 * are also handed to `PurchaseOutcome::expect` right after sending, with the change they should
 * make to bag and purse.
 */
#include <algorithm>
#include <string>

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/records/LegionShopBuyNetMsg.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetaiFuction.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/items/records/Pack.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/PurchaseOutcome.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/shop/records/MallMessages.h"

namespace velora {
namespace {

constexpr MarkupTextId kBuyOneQuestion{TextTable::Shop, 1};
constexpr MarkupTextId kBuySeveralQuestion{TextTable::Shop, 2};
constexpr MarkupTextId kSellQuestion{TextTable::NpcTrade, 2};
constexpr TextId kExchangeQuestion{TextTable::NpcTrade, 3};

constexpr const char* kMallAction = "shopbuy";
constexpr const char* kPointsAction = "BraveAndPvP";
constexpr const char* kSellAction = "rolesell";
constexpr const char* kBack = "back";
constexpr int kMostExchangeDigits = 999;

// Given to `TradeNumInput` and received again by `getInputNum`, where it decides whether a
// question follows the chosen number (`kToNpc`) or the sale is sent at once (`kFromBag`).
enum SaleMode : uint8_t { kToNpc = 0, kFromBag = 1 };

// Whole units only: 17 owned at a price of 5 gives 3. A price of 0 gives 0, which avoids the
// division by zero and offers nothing.
uint32_t affordable(uint32_t owned, uint32_t price) {
    return price == 0 ? 0 : owned / price;
}

// `goodsId` is a template id for goods on sale and an item's own `uId` for a buy-back or an
// exchange; the callers choose. A message that is no `NpcStoreItemSaleNetMsg` sends shop flag 0.
// The result is a raw new object, which both callers put into a `Ref` at once.
NpcBuyRequest* npcPurchase(ItemDetailTempNetMsg* message, uint64_t goodsId, uint16_t count) {
    const auto* offer = dynamic_cast<NpcStoreItemSaleNetMsg*>(message);
    auto* purchase = new NpcBuyRequest;
    purchase->storeId = message->getDetailData()->ownerId;
    purchase->itemId = goodsId;
    purchase->num = count;
    purchase->shopFlag = offer ? offer->getShopFlag() : 0;
    return purchase;
}

/// What buying the item brings into the bag and takes from the purse, for the player to be told what became of a
/// purchase whose reply is lost: `price` in `paidWith`, of which only the purse's coins and diamonds are looked at.
PurchaseOutcome::Effect effectOf(const ItemDetailTempNetMsg& message, PaidWith paidWith, int64_t price) {
    const PropItemDetailCommonData& detail = *message.getDetailData();
    PurchaseOutcome::Effect effect;
    // A stack count of 0 is expected as one piece, matching the least count that `npcTradebuyItem`
    // requests.
    effect.goods[detail.tempId] = std::max<int64_t>(1, detail.num);
    // Spending is a negative change: 250 paid in coins gives money -250 and diamonds 0. For any
    // other currency both stay 0, so the goods alone are left to judge by.
    effect.money = paidWith == PaidWith::coins ? -price : 0;
    effect.diamonds = paidWith == PaidWith::diamonds ? -price : 0;
    return effect;
}

/// The guild shop's offer, by what it costs: its contribution, coins or diamonds.
PurchasePlace guildShopPlace(const CorpsShopItemInfo* offer) {
    enum CostType : uint8_t { kContribution = 0, kCoins = 1, kDiamonds = 2 };
    // Without an offer the cost counts as contribution, and a cost type outside the enum ends in
    // the same default.
    switch (offer != nullptr ? offer->getCostType() : kContribution) {
        case kCoins:
            return PurchasePlace::guildShopForCoins;
        case kDiamonds:
            return PurchasePlace::guildShopForDiamonds;
        default:
            return PurchasePlace::guildShopForContribution;
    }
}

}  // namespace

void ItemDetaiFuction::shopBuyQuery(ItemDetailTempNetMsg* message) {
    const auto* offer = dynamic_cast<ItemDetailShop*>(message);
    const PropItemDetailCommonData& detail = *message->getDetailData();
    if (!offer || !detail.shopParam) {
        return;
    }
    // Pieces per pack entry times entries: 10 times 20 asks about 200. The widening comes before
    // the multiplication, so the product is formed in 64 bits.
    const int64_t total = int64_t{detail.num} * offer->getItemNum();
    ask(purchaseQuestion(detail, total, UtilExt::getDiamondIconForText(), detail.shopParam->getCurrentPrice()),
        kMallAction, kBack, engine::Ref(message));
}

namespace {

GameMarkup coloredName(const PropItemDetailCommonData& detail) {
    return GameMarkup::format("<f color=\"{0%s}\">{1%s}</f>", itemart::qualityColor(detail.quality),
                              OutsideText{detail.name});
}

GameMarkup costText(const GameMarkup& currencyIcon, const std::string& amount) {
    return GameMarkup::format("<f>{0%s}<f>{1%s}</f></f>", currencyIcon, OutsideText{amount});
}

}  // namespace

// `price` is what the whole purchase costs and is not multiplied here: a count of 10 with a price
// of 500 asks about ten pieces for 500. A count below 2, 0 included, takes the wording without a
// number.
std::string ItemDetaiFuction::purchaseQuestion(const PropItemDetailCommonData& detail, int64_t count,
                                               const GameMarkup& currencyIcon, uint32_t price) {
    const GameMarkup name = coloredName(detail);
    const GameMarkup cost = costText(currencyIcon, Money{price}.text());
    return (count < 2 ? kBuyOneQuestion.format(name, cost) : kBuySeveralQuestion.format(count, name, cost)).text();
}

// `detail.price` is for one piece here, unlike in a purchase. At 3,000,000 each, 2,000 pieces make
// 6,000,000,000, more than 32 bits hold. A negative count is raised to 0 for the total, as its
// conversion to unsigned would give a huge number.
std::string ItemDetaiFuction::saleQuestion(const PropItemDetailCommonData& detail, int count) {
    // What the quantity panel showed as the total: the unit price times the count, in a width that holds it.
    const uint64_t total = uint64_t{detail.price} * static_cast<uint64_t>(std::max(count, 0));
    return kSellQuestion
        .format(count, coloredName(detail), costText(UtilExt::getMoneyIconForText(), std::to_string(total)))
        .text();
}

// Requests one pack, whatever number of pieces the question named, since that number is what the
// pack contains.
void ItemDetaiFuction::shopBuy(ItemDetailTempNetMsg* message) {
    if (const auto* offer = dynamic_cast<ItemDetailShop*>(message)) {
        request(new ShopBuyNetMsg(offer->getPackId(), 1));
    }
}

void ItemDetaiFuction::shopTryOn(ItemDetailTempNetMsg* message) {
    ItemDetail* popup = popup_.get();
    auto* offer = dynamic_cast<ItemDetailShop*>(message);
    // Trying on works only while the popup is a direct child of the mall window. With no popup,
    // another parent or another kind of message, nothing happens.
    if (auto* mall = popup ? dynamic_cast<ShopMainUI*>(popup->getParent()) : nullptr; mall && offer) {
        mall->tryOn(popup, offer);
    }
}

void ItemDetaiFuction::shopTryOff(ItemDetailTempNetMsg* message) {
    ItemDetail* popup = popup_.get();
    auto* offer = dynamic_cast<ItemDetailShop*>(message);
    if (auto* mall = popup ? dynamic_cast<ShopMainUI*>(popup->getParent()) : nullptr; mall && offer) {
        mall->tryOff(popup, offer);
    }
}

void ItemDetaiFuction::LegionShopBuy(ItemDetailTempNetMsg* message, uint64_t id) {
    if (const auto* offer = dynamic_cast<ItemDetailLegionShopNetMsg*>(message)) {
        // The `Ref` keeps the request alive past `requestUnheard`, because `expect` still needs it
        // afterwards.
        const engine::Ref<LegionShopBuyNetMsg> purchase(new LegionShopBuyNetMsg(offer->getItemIndex(), id));
        requestUnheard(purchase.get());
        const CorpsShopItemInfo* cost = message->getDetailData()->corpsShopInfo.get();
        const PurchasePlace place = guildShopPlace(cost);
        // The search result is dereferenced directly, so each place that `guildShopPlace` can
        // return must have its entry in `placesOfPurchase()`.
        const PaidWith paidWith = std::ranges::find(placesOfPurchase(), place, &PlaceOfPurchase::place)->paidWith;
        PurchaseOutcome::expect(*purchase, place, effectOf(*message, paidWith, cost ? cost->getCostPrice() : 0));
        close();
    }
}

void ItemDetaiFuction::npcTradeSaleQuery(ItemDetailTempNetMsg* message, const std::string& okAction) {
    // The action name picks the question as well as the later step. An offer for points gets a
    // fixed question, without item name or price.
    if (okAction == kPointsAction) {
        ask(kExchangeQuestion.text(), okAction, kBack, engine::Ref(message));
        return;
    }
    // What the buy button shows is what is asked: the price of the whole stack in the cell.
    const PropItemDetailCommonData& detail = *message->getDetailData();
    ask(purchaseQuestion(detail, detail.num, UtilExt::getMoneyIconForText(), detail.price), okAction, kBack,
        engine::Ref(message));
}

void ItemDetaiFuction::npcTradebuyItem(ItemDetailTempNetMsg* message, uint64_t goodsId) {
    // `detail.num` is the count to buy, and 0 is sent as 1. `exchange` relies on this by writing
    // the player's number there before it calls.
    const engine::Ref<NpcBuyRequest> purchase(
        npcPurchase(message, goodsId, std::max<uint16_t>(1, message->getDetailData()->num)));
    requestUnheard(purchase.get());
    // The brave shop's and the PvP shop's offers name their price in brave money or honour; an NPC's goods, sold or
    // bought back, cost the coins that the buy button showed.
    const PropItemDetailCommonData& detail = *message->getDetailData();
    if (const BraveAndPvPItemInfo* points = detail.braveAndPvPInfo.get()) {
        const bool pvp = points->getShopType() == kSourcePvpShop;
        // The price is passed as 0 because the effect records only coins and diamonds; the
        // expected goods are still filled in.
        PurchaseOutcome::expect(*purchase, pvp ? PurchasePlace::pvpShop : PurchasePlace::braveShop,
                                effectOf(*message, pvp ? PaidWith::honour : PaidWith::braveMoney, 0));
    } else {
        PurchaseOutcome::expect(*purchase, PurchasePlace::npcStore, effectOf(*message, PaidWith::coins, detail.price));
    }
}

void ItemDetaiFuction::npcExchangebuyItem(ItemDetailTempNetMsg* message, uint64_t goodsId, uint16_t count) {
    // What an exchange gives for the items that it takes is not known here: a lost one is told only that nothing
    // changed, or that it is not known.
    const engine::Ref<NpcBuyRequest> purchase(npcPurchase(message, goodsId, count));
    requestUnheard(purchase.get());
    PurchaseOutcome::expect(*purchase, PurchasePlace::npcExchange, std::nullopt);
}

// A sale out of the bag passes 0 as `npcId`. The request is not touched after it is handed over,
// so no `Ref` is held here.
void ItemDetaiFuction::npcTradeSellItem(ItemDetailTempNetMsg*, uint64_t itemId, uint64_t npcId, uint16_t count) {
    auto* sale = new NpcSaleRequest;
    sale->npcId = npcId;
    sale->uId = itemId;
    sale->num = count;
    requestUnheard(sale);
}

void ItemDetaiFuction::bagTradeSellQuery(ItemDetailTempNetMsg* message) {
    // Set before the panel opens, as `getInputNum` gets only a number and a mode and finds the
    // item through `current_`.
    current_ = message;
    const PropItemDetailCommonData& detail = *message->getDetailData();
    show(TradeNumInput::createWithFullUI(this, detail.num, static_cast<int>(detail.price), kFromBag));
}

void ItemDetaiFuction::npcTradeSellQuery(ItemDetailTempNetMsg* message) {
    current_ = message;
    const PropItemDetailCommonData& detail = *message->getDetailData();
    if (detail.num > 1) {
        show(TradeNumInput::create(this, detail.num, static_cast<int>(detail.price), kToNpc));
    } else {
        // With a single piece there is nothing to choose, so the panel is skipped and the sale
        // question comes directly.
        getInputNum(detail.num, kToNpc);
    }
}

void ItemDetaiFuction::getInputNum(int number, int mode) {
    // Kept for `messageAction`: the question carries the message but not the chosen number, which
    // is read from here once the player agrees.
    quantity_ = number;
    if (mode == kToNpc && current_) {
        ask(saleQuestion(*current_->getDetailData(), number), kSellAction, kBack, current_);
    } else if (mode == kFromBag && current_) {
        npcTradeSellItem(current_, current_->getDetailData()->uId, 0, static_cast<uint16_t>(number));
        close();
    }
}

void ItemDetaiFuction::exchangeAll(ItemDetailTempNetMsg* message) {
    const ExchangeShopItemInfo* offer = message->getDetailData()->exchangeShopInfo.get();
    const Pack* bag = MainController::userData->getPacksack();
    // With 23 of the needed items in the bag and 5 taken per exchange, the panel is given 4. A
    // missing offer or bag gives 0.
    const uint32_t most =
        offer && bag ? affordable(bag->getItemsNumByTempId(offer->getNeedItemTempId()), offer->getNeedItemNum()) : 0;
    openQuantityPanel(kExchangePanel, message, most, kMostExchangeDigits);
}

void ItemDetaiFuction::exchangeAllBraveAndPvP(ItemDetailTempNetMsg* message) {
    const BraveAndPvPItemInfo* offer = message->getDetailData()->braveAndPvPInfo.get();
    const uint32_t most = offer ? affordable(MainController::userData->getBraveMoney(), offer->getCostPrice()) : 0;
    openQuantityPanel(kExchangePanel, message, most, kMostExchangeDigits);
}

// Needs `current_` to be set, as it is dereferenced unchecked. `lastButton_` tells which kind of
// exchange the number belongs to; for any other button nothing is sent, but the popup still
// closes.
void ItemDetaiFuction::exchange(int count) {
    PropItemDetailCommonData& detail = *current_->getDetailData();
    if (lastButton_ == kItemBtnExchangePoints) {
        // `npcTradebuyItem` has no count parameter, so the number travels in the shared detail. A
        // choice of 5 thus becomes both the requested count and the expected goods.
        detail.num = static_cast<uint16_t>(count);
        npcTradebuyItem(current_, detail.tempId);
    } else if (lastButton_ == kItemBtnExchangeAll) {
        npcExchangebuyItem(current_, detail.uId, static_cast<uint16_t>(count));
    }
    close();
}

void ItemDetaiFuction::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    // Handled ahead of the data check, because opening the recharge window needs no message.
    if (action == "viplv") {
        show(RechargeNode::create(0));
    }
    void* data = event->action ? event->action->getActionData() : nullptr;
    if (!data) {
        return;
    }
    // Must come before the cast below: the data of this action is an `ItemCoreInfo`, not a
    // message, and the untyped pointer cannot tell them apart.
    if (action == kDiscardAction) {
        discard(static_cast<ItemCoreInfo*>(data));
        return;
    }
    auto* message = static_cast<ItemDetailTempNetMsg*>(data);
    if (action == kMallAction) {
        shopBuy(message);
    } else if (action == "npcsale" || action == kPointsAction) {
        npcTradebuyItem(message, message->getDetailData()->tempId);
        close();
    } else if (action == "npcrebuy") {
        // A buy-back names the very item by its `uId`, where a purchase of goods on sale names the
        // template.
        npcTradebuyItem(message, message->getDetailData()->uId);
        close();
    } else if (action == kSellAction && popup_) {
        // The popup's control id serves as the NPC's id, so without a popup the sale is not sent.
        // The count is the one that `getInputNum` stored before asking.
        npcTradeSellItem(message, message->getDetailData()->uId, popup_->getControlId(),
                         static_cast<uint16_t>(quantity_));
        close();
    }
}

}  // namespace velora
