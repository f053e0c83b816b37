#include "Classes/dungeons/UnderCityAddFriend.h"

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
