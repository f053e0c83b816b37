#pragma once

#include <cstdint>

namespace velora {

/// The ids of the red-dot badges in `UserData`. The server and the scripts use more.
enum CornerType : int32_t {
    kCornerTypeBag = 1,
    kCornerTypeMountList = 2,
    kCornerTypeTerritory = 3,
    kCornerTypeGuildDiplomacy = 4,
    kCornerTypeVip = 5,
    kCornerTypeAlchemy = 7,
    kCornerTypeTrade = 9,
    kCornerTypeSkill = 13,
    kCornerTypeMountTraining = 15,
    kCornerTypeGuildContribution = 19,
    kCornerTypeMercenary = 23,
    kCornerTypeTitle = 24,
    kCornerTypeFirstShopArea = 25,  ///< the first of three
    kCornerTypeMountUnlock = 33,
    kCornerTypeGuildMembers = 39,
    kCornerTypeChatFriend = 40,
    kCornerTypeChatMail = 41,
    kCornerTypeMercenaryMain = 42,
    kCornerTypeFirstSkillRune = 100,  ///< the first of four
    kCornerTypeAchievement = 104,
    kCornerTypeStrengthen = 105,       ///< counts the equipment that can be strengthened
    kCornerTypeMercenaryUnlock = 300,  ///< the sum of the mercenaries' unlock badges
};

}  // namespace velora
