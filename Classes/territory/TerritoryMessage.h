#pragma once

#include "Classes/net/NetMsgListener.h"

namespace engine {
class Node;
}

namespace velora {

class NetMsgTEHelpFriend;
class NetMsgTEHelpFriendList;
class TerriToryLevelUpNetMsg;
class TerritoryListNetMsg;
class TerritoryOpenNetMsg;
class TerritoryUI;
class TerritoryUiNetMsg;
class TerritoryUpNetMsg;

/// Sends the requests of the manor's main screen, its building list and its help panel, and takes each reply to the
/// screen that shows it. The main screen owns it.
class TerritoryMessage : public NetMsgListener {
public:
    explicit TerritoryMessage(TerritoryUI& screen);

    /// Takes a `new` message. The spinner covers the wait, unless there is none, and shows a refusal as the warning of
    /// `window`, the manor's screen that asks, which goes with it; null only for what the game asks of itself. A
    /// window that asks it while it opens names itself as `waiter` too: it then waits for the reply as for a request
    /// of its own.
    void sendMessage(NormalNetMsg* message, const engine::Node* window, NetMsgListener* waiter = nullptr,
                     bool wait = true);
    void onReceived(NormalNetMsg* message) override;

private:
    void onManor(TerritoryUiNetMsg& reply);
    void onBuildings(TerritoryListNetMsg& reply);
    void onUpgraded(TerritoryUpNetMsg& reply);
    void onOpened(TerritoryOpenNetMsg& reply);
    void onFriends(NetMsgTEHelpFriendList& reply);
    void onHelped(NetMsgTEHelpFriend& reply);
    void onLevelUp(TerriToryLevelUpNetMsg& push);

    TerritoryUI& screen_;
};

}  // namespace velora
