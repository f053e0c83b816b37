/*
 * Turns taps, detail buttons, drops and server replies for a grid into popups, requests and
 * changes of the bag. A tap enters at `itemAction` and ends in a smelting choice, a detail, a call
 * to the delegate or a question for the unlock fee. For a detail, `bindButton` picks the action
 * behind each named button from the grid's origin, its bag type and the bound grid, and
 * `btnWillCreate` puts a price on the trading ones. Most requests name the grid as listener, so
 * their replies return to `onReceived`. An aligned detail is remembered in `popup_`, which
 * opening, closing and the popup's own close callback share.
 */
#include "Classes/app/MainController.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/Packsack.h"
#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using enum tEPackBagType;

constexpr TextId kNothingWornThere{TextTable::Trade, 36};
/// The server answers a question for the fee with this notice, which the world shows.
constexpr uint16_t kFeeNotice = 0x4C16;
// A bag item of this subtype gets the mercenary screen as its main button, but only if it is
// neither equipment nor usable; see `mainButton`.
constexpr uint16_t kSubTypeForMercenaries = 208;
constexpr uint16_t kSubTypeForChildMenu = 701;
// The three price decorations share this child tag, so adding one replaces whichever the button
// had before.
constexpr int kPriceTag = 100;
constexpr int kPointsFrame = 101;

/// The player's move of an item: a bag closed before the reply still has its refusal, or its loss, told.
void send(NormalNetMsg* request, NetMsgListener* listener) {
    NewSendHandler::sendNetMsg(request, listener, true, true);
    NewSendHandler::outliveAsker(request);
}

// Moves the whole stack, as `item->num` is the count sent. An empty slot or a keeper id of 0 sends
// nothing. The callers are static and have no grid to name as listener.
template <class Request>
void moveStack(const PropItemData* item, uint64_t keeperId) {
    if (item && keeperId != 0) {
        auto* request = new Request;
        request->setRequestData(keeperId, item->uId, item->pos, item->num);
        send(request, nullptr);
    }
}

tEItemDetaiBtnType onlyIf(bool condition, tEItemDetaiBtnType type) {
    return condition ? type : kItemBtnNone;
}

// The negative scale flips the text about its anchor. Callers pass a vertical anchor of 0.5, so
// the flipped text stays centred on the height of `at`; another anchor would shift it.
engine::Label* uprightLabel(const std::string& text, float size, engine::Point anchor, engine::Point at) {
    auto* label = engine::Label::create(text, itemart::kFont, size);
    label->setScaleY(-1);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

void showPrice(ui::UEPButton& button, uint32_t price) {
    TextShow* line = TextShow::node(button.getWidth());
    line->setFont(20, "song");
    line->setXMLText(
        GameMarkup::format("<f size = 22>{0%s}<f>{1%s}</f></f>", UtilExt::getMoneyIconForText(), Money{price}));
    line->setAnchorPoint({0, 1});
    line->setPosition(0, button.getContentSize().height / 2);
    button.removeChildByTag(kPriceTag);
    button.addChild(line, 0, kPriceTag);
    // Moves the button's own caption to make room for the price line.
    button.setTextOffet(0, 10);
}

// The figure is a child of the coin, so placing the coin moves both. With a button 120 wide, a
// coin of 20 and a figure of 40, the coin goes to x = (120 - 20 - 40) / 2 = 30, and the figure
// starts at 25 within the coin.
void showPoints(ui::UEPButton& button, uint32_t price) {
    ui::UIComponent* coin = atlas::picture(itemart::kGameSet, kPointsFrame);
    const engine::Size size = coin->getContentSize();
    auto* label = uprightLabel(Money{price}.text(), 22, {0, 0.5f}, {size.width + 5, size.height / 2});
    coin->addChild(label);
    coin->setPosition((button.getContentSize().width - size.width - label->getContentSize().width) / 2, 10);
    button.removeChildByTag(kPriceTag);
    button.addChild(coin, 0, kPriceTag);
}

// Shows what the exchange costs as name*count, so an offer that needs three of an item ends in
// "*3".
void showNeededItems(ui::UEPButton& button, const ExchangeShopItemInfo& offer) {
    auto* label = uprightLabel(vl::stringFormat("{0%s}*{1%d}", offer.getNeedItemName(), offer.getNeedItemNum()), 16,
                               {0.5f, 0.5f}, button.getContentSize().center() - engine::Point(0, 8));
    label->setColor(UtilExt::getColor3B(0xFF8500));
    button.removeChildByTag(kPriceTag);
    button.addChild(label, 0, kPriceTag);
}

}  // namespace

