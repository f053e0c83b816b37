#pragma once

#include <cstdint>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/items/Packsack.h"
#include "Classes/items/SortDial.h"

namespace velora {

class BraveCoinChangeNetMsg;
class NpcPackRequest;
class NpcPackSackChange;

/// The panel of an NPC's store: the goods of one tab beside the player's bag, and in the brave and PvP shops the
/// player's rank and brave money. Items are bought and sold from their details.
class NpcTradeUI : public MenuController, public PacksackDelegate, public PacksackCommonDataSource {
public:
    static constexpr int kTag = 3200;
    static constexpr int kStoreCellsPerPage = 20;

    /// The live panel, or null.
    static NpcTradeUI* getInstance();
    static NpcTradeUI* getNpcTradeUI(uint64_t npcId, NpcPackRequest* reply, tEPacksackFrom source, int tab);

    NpcTradeUI();
    ~NpcTradeUI() override;

    using MenuController::init;
    /// Again on each change of tab; the reply is the store's.
    bool init(uint64_t npcId, NpcPackRequest* reply, tEPacksackFrom source, int tab);

    std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) override;
    int maxPageCellNums(Packsack* grid) override;
    using PacksackDelegate::didItemShowTouched;
    void didItemShowTouched(Packsack*, ItemShow*, MenuController* popup) override;

    void updateBraveMoney() const;
    int getBraveMoney() const { return braveMoney_; }
    void setBraveMoney(int money) { braveMoney_ = money; }
    int getBraveMoneyIcon() const { return braveMoneyIcon_; }
    void setBraveMoneyIcon(int icon) { braveMoneyIcon_ = icon; }
    tEPacksackFrom getSource() const { return source_; }
    Packsack* getStoreGrid() const { return storeGrid_.get(); }

    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

private:
    void firstInit(NpcPackRequest* reply);
    void showRank(const NpcPackRequest& reply);
    /// The money beside the bag, under the caption of the money that it is in this kind of store.
    void showPurse() const;
    void showTab();
    /// Each of the goods shows what it costs under its picture, as soon as its detail has come.
    void showPrices() const;
    void onBuyBack(NpcPackSackChange& change);
    void onBraveMoney(BraveCoinChangeNetMsg& change);

    uint64_t npcId_ = 0;
    tEPacksackFrom source_ = kPacksackFromNpcStore;
    int tab_ = 0;
    engine::Ref<NpcPackRequest> reply_;
    engine::Ref<Packsack> bagGrid_;
    engine::Ref<Packsack> storeGrid_;
    SortDial sortDial_;
    int braveMoney_ = 0;
    int braveMoneyIcon_ = 0;
    bool firstInit_ = true;
};

}  // namespace velora
