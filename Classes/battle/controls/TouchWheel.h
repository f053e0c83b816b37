#pragma once

#include "Classes/units/UnitListeners.h"
#include "ui/controls/UIComponent.h"

namespace velora {

class NotificationShowMainMenuUI;

/// The joystick. There is one for the whole run, which each HUD adds in turn. Its touches come from the map's touch
/// marker, in GL coordinates.
class TouchWheel : public ui::UIComponent, public TouchWheelListener {
public:
    static constexpr int kNoDirection = 4;

    static TouchWheel* getInstance();

    /// Steers the hero, and tells whether the touch is the wheel's.
    bool onWheelActive(int8_t phase, const engine::Point& point, bool flag) override;
    /// Moves only the knob.
    bool activeWheelDontMove(int8_t phase, const engine::Point& point);
    void activeWheelBtnMoveTo(engine::Point point, float seconds);
    void activeAfterLongTap(float);
    bool isActive() const override { return active_; }
    /// Lets go, and stops the hero.
    void setMoveStop(bool cancelAutoRun) override;
    /// Lets go, and leaves the hero alone.
    void reset();

    engine::Point getOriginPoint() const { return origin_; }
    /// Puts the wheel in the lower left corner of the screen as it is now.
    void placeOnScreen();
    bool isInsideWheelCircle(engine::Point point) const;
    /// The quadrant of an offset from the origin, counted anticlockwise from the upper right.
    static int getDirection_4(engine::Point offset);
    engine::Node* getPlayerHelpNode(const std::string&) const { return base_; }

    bool takesTouch(const vl::TouchEvent&) const override { return false; }
    bool testCacheTouchEnded(const vl::TouchEvent&) override { return true; }
    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;

private:
    explicit TouchWheel(engine::Size size);

    /// To the nearest ten degrees.
    int getTouchAngle(engine::Point offset);
    void updateWheelBtn(int8_t phase, engine::Point point);
    void updateWheelBtnPosition(int8_t phase, engine::Point point);
    void updateWheelBtnDirection(int8_t phase, engine::Point point);
    static void moveDirection(int direction, bool moving, int degrees, bool cancelAutoRun);
    void resetMe();
    void fadeIn();
    void fadeOut();
    void onNotificated(NotificationShowMainMenuUI& menu);

    engine::Node* base_;
    engine::Node* knob_;
    engine::Point origin_;
    float radius_;
    bool active_ = false;
    int direction_ = kNoDirection;
    float angle_ = 0;  ///< radians
    int degrees_ = 0;
};

}  // namespace velora
