#pragma once

#include "Classes/story/nodes/StoryFactory.h"

namespace velora {

class GameScene;

/// A black panel over the whole game that fades in and stays, until an exit fades it out and removes it. It catches
/// the touches while it is up.
class SFBlackScreen : public StoryFactory {
public:
    /// The fade lasts the event's time in seconds.
    static SFBlackScreen* createBlackScreen(StoryEvent* event);

    void update(float seconds) override;
    /// Stays while it is fading in or black.
    void releaseFactory() override;
    /// Fades out from black over the event's time; the caller starts the node again.
    void setBlackScreenExit(GameScene* scene, StoryEvent* event);

private:
    SFBlackScreen();
    void showFade();

    bool fadingIn_ = true;
    float elapsed_ = 0;
    float duration_ = 0;
    ui::UIContainer* panel_ = nullptr;
};

}  // namespace velora
