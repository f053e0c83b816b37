#pragma once

#include "Classes/app/LoadingScene.h"
#include "Classes/net/NetMsgListener.h"

namespace velora {

class FightVerSusFlashLayer;

/// The way into a duel's map: the versus splash plays over the usual loading steps, and the game scene follows once
/// the splash has opened, the loading has finished and the splash has closed again.
class BraveHallsLoadingScene : public LoadingScene, public NetMsgListener {
public:
    /// Empty if the layer cannot be built.
    static engine::Scene* scene();
    static BraveHallsLoadingScene* create() { return engine::create<BraveHallsLoadingScene>(); }

    BraveHallsLoadingScene() = default;
    ~BraveHallsLoadingScene() override;

    /// Builds the splash from the world's duel, which the world then forgets.
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void update(float seconds) override;
    void loadingFinish() override;
    void onReceived(NormalNetMsg*) override {}
    using LoadingScene::onReceived;

    /// Every touch stops here.
    bool claims(const engine::Touch&) const override { return true; }

    bool isSplashReady() const { return splashReady_; }
    FightVerSusFlashLayer* getSplash() const { return splash_; }

private:
    void loadFightFlash();
    void FightVerSusFlashCallback(FightVerSusFlashLayer*);
    void changeSence(float);
    void showContinueButton();

    bool loadingFinished_ = false;
    bool splashReady_ = false;
    engine::Ref<FightVerSusFlashLayer> splash_;
};

}  // namespace velora
