/*
 * Turns a button of the item detail into a request, a question, another screen or a call to the
 * popup's button source. onButtonClicked checks the popup and the message once and picks the
 * method; most requests name this object as listener, so their replies come back to onReceived,
 * which plays a sound, updates the popup or closes it. Requests sent without a listener bring
 * nothing back here, so their buttons close the detail at once. The popup is held weakly and may
 * be gone when a reply arrives, which is why the reply paths check it again.
 */
#include "Classes/items/ItemDetaiFuction.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/records/GetNpcDetialNetMsg.h"
#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/mercenaries/equipment/MercenarySmeltMainUI.h"
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/MallMessages.h"
#include "Classes/social/chat/ChatPickers.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/world/GameWorld.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

// Function indexes
constexpr int kBagScreen = 102;
constexpr int kMercenaryScreen = 200;
constexpr int kMercenaryBagPage = 202;
constexpr int kMercenaryItemPage = 204;
constexpr int kManorScreen = 400;
constexpr int kTradeScreen = 1002;
// A goto link that names this menu opens kDungeonScreen instead, so "goto@1100" leads to 1101.
constexpr int kDungeonMenu = 1100;
constexpr int kDungeonScreen = 1101;
constexpr int kStrengthenScreen = 1301;
constexpr int kNpcTradeScreen = 2600;

// These two are compared with the raw response type in onReceived, where a successful reply of
// either kind just closes the detail.
constexpr uint16_t kGemInlaid = 0x2B53;
constexpr uint16_t kGemRemoved = 0x2B55;
// Both ends count as fashion: taking off slot 13 or 17 plays the avatar sound, slot 12 or 18 the
// equipment one.
constexpr int kFirstFashionSlot = 13;
constexpr int kLastFashionSlot = 17;

constexpr TextId kCountWord{TextTable::Menu, 85};
constexpr TextId kOnlyInTown{TextTable::TaskList, 59};
constexpr MarkupTextId kDiscardQuestion{TextTable::Warning, 81};
constexpr TextId kFullyGrown{TextTable::MercenarySmelt, 21};

// Dereferences without a check, so the message must already hold its detail; onButtonClicked makes
// sure of that for the buttons. The reference points into the message and must not outlive it.
const PropItemDetailCommonData& detailOf(const ItemDetailTempNetMsg* message) {
    return *message->getDetailData();
}

// Builds the requests that name an item by its slot and its id, in that order; wearing, taking off
// and fashion differ only in the message type.
template <class Request>
Request* aboutSlot(const ItemDetailTempNetMsg* message) {
    return new Request(static_cast<int16_t>(detailOf(message).pos), detailOf(message).uId);
}

// Storing and taking out carry the same four values, so the template argument alone gives the
// direction of the move.
template <class Request>
Request* warehouseMove(uint64_t keeperId, const ItemDetailTempNetMsg* message, uint16_t count) {
    auto* request = new Request;
    request->setRequestData(keeperId, detailOf(message).uId, detailOf(message).pos, count);
    return request;
}

// Decides whether a discard is confirmed first. Quality 3 and above asks whatever the item is;
// below that, only equipment for part 11 or 12 with a gem in at least one hole does, a hole
// counting as filled when its gemTempId is not zero. A quality 1 piece for part 11 with one gem
// asks, and without gems it goes at once.
bool isWorthAQuestion(const PropItemDetailCommonData& detail) {
    const bool isJewellery =
        detail.itemType == kItemEquipment && (detail.equip.equipPos == 11 || detail.equip.equipPos == 12);
    return detail.quality > 2 || (isJewellery && std::ranges::any_of(detail.equip.holes, &ITEM_HOLE::gemTempId));
}

