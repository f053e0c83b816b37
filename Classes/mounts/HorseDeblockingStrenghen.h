#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/mounts/HorseKit.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UIListeners.h"

namespace velora {

/// The re-roll of a position's unlocked attributes: up to three with their ranges, locks that keep some, and what one
/// re-roll costs. It asks first when a gold attribute would change.
class HorseDeblockingStrenghen : public MenuController, public ui::ActionListener, public ui::UEDecodeListener {
public:
    static HorseDeblockingStrenghen* create();

    ~HorseDeblockingStrenghen() override;
    bool init() override;

    /// The re-roll data has been stored.
    void updateUI();
    /// Locks or frees one slot; a lock more than the attributes allow frees the oldest.
    void lockAtt(int pos);
    void deletaQueueByPos(int pos);
    /// Whether a gold attribute would change.
    bool hasGoldAtt() const;
    const std::vector<uint32_t>& getLocks() const { return locks_; }

    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent*) override {}
    void onDestorySurface(ui::UESurfaceNode* surface) override;

private:
    void reroll();

    std::vector<uint32_t> locks_;
    horsekit::MissingItem missing_;
};

}  // namespace velora
