#pragma once

#include <cstdint>
#include <string>

#include "Classes/app/NotificationMsg.h"
#include "Classes/story/nodes/StoryFactory.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace velora {

class SEDialog;
class TextShow;
class User;

/// Told when the story's dialog panel opens or closes, with the panel's height.
class NotificationStoryDialogShow : public TypedNotification<NotificationStoryDialogShow, 29> {
public:
    NotificationStoryDialogShow(bool shown, float height) : shown(shown), height(height) {}
    const bool shown;
    const float height;
};

/// The conversation panel: it slides up from the bottom and types one line at a time with the speaker's portrait and
/// name. Lines go on by themselves after six seconds, or at a touch. Dialog events of one script feed the same panel,
/// which stays open between them until an event asks it to close after its last line.
class SFDialog : public StoryFactory {
public:
    /// What the panel does with the present line.
    enum Step : int { kPortraitEntering = 0, kTyping = 1, kShown = 2, kPortraitLeaving = 3, kPassing = 4, kDone = 5 };
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kLineSeconds = 6;

    static SFDialog* create();
    ~SFDialog() override;

    void setUser(User* user) { user_ = user; }
    /// Takes over the event's lines and close flag. Whether movie mode is on is not used.
    void setData(StoryEvent* event, bool inMovieMode);
    bool init() override;
    void update(float seconds) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
    void setFinish() override;
    /// Stays open unless the close flag is set.
    void releaseFactory() override;
    /// Closes at once; for a skipped story.
    void setForceFinish();

    void openDialogFrame();
    void closeDialogFrame();
    void setDialogIndex(int index);
    void nextStep();
    void rolePicMoveFinish();
    void showFacePic();
    /// The next line is the same speaker's.
    bool isContinueShow() const;
    /// The last line is shown and the panel is to stay.
    bool isOver() const;

    int getStep() const { return step_; }
    int getDialogIndex() const { return dialogIndex_; }
    engine::Sprite* getRolePicture() const { return rolePic_; }
    engine::Label* getNameLabel() const { return nameLabel_; }
    TextShow* getText() const { return textShow_; }
    bool isOpened() const { return opened_; }
    /// It has begun to slide out, and leaves the layer once it is down.
    bool isClosing() const { return !keepOpen_; }
    /// The portrait for a role icon and the hero; empty for none.
    static std::string portraitPath(int roleIcon, const User* hero);

private:
    SFDialog();
    void typeCharacters();
    void appendText(const std::string& text);
    void placePanel(float y);

    User* user_ = nullptr;
    SEDialog* dialogData_ = nullptr;
    bool opened_ = false;
    bool keepOpen_ = true;
    float animTime_ = 0;
    float animDuration_ = 0;
    ui::UIComponent* panel_ = nullptr;
    ui::UIComponent* portraitLayer_ = nullptr;
    engine::Sprite* rolePic_ = nullptr;
    uint16_t dialogIndex_ = 0;
    int step_ = kPortraitEntering;
    float waitTime_ = 0;
    bool typing_ = false;
    uint16_t charPos_ = 0;
    TextShow* textShow_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    bool touched_ = false;
};

/// A text typed out in the middle of the screen, over whatever is there. It closes three and a half seconds after it
/// is complete, or sooner at a touch.
class SFDialogScreen : public StoryFactory {
public:
    static SFDialogScreen* createDialogScreen(StoryEvent* event);

    bool init() override;
    void update(float seconds) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
    void openDialogFrame();
    void nextStep();
    int getStep() const { return step_; }
    TextShow* getText() const { return textShow_; }

private:
    SFDialogScreen();

    std::string text_;
    int fontSize_ = 0;
    ui::UIComponent* panel_ = nullptr;
    int step_ = SFDialog::kTyping;
    float waitTime_ = 0;
    uint16_t charPos_ = 0;
    TextShow* textShow_ = nullptr;
};

/// The bytes of the UTF-8 character that starts at `position`, never past the end.
size_t utf8CharacterLength(const std::string& text, size_t position);

}  // namespace velora
