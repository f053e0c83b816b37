#pragma once

#include <functional>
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
    /// the dungeon is left as when the player declines. The list is the game's question, not the player's: a spinner
    /// shows that it is awaited, and a refusal of it is not shown. `cutOff` runs if the link is lost before the dungeon
    /// is left (`cutOff()`).
    void askUnlessAFriend(std::function<void()> cutOff);
    /// From `askUnlessAFriend` until the dungeon is left: the list awaited, the question shown or its invitation sent.
    bool isAsking() const { return asking_; }
    /// While the friend list is still awaited: waits for it no more, so that its answer asks nothing, and says true.
    /// The caller leaves the dungeon in its stead, as when the reward's time runs out.
    bool giveUpList();
    /// The link is lost while asking: nothing is left of it (no wait, no question, no black screen), and nothing is
    /// sent on that link; the helper is kept, and the asker's `cutOff` gives the player back what he left for it.
    void cutOff();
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
    /// Ends the asking: its requests are heard no more, and its question and black screen go.
    void stopAsking();
    void lost(NormalNetMsg* request);

    std::string name_;
    int state_ = -1;
    bool asking_ = false;
    std::function<void()> cutOff_;
    engine::Weak<NormalNetMsg> list_;
    /// A friend list that never comes leaves the player no question and no reward screen: he is asked as though the
    /// list had not named her. An invitation whose reply never comes leaves the dungeon, as a refused one does. Either
    /// lost with the link is cut off.
    UnansweredWatch lost_{[this](NormalNetMsg* request) { lost(request); }};
};

}  // namespace velora
