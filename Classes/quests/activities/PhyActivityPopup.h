#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class PhyPowerActiveNetMsg;

/// Shows the stamina that an activity has given. Any button closes it, and has the activity window refresh its list.
class PhyActivityPopup : public MenuController {
public:
    static PhyActivityPopup* create(const PhyPowerActiveNetMsg* reply) {
        return engine::create<PhyActivityPopup>(reply);
    }
    bool init(const PhyPowerActiveNetMsg* reply);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void writeTexts(const PhyPowerActiveNetMsg& reply) const;
    static void upGradeAction(ui::UEPGauge* back, ui::UEPGauge* front, ui::UEPLabel* figures,
                              const PhyPowerActiveNetMsg& reply);
};

}  // namespace velora
