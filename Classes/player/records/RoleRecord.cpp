/*
 * Converts the battle mercenary's id to and from text, and keeps guild rights, rank and rank name
 * together when they are set or cleared.
 */
#include "Classes/player/records/RoleRecord.h"

#include "velorasoft/core/text/StringNumber.h"

namespace velora {

std::string RoleRecord::getCurBattleMercenaryIDStr() const {
    return std::to_string(curBattleMercenaryID_);
}

void RoleRecord::setCurBattleMercenaryIDByStr(const std::string& id) {
    curBattleMercenaryID_ = vl::stringToU64(id);
}

void RoleRecord::setLegionRightAndRank(uint32_t right, uint8_t rank, std::string rankName) {
    legionRight_ = right;
    legionRank_ = rank;
    legionRankName_ = std::move(rankName);
}

void RoleRecord::clearMyLegion() {
    legionId_ = 0;
    legionName_.clear();
    legionIcon_ = 0;
    // Zero rights make every `isHasLegionRight` check fail from here on.
    setLegionRightAndRank(0, 0, "");
}

}  // namespace velora
