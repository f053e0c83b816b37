#pragma once

#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/mounts/HorseKit.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UIListeners.h"

namespace velora {

/// One sealed position in full: its main attribute, the slots unlocked and still sealed, the next step's gain and
/// cost. It takes the steps, and from the fifth on leads to the re-roll of the unlocked attributes.
class HorseDeblockingDetail : public MenuController, public ui::ActionListener, public ui::UEDecodeListener {
public:
    static HorseDeblockingDetail* create(int position);

    explicit HorseDeblockingDetail(int position) : position_(position) {}
    ~HorseDeblockingDetail() override;
    bool init() override;

    /// The detail has been stored.
    void updateUI();
    /// The picture of a screen position.
    static std::string getAttPicPath(int position);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent*) override {}
    void onDestorySurface(ui::UESurfaceNode* surface) override;

private:
    /// Closes an open re-roll window, and tells whether there was one.
    bool closeReroll();
    void drawSlots(const struct _HORSE_DEBLOCKING_DETAIL& detail);

    int position_;
    horsekit::MissingItem missing_;
};

}  // namespace velora
