/*
 * Plays a story dialog line by line in a panel that slides in, and a plainer text in the middle of
 * the screen, both typed a few characters per update. In SFDialog, openDialogFrame builds the
 * panel and update slides it in and then drives the lines. setDialogIndex sets up one line and
 * nextStep moves step_ onwards, whether update, a touch or the end of a portrait's move calls it.
 * Without a record from setData the dialog finishes as soon as the panel is open. SFDialogScreen
 * borrows the step names but has no portraits, names or slide.
 */
#include "Classes/story/nodes/SFDialog.h"

#include <algorithm>

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/player/hero/User.h"
#include "Classes/story/records/StoryEvents.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/Label.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/text/TextAttribute.h"

namespace velora {
namespace {

constexpr const char* kPanelPicture = "big_picture/a19.png";
constexpr uint16_t kPanelClip = 53;
constexpr const char* kArrowSet = "game_1";
constexpr uint16_t kArrowImage = 79;
constexpr uint16_t kArrowClip = 8;
constexpr const char* kNameFont = "fonts/123.ttf";
constexpr float kNameSize = 26;
constexpr int kNameBorder = 8;
constexpr uint32_t kNameColour = 0xCEC05D;
constexpr int kTextColour = 0xFFFFFF;
constexpr float kTextSize = 24;
constexpr int kTextBorder = 8;
constexpr int kScreenTextBorder = 4;
constexpr float kTextGap = 10;
constexpr float kTextTop = 45;
constexpr float kNameTop = 10;
// Counted per update, whatever the seconds passed: at 60 updates a second this types 120
// characters a second.
constexpr int kCharactersPerFrame = 2;
constexpr float kScreenTextSeconds = 3;
constexpr float kScreenCloseSeconds = 0.5f;
// Sound effects by index.
constexpr uint8_t kSlideSound = 47;
constexpr uint8_t kClickSound = 48;
constexpr uint8_t kCloseSound = 59;

constexpr const char* kNpcPicture = "ui_edit/res/big_picture/npc/npc_{0%d}.png";
constexpr const char* kAnyNpcPicture = "ui_edit/res/big_picture/npc/npc_picture.png";
constexpr const char* kRolePicture = "ui_edit/res/big_picture/npc/role_{0%d}_{1%d}.png";
// Both the first role icon and the divisor that splits such an icon into its two numbers.
constexpr int kFirstRoleIcon = 100;

// Static, so the pointer handed to addText stays valid after the call.
const vl::TextAttribute& textAttribute() {
    static const vl::TextAttribute attribute({0, 0, 0, 0}, kTextSize, "");
    return attribute;
}

engine::Size screenSize() {
    return ui::UEEditDecode::getRealUsedScreenSize();
}

void playSlideSound(uint8_t index) {
    SoundController::getInstance()->playOggEffectEffectByIndex(index);
}

}  // namespace

// Reads the length from the lead byte, so that typing never cuts a character in half: 0xE4 gives
// 3. A text that breaks off early is limited to what is left, so the same byte with only one byte
// after it gives 2. A stray continuation byte counts as 1, which keeps the typing moving. The
// position must lie inside the text, or the result is 0 or worse.
size_t utf8CharacterLength(const std::string& text, size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return std::min(length, text.size() - position);
}

// The panel

SFDialog::SFDialog() {
    takeFullScreen();
    takeTouches();
}

SFDialog* SFDialog::create() {
    return new SFDialog;
}

SFDialog::~SFDialog() = default;

void SFDialog::setData(StoryEvent* event, bool) {
    if (!dialogData_) {
        dialogData_ = new SEDialog;
    }
    // An event of another type leaves the record as it was.
    if (auto* dialog = dynamic_cast<SEDialog*>(event)) {
        dialog->copyTo(dialogData_);
    }
}

bool SFDialog::init() {
    openDialogFrame();
    return StoryFactory::init();
}

void SFDialog::setFinish() {
    StoryFactory::setFinish();
}

// A dialog whose record does not ask to close stays up after it finishes, so the next setData and
// init can carry on in the open panel.
void SFDialog::releaseFactory() {
    if (dialogData_ && dialogData_->getIsClose()) {
        StoryFactory::releaseFactory();
    }
}

void SFDialog::setForceFinish() {
    // Marked before finishing, because releaseFactory asks the record whether the node may go.
    if (dialogData_) {
        dialogData_->setCloseDialog(true);
    }
    setFinish();
}

void SFDialog::placePanel(float y) {
    if (panel_) {
        panel_->setPositionY(y);
    }
}

// Can be called again at any stage: an open panel goes straight to its lines, one still sliding is
// left alone, and otherwise the panel is built.
void SFDialog::openDialogFrame() {
    if (opened_) {
        setDialogIndex(dialogIndex_);
        return;
    }
    if (panel_) {
        return;  // still sliding in
    }
    const engine::Size screen = screenSize();
    const float third = screen.height / 3;
    animDuration_ = kSlideSeconds;
    animTime_ = 0;
    panel_ = ui::UIComponent::create(static_cast<uint16_t>(screen.width), static_cast<uint16_t>(third));
    panel_->setLayerRect(ui::UEEditDecode::getInstance()->createUILayoutRectFormImage(
        kPanelPicture, vl::UILAYER_STYLE_IMAGE_ALL_9, kPanelClip));
    panel_->setAnchorPoint({0.5f, 0});
    panel_->setScaleY(-1);
    // Starts one panel height past its resting place: on a screen 720 high, third is 240 and the
    // panel moves from y 960 to y 720.
    panel_->setPosition({screen.width / 2, screen.height + third});
    addChild(panel_);
    portraitLayer_ = ui::UIComponent::create(static_cast<uint16_t>(screen.width), static_cast<uint16_t>(third));
    portraitLayer_->setAnchorPoint({0.5f, 1});
    portraitLayer_->setPosition({screen.width / 2, screen.height});
    addChild(portraitLayer_);
    NotificationStoryDialogShow::create(true, third)->post();
}

void SFDialog::closeDialogFrame() {
    // keepOpen_ also guards against a second close, which would restart the countdown and post the
    // notification twice.
    if (!keepOpen_) {
        return;
    }
    if (nameLabel_) {
        nameLabel_->setVisible(false);
    }
    if (panel_) {
        panel_->setVisible(false);
    }
    keepOpen_ = false;
    // The timer now runs backwards from full. update calls setFinish when it reaches 0, so the
    // node does not finish here.
    animDuration_ = animTime_ = kSlideSeconds;
    playSlideSound(kCloseSound);
    NotificationStoryDialogShow::create(false, screenSize().height / 3)->post();
}

void SFDialog::update(float seconds) {
    const engine::Size screen = screenSize();
    const float third = screen.height / 3;
    if (opened_ && keepOpen_) {
        if (step_ == kShown) {
            waitTime_ += seconds;
            if (waitTime_ >= kLineSeconds) {
                nextStep();
            }
        } else if (step_ == kTyping && typing_) {
            typeCharacters();
        }
    } else if (!opened_ && keepOpen_) {
        // Still 0 only before the first step of the slide, so the sound plays once.
        if (animTime_ == 0) {
            playSlideSound(kSlideSound);
        }
        animTime_ += seconds;
        bool justOpened = false;
        if (animTime_ >= animDuration_) {
            animTime_ = animDuration_;
            opened_ = true;
            justOpened = true;
            ui::UIComponent* arrow = ui::UIComponent::create();
            arrow->setLayerRect(ui::UEEditDecode::getInstance()->createUILayoutRectFromAtlas(
                atlas::kPath, kArrowSet, kArrowImage, vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER, kArrowClip));
            arrow->setPosition({screen.width - 60, portraitLayer_->getContentSize().height - 50});
            portraitLayer_->addChild(arrow);
            arrow->runAction(engine::act::repeatForever(engine::act::sequence(
                engine::act::moveBy(0.1f, {0, 10}), engine::act::delay(0.05f), engine::act::moveBy(0.4f, {0, -10}))));
        }
        placePanel(screen.height + third - third * animTime_ / animDuration_);
        // The lines start only now, with the panel in place and opened_ set. An empty record goes
        // from here straight to closing or finishing.
        if (justOpened) {
            setDialogIndex(dialogIndex_);
        }
    } else if (!keepOpen_) {
        // closeDialogFrame set both to the same value, so they are equal only before the first
        // step back.
        if (animTime_ == animDuration_) {
            playSlideSound(kSlideSound);
        }
        animTime_ -= seconds;
        if (animTime_ <= 0) {
            animTime_ = 0;
            placePanel(screen.height);
            setFinish();
            return;
        }
        placePanel(screen.height + third * animTime_ / animDuration_);
    }
}

void SFDialog::typeCharacters() {
    const std::string& text = dialogData_->getDialogItem(dialogIndex_)->getDialog();
    for (int count = 0; count < kCharactersPerFrame; ++count) {
        // The end is noticed one character late: a text of four characters is typed in two
        // updates, and the third moves on to kShown. The return keeps the loop from typing after
        // the step has changed.
        if (charPos_ >= text.size()) {
            nextStep();
            return;
        }
        const size_t length = utf8CharacterLength(text, charPos_);
        appendText(text.substr(charPos_, length));
        charPos_ = static_cast<uint16_t>(charPos_ + length);
    }
}

void SFDialog::appendText(const std::string& text) {
    if (textShow_ && !text.empty()) {
        textShow_->addText(text, kTextColour, vl::TextAnchor::Left, &textAttribute());
    }
}

// Maps the icon to a picture: negative gives the general one, 1 to 99 an NPC's own, and from 100
// on the hundreds and the rest name a role, so 203 gives role_2_3.png. 0 stands for the hero, by
// profession and gender, and gives an empty path when there is no hero.
std::string SFDialog::portraitPath(int roleIcon, const User* hero) {
    if (roleIcon < 0) {
        return kAnyNpcPicture;
    }
    if (roleIcon > 0 && roleIcon < kFirstRoleIcon) {
        return vl::stringFormat(kNpcPicture, roleIcon);
    }
    if (roleIcon >= kFirstRoleIcon) {
        return vl::stringFormat(kRolePicture, roleIcon / kFirstRoleIcon, roleIcon % kFirstRoleIcon);
    }
    return hero ? vl::stringFormat(kRolePicture, static_cast<int>(hero->getPro()), static_cast<int>(hero->getGender()))
                : std::string();
}

void SFDialog::setDialogIndex(int index) {
    // The dialog had finished its lines and was started again. Going back to kShown lets nextStep
    // look for a line after the current one in the record as it is now; if there is none, it
    // finishes again.
    if (step_ == kDone) {
        step_ = kShown;
        nextStep();
        return;
    }
    // Past the last line the record decides: it either closes the panel, which finishes later, or
    // finishes now and leaves the panel up.
    if (!dialogData_ || index >= dialogData_->getDialogSize()) {
        if (dialogData_ && dialogData_->getIsClose()) {
            closeDialogFrame();
        } else {
            setFinish();
        }
        return;
    }
    const StoryDialogItem* line = dialogData_->getDialogItem(index);
    // The first line has no predecessor, so its portrait, face and name all count as changed.
    const StoryDialogItem* previous = index > 0 ? dialogData_->getDialogItem(index - 1) : nullptr;
    dialogIndex_ = static_cast<uint16_t>(index);
    step_ = kPortraitEntering;
    charPos_ = 0;
    typing_ = true;
    const bool roleChanged = !previous || previous->getRoleIcon() != line->getRoleIcon();
    const bool faceChanged = !previous || previous->getFaceIcon() != line->getFaceIcon();
    const bool nameChanged = !previous || previous->getName() != line->getName();
    const float layerHeight = portraitLayer_->getContentSize().height;

    if (roleChanged) {
        if (rolePic_) {
            rolePic_->removeFromParent(true);
            rolePic_ = nullptr;
        }
        const std::string path = portraitPath(line->getRoleIcon(), user_);
        if (!path.empty()) {
            rolePic_ = ui::UIResourcesManage::create(path, false);
        }
        if (rolePic_) {
            rolePic_->setScaleY(-1);
            rolePic_->setAnchorPoint({0, 0});
            rolePic_->setPosition({0, layerHeight});
            portraitLayer_->addChild(rolePic_);
            // Typing waits for the callback at the end of this sequence; until then step_ stays at
            // kPortraitEntering, where touches do nothing.
            rolePic_->runAction(engine::act::sequence(engine::act::moveTo(kSlideSeconds, rolePic_->getPosition()),
                                                      engine::act::call(this, &SFDialog::rolePicMoveFinish)));
        } else {
            // With no picture there is no callback to wait for, so typing starts at once.
            step_ = kTyping;
        }
    } else {
        step_ = kTyping;
    }
    if ((roleChanged || faceChanged) && rolePic_) {
        rolePic_->removeAllChildren(true);
    }
    // Name and text stand to the right of the portrait: with one 200 wide they start at x 210,
    // without one at x 10.
    const float portraitWidth = rolePic_ ? rolePic_->getContentSize().width : 0;
    if (nameChanged) {
        if (!nameLabel_) {
            nameLabel_ = engine::Label::labelWithStringCBG("", kNameFont, kNameSize, kNameBorder, kNameColour, 0);
            nameLabel_->setHorizontalAlignment(engine::TextAlignment::Left);
            nameLabel_->setScaleY(-1);
            portraitLayer_->addChild(nameLabel_);
        }
        // The placeholder is swapped for the hero's name only when a hero is set; otherwise it is
        // shown as written.
        nameLabel_->setString(line->getName() == "<name>" && user_ ? user_->getUnitName() : line->getName());
        nameLabel_->setAnchorPoint({0, 1});
        nameLabel_->setPosition({portraitWidth + kTextGap, kNameTop});
    }
    if (textShow_) {
        textShow_->setPosition({portraitWidth + kTextGap, kTextTop});
        textShow_->clearText();
    } else {
        textShow_ =
            TextShow::node(static_cast<int>(portraitLayer_->getContentSize().width / 2), kTextBorder, vl::COLOR_BLACK);
        textShow_->setPosition({portraitWidth + kTextGap, kTextTop});
        portraitLayer_->addChild(textShow_);
    }
}

// Called at the end of both portrait moves; step_ tells which one it was. After leaving, kPassing
// lets nextStep go to the next line.
void SFDialog::rolePicMoveFinish() {
    if (step_ == kPortraitEntering) {
        step_ = kTyping;
    } else if (step_ == kPortraitLeaving) {
        step_ = kPassing;
        nextStep();
    }
}

// Moves one step on from typing, shown or passing. In the other steps it does nothing, so a touch
// cannot interrupt a moving portrait or skip a line during it.
void SFDialog::nextStep() {
    if (step_ == kTyping) {
        step_ = kShown;
        waitTime_ = 0;
        typing_ = false;
        const std::string& text = dialogData_->getDialogItem(dialogIndex_)->getDialog();
        // A touch came before the typing was done: the rest appears at once, and charPos_ goes to
        // the end so that nothing is added twice.
        if (charPos_ < text.size()) {
            appendText(text.substr(charPos_));
            charPos_ = static_cast<uint16_t>(text.size());
        }
        showFacePic();
    } else if (step_ == kShown) {
        if (isContinueShow()) {
            setDialogIndex(dialogIndex_ + 1);
        } else if (isOver()) {
            step_ = kDone;
            setFinish();
            if (touched_) {
                playSlideSound(kClickSound);
                touched_ = false;
            }
        } else {
            step_ = kPortraitLeaving;
            if (!rolePic_) {
                // Nothing has to move out, so the end of the move is reported directly; otherwise
                // the dialog would stay in kPortraitLeaving.
                rolePicMoveFinish();
                return;
            }
            const float layerWidth = portraitLayer_->getContentSize().width;
            const float width = rolePic_->getContentSize().width;
            // A portrait at x 0 leaves to the left, any other to the right: 300 wide, it goes to x
            // -300.
            const float x = rolePic_->getPositionX() == 0 ? -width : layerWidth + width;
            rolePic_->runAction(
                engine::act::sequence(engine::act::moveTo(kSlideSeconds, {x, portraitLayer_->getContentSize().height}),
                                      engine::act::call(this, &SFDialog::rolePicMoveFinish)));
            if (textShow_) {
                textShow_->clearText();
            }
        }
    } else if (step_ == kPassing) {
        setDialogIndex(dialogIndex_ + 1);
    }
}

void SFDialog::showFacePic() {
    if (rolePic_) {
        rolePic_->forEachChild([](engine::Node* face) { face->setVisible(true); });
    }
}

// True when the next line has the same role icon, so the portrait can stay and the text goes on
// without a move.
bool SFDialog::isContinueShow() const {
    const int next = dialogIndex_ + 1;
    return dialogData_ && next < dialogData_->getDialogSize() &&
           dialogData_->getDialogItem(next)->getRoleIcon() == dialogData_->getDialogItem(dialogIndex_)->getRoleIcon();
}

// False on the last line of a record that closes. nextStep then sends the portrait out and asks
// for the line past the end, where setDialogIndex closes the panel: with 3 lines, that is index 3.
bool SFDialog::isOver() const {
    return dialogData_ && dialogIndex_ + 1 >= dialogData_->getDialogSize() && !dialogData_->getIsClose();
}

void SFDialog::onTouchEnded(const vl::TouchEvent*) {
    // Touches count only while the panel is fully open and not closing; during the slides there is
    // no line to move on.
    if (opened_ && keepOpen_) {
        touched_ = true;
        nextStep();
    }
}

// The screen text

SFDialogScreen::SFDialogScreen() {
    takeFullScreen();
    takeTouches();
}

SFDialogScreen* SFDialogScreen::createDialogScreen(StoryEvent* event) {
    auto* node = new SFDialogScreen;
    // An event of another type leaves the text and font size at their defaults.
    if (auto* screen = dynamic_cast<SEDialogScreen*>(event)) {
        node->text_ = screen->getDialogStr();
        node->fontSize_ = screen->getFontSize();
    }
    return node;
}

bool SFDialogScreen::init() {
    openDialogFrame();
    return StoryFactory::init();
}

void SFDialogScreen::openDialogFrame() {
    // Keeps a repeated init from building the panel and text a second time.
    if (panel_) {
        return;
    }
    const engine::Size screen = screenSize();
    panel_ = ui::UIComponent::create(static_cast<uint16_t>(screen.width / 2), static_cast<uint16_t>(screen.height / 2));
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition({screen.width / 2, screen.height / 2});
    addChild(panel_);
    textShow_ = TextShow::node(static_cast<int>(screen.width / 2), kScreenTextBorder, vl::COLOR_BLACK);
    textShow_->setFont(fontSize_, kNameFont);
    textShow_->setAnchorPoint({0.5f, 0.5f});
    textShow_->setPosition({screen.width / 2, screen.height / 2});
    addChild(textShow_);
}

// Goes through three steps: types the text, holds it for kScreenTextSeconds, then waits
// kScreenCloseSeconds before finishing.
void SFDialogScreen::update(float seconds) {
    if (step_ == SFDialog::kTyping) {
        for (int count = 0; count < kCharactersPerFrame; ++count) {
            if (charPos_ >= text_.size()) {
                nextStep();
                return;
            }
            const size_t length = utf8CharacterLength(text_, charPos_);
            textShow_->addText(text_.substr(charPos_, length), kTextColour, vl::TextAnchor::Left, &textAttribute());
            charPos_ = static_cast<uint16_t>(charPos_ + length);
        }
    } else if (step_ == SFDialog::kShown) {
        waitTime_ += seconds;
        if (waitTime_ >= kScreenTextSeconds) {
            nextStep();
        }
    } else if (step_ == SFDialog::kDone) {
        waitTime_ += seconds;
        if (waitTime_ >= kScreenCloseSeconds) {
            setFinish();
        }
    }
}

// Resets waitTime_ at each change, since the hold and the closing wait share it. Called early, it
// writes out the rest of the text or cuts the hold short.
void SFDialogScreen::nextStep() {
    if (step_ == SFDialog::kTyping) {
        step_ = SFDialog::kShown;
        waitTime_ = 0;
        if (charPos_ < text_.size()) {
            textShow_->addText(text_.substr(charPos_), kTextColour, vl::TextAnchor::Left, &textAttribute());
            charPos_ = static_cast<uint16_t>(text_.size());
        }
    } else if (step_ == SFDialog::kShown) {
        step_ = SFDialog::kDone;
        waitTime_ = 0;
    }
}

void SFDialogScreen::onTouchEnded(const vl::TouchEvent*) {
    // A touch cannot shorten the closing wait.
    if (step_ != SFDialog::kDone) {
        nextStep();
    }
}

}  // namespace velora
