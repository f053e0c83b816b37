#pragma once

#include "Classes/battle/panels/BattleTimeShowBase.h"

namespace velora {

/// Over the map of a fortress's defence: the time left, how many fight on either side with the player's own side in
/// yellow, the inspiring of the defenders, and a summoning button that the server may reveal.
class LegionDefenderInfo : public BattleTimeShowBase {
public:
    static constexpr uint8_t kAttackers = 0;
    static constexpr uint8_t kDefenders = 1;

    /// Null if the layout is missing.
    static LegionDefenderInfo* create(int remainingSeconds, int limitSeconds);
    /// The live panel, or null.
    static LegionDefenderInfo* getInstance();
    /// The live panel, or else a new one that is kept until `releaseKept`.
    static LegionDefenderInfo* keep(int remainingSeconds, int limitSeconds);
    static void releaseKept();

    LegionDefenderInfo(int remainingSeconds, int limitSeconds);
    ~LegionDefenderInfo() override;

    std::string getUIXmlName() const override { return "juntuan/ui_yaosai1.gui.xml"; }
    void onEnter() override;
    void onExit() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Writes the number of one side's fighters.
    void refreshNum(uint8_t side, uint32_t value);

private:
    void initButton();

    uint8_t ownSide_ = kAttackers;
};

}  // namespace velora
