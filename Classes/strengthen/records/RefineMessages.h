#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/strengthen/records/StrengRequest.h"

namespace velora {

/// Fetches what refining costs, by equipment part and then by the level that is reached.
class StrengRefineCommonInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B40;
    static constexpr uint16_t kResponse = 0x2B41;

    StrengRefineCommonInfoNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    int32_t getMaxRefineLevel() const { return maxRefineLevel_; }

    std::map<uint32_t, std::map<uint16_t, StrengCostMaterial>> costs;

private:
    int32_t maxRefineLevel_ = 0;  ///< the highest that any reply has named
};

/// Fetches an item's attributes at each refine level.
class StrengRefineInfoNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B42;
    static constexpr uint16_t kResponse = 0x2B43;

    StrengRefineInfoNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}) {}

    void read(NetPackage* package) override;

    bool getCanQuickRefine() const { return canQuickRefine_; }
    uint32_t getLevelCap() const { return levelCap_; }
    const std::map<uint32_t, std::map<uint16_t, int32_t>>& getAttributes() const { return attributes_; }

private:
    bool canQuickRefine_ = false;
    uint32_t levelCap_ = 0;                                       ///< how far it may be refined for now
    std::map<uint32_t, std::map<uint16_t, int32_t>> attributes_;  ///< by level, then by kind
};

/// Refines an item by one level.
class StrengRefineEntryNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B44;
    static constexpr uint16_t kResponse = 0x2B45;

    StrengRefineEntryNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}) {}
};

/// Refines an item as far as it will go.
class StrengRefineQuickEntryNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B61;
    static constexpr uint16_t kResponse = 0x2B62;

    StrengRefineQuickEntryNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}) {}
};

/// Asks what an item would evolve into, and at what price.
class StrengEvolveConNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B46;
    static constexpr uint16_t kResponse = 0x2B47;

    StrengEvolveConNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}) {}

    void read(NetPackage* package) override;

    uint32_t getEvolvedTemplateId() const { return evolvedTemplateId_; }
    uint32_t getEvolvedIcon() const { return evolvedIcon_; }
    const std::string& getEvolvedName() const { return evolvedName_; }
    uint8_t getEvolvedQuality() const { return evolvedQuality_; }
    uint16_t getRequiredRefineLevel() const { return requiredRefineLevel_; }
    const StrengCostMaterial& getCost() const { return cost_; }

    /// The result for an item that cannot evolve any further.
    static constexpr uint8_t kFullyEvolved = 15;

    engine::Ref<EquipEvolveDetailNetMsg> detailRequest;  ///< kept here by the evolve panel
    bool fullyEvolved = false;

private:
    uint32_t evolvedTemplateId_ = 0;
    uint32_t evolvedIcon_ = 0;
    std::string evolvedName_;
    uint8_t evolvedQuality_ = 0;
    uint16_t requiredRefineLevel_ = 0;
    StrengCostMaterial cost_;
};

/// Evolves an item.
class StrengEvolveEntryNetMsg : public StrengItemNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B48;
    static constexpr uint16_t kResponse = 0x2B49;

    StrengEvolveEntryNetMsg(uint64_t roleId, uint16_t slot, uint64_t itemId)
        : StrengItemNetMsg(kRequest, kResponse, {roleId, slot, itemId}) {}
};

}  // namespace velora