// The action's tag is a pack position for both actions. Opening needs an `ItemShow` as source,
// while unlocking accepts any component.
void Packsack::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    if (!pack_ || !event->action) {
        return;
    }
    // A handler below can call the delegate or close popups, which may drop the last outside
    // reference to the grid. This one keeps it alive until the method returns.
    const engine::KeepAlive held(this);
    const int tag = static_cast<int>(event->action->getTag());
    if (auto* cell = dynamic_cast<ItemShow*>(source); cell && actionName(event) == kOpenAction) {
        onCellTapped(cell, tag);
    } else if (actionName(event) == kUnlockAction) {
        askUnlockFee(tag);
    }
}

void Packsack::onCellTapped(ItemShow* cell, int slot) {
    // The reference keeps the entry alive through the delegate calls further down, even if the bag
    // lets go of it meanwhile.
    const engine::Ref<ItemDataAndItemDetail> entry = pack_->getItemAndDetail(slot);
    if (!entry) {
        const auto& partNames = PublicConst::getInstance()->EQUIP_PARTNAME;
        // Worn slots index the table of part names directly. The range check also stops `kNoSlot`,
        // which is far beyond the table.
        if ((packType_ == WornEquipment || packType_ == WornFashion) && slot >= 0 && slot < std::ssize(partNames)) {
            const std::string text = kNothingWornThere.format(partNames[slot]);
            // The surface is held weakly and may be gone; the warning is then shown without it.
            surface_ ? warnAbout(*surface_, text) : warn(text);
        }
        closeDetail();
        return;
    }
    const PropItemData& item = *entry->getPropItem();
    // While smelting, a tap toggles the choice and never opens a detail, so this must come before
    // the detail code.
    if (from_ == kPacksackFromSmelting) {
        setItemSmeltLock(cell, entry, !item.smeltSelected, true);
        return;
    }
    // Each tap on such an item replaces the stored detail with a new request, made for this
    // position and id, before anything reads the entry.
    if (item.itemType == kItemPower) {
        // Its bar changes while the item stays the same, so no known detail will do.
        const auto request = engine::makeRef<EquipBagItemDetailNetMsg>(item.pos, item.uId);
        request->setAutoRelease(false);
        request->expectTemplateOf(entry->getPropItem());
        entry->setPropItemDetail(request);
    }
    if (createItemDetail_) {
        openDetail(cell, entry);
    } else if (delegate_) {
        // Here the delegate receives the entry itself, while `openDetail` passes it the popup. A
        // delegate must expect either, depending on `createItemDetail_`.
        delegate_->didItemShowTouched(this, cell, entry.get());
    }
}

// Opens the detail for a cell, lets the delegate see it after any alignment, and clears the item's
// new mark.
void Packsack::openDetail(ItemShow* cell, ItemDataAndItemDetail* entry) {
    PropItemData& item = *entry->getPropItem();
    const auto* open = dynamic_cast<ItemDetail*>(getShowDetail());
    // A second tap on the same slot leaves the open detail alone. This works only for an aligned
    // detail, since no other is remembered, and only once its data is there; until then the tap
    // opens another.
    if (open && open->getDetail() && open->getDetail()->pos == item.pos) {
        return;
    }
    ItemDetail* popup = ItemDetail::create(this, entry, this, linkBtn_);
    popup->setPackForm(from_);
    if (autoDetailAlign_) {
        alignDetail(popup, cell);
    }
    if (delegate_) {
        delegate_->didItemShowTouched(this, cell, popup);
    }
    // The exchange reads and clears the flag in one step, so a later tap does not send the request
    // again. The cell's icon is checked too, because it can be lit while the item's flag is
    // already off.
    if (std::exchange(item.isNew, false) || cell->isNewIcon()) {
        NewSendHandler::sendNetMsg(new CleanItemNewFlagNetMsg(item.pos, item.uId));
        cell->setNewIcon(false);
    }
}

