#pragma once

#include "Classes/story/nodes/StoryFactory.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class GameFunInterface;

/// Cinema mode: the HUD and the windows are hidden while a scene plays, and come back when the node goes. Entering and
/// leaving take eleven frames each, whatever the frame rate.
class SFMovieMode : public StoryFactory {
public:
    static SFMovieMode* createMovieMode(GameFunInterface* gameFun);
    ~SFMovieMode() override;

    /// The first start hides the interface; the next one leaves.
    bool init() override;
    void update(float seconds) override;
    /// Stays while showing.
    void releaseFactory() override;
    void setMovieModeExit() { showing_ = false; }

private:
    static constexpr float kStep = 0.1f;

    SFMovieMode();

    /// The scene, which may go first.
    engine::Weak<GameFunInterface> gameFun_;
    /// Single precision, so that ten steps reach 1 exactly as they are clamped.
    float progress_ = 0;
    bool showing_ = true;
    bool started_ = false;
};

}  // namespace velora
