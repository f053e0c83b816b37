/*
 * Decodes the server's replies about refining and evolving into the fields that the getters
 * return. Fields are popped one after another, so the reads must keep the order of the wire. Lists
 * come as a count followed by their entries.
 */
#include "Classes/strengthen/records/RefineMessages.h"

namespace velora {

void StrengRefineCommonInfoNetMsg::read(NetPackage* package) {
    costs.clear();
    for (auto left = package->popCount<uint32_t>(); left > 0; --left) {
        const uint16_t level = package->popU16();
        const uint32_t part = package->popU32();
        StrengCostMaterial cost;
        // This field precedes the money and items that cost.read() pops, so it is taken here
        // first.
        cost.extra = package->popU32();
        cost.read(package);
        // A part and level named twice in one reply keep the first cost.
        costs[part].try_emplace(level, std::move(cost));
        maxRefineLevel_ = std::max<int32_t>(maxRefineLevel_, level);
    }
}

void StrengRefineInfoNetMsg::read(NetPackage* package) {
    canQuickRefine_ = package->popAnByte() != 0;
    levelCap_ = package->popU32();
    attributes_.clear();
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        const uint32_t level = package->popU32();
        std::map<uint16_t, int32_t> values;
        for (auto pairs = package->popCount<uint16_t>(); pairs > 0; --pairs) {
            const uint16_t kind = package->popU16();
            values.try_emplace(kind, package->popI32());
        }
        attributes_.try_emplace(level, std::move(values));
    }
}

void StrengEvolveConNetMsg::read(NetPackage* package) {
    evolvedTemplateId_ = package->popU32();
    evolvedIcon_ = package->popU32();
    evolvedName_ = package->popString();
    evolvedQuality_ = package->popAnByte();
    requiredRefineLevel_ = package->popU16();
    cost_.read(package);
}

}  // namespace velora
