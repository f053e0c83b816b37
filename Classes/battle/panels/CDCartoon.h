#pragma once

#include "ui/controls/UIComponent.h"

namespace engine {
class CharMapLabel;
class ProgressTimer;
}  // namespace engine

namespace velora {

/// A count-down dial: the seconds, in a ring that empties in twelve steps. It removes itself at 0.
class CDCartoon : public ui::UIComponent {
public:
    static CDCartoon* node(int seconds) { return engine::make<CDCartoon>(seconds); }
    explicit CDCartoon(int seconds);

    void start() { scheduleUpdate(); }
    void update(float seconds) override;

private:
    const float total_;
    float remaining_;
    float blinkTimer_ = 0;
    bool blinkPhase_ = true;
    engine::ProgressTimer* ring_;
    engine::CharMapLabel* digits_;
};

}  // namespace velora
