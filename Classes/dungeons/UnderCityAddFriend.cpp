#include "Classes/dungeons/UnderCityAddFriend.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/dungeons/DungeonKit.h"
#include "Classes/gameui/text/GameMarkup.h"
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
    addChild(dungeon::createShade(255));
    confirm(formatMarkup(kQuestion, OutsideText{name_}), kInvite, kDecline);
    return true;
}

void UnderCityAddFriend::askUnlessAFriend() {
    // The state remembered with the helper is what the picker saw when she was picked: she may have become a friend
    // during the run, and a question whose answer is already yes calls for nothing. Who is a friend now is the
    // server's friend list, asked here rather than kept in a copy that could fall behind it.
    auto* list = new FriendListNetMsg(kFriendList);
    request(list);
    friendsLost_.watch(list);
}

void UnderCityAddFriend::onReceived(NormalNetMsg* reply) {
    const auto* list = reply->as<FriendListNetMsg>();
    if (!list) {
        autoExit();
        return;
    }
    // A refused list says nothing of her: she is asked, as the reward screen asks of one who was no friend.
    askOrLeave(reply->succeeded() && std::ranges::any_of(list->getFriends(), [&](const FriendItemData& one) {
                   return one.getName() == name_;
               }));
}

void UnderCityAddFriend::askOrLeave(bool friendNow) {
    GameScene* scene = GameScene::getInstance();
    if (friendNow || !scene) {
        autoExit();  // as when the player declines
    } else if (UnderCityAddFriend* question = create()) {
        scene->addUIComponent(question, 0, 100, false);
    }
}

void UnderCityAddFriend::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kInvite) {
        request(FriendInviteNetMsg::createFriendInviteByName(0, name_));
    } else if (actionName(event) == kDecline) {
        autoExit();
    }
}

void UnderCityAddFriend::autoExit() {
    dungeon::leave();
    setData("", -1);
    removeAllChildren();
    removeFromParent(true);
}

}  // namespace velora
