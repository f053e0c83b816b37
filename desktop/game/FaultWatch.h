#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace desktop {

/// While it lives, collects the faults that the game itself survives: script errors, missing texts (of the text tables
/// and the ini text files), message boxes about missing resources, replies that were read past their end, and stores
/// of a login asked for after it ended.
class FaultWatch {
public:
    FaultWatch();
    ~FaultWatch();

    /// Those since the last call.
    std::vector<std::string> take();

private:
    void add(std::string fault);

    std::mutex mutex_;
    std::vector<std::string> faults_;
    /// Who heard of a login's store asked for after it ended before this watch, and hears again once it ends.
    std::function<void(int slot, const std::string& caller)> closedAsks_;
};

}  // namespace desktop
