#pragma once

#include "Classes/units/kinds/Player.h"

namespace velora {

/// A player that is simulated on the device: it is told where to go and finds its own way.
class SinglePlayer : public Player {
public:
    static SinglePlayer* initSinglePlayer() { return engine::create<SinglePlayer>(); }

    /// The walk starts with the next tick, and replaces any other.
    void autoMoveTo(engine::Point point, int speed);
    void actProcess() override;

private:
    void doAutoMove(engine::Point target);

    engine::Point autoMoveTarget_;  ///< (0, 0) is none
};

}  // namespace velora
