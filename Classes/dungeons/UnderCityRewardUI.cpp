#include "Classes/dungeons/UnderCityRewardUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Classes/app/GameScene.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/dungeons/DungeonKit.h"
#include "Classes/dungeons/UnderCityAddFriend.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/SocketController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/graphics/values/Font.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr int kCards = 6;
constexpr int kColumns = 3;
/// By style; each face is the picture after its back.
constexpr int kBackPictures[] = {5, 1, 7};
constexpr float kHalfTurnSeconds = 0.5f;
constexpr int kPriceTag = 1;
constexpr int kRechargeScreen = 2000;
/// What the picture of the result took.
constexpr int kSecondsLost = 3;

enum Price : uint8_t { kFree = 0, kGold = 1, kDiamonds = 2 };
enum Refusal : uint8_t { kLacksDiamonds = 7, kLacksVip = 8 };
enum HelperState { kStranger = 0, kAsked = 4 };

constexpr const char* kUseDiamonds = "usediamond";
constexpr const char* kExit = "exit";
constexpr const char* kLeave = "titleshow";
constexpr const char* kLeaveBeside = "titleshow1";
constexpr const char* kRecharge = "goRecharge";
constexpr MarkupTextId kFreeTurn{TextTable::UnderCity, 626};
constexpr MarkupTextId kPaidTurn{TextTable::UnderCity, 627};
constexpr TextId kLeaveQuestion = dungeon::text(631);
constexpr MarkupTextId kDiamondsInstead{TextTable::UnderCity, 638};
constexpr TextId kFirstRefusal = dungeon::text(644);
constexpr TextId kNeedsVip = dungeon::text(646);

/// Whether what is sent now reaches the server: not while the link is lost and its box stands.
bool linkStands() {
    const SocketController* link = SocketController::getCurrent();
    return link && link->getIsConnected();
}

}  // namespace

UnderCityCardCon* UnderCityCardCon::node(float width, float height, int style) {
    auto* card = engine::make<UnderCityCardCon>();
    card->initWithSize(width, height);
    card->style_ = style == 0 || style == 1 ? style : 2;
    card->back_ = card->addSide(kBackPictures[card->style_]);
    return card;
}

engine::Node* UnderCityCardCon::addSide(int pictureNumber) {
    engine::Node* side =
        hud::showPicture(this, vl::stringFormat("ui_edit/res/big_picture/kp{0%d}.png", pictureNumber), pictureNumber);
    if (!side) {
        side = engine::create<engine::Node>();
        side->setScaleY(-1);
        hud::addCentred(this, side);
    }
    return side;
}

void UnderCityCardCon::setData(UnderCityCardNetMsg* card) {
    if (!canUse()) {
        return;
    }
    card_ = card;
    addFlash();
    back_->runAction(act::sequence(act::orbit(kHalfTurnSeconds, 0, 90), act::call([this] { cardActionDone(); })));
    createCard();
}

void UnderCityCardCon::createCard() {
    hud::record().setRaidType(style_);
    face_ = addSide(kBackPictures[style_] + 1);
    face_->setVisible(false);
    const engine::Size size = face_->getContentSize();

    ItemShow* item = ItemShow::createFor(card_->getIcon(), card_->getNum(), card_->getQuality());
    item->setAnchorPoint({0.5f, 0.5f});
    item->setScaleY(-1);
    item->setPosition(size.center() - engine::Point(0, 19));
    face_->addChild(item);

    TextShow* name = TextShow::node(static_cast<int>(size.width));
    name->setFont(22, vl::Font().name);
    name->setBorder(2, vl::COLOR_BLACK);
    name->addText(card_->getItemName(), static_cast<int>(UtilExt::getTABLE_ITEMCOLOR(card_->getQuality()) & 0xFFFFFF),
                  vl::TextAnchor::Center);
    name->setAnchorPoint({0, 0.5f});
    name->setScaleY(-1);
    name->setPosition(0, size.height - 35);
    face_->addChild(name);
}

void UnderCityCardCon::cardActionDone() {
    removeChild(std::exchange(back_, nullptr));
    face_->runAction(act::sequence(act::orbit(kHalfTurnSeconds, 270, 90), act::call([this] { addFlash(); })));
    face_->setVisible(true);
}

void UnderCityCardCon::addFlash() {
    if (ui::SimpleAnimat* flash = hud::createAnimation("uieffect/effect_fanpai01/output/effect.xml", "fanpai01")) {
        flash->setLifeEndWithPlayEnd(true);
        flash->setPosition(getContentSize().center());
        addChild(flash, 1);
        flash->play();
    }
}