// Places the popup, makes it the grid's current one in place of any earlier one, and marks the
// tapped cell.
void Packsack::alignDetail(ItemDetail* popup, ItemShow* cell) {
    const bool standsOnTheLeft =
        packType_ == WornEquipment || packType_ == WornFashion || packType_ == MercenaryEquipment;
    popup->setAlignment(standsOnTheLeft ? ItemDetail::kAlignRight : ItemDetail::kAlignLeft);
    if (popup_) {
        popup_->setClosedNoAppear();
    }
    popup_ = popup;
    setItemSelectEffect(cell, true);
    // The popup can outlive the grid, so the callback holds it weakly and does nothing once it is
    // gone.
    popup->closeDelegate += [grid = engine::Weak(this)](MenuController* closed) {
        if (grid) {
            grid->detailDestory(closed);
        }
    };
}

// Also tidies up: a popup that has left the screen is forgotten here, so callers need not check
// whether it is still running.
MenuController* Packsack::getShowDetail() {
    if (popup_ && !popup_->isRunning()) {
        popup_.reset();
    }
    return popup_;
}

void Packsack::closeDetail() {
    // Tested before `getShowDetail`, which may forget the popup. The cell's mark is thus cleared
    // even if the popup is no longer running.
    if (popup_) {
        cleanItemShowPress();
    }
    if (MenuController* popup = getShowDetail()) {
        // Forgetting the popup first means that its close callback finds no match in
        // `detailDestory` and does not clear the marks a second time.
        popup_.reset();
        popup->setClosed();
    }
}

void Packsack::detailDestory(MenuController* popup) {
    // A popup that was replaced reports its closing too. The comparison keeps it from wiping the
    // mark and the reference that now belong to its successor.
    if (popup == popup_) {
        popup_.reset();
        cleanItemShowPress();
    }
}

// Only the warehouse and the ordinary bag can ask; other bag types return before a request is
// made. The warehouse's question also names its keeper, so `controlId_` has to be set beforehand.
void Packsack::askUnlockFee(int position) {
    AddSizeFeeCommon* question = nullptr;
    if (packType_ == Warehouse) {
        auto* forWarehouse = new StorePackAddSizeFeeNetMsg;
        forWarehouse->setNpcId(controlId_);
        question = forWarehouse;
    } else if (packType_ == Bag) {
        question = new PacksackAddSizeFeeNetMsg;
    } else {
        return;
    }
    question->setItemIndex(position);
    // No listener is named, because the answer arrives as the notice `kFeeNotice` and not in
    // `onReceived`.
    NewSendHandler::sendNetMsg(question);
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setNetWaiting(kFeeNotice, true, nullptr, 0);
    }
}

