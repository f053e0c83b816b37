#include "Classes/story/guide/steps/PFShowDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "Classes/story/guide/steps/PFTouchNode.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/text/TextAttribute.h"
#include "velorasoft/ui/TouchEvent.h"

namespace velora {
namespace {

constexpr const char* kPanelPicture = "big_picture/a19.png";
constexpr uint16_t kPanelClip = 53;
constexpr const char* kHeroHead = "ui_edit/res/big_picture/npc/role_{0%d}_{1%d}.png";
constexpr const char* kNpcHead = "ui_edit/res/big_picture/npc/npc_{0%d}.png";
constexpr int kHeroHeadId = -1;
constexpr int kHeadOnTheRight = 2;
constexpr int kHeadTag = 103;
constexpr int kTextTag = 104;
constexpr float kSlideSeconds = 0.3f;
constexpr float kExtraSeconds = 0.5f;
constexpr int kTextBorder = 8;
constexpr float kTextTop = 45;
constexpr float kTextLeftOnTheRight = 10;
constexpr float kTextRightGap = 20;
constexpr float kTextBottom = 20;
constexpr float kGap = 8;
constexpr float kFontSize = 24;
constexpr int kCharactersPerFrame = 2;
constexpr int kTalkingMusicVolume = 40;
constexpr int kFullMusicVolume = 100;
constexpr int kLayerPriority = -128;

std::string headPicture(int headPicId) {
    if (headPicId == 0) {
        return {};
    }
    if (headPicId == kHeroHeadId) {
        const GameWorld* world = GameWorld::current();
        const User* hero = world ? world->user.get() : nullptr;
        return hero ? vl::stringFormat(kHeroHead, hero->getPro(), hero->getGender()) : std::string();
    }
    return vl::stringFormat(kNpcHead, headPicId);
}

/// The words' box: it takes the touches that land on it, but leaves those that its step gives way to.
class WordsPanel : public ui::UIComponent {
public:
    WordsPanel(uint16_t width, uint16_t height) : UIComponent(width, height) {}

    bool takesTouch(const vl::TouchEvent& event) const override {
        if (!UIComponent::takesTouch(event)) {
            return false;
        }
        const auto* words = dynamic_cast<const PFShowDialog*>(getParent());
        return !words || !words->givesWayAt(engine::Director::instance().convertToGL(event.screenPos));
    }
};

}  // namespace

bool PFShowDialog::givesWayAt(engine::Point point) const {
    const ui::UIComponent* panel = panel_;
    if (!panel) {
        return false;
    }
    // What the words ask the player to touch stays within reach even where they cover it; a unit is touched on the
    // ground, which the box leaves beside it.
    if (const PFTouchNode* touch = pendingTouch()) {
        const engine::Node* target = touch->getTarget();
        if (target && !dynamic_cast<const MapTouchUnit*>(target) && screenBoxOf(*target).containsPoint(point)) {
            return true;
        }
    }
    // A control that shows beside the box, its middle clear of it, as a skill's button standing out of its top edge,
    // takes its taps all over: the player taps what he sees of it. One whose middle the box covers is hidden, and takes
    // none there. Of the controls at the point, the smallest is the one the player sees, a button rather than the area
    // of a pad that holds it.
    const engine::Rect* seen = nullptr;
    const std::vector<engine::Rect> controls = controlsBeneath(this);
    for (const engine::Rect& control : controls) {
        if (control.containsPoint(point) &&
            (!seen || control.size.width * control.size.height < seen->size.width * seen->size.height)) {
            seen = &control;
        }
    }
    return seen && !hides(*seen);
}

bool PFShowDialog::hides(const engine::Rect& control) const {
    const ui::UIComponent* panel = panel_;
    return panel && panel->isVisible() && screenBoxOf(*panel).containsPoint(control.center());
}

size_t PFShowDialog::characterLength(const std::string& text, size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    }
    return std::min(length, text.size() - position);
}

