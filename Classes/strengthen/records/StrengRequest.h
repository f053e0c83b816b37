#pragma once

#include <cstdint>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Names one piece of equipment on the wire.
struct StrengRequestComPart {
    uint64_t roleId = 0;  ///< the player's, or the unique id of the mercenary who wears it
    uint16_t slot = 0;
    uint64_t itemId = 0;

    void write(NetPackage* package) const;
};

/// The base of the requests about one piece of equipment.
class StrengItemNetMsg : public NormalNetMsg {
public:
    void write(NetPackage* package) override { item_.write(package); }

    const StrengRequestComPart& getItem() const { return item_; }

protected:
    StrengItemNetMsg(uint16_t request, uint16_t response, StrengRequestComPart item)
        : NormalNetMsg(request, response), item_(item) {}

private:
    StrengRequestComPart item_;
};

/// The price of one step of strengthening.
struct StrengCostMaterial {
    struct CostItem {
        uint32_t templateId = 0;
        uint32_t icon = 0;
        uint32_t count = 0;
        uint32_t quality = 0;
    };

    uint32_t money = 0;
    uint32_t extra = 0;  ///< sent with the refine costs only, and not used
    std::vector<CostItem> items;

    /// Appends to the items.
    void read(NetPackage* package);
};

}  // namespace velora
