/*
 * Runs a function in a child process that first gives up root.
 */
#include "tests/support/engine/OtherUser.h"

#include <grp.h>
#include <unistd.h>

namespace rig {

bool canActAsAnotherUser() {
    return geteuid() == 0;
}

std::optional<int> asAnotherUser(const std::function<int()>& body, std::chrono::milliseconds bound) {
    constexpr int kNotBecome = 125;
    Child child("a child acting as another user", [&] {
        // The user changes last: once it is no longer root, the process may not change its groups.
        const bool become = setgroups(0, nullptr) == 0 && setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0;
        return become ? body() : kNotBecome;
    });
    // A body that itself returns 125 also reads as nothing.
    const std::optional<int> code = exitCodeOf(child.wait(bound));
    return code == kNotBecome ? std::nullopt : code;
}

}  // namespace rig
