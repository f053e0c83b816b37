#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// Points a player whose hero has died to six ways of becoming stronger. It stays open behind what it opens.
class UserRebornUI : public MenuController {
public:
    static UserRebornUI* create() { return engine::create<UserRebornUI>(); }
    bool init() override;

    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
};

}  // namespace velora
