#pragma once

#include <memory>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// The rewards for time spent online. It counts on by itself, and asks again when the next one is due.
class OnlineRewardMainUI : public MenuController, public ItemDetailFunctionSource {
public:
    static OnlineRewardMainUI* create() { return engine::create<OnlineRewardMainUI>(); }
    OnlineRewardMainUI();
    ~OnlineRewardMainUI() override;
    bool init() override;

    const std::vector<OnlineRewardItem>& getRewardItemList() const { return rewards_; }
    void setRewardItemList(std::vector<OnlineRewardItem> rewards) { rewards_ = std::move(rewards); }
    /// Returns the request sent.
    NormalNetMsg* reqRereshRewardList(bool wait = true);
    void refreshUI() const;

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void setRewardListItem(const ui::NamedComponents& cell, const OnlineRewardItem& reward) const;
    void setGetBtnStatus(bool claimable) const;
    void updateViewTime(float seconds);

    std::vector<OnlineRewardItem> rewards_;
    /// The cells of the rewards in view, side by side.
    mutable std::unique_ptr<ui::RecycledRows> cells_;
    // Seconds, as of the last reply. No time left means no countdown.
    float totalOnline_ = 0;
    float timeLeft_ = 0;
    float elapsed_ = 0;
    bool waiting_ = true;
    /// A refresh that goes unanswered lets the clock run again, which asks again once it has run out.
    UnansweredWatch refreshWatch_{[this](NormalNetMsg*) { waiting_ = false; }};
    /// A claim whose reply was lost has the state asked again while the window is open: it shows what the server holds.
    ShownWhileOpen shown_{HeldStore::onlineGifts, [this] { return std::vector{reqRereshRewardList(false)}; }};
};

}  // namespace velora
