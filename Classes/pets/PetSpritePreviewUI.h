#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class PetCardEvoPreviewNetMsg;
class PetCardEvoSListNetMsg;
class PetCardSelectCard;
class PetCardUpSListNetMsg;
struct PetCardDetailInfo;
struct PetCardInfo;
struct PetCardListItem;

/// Feeds other cards to one card (the upgrade type), or evolves it with material cards (the evolve type, in
/// PetSpritePreviewEvolve.cpp): the card, six material slots, the experience gauge and a preview of the result. The
/// altar opens it as its child, and reloads its list when it closes after a change.
class PetSpritePreviewUI : public MenuController {
public:
    enum tEUIType : int { kUpgrade = 0, kEvolve = 1 };
    static constexpr int kSlots = 6;

    /// The screen shows a copy of `detail`.
    static PetSpritePreviewUI* create(PetCardDetailInfo* detail, tEUIType type, PetCardListItem* listCard);
    ~PetSpritePreviewUI() override;

    bool init(PetCardDetailInfo* detail, tEUIType type, PetCardListItem* listCard);
    void childRemoved(ui::VLFormBase* form) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* component, ui::ActionEvent* event) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;

    void reset(PetCardDetailInfo* detail, bool animate);
    void fillPreViewInfo(NormalNetMsg* reply);
    void upGradeAction(PetCardDetailInfo* detail);
    void UEPGaugeActionCb();
    void autoRemoveUpAnima(float);
    bool hasHighQualityCard() const;
    void sendUpgradeMessage();
    void quickSelect();
    void gotoSelectUI(NormalNetMsg* list, bool refill);
    void secondConfirm();
    void canvasSetString(vl_uiedit::UEComponent* component, const std::string& markup);

    bool isComplete() const { return complete_; }
    bool isIdle() const { return idle_; }
    const std::vector<PetCardInfo*>& getSelected() const { return selected_; }

private:
    bool isUpgrade() const { return type_ == kUpgrade; }
    bool isEvolve() const { return type_ == kEvolve; }
    void onSlotTouch();
    void onQuickSelectTouch();
    void onEvolveTouch();
    /// For the slot loops: both the button and the view of slot `slot` (from 1), or false.
    bool slotParts(int slot, ui::UEPButton*& button, ui::UEPFileNode*& view) const;
    void showSlot(int slot, PetCardInfo* card) const;
    void showUpgradeButton(bool chosen) const;
    void showEvolveButton(bool chosen) const;
    void onResult(NormalNetMsg* reply);
    void showEvolveSuccess();
    void warnNoEvolving() const;

    bool complete_ = false;
    bool quickPending_ = false;
    bool idle_ = true;
    uint32_t pendingLevelGain_ = 0;
    tEUIType type_ = kUpgrade;
    engine::Weak<ui::UESurfaceNode> levelUpPanel_;
    engine::Weak<ui::UESurfaceNode> successPanel_;
    std::unique_ptr<PetCardDetailInfo> detail_;
    /// Kept for scripts only and never read here: the altar may replace its list meanwhile.
    PetCardListItem* listCard_ = nullptr;
    engine::Weak<PetCardSelectCard> selectionScreen_;
    /// Point into the kept material list.
    std::vector<PetCardInfo*> selected_;
    engine::Ref<PetCardUpSListNetMsg> upgradeMaterials_;
    engine::Ref<PetCardEvoSListNetMsg> evolveMaterials_;
    /// The last upgrade or evolve reply, whose detail is shown.
    engine::Ref<NormalNetMsg> lastResult_;
    engine::Ref<PetCardEvoPreviewNetMsg> evolvePreview_;
};

}  // namespace velora