void PFShowDialog::initFactory() {
    const auto* dialog = eventAs<PHEShowDialog>();
    if (!dialog) {
        PlayerHelpFactory::initFactory();
        return;
    }
    time_ = dialog->getSoundTime() + kExtraSeconds;
    dialogText_ = dialog->getDialogStr();
    soundName_ = dialog->getSoundName();
    waitedFor_ = dialog->getIsNeedWait();
    setEnable(waitedFor_, kLayerPriority, true);
    headPicId_ = dialog->getHeadPicId();
    headPicPos_ = dialog->getHeadPicPos();
    if (dialogText_.empty()) {
        playTalkSound();
    } else {
        buildPanel();
        state_ = kSliding;
        slideIn();
    }
    PlayerHelpFactory::initFactory();
}

engine::Rect PFShowDialog::shownBox() const {
    const engine::Size used = ui::UEEditDecode::getRealUsedScreenSize();
    const float panelHeight = used.height / 3;
    engine::Rect box(0, used.height - panelHeight, used.width, panelHeight);
    if (MainController::userData->isPlayerHelpMode(UserData::kForcedHelp)) {
        return box;
    }
    // A guide that lets the player play on leaves him the joystick and the chat bar while it speaks, in view and within
    // reach: its words stand right of the one and on top of the other. Under a forced guide no touch reaches them, and
    // the words span the foot of the screen.
    const auto localOf = [&](const engine::Rect& onScreen) {
        const engine::Point one = convertToNodeSpace(onScreen.origin);
        const engine::Point other = convertToNodeSpace({onScreen.getMaxX(), onScreen.getMaxY()});
        return engine::Rect(std::min(one.x, other.x), std::min(one.y, other.y), std::abs(other.x - one.x),
                            std::abs(other.y - one.y));
    };
    const auto local = [&](const engine::Node& node) { return localOf(screenBoxOf(node)); };
    const auto shows = [](const engine::Node* node) { return node && node->isVisible() && node->getParent(); };
    if (const TouchWheel* wheel = hudPart(&MainUI::getTouchWheel);
        shows(wheel) && shows(wheel->getPlayerHelpNode(""))) {
        const engine::Rect ring = local(*wheel->getPlayerHelpNode(""));
        if (ring.getMidX() < used.width / 2 && ring.getMaxX() > box.getMinX()) {
            box.size.width = box.getMaxX() - ring.getMaxX();
            box.origin.x = ring.getMaxX();
        }
    }
    if (const TouchChat* chat = hudPart(&MainUI::getChatFrame); shows(chat)) {
        engine::Rect bar = local(*chat);
        // The chat's round button stands out of the bar's top edge: the words stand on top of it too.
        if (const engine::Node* button = chat->getChatButton(); shows(button)) {
            bar = bar.unionWith(local(*button));
        }
        if (bar.getMidY() > used.height / 2 && bar.getMinY() < box.getMaxY()) {
            box.origin.y = bar.getMinY() - panelHeight;
        }
    }
    // Nor do they hide the buttons that he fights with, the attack button and the skills beside it: they stand left of
    // them.
    if (const RightPad* pad = hudPart(&MainUI::getRightPad); shows(pad)) {
        if (const std::optional<engine::Rect> buttons = pad->buttonsBox()) {
            const engine::Point one = pad->convertToWorldSpace(buttons->origin);
            const engine::Point other = pad->convertToWorldSpace({buttons->getMaxX(), buttons->getMaxY()});
            const engine::Rect area = localOf(engine::Rect(std::min(one.x, other.x), std::min(one.y, other.y),
                                                           std::abs(other.x - one.x), std::abs(other.y - one.y)));
            if (area.getMidX() > used.width / 2 && area.getMinX() - kGap < box.getMaxX() &&
                area.getMaxY() > box.getMinY() && area.getMinY() < box.getMaxY()) {
                box.size.width = std::max(0.0f, area.getMinX() - kGap - box.getMinX());
            }
        }
    }
    return box;
}

float PFShowDialog::textWidthIn(float panelWidth, float headWidth) const {
    const float left = headPicPos_ == kHeadOnTheRight ? kTextLeftOnTheRight : headWidth;
    const float right = headPicPos_ == kHeadOnTheRight ? panelWidth - headWidth : panelWidth;
    return std::max(0.0f, right - left - kTextRightGap);
}

