#pragma once

#include "velorasoft/graphics/node/VLNode.h"

namespace engine {
class Label;
}

namespace velora {

/// The time left for a robbery, over the game scene. It turns red for the last minute, and hides at zero.
class TradeMapInfo : public vl::VLNode {
public:
    static TradeMapInfo* createTradeMapInfo(int seconds) { return engine::make<TradeMapInfo>(seconds); }
    explicit TradeMapInfo(int seconds);

    void update(float seconds) override;

private:
    void updateLabel() const;

    float time_;
    engine::Label* label_;
};

}  // namespace velora
