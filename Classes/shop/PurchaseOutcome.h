#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "Classes/net/NetMsgListener.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "platform/engine/base/Ref.h"

namespace velora {

/// Tells the player what became of a purchase whose reply did not come: its wait ran out on a link that stands, or the
/// link went. The server may have carried it out and taken the price, so nothing is told until the server has stated
/// the purse and the bag again. As soon as the link stands (at once, or once the game is entered on a new link) the bag
/// is asked for again; the server answers that after the purchase, and states the purse before it: by the pushes of the
/// purse that carrying a purchase out makes, or by the role's record that entering the game on a new link brings. The
/// purchase went through if the purse is then lighter or the bag fuller than when it was sent (a push of the purse may
/// come before its wait runs out), and otherwise not; several lost before the bag came are told in one line that holds
/// for all of them. A bag that is refused tells nothing of them: the player hears that it is not known. Held by the
/// login, so that a purchase is never told to the next. Main thread only.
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

    /// A purchase has been sent: the first of those under way holds what the player had before any of them.
    void onAsked(NormalNetMsg* purchase) override;
    void onReceived(NormalNetMsg* reply) override;
    /// The purchase's reply is not to be expected.
    void onUnanswered(NormalNetMsg* purchase) override;

private:
    PurchaseOutcome();

    void askForTheBag();
    void onBag(NormalNetMsg* bag);
    void settled(NormalNetMsg* purchase);

    /// What the player held when the first purchase still under way or lost was sent.
    std::optional<Holdings> before_;
    /// The purchases whose reply may come, and those whose reply was lost and that are not told yet.
    std::set<const NormalNetMsg*> underWay_;
    int lost_ = 0;
    /// The bag asked for last: only its reply holds every purchase that was lost before it was asked.
    engine::Weak<NormalNetMsg> bag_;
    UnansweredWatch bagWatch_;
    AskAgainWhenLinked askAgain_;
};

}  // namespace velora
