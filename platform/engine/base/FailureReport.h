#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// The failures whose first report raises a message box: beyond these a failure is only logged.
constexpr size_t kMostToldFailures = 8;

/// The one door for telling of a failure that the data or a server may bring about again and again: a picture, a
/// script or a piece of the art that cannot be found or read. The first report of each of the first
/// `kMostToldFailures` failures (a failure is its text under its title) raises the host's message box; a failure told
/// already, or any once that many were told, is logged as a warning, "title: text". A frame may name the same effect
/// or icon at every hit, and a box for each would bury a phone's screen. Any thread: art loads on a loader thread.
void tellFailure(const std::string& text, const std::string& title);

/// Tells of a failure that comes at most once a run and leaves the game unable to go on (its start-up script
/// missing): the host's message box always, however many failures were told before, since the player or the tester
/// would otherwise face a screen that says nothing.
void tellFatalFailure(const std::string& text, const std::string& title);

/// Forgets which failures were told, so that each raises its box again, as in a new run: for tests.
void forgetToldFailures();

}  // namespace engine
