/*
 * Each transition is a pure function of state and event, so the caller must store the state that
 * comes back.
 */
#include "Classes/net/SendingState.h"

namespace velora {

SendingState advance(SendingState state, SendingEvent event) {
    using S = SendingState;
    using E = SendingEvent;
    // Final states leave before the switch, so a late `replied` cannot turn `ended` into
    // `answered`.
    if (!holdsPlace(state)) {
        return state;
    }
    switch (event) {
        case E::replied:
            return S::answered;
        case E::dropped:
            return S::ended;
        case E::olderTookReply:
            return state == S::asked ? S::askedReplyMayBeTaken : state;
        case E::gaveUp:
            // clang-format off
            switch (state) {
                case S::asked:                return S::givenUp;
                case S::askedReplyMayBeTaken: return S::takenToBeAnswered;
                default:                      return state;
            }
            // clang-format on
        case E::standsForYounger:
            // From `givenUp` this changes nothing, as its listeners were already told; `asked`
            // moves on to `takenToBeAnswered`.
            return isSettled(state) ? state : S::takenToBeAnswered;
    }
    return state;
}

bool isSettled(SendingState state) {
    return state != SendingState::asked && state != SendingState::askedReplyMayBeTaken;
}

}  // namespace velora
