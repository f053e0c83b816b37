#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/player/records/UserDataListeners.h"

namespace velora {

class AlchemistRefineRequest;
class AlchemistRequest;

/// Turns diamonds into coins, a limited number of times. Each use shows a burst of coins and then a panel, which a
/// touch dismisses.
class AlchemistUI : public MenuController, public UserUpdateListener {
public:
    static AlchemistUI* create() { return engine::create<AlchemistUI>(); }

    bool init() override;

    uint8_t getAlchemistNum() const { return spent_; }
    uint8_t getAlchemistMaxNum() const { return allowed_; }
    /// The price of the next use.
    int32_t getDiamond() const { return price_; }
    // Of the last use.
    int32_t getMoney() const { return gain_; }
    uint8_t getCri() const { return multiplier_; }

    void appearDone(UIAppear* appear) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void updateMoney(int32_t money) override { setText("sz", Money{money}); }
    void updateDiamond(int32_t diamond) override { setText("sz0", Money{diamond}); }

private:
    enum class Step { AwaitingState, Ready, Coins, Result, Fading };

    void takeState(const AlchemistRequest& state);
    void onState(AlchemistRequest& state);
    void onUsed(AlchemistRefineRequest& use);
    void hideOffer() const;
    /// Offers the next use.
    void initData();
    /// Throws the coins.
    void initAnimData();
    /// Shows the result's panel.
    void updateStep(float);
    /// Fades that panel out early.
    void disappear();
    bool isCritical() const { return multiplier_ >= 2; }
    const char* resultPanel() const;

    Step step_ = Step::AwaitingState;
    int32_t price_ = 0;
    int32_t gain_ = 0;
    uint8_t spent_ = 0;
    uint8_t allowed_ = 0;
    uint8_t multiplier_ = 0;
    /// Whether the use on offer costs diamonds.
    bool paid_ = false;
};

}  // namespace velora
