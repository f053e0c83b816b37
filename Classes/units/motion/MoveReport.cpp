/*
 * Notes what has changed in a unit since its last report; a flag once set stays so until flush
 * clears it.
 */
#include "Classes/units/motion/MoveReport.h"

#include <utility>

namespace velora {
namespace {

constexpr float kReportInterval = 0.5f;

}  // namespace

void MoveReport::note(engine::Point newPosition, int16_t newDirection, int8_t newState, int16_t newSpeed) {
    if (position == engine::Point()) {
        position = newPosition;
    }
    // A change that comes too early keeps the old position, so a later call still finds the
    // difference.
    if (newPosition != position && age > kReportInterval) {
        position = newPosition;
        positionChanged = true;
    }
    directionChanged |= std::exchange(direction, newDirection) != newDirection;
    stateChanged |= std::exchange(state, newState) != newState;
    speed = newSpeed;
}

}  // namespace velora