// Maps a button name of the detail's layout to an action; `kItemBtnNone` means the button has none
// here. Without detail data no button gets an action.
tEItemDetaiBtnType Packsack::bindButton(const std::string& name, ItemDetailTempNetMsg* message) {
    const PropItemDetailCommonData* detail = message ? message->getDetailData() : nullptr;
    if (!detail) {
        return kItemBtnNone;
    }
    const bool isMain = name == "but1";
    switch (from_) {
        case kPacksackFromOwnWindow:
            return ownButton(name, *message);
        case kPacksackFromChat:
            return onlyIf(isMain, packType_ == WornEquipment || packType_ == WornFashion ? kItemBtnChatShowWorn
                                                                                         : kItemBtnChatShow);
        case kPacksackFromNpcStore:
            return onlyIf(isMain, kItemBtnNpcBuy);
        case kPacksackFromNpcBuyBack:
            return onlyIf(isMain, kItemBtnNpcBuyBack);
        case kPacksackFromNpcTradeBag: {
            // Bound to a brave or PvP shop, the bag offers no sale, even for an item whose `flagA`
            // is set.
            const bool buysNothing =
                bound_ && (bound_->from_ == kPacksackFromBraveShop || bound_->from_ == kPacksackFromPvpShop);
            return onlyIf(isMain && detail->flagA && !buysNothing, kItemBtnNpcSell);
        }
        case kPacksackFromBraveShop:
        case kPacksackFromPvpShop:
            return onlyIf(isMain, kItemBtnExchangePoints);
        case kPacksackFromExchangeShop:
            return onlyIf(isMain, kItemBtnExchangeAll);
        case kPacksackFromMercenaryWorn:
            return isMain ? kItemBtnMercenaryUnequip : onlyIf(name == "but2", kItemBtnSmelt);
        case kPacksackFromMercenaryBag:
            // The lock state decides which of two names is live. A locked piece answers "but4"
            // with unlock and an unlocked one "but3" with lock; the other name falls through to
            // the line below and gets none.
            if (const MercenaryEquipDetail* piece = detail->mercenaryEquip.get();
                piece && name == (piece->getIsLock() ? "but4" : "but3")) {
                return piece->getIsLock() ? kItemBtnUnlock : kItemBtnLock;
            }
            return isMain ? kItemBtnMercenaryEquip : onlyIf(name == "but2", kItemBtnSmelt);
        case kPacksackFromSmelting:
            break;
    }
    return kItemBtnNone;
}

// Buttons for a grid in its own window. `flagA` separates sale from discard: with it set only
// "but5" can appear, without it only "but2", so a carried item never offers both.
tEItemDetaiBtnType Packsack::ownButton(const std::string& name, const ItemDetailTempNetMsg& message) const {
    const PropItemDetailCommonData& detail = *message.getDetailData();
    const int flags = static_cast<int>(detail.actionFlags);
    const bool isCarried = packType_ == Bag || packType_ == FashionBag;
    if (name == "but1") {
        return mainButton(detail);
    }
    if (name == "but2") {
        return onlyIf(isCarried && !detail.flagA && UtilExt::canDrop(flags), kItemBtnDiscard);
    }
    if (name == "but3") {
        return onlyIf(packType_ == Bag && UtilExt::canDepose(flags), kItemBtnResolve);
    }
    if (name == "but5") {
        return onlyIf(isCarried && detail.flagA, kItemBtnSell);
    }
    if (name == "but7") {
        // `extraFlag` is on the bag's item and not in the detail, so the item is looked up through
        // the message. It may have left the bag since, hence the null check.
        const PropItemData* item = packType_ == Bag && pack_ ? pack_->getItemByDetaiMsg(&message) : nullptr;
        return onlyIf(item && item->extraFlag && UtilExt::canUse(flags) && detail.num > 1, kItemBtnUseAll);
    }
    // Worn pieces at positions 11 and 12 get no strengthen button.
    const bool hasLevels = detail.equip.equipPos != 11 && detail.equip.equipPos != 12;
    return onlyIf(name == "but8" && packType_ == WornEquipment && hasLevels, kItemBtnStrengthen);
}

