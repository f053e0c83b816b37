#pragma once

#include <string>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// A banner for a goal reached: up to four stars and a line of text. It pops in near the top, sweeps a light across,
/// stays three seconds, fades and closes itself.
class PvpAchieve : public MenuController {
public:
    /// `lit` of the `shown` stars are lit. Null without the layout.
    static PvpAchieve* creat(int lit, int shown, const std::string& text);
    ~PvpAchieve() override;

    bool initWith(int lit, int shown, const std::string& text);
    /// Stands clear of the HUD once the HUD beside it is known.
    void onEnter() override;

private:
    void showStarPos(int lit, int shown);
    void actionCallBack1();
    void actionCallBack2() { setClosed(); }
};

}  // namespace velora
