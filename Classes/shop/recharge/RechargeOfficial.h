#pragma once

#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/shop/records/RechargeMessages.h"

namespace vl {
class UIScrollView;
}

namespace velora {

class RechargeOrderWPSdkVL;
class VipLvChangeNotify;
struct VipNotifyData;

/// The cards on sale, on two pages, above the player's VIP standing. A card is paid for in the browser; the server
/// credits it and says so.
class RechargeOfficial : public MenuController, public WaitingListener {
public:
    static RechargeOfficial* create(int preUIID);

    RechargeOfficial();
    ~RechargeOfficial() override;
    bool init() override;
    void setPreUIID(int preUIID) { preUIID_ = preUIID; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void overTimeResult(int) override {}

protected:
    virtual void doPay(const PurchaseCardInfo& card);
    /// Sends a `new` message and waits for its reply for longer than usual.
    void requestPatiently(NormalNetMsg* message, float seconds);

    PurchaseCardInfo selectedCard_;

private:
    vl::UIScrollView* pages() const;
    void initCardlList();
    void initCardItem(const PurchaseCardInfo& card, const ui::NamedComponents& copy) const;
    void onPageChanged(vl::UIScrollView* view);
    void updateVipInfo(const VipNotifyData& vip) const;
    void showVipLevel(int level) const;
    void showVipPoints(uint32_t points, uint32_t needed) const;
    void buy(const vl::UICompoment* button);

    void onCards(PurchaseCardListNetMsg& list);
    void onOrder(RechargeOrderWPSdkVL& order);
    void onCredited(RechargeResultNetMsg&);
    void onVipChanged(VipLvChangeNotify& change);

    std::vector<PurchaseCardInfo> cardList_;
    int preUIID_ = 0;
};

}  // namespace velora
