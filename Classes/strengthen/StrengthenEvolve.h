#pragma once

#include <map>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/strengthen/StrengthenFun.h"
#include "Classes/strengthen/records/RefineMessages.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
class Node;
}

namespace velora {

class ItemShow;

/// The evolve tab: a piece beside the better one that it can become, and the price of that.
class StrengthenEvolve : public StrengthenFun, public ui::ActionListener, public VLMessageListener {
public:
    using StrengthenFun::StrengthenFun;

    void setVisible(bool visible) override;
    void onTouched(vl_uiedit::UEComponent* component) override;
    void onReceived(NormalNetMsg* message) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    /// The tags of the two cells' actions.
    enum Cell : int { kPresentCell = 1, kEvolvedCell = 2 };

    void showItem() override;
    bool checkDataReadyNow();
    ItemShow* showCell(const char* holder, int icon, int quality, Cell which);
    void showFullyEvolved();
    void showBothForms(const StrengEvolveConNetMsg& condition);
    void showCost(const StrengEvolveConNetMsg& condition);
    /// The group of the evolve button. Its tag says what a touch does, and its user data is the price shown or, when
    /// the first material is short, that material's cell.
    engine::Node* buttonGroup() const;

    void warningCost(int state, const void* shown) const;
    void onEvolved();
    void playParticleFlyEffect();
    void playParticleBombEffect();

    /// By the piece's instance id.
    std::map<uint64_t, engine::Ref<StrengEvolveConNetMsg>> conditions_;
    /// The price shown, which the button's group carries.
    StrengCostMaterial cost_;
    uint16_t pendingSlot_ = 0;
};

}  // namespace velora