/// The numbers after a link's kind, as far as they can be read; the rest keep their defaults.
template <size_t Count>
std::array<int, Count> linkNumbers(const std::vector<std::string>& parts, std::array<int, Count> numbers) {
    // Part 0 is the link's kind, so number 0 is read from part 1. Reading stops at the first part
    // that is no number, even if later ones are: "fb@5@x@7" with the defaults 0, 0, -1 gives 5, 0,
    // -1.
    for (size_t index = 0; index < Count && index + 1 < parts.size(); ++index) {
        int number = 0;
        if (!vl::stringToInt(parts[index + 1], number)) {
            break;
        }
        numbers[index] = number;
    }
    return numbers;
}

// Shows the reply's own text, yellow for success and red for failure. Without an existing overlay
// nothing is shown, as none is created for it.
void tell(const ItemUseCommon& reply) {
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setWarning(reply.getWarningText(), reply.succeeded() ? 0xFFFF00 : static_cast<int>(UtilExt::kTextRed),
                            2);
    }
}

}  // namespace

// The popup keeps this object in a strong reference, so the pointer back is weak; a strong one
// would keep both alive for good.
ItemDetaiFuction::ItemDetaiFuction(ItemDetail* popup) : popup_(popup) {}

ItemDetaiFuction::~ItemDetaiFuction() = default;

// What controlId stands for depends on the button: the warehouse keeper for storing and taking
// out, the mercenary for the mercenary buttons. Cases that call close() themselves expect no reply
// here; equipping, discarding and the like leave the detail open until onReceived sees success.
void ItemDetaiFuction::onButtonClicked(tEItemDetaiBtnType type, ItemDetailTempNetMsg* message, uint64_t controlId) {
    lastButton_ = type;
    if (!popup_ || !message || !message->getDetailData()) {
        return;
    }
    switch (type) {
        case kItemBtnUse:
            return use(message);
        case kItemBtnUseAll:
            return useAll(message);
        case kItemBtnEquip:
            return equip(message);
        case kItemBtnSell:
            return bagTradeSellQuery(message);
        case kItemBtnUnequip:
            return unEquip(message);
        case kItemBtnResolve:
            resolve(message);
            return close();
        case kItemBtnDiscard:
            return askToDiscard(message);
        // The button moves the whole stack, since the count passed is all that the detail holds.
        case kItemBtnInStore:
            inStore(controlId, message, detailOf(message).num);
            return close();
        case kItemBtnOutStore:
            outStore(controlId, message, detailOf(message).num);
            return close();
        case kItemBtnWearFashion:
            return fashionEquip(message);
        case kItemBtnShopBuy:
            return shopBuyQuery(message);
        case kItemBtnTryOn:
            return shopTryOn(message);
        case kItemBtnTryOff:
            return shopTryOff(message);
        case kItemBtnMercenaryEquip:
            return equipMercenary(message, controlId);
        case kItemBtnMercenaryUnequip:
            return unequipMercenary(message, controlId);
        // The two buttons differ only in the flag handed to the picker, which is true for
        // kItemBtnChatShow alone. The item is shown before close(), because the picker is found
        // through the popup's parents.
        case kItemBtnChatShowWorn:
        case kItemBtnChatShow:
            chatShowItem(message, type == kItemBtnChatShow);
            return close();
        case kItemBtnNpcBuy:
            return npcTradeSaleQuery(message, "npcsale");
        case kItemBtnNpcBuyBack:
            return npcTradeSaleQuery(message, "npcrebuy");
        case kItemBtnNpcSell:
            return npcTradeSellQuery(message);
        case kItemBtnGuildBuy:
            return LegionShopBuy(message, controlId);
        // What these buttons do is left to whoever opened the detail. Without a source the click
        // has no effect, and the detail stays open.
        case kItemBtnGemInlay:
        case kItemBtnGemRemove:
        case kItemBtnSourcePut:
        case kItemBtnSourceTake:
        case kItemBtnSourceBuy:
        case kItemBtnClaimReward:
        case kItemBtnRewardExtra:
            if (ItemDetailFunctionSource* source = popup_->getButtonSource()) {
                source->btnDidClick(popup_, type, message, this);
            }
            return;
        case kItemBtnExchangePoints:
            return exchangeAllBraveAndPvP(message);
        case kItemBtnOpenBag:
            return openPackBag(message);
        case kItemBtnCityLink:
            // Outside a major city the link is refused with a text and the detail stays; inside
            // one it goes on as any other link.
            if (!MainController::userData->getIsMajorCity()) {
                return popup_ ? popup_->warn(kOnlyInTown) : warn(kOnlyInTown);
            }
            [[fallthrough]];
        case kItemBtnLink:
        case kItemBtnManorLink:
        case kItemBtnTradeLink:
            return textLink(popup_->getLinkString(), {});
        case kItemBtnSmelt:
            return openSmelting(message, controlId);
        case kItemBtnLock:
        case kItemBtnUnlock:
            return MercenaryEquipLockAndUnLock(message, controlId);
        case kItemBtnOpenMercenaryBag:
            return openMercenaryEquipBag(message);
        case kItemBtnStrengthen:
            return openStrengthenUI(message);
        case kItemBtnMercenaryScreen:
            return goTo(kMercenaryScreen, kMercenaryItemPage);
        case kItemBtnChildMenu:
            return openChildMenuFunction();
        case kItemBtnExchangeAll:
            return exchangeAll(message);
        case kItemBtnBraveShop:
            return openBraveShop();
        case kItemBtnNone:
            return;
    }
}

