#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>

namespace rig {

/// While it lives, no file of the process grows past `bytes`: a write beyond fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
};

/// A hundred times: forks a child that saves `first` and `second` by turns for ever, kills it at a random moment and
/// expects `load` to find one of the two. `first` is saved once before.
void expectWholeAfterKills(const std::function<void(const std::string&)>& save,
                           const std::function<std::string()>& load, const std::string& first,
                           const std::string& second);

}  // namespace rig
