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
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/text/TextLayerLine.h"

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
constexpr int kLineWidth = 335;
constexpr Point kLinePosition{5, 20};
constexpr int kFontSize = 20;
constexpr int kProgressWidth = 565;
constexpr int kProgressBorder = 8;
constexpr Point kProgressPosition{0, -20};

constexpr int kButtonTag = 100;
constexpr const char* kOpenChat = "chatroom";
constexpr uint16_t kButtonClip = 38;
constexpr uint16_t kPressedButtonClip = 90;
constexpr uint16_t kBadgeClip = 21;
constexpr Point kBadgePosition{20, -15};

constexpr std::string_view kDots = "...";
/// More characters than can show: at most four lines fit the height, and no glyph of the font's size is narrower than
/// two pixels.
constexpr int kMostShown = 4 * kWidth / 2;
/// The characters laid out first: enough for more lines than fit, but for the narrowest glyphs.
constexpr int kFirstLaidOut = 64;
constexpr TextId kTempleProgress{TextTable::UnderCity, 2005};

engine::Weak<TouchChat> instance;

UserData& record() {
    return *MainController::userData;
}

/// How many lines of the layer, from the first, fit the ticker's height: at least the first.
int linesThatFit(const vl::TextLayer& layer) {
    const int lines = layer.getLineCount();
    if (lines == 0) {
        return 0;
    }
    int kept = 1;
    float height = layer.getLine(0)->getH();
    while (kept < lines && height + layer.getLine(kept)->getH() <= kHeight) {
        height += layer.getLine(kept++)->getH();
    }
    return kept;
}

/// The first `count` characters of `text`, each in its style.
std::unique_ptr<vl::AttributedString> beginning(const vl::AttributedString& text, int count) {
    auto cut = std::make_unique<vl::AttributedString>();
    const std::u32string_view characters = text.toWString();
    for (int index = 0; index < count; ++index) {
        cut->append(characters.substr(index, 1), text.getAttributes()[index]);
    }
    return cut;
}

}  // namespace

TouchChat* TouchChat::getInstance() {
    if (!instance) {
        instance = engine::make<TouchChat>();
    }
    return instance;
}

TouchChat::TouchChat() : UIComponent(kWidth, kHeight) {
    setAnchorPoint({0.5, 1});
    placeOnScreen();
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

    line_ = TextShow::node(kLineWidth);
    line_->setAnchorPoint({0, 0.5});
    line_->setPosition(kLinePosition);
    panel->addChild(line_);

    observeNotifications(this, &TouchChat::onBadge);
    ChatManager::getInstance()->setChatListener(this);
    NotificationCornerInfoUpdated::create(kCornerTypeChatMail, record().getCornerInfo(kCornerTypeChatMail))->post();
    NewSendHandler::listenTo<UnderTempleProgressNetMsg>(this);
}

void TouchChat::placeOnScreen() {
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
    button->setPosition(kWidth, kHeight);
    button->setAction(kOpenChat, this);
    addChild(button, 0, kButtonTag);

    badge_ = UIComponent::create();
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
    if (!line) {
        return;
    }
    // Built once: a line may be as long as a frame, and its markup costs as much to read as its length.
    const std::unique_ptr<vl::AttributedString> whole = ChatManager::buildStripLine(*line, kFontSize);
    const int color = ChatManager::getLineColor(*line);
    const int wholeLength = whole ? whole->length() : 0;
    const vl::TextAttribute link = ChatManager::createMessageInfo(line, kFontSize);
    // Cut first, and laid out a little at a time, so that a line of any length costs what can show: the lines that
    // fit are known once one more has been laid out. The listeners get the whole line after the ticker's copy is
    // taken, since they may change it.
    const int most = std::min(wholeLength, kMostShown);
    for (int shown = std::min(most, kFirstLaidOut);; shown = std::min(most, shown * 4)) {
        line_->clearText();
        line_->addText(whole ? beginning(*whole, shown) : nullptr, vl::TextAnchor::Left, &link, false);
        const vl::TextLayer& layer = *line_->getLayer();
        if (shown == most || layer.getLineCount() > linesThatFit(layer) + 1) {
            break;
        }
    }
    lineDelegate(whole.get());

    checkArea(color, wholeLength);
}

void TouchChat::checkArea(int color, int wholeLength) {
    vl::TextLayer& layer = *line_->getLayer();
    // The lines that fit from the top are kept, and the rest goes at once: taking the lines off one by one laid out
    // what was left each time.
    if (layer.getLineCount() > 1 && layer.getHeight() > kHeight) {
        if (const int kept = linesThatFit(layer); kept < layer.getLineCount()) {
            const int start = layer.getLine(kept)->getStart();
            layer.deleteString(start, layer.getTextLength() - start);
        }
    }
    for (int lines = layer.getLineCount(); lines > 1 && layer.getHeight() > kHeight; --lines) {
        layer.removeLine(1);
    }
    if (const int length = layer.getTextLength(); length < wholeLength) {
        const int replaced = std::min<int>(length, kDots.size());
        layer.deleteString(length - replaced, replaced);
        line_->addText(std::string(kDots), color);
    }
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
    const int waiting =
        vl::sumOfCounts(record().getCornerInfo(kCornerTypeChatMail), record().getCornerInfo(kCornerTypeChatFriend));
    badge_->setVisible(waiting > 0);
    if (waiting > 0) {
        UtilExt::setCornerInfoByPic(badge_, waiting, -1);
    }
}

void TouchChat::onReceived(NormalNetMsg* message) {
    const auto* temple = message->as<UnderTempleProgressNetMsg>();
    if (!temple || !temple->succeeded()) {
        return;
    }
    progress_->clearText();
    if (temple->getTotalNum() != 0) {
        progress_->setUntrustedText(formatMarkup(kTempleProgress, temple->getTotalNum(),
                                                 OutsideText{temple->getTempleName()}, temple->getCurNum()));
    }
}

}  // namespace velora
