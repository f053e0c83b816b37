#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace engine {
class CharMapLabel;
}

namespace velora {

class FightValueChangeNetMsg;

/// Counts the hero's combat power up or down in the middle of the scene, and removes itself.
class FightValueChangeInfo : public MenuController {
public:
    /// Null if its pictures are missing.
    static FightValueChangeInfo* create(const FightValueChangeNetMsg* message) {
        return engine::initialised(new FightValueChangeInfo, &FightValueChangeInfo::initWith, message);
    }

    void update(float) override;

private:
    bool initWith(const FightValueChangeNetMsg* message);
    void showValue();
    void actionCallBack();
    void finishCallBack() { removeFromParent(true); }
    /// Once a frame: gives way to what the windows and the HUD show, or waits unseen where no place is clear.
    void keepClear();

    /// Holds the parts, and slides in.
    engine::Node* slide_ = nullptr;
    /// How far `keepClear` has moved the parts off their place.
    engine::Point shift_;
    bool held_ = false;
    bool counted_ = false;
    engine::Node* captionSprite_ = nullptr;
    engine::CharMapLabel* digitsLabel_ = nullptr;
    engine::Node* arrowSprite_ = nullptr;
    int64_t beforeValue_ = 0;
    int64_t afterValue_ = 0;
    int64_t shownValue_ = 0;
    bool isRise_ = true;
};

}  // namespace velora
