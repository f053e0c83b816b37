#include "tests/support/engine/OtherUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rig {

bool canActAsAnotherUser() {
    return geteuid() == 0;
}

std::optional<int> asAnotherUser(const std::function<int()>& body) {
    constexpr int kNotBecome = 125;
    const pid_t child = fork();
    if (child == 0) {
        const bool become = setgroups(0, nullptr) == 0 && setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0;
        _exit(become ? body() : kNotBecome);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == kNotBecome) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

}  // namespace rig
