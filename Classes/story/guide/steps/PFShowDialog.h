#pragma once

#include <string>

#include "Classes/story/guide/steps/PlayerHelpFactory.h"

namespace velora {

class PFTouchNode;
class TextShow;

/// A speaker's panel that slides up over the bottom third of the screen and types its words, two characters a frame,
/// while the voice plays. It hides after the voice's time and half a second, and stays on the guide layer. Words that
/// the script does not wait for, and that a touch step of the guide follows, ask the player for that touch: the script
/// goes on after their time as before, but they stay on screen until the touch has been made, and go with it. The panel
/// takes the touches on it while it shows, whether or not the script waits, so that none goes on to what it hides, but
/// for what the words ask the player to touch and a control that shows beside the panel.
/// On a screen of a new size the panel is laid out again across the new screen, with the words typed so far.
class PFShowDialog : public PlayerHelpFactory {
public:
    enum State { kNotShown = 0, kSliding = 1, kTyping = 2, kComplete = 3 };

    static PFShowDialog* createPFShowDialog() { return engine::make<PFShowDialog>(); }

    void initFactory() override;
    void update(float seconds) override;
    void followScreen(const engine::Rect& before, const engine::Rect& after) override;

    State getState() const { return state_; }
    ui::UIComponent* getPanel() const { return panel_; }
    /// Whether the panel leaves a touch at that GL point to what lies under it: what the words ask the player to touch,
    /// and a control that shows beside the panel, over all of it.
    bool givesWayAt(engine::Point point) const;
    /// Whether the shown panel hides a control whose box on the screen, in GL points, is `control`: whether it covers
    /// its middle. A control that it hides takes no tap where the panel covers it; one that shows by its middle takes
    /// them all over.
    bool hides(const engine::Rect& control) const;

    /// The length in bytes of the UTF-8 character that starts at `position`, never past the end.
    static size_t characterLength(const std::string& text, size_t position);

private:
    /// The panel across the bottom of the screen, with the face and an empty text, below the screen to slide in.
    void buildPanel();
    /// The panel's box once it has slid in, in the step's space.
    engine::Rect shownBox() const;
    /// Where the panel stands once it has slid in.
    engine::Point shownPlace() const;
    /// How wide the words are in a panel of that width, beside a face of that width.
    float textWidthIn(float panelWidth, float headWidth) const;
    /// How wide the panel is to hold all the words wrapped at that width, beside a face of that width.
    float panelWidthFor(float textWidth, float headWidth) const;
    /// How tall the panel is to hold all the words at that width.
    float panelHeightFor(float textWidth) const;
    /// All the words, wrapped at that width, in a node of their own that only measures them.
    TextShow* laidOut(float textWidth) const;
    void slideIn();
    static void addTyped(TextShow& text, const std::string& typed);
    void moveFinishCall();
    void typeCharacter();
    void playTalkSound();
    /// A touch step on the same guide layer that has not been answered yet, or null.
    PFTouchNode* pendingTouch() const;
    void close();

    float time_ = 0;
    std::string dialogText_;
    State state_ = kNotShown;
    std::string soundName_;
    int headPicId_ = 0;
    int headPicPos_ = 0;
    engine::Weak<ui::UIComponent> panel_;
    size_t typedLength_ = 0;
    engine::Weak<TextShow> textNode_;
    bool waitedFor_ = false;
    /// Whether a touch step is what the words ask for; it may have gone since.
    bool asked_ = false;
    /// Set once the time is up while the words wait for the player's touch.
    bool lingering_ = false;
    engine::Weak<PFTouchNode> awaited_;
};

}  // namespace velora
