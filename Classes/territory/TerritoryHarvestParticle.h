#pragma once

#include <string>

#include "velorasoft/graphics/node/VLNode.h"

namespace velora {

/// A burst of a plot's produce out of the point touched last.
class TerritoryHarvestParticle : public vl::VLNode {
public:
    static TerritoryHarvestParticle* create(int type, int count) {
        return engine::make<TerritoryHarvestParticle>(type, count);
    }
    TerritoryHarvestParticle(int type, int count);

    /// One of the three pictures of that plot's produce, at random.
    static std::string getPath(int type);
};

}  // namespace velora