// Gives 0 while there is no hero, so callers can put the result in a message without a check.
uint64_t ItemDetaiFuction::heroId() {
    return User::getInstance() ? User::getInstance()->getUnitId() : 0;
}

const engine::Node* ItemDetaiFuction::askingNode() const {
    return popup_.get();
}

// Naming this object as listener is what brings the reply to onReceived. Use it for actions whose
// detail should stay until the server agrees.
void ItemDetaiFuction::request(NormalNetMsg* message) {
    NewSendHandler::sendNetMsg(message, this, true, true);
}

// No listener is named, so onReceived never sees the reply; the caller has to close the detail
// itself if it should go.
void ItemDetaiFuction::requestUnheard(NormalNetMsg* message) {
    NewSendHandler::sendNetMsg(message, nullptr, true, true);
}

void ItemDetaiFuction::close() {
    if (popup_) {
        popup_->setClosed();
    }
}

void ItemDetaiFuction::show(engine::Node* window) {
    if (!popup_ || !window) {
        return;
    }
    // What the detail's buttons open over it, a count to choose or a question, takes every touch until it is answered:
    // its shade tells the player that the detail, and the bag or store beside which it may stand, wait for it.
    if (!WindowShade::lyingUnder(*window)) {
        WindowShade::layUnder(*window);
    }
    popup_->addComponent(window);
}

// This object is the dialog's listener, and the data travels with the OK action, so whatever the
// answer needs must be in it.
void ItemDetaiFuction::ask(const std::string& question, const std::string& okAction, const std::string& cancelAction,
                           DialogData data) {
    PopUpUI* dialog = PopUpUI::createPopUpUI(okAction, cancelAction, question, this);
    dialog->setOKActionData(std::move(data));
    dialog->createUI();
    show(dialog);
}

// The new screen is opened before the detail is closed.
void ItemDetaiFuction::goTo(int screen, int sub) {
    GotoUI::withMainAndSubIndex(screen, sub);
    close();
}

void ItemDetaiFuction::use(ItemDetailTempNetMsg* message) {
    // Does not go through request(), whose last flag is true: onUsed shows the reply's text
    // itself, for failure as well as success.
    NewSendHandler::sendNetMsg(new ItemUseNetMsg(detailOf(message).uId, heroId(), 0), this, true, false);
}

void ItemDetaiFuction::equip(ItemDetailTempNetMsg* message) {
    request(aboutSlot<ToEquipNetMsg>(message));
}

void ItemDetaiFuction::unEquip(ItemDetailTempNetMsg* message) {
    request(aboutSlot<ToUnEquipNetMsg>(message));
}

void ItemDetaiFuction::fashionEquip(ItemDetailTempNetMsg* message) {
    request(aboutSlot<ToFashionNetMsg>(message));
}

