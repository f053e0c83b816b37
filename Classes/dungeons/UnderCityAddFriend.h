#pragma once

#include <string>
#include <utility>

#include "Classes/app/Session.h"
#include "Classes/gameui/SelectItemList.h"
#include "Classes/gameui/windows/MenuController.h"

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
    /// Leaves the dungeon and the scene, and forgets the helper.
    void autoExit();
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg*) override { autoExit(); }

    void setFriendData(const SelectFriendData* helper) { setData(helper->getName(), helper->getstate()); }
    void setData(std::string name, int state) {
        name_ = std::move(name);
        state_ = state;
    }
    const std::string& getFriendName() const { return name_; }
    /// -1 while nobody has been picked.
    int getFriendState() const { return state_; }

private:
    std::string name_;
    int state_ = -1;
};

}  // namespace velora
