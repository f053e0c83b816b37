#pragma once

#include <string>

#include "Classes/story/guide/steps/PlayerHelpFactory.h"

namespace velora {

class TextShow;

/// A speaker's panel that slides up over the bottom third of the screen and types its words, two characters a frame,
/// while the voice plays. It hides after the voice's time and half a second, and stays on the guide layer.
class PFShowDialog : public PlayerHelpFactory {
public:
    enum State { kNotShown = 0, kSliding = 1, kTyping = 2, kComplete = 3 };

    static PFShowDialog* createPFShowDialog() { return engine::make<PFShowDialog>(); }

    void initFactory() override;
    void update(float seconds) override;

    State getState() const { return state_; }
    ui::UIComponent* getPanel() const { return panel_; }

    /// The length in bytes of the UTF-8 character that starts at `position`, never past the end.
    static size_t characterLength(const std::string& text, size_t position);

private:
    void buildPanel(int headPicId, int headPicPos);
    void moveFinishCall();
    void typeCharacter();
    void playTalkSound();

    float time_ = 0;
    std::string dialogText_;
    State state_ = kNotShown;
    std::string soundName_;
    engine::Weak<ui::UIComponent> panel_;
    size_t typedLength_ = 0;
    engine::Weak<TextShow> textNode_;
};

}  // namespace velora