// The action behind "but1". What the bound grid shows changes it for the two carried bags, `Bag`
// and `MercenaryBag`.
tEItemDetaiBtnType Packsack::mainButton(const PropItemDetailCommonData& detail) const {
    const tEPackBagType other = bound_ ? bound_->packType_ : tEPackBagType{};
    switch (packType_) {
        case WornEquipment:
        case WornFashion:
            return kItemBtnUnequip;
        case FashionBag:
            return kItemBtnWearFashion;
        case Warehouse:
            return kItemBtnOutStore;
        case MercenaryBag:
            return onlyIf(other == MercenaryEquipment && detail.itemType == kItemMercenaryEquipment,
                          kItemBtnMercenaryEquip);
        case MercenaryEquipment:
            return kItemBtnMercenaryUnequip;
        case Bag:
            break;
        default:
            return kItemBtnNone;
    }
    // The order of the checks from here on is the priority. Beside an open warehouse even a usable
    // item or a piece of equipment is stored, not used or worn.
    if (other == Warehouse) {
        return kItemBtnInStore;
    }
    if (detail.itemType == kItemEquipment) {
        return other == MercenaryEquipment ? kItemBtnMercenaryEquip : kItemBtnEquip;
    }
    if (UtilExt::canUse(static_cast<int>(detail.actionFlags))) {
        return kItemBtnUse;
    }
    return detail.subType == kSubTypeForMercenaries ? kItemBtnMercenaryScreen
                                                    : onlyIf(detail.subType == kSubTypeForChildMenu, kItemBtnChildMenu);
}

// Needs a message with detail data. `bindButton` ensures this by giving no action without it.
void Packsack::btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* message) {
    const PropItemDetailCommonData& detail = *message->getDetailData();
    if (type == kItemBtnNpcBuy || type == kItemBtnNpcBuyBack || type == kItemBtnNpcSell) {
        showPrice(*button, detail.price);
    } else if (type == kItemBtnExchangePoints && detail.braveAndPvPInfo) {
        showPoints(*button, detail.braveAndPvPInfo->getCostPrice());
    } else if (type == kItemBtnExchangeAll && detail.exchangeShopInfo) {
        showNeededItems(*button, *detail.exchangeShopInfo);
    }
}

// The target matters only in being different from the origin; what is sent follows from the origin
// and this grid's type. Since each grid of the window is asked, a grid that does not match sends
// nothing yet still returns true.
bool Packsack::dragItemShow(int targetTag, vl::UICompoment* dragged) {
    const int origin = static_cast<int>(dragged->getDragDropTag());
    if (origin == targetTag) {
        return false;
    }
    // Evaluated only in the branch that matches. The dragged cell's tag is a UI position and has
    // to be converted before the bag is asked. An empty slot gives null, which the request methods
    // ignore.
    const auto item = [&] { return getPropItemDisplay(uiPos2PackPos(dragged->getTag())); };
    if (origin == kDragBag && packType_ == Bag) {
        equipItem(item());
    } else if (origin == kDragBag && packType_ == FashionBag) {
        equipFashionItem(item());
    } else if (origin == kDragWorn && (packType_ == WornEquipment || packType_ == WornFashion)) {
        unEquipItem(item());
    } else if (origin == kDragBagAtWarehouse && packType_ != Warehouse) {
        inStore(item(), controlId_);
    } else if (origin == kDragWarehouse && packType_ == Warehouse) {
        outStore(item(), controlId_);
    }
    return true;
}

// The position is narrowed to 16 bits for the message, and the item's id goes with it. The sound
// waits for the reply in `onReceived`, so a refused move stays silent.
void Packsack::equipItem(const PropItemData* item) {
    if (item) {
        send(new ToEquipNetMsg(static_cast<int16_t>(item->pos), item->uId), this);
    }
}

void Packsack::equipFashionItem(const PropItemData* item) {
    if (item) {
        send(new ToFashionNetMsg(static_cast<int16_t>(item->pos), item->uId), this);
    }
}

void Packsack::unEquipItem(const PropItemData* item) {
    if (item) {
        send(new ToUnEquipNetMsg(static_cast<int16_t>(item->pos), item->uId), this);
    }
}

void Packsack::inStore(const PropItemData* item, uint64_t keeperId) {
    moveStack<StorePackTakeInNetMsg>(item, keeperId);
}

void Packsack::outStore(const PropItemData* item, uint64_t keeperId) {
    moveStack<StorePackTakeOutNetMsg>(item, keeperId);
}

