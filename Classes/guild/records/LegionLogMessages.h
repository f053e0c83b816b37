#pragma once

#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One event of the guild's log, in words.
struct LegionLogItemData {
    std::string logDateStr;  ///< as the server wrote it
    std::string logContentStr;
};

/// The guild's recent events, oldest first. Each comes as a kind and its figures, which reading puts into words.
class LegionLogNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x389E;
    static constexpr uint16_t kResponse = 0xD09A;

    LegionLogNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    const std::vector<LegionLogItemData>& getLegionLogData() const { return legionLogData_; }

private:
    std::vector<LegionLogItemData> legionLogData_;
};

}  // namespace velora
