#pragma once

#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/social/friends/SelectFriendListener.h"

namespace velora {

class RobTradeCaravanNetMsg;
class TradeRobResultNetMsg;

/// Offers one caravan at a time to rob, with a friend or alone. It is empty until the first offer has come.
class TradeRobUI : public MenuController, public SelectFriendListener {
public:
    /// It will grow out of `origin`. The number has no effect.
    static TradeRobUI* createTradeRobUI(int robTime, engine::Point origin);
    explicit TradeRobUI(engine::Point origin);
    ~TradeRobUI() override;

    void nextCaravan();
    void doRob();
    void openHelpFriendList();

    void appearDone(UIAppear*) override { openHelpFriendList(); }
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void friendSelected(SelectFriendData* chosen) override;

private:
    bool buildFrame();
    void createUI(const RobTradeCaravanNetMsg& caravan);
    void updateFriendHelpButton(const std::string& name) const;

    engine::Ref<RobTradeCaravanNetMsg> caravan_;
    engine::Point origin_;
    uint8_t taskId_ = 0;
    int32_t roleId_ = -1;
    int32_t friendId_ = 0;
};

/// Ends a robbery: after a pause it plays victory or defeat, and then has the server take the player back.
class TradeRobResult : public MenuController, public PlayEffectListener {
public:
    static TradeRobResult* createTradeRobResultUI(const TradeRobResultNetMsg* result);

    void PlayEffectFinish(PlayEffectData*) override;

private:
    void doWinEffect();
    static void robExit();

    int32_t money_ = 0;
};

}  // namespace velora
