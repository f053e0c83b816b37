/*
 * Feeds the HUD's strip from three sources: chat lines, corner counts and the server's temple
 * progress. The constructor builds the parts first and registers for news last, so that the
 * handlers find progress_, badge_ and strip_ in place. Chat lines pass through strip_, which cuts
 * them for display and hands the uncut line to lineDelegate. The panel and the round button send
 * the same action, which itemAction answers by opening the social frame.
 */
#include "Classes/social/chat/TouchChat.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/contests/RaidMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "ui/controls/UIButtonControl.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

using engine::Point;
using ui::UEEditDecode;

constexpr uint16_t kWidth = 365;
constexpr uint16_t kHeight = 40;
/// From the middle of the screen's lower edge.
constexpr Point kOffset{-80, 10};
constexpr const char* kPanelPicture = "big_picture/bui/zjm_34.png";
constexpr uint16_t kPanelCorner = 10;
// From x 5 the line reaches to 340, which leaves 25 of the panel's 365 free at the end where the
// button sits.
constexpr int kLineWidth = 335;
constexpr Point kLinePosition{5, 20};
/// What the link to the speaker of a line sets: the size of the line's own letters.
constexpr int kLinkSize = 20;
constexpr int kProgressWidth = 565;
constexpr int kProgressBorder = 8;
constexpr Point kProgressPosition{0, -20};

constexpr int kButtonTag = 100;
constexpr const char* kOpenChat = "chatroom";
constexpr uint16_t kButtonClip = 38;
constexpr uint16_t kPressedButtonClip = 90;
constexpr uint16_t kBadgeClip = 21;
constexpr Point kBadgePosition{20, -15};

constexpr MarkupTextId kTempleProgress{TextTable::UnderCity, 2005};

engine::Weak<TouchChat> instance;

UserData& record() {
    return *MainController::userData;
}

}  // namespace

// The pointer held here is weak, so once the box is gone the next call makes another. It is set
// only after the constructor has returned: code run by the constructor must not call this, or it
// would make a second box.
TouchChat* TouchChat::getInstance() {
    if (!instance) {
        instance = engine::make<TouchChat>();
    }
    return instance;
}

TouchChat::TouchChat() : UIComponent(kWidth, kHeight) {
    setAnchorPoint({0.5, 1});
    placeOnScreen();
    // Turned over about its upper edge, the box counts y downwards from its top on the screen.
    // That is why the progress, at y -20, stands above the strip.
    setScaleY(-1);

    // The whole strip opens the chat, as its button does: a touch on it must not walk the hero.
    ui::UIButtonControl* panel = ui::UIButtonControl::create();
    panel->setContentSize({kWidth, kHeight});
    panel->setLayerRect(UEEditDecode::getInstance()->createUILayoutRectFormImage(
        kPanelPicture, vl::UILAYER_STYLE_IMAGE_H_012, kPanelCorner));
    panel->setAction(kOpenChat, this);
    addChild(panel);

    progress_ = TextShow::node(kProgressWidth, kProgressBorder);
    progress_->setAnchorPoint({0, 1});
    progress_->setPosition(kProgressPosition);
    addChild(progress_);

    addChatButton();

    strip_.build(panel, kLineWidth, kLinePosition, {0, 0.5}, kLinkSize);

    observeNotifications(this, &TouchChat::onBadge);
    ChatManager::getInstance()->setChatListener(this);
    NotificationCornerInfoUpdated::create(kCornerTypeChatMail, record().getCornerInfo(kCornerTypeChatMail))->post();
    NewSendHandler::listenTo<UnderTempleProgressNetMsg>(this);
}

void TouchChat::placeOnScreen() {
    // On a used width of 960 the box's anchor lies 400 to the right of the zero position and 10
    // above it.
    setPosition(UEEditDecode::getRealZeroPositon() + Point(UEEditDecode::getRealUsedScreenSize().width / 2, 0) +
                kOffset);
}

void TouchChat::addChatButton() {
    engine::Size size;
    ui::UIButtonControl* button = ui::UIButtonControl::create();
    button->setLayerRect(atlas::frame("kjc", kButtonClip, &size));
    button->setSelectLayerOut(atlas::frame("kjc", kPressedButtonClip));
    button->setContentSize(size);
    button->setAnchorPoint({0.5, 1});
    // Centred on the panel's right end, so half of the button stands out beyond it.
    button->setPosition(kWidth, kHeight);
    button->setAction(kOpenChat, this);
    addChild(button, 0, kButtonTag);

    badge_ = UIComponent::create();
    // The call overwrites `size`, so the button must have taken its own size before this.
    badge_->setLayerRect(atlas::frame("game_1", kBadgeClip, &size));
    badge_->setContentSize(size);
    badge_->setAnchorPoint({1, 0});
    badge_->setPosition(kBadgePosition);
    button->addChild(badge_, 2);
    UtilExt::setCornerInfoByPic(badge_, 0, 1);
    badge_->setVisible(false);
}

engine::Node* TouchChat::getChatButton() const {
    return getChildByTag(kButtonTag);
}

void TouchChat::newMessage(ChatData* line) {
    strip_.newMessage(line);
}

void TouchChat::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    GameScene* scene = GameScene::getInstance();
    if (scene && !record().isStoryMode() && event && event->action && event->action->action == kOpenChat) {
        scene->createSocialUI();
    }
}

void TouchChat::onNotificated(engine::Object* notification) {
    if (auto* changed = dynamic_cast<NotificationCornerInfoUpdated*>(notification)) {
        onBadge(*changed);
    }
}

void TouchChat::onBadge(NotificationCornerInfoUpdated& changed) {
    if (changed.cornerType != kCornerTypeChatFriend) {
        return;
    }
    // The notification only prompts the update; the counts are read from the record. Two mails and
    // three from friends show 5.
    const int waiting =
        vl::sumOfCounts(record().getCornerInfo(kCornerTypeChatMail), record().getCornerInfo(kCornerTypeChatFriend));
    // At zero the badge is hidden and its old number stays in it unseen, to be replaced before it
    // matters by the next count above zero.
    badge_->setVisible(waiting > 0);
    if (waiting > 0) {
        UtilExt::setCornerInfoByPic(badge_, waiting, -1);
    }
}

void TouchChat::onReceived(NormalNetMsg* message) {
    const auto* temple = message->as<UnderTempleProgressNetMsg>();
    // Other messages and failed answers leave the progress on show as it was.
    if (!temple || !temple->succeeded()) {
        return;
    }
    // Cleared before the total is looked at, so an answer with a total of 0 takes the old progress
    // away.
    progress_->clearText();
    if (temple->getTotalNum() != 0) {
        progress_->setUntrustedText(formatMarkup(kTempleProgress, temple->getTotalNum(),
                                                 OutsideText{temple->getTempleName()}, temple->getCurNum()));
    }
}

}  // namespace velora
