#pragma once

namespace rig {

/// How a request that the server has seen goes unanswered.
enum class Unanswered {
    /// The overlay's waits run out, and the dispatcher gives up what no wait stands for: the request is given up and
    /// keeps its place, should its reply still come.
    waitsRunOut,
    /// Six minutes pass besides, in the dispatcher's twenty-second steps: the request is dropped, with or without a
    /// wait, unless its owner keeps it.
    agesOut,
};

/// Lets the requests under way go unanswered, in any fixture: each wait that the overlay holds runs out in turn and is
/// ended as the data pump ends it, however many stood before it (a fixture that hands no reply to the overlay leaves
/// the wait of an answered one at the front), then the ten seconds pass after which the dispatcher gives up a sending
/// whose wait something else closed. Call it once `server.expect` has seen the request, with no reply sent. Each such
/// sending's own listeners hear `onUnanswered`, once.
void leaveUnanswered(Unanswered how = Unanswered::waitsRunOut);

}  // namespace rig
