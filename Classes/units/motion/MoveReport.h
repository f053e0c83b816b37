#pragma once

#include <cstdint>

#include "platform/engine/base/Geometry.h"

namespace velora {

/// What the server last heard of a unit that this client steers, and what has changed since.
struct MoveReport {
    enum State : int8_t { kTurn = 0, kMoving = 1, kStanding = 2 };

    /// A new position counts only when the last report of moving is older than half a second, and the first one counts
    /// as reported. A new speed alone is never worth a report.
    void note(engine::Point newPosition, int16_t newDirection, int8_t newState, int16_t newSpeed);

    /// Calls `send(state)` for a turn at once, and then for the present state if that is `due`.
    template <class Send>
    void flush(bool due, Send&& send) {
        if (directionChanged) {
            send(kTurn);
            directionChanged = false;
        }
        if (due) {
            send(state);
            if (state == kMoving) {
                age = 0;
            }
            positionChanged = stateChanged = false;
        }
    }

    engine::Point position;
    int16_t direction = 0;
    int8_t state = kTurn;
    int16_t speed = 0;
    float age = 0;  ///< seconds since the last report of moving

    bool positionChanged = false;
    bool directionChanged = false;
    bool stateChanged = false;
};

}  // namespace velora
