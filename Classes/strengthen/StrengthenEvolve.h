#pragma once

#include <map>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/strengthen/StrengthenFun.h"
#include "Classes/strengthen/records/RefineMessages.h"
#include "velorasoft/ui/UIListeners.h"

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
    /// What the button does.
    enum class State { Ready, LevelTooLow, LacksFirstMaterial, LacksMaterial };
    /// The tags of the two cells' actions.
    enum Cell : int { kPresentCell = 1, kEvolvedCell = 2 };

    void showItem() override;
    bool checkDataReadyNow();
    ItemShow* showCell(const char* holder, int icon, int quality, Cell which);
    void showFullyEvolved();
    void showBothForms(const StrengEvolveConNetMsg& condition);
    void showCost(const StrengEvolveConNetMsg& condition);

    void warningCost() const;
    void onEvolved();
    void playParticleFlyEffect();
    void playParticleBombEffect();

    /// By the piece's instance id.
    std::map<uint64_t, engine::Ref<StrengEvolveConNetMsg>> conditions_;
    State state_ = State::Ready;
    uint32_t price_ = 0;
    uint16_t pendingSlot_ = 0;
};

}  // namespace velora
