#pragma once

#include "platform/engine/base/Geometry.h"

namespace velora {

/// A window that leaves the HUD in view beside what it draws, and gives a tap there on one of the HUD's controls to
/// that control, as an NPC's words at the bottom of the screen give the world map's button its tap; a battle map's
/// panel drawn over the HUD is asked first, as it is while no window shows. What looks for what lies over a control of
/// the HUD or of such a panel, such as a replay's tap, asks it too.
class GivesWayToTheHud {
public:
    /// Whether a new touch at that GL point goes to the HUD's control there, should one lie there.
    virtual bool givesWayAt(engine::Point point) const = 0;

protected:
    ~GivesWayToTheHud() = default;
};

}  // namespace velora