void ItemDetaiFuction::resolve(ItemDetailTempNetMsg* message) {
    // Only the item's id is sent, with no slot or count.
    requestUnheard(new ItemResolveNetMsg(detailOf(message).uId));
}

void ItemDetaiFuction::inStore(uint64_t keeperId, ItemDetailTempNetMsg* message, uint16_t count) {
    requestUnheard(warehouseMove<StorePackTakeInNetMsg>(keeperId, message, count));
}

void ItemDetaiFuction::outStore(uint64_t keeperId, ItemDetailTempNetMsg* message, uint16_t count) {
    requestUnheard(warehouseMove<StorePackTakeOutNetMsg>(keeperId, message, count));
}

void ItemDetaiFuction::askToDiscard(ItemDetailTempNetMsg* message) {
    const PropItemDetailCommonData& detail = detailOf(message);
    // The values are copied out of the message because the answer may come much later, when the
    // message could show something else. The response type goes along so that discard() can tell
    // which bag the item lies in.
    const ItemCoreInfo item{detail.uId, static_cast<int16_t>(detail.pos), detail.num, message->getResponseType()};
    if (!isWorthAQuestion(detail)) {
        discard(&item);
        return;
    }
    // The count is the number followed directly by the count word, and the colour becomes an
    // attribute such as color="FF6AA4EE" for the question's markup.
    const std::string count = vl::stringFormat("{0%d}{1%s}", detail.num, kCountWord.text());
    const GameMarkup color = GameMarkup::format("color=\"{0%s}\"", itemart::qualityColor(detail.quality));
    // The dialog gets its own copy on the heap, as the local item ends with this call.
    ask(formatMarkup(kDiscardQuestion, OutsideText{count}, color, OutsideText{detail.name}), kDiscardAction, "cancel",
        std::make_unique<ItemCoreInfo>(item));
}

void ItemDetaiFuction::discard(const ItemCoreInfo* item) {
    const auto slot = static_cast<uint16_t>(item->pos);
    // A piece from the fashion bag is discarded without a count; anything else names how many of
    // the stack go, here all that the detail showed.
    request(item->responseType == FashionBagItemDetailNet::kResponse
                ? new ItemDiscardNetMsg(slot, item->itemId)
                : new ItemDiscardNetMsg(slot, item->itemId, item->count));
}

void ItemDetaiFuction::chatShowItem(ItemDetailTempNetMsg* message, bool fromBag) {
    // The picker is expected exactly two levels up, as the parent of the popup's parent. Anywhere
    // else the cast gives null and nothing is selected.
    const engine::Node* bag = popup_ ? popup_->getParent() : nullptr;
    if (auto* picker = bag ? dynamic_cast<ChatShow*>(bag->getParent()) : nullptr) {
        picker->selectItem(message->getDetailData(), fromBag);
    }
}

// The item stays in the detail until a successful reply closes it, as with the hero's own
// equipment.
void ItemDetaiFuction::equipMercenary(ItemDetailTempNetMsg* message, uint64_t mercenaryId) {
    request(new MercenaryToEquip(mercenaryId, detailOf(message).uId, detailOf(message).pos));
}

void ItemDetaiFuction::unequipMercenary(ItemDetailTempNetMsg* message, uint64_t mercenaryId) {
    request(new MercenaryUnEquip(mercenaryId, detailOf(message).uId, detailOf(message).pos));
}

void ItemDetaiFuction::MercenaryEquipLockAndUnLock(ItemDetailTempNetMsg* message, uint64_t mercenaryId) {
    // Both the lock and the unlock button send this same request; the state that results is read
    // from the reply in onLockChanged.
    request(new MercenaryItemLockAndUnlockNetMsg(mercenaryId, 0, detailOf(message).uId));
}

