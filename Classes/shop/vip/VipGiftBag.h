#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "velorasoft/ui/UIListeners.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

class VipGiftBagNetMsg;
class VipGiftGetNetMsg;

/// Every VIP gift bag, four to a page, with a claim on those that the server allows.
class VipGiftBag : public MenuController, public ui::ActionListener {
public:
    static constexpr int kPerPage = 4;

    static VipGiftBag* create(uint8_t vipLv) { return engine::create<VipGiftBag>(vipLv); }
    VipGiftBag();
    ~VipGiftBag() override;

    using MenuController::init;
    bool init(uint8_t vipLv);
    void requestData(bool wait = true);
    void fillData(const VipGiftBagNetMsg& list);
    void fillListItem(const UnitGift& gift, ui::UEPCanvas* cell);
    void updatePage(engine::Node* node);
    /// Makes the next showing ask for the list again.
    void resetSaveVipLv() { savedVipLv_ = 0; }

    void setVisible(bool visible) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* component, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    void onList(VipGiftBagNetMsg& list);
    void onClaimed(VipGiftGetNetMsg&);
    void onScrolled(vl::UIScrollView* view);
    void onPageButton(ui::UEPToggleButton* button);
    int axis() const;
    std::vector<NormalNetMsg*> askAgainAfterLoss();

    engine::Ref<VipGiftBagNetMsg> listMsg_;
    vl::UIScrollView* scrollView_ = nullptr;
    /// Shows the cells of the pages in view only, each filled again for the gift it comes to show.
    std::unique_ptr<ui::RecycledRows> rows_;
    /// The gifts in the order of the list, and those claimed since it came.
    std::vector<UnitGift> shownGifts_;
    std::set<uint32_t> claimed_;
    uint32_t claiming_ = 0;
    uint8_t savedVipLv_ = 0;
    /// Copies, since a new request replaces the list that the cells were made from.
    std::map<uint32_t, UnitGift> gifts_;
    /// A gift whose claim went unanswered has the gifts asked again while the page is open: it shows what the server
    /// holds.
    ShownWhileOpen shown_{HeldStore::vip, [this] { return askAgainAfterLoss(); }};
};

}  // namespace velora