UnderCityRewardUI* UnderCityRewardUI::createUnderCityRewardUI(UnderCityResultAndRewardNetMsg* message) {
    return engine::initialised(new UnderCityRewardUI, &UnderCityRewardUI::initWith, message);
}

bool UnderCityRewardUI::initWith(UnderCityResultAndRewardNetMsg* message) {
    message_ = message;
    if (!message || !message->getRewardData() || !loadLayout("fuben/ui_fb_fanpai.gui.xml")) {
        return false;
    }
    // As the result before them, the cards take every touch on the screen, beside their box too, where the HUD's
    // frames and buttons still show at 960 x 640: the shade says that none of it is in play while they stand.
    WindowShade::layUnder(*this);
    scheduleUpdate();
    deductTimeGone();
    growFrom(getSurface()->getPosition() + getContentSize().center());
    createCards();
    showTimeLeft();
    showPrice();
    return true;
}

void UnderCityRewardUI::deductTimeGone() const {
    const int64_t readAt = message_->getResponseReadTime();
    if (const int64_t gone = engine::Clock::nowSeconds() - readAt; readAt > 0 && gone > 0) {
        reward().setRewardTime(std::trunc(reward().getRewardTime()) - static_cast<float>(gone + kSecondsLost));
    }
}

void UnderCityRewardUI::createCards() {
    engine::Node* table = getUENode("nk2");
    if (!table) {
        return;
    }
    const float width = std::trunc(table->getContentSize().width / kColumns);
    const float gap = std::trunc((table->getContentSize().width - kColumns * width) / 2);
    const float height = std::trunc(table->getContentSize().height / 2);
    for (int position = 0; position < kCards; ++position) {
        const auto [row, column] = std::div(position, kColumns);
        UnderCityCardCon* card = UnderCityCardCon::node(width, height, message_->getType());
        card->setMoveType(ui::kUIContainerTouchClick);
        card->setEventActionByTag(position, this, "card");
        card->setPosition((width + gap) * static_cast<float>(column) + (column < kColumns - 1 ? 4 : -4),
                          row == 0 ? 5 : height - 15);
        table->addChild(card);
        cards_.push_back(card);
    }
}

void UnderCityRewardUI::showTimeLeft() const {
    const auto seconds = static_cast<int>(std::clamp(reward().getRewardTime(), 0.0f, 1e9f));
    setText("djs1", UtilExt::secondToString(seconds, kTimeUnitSecond, kTimeLanguageColon, kTimeUnitSecond));
}

void UnderCityRewardUI::update(float seconds) {
    if (wayOut_ == WayOut::kAsking) {
        UnderCityAddFriend& invitation = *UnderCityAddFriend::GetInstance();
        if (!linkStands()) {
            invitation.cutOff();  // which gives the cards back
        } else if (!invitation.isAsking()) {
            // The question, or the list that named her a friend, has left the dungeon: the cards go as after any
            // other way out, until the map changes.
            wayOut_ = WayOut::kTaken;
            setClosed();
        }
    }
    const float before = reward().getRewardTime();
    reward().setRewardTime(std::max(0.0f, before - seconds));
    if (before <= 0) {
        timeUp();
    } else if (std::trunc(before) != std::trunc(reward().getRewardTime())) {
        showTimeLeft();
    }
}

void UnderCityRewardUI::timeUp() {
    if (wayOut_ == WayOut::kAsking) {
        // Whichever comes first leaves: the time, while the list is still awaited, or the question once it stands,
        // which the screen goes on watching for a lost link. The time's end does not leave under the question, as it
        // would on a plain reading: its answer leaves too, and the exit would be sent twice.
        if (UnderCityAddFriend::GetInstance()->giveUpList()) {
            leave();
        }
        return;
    }
    unscheduleUpdate();
    // On a lost link the exit would go nowhere: the cards stay, their time run out, and their Leave takes the player
    // out once the link stands again.
    if (wayOut_ == WayOut::kOpen && linkStands()) {
        leave();
    }
}

void UnderCityRewardUI::showPrice() const {
    engine::Node* box = getUENode("xyc");
    if (!box) {
        return;
    }
    if (turn_ >= reward().getCardNum() || turn_ >= kCards) {
        box->removeAllChildren();
        return;
    }
    TextShow* text = TextShow::node(0);
    if (turn_ >= reward().getVipCardNum()) {
        text->addText(kNeedsVip.format(reward().getneedVip()), UtilExt::kTextRed, vl::TextAnchor::Center);
    } else if (const uint8_t price = reward().getCardType()[turn_]; price == kFree) {
        text->setXMLText(kFreeTurn.format(), vl::TextAnchor::Center);
    } else {
        const GameMarkup icon = price == kGold ? UtilExt::getMoneyIconForText() : UtilExt::getDiamondIconForText();
        text->setXMLText(kPaidTurn.format(icon, Money{reward().getCardFee()[turn_]}), vl::TextAnchor::Center);
    }
    text->setAnchorPoint({0.5f, 1});
    text->setPosition(box->getContentSize().width / 2, box->getContentSize().height);
    box->removeChildByTag(kPriceTag);
    box->addChild(text, 0, kPriceTag);
    setShown("qxz", false);
}

