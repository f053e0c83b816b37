/*
 * Hands each purchase to whatever store function was set and keeps a plain list of transaction ids
 * beside it. The result comes back through the one listener held here.
 */
#include "Classes/shop/recharge/InAppPurchase.h"

#include <algorithm>

#include "platform/engine/base/Log.h"

namespace velora {

CInAppPurchase* CInAppPurchase::instance = nullptr;

CInAppPurchase* CInAppPurchase::getInstance() {
    if (!instance) {
        instance = new CInAppPurchase;  // for the whole run
    }
    return instance;
}

CInAppPurchase::~CInAppPurchase() {
    if (instance == this) {
        instance = nullptr;
    }
}

void CInAppPurchase::movePurchaseCallBack(InAppPurchaseListener* listener) {
    // A listener removes only itself, so one that goes late leaves its successor registered.
    if (listener_ == listener) {
        listener_ = nullptr;
    }
}

void CInAppPurchase::purchase(const char* productId) {
    if (store_) {
        store_(productId ? productId : "");
    } else {
        engine::log("There is no application store to sell %s", productId ? productId : "");
    }
}

void CInAppPurchase::deleteTransactionReceipt(const char* transactionId) {
    // Removes every equal entry; an unknown id changes nothing.
    std::erase(transactionIds_, std::string(transactionId ? transactionId : ""));
}

}  // namespace velora
