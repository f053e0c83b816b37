#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/items/records/EquipAttrbute.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/strengthen/records/StrengRequest.h"

namespace velora {

/// Asks for an item's stars, and the chance and price of the next.
class StrengStarLvUpConNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B63;
    static constexpr uint16_t kResponse = 0x2B64;

    StrengStarLvUpConNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}) {}

    void read(NetPackage* package) override;

    uint8_t getTier() const { return tier_; }
    uint8_t getStar() const { return star_; }
    uint32_t getBaseRate() const { return baseRate_; }
    uint32_t getRateItemType() const { return rateItemType_; }
    uint32_t getRateItemSubtype() const { return rateItemSubtype_; }
    uint8_t getTopTier() const { return topTier_; }
    uint8_t getTopStar() const { return topStar_; }
    const StrengCostMaterial& getCost() const { return cost_; }

private:
    uint8_t tier_ = 0;
    uint8_t star_ = 0;
    uint32_t baseRate_ = 0;      ///< percent
    uint32_t rateItemType_ = 0;  ///< of the items that raise the chance
    uint32_t rateItemSubtype_ = 0;
    uint8_t topTier_ = 0;
    uint8_t topStar_ = 0;
    StrengCostMaterial cost_;
};

/// Tries for the next star.
class StrengStarLvUpEntryNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B65;
    static constexpr uint16_t kResponse = 0x2B66;

    StrengStarLvUpEntryNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId, uint32_t rateItemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}), rateItemId_(rateItemId) {}

    void write(NetPackage* package) override;

    uint32_t getRateItemId() const { return rateItemId_; }

private:
    uint32_t rateItemId_ = 0;  ///< a template, or 0
};

/// Asks for the chance of the next star with an item that raises it.
class StrengStarPropRatioNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B69;
    static constexpr uint16_t kResponse = 0x2B6A;

    StrengStarPropRatioNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId, uint32_t rateItemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}), rateItemId_(rateItemId) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { rate_ = package->popU32(); }

    uint32_t getRateItemId() const { return rateItemId_; }
    uint32_t getRate() const { return rate_; }

private:
    uint32_t rateItemId_ = 0;
    uint32_t rate_ = 0;  ///< percent
};

/// Enchants an item with a magic paper.
class StrengMagicLvUpEntryNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B67;
    static constexpr uint16_t kResponse = 0x2B68;

    StrengMagicLvUpEntryNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId, uint32_t paperId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}), paperId_(paperId) {}

    void write(NetPackage* package) override;

    uint32_t getPaperId() const { return paperId_; }

private:
    uint32_t paperId_ = 0;
};

/// Asks what a magic paper would give an item.
class StrengMagicPreInfoNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B6B;
    static constexpr uint16_t kResponse = 0x2B6C;

    StrengMagicPreInfoNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId, uint32_t paperId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}), paperId_(paperId) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint32_t getPaperId() const { return paperId_; }
    uint32_t getMoney() const { return money_; }
    const std::vector<ITEM_ATRRIBUTE>& getAttributes() const { return attributes_; }

private:
    uint32_t paperId_ = 0;
    uint32_t money_ = 0;
    std::vector<ITEM_ATRRIBUTE> attributes_;
};

/// Asks which magic papers suit an item.
class StrengMagicPaperTypeInfoNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B6D;
    static constexpr uint16_t kResponse = 0x2B6E;

    StrengMagicPaperTypeInfoNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}) {}

    void read(NetPackage* package) override;

    uint32_t getPaperType() const { return paperType_; }
    uint32_t getPaperSubtype() const { return paperSubtype_; }

private:
    uint32_t paperType_ = 0;
    uint32_t paperSubtype_ = 0;
};

/// A set of enchantments that gives a bonus when it is complete.
struct SuitData {
    uint32_t suitId = 0;
    uint32_t currentCount = 0;
    uint32_t requiredCount = 0;
    uint32_t bonusValue = 0;
    std::string name;
    std::string description;

    void read(NetPackage* package);
};

/// Fetches the sets of enchantments.
class StrengMagicSuitNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B6F;
    static constexpr uint16_t kResponse = 0x2B70;

    StrengMagicSuitNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    const std::map<uint32_t, SuitData>& getSuits() const { return suits_; }

private:
    std::map<uint32_t, SuitData> suits_;  ///< by id
};

/// An item that raises the chance of a star, or a magic paper.
struct StrengItemInfo {
    uint32_t templateId = 0;
    uint16_t icon = 0;
    uint8_t quality = 0;
    std::string name;
    std::string description;
    std::vector<ITEM_ATRRIBUTE> attributes;

    void read(NetPackage* package);
};

/// Lists the items that can be used on a piece of equipment.
class StrengMagicItemBagNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B71;
    static constexpr uint16_t kResponse = 0x2B72;

    StrengMagicItemBagNetMsg(uint8_t kind, uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}), kind_(kind) {}

    void write(NetPackage* package) override;
    /// Adds to the items already held, should one message read a second reply.
    void read(NetPackage* package) override { package->appendList<uint32_t>(items_); }

    uint8_t getKind() const { return kind_; }
    const std::vector<StrengItemInfo>& getItems() const { return items_; }

    using ItemInfo = StrengItemInfo;
    enum Kind : uint8_t { kRateItems = 1, kMagicPapers = 2 };

private:
    uint8_t kind_ = 0;
    std::vector<StrengItemInfo> items_;
};

}  // namespace velora
