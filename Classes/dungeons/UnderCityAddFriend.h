#pragma once

#include <string>
#include <utility>

#include "Classes/app/Session.h"
#include "Classes/gameui/SelectItemList.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace velora {

/// Remembers the helper who was picked last, whom the player may ask to be a friend at the end of a dungeon.
class UnderCityAddFriend : public MenuController {
public:
    /// The login holds it: the next player is not offered this one's helper.
    static UnderCityAddFriend* GetInstance() {
        return LoginSession::hold<UnderCityAddFriend>(LoginStore::dungeonHelper, [] { return new UnderCityAddFriend; });
    }

    /// The instance, asking its question over a black screen. Without a helper it leaves the dungeon and gives null.
    static UnderCityAddFriend* create() { return GetInstance()->init() ? GetInstance() : nullptr; }

    bool init() override;
    /// What the reward screen does where it would ask: asks the server's friend list first, and shows the question
    /// only when the helper is no friend now; one who has become a friend since she was picked is asked nothing, and
    /// the dungeon is left as when the player declines.
    void askUnlessAFriend();
    /// Leaves the dungeon and the scene, and forgets the helper.
    void autoExit();
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    /// The friend list decides whether to ask; the invitation's reply, whatever its result, leaves the dungeon.
    void onReceived(NormalNetMsg* reply) override;

    void setFriendData(const SelectFriendData* helper) { setData(helper->getName(), helper->getstate()); }
    void setData(std::string name, int state) {
        name_ = std::move(name);
        state_ = state;
    }
    const std::string& getFriendName() const { return name_; }
    /// -1 while nobody has been picked.
    int getFriendState() const { return state_; }

private:
    /// Asks the question, unless the friend list has said that the helper is a friend now.
    void askOrLeave(bool friendNow);

    std::string name_;
    int state_ = -1;
    /// A friend list that never comes leaves the player no question and no reward screen: he is asked as though the
    /// list had not named her.
    UnansweredWatch friendsLost_{[this](NormalNetMsg*) { askOrLeave(false); }};
};

}  // namespace velora
