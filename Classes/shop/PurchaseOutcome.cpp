#include "Classes/shop/PurchaseOutcome.h"

#include <utility>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/guild/records/LegionShopBuyNetMsg.h"
#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/items/records/Pack.h"
#include "Classes/items/records/PropItemData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/MallMessages.h"

namespace velora {
namespace {

constexpr TextId kNotMade{TextTable::Shop, 13};
constexpr TextId kMade{TextTable::Shop, 14};
constexpr TextId kNoneMade{TextTable::Shop, 16};
constexpr TextId kSomeMade{TextTable::Shop, 17};
constexpr TextId kNotKnown{TextTable::Shop, 18};

/// What costs the player: the mall's offer and what is tried on, the NPC store's goods, the guild shop's.
constexpr uint16_t kPurchases[] = {ShopBuyNetMsg::kRequest, ShopBuyTryOnNetMsg::kRequest, NpcBuyRequest::kRequest,
                                   LegionShopBuyNetMsg::kRequest};

}  // namespace

PurchaseOutcome::PurchaseOutcome()
    : bagWatch_(
          [this](NormalNetMsg* bag) {
              if (lost_ > 0 && bag == bag_.get()) {
                  askAgain_.lost(bag);  // its link went: asked on the next
              }
          },
          [this](NormalNetMsg* bag) { onBag(bag); }),
      askAgain_([this] { askForTheBag(); }) {
    for (const uint16_t purchase : kPurchases) {
        NewSendHandler::joinEverySending(purchase, this);
    }
}

PurchaseOutcome& PurchaseOutcome::instance() {
    return *LoginSession::hold<PurchaseOutcome>(LoginStore::purchaseOutcome, [] { return new PurchaseOutcome; });
}

PurchaseOutcome::Holdings PurchaseOutcome::holdings() {
    const UserData& record = *MainController::userData;
    Holdings held{.money = record.getMoney(), .diamonds = record.getDiamond()};
    if (const Pack* bag = record.getPacksack()) {
        for (const auto& [slot, entry] : bag->getItems()) {
            held.items += entry->getPropItem()->num;
        }
    }
    return held;
}

void PurchaseOutcome::onAsked(NormalNetMsg* purchase) {
    if (underWay_.empty() && lost_ == 0) {
        before_ = holdings();
    }
    underWay_.insert(purchase);
}

void PurchaseOutcome::onReceived(NormalNetMsg* reply) {
    if (underWay_.contains(reply)) {
        settled(reply);
    }
}

void PurchaseOutcome::onUnanswered(NormalNetMsg* purchase) {
    if (!underWay_.contains(purchase)) {
        return;
    }
    ++lost_;
    settled(purchase);
    askAgain_.lost(purchase);
}

void PurchaseOutcome::settled(NormalNetMsg* purchase) {
    underWay_.erase(purchase);
    if (underWay_.empty() && lost_ == 0) {
        before_.reset();
    }
}

void PurchaseOutcome::askForTheBag() {
    auto* bag = new EquipBagPackNetMsg;
    bag_ = bag;
    NewSendHandler::sendNetMsg(bag);
    bagWatch_.watch(bag);
}

void PurchaseOutcome::onBag(NormalNetMsg* bag) {
    // An older bag holds what the server had before a later purchase was lost, and a refused one tells nothing.
    if (bag != bag_.get() || lost_ == 0 || !before_) {
        return;
    }
    const int lost = std::exchange(lost_, 0);
    const Holdings before = *before_;
    const Holdings now = holdings();
    // Those still under way are compared from here on.
    before_ = underWay_.empty() ? std::nullopt : std::optional{now};
    if (!bag->succeeded()) {
        warn(kNotKnown);
        return;
    }
    // Paid for, or more in the bag: the server carried it out.
    const bool made = now.money < before.money || now.diamonds < before.diamonds || now.items > before.items;
    if (lost == 1) {
        warn(made ? kMade : kNotMade);
    } else {
        warn(made ? kSomeMade : kNoneMade);
    }
}

}  // namespace velora
