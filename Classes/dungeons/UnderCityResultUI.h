#pragma once

#include <array>

#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// The outcome of a cleared dungeon: the effect of a win, four rows that slide in, and a stamp with the grade. A touch
/// hurries it, and the reward cards follow.
class UnderCityResultUI : public MenuController, public PlayEffectListener {
public:
    /// Null for a message without a result.
    static UnderCityResultUI* createUnderCityResultUI(UnderCityResultAndRewardNetMsg* message);

    void doClose();
    void PlayEffectFinish(PlayEffectData*) override;
    void appearDone(UIAppear*) override;
    void onTouchFromUEComp(const std::string&, vl::UICompoment*) override;

private:
    enum class State { Busy, FillingIn, Complete };

    void playWin();
    void addLightBurst() const;
    void showValues() const;
    void showAllRows();
    void dropStamp();
    void shake();

    engine::Ref<UnderCityResultAndRewardNetMsg> message_;
    State state_ = State::Busy;
    std::array<engine::Point, 4> rowPlaces_;
};

}  // namespace velora
