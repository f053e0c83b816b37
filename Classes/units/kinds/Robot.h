#pragma once

#include "Classes/units/kinds/Player.h"

namespace velora {

/// A copy of a player that the server drives. It has plain labels, and snaps to the point of a final stop.
class Robot : public Player {
public:
    static Robot* initRobot() { return engine::create<Robot>(); }

    void setShowName(bool show) override;

protected:
    bool shouldActProcess(const ActPack& pack) override;

private:
    /// Puts the label at `top` and gives the top of what is above the head then.
    float showLabel(int tag, const std::string& text, uint32_t color, bool visible, float top);
};

}  // namespace velora