void ItemDetaiFuction::openSmelting(ItemDetailTempNetMsg* message, [[maybe_unused]] uint64_t mercenaryId) {
    const PropItemDetailCommonData& detail = detailOf(message);
    if (detail.itemType != kItemMercenaryEquipment) {
        return;
    }
    if (detail.mercenaryEquip && ItemDetail::isFullyGrown(*detail.mercenaryEquip)) {
        warn(kFullyGrown);
    }
    close();
    openWindow(MercenarySmeltMainUI::createUI(message, mercenaryId, popup_->getPackForm()));
}

void ItemDetaiFuction::openPackBag(ItemDetailTempNetMsg*) {
    goTo(kBagScreen, 0);
}

void ItemDetaiFuction::openMercenaryEquipBag(ItemDetailTempNetMsg*) {
    goTo(kMercenaryScreen, kMercenaryBagPage);
}

void ItemDetaiFuction::openStrengthenUI(ItemDetailTempNetMsg* message) {
    // The screen has to be opened first, since the window that selects the item is looked up
    // afterwards. If none exists by then, only the selection is left out.
    goTo(kStrengthenScreen, 0);
    if (StrengthenCommon* window = StrengthenCommon::getInstance()) {
        window->selectEquipItemByPackPos(message->getPos());
    }
}

void ItemDetaiFuction::openChildMenuFunction() {
    // The mounts function opens only while the child menu stands at the role frame; the detail
    // closes either way.
    if (ChildMenuUI* menu = ChildMenuUI::getInstance(); menu && menu->getMainMenuIndex() == ChildMenuUI::kRoleFrame) {
        menu->createFunctionUI(menu->initButton(ChildMenuUI::kMounts));
    }
    close();
}

void ItemDetaiFuction::openBraveShop() {
    // The script is run only if its file is there; without it the button merely closes the detail.
    if (vl::existData("luacode/BraveHallsShopPop.lua")) {
        LuaCodeExecutor::runFunction("BraveHallsShopPop.showMainUIForm");
    }
    close();
}

// Follows a link written as a kind and numbers joined by "@". For example, "goto@200@202" opens
// screen 200 at page 202, and "goto@1301" opens 1301 with -1 as its page. A link of unknown kind,
// or one short of its numbers, does nothing.
void ItemDetaiFuction::textLink(const std::string& link, engine::Point) {
    // Leading spaces would hide the kind from starts_with. For a blank link the search gives npos,
    // which min() turns into the length, so substr yields an empty text instead of throwing.
    const std::string text = link.substr(std::min(link.find_first_not_of(' '), link.size()));
    const std::vector<std::string> parts = vl::stringSplit(text, "@");
    const auto [first, second] = linkNumbers<2>(parts, {0, text.starts_with("goto") ? -1 : 0});

    // At least three parts must follow the kind. They are read anew with -1 as the third default,
    // because the pair above covers only two numbers.
    if (text.starts_with("fb") && parts.size() > 3) {
        const auto [a, b, c] = linkNumbers<3>(parts, {0, 0, -1});
        const DungeonTarget target{static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(c)};
        GotoUI::withMainAndSubIndex(kDungeonScreen, 0, {.dungeon = target});
    } else if (text.starts_with("ld") && first > 0) {
        GotoUI::withMainAndSubIndex(kManorScreen);
    } else if (text.starts_with("my") && first > 0) {
        GotoUI::withMainAndSubIndex(kTradeScreen);
    } else if (text.starts_with("npc") && parts.size() > 2) {
        // The request takes the link's numbers in reverse, so "npc@7@30" passes 30 first and 7
        // second. The reply goes to onReceived, which sends the hero on his way.
        request(new GetNpcDetialNetMsg(second, first));
    } else if (text.starts_with("goto") && first > 0) {
        GotoUI::withMainAndSubIndex(first == kDungeonMenu ? kDungeonScreen : first, second);
    }
}

