#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace engine {
class Sprite;
}

namespace velora {

/// Two arrows above the middle of the screen: one blinks, and one points from the hero to a place on the map. There is
/// one for the whole run, which each game scene takes over.
class GameWayArrow : public MenuController {
public:
    static GameWayArrow* GetInstance();
    static GameWayArrow* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float) override { PointToAngle(); }

    /// Shows them until the hero arrives or, if `timed`, for that long at most. A target in map pixels with a
    /// coordinate of 0 stands for the one before. The time of an earlier call still runs out.
    void setArrows(engine::Point target, bool timed, float seconds);
    /// In two seconds.
    void setArrowsHide();
    /// Hides them at once.
    void slowCameraBack();

private:
    void goBack();
    void PointToAngle();
    void hideAfter(float seconds);
    engine::Sprite* addArrow(const char* picture, float offset);

    engine::Sprite* flashing_ = nullptr;
    engine::Sprite* pointing_ = nullptr;
    engine::Point target_;
    int blinks_ = 0;
    bool active_ = false;
};

}  // namespace velora
