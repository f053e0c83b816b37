/*
 * Routes game requests to local caches before they reach the server. A request is wrapped in a
 * notification and posted; cookies hear it as observers, and one that needs the server calls
 * `send`, which makes it the listener for the reply. Who asked, and whether a window waits, is
 * kept in two statics that count only while the offer is being posted.
 */
#include "Classes/app/config/CookiePool.h"

#include <algorithm>
#include <utility>

#include "Classes/app/NotificationMsg.h"
#include "Classes/app/Session.h"
#include "Classes/app/ShellNotifications.h"
#include "Classes/battle/records/SkillCookie.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/world/navigation/WorldMapCookie.h"
#include "platform/engine/services/NotificationCenter.h"

namespace velora {

LocalCookie::LocalCookie() {
    engine::NotificationCenter::instance().addObserver(this, &LocalCookie::onNotificated, kObserverNotification);
}

// Takes back both roles a cookie can have: the observer from the constructor and the reply
// listener from `send`.
LocalCookie::~LocalCookie() {
    engine::NotificationCenter::instance().removeObserver(this, kObserverNotification);
    NewSendHandler::getInstance()->removeNetMsgListener(this);
}

void LocalCookie::request(NormalNetMsg* message, const engine::Node* window) {
    offer(message, window, false);
}

void LocalCookie::askFor(NormalNetMsg* message, NetMsgListener* window) {
    // A second reference, because `offer` adopts the one from `new` and lets it go on return,
    // while the listener call below still needs the message.
    const engine::Ref<NormalNetMsg> asked(message);
    offer(message, window ? window->askingNode() : nullptr, true);
    NewSendHandler::addNetMsgListener(asked.get(), window);
}

void LocalCookie::offer(NormalNetMsg* message, const engine::Node* window, bool byWindow) {
    // Set for this offer alone: what a cookie's answer sets off, and asks in turn, says for itself who waits and asks.
    const bool before = std::exchange(windowAsks_, byWindow);
    const engine::Node* askerBefore = std::exchange(asker_, window);
    const auto offered = engine::Ref<NormalNetMsg>::adopt(message);
    NotificationNetMsg::create(offered)->post();
    // Put back rather than cleared: when a cookie calls `request` while serving an `askFor`, the
    // flag goes true, false, true, and the outer cookie's later `send` still waits for its window.
    windowAsks_ = before;
    asker_ = askerBefore;
}

void LocalCookie::warn(const std::string& text) const {
    // The qualified name reaches the free function; a plain `warn(text)` would find this member
    // and call itself without end.
    asker_ ? warnAbout(*asker_, text) : velora::warn(text);
}

void LocalCookie::send(NormalNetMsg& message, bool wait) {
    // The flag is read at this moment, so a cookie must send while it serves the offer for the
    // window's wait to count.
    NewSendHandler::sendNetMsg(engine::Ref(&message), this, wait || windowAsks_, true);
}

CookiePool* CookiePool::instance() {
    return LoginSession::hold<CookiePool>(LoginStore::cookies, [] { return new CookiePool; });
}

void CookiePool::purge() {
    LoginSession::drop(LoginStore::cookies);
}

// Meant for an empty pool: it adds without looking, and each cookie starts observing as it is
// constructed.
void CookiePool::pushAllCookies() {
    cookies_.push_back(std::make_unique<SkillCookie>());
    cookies_.push_back(std::make_unique<WorldMapCookie>());
}

LocalCookie* CookiePool::getCookieByType(int type) const {
    // The projection calls the virtual `cookieType` through each pointer, and the first match
    // wins.
    const auto found = std::ranges::find(cookies_, type, &LocalCookie::cookieType);
    return found != cookies_.end() ? found->get() : nullptr;
}

}  // namespace velora
