#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/ui/UIListeners.h"

namespace velora {

class FirstRechargeAwardMsg;
class FirstRechargeUINetMsg;

/// The package that a first recharge earns, with a button to recharge or, afterwards, to claim it.
class FirstRechargeUI : public MenuController, public ui::ActionListener {
public:
    static FirstRechargeUI* create() { return engine::create<FirstRechargeUI>(); }
    FirstRechargeUI();
    bool init() override;

    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void onReceived(NormalNetMsg* message) override;
    void itemAction(ui::UIComponent* cell, ui::ActionEvent*) override;

private:
    void refreshContent(FirstRechargeUINetMsg& content);
    void onClaimed(FirstRechargeAwardMsg&);
};

}  // namespace velora
