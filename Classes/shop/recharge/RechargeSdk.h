#pragma once

#include "Classes/shop/recharge/RechargeOfficial.h"

namespace velora {

class PaySdkData;

/// The recharge window of a client from a channel: the server opens an order on the channel for the card, and the
/// channel's SDK takes the payment.
class RechargeSdk : public RechargeOfficial {
public:
    static RechargeSdk* create();

    RechargeSdk();
    ~RechargeSdk() override;
    /// Succeeds even without the layout, as the channel windows always have.
    bool init() override;
    void onReceived(NormalNetMsg* message) override;

protected:
    void doPay(const PurchaseCardInfo& card) override;
};

}  // namespace velora