float PFShowDialog::panelWidthFor(float textWidth, float headWidth) const {
    if (dialogText_.empty() || textWidth <= 0) {
        return textWidth + headWidth + kTextRightGap;
    }
    // The widest line of all the words, as they will be typed, and the margins and the face beside them.
    const float words = std::min(textWidth, static_cast<float>(laidOut(textWidth)->getLineWidth()));
    return words + headWidth + kTextRightGap + (headPicPos_ == kHeadOnTheRight ? kTextLeftOnTheRight : 0);
}

float PFShowDialog::panelHeightFor(float textWidth) const {
    const float third = ui::UEEditDecode::getRealUsedScreenSize().height / 3;
    if (dialogText_.empty() || textWidth <= 0) {
        return third;
    }
    // All the words, laid out as they will be typed, under the panel's top margin and above a bottom one.
    return std::max(third, kTextTop + laidOut(textWidth)->getContentSize().height + kTextBottom);
}

TextShow* PFShowDialog::laidOut(float textWidth) const {
    TextShow* measured = TextShow::node(static_cast<int>(textWidth), kTextBorder, vl::COLOR_BLACK);
    addTyped(*measured, dialogText_);
    return measured;
}

void PFShowDialog::buildPanel() {
    const engine::Rect shown = shownBox();
    const float height = ui::UEEditDecode::getRealUsedScreenSize().height;
    const std::string path = headPicture(headPicId_);
    engine::Sprite* head = path.empty() ? nullptr : ui::UIResourcesManage::create(path, false);
    const float headWidth = head ? head->getContentSize().width : 0;
    // The words run half the screen wide, as far as the room beside the face allows. A guide that lets the player play
    // on stands them in a panel as wide as they are, so that it hides no more of the ground than they need; under a
    // forced guide, whose layer takes every touch anyway, the panel spans the foot of the screen. The panel is tall
    // enough for all the words, a third of the screen at the least: where it stands narrower, it grows upwards.
    const float textWidth =
        std::min(ui::UEEditDecode::getRealUsedScreenSize().width * 0.5f, textWidthIn(shown.size.width, headWidth));
    const float panelHeight = panelHeightFor(textWidth);
    const float width = MainController::userData->isPlayerHelpMode(UserData::kForcedHelp)
                            ? shown.size.width
                            : std::min(shown.size.width, panelWidthFor(textWidth, headWidth));
    ui::UIComponent* panel = engine::make<WordsPanel>(static_cast<uint16_t>(width), static_cast<uint16_t>(panelHeight));
    panel->setLayerRect(ui::UEEditDecode::getInstance()->createUILayoutRectFormImage(
        kPanelPicture, vl::UILAYER_STYLE_IMAGE_ALL_9, kPanelClip));
    panel->setPosition(shown.getMidX(), height);
    panel->setAnchorPoint({0.5f, 0});
    // The words' box takes the touches that land on it, also where the step lets every other touch through: the player
    // reads it and taps it, and the tap must not go on to the ground or a button hidden under it. Hidden, it takes
    // none; shown, it leaves what `givesWayAt` names.
    panel->setEnable(true, kLayerPriority, true);
    addChild(panel);
    panel_ = panel;

    if (head) {
        head->setScaleY(-1);
        if (headPicPos_ == kHeadOnTheRight) {
            head->setPosition(width, panelHeight);
            head->setAnchorPoint({1, 0});
        } else {
            head->setPosition(0, panelHeight);
            head->setAnchorPoint({0, 0});
        }
        panel->addChild(head, 0, kHeadTag);
    }

    TextShow* text = TextShow::node(static_cast<int>(textWidth), kTextBorder, vl::COLOR_BLACK);
    text->setPosition(headPicPos_ == kHeadOnTheRight ? kTextLeftOnTheRight : headWidth, kTextTop);
    panel->addChild(text, 0, kTextTag);
    textNode_ = text;
}

