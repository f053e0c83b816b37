#pragma once

#include <cstdint>
#include <optional>

#include "Classes/net/NetMsgListener.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "platform/engine/base/Ref.h"

namespace velora {

/// Tells the player what became of a purchase whose reply did not come: its wait ran out on a link that stands, or the
/// link went. The server may have carried it out and taken the price, so nothing is told until the server has stated
/// the purse and the bag again. As soon as the link stands (at once, or once the game is entered on a new link) the bag
/// is asked for again; the server answers that after the purchase, and states the purse before it: by the pushes of the
/// purse that carrying a purchase out makes, or by the role's record that entering the game on a new link brings. The
/// purchase went through if the purse is then lighter or the bag fuller than when its reply was lost, and otherwise
/// not. Held by the login, so that a purchase is never told to the next. Main thread only.
class PurchaseOutcome : public NetMsgListener {
public:
    /// What the player's purse and bag hold.
    struct Holdings {
        int64_t money = 0;
        int64_t diamonds = 0;
        int64_t items = 0;
        bool operator==(const Holdings&) const = default;
    };

    /// Made as the game is entered: from then on it joins every purchase sent, whatever it buys, from whom, and
    /// whoever sends it (a window, the item detail, a script).
    static PurchaseOutcome& instance();
    static Holdings holdings();

    void onReceived(NormalNetMsg* /*reply*/) override {}
    /// The purchase's reply is not to be expected: the first loss holds what the player had before any of them.
    void onUnanswered(NormalNetMsg* purchase) override;

private:
    PurchaseOutcome();

    void askForTheBag();
    void onBag(NormalNetMsg* bag);

    std::optional<Holdings> before_;
    /// The bag asked for last: only its reply holds every purchase that was lost before it was asked.
    engine::Weak<NormalNetMsg> bag_;
    UnansweredWatch bagWatch_;
    AskAgainWhenLinked askAgain_;
};

}  // namespace velora
