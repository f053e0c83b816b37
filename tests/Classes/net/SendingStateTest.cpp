#include <gtest/gtest.h>

#include "Classes/net/SendingState.h"

namespace velora {
namespace {

using S = SendingState;
using E = SendingEvent;

const char* name(S state) {
    constexpr const char* kNames[] = {"asked", "askedReplyMayBeTaken", "givenUp", "takenToBeAnswered", "answered",
                                      "ended"};
    return kNames[static_cast<int>(state)];
}

// Every state against every event: a sending's whole life, written out. A reply and a drop end every sending that
// still stands; only an unsettled one can be given up or stand for a younger, and the final states stay final.
TEST(SendingStateTest, EachEventLeadsFromEachStateWhereTheTableSays) {
    constexpr S kStates[] = {S::asked, S::askedReplyMayBeTaken, S::givenUp, S::takenToBeAnswered, S::answered,
                             S::ended};
    constexpr E kEvents[] = {E::olderTookReply, E::gaveUp, E::standsForYounger, E::replied, E::dropped};
    // One row a state, one column an event, in the orders above.
    constexpr S kTable[6][5] = {
        {S::askedReplyMayBeTaken, S::givenUp, S::takenToBeAnswered, S::answered, S::ended},
        {S::askedReplyMayBeTaken, S::takenToBeAnswered, S::takenToBeAnswered, S::answered, S::ended},
        {S::givenUp, S::givenUp, S::givenUp, S::answered, S::ended},
        {S::takenToBeAnswered, S::takenToBeAnswered, S::takenToBeAnswered, S::answered, S::ended},
        {S::answered, S::answered, S::answered, S::answered, S::answered},
        {S::ended, S::ended, S::ended, S::ended, S::ended},
    };
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(name(advance(kStates[row], kEvents[column])), std::string(name(kTable[row][column])))
                << "from " << name(kStates[row]) << " on event " << column;
        }
    }
}

// The listeners are told at most once: only the first two states are open, and every way out of them settles.
TEST(SendingStateTest, OnlyASendingThatStillWaitsIsUnsettledAndOnlyTheLastTwoHaveLeft) {
    const struct {
        S state;
        bool settled;
        bool holdsPlace;
    } cases[] = {{S::asked, false, true},    {S::askedReplyMayBeTaken, false, true},
                 {S::givenUp, true, true},   {S::takenToBeAnswered, true, true},
                 {S::answered, true, false}, {S::ended, true, false}};
    for (const auto& [state, settled, holds] : cases) {
        EXPECT_EQ(isSettled(state), settled) << name(state);
        EXPECT_EQ(holdsPlace(state), holds) << name(state);
    }
}

}  // namespace
}  // namespace velora
