#pragma once

#include <cstdint>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/ItemDetailFunctionSource.h"

namespace ui {
class UEPToggleButton;
}
namespace vl_uiedit {
class UEComponent;
}

namespace velora {

class NpcPackRequest;

/// An NPC's store: tabs over the panel of goods and the player's bag. Every reply holds all the tabs' packs.
class NpcTrade : public MenuController {
public:
    /// The reply is always null in the game; the store asks for its goods itself.
    static NpcTrade* create(uint64_t npcId, NpcPackRequest* reply, tEPacksackFrom source);

    /// Asks for the store again unless the tab is the one shown.
    void switchLabel(int tab);
    int getCurrentTab() const { return currentTab_; }

    void appearDone(UIAppear*) override {}
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void initUI();
    /// The brave, PvP and exchange shops buy nothing from the player, so they have nothing to sell back.
    bool buysBack() const;
    /// The pack that a tab shows.
    int packOf(const vl_uiedit::UEComponent& tab) const;
    /// The tab buttons, from left to right.
    std::vector<ui::UEPToggleButton*> tabs() const;
    /// Hides the tabs of packs that the store does not have and closes the row up over the hidden ones.
    void closeUpTabs();
    /// Checks the tab of the pack shown, and no other.
    void checkShownTab() const;

    uint64_t npcId_ = 0;
    tEPacksackFrom source_ = kPacksackFromNpcStore;
    /// None is chosen yet, so that the first tab asks.
    int currentTab_ = 100;
    engine::Ref<NpcPackRequest> reply_;
};

}  // namespace velora
