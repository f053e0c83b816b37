#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/LegionShopMessages.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/player/records/UserDataListeners.h"

namespace velora {

/// The guild's workshop: eight offers on cards, renewed when a countdown runs out or when the player asks, which turns
/// the cards over. A card opens the item's detail, whose button buys it.
class LegionShopUI : public MenuController, public UserUpdateListener, public ItemDetailFunctionSource {
public:
    static constexpr int kCards = 8;

    /// `npcId` is 0 when the shop is opened from elsewhere than its NPC.
    static LegionShopUI* create(uint64_t npcId);

    /// The offers on the cards. A reply that comes during a turn is drawn only at the half turn.
    const std::vector<LegionShopItem>* getShownItems() const;
    float getRemaining() const { return remaining_; }
    bool isRefreshing() const { return refreshing_; }

    void updateMoney(int32_t money) override;
    void updateDiamond(int32_t diamond) override;
    void updateContribution(int contribution);

    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    tEItemDetaiBtnType bindButton(const std::string& name, ItemDetailTempNetMsg* detail) override;
    void btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* detail) override;

private:
    bool init(uint64_t npcId);
    void initShopUI();
    void initItemUI();
    void onList(LegionShopListNetMsg& list);
    void onBought(LegionShopBuyNetMsg& reply);
    void resetData(LegionShopListNetMsg* list);
    void updateItemData(int slot);
    void createItem(engine::Node* card, const LegionShopItem* item);
    void requestItemList(uint8_t kind);
    void reFreshCard(bool back);
    void reFreshStart();
    void reFreshEnd();
    void seleteNormalItem(int slot);
    engine::Node* card(int slot) const;

    uint64_t npcId_ = 0;
    /// The reply on the cards, and the last that came. Both are kept until the cards change.
    engine::Ref<LegionShopListNetMsg> shown_;
    engine::Ref<LegionShopListNetMsg> heldList_;
    float remaining_ = 0;
    bool refreshing_ = false;
    uint16_t turnCount_ = 0;
};

}  // namespace velora
