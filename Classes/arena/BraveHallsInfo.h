#pragma once

#include "Classes/battle/panels/BattleTimeShowBase.h"

namespace velora {

/// The time left of a duel in the arena or the brave halls, which also starts the big count-down before the fight.
class BraveHallsInfo : public BattleTimeShowBase {
public:
    /// Autoreleased; null if the layout is missing.
    static BraveHallsInfo* create(int seconds, int lowLimit);
    /// The live panel, or null.
    static BraveHallsInfo* getInstance();
    /// The live panel, or else a new one that is kept until `releaseKept`. On an arena map a new one hides its time
    /// until the fight begins.
    static BraveHallsInfo* keep(uint8_t mapType, int seconds, int lowLimit);
    static void releaseKept();

    BraveHallsInfo(int seconds, int lowLimit);

    /// Asks the server how long is left.
    void reqBraveHallsCountDown();

    /// Counts down while the link to the server stands. A lost link ends the duel on the server as the fight stood, so
    /// the clock stops there too, until the next fight's clock starts it again.
    void update(float seconds) override;
    void onEnter() override;
    void onExit() override;
    void onReceived(NormalNetMsg* message) override;
};

}  // namespace velora
