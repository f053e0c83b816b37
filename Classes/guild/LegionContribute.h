#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/LegionInfoMessages.h"

namespace velora {

class LegionInfo;
class VipLvChangeNotify;

/// Gives the guild gold or diamonds a limited number of times a day, or leads to a higher VIP level when none is left.
/// It shows itself once the first figures have come, and has the information panel ask again on closing if anything
/// changed.
class LegionContribute : public MenuController {
public:
    static LegionContribute* create(LegionInfo* panel);

    void initUIWithData(const LegionContributeData& data);
    void doContribute(uint8_t kind);

    void setClosed() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

private:
    bool init(LegionInfo* panel);
    void onInfo(LegionContributeInfoNetMsg& reply);
    void onContributed(LegionContributeNetMsg&);
    void refresh();

    LegionContributeData data_;
    engine::Weak<LegionInfo> infoPanel_;
    bool changed_ = false;
    bool built_ = false;
};

}  // namespace velora
