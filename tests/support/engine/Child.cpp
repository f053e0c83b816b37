#include "tests/support/engine/Child.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace rig {
namespace {

/// How often a wait looks whether the child has ended.
constexpr std::chrono::milliseconds kLookingAgain{1};

}  // namespace

Child::Child(std::string what, const std::function<int()>& body) : what_(std::move(what)) {
    pid_ = ::fork();
    if (pid_ == 0) {
        ::_exit(body());
    }
}

Child::~Child() {
    kill();
}

std::optional<int> Child::ended() {
    if (pid_ <= 0 || status_) {
        return status_;
    }
    int status = 0;
    pid_t found;
    do {
        found = ::waitpid(pid_, &status, WNOHANG);
    } while (found < 0 && errno == EINTR);
    if (found == pid_) {
        status_ = status;
    }
    return status_;
}

std::optional<int> Child::wait(std::chrono::milliseconds bound, const std::function<void()>& meanwhile) {
    if (!started()) {
        ADD_FAILURE() << "could not fork " << what_;
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // One look at the child each time round: whatever it says, an exit or a signal, is its end. A second look within
    // the same pass could find an end that the first had not, and take it for neither.
    while (!ended()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill();
            ADD_FAILURE() << what_ << " hung: it had not ended after " << bound.count() << " ms, and was killed";
            return std::nullopt;
        }
        if (meanwhile) {
            meanwhile();
        }
        std::this_thread::sleep_for(kLookingAgain);
    }
    return status_;
}

void Child::kill() {
    if (pid_ <= 0 || ended()) {
        return;
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = status;
}

std::optional<int> exitCodeOf(const std::optional<int>& status) {
    return status && WIFEXITED(*status) ? std::optional(WEXITSTATUS(*status)) : std::nullopt;
}

}  // namespace rig
