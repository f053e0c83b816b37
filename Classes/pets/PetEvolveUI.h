#pragma once

#include <memory>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/pets/records/PetCardRecords.h"

namespace velora {

class ItemShow;
class PetCardEvoPreviewNetMsg;

/// Evolves one card with items: the card before and after, the values after, and what it costs. Success shows the new
/// card for three seconds and closes the window; the altar, its opener, then reloads its list.
class PetEvolveUI : public MenuController, public ui::ActionListener {
public:
    static constexpr int kCostSlots = 3;

    /// The window shows a copy of `detail`.
    static PetEvolveUI* create(PetCardDetailInfo* detail, PetCardListItem* listCard);
    ~PetEvolveUI() override;

    bool init(PetCardDetailInfo* detail, PetCardListItem* listCard);
    void childRemoved(ui::VLFormBase* form) override { MenuController::childRemoved(form); }
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    /// A cost's cell.
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

    void reset(PetCardDetailInfo* detail, bool);
    void fillPreViewInfo(NormalNetMsg* reply);
    void updateCostList(const std::vector<PetEvolveCostInfo>& costs);
    void showGetPetUI();
    void autoRemoveUpAnima(float);
    void canvasSetString(vl_uiedit::UEComponent* component, const std::string& markup);

    bool isComplete() const { return complete_; }
    const PetCardInfo& getBefore() const { return before_; }
    const PetCardInfo& getAfter() const { return after_; }

private:
    bool complete_ = false;
    PetCardInfo before_;
    PetCardInfo after_;
    std::vector<engine::Weak<ItemShow>> costViews_;
    engine::Weak<ui::UESurfaceNode> successPanel_;
    std::unique_ptr<PetCardDetailInfo> detail_;
    /// Kept for scripts only and never read here: the altar may replace its list meanwhile.
    PetCardListItem* listCard_ = nullptr;
    engine::Ref<PetCardEvoPreviewNetMsg> evolvePreview_;
};

}  // namespace velora
