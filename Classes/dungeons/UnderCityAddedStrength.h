#pragma once

#include <array>
#include <optional>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class UnderCityPowerFeeNetMsg;

/// The player's stamina: how it recovers, what more of it costs, and two gifts of it. It shows nothing until the server
/// has answered.
class UnderCityAddedStrength : public MenuController {
public:
    enum Mode { kFromDungeons = 1, kOnItsOwn = 2 };

    static UnderCityAddedStrength* create(int mode) { return engine::make<UnderCityAddedStrength>(mode); }
    static void openOver(MenuController& window);

    explicit UnderCityAddedStrength(int mode);
    /// Builds the layout.
    bool init() override;

    /// Lets the bar climb by one point a frame after a purchase.
    void update(float) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

    delegates::CMultiDelegate1<int> eventClose;

private:
    void query();
    void onStamina(const UnderCityPowerFeeNetMsg& reply);
    void updataUI(const UnderCityPowerFeeNetMsg& reply);
    void rushTimer();
    /// Opened from the dungeons, the panel shows no gifts: it ends under what it shows, with no empty band where they
    /// would be, and stays in the middle of the screen.
    void closeUpOverTheGifts();

    int mode_;
    int stamina_ = 0;
    int maximum_ = 0;
    /// Where the bar stands while it climbs.
    std::optional<int> climbing_;
    int secondsToNext_ = 0;
    int secondsToFull_ = 0;
    std::array<std::optional<uint32_t>, 2> giftIds_;
};

}  // namespace velora