engine::Point PFShowDialog::shownPlace() const {
    const engine::Rect shown = shownBox();
    // A panel taller than the third of the screen stands on the same foot.
    const ui::UIComponent* panel = panel_;
    const float height = panel ? panel->getContentSize().height : shown.size.height;
    return {shown.getMidX(), shown.getMaxY() - height};
}

void PFShowDialog::slideIn() {
    if (ui::UIComponent* panel = panel_) {
        panel->runAction(engine::act::sequence(engine::act::moveTo(kSlideSeconds, shownPlace()),
                                               engine::act::call(this, &PFShowDialog::moveFinishCall)));
    }
}

void PFShowDialog::followScreen(const engine::Rect& /*before*/, const engine::Rect& /*after*/) {
    coverScreen();
    ui::UIComponent* old = panel_;
    if (!old) {
        return;
    }
    const bool shown = old->isVisible();
    removeChild(old, true);
    buildPanel();
    ui::UIComponent* panel = panel_;
    panel->setVisible(shown);
    if (state_ == kSliding) {
        slideIn();
    } else {
        panel->setPosition(shownPlace());
    }
    if (TextShow* text = textNode_; text && typedLength_ > 0) {
        addTyped(*text, dialogText_.substr(0, typedLength_));
    }
}

void PFShowDialog::moveFinishCall() {
    state_ = kTyping;
    playTalkSound();
}

void PFShowDialog::playTalkSound() {
    if (!soundName_.empty()) {
        SoundController::getInstance()->setBGVolume(kTalkingMusicVolume);
        SoundController::getInstance()->playTalkSoundEffect(soundName_);
    }
}

void PFShowDialog::addTyped(TextShow& text, const std::string& typed) {
    const vl::TextAttribute attribute(vl::Color(0, 0, 0, 0), kFontSize, "");
    text.addText(typed, 0xffffff, vl::TextAnchor::Left, &attribute);
}

void PFShowDialog::typeCharacter() {
    if (typedLength_ >= dialogText_.size()) {
        state_ = kComplete;
        return;
    }
    const size_t length = characterLength(dialogText_, typedLength_);
    if (TextShow* text = textNode_) {
        addTyped(*text, dialogText_.substr(typedLength_, length));
    }
    typedLength_ += length;
    if (typedLength_ >= dialogText_.size()) {
        state_ = kComplete;
    }
}

void PFShowDialog::update(float seconds) {
    for (int typed = 0; state_ == kTyping && typed < kCharactersPerFrame; ++typed) {
        typeCharacter();
    }
    if (!waitedFor_ && panel_) {
        // The first touch step that waits while the words show is the one they ask for; once it is answered they go,
        // also before their time.
        if (!asked_) {
            awaited_ = pendingTouch();
            asked_ = awaited_ != nullptr;
        } else if (const PFTouchNode* touch = awaited_;
                   !touch || !touch->getStoryEvent() || touch->getStoryEvent()->getActionFinish()) {
            close();
            return;
        }
    }
    if (lingering_) {
        return;
    }
    time_ -= seconds;
    if (time_ >= 0) {
        return;
    }
    if (asked_) {
        // The script goes on, and the words stay for as long as what they ask has not been done.
        lingering_ = true;
        if (PlayerHelpEvent* event = getStoryEvent()) {
            event->setEventFinish();
        }
        return;
    }
    close();
}

PFTouchNode* PFShowDialog::pendingTouch() const {
    if (!getParent()) {
        return nullptr;
    }
    for (engine::Node* sibling : getParent()->getChildren()) {
        auto* touch = dynamic_cast<PFTouchNode*>(sibling);
        if (touch && touch->getStoryEvent() && !touch->getStoryEvent()->getActionFinish()) {
            return touch;
        }
    }
    return nullptr;
}

void PFShowDialog::close() {
    lingering_ = false;
    asked_ = false;
    setEnable(false, kLayerPriority, true);
    if (ui::UIComponent* panel = panel_) {
        panel->setVisible(false);
    }
    SoundController::getInstance()->setBGVolume(kFullMusicVolume);
    setFinish();
}

}  // namespace velora
