#pragma once

#include <cstdint>
#include <string>

#include "Classes/net/NetMsgListener.h"
#include "platform/engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace velora {

/// The screen on the way into a map. A step in each frame, it frees what the last screen used and loads the hero's
/// parts and the map's monsters; then it asks for the game scene.
class LoadingScene : public engine::Layer, public NetPackageListener {
public:
    static engine::Scene* scene();
    static LoadingScene* create() { return engine::create<LoadingScene>(); }

    LoadingScene();
    ~LoadingScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override;
    void onReceived(NetPackage*) override {}

    virtual void loadingFinish();
    /// From 0 to 100, or negative once stopped.
    int8_t getLoadSetp() const { return loadStep_; }
    void resetLoadStep() { loadStep_ = kStopped; }

    /// Changes to the map's music, unless that is playing.
    static void playMusic();
    static void loadUserEquip();
    /// In a story the hero wears its profession's own outfit.
    static void loadSingleUserEquip();
    static void loadMonster(int16_t index);

    /// The pictures, drawn by lot. Within one second both have the same number.
    static std::string GetLoadBG();
    static std::string GetLoadRole();

private:
    static constexpr int8_t kStopped = -1;

    void addPictures();
    void addHint();
    void runStep();
    void loadMonsters();

    // The opening animation of a new role.
    void loadCCBI();
    void laodBgSound();
    void ccbNodeCallback();

    int8_t loadStep_ = 0;
    int16_t monsterIndex_ = 0;
    bool showOpening_ = false;
    bool clearAllFrames_ = false;
};

}  // namespace velora
