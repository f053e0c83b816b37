#pragma once

#include "platform/engine/base/Geometry.h"

namespace velora {

/// A window that leaves the HUD in view beside what it draws, and gives a tap there on one of the HUD's controls to
/// that control, as an NPC's words at the bottom of the screen give the world map's button its tap. What looks for what
/// lies over a control of the HUD, such as a replay's tap, asks it too.
class GivesWayToTheHud {
public:
    /// Whether a new touch at that GL point goes to the HUD's control there, should one lie there.
    virtual bool givesWayAt(engine::Point point) const = 0;

protected:
    ~GivesWayToTheHud() = default;
};

}  // namespace velora
