#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/shop/records/VipMessages.h"

namespace vl {
class UIScrollView;
}

namespace velora {

/// The privileges of every VIP level, an entry every ten drawn frames, ending at the player's own level.
class VipPrivilege : public MenuController {
public:
    static constexpr int kFramesPerEntry = 10;

    static VipPrivilege* create() { return engine::create<VipPrivilege>(); }

    bool init() override;
    void requestData();
    void fillData(VipPrivilegeDescNetMsg* reply);
    void createVipItem(ui::UEPFileNode* entry, const VipPrivilegeDescNetMsg::Privilege& privilege) const;

    /// Builds while it is drawn, so that another tab halts the building.
    void visit() override;
    void setVisible(bool visible) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string&, vl::UICompoment*) override {}

    int getShownCount() const { return shownCount_; }
    bool isBuilding() const { return frameCount_ >= 0; }

private:
    void buildNext();
    void finish();

    int shownCount_ = 0;
    /// -1 while no list is being built.
    int frameCount_ = -1;
    engine::Ref<VipPrivilegeDescNetMsg> descMsg_;
    engine::Weak<ui::UEPFileNode> template_;
    engine::Weak<engine::Node> focusItem_;
    engine::Point nextPos_;
    uint8_t myVipLv_ = 0;
    vl::UIScrollView* scrollView_ = nullptr;
};

}  // namespace velora
