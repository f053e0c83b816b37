#pragma once

#include <cstdint>
#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

class HorsePreviewInfoNetMsg;
class HorseUpgradeInfoNetMsg;
class RoleShow;

/// The current mount beside the one it advances into. In advance mode it lists the materials with what the bag holds
/// and advances; in preview mode it only compares the selected mount with its next form.
class HorseUpgrade : public MenuController, public ItemDetailFunctionSource, public ui::UEDecodeListener {
public:
    /// Null if the layout is missing.
    static HorseUpgrade* create(bool advanceMode);

    HorseUpgrade();
    ~HorseUpgrade() override;
    virtual bool init(bool advanceMode);

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent*) override {}
    void onDestorySurface(ui::UESurfaceNode* surface) override;

    void updateUIFromData(HorseUpgradeInfoNetMsg* reply);
    void updatePreviewUIFromData(HorsePreviewInfoNetMsg* reply);
    /// The new form moves to the middle, flashes, and returns to the place of the old one. Nothing starts it.
    void playSuccessAnim();
    void horse2PlayEffect();
    void horse2MoveFinish();

    bool isBusy() const { return busy_; }

private:
    /// Both sides, as the advance and preview replies share them.
    void drawSides(const class HorseAdvanceSidesNetMsg& reply, bool addToCurrent);
    void drawMaterials(const HorseUpgradeInfoNetMsg& reply);
    void showMaterial(int slot);
    engine::Node* standOf(const std::string& box) const;
    void replaceDisplay(engine::Ref<RoleShow>& display, const std::string& box, uint32_t avatarId, uint32_t effectId);

    uint32_t currentSkinId_ = 0;
    engine::Ref<RoleShow> current_;
    engine::Ref<RoleShow> target_;
    engine::Point targetHome_;
    bool successShown_ = false;
    bool busy_ = false;
    struct Material {
        uint32_t itemId = 0;
        uint32_t iconId = 0;
        uint8_t quality = 0;
    };
    Material missing_;
    bool hasMissing_ = false;
    bool dataChanged_ = false;
    uint32_t slotItems_[3] = {};
};

/// Shown over the advance screen when an advance has succeeded: the new mount alone. Its button asks for the next
/// advance, which the advance screen hears.
class UpgradeFinish : public MenuController {
public:
    static UpgradeFinish* create(int avatarId, int effectId);

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// The confirmation, which also asks for the mount's new figures: the close button of the layout is the training
    /// window's, hidden here.
    std::vector<std::string> closeControls() const override;

    int getHorseAnimId() const { return avatarId_; }
    void setHorseAnimId(int avatarId) { avatarId_ = avatarId; }
    int getHorseEffectId() const { return effectId_; }
    void setHorseEffectId(int effectId) { effectId_ = effectId; }

private:
    int avatarId_ = 0;
    int effectId_ = 0;
};

}  // namespace velora
