#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velora {

/// Hears how a purchase in the application store ended.
class InAppPurchaseListener {
public:
    virtual ~InAppPurchaseListener() = default;
    /// An empty receipt is a purchase that failed or was cancelled.
    virtual void purchaseListener(const char* receipt, const char* transactionId) = 0;
};

/// The application store's purchases. This platform has no such store: unless a host's store layer takes them, nothing
/// is bought and no answer comes, and the operations keep only what they are given.
class CInAppPurchase {
public:
    /// Made on first use, and never null.
    static CInAppPurchase* getInstance();

    virtual ~CInAppPurchase();

    /// Asks the store to hand over the transactions that it has not finished.
    void checkTransaction() {}
    void setPurchaseCallBack(InAppPurchaseListener* listener) { listener_ = listener; }
    void movePurchaseCallBack(InAppPurchaseListener* listener);
    InAppPurchaseListener* getPurchaseCallBack() const { return listener_; }
    /// The listener hears once how it ended, where a store exists.
    void purchase(const char* productId);
    /// A platform's store layer, which takes each purchase and answers it once, on the GL thread, through the listener.
    void setStore(std::function<void(const std::string& productId)> store) { store_ = std::move(store); }
    /// Once the game server has taken its receipt.
    void deleteTransactionReceipt(const char* transactionId);
    void addRransactionID(const char* transactionId) { transactionIds_.emplace_back(transactionId); }
    const std::vector<std::string>& getTransactionIds() const { return transactionIds_; }

private:
    CInAppPurchase() = default;

    static CInAppPurchase* instance;
    InAppPurchaseListener* listener_ = nullptr;
    std::vector<std::string> transactionIds_;
    std::function<void(const std::string&)> store_;
};

}  // namespace velora
