#pragma once

#include "Classes/shop/recharge/RechargeOfficial.h"

namespace velora {

/// The one way into recharging, which picks the window that suits the client's channel.
class RechargeNode {
public:
    virtual ~RechargeNode() = default;
    virtual bool init() { return true; }

    /// `preUIID` is the screen that asks, or 0. Null when there is no window to show.
    static RechargeOfficial* create(int preUIID);
    /// Whether payment goes through the App Store, which has layouts of its own.
    static bool isStoreBuild();
};

}  // namespace velora
