#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/items/records/Pack.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Asks for the goods of an NPC's store: one pack for each tab, the last being what can be bought back.
class NpcPackRequest : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2600;
    static constexpr uint16_t kResponse = 0x2601;

    /// Any other type is an ordinary store.
    enum ShopType : uint8_t { kBraveShop = 5, kPvpShop = 6, kExchangeShop = 7 };

    NpcPackRequest(uint64_t npcId, uint32_t storeKind)
        : NormalNetMsg(kRequest, kResponse), npcId_(npcId), storeKind_(storeKind) {}

    void write(NetPackage* package) override;
    /// Brave money that comes with the reply becomes the player's balance.
    void read(NetPackage* package) override;

    const std::vector<engine::Ref<Pack>>& getPacks() const { return packs_; }
    /// The open store puts a pushed buy-back pack in place of the last.
    std::vector<engine::Ref<Pack>>& getPacks() { return packs_; }
    uint8_t getShopType() const { return shopType_; }

    // Only the brave and PvP shops send these.
    uint32_t getRankIcon() const { return rankIcon_; }
    const std::string& getRankName() const { return rankName_; }
    uint32_t getBraveMoneyIcon() const { return braveMoneyIcon_; }
    uint32_t getBraveMoney() const { return braveMoney_; }

private:
    void readRank(NetPackage* package);

    uint64_t npcId_;
    uint32_t storeKind_;
    std::vector<engine::Ref<Pack>> packs_;
    uint8_t shopType_ = 0;
    uint32_t rankIcon_ = 0;
    std::string rankName_;
    uint32_t braveMoneyIcon_ = 0;
    uint32_t braveMoney_ = 0;
};

/// Replaces the buy-back pack of the open store.
class NpcPackSackChange : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2606;

    NpcPackSackChange() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    Pack* getPack() const { return pack_.get(); }

private:
    engine::Ref<Pack> pack_;
};

}  // namespace velora
