#pragma once

#include <string>

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextLinkListener.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/items/TradeNumInput.h"
#include "Classes/items/records/ItemDetailMessages.h"

namespace velora {

class DialogData;
class ItemDetail;
class ItemUseCommon;
class MercenaryItemLockAndUnlockNetMsg;
class PropItemDetailCommonData;

/// What a discard needs to know of its item.
struct ItemCoreInfo {
    uint64_t itemId = 0;
    int16_t pos = 0;
    uint16_t count = 0;
    /// That of the item's detail, which tells the bags apart.
    uint32_t responseType = 0;
};

/// Carries out the buttons of one item detail, which owns it. Every message given to it must hold its detail.
class ItemDetaiFuction : public engine::Object,
                         public NetMsgListener,
                         public VLMessageListener,
                         public TradeNumInputListener,
                         public TextLinkListener,
                         public ui::UECompTouchListener,
                         public vl::IMEListener {
public:
    explicit ItemDetaiFuction(ItemDetail* popup);
    ~ItemDetaiFuction() override;

    void onButtonClicked(tEItemDetaiBtnType type, ItemDetailTempNetMsg* message, uint64_t controlId);

    // The bags
    void use(ItemDetailTempNetMsg* message);
    void useAll(ItemDetailTempNetMsg* message);
    void equip(ItemDetailTempNetMsg* message);
    void unEquip(ItemDetailTempNetMsg* message);
    void fashionEquip(ItemDetailTempNetMsg* message);
    void resolve(ItemDetailTempNetMsg* message);
    void discard(const ItemCoreInfo* item);
    void inStore(uint64_t keeperId, ItemDetailTempNetMsg* message, uint16_t count);
    void outStore(uint64_t keeperId, ItemDetailTempNetMsg* message, uint16_t count);
    void chatShowItem(ItemDetailTempNetMsg* message, bool fromBag);

    // Mercenaries
    void equipMercenary(ItemDetailTempNetMsg* message, uint64_t mercenaryId);
    void unequipMercenary(ItemDetailTempNetMsg* message, uint64_t mercenaryId);
    void MercenaryEquipLockAndUnLock(ItemDetailTempNetMsg* message, uint64_t mercenaryId);

    // Other screens
    void openPackBag(ItemDetailTempNetMsg*);
    void openMercenaryEquipBag(ItemDetailTempNetMsg*);
    void openStrengthenUI(ItemDetailTempNetMsg* message);
    void textLink(const std::string& link, engine::Point) override;

    // Buying and selling: ItemDetailTrade.cpp

    /// The one question before any purchase: the item in its quality's colour, how many, and the price with its
    /// currency's icon, such as "Buy Elixir for ◆20?".
    static std::string purchaseQuestion(const PropItemDetailCommonData& detail, int64_t count,
                                        const GameMarkup& currencyIcon, uint32_t price);
    /// The question before a sale to an NPC, as the purchase's: how many, the item and the gold they bring, such as
    /// "Sell 5 × Elixir for ◎20?".
    static std::string saleQuestion(const PropItemDetailCommonData& detail, int count);
    void shopBuyQuery(ItemDetailTempNetMsg* message);
    void shopBuy(ItemDetailTempNetMsg* message);
    void shopTryOn(ItemDetailTempNetMsg* message);
    void shopTryOff(ItemDetailTempNetMsg* message);
    void LegionShopBuy(ItemDetailTempNetMsg* message, uint64_t id);
    void npcTradeSaleQuery(ItemDetailTempNetMsg* message, const std::string& okAction);
    void npcTradebuyItem(ItemDetailTempNetMsg* message, uint64_t goodsId);
    void npcExchangebuyItem(ItemDetailTempNetMsg* message, uint64_t goodsId, uint16_t count);
    void bagTradeSellQuery(ItemDetailTempNetMsg* message);
    void npcTradeSellQuery(ItemDetailTempNetMsg* message);
    void npcTradeSellItem(ItemDetailTempNetMsg*, uint64_t itemId, uint64_t npcId, uint16_t count);
    void exchangeAll(ItemDetailTempNetMsg* message);
    void exchangeAllBraveAndPvP(ItemDetailTempNetMsg* message);
    void getInputNum(int number, int mode) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

    // The panels for a quantity: ItemDetailQuantity.cpp
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* touched) override;
    void attachWithIME(vl::UICompoment*) override {}
    void detachWithIME(vl::UICompoment* field) override;

    void onReceived(NormalNetMsg* message) override;
    /// The detail that owns it: the server's refusal of what a button asked goes with the detail.
    const engine::Node* askingNode() const override;

private:
    static constexpr const char* kUsePanel = "wupin/ui_shiyong.gui.xml";
    static constexpr const char* kExchangePanel = "duihuan/ui_duihuan.gui.xml";
    static constexpr const char* kDiscardAction = "diouqi";

    static uint64_t heroId();
    /// With the spinner and the text of a failure.
    void request(NormalNetMsg* message);
    static void requestUnheard(NormalNetMsg* message);
    void close();
    /// Shows a window, which may be null, over the popup.
    void show(engine::Node* window);
    void ask(const std::string& question, const std::string& okAction, const std::string& cancelAction,
             DialogData data);
    void goTo(int screen, int sub);

    void askToDiscard(ItemDetailTempNetMsg* message);
    void openSmelting(ItemDetailTempNetMsg* message, uint64_t mercenaryId);
    void openChildMenuFunction();
    void openBraveShop();
    void openQuantityPanel(const char* layout, ItemDetailTempNetMsg* message, uint32_t maximum, int mostDigits);
    void exchange(int count);
    void onUsed(const ItemUseCommon& reply);
    void onLockChanged(const MercenaryItemLockAndUnlockNetMsg& reply);

    engine::Weak<ItemDetail> popup_;
    /// The item of the last sale or quantity panel.
    engine::Ref<ItemDetailTempNetMsg> current_;
    int quantity_ = 0;
    int maximum_ = 0;
    tEItemDetaiBtnType lastButton_ = kItemBtnNone;
};

}  // namespace velora
