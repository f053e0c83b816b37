#pragma once

#include <string>
#include <vector>

namespace vl::syncs {

/// What the process has synced since the last `forget`, in order: the paths of files whose bytes went to the disk, and
/// of folders whose names did. This program's fsync and fdatasync note them, then do as the system's.
std::vector<std::string> files();
std::vector<std::string> folders();
void forget();

}  // namespace vl::syncs
