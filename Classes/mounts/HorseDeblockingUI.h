#pragma once

#include <cstdint>
#include <string>

#include "Classes/mounts/HorseStandPage.h"

namespace velora {

/// The numbers by which scripts name the seal screens; each is also its screen's node tag.
enum MountScreen : int32_t {
    kGameUIHorseDeblocking = 155,
    kGameUIHorseDeblockingStrengthen = 156,
};

/// The sealed attributes of the mounts: up to eight positions, each opened by a mount, the totals unlocked so far, and
/// the player on a stand. An open position leads to its detail; a closed one names the mount that it needs.
class HorseDeblockingUI : public HorseStandPage {
public:
    static HorseDeblockingUI* create();

    HorseDeblockingUI();
    bool init() override;

    /// The mount data has been stored: power and figure.
    void initUiData(bool playSound);
    /// The positions and totals have been stored.
    void initHorseDeblockingInfo();
    /// Names the mount that a closed position needs.
    void lockAttWarning(int position);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
};

}  // namespace velora
