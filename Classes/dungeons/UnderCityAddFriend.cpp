#include "Classes/dungeons/UnderCityAddFriend.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/dungeons/DungeonKit.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/social/records/FriendMessages.h"

namespace velora {
namespace {

constexpr const char* kInvite = "feeok";
constexpr const char* kDecline = "feeback";
constexpr TextId kQuestion = dungeon::text(648);

}  // namespace

bool UnderCityAddFriend::init() {
    if (name_.empty()) {
        autoExit();
        return false;
    }
    removeFromParent(true);
    removeAllChildren();
    WindowShade::layUnder(*this, 255);
    confirm(formatMarkup(kQuestion, OutsideText{name_}), kInvite, kDecline);
    asking_ = true;
    return true;
}

void UnderCityAddFriend::askUnlessAFriend(std::function<void()> cutOff) {
    // The state remembered with the helper is what the picker saw when she was picked: she may have become a friend
    // during the run, and a question whose answer is already yes calls for nothing. Who is a friend now is the
    // server's friend list, asked here rather than kept in a copy that could fall behind it.
    asking_ = true;
    cutOff_ = std::move(cutOff);
    auto* list = new FriendListNetMsg(kFriendList);
    list_ = list;
    requestForItself(list);
    lost_.watch(list);
}

bool UnderCityAddFriend::giveUpList() {
    if (!asking_ || !list_) {
        return false;
    }
    stopAsking();
    return true;
}

void UnderCityAddFriend::cutOff() {
    if (!asking_) {
        return;
    }
    stopAsking();
    if (const std::function<void()> giveBack = std::exchange(cutOff_, nullptr)) {
        giveBack();
    }
}

void UnderCityAddFriend::stopAsking() {
    asking_ = false;
    list_ = nullptr;
    // Left by all its listeners, a request is waited for no more: no spinner stays, and its reply or loss asks nothing.
    NewSendHandler::removeNetMsgListener(this);
    NewSendHandler::removeNetMsgListener(&lost_);
    if (TopLayer* top = TopLayer::existing()) {
        top->removeQueMessageListener(this);
    }
    removeAllChildren();
    removeFromParent(true);
}

void UnderCityAddFriend::lost(NormalNetMsg* request) {
    if (!asking_) {
        return;
    }
    if (AskAgainWhenLinked::waitsForLink(request)) {
        cutOff();
    } else if (request == list_.get()) {
        askOrLeave(false);
    } else {
        autoExit();
    }
}

void UnderCityAddFriend::onReceived(NormalNetMsg* reply) {
    if (!asking_) {
        return;
    }
    const auto* list = reply->as<FriendListNetMsg>();
    if (!list) {
        autoExit();
        return;
    }
    if (reply != list_.get()) {
        return;  // given up, or stood in for by the question already
    }
    // A refused list says nothing of her: she is asked, as the reward screen asks of one who was no friend.
    askOrLeave(reply->succeeded() && std::ranges::any_of(list->getFriends(), [&](const FriendItemData& one) {
                   return one.getName() == name_;
               }));
}

void UnderCityAddFriend::askOrLeave(bool friendNow) {
    list_ = nullptr;
    GameScene* scene = GameScene::getInstance();
    if (friendNow || !scene) {
        autoExit();  // as when the player declines
    } else if (UnderCityAddFriend* question = create()) {
        scene->addUIComponent(question, 0, 100, false);
    }
}

void UnderCityAddFriend::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kInvite) {
        auto* invitation = FriendInviteNetMsg::createFriendInviteByName(0, name_);
        request(invitation);
        lost_.watch(invitation);
    } else if (actionName(event) == kDecline) {
        autoExit();
    }
}

void UnderCityAddFriend::autoExit() {
    asking_ = false;
    cutOff_ = nullptr;
    list_ = nullptr;
    dungeon::leave();
    setData("", -1);
    removeAllChildren();
    removeFromParent(true);
}

}  // namespace velora
