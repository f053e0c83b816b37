#pragma once

#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "platform/engine/services/NotificationCenter.h"

namespace velora {

/// A banner for a goal reached: up to four stars and a line of text. It pops in near the top, sweeps a light across,
/// stays three seconds, fades and closes itself.
class PvpAchieve : public MenuController {
public:
    /// `lit` of the `shown` stars are lit. Null without the layout.
    static PvpAchieve* creat(int lit, int shown, const std::string& text);
    ~PvpAchieve() override;

    bool initWith(int lit, int shown, const std::string& text);
    /// Stands clear of the HUD once the HUD beside it is known, and again whenever the screen takes a new size.
    void onEnter() override;
    void onExit() override;

private:
    /// From its own place at the screen's size now, it moves as little as it must to stand clear of the top icons.
    void standClearOfTheTopIcons();
    void showStarPos(int lit, int shown);
    void actionCallBack1();
    void actionCallBack2() { setClosed(); }

    /// How far it moved from its own place to stand clear.
    engine::Point gaveWay_;
    engine::Subscription resized_;
};

}  // namespace velora
