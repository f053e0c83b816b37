#pragma once

#include "ui/controls/UIComponent.h"

namespace engine {
class ParticleEmitter;
}

namespace velora {

/// A glow that sets off away from its target, curves round to it, reports its arrival once and then fades and goes.
class Parabola : public vl::VLNode {
public:
    /// The listener is watched and the action kept; either may be null. Autoreleased: its parent keeps it. One that
    /// kept itself until its end would never go if its parent went first, since its flight stops with the parent.
    static Parabola* create(engine::Point start, engine::Point target, ui::ActionListener* listener,
                            ui::Action* action) {
        return engine::make<Parabola>(start, target, listener, action);
    }

    Parabola(engine::Point start, engine::Point target, ui::ActionListener* listener, ui::Action* action);

    /// Changes the number that the action carries.
    void setCurrentPoint(unsigned value);
    engine::Point getTarget() const { return target_; }
    engine::Point getCurrent() const;
    /// The direction from one point to another, in degrees.
    static float getFinalDegree(int x0, int y0, int x1, int y1);

    void update(float seconds) override;

private:
    float degreeToTarget() const;
    bool hasArrived() const;
    void start();
    void turnTowards(float degree);
    void move();
    void moveActionEnd();
    void moveEnd();
    void deletePartical() { removeFromParent(); }

    engine::Weak<ui::ActionListener> listener_;
    engine::Ref<ui::Action> action_;
    engine::ParticleEmitter* particle_;
    engine::Point target_;
    float heading_ = 0;  ///< from -180 to 180 degrees
    float step_ = 64;
    float stepTime_ = 0.1f;
};

}  // namespace velora
