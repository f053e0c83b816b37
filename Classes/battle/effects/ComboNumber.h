#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace engine {
class CharMapLabel;
class Sprite;
}  // namespace engine

namespace velora {

/// The HUD's count of hits in a row. It pops with each, and ends after a pause that shortens as the count grows.
class ComboNumber : public MenuController {
public:
    static ComboNumber* createComboNumber() { return engine::make<ComboNumber>(); }
    ComboNumber();

    void hit();
    int getCount() const { return count_; }
    void update(float dt) override;

private:
    enum class Phase : uint8_t { Idle, Growing, Settling, Holding, Fading };

    void animate(float dt);
    void setNum();
    void setShown(bool shown);
    void fadeTo(float alpha);

    engine::CharMapLabel* label_;
    /// The small digits: laid out with the big ones, and never shown.
    engine::CharMapLabel* smallLabel_;
    engine::Sprite* hitPicture_;
    int count_ = 0;
    float timeLeft_ = 0;
    Phase phase_ = Phase::Idle;
    float holdTime_ = 0;
    float scale_ = 0;
    float alpha_ = 0;
};

}  // namespace velora
