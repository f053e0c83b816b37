#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/items/records/EquipAttrbute.h"
#include "Classes/items/records/ItemDetailSections.h"
#include "platform/engine/base/Object.h"

namespace velora {

class PropItemData;

/// The full description of one item. Which sections are filled depends on its type and on where it is offered.
class PropItemDetailCommonData : public engine::Object {
public:
    using ITEM_ATRRIBUTE = velora::ITEM_ATRRIBUTE;
    using EquipAttrbute = velora::EquipAttrbute;
    void read(NetPackage* package);
    void setLocalData(uint16_t slot, uint64_t itemId, uint64_t owner);
    /// For reusing this detail for an item that has changed or moved.
    void updateFromPropItemData(const PropItemData* item);

    uint32_t tempId = 0;
    uint16_t icon = 0;
    uint16_t num = 0;
    std::string name;
    uint16_t needLv = 0;
    uint8_t quality = 0;
    bool flagA = false;  ///< the item cannot be dropped from the grid
    bool hasExtraValue = false;
    uint32_t extraValue = 0;
    uint32_t price = 0;        ///< what a store pays for it
    std::string description;   ///< rich text
    uint32_t actionFlags = 0;  ///< `ItemAction` bits
    uint8_t itemType = 0;      ///< a `tPropItemType`
    uint16_t subType = 0;
    uint16_t powerAdd = 0;  ///< power items: what one use adds to the bar
    uint16_t powerNow = 0;
    uint16_t powerMax = 0;
    uint32_t gemValue = 0;
    std::vector<ITEM_ATRRIBUTE> attrs;
    EquipAttrbute equip;
    ITEM_PROP prop;
    COMPOSE_MATERIAL compose;
    std::unique_ptr<MercenaryEquipDetail> mercenaryEquip;
    std::unique_ptr<ItemDetailShopParam> shopParam;
    std::unique_ptr<CorpsShopItemInfo> corpsShopInfo;
    std::unique_ptr<BraveAndPvPItemInfo> braveAndPvPInfo;
    std::unique_ptr<ExchangeShopItemInfo> exchangeShopInfo;
    uint16_t pos = 0;  ///< from the request, like the two ids
    uint64_t uId = 0;
    uint64_t ownerId = 0;     ///< 0 in the player's own bags
    bool isRecycled = false;  ///< has been through the bags' recycle bin, and may be stale

private:
    void readTypeSection(NetPackage* package);
    void readOffer(NetPackage* package);
};

}  // namespace velora
