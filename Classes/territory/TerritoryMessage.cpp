/*
 * Sends the manor's requests through the network handler and hands each successful reply to the
 * method written for its type. Those methods keep nothing themselves: they pass the reply's
 * content to the main screen or to the building list, and do nothing for a list that has been
 * closed in the meantime. Level-up messages arrive unasked, through the subscription made in the
 * constructor, and open a pop-up over the main screen.
 */
#include "Classes/territory/TerritoryMessage.h"

#include "Classes/net/NewSendHandler.h"
#include "Classes/territory/TerritoryLevelUp.h"
#include "Classes/territory/TerritoryList.h"
#include "Classes/territory/TerritoryUI.h"
#include "Classes/territory/records/TerritoryMessages.h"

namespace velora {
namespace {

template <class PopUp>
void showLevelUp(TerritoryUI& screen, TerriToryLevelUpNetMsg& push) {
    if (PopUp* popUp = PopUp::create()) {
        popUp->refreshContent(&push);
        screen.addComponent(popUp, false);
    }
}

}  // namespace

// The screen is still being built when this runs, since this object is its member, so only the
// reference is kept and nothing is called on it.
TerritoryMessage::TerritoryMessage(TerritoryUI& screen) : screen_(screen) {
    NewSendHandler::listenTo<TerriToryLevelUpNetMsg>(this);
}

void TerritoryMessage::sendMessage(NormalNetMsg* message, const engine::Node* window, NetMsgListener* waiter,
                                   bool wait) {
    // Held across the send, so that the message is still alive when the waiter is attached to it
    // below.
    const engine::Ref<NormalNetMsg> asked(message);
    NewSendHandler::sendNetMsg(message, this, wait, true, window);
    if (waiter != nullptr) {
        NewSendHandler::addNetMsgListener(message, waiter);
    }
}

void TerritoryMessage::onReceived(NormalNetMsg* message) {
    // A refused manor or building list is not drawn either: it carries nothing, and drawn it would take from the
    // screens the plots, helps and buildings that they hold, and that their buttons act on. The overlay tells a
    // refusal, as the warning of the screen that asked.
    if (message->succeeded()) {
        message->dispatchTo(this, &TerritoryMessage::onManor, &TerritoryMessage::onBuildings,
                            &TerritoryMessage::onUpgraded, &TerritoryMessage::onOpened, &TerritoryMessage::onFriends,
                            &TerritoryMessage::onHelped, &TerritoryMessage::onLevelUp);
    }
}

void TerritoryMessage::onManor(TerritoryUiNetMsg& reply) {
    screen_.initAllData(reply.getTerritory());
}

void TerritoryMessage::onBuildings(TerritoryListNetMsg& reply) {
    if (TerritoryList* list = screen_.getTerrList()) {
        list->setListData(reply.getTerritoryList());
        list->isVisible() ? list->updateList() : list->createList();
    }
}

void TerritoryMessage::onUpgraded(TerritoryUpNetMsg& reply) {
    if (TerritoryList* list = screen_.getTerrList()) {
        list->setListData(reply.getTerritoryList());
        list->updateList();
    }
}

void TerritoryMessage::onOpened(TerritoryOpenNetMsg&) {
    // The reply itself is not read, unlike that of an upgrade, which brings the new list with it;
    // an open list makes a request of its own instead.
    if (screen_.getTerrList()) {
        TerritoryList::sendRequest();
    }
}

void TerritoryMessage::onFriends(NetMsgTEHelpFriendList& reply) {
    screen_.openHelpFriendList(&reply);
}

void TerritoryMessage::onHelped(NetMsgTEHelpFriend& reply) {
    screen_.playHelpResultAnimation(&reply);
}

void TerritoryMessage::onLevelUp(TerriToryLevelUpNetMsg& push) {
    if (push.type == kTerritoryExploration) {
        showLevelUp<ExplorationLevelUp>(screen_, push);
    } else {
        showLevelUp<TerritoryLevelUp>(screen_, push);
    }
}

}  // namespace velora
