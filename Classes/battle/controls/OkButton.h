#pragma once

#include <optional>
#include <vector>

#include "Classes/app/Session.h"
#include "ui/controls/UIComponent.h"

namespace engine {
class Sprite;
}

namespace ui {
class ImageButton;
class SimpleAnimat;
}  // namespace ui

namespace velora {

class NotificationShowUnderCityGrade;
class Unit;

/// One of the slots around the attack button, of which a drag must cross two.
struct TouchRect {
    engine::Rect rect;
    bool touched = false;
};

/// The pad's big button. One face tells what a press does to the target; the other, which major cities lack, is the
/// normal attack with the orb of soul energy. When the orb is full, a drag around it fires the hyper attack.
class OkButton : public ui::UIComponent {
public:
    enum Status : uint8_t { kIdle = 0, kAttack = 1, kTalk = 2, kInspect = 3, kGather = 4 };
    enum SkillMode { kSkillFace = 0, kFlipToSkillFace = 1, kOkFace = 3, kFlipOkFace = 4 };

    /// The `Status` that any button set last.
    static inline LoginValue<uint8_t, LoginStore::okButtonStatus, kIdle> sm_uButtonStatus;
    static inline LoginValue<uint8_t, LoginStore::okButtonSkill> sm_SkillButtonStatus;

    /// Null if a face's picture is missing.
    static OkButton* create(int width, int height);

    using UIComponent::UIComponent;
    bool init() override;
    void update(float seconds) override;

    ui::ImageButton* getOkBtn() const { return okButton_; }
    /// Null in a major city.
    ui::ImageButton* getSkillBtn() const { return skillButton_; }

    /// Chooses the face for a target, which may be null. Without `show` it only hides the icon.
    void updateContent(Unit* target, bool show);
    void updateSkillContent(bool show);
    /// Gives the status's picture.
    void switchButtonById(uint8_t status, std::string& picture);
    /// All normal attacks look alike.
    void switchSkillButtonById(uint16_t id) { sm_SkillButtonStatus = static_cast<uint8_t>(id); }
    void changeSkillMode(int mode);

    /// The orb moves towards the value frame by frame, unless it is to jump.
    void updateEnergyBall(unsigned value, bool jump);
    void initEnergy();
    float getShownEnergy() const { return shownEnergy_; }
    /// Whether the hyper attack may be used.
    bool canUseSS() const;
    /// Whether the full orb flashes.
    bool isShowSkillBtn() const;

    /// Lays the slots out, once, in an area that hangs from a world point.
    void setHyperSlotPosition(engine::Point point, engine::Size size);
    void SlotMoved(engine::Point worldPoint);
    void useHyperSkill();
    /// Forgets which slots were crossed.
    void resetMe();
    bool isInsideWheelCircle(engine::Point point) const;

    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
    void onTouchCancelled(const vl::TouchEvent* event) override { onTouchEnded(event); }

private:
    bool initSkillFace();
    bool initOkFace();
    void initOrb(engine::Node* face);
    /// Puts a face's button into a holder of its own.
    engine::Node* addFace(ui::ImageButton* button);
    ui::ImageButton* shownButton() const;
    static std::optional<Status> statusFor(const Unit* target);

    void showFill(bool body, bool surface);
    void placeFill(float share);
    void showReady(bool ready);
    /// Celebrates the full orb.
    void ShowSkillBtnEnd();
    void onNotificated(NotificationShowUnderCityGrade&);

    ui::ImageButton* okButton_ = nullptr;
    engine::Node* okHolder_ = nullptr;
    std::vector<engine::Sprite*> okIcons_;

    ui::ImageButton* skillButton_ = nullptr;
    engine::Node* skillHolder_ = nullptr;
    engine::Sprite* skillIcon_ = nullptr;
    engine::Sprite* light_ = nullptr;
    engine::Size orbSize_;
    ui::SimpleAnimat* fillBody_ = nullptr;
    ui::SimpleAnimat* fillSurface_ = nullptr;
    ui::SimpleAnimat* fullFlash_ = nullptr;
    ui::SimpleAnimat* guideFinger_ = nullptr;

    float shownEnergy_ = 0;
    float targetEnergy_ = 0;
    std::vector<TouchRect> slots_;
};

}  // namespace velora
