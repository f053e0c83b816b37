#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace rig {

/// A child process of the test's, the one way the rig forks. It runs `body` and ends with what that returns, running
/// none of the test's own ends (its statics, its `atexit`s, its leak check). It is never left behind: a child that has
/// not ended within its bound is killed, and the case fails saying which child hung, rather than the whole program
/// waiting for it until the runner's own time-out; one still running when this goes is killed too.
///
/// The locks that the child needs of the process's tables (the host's stand-ins, the engine's places for files, the
/// log's writers) are held across every fork by their owners, so a child forked while another thread holds one finds
/// it free and its table whole.
class Child {
public:
    /// Far longer than any child of the tests needs, far shorter than a case may run.
    static constexpr std::chrono::milliseconds kBound{30'000};

    /// `what` names the child in a failure: "a child acting as another user".
    Child(std::string what, const std::function<int()>& body);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// Whether the fork made a child.
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    /// Waits for the child to end, doing `meanwhile` between looks at it (reading a pipe that it writes to, say): its
    /// status, as `waitpid` gives it, whether it exited or a signal ended it (`exitCodeOf` tells which). Nothing when
    /// it could not be forked, or had not ended within `bound` and was killed; either fails the case. Each pass looks
    /// at the child once, so one that ends while `meanwhile` runs is taken at the next look as it ended.
    std::optional<int> wait(std::chrono::milliseconds bound = kBound, const std::function<void()>& meanwhile = {});
    /// Its status if it has ended, without waiting.
    std::optional<int> ended();
    /// Ends it now, if it has not ended, and waits for it: for a child that the test means to kill.
    void kill();

private:
    std::string what_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

/// What a child that ended of itself returned; nothing when it ended otherwise, or not at all.
std::optional<int> exitCodeOf(const std::optional<int>& status);

}  // namespace rig
