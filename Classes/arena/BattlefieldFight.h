#pragma once

#include <array>
#include <cstdint>

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {

/// The battlefield's panel: the count-down of the ready phase, then the time left of the fight and the progress of
/// both camps against the rule.
class BattlefieldFight : public MenuController {
public:
    static constexpr uint8_t kReady = 1;
    static constexpr uint8_t kFighting = 2;

    static BattlefieldFight* create() { return engine::create<BattlefieldFight>(); }
    /// The live panel, or null.
    static BattlefieldFight* getInstance();
    /// The live panel, or else a new one that is kept until `releaseKept`.
    static BattlefieldFight* keep();
    static void releaseKept();

    BattlefieldFight();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    void resetShow();
    /// The fight is decided: the time shown stands until the next fight's start is pushed.
    void stopClock() { secondsLeft_ = 0; }
    int getCurrentStatusLeftSecs() const { return vl::clampTo<int>(secondsLeft_); }
    bool isReady() const { return status_ == kReady; }
    bool isFight() const { return status_ == kFighting; }
    void showFightInfo() {}

private:
    void updateTimeInfo(float seconds);
    void updateProgressInfo(uint8_t campIndex);
    /// The index of a camp in the tables; false for a camp that is neither.
    static bool campIndex(uint8_t camp, uint8_t& index);

    uint8_t status_ = 0;
    float secondsLeft_ = 0;
    uint8_t ownCamp_ = 0;
    std::array<uint16_t, 2> progress_{};
    uint16_t rule_ = 0;
    int shownSecond_ = 0;
};

}  // namespace velora
