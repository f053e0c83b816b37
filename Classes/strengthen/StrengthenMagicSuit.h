#pragma once

#include <map>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/strengthen/records/StarAndMagicMessages.h"

namespace velora {

/// Lists the sets of enchantments, and how much of each the player wears.
class StrengthenMagicSuit : public MenuController {
public:
    static StrengthenMagicSuit* create() { return engine::create<StrengthenMagicSuit>(); }

    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void fillDatas() const;
    static void createSuitItem(const ui::NamedComponents& row, const SuitData& suit);

    std::map<uint32_t, SuitData> suits_;
};

}  // namespace velora
