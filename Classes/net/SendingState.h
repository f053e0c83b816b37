#pragma once

#include <cstdint>

namespace velora {

/// Where one sending of a request stands, from the moment it is written until it leaves the dispatcher. Replies carry
/// no request number, so a sending keeps its place in the order of its type for as long as a reply may still be its
/// own; see docs/protocol.md.
enum class SendingState : uint8_t {
    /// Waits for its reply.
    asked,
    /// Waits for its reply, but a reply of its type went to an older sending that nobody waited for any more: should no
    /// other come within a wait's time, that one was its own and the server dropped the older request.
    askedReplyMayBeTaken,
    /// Its own listeners were told that no reply is to be expected. It keeps its place until its reply comes.
    givenUp,
    /// Its reply is taken to have come, as an older sending may have taken it, and its listeners were told. Its place
    /// stands between the replies still to come and the sendings that asked something else.
    takenToBeAnswered,
    /// Its reply came. It has left the dispatcher.
    answered,
    /// It was dropped unanswered: it waited six minutes, it was cleaned away, or the link that it was written on ended.
    /// It has left the dispatcher.
    ended,
};

/// What happens to a sending.
enum class SendingEvent : uint8_t {
    /// A reply of its type went to an older sending that nobody waits for, while this one waited.
    olderTookReply,
    /// Its wait ran out, was closed ten seconds before, or it is kept and has waited six minutes.
    gaveUp,
    /// Its asker went before its wait ran out, and the same question asked again had the reply that came for its place:
    /// the place now stands for the younger one's.
    standsForYounger,
    /// A reply was taken for it.
    replied,
    /// It is dropped: aged out, cleaned away, or its link ended.
    dropped,
};

/// The one table of a sending's life: the state that `event` leads to from `state`. An event that does not apply leaves
/// the state as it is; `answered` and `ended` are final.
SendingState advance(SendingState state, SendingEvent event);

/// Whether the sending's own listeners have been told that no reply is to be expected, or heard their reply: they are
/// told at most once, when an event leads out of a state where this is false into `givenUp`, `takenToBeAnswered` or
/// `ended`.
bool isSettled(SendingState state);

/// Whether it is still in the dispatcher, in the order of its type.
inline bool holdsPlace(SendingState state) {
    return state != SendingState::answered && state != SendingState::ended;
}

}  // namespace velora
