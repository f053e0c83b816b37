#pragma once

#include <cstdint>
#include <map>

#include "Classes/net/NetMsgListener.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class StrengGemCompConfigNetMsg;
class StrengRefineCommonInfoNetMsg;
class StrengRefineInfoNetMsg;
struct StrengCostMaterial;

/// Keeps the server's tables for strengthening until the player logs out. It keeps the requests themselves, which
/// their replies fill in place; one that has had no reply is sent again when it is next asked for.
class StrengthenCache : public NetMsgListener {
public:
    /// Asks for the gem recipes when it makes the cache.
    static StrengthenCache* getInstance();
    static void purge();

    void onReceived(NormalNetMsg*) override {}

    void requestGemCompConfig();
    /// `force` replaces the table, so pointers to its costs must not be kept.
    void requestRefineCostConfig(bool showWait, bool force);
    void requestRefineAttrInfo(uint64_t ownerId, uint16_t slot, uint64_t itemId);
    void clearRefineAttrInfo();
    /// Forgets the items' attributes, and fetches the costs again if the hero has outgrown them.
    void autoResetRefineCostAndAttrInfo();

    // All null until they have been requested.
    StrengGemCompConfigNetMsg* getGemCompConfig() const { return gemRecipes_; }
    StrengRefineCommonInfoNetMsg* getRefineCostNetMsg() const { return refineCosts_; }
    StrengRefineInfoNetMsg* getRefineInfo(uint64_t itemId) const;

    /// What it costs to reach a level; null if the table does not say.
    const StrengCostMaterial* getRefineCostMaterial(uint32_t part, uint16_t level) const;
    /// Adds the costs of the levels from `fromLevel`, which must be in the table, to just below `toLevel`. The items
    /// of later levels come first.
    void getRefineCostMaterial(StrengCostMaterial* sum, uint32_t part, uint16_t fromLevel, uint16_t toLevel) const;

private:
    engine::Ref<StrengGemCompConfigNetMsg> gemRecipes_;
    engine::Ref<StrengRefineCommonInfoNetMsg> refineCosts_;
    std::map<uint64_t, engine::Ref<StrengRefineInfoNetMsg>> refineInfos_;
};

}  // namespace velora
