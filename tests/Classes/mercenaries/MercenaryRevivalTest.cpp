/*
 * Opens the revival window, feeds it remaining times, and checks the text it shows, the request
 * its button sends, and that an update of zero makes it go away.
 */
#include "Classes/mercenaries/MercenaryReborn.h"
#include "tests/support/game/GameTest.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using rig::Wire;

using MercenaryRevivalTest = rig::GameTest;

TEST_F(MercenaryRevivalTest, TheOfferCountsDownToItsCloseAndRevivesOutsideADungeon) {
    MercenaryRebornFromMainUI* window = open(MercenaryRebornFromMainUI::create(0, 7));
    EXPECT_EQ(window->getText("hfs"), "0");
    EXPECT_EQ(window->getText("tx2"), "0");
    // Fractions are dropped, so 59.9 shows 59 seconds. 1.0e30 is beyond 64 bits and shows as
    // INT64_MAX seconds: 2562047788015215 hours, 30 minutes and 7 seconds.
    for (const auto& [seconds, shown] : {std::pair{3725.0f, "01:02:05"},
                                         {59.9f, "00:00:59"},
                                         {3.0e9f, "833333:20:00"},
                                         {1.0e30f, "2562047788015215:30:07"}}) {
        NotificationMercenaryRebornUpdated::create(seconds)->post();
        EXPECT_EQ(window->getText("tx5"), shown);
    }
    tap("fh");
    server.expect(0x6E92, Wire().u64(7));

    settle();
    open(MercenaryRebornFromMainUI::create(5, 7, 0));
    NotificationMercenaryRebornUpdated::create(0)->post();
    settle();
    EXPECT_FALSE(sees("MercenaryRebornFromMainUI"));
}

}  // namespace
}  // namespace velora
