#pragma once

#include "Classes/units/Unit.h"
#include "platform/engine/input/TouchDelegate.h"

namespace velora {

class TouchWheelListener;

/// Takes the touches that nothing else wants, and passes them to the joystick or as taps to the world. A tap on the
/// open map is reported as one on this unit.
class MapTouchUnit : public Unit, public engine::TouchDelegate {
public:
    static MapTouchUnit* getInstance();

    void onEnter() override;
    void onExit() override;

    void setWheelListener(TouchWheelListener* wheel);
    /// The last touch, in map pixels.
    engine::Point getTouchPoint() const { return touchPoint_; }
    /// Marks a point of the map as tapped.
    void setTouchEffect(engine::Point point);

    bool claims(const engine::Touch& touch) const override;
    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    bool isWheelActive() const;
    /// Makes the joystick let go.
    void releaseWheel();

private:
    MapTouchUnit();
    Unit* findTouchedUnit() const;
    Unit* findTouchedUnit(engine::Point at) const;

    engine::Point touchPoint_;
    engine::Weak<TouchWheelListener> wheelListener_;
};

}  // namespace velora
