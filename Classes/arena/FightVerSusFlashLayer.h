#pragma once

#include <functional>

#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "platform/engine/builder/AnimationManager.h"

namespace velora {

class ArenaFlashPVPInfo;

/// The full-screen splash of the two fighters before a duel. It opens at once and closes on request, and tells its
/// owner at the end of each of the two, and when its button is pressed.
class FightVerSusFlashLayer : public SceneBuilderBaseLayer, public engine::AnimationDelegate {
public:
    using Callback = std::function<void(FightVerSusFlashLayer*)>;

    /// The member of the button that the owner shows when it may go on.
    static constexpr const char* kContinueButton = "TapButton1";

    /// Keeps each fighter that is an `ArenaFlashPVPInfo`.
    FightVerSusFlashLayer(engine::Object* fighter1, engine::Object* fighter2, Callback callback);

    /// Fills it in and opens it.
    bool init() override;
    /// Plays the closing sequence, at whose end the owner is told again.
    void closeFlashLayer();

    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;
    void onButtonClicked(engine::Object* sender, unsigned controlEvent) override;

    /// The number of the portrait of a profession and sex.
    static int getProfessionid(uint16_t profession, uint8_t sex);

    ArenaFlashPVPInfo* getFighter1() const { return fighter1_; }
    ArenaFlashPVPInfo* getFighter2() const { return fighter2_; }

private:
    /// Reads the file at the screen's size and places it there.
    void build();
    /// On a screen of a new size the file is read again at that size and filled in again, keeping whether the owner
    /// has shown its button; a sequence that was playing plays on from where it was, and tells the owner at its end.
    void followScreen(engine::Object*);
    void updateShow();
    void showFighter(const ArenaFlashPVPInfo& fighter, char side);
    /// Tells the owner, and stops listening to the sequences.
    void tellOwner();

    engine::Ref<ArenaFlashPVPInfo> fighter1_;
    engine::Ref<ArenaFlashPVPInfo> fighter2_;
    Callback callback_;
};

}  // namespace velora
