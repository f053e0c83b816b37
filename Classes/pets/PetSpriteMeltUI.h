#pragma once

#include <cstdint>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class PetMeltListMsg;
class PetMeltSelectUI;
struct PetMeltInfo;

/// The pet page on which cards are melted: five slots, the yield and cost of the chosen cards, and the item that
/// melting makes. Cards come by quick select, or from the picker that the empty slots open. The pet-card manager keeps
/// one.
class PetSpriteMeltUI : public MenuController, public ui::ActionListener {
public:
    static constexpr int kSlots = 5;

    static PetSpriteMeltUI* create();
    ~PetSpriteMeltUI() override;

    bool init() override;
    void onEnter() override;
    void childRemoved(ui::VLFormBase* form) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* component, ui::ActionEvent* event) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    /// The product's cell.
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

    void updateItem();
    void showSelectUI(PetMeltListMsg* list, bool refill);
    /// `quick` takes the first cards of the list.
    void updateSeletedUI(bool quick);
    void doMelt();

    const std::vector<PetMeltInfo*>& getSelection() const { return selection_; }
    int getYieldTotal() const { return yieldTotal_; }

private:
    std::vector<PetMeltInfo*> cardsOf(const PetMeltListMsg& list) const;

    bool quickMode_ = false;
    int yieldTotal_ = 0;
    int costTotal_ = 0;
    engine::Weak<PetMeltSelectUI> selectionScreen_;
    engine::Ref<PetMeltListMsg> list_;
    /// Points into `list_`.
    std::vector<PetMeltInfo*> selection_;
};

}  // namespace velora
