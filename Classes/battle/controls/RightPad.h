#pragma once

#include <array>
#include <optional>
#include <string>

#include "Classes/player/hero/HeroListeners.h"
#include "platform/engine/scene/Layer.h"
#include "velorasoft/ui/UIListeners.h"

namespace ui {
class ImageButton;
class SimpleAnimat;
}  // namespace ui

namespace velora {

class NotificationNormalAttackSkillUpdated;
class NotificationRoleLvup;
class NotificationSkillLearnInfoUpdated;
class OkButton;
class SkillButton;

/// The fighting half of the HUD: five skill buttons, the attack button and the target button. A layout only says where
/// they go. Touches between and about the buttons shown do not reach the map; elsewhere in its corner they do.
class RightPad : public engine::Layer, public FastChangeListner, public ui::ActionListener, public vl::ITouchListener {
public:
    static constexpr int kSlotCount = 5;

    static RightPad* create() { return engine::create<RightPad>(); }
    bool init() override;

    /// Gives the buttons the hero's present slots.
    bool initFastButton();
    SkillButton* getSkillButton(int index) const;
    OkButton* getOkBtn() const { return okCluster_; }
    OkButton* getHyperNormalBtn() const { return okCluster_; }
    /// The cluster's own button.
    ui::ImageButton* getOkButton() const;
    /// "ok", or the number of a visible skill button.
    engine::Node* getPlayerHelpNode(const std::string& name) const;

    /// Only those of the buttons that have something to use are shown.
    void showSkillButton(bool show);
    /// While the hero lies dead the pad is held back: nothing on it shows, whatever asks it to, a skill set into a
    /// slot, the HUD shown again or a window giving back what it hid, until he rises, when it shows as those last
    /// asked.
    void holdBackWhileDead(bool dead);
    bool isHeldBack() const { return heldBack_; }
    /// What is asked while the pad is held back, it shows once given back.
    void setVisible(bool visible) override;
    void showOkButton(bool show);
    void updateOkBtn(Unit* target, bool show);
    /// Switches the skills that have a rune to that variant, or back. A running cool-down carries over.
    void showSkillRunnes(bool show);
    void fastChanged(Fast* fast, uint8_t index) override;
    void fastNumChanged(int count, uint8_t index);

    /// Whether a touch at that point of the screen is the pad's rather than the map's: inside the smallest rectangle
    /// that holds the buttons shown, grown by a thumb's miss, or anywhere on the pad while the hyper attack may be
    /// used.
    bool guards(engine::Point glPoint) const;
    /// The smallest rectangle, in the pad's space, that holds the buttons shown; none while none shows, as while the
    /// pad is held back.
    std::optional<engine::Rect> buttonsBox() const;
    /// Whether the hyper attack may be used.
    bool useSkillButton() const;
    /// The mark of the drag that fires it.
    void showSlot(bool show);
    /// Sends energy from a point of the map to the orb, which then shows that total.
    void createSoulEnergy(engine::Point point, unsigned value);
    /// Empties the energy that is still on its way.
    void clearEnergy();
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

    void onTouchBegan(vl::UICompoment*, const vl::TouchEvent*) override {}
    void onTouchMoved(vl::UICompoment* source, const vl::TouchEvent* event) override;
    void onTouchEnded(vl::UICompoment* source, const vl::TouchEvent* event) override;

private:
    bool initAllComponentPos();
    void addHyperSlot(engine::Point corner, const engine::Node& area);
    vl::UICompoment* addCatcher(uint16_t width, uint16_t height, int tag);
    void updateHints();
    /// Whether a control of the pad shows: none does while the pad is held back.
    bool shows(const engine::Node* control) const;

    void onLevelUp(NotificationRoleLvup&) { updateHints(); }
    void onLearnInfo(NotificationSkillLearnInfoUpdated&);
    void onNormalAttack(NotificationNormalAttackSkillUpdated&);

    std::array<engine::Point, kSlotCount> slotPositions_;
    OkButton* okCluster_ = nullptr;
    ui::SimpleAnimat* energySink_ = nullptr;
    bool runesShown_ = false;
    bool heldBack_ = false;
    bool shownAsAsked_ = true;
};

}  // namespace velora
