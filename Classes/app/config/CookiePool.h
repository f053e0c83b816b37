#pragma once

#include <memory>
#include <vector>

#include "Classes/net/NetMsgListener.h"
#include "platform/engine/base/Object.h"

namespace velora {

/// A cache of game data for one stay in the game. It hears every game notification, and the replies that it asks for.
/// The pool is its only owner: watch one with a `Weak`, never keep it with a `Ref`.
class LocalCookie : public engine::Object, public NetMsgListener {
public:
    static constexpr int kSkillCookie = 0;
    static constexpr int kWorldMapCookie = 1;

    /// Offers a `new` request to the cookies. The one that knows it answers or sends it; otherwise it is dropped.
    static void request(NormalNetMsg* message);
    /// `request` for a window, which then waits for the server's reply as for a request of its own, should the cookie
    /// have to ask for it: it is told when that reply will not come.
    static void askFor(NormalNetMsg* message, NetMsgListener* window);
    /// While a cookie serves a request: whether a window that waits for it asked, through `askFor`.
    static bool windowAsks() { return windowAsks_; }

    LocalCookie();
    ~LocalCookie() override;

    virtual int cookieType() const { return -1; }
    virtual void onNotificated(engine::Object*) {}
    void onReceived(NormalNetMsg*) override {}

private:
    static inline bool windowAsks_ = false;
};

/// The cookies of the present stay: filled on entering the game, purged on the way back to login.
class CookiePool {
public:
    /// Created empty on first use.
    static CookiePool* instance();
    /// Deletes the pool and its cookies.
    static void purge();

    void pushAllCookies();
    void popAllCookies() { cookies_.clear(); }
    /// Null if no cookie has that type.
    LocalCookie* getCookieByType(int type) const;

private:
    std::vector<std::unique_ptr<LocalCookie>> cookies_;
};

}  // namespace velora
