#pragma once

#include <string>

namespace velora {

/// Whether a skill or an item may be used now, and if not, why.
struct GameResult {
    bool usable = false;
    std::string message;    ///< the refusal to show, or empty
    bool cdResult = false;  ///< refused by a cool-down that is about to end

    bool getCDResult() const { return cdResult; }
    void setCDResult(bool result) { cdResult = result; }
};

}  // namespace velora