void ItemDetaiFuction::onReceived(NormalNetMsg* message) {
    // Use replies are taken before the success check below, because onUsed also has to show the
    // text of a failure.
    if (const auto* used = dynamic_cast<ItemUseCommon*>(message)) {
        onUsed(*used);
        return;
    }
    // A failed request leaves the detail open, so the player can choose again.
    if (!message->succeeded()) {
        return;
    }
    switch (message->getResponseType()) {
        case ToEquipNetMsg::kResponse:
        case MercenaryToEquip::kResponse:
            playSound(Sound::EquipUp);
            return close();
        case ToFashionNetMsg::kResponse:
            playSound(Sound::AvatarUp);
            return close();
        case ToUnEquipNetMsg::kResponse: {
            // The slot comes from the reply, not from the popup, which may be gone or show
            // something else by now.
            const int slot = message->as<ToUnEquipNetMsg>()->getSlot();
            playSound(slot >= kFirstFashionSlot && slot <= kLastFashionSlot ? Sound::AvatarDown : Sound::EquipDown);
            return close();
        }
        case MercenaryUnEquip::kResponse:
            playSound(Sound::EquipDown);
            return close();
        // A discard is answered with one of two response types, so both are listed.
        case ItemDiscardNetMsg::kResponse:
        case ItemDiscardNetMsg::kFashionResponse:
        case ShopBuyNetMsg::kResponse:
        case kGemInlaid:
        case kGemRemoved:
            return close();
        case GetNpcDetialNetMsg::kResponse:
            close();
            // The run starts only in a loaded world; otherwise the reply just closes the detail.
            // The trade screen's index goes along with the NPC's place and id.
            if (const auto* npc = message->as<GetNpcDetialNetMsg>(); GameWorld* world = GameWorld::current()) {
                world->AutoRunByPopUp(static_cast<int>(npc->getMapId()), npc->getX(), npc->getY(),
                                      static_cast<int>(npc->getNpcId()), kNpcTradeScreen);
            }
            return;
        case MercenaryItemLockAndUnlockNetMsg::kResponse:
            return onLockChanged(*message->as<MercenaryItemLockAndUnlockNetMsg>());
        default:
            return;
    }
}

// Handles single use and use of all. After using all, the detail closes whatever the result,
// unless the server wants a confirmation, for which it must stay open. After a single use it
// changes only on success.
void ItemDetaiFuction::onUsed(const ItemUseCommon& reply) {
    tell(reply);
    if (reply.getResponseType() == ItemUseAllNetMsg::kResponse) {
        if (reply.getResult() != ItemUseCommon::kNeedsConfirmation) {
            close();
        }
        return;
    }
    PropItemDetailCommonData* detail = popup_ && reply.succeeded() ? popup_->getDetail() : nullptr;
    if (!detail) {
        return;
    }
    // An emptied stack closes the detail; otherwise the shown number is refreshed. The count is
    // only read here, not reduced.
    if (detail->num == 0) {
        close();
        return;
    }
    popup_->updateNum();
    // With powerNow at 65000 and powerAdd at 1000 the sum 66000 is held at 65535, where a plain
    // 16-bit store would leave 464.
    if (detail->itemType == kItemPower) {
        // The bar's figure holds at the most it can show rather than wrap back towards none.
        detail->powerNow = vl::clampTo<uint16_t>(detail->powerNow + detail->powerAdd);
        popup_->updatePower();
    }
}

void ItemDetaiFuction::onLockChanged(const MercenaryItemLockAndUnlockNetMsg& reply) {
    PropItemDetailCommonData* detail = popup_ ? popup_->getDetail() : nullptr;
    // The reply counts only if the popup still shows that very item, matched by its id, and the
    // item has mercenary data.
    if (!detail || !detail->mercenaryEquip || detail->uId != reply.getItemId()) {
        return;
    }
    // The new state is stored before the piece and its buttons are built again, so that they are
    // drawn from it.
    detail->mercenaryEquip->setIsLock(reply.getIsLock());
    popup_->createMercenaryEquip();
    // Each button's type is reset before it is shown again, since locking changes what it offers.
    for (const char* name : {"but3", "but4"}) {
        popup_->resetBtnType(name);
        popup_->visibleBtn(name);
    }
}

}  // namespace velora
