#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/config/TextId.h"
#include "Classes/net/NetMsgListener.h"
#include "platform/engine/base/Object.h"

namespace velora {

/// A cache of game data for one stay in the game. It hears every game notification, and the replies that it asks for.
/// The pool is its only owner: watch one with a `Weak`, never keep it with a `Ref`.
class LocalCookie : public engine::Object, public NetMsgListener {
public:
    static constexpr int kSkillCookie = 0;
    static constexpr int kWorldMapCookie = 1;

    /// Offers a `new` request to the cookies. The one that knows it answers or sends it; otherwise it is dropped. For
    /// what the game asks by itself, and for an action that the cookie shows at once and puts back should it fail.
    /// `window`, when one asks, is the window whose warnings the cookie's refusal raises, as too few points for a
    /// skill.
    static void request(NormalNetMsg* message, const engine::Node* window = nullptr);
    /// `request` for a window that waits for what it asks: should the cookie have to ask the server, the window waits
    /// for that reply as for a request of its own, under the spinner, and is told when it will not come; the player
    /// then reads what every request tells of a server that does not answer.
    static void askFor(NormalNetMsg* message, NetMsgListener* window);

    LocalCookie();
    ~LocalCookie() override;

    virtual int cookieType() const { return -1; }
    virtual void onNotificated(engine::Object*) {}
    void onReceived(NormalNetMsg*) override {}
    /// The window that asks through the cookie now, if one does.
    const engine::Node* askingNode() const override { return asker_; }

protected:
    /// Asks the server, with the cookie as the listener. It waits under the spinner, which then shows a refusal's text,
    /// with `wait` or when a window waits for it (`askFor`): every cookie's question passes here.
    void send(NormalNetMsg& message, bool wait = false);
    /// Tells the player why a request is refused here: the asking window's own warning, which goes with it, or a plain
    /// line when no window asked.
    void warn(const std::string& text) const;
    void warn(TextId entry) const { warn(entry.text()); }

private:
    static void offer(NormalNetMsg* message, const engine::Node* window, bool byWindow);
    /// While a cookie serves a request: whether a window that waits for it asked, through `askFor`.
    static inline bool windowAsks_ = false;
    /// While a cookie serves a request: the window that asked, if one named itself.
    static inline const engine::Node* asker_ = nullptr;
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