void UnderCityRewardUI::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    selected_ = source->getEventActionTag();
    if (reward().getRewardTime() <= 0 || selected_ >= cards_.size()) {
        return;
    }
    if (const UnderCityCardCon& card = *cards_[selected_]; !card.canUse()) {
        addComponent(ItemDetail::create(new ItemDetailUnderCityReward(static_cast<int8_t>(card.getIndex()))));
    } else if (checkGold()) {
        setShown("titleshow1", false);
        turnSelected();
    }
}

bool UnderCityRewardUI::checkGold() {
    const std::vector<uint8_t>& prices = reward().getCardType();
    if (turn_ >= prices.size() || prices[turn_] != kGold ||
        std::cmp_greater_equal(hud::record().getMoney(), reward().getCardFee()[turn_])) {
        return true;
    }
    if (const auto next = std::find(prices.begin() + turn_, prices.end(), kDiamonds); next != prices.end()) {
        turn_ = next - prices.begin();
        confirm(kDiamondsInstead.format(dungeon::diamonds(reward().getCardFee()[turn_])).text(), kUseDiamonds, "back");
    }
    return false;
}

void UnderCityRewardUI::turnSelected() {
    auto* turn = new UnderCityCardNetMsg;
    turn->setIndex(static_cast<uint8_t>(selected_ + 1));
    request(turn);
}

void UnderCityRewardUI::onReceived(NormalNetMsg* message) {
    auto* card = message->as<UnderCityCardNetMsg>();
    if (!card) {
        return;
    }
    if (const int result = card->getResult(); result == kLacksDiamonds || result == kLacksVip) {
        confirm((kFirstRefusal + (result - kLacksDiamonds)).text(), kRecharge, "cancel");
    } else if (card->succeeded() && card->getIndex() >= 1 && card->getIndex() <= cards_.size()) {
        playSound(Sound::UnderCard);
        cards_[card->getIndex() - 1]->setData(card);
        ++turn_;
        showPrice();
    }
}

void UnderCityRewardUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kUseDiamonds && reward().getRewardTime() > 0) {
        turnSelected();
    } else if (action == kExit || action == kRecharge) {
        setClosed();
        leave();
        if (action == kRecharge) {
            hud::record().setAutoOpenUiId(kRechargeScreen);
        }
    }
}

void UnderCityRewardUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kLeave || name == kLeaveBeside) {
        checkExit();
    }
}

std::vector<std::string> UnderCityRewardUI::closeControls() const {
    return {kLeave, kLeaveBeside};
}

void UnderCityRewardUI::checkExit() {
    if (wayOut_ != WayOut::kOpen) {
        return;  // on the way out already: a second touch sends no second exit
    }
    if (turn_ == 0) {
        confirm(kLeaveQuestion.text(), kExit, "back");
        return;
    }
    UnderCityAddFriend& invitation = *UnderCityAddFriend::GetInstance();
    if (GameScene::getInstance() && invitation.getFriendState() == kStranger) {
        // While the friend list is awaited the cards stay in view, their time running, under the spinner that holds
        // the touches, rather than hide before the question as they would where it is asked at once: nothing is
        // hidden that may still take the player out. The question's black screen covers them when it comes.
        invitation.setData(invitation.getFriendName(), kAsked);
        wayOut_ = WayOut::kAsking;
        invitation.askUnlessAFriend([screen = engine::Weak(this)] {
            if (screen) {
                screen->takeBack();
            }
        });
    } else {
        setClosed();
        leave();
    }
}

void UnderCityRewardUI::takeBack() {
    if (wayOut_ != WayOut::kAsking) {
        return;
    }
    wayOut_ = WayOut::kOpen;
    UnderCityAddFriend& invitation = *UnderCityAddFriend::GetInstance();
    invitation.setData(invitation.getFriendName(), kStranger);
    if (reward().getRewardTime() <= 0) {
        unscheduleUpdate();
    }
}

void UnderCityRewardUI::leave() {
    // One exit: a question that the time's end left standing, to leave or to buy diamonds, leaves no second time.
    if (std::exchange(wayOut_, WayOut::kTaken) == WayOut::kTaken) {
        return;
    }
    unscheduleUpdate();
    if (hud::record().getMapType() == kMapTypeUndercity) {
        dungeon::leave();
    }
}

}  // namespace velora
