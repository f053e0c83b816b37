#pragma once

#include <cstdint>

namespace velora {

/// The ids of the red-dot badges in `UserData`, under the names that scripts use. The server sends more.
enum CornerType : int32_t {
    kCornerTypeNewFashion = 1,
    kCornerTypeNewRider = 2,
    kCornerTypeMarnor = 3,  ///< the personal territory
    kCornerTypeLegionDiplomacy = 4,
    kCornerTypeVIPGift = 5,
    kCornerTypeVIPFund = 6,
    kCornerTypeAlchemy = 7,
    kCornerTypeTrade = 9,
    kCornerTypeGetNewSkill = 11,
    kCornerTypeGetNewSkillRune = 13,
    kCornerTypeRiderTrain = 15,
    kCornerTypeMarnorUp = 16,
    kCornerTypePetCard = 18,
    kCornerTypeLegionContribution = 19,
    kCornerTypeMercenaryTrained = 23,
    kCornerTypeNewTitle = 24,
    kCornerTypeNewItemShop = 25,
    kCornerTypeNewFashionShop = 26,
    kCornerTypeNewLimitShop = 27,
    kCornerTypeBagNewItem = 28,
    kCornerTypeMercenarySkill = 29,
    kCornerTypePetBattleArray = 30,
    kCornerTypeCorpSkill = 31,
    kCornerTypeHorseHyper = 33,
    kCornerTypeLegionTask = 38,
    kCornerTypeLegionRemember = 39,  ///< members and applications
    kCornerTypeChatFriend = 40,
    kCornerTypeChatMail = 41,
    kCornerTypeUnlockMercenary = 42,
    kCornerTypeFirstSkillRune = 100,  ///< the first of four
    kCornerTypeAchievement = 104,
    kCornerTypeStrengthen = 105,       ///< counts the equipment that can be strengthened
    kCornerTypeMercenaryUnlock = 300,  ///< the sum of the mercenaries' unlock badges
};

}  // namespace velora
