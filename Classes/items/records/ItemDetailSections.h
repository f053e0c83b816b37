/*
 * Holds the type-dependent and shop-dependent sections of an item's detail as plain values that
 * start at zero or empty. A section with a read method is filled from a package in one pass and
 * then queried, mostly through getters. CM_ITEM and COMPOSE_MATERIAL have no read, so their public
 * fields have to be set directly. The records do not refer to one another, except that a
 * COMPOSE_MATERIAL contains CM_ITEMs.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/shop/ShopTryOnParam.h"

// The parts of an item's detail that depend on its type, or on the shop that offers it.
namespace velora {

// Declaring the class is enough, because this header only passes pointers to it.
class NetPackage;

/// Where an item is offered.
enum ItemSource : uint8_t {
    // The enum is unscoped, so a value converts to the uint8_t shop types below without a cast.
    // The numbers are not those of tEPackBagType: the brave shop is 5 here and 15 there, so
    // neither may be cast to the other.
    kSourceGuildShop = 3,
    kSourceMall = 4,
    kSourceBraveShop = 5,
    kSourcePvpShop = 6,
    kSourceExchangeShop = 7,
};

/// The section of the types that have none of their own.
struct ITEM_PROP {
    uint8_t propKind = 0;
    uint32_t cdTime = 0;
    uint32_t propValue = 0;

    // Overwrites all three fields, so nothing of an earlier read remains.
    void read(NetPackage* package);
};

/// The target or a material of a composition.
struct CM_ITEM {
    uint64_t uId = 0;
    uint32_t tempId = 0;
    uint16_t icon = 0;
    uint8_t quality = 0;
    std::string name;
    uint8_t strengLv = 0;
    bool isBind = false;
    // Both counts are 16 bits wide. A larger number has to be limited before it is assigned, or it
    // wraps: 65536 would be stored as 0.
    uint16_t haveNum = 0;
    uint16_t needNum = 0;
    uint32_t cmValue = 0;
    uint8_t cmKind = 0;
};

/// What a material composes into. The server never sends it.
struct COMPOSE_MATERIAL {
    // The target is held by value and cannot be null, so this flag has to tell a default one from
    // a real one.
    bool hasTarget = false;
    CM_ITEM target;
    // Materials are held by value, so copying the record copies each of them along with its name.
    std::vector<CM_ITEM> equipMaterials;
    std::vector<CM_ITEM> itemMaterials;
    uint32_t composeValue = 0;
    std::string composeText;
    uint8_t composeKind = 0;
    uint16_t composeNum = 0;
    uint32_t money = 0;
};

/// The smelt level of a piece of mercenary equipment, and what the next level brings.
class MercenaryEquipDetail {
public:
    // Replaces every field, including those changed through the setters.
    void read(NetPackage* package);

    uint32_t getCurExp() const { return curExp_; }
    void setCurExp(uint32_t curExp) { curExp_ = curExp; }
    uint32_t getMaxExp() const { return maxExp_; }
    void setMaxExp(uint32_t maxExp) { maxExp_ = maxExp; }
    uint32_t getCurLv() const { return curLv_; }
    void setCurLv(uint32_t curLv) { curLv_ = curLv; }
    uint32_t getCurBattlePower() const { return curBattlePower_; }
    void setCurBattlePower(uint32_t curBattlePower) { curBattlePower_ = curBattlePower; }
    // The reference leads into this object, so a later read or setter changes the text behind it.
    // Copy the string to keep the old text.
    const std::string& getItemEffectContent() const { return itemEffectContent_; }
    // Taken by value and then moved, so a caller that passes a temporary pays for no copy.
    void setItemEffectContent(std::string itemEffectContent) { itemEffectContent_ = std::move(itemEffectContent); }
    const std::string& getItemEffectValue() const { return itemEffectValue_; }
    void setItemEffectValue(std::string itemEffectValue) { itemEffectValue_ = std::move(itemEffectValue); }
    uint32_t getSearchId() const { return searchId_; }
    void setSearchId(uint32_t searchId) { searchId_ = searchId; }
    bool getIsLock() const { return isLock_; }
    void setIsLock(bool isLock) { isLock_ = isLock; }
    // There is no setter for this one, nor for the next battle power and the item type; read is
    // what fills them.
    uint32_t getNextMaxExp() const { return nextMaxExp_; }
    const std::string& getNextItemEffectContent() const { return nextItemEffectContent_; }
    void setNextItemEffectContent(std::string nextItemEffectContent) {
        nextItemEffectContent_ = std::move(nextItemEffectContent);
    }
    const std::string& getNextItemEffectValue() const { return nextItemEffectValue_; }
    void setNextItemEffectValue(std::string nextItemEffectValue) {
        nextItemEffectValue_ = std::move(nextItemEffectValue);
    }
    uint32_t getNextBattlePower() const { return nextBattlePower_; }
    uint32_t getItemType() const { return itemType_; }

private:
    uint32_t curExp_ = 0;
    uint32_t maxExp_ = 0;
    uint32_t curLv_ = 0;
    uint32_t curBattlePower_ = 0;
    std::string itemEffectContent_;
    std::string itemEffectValue_;
    uint32_t searchId_ = 0;
    bool isLock_ = false;
    uint32_t nextMaxExp_ = 0;
    std::string nextItemEffectContent_;
    std::string nextItemEffectValue_;
    uint32_t nextBattlePower_ = 0;
    uint32_t itemType_ = 0;
};

/// An offer of the mall.
class ItemDetailShopParam {
public:
    void read(NetPackage* package);

    /// Before any discount.
    uint32_t getOriginPrice() const { return originPrice_; }
    uint32_t getCurrentPrice() const { return currentPrice_; }
    const std::vector<ShopTryOnParam>& getTryOnParam() const { return tryOnParam_; }

private:
    uint32_t originPrice_ = 0;
    uint32_t currentPrice_ = 0;
    std::vector<ShopTryOnParam> tryOnParam_;
};

/// An offer of the guild shop.
class CorpsShopItemInfo {
public:
    void read(NetPackage* package);

    uint8_t getCostType() const { return costType_; }
    uint32_t getCostPrice() const { return costPrice_; }

private:
    uint8_t costType_ = 0;
    uint32_t costPrice_ = 0;
};

/// An offer of the brave shop or the PvP shop.
class BraveAndPvPItemInfo {
public:
    // The caller supplies the shop type because read does not take it from the package. Two shops
    // share this layout, so the record could not tell them apart by itself.
    explicit BraveAndPvPItemInfo(uint8_t shopType) : shopType_(shopType) {}
    void read(NetPackage* package);

    /// An `ItemSource`.
    uint8_t getShopType() const { return shopType_; }
    // Passed on as the raw byte that was read, not reduced to a bool as isLock_ is above.
    uint8_t getCanBuy() const { return canBuy_; }
    const std::string& getNeedItemName() const { return needItemName_; }
    uint32_t getNeedItemNum() const { return needItemNum_; }
    uint32_t getNeedRankIcon() const { return needRankIcon_; }
    const std::string& getNeedRankName() const { return needRankName_; }
    uint32_t getCostTypeIcon() const { return costTypeIcon_; }
    uint32_t getCostPrice() const { return costPrice_; }

private:
    uint8_t shopType_ = 0;
    uint8_t canBuy_ = 0;
    std::string needItemName_;
    uint32_t needItemNum_ = 0;
    uint32_t needRankIcon_ = 0;
    std::string needRankName_;
    uint32_t costTypeIcon_ = 0;
    uint32_t costPrice_ = 0;
};

/// An offer of the exchange shop.
class ExchangeShopItemInfo {
public:
    void read(NetPackage* package);

    uint8_t getShopType() const { return shopType_; }
    const std::string& getNeedItemName() const { return needItemName_; }
    uint32_t getNeedItemNum() const { return needItemNum_; }
    uint32_t getNeedItemTempId() const { return needItemTempId_; }

private:
    // Nothing changes this later: read leaves it alone and there is no setter, so getShopType
    // returns 7 even before the first read.
    uint8_t shopType_ = kSourceExchangeShop;
    std::string needItemName_;
    uint32_t needItemNum_ = 0;
    uint32_t needItemTempId_ = 0;
};

}  // namespace velora
