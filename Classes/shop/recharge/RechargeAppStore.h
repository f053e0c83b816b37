#pragma once

#include <string>

#include "Classes/shop/recharge/InAppPurchase.h"
#include "Classes/shop/recharge/RechargeOfficial.h"

namespace velora {

class RechargeAppStoreNetMsg;

/// The recharge window of a store client: the game server opens an order for the card, the store sells it, and its
/// receipt goes to the game server, after whose acceptance the store's transaction is finished.
class RechargeAppStore : public RechargeOfficial, public InAppPurchaseListener {
public:
    static constexpr uint32_t kReceiptValue = 800;

    static RechargeAppStore* create();
    /// The window that was made last, while it lives.
    static RechargeAppStore* getInstance() { return sm_pInstance; }
    /// Whether the client sells through the store.
    static bool isStoreClient();

    ~RechargeAppStore() override;
    /// Succeeds even without the layout.
    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void purchaseListener(const char* receipt, const char* transactionId) override;

    /// Sends a receipt to the game server, and gives the request.
    RechargeAppStoreNetMsg* RechargeRequest(const std::string& receipt);
    void setCurrEnable(bool enable) const;

    static void initObserver();
    static void finishTransacQueue(const char* transactionId);
    static void releaseObj();

protected:
    void doPay(const PurchaseCardInfo& card) override;

private:
    static RechargeAppStore* sm_pInstance;

    std::string pendingTransactionId_;
    /// The receipt of that transaction, whose reply alone finishes it.
    engine::Weak<RechargeAppStoreNetMsg> pendingReceipt_;
};

/// The store's transactions that arrive outside a purchase: each receipt goes to the game server.
void TransactionCallBackFun(const char* receipt);
void LimitCallBack();

}  // namespace velora
