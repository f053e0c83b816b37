/*
 * Carries a store purchase through a chain of replies. doPay asks the game server for an order,
 * the order's success starts the store's purchase, the listener sends the receipt on, and the
 * reply to that very receipt removes the transaction id. Receipts that come in through
 * TransactionCallBackFun use the same message but leave the pending pair alone, so their replies
 * finish nothing here.
 */
#include "Classes/shop/recharge/RechargeAppStore.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/login/sdk/SdkKind.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/shop/records/RechargeMessages.h"
#include "Classes/shop/records/RechargeOrderMessages.h"
#include "ui/decoder/UESurfaceNode.h"

namespace velora {
namespace {

constexpr float kOrderSeconds = 30;
constexpr float kPurchaseSeconds = 60;
constexpr int kSecondStoreKind = 2;

uint16_t channelId() {
    return PublicConst::getInstance()->getChannelId();
}

}  // namespace

RechargeAppStore* RechargeAppStore::sm_pInstance = nullptr;

RechargeAppStore* RechargeAppStore::create() {
    auto* window = engine::make<RechargeAppStore>();
    window->init();
    sm_pInstance = window;
    return window;
}

bool RechargeAppStore::isStoreClient() {
    const int kind = ThirdSdkMgr::instance()->whichSdk();
    return kind == SdkKind::kAppStore || kind == kSecondStoreKind || channelId() == kAppStoreChannelId;
}

RechargeAppStore::~RechargeAppStore() {
    // A newer window may already have taken the pointer, and then it must stay.
    if (sm_pInstance == this) {
        sm_pInstance = nullptr;
    }
    // A store that answers later must not reach a freed window.
    CInAppPurchase::getInstance()->movePurchaseCallBack(this);
}

bool RechargeAppStore::init() {
    RechargeOfficial::init();
    if (isStoreClient()) {
        CInAppPurchase::getInstance()->checkTransaction();
        CInAppPurchase::getInstance()->setPurchaseCallBack(this);
    }
    return true;
}

void RechargeAppStore::doPay(const PurchaseCardInfo& card) {
    auto* order = new RechargeOrderAPPSTROE(channelId(), card.getPrice(), card.getId());
    TopMessage::getInstance()->setNetWaiting(RechargeOrderAPPSTROE::kResponse, true, this, kOrderSeconds);
    NewSendHandler::sendNetMsg(order, this);
}

RechargeAppStoreNetMsg* RechargeAppStore::RechargeRequest(const std::string& receipt) {
    auto* message = new RechargeAppStoreNetMsg(kReceiptValue, channelId(), receipt);
    NewSendHandler::sendNetMsg(message, this, true, true);
    return message;
}

void RechargeAppStore::onReceived(NormalNetMsg* message) {
    RechargeOfficial::onReceived(message);
    // A refused order stops here and never reaches the store; a refused receipt keeps its
    // transaction id.
    if (!message->succeeded()) {
        return;
    }
    if (dynamic_cast<RechargeOrderAPPSTROE*>(message)) {
        // The wait now looks for the receipt's reply, and its 60 seconds cover both the player's
        // dealings with the store and the server's answer. It is set before the purchase, because
        // a store that answers at once may close it from purchaseListener.
        TopMessage::getInstance()->setNetWaiting(RechargeAppStoreNetMsg::kResponse, true, this, kPurchaseSeconds);
        CInAppPurchase::getInstance()->purchase(selectedCard_.getAppItemId().c_str());
    } else if (message->getResponseType() == RechargeAppStoreNetMsg::kResponse) {
        TopMessage::getInstance()->closeNetWaiting();
        // A reply to a receipt from elsewhere must not finish this purchase, which may yet be refused.
        if (isStoreClient() && message == pendingReceipt_.get()) {
            CInAppPurchase::getInstance()->deleteTransactionReceipt(pendingTransactionId_.c_str());
            pendingReceipt_ = nullptr;
        }
    }
}

void RechargeAppStore::purchaseListener(const char* receipt, const char* transactionId) {
    // Without a receipt there is nothing to send, so only the wait ends.
    if (!receipt || receipt[0] == '\0') {
        TopMessage::getInstance()->closeNetWaiting();
        return;
    }
    pendingTransactionId_ = transactionId ? transactionId : "";
    // Keeping the request itself lets onReceived recognise its reply by identity, not just by
    // type.
    pendingReceipt_ = RechargeRequest(receipt);
}

void RechargeAppStore::setCurrEnable(bool enable) const {
    if (vl::UICompoment* root = getSurface() ? getSurface()->getMainRoot() : nullptr) {
        root->setEnableChildren(enable);
    }
}

void RechargeAppStore::initObserver() {
    Sdk_AppStore::setTransactionCallBack(&TransactionCallBackFun);
    Sdk_AppStore::initTransaction();
}

void RechargeAppStore::finishTransacQueue(const char* transactionId) {
    Sdk_AppStore::finishTransactionQueue(transactionId);
}

void RechargeAppStore::releaseObj() {
    Sdk_AppStore::releaseObj();
}

void TransactionCallBackFun(const char* receipt) {
    // An open window is enabled again and becomes the listener for the reply. Without one the
    // receipt is still sent, with no window to hear the answer.
    if (RechargeAppStore* window = RechargeAppStore::getInstance()) {
        window->setCurrEnable(true);
        window->RechargeRequest(receipt ? receipt : "");
        return;
    }
    NewSendHandler::sendNetMsg(
        new RechargeAppStoreNetMsg(RechargeAppStore::kReceiptValue, channelId(), receipt ? receipt : ""));
}

void LimitCallBack() {
    if (RechargeAppStore* window = RechargeAppStore::getInstance()) {
        window->setCurrEnable(true);
    }
}

}  // namespace velora
