#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "velorasoft/ui/UIListeners.h"

namespace velora {

class VipGiftGetNetMsg;
class VipLvChangeNotify;
class VipMainInfoNetMsg;

/// The first page of the VIP window: the player's level and points, the gift bag of the level with its claim, the
/// next level's picture and the present level's privileges.
class VipMainPage : public MenuController, public ui::ActionListener {
public:
    static VipMainPage* create() { return engine::create<VipMainPage>(); }

    bool init() override;
    void requestData(bool wait = true);
    void fillData(const VipMainInfoNetMsg& info);
    void updateExp(int range, int value) const;
    /// While set, every showing asks the server again.
    void setNeedUpdate(bool needUpdate) { needUpdate_ = needUpdate; }

    void setVisible(bool visible) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* component, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    void onInfo(VipMainInfoNetMsg& info);
    void onClaimed(VipGiftGetNetMsg&);
    void onChanged(VipLvChangeNotify& change);
    std::vector<NormalNetMsg*> askAgainAfterLoss();

    /// Kept after its reply, which the page reads.
    engine::Ref<VipMainInfoNetMsg> mainInfo_;
    bool hasInfo_ = false;
    bool needUpdate_ = false;
    /// A gift whose claim went unanswered has the page asked again while it is open: it shows what the server holds.
    ShownWhileOpen shown_{HeldStore::vip, [this] { return askAgainAfterLoss(); }};
};

}  // namespace velora
