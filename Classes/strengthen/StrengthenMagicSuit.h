#pragma once

#include <memory>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/strengthen/records/StarAndMagicMessages.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// Lists the sets of enchantments, and how much of each the player wears.
class StrengthenMagicSuit : public MenuController {
public:
    static StrengthenMagicSuit* create() { return engine::create<StrengthenMagicSuit>(); }
    StrengthenMagicSuit();
    ~StrengthenMagicSuit() override;

    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void fillDatas();
    static void createSuitItem(const ui::NamedComponents& row, const SuitData& suit);

    /// In ascending id order, as the reply has them.
    std::vector<SuitData> suits_;
    /// Only the suits in view have a row, so that a full frame of them builds a screen of rows.
    std::unique_ptr<ui::RecycledRows> rows_;
};

}  // namespace velora
