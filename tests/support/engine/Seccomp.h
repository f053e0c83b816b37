#pragma once

#include <cerrno>

namespace rig {

/// Makes openat2 fail as on a kernel that lacks it (ENOSYS), or with a filter that refuses it (EPERM), for the rest of
/// the process: for a process of the test's own. False where no filter can be put there.
bool refuseOpenat2(int error = ENOSYS);

/// Kills the process at its first system call numbered `call` (SYS_unlinkat say), as a stop would at that step: for a
/// process of the test's own. False where no filter can be put there.
bool killAtCall(long call);

/// Makes every system call numbered `call` fail with `error`, as a kernel or a file system without it would, for the
/// rest of the process: for a process of the test's own. False where no filter can be put there.
bool refuseCall(long call, int error);

}  // namespace rig
