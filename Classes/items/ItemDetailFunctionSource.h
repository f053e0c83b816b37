#pragma once

#include <cstdint>
#include <string>

namespace ui {
class UEPButton;
}

namespace velora {

class ItemDetailTempNetMsg;
class MenuController;
class NetMsgListener;

/// What a button of the item detail does. Scripts use the numbers.
enum tEItemDetaiBtnType : int32_t {
    kItemBtnNone = 0,
    kItemBtnUse = 1,
    kItemBtnUseAll = 2,
    kItemBtnEquip = 3,
    kItemBtnSell = 4,
    kItemBtnUnequip = 5,
    kItemBtnResolve = 6,
    kItemBtnDiscard = 7,
    kItemBtnInStore = 8,
    kItemBtnOutStore = 9,
    kItemBtnWearFashion = 10,
    kItemBtnShopBuy = 11,
    kItemBtnTryOn = 12,
    kItemBtnTryOff = 13,
    kItemBtnMercenaryEquip = 14,
    kItemBtnMercenaryUnequip = 15,
    kItemBtnChatShowWorn = 16,
    kItemBtnChatShow = 17,
    kItemBtnNpcBuy = 18,
    kItemBtnNpcBuyBack = 19,
    kItemBtnNpcSell = 20,
    kItemBtnGuildBuy = 21,
    kItemBtnGemInlay = 22,   ///< carried out by the source
    kItemBtnGemRemove = 23,  ///< carried out by the source
    kItemBtnExchangePoints = 24,
    kItemBtnOpenBag = 25,
    kItemBtnLink = 26,
    kItemBtnManorLink = 27,
    kItemBtnCityLink = 28,
    kItemBtnSmelt = 29,
    kItemBtnLock = 30,
    kItemBtnUnlock = 31,
    kItemBtnSourcePut = 32,  ///< carried out by the source, like the next two
    kItemBtnSourceTake = 33,
    kItemBtnSourceBuy = 34,
    kItemBtnOpenMercenaryBag = 35,
    kItemBtnTradeLink = 36,
    kItemBtnStrengthen = 37,
    kItemBtnMercenaryScreen = 38,
    kItemBtnChildMenu = 39,
    kItemBtnExchangeAll = 40,
    kItemBtnClaimReward = 41,  ///< carried out by the source, like the next
    kItemBtnRewardExtra = 42,
    kItemBtnBraveShop = 43,
};

/// The screen on which a bag grid stands, which decides the buttons of its items.
enum tEPacksackFrom : int32_t {
    kPacksackFromOwnWindow = 0,
    kPacksackFromChat = 1,
    kPacksackFromNpcStore = 2,
    kPacksackFromNpcBuyBack = 3,
    kPacksackFromNpcTradeBag = 4,
    kPacksackFromBraveShop = 5,
    kPacksackFromPvpShop = 6,
    kPacksackFromMercenaryBag = 7,
    kPacksackFromMercenaryWorn = 8,
    kPacksackFromSmelting = 9,
    kPacksackFromExchangeShop = 10,
};

/// Decides the buttons of an item detail: "but1" to "but5", "but7", "but8" and "aabut2".
class ItemDetailFunctionSource {
public:
    virtual ~ItemDetailFunctionSource() = default;

    /// Asked once for each name.
    virtual tEItemDetaiBtnType bindButton(const std::string& /*name*/, ItemDetailTempNetMsg*) { return kItemBtnNone; }
    /// For captions, after the popup has put on its own.
    virtual void btnWillCreate(tEItemDetaiBtnType, ui::UEPButton*, ItemDetailTempNetMsg*) {}
    /// `listener` closes the popup when it hears of a successful purchase, inlay or removal.
    virtual void btnDidClick(MenuController* /*popup*/, tEItemDetaiBtnType, ItemDetailTempNetMsg*,
                             NetMsgListener* /*listener*/) {}
};

}  // namespace velora