// Sorting is done by the server, and the reply brings the sorted bag to `onSorted`. Bag types not
// listed here send nothing.
void Packsack::trimPacksack() {
    if (packType_ == Bag) {
        send(new TrimRoleBagNetMsg, this);
    } else if (packType_ == FashionBag) {
        send(new TrimRoleFashionBagNetMsg, this);
    } else if (packType_ == Warehouse) {
        send(new TrimStorePackNetMsg(controlId_), this);
    } else if (packType_ == MercenaryBag) {
        send(new TrimMercenaryBagNetMsg, this);
    }
}

void Packsack::reqTrimCoolTime() {
    NewSendHandler::sendNetMsg(new TrimRemainTimeNetMsg, this);
}

const engine::Node* Packsack::askingNode() const {
    return surface_.get();
}

// Failed replies, and those that arrive after the bag was cleared, are dropped here, so the
// branches below can use `pack_` freely.
void Packsack::onReceived(NormalNetMsg* message) {
    if (!message->succeeded() || !pack_) {
        return;
    }
    // The sort replies are recognised by their common base, so one branch serves all four requests
    // of `trimPacksack`.
    if (const auto* sorted = dynamic_cast<TrimNetMsgCommon*>(message)) {
        onSorted(*sorted);
    } else if (const auto* coolDown = message->as<TrimRemainTimeNetMsg>()) {
        pack_->setPackCoolTime(static_cast<float>(coolDown->remainingSeconds));
    } else if (message->as<ToEquipNetMsg>()) {
        playSound(Sound::EquipUp);
    } else if (message->as<ToUnEquipNetMsg>()) {
        // Equipment and fashion are taken off with the same request, so only the grid's type tells
        // which sound fits.
        playSound(packType_ == WornFashion ? Sound::AvatarDown : Sound::EquipDown);
    } else if (message->as<ToFashionNetMsg>()) {
        playSound(Sound::AvatarUp);
    } else if (const auto* change = message->as<StoreBagChangeNetMsg>(); change && packType_ == Warehouse) {
        pack_->updatePack2Pack(change->command, change->pack);
    } else if (auto* bag = message->as<PacksackAddSizeNetMsg>(); bag && packType_ == Bag) {
        onExtended(*bag);
    } else if (auto* warehouse = message->as<StorePackAddSizeNetMsg>(); warehouse && packType_ == Warehouse) {
        onExtended(*warehouse);
    }
}

void Packsack::onSorted(const TrimNetMsgCommon& reply) {
    Pack* sorted = reply.pack;
    // The sorted bag is a new object. The details already fetched are parked from the old bag and
    // then taken up by the new one; this must happen before `setPackData` replaces `pack_`.
    pack_->copyDetailToRecycleBin();
    sorted->recoverDetailFromRecycleBin();

    UserData& player = *MainController::userData;
    if (sorted->getPackType() == Bag) {
        // The player's record must point to the same new bag as the grid, or later changes would
        // reach a bag that is no longer shown.
        player.setPacksack(sorted);
    } else if (sorted->getPackType() == FashionBag) {
        player.setFashionPacksack(sorted);
    } else if (sorted->getPackType() == MercenaryBag) {
        player.setMercenaryPacksack(sorted);
        sorted->setPackCdFixTime(static_cast<uint64_t>(engine::Clock::nowSeconds()));
    }
    setPackData(sorted, 0);
    // The warehouse takes no cool-down from the reply. The other bags get the same figure as both
    // remaining time and full length, so the wait starts from its beginning.
    if (sorted->getPackType() != Warehouse) {
        sorted->setPackCoolTime(static_cast<float>(reply.coolTime));
        sorted->setPackCDTime(static_cast<float>(reply.coolTime));
    }
}

void Packsack::onExtended(AddSizeCommon& reply) {
    // Every open grid hears the reply, and several may show one bag.
    if (!reply.grownPacks.insert(pack_.get()).second) {
        return;
    }
    unLockNum(reply.slotCount);
    // The message is optional: without an overlay or the configuration, the bag has still grown.
    if (TopMessage* overlay = TopMessage::existing(); overlay && GlobalConfig::addConfig(itemart::kConfig)) {
        overlay->setInfo(GlobalConfig::getString(itemart::kConfig, "des_text", "17"));
    }
}

}  // namespace velora
