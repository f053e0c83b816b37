/*
 * Pins the table that turns a package id from the server into a message object. One test makes a
 * message for each listed id and compares its class, response id and request id with the two maps;
 * the other feeds the same ids bodies that are too short or full of 0xFF bytes. Both go through
 * pushedMessage, so they exercise the lookup in NewSendHandler::checkNTType rather than
 * constructing classes directly. A new pushed message needs a row in the class map, and one in the
 * request map as well if its class reports a request id.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include "Classes/net/NewSendHandler.h"
#include "tests/support/game/Messages.h"

namespace velora {
namespace {

/// Every package that the server may send unasked.
const std::map<uint16_t, std::string> kPushedClasses = {
    {0x202B, "NetMsgForceSingleStory"},
    {0x2101, "NetMsgArchive"},
    {0x2504, "EquipBagChangeNetMsg"},
    {0x250E, "PacksackAddSizeNetMsg"},
    {0x250F, "ItemNormalGetNetMsg"},
    {0x2517, "PackSackExtSizeNotifyMsg"},
    {0x2518, "GoldCoinGetNetMsg"},
    {0x2615, "BraveCoinChangeNetMsg"},
    {0x2806, "RoleEquipChangeNetMsg"},
    {0x2904, "StoreBagChangeNetMsg"},
    {0x2910, "StorePackAddSizeNetMsg"},
    {0x2B60, "StrengthCornerTipNetMsg"},
    {0x3317, "GetSkillRuneNetMsg"},
    {0x3417, "CornerInfoNetMsg"},
    {0x3419, "PlayerHelpStartNetMsg"},
    {0x341C, "GameFunctionLimitNetMsg"},
    {0x3421, "NotificationDataNetMsg"},
    {0x3422, "SkillLearnInfoNetMsg"},
    {0x3501, "PersonalAttributeNetMsg"},
    {0x3502, "LevelUpNetMsg"},
    {0x3505, "UpdateExpNetMsg"},
    {0x3518, "RoleGSNetMsg"},
    {0x3520, "ShowGoldAndExpNetMsg"},
    {0x3521, "EleTypeChangeNotifyNetMsg"},
    {0x3522, "NewFeatureNetMsg"},
    {0x3524, "KillCountUpdateNetMsg"},
    {0x3525, "FightStatusChangeNetMsg"},
    {0x3526, "FightValueChangeNetMsg"},
    {0x3700, "UserDeathNetMsg"},
    {0x3831, "BloodStoneChangeNetMsg"},
    {0x3835, "GetLegionNextFloorTips"},
    {0x3885, "LegionRaidMsg"},
    {0x3889, "LegionRaidOKMsg"},
    {0x38A0, "GVGTargetListNetMsg"},
    {0x38A1, "GVGTargetChangeNetMsg"},
    {0x38A2, "GVGTargetGoNextNetMsg"},
    {0x38A5, "GVGShowPortalNetMsg"},
    {0x38A6, "LegionDefenderBattleInfoNetMsg"},
    {0x38B6, "LegionDefenderBattleTimeNetMsg"},
    {0x433C, "GetMoterPointMsg"},
    {0x433D, "GetRaidOverMsg"},
    {0x433F, "GetPower"},
    {0x4344, "CountDownStartNetMsg"},
    {0x4345, "CountDownOverNetMsg"},
    {0x4408, "TipMessageNetMsg"},
    {0x4A04, "NewMailNetMsg"},
    {0x4C16, "FeeNoticeNetMsg"},
    {0x4C18, "OpenRechargeNetMsg"},
    {0x5316, "AchievementGetNetMsg"},
    {0x5320, "GetAchieveNetMsg"},
    {0x5323, "RewardItemGetNetMsg"},
    {0x532A, "TimeRewardInfoNetMsg"},
    {0x533C, "DayDayButtonMsg"},
    {0x5615, "NickNameChangeNetMsg"},
    {0x5C23, "PVPpopEnterNetMsg"},
    {0x5C25, "PVPNotifyToFightStateNetMsg"},
    {0x5C48, "PVPRemateBattleResultNetMsg"},
    {0x5C49, "PVPFinalBattleResultNetMsg"},
    {0x5C50, "PVPFinalBattleResult1NetMsg"},
    {0x600C, "ItemMountGetNetMsg"},
    {0x6404, "GetNewTitleNetMsg"},
    {0x6405, "TitleChangeNetMsg"},
    {0x6804, "FashionBagChangeNetMsg"},
    {0x6809, "ItemFashionGetNetMsg"},
    {0x6907, "BossButtonMsg"},
    {0x6908, "UIbossHpMsg"},
    {0x7104, "MercenaryBagChangeNetMsg"},
    {0x9001, "EnterMapNetMsg"},
    {0x9002, "NPCInfoNetMsg"},
    {0x9003, "MonsterInfoNetMsg"},
    {0x9006, "UnitEnterViewNetMsg"},
    {0x9007, "UnitOutViewNetMsg"},
    {0x900E, "PlayerInfoNetMsg"},
    {0x900F, "PlayerEnterViewNetMsg"},
    {0x9011, "RobotInfoNetMsg"},
    {0x9014, "MercenaryInfoNetMsg"},
    {0x9021, "StoryStartNetMsg"},
    {0x9024, "StoryServerOverNetMsg"},
    {0x9025, "WeatherChangeNetMsg"},
    {0x9028, "BossSkillMsg"},
    {0x902C, "UnderTempleProgressNetMsg"},
    {0x9101, "UnitMoveNetMsg"},
    {0x9104, "AttackEffectNetMsg"},
    {0x9105, "UserDamagedNetMsg"},
    {0x9106, "UnitDamagedNetMsg"},
    {0x9107, "AttributeUpdateNetMsg"},
    {0x9109, "SkillEffectNetMsg"},
    {0x910C, "SkillCoolDownNetMsg"},
    {0x9110, "SkillFinishNetMsg"},
    {0x9111, "PlayerMoveNetMsg"},
    {0x9114, "MoveErrorNetMsg"},
    {0x9116, "APCandRobotDamagedNoticeNetMsg"},
    {0x9117, "SkillRunnesChange"},
    {0x9118, "PetspriteActionNt"},
    {0x9119, "DamageStateNoticeNetMsg"},
    {0x9903, "UnitDeadNetMsg"},
    {0xAB03, "SkillDisplayConfigNetMsg"},
    {0xD04B, "CornerInfoMarnorNetMsg"},
    {0xD04C, "TerriToryLevelUpNetMsg"},
    {0xD063, "ContributionChangeNetMsg"},
    {0xD099, "PVPBattleResultNetMsg"},
    {0x1024, "NetMsgSvrStatUpdate"},
    {0x2003, "NetMsgRoleList"},
    {0x2603, "NpcBuyRequest"},
    {0x2606, "NpcPackSackChange"},
    {0x4A06, "RechargeResultNetMsg"},
    {0x4C64, "FirstRechargeNetMsg"},
    {0x5608, "VipLvChangeNotify"},
    {0x5610, "VipFundsChangeNotify"},
    {0x271B, "NetMsgTaskList"},
    {0x271C, "NetMsgTaskChanged"},
    {0x3C04, "ActivityJoinNotify"},
    {0x5311, "DailyAwardNetMsg"},
    {0x5324, "DailyAwardNetMsgNew"},
    {0x6A05, "TradeRobResultNetMsg"},
    {0x6A0B, "TradeRobCountDownNetMsg"},
    {0x330B, "NetMsgSkillCookieData"},
    {0x330C, "NetMsgSkillDetailChanged"},
    {0x330D, "NetMsgSkillRuneUnlocked"},
    {0x3322, "NetMsgNormalAttackSkill"},
    {0x3706, "BattlefieldReliveNetMsg"},
    {0x433B, "BraveHallsCountDownNetMsg"},
    {0x5C04, "BattlefieldResultNetMsg"},
    {0x5C05, "BattlefieldStartInfoNetMsg"},
    {0x5C06, "BattlefieldProgressNetMsg"},
    {0x5C07, "BattlefieldRuleNetMsg"},
    {0x5C08, "BattlefieldStartNetMsg"},
    {0x5C31, "PVPNotifyEnterFlashInfo"},
    {0x3826, "LegionHandlerAlertMsg"},
    {0x387C, "LegionShopBuyNetMsg"},
    {0x3897, "LegionStrongholdScoreNotifyNetMsg"},
    {0x3899, "LegionStrongholdResultNetMsg"},
    {0x389D, "LegionZeroScoreNotify"},
    {0x38B5, "LegionBattleResultNetMsg"},
    {0x38F6, "LegionInfoChangeNetMsg"},
    {0x38F7, "LegionInviteInfoNetMsg"},
    {0x38FD, "LegionBaseDataNetMsg"},
    {0xD06C, "LegionApplyUpdateNetMsg"},
    {0x38C1, "LegionRiadTimeRushMsg"},
    {0x4308, "UnderCityResultAndRewardNetMsg"},
    {0x4378, "UnderCityeHeroMerHpMsg"},
    {0x4379, "UnderCityeHeroMerMsg"},
    {0x5330, "SlicedDownloadIconNetMsg"},
    {0x6C12, "MsgBoardCastNetMsg"},
    {0x8004, "ChatNetMsg"},
    {0x8006, "GVGChatNetMsg"},
    {0xD00A, "FriendInfoNumNetMsg"},
    {0xD00D, "FriendInvitePopupNetMsg"},
    {0x6E01, "MercenaryListNetMsg"},
    {0x6E12, "MercenaryLevelUpNetMsg"},
    {0x6E13, "MercenaryExpNetMsg"},
    {0x6E14, "MercenaryAttributeChgNetMsg"},
    {0x6E15, "MercenaryStateUpdateNetMsg"},
    {0x6E16, "MercenaryExploreUpdateNetMsg"},
    {0x6E25, "MercenarySkillChgNetMsg"},
    {0x6E48, "MercenaryEquipChanged"},
    {0x6E49, "MercenaryOwnWeaponChangedNoticeNetMsg"},
    {0x6E60, "MercenarySaveDataNetMsg"},
    {0x6E72, "MercenaryFastCDNetMsg"},
    {0x6E73, "MercenaryFastUpdateNetMsg"},
    {0x6E94, "MercenaryReliveNoticeNetMsg"},
    {0x6EB2, "MercenaryUnlockEquipTipNetMsg"},
    {0x9015, "MercenaryCreateNetMsg"},
    {0x9019, "MercenaryRemoveNetMsg"},
    {0x9020, "MercenaryOtherWeaponChangedNoticeNetMsg"},
    {0x9115, "MercenaryDamagedNoticeNetMsg"},
    {0xA002, "MercenaryMoveErrorNetMsg"},
};

/// The request classes among them, whose reply may also come unasked; every other class is a pure push.
const std::map<uint16_t, uint16_t> kRequestOf = {
    {0x2003, 0x2002}, {0x250E, 0x250D}, {0x2603, 0x2602}, {0x271B, 0x271A}, {0x2910, 0x290F},
    {0x330B, 0x330A}, {0x341C, 0x341B}, {0x3501, 0x3500}, {0x3518, 0x3517}, {0x387C, 0x387F},
    {0x38C1, 0x38C0}, {0x433B, 0x433E}, {0x6E01, 0x6E00}, {0xAB03, 0xAB02},
};

// Wraps the raw pointer from checkNTType in a Ref that takes over the existing reference, so the
// message is released when the Ref goes. An id without a class gives an empty Ref, which callers
// must test before using it.
engine::Ref<NormalNetMsg> pushedMessage(uint16_t type) {
    return engine::Ref<NormalNetMsg>::adopt(NewSendHandler::checkNTType(type));
}

// Returns the class name with its namespaces, such as "velora::NetMsgArchive". The parameter has
// to be a reference to the polymorphic base: typeid then looks at the object itself, whereas
// typeid of a pointer would name the pointer's static type and give the same answer for every
// message.
std::string className(const NormalNetMsg& message) {
    // With a null buffer, __cxa_demangle allocates its result with malloc, so the deleter must be
    // free and not delete. The null status argument means that a failure would show only as a null
    // result.
    const std::unique_ptr<char, decltype(&free)> name(
        abi::__cxa_demangle(typeid(message).name(), nullptr, nullptr, nullptr), free);
    // The characters are copied into the returned string before the unique_ptr frees them.
    return name.get();
}

// Checks the lookup in both directions: a listed id makes exactly the named class, and that class
// reports the ids under which its answers and requests go. Renaming a class or moving it to
// another namespace fails here even if its format is unchanged, and the row must then follow.
TEST(PushedMessages, EachIdMakesItsClassForTheListenersOfThatId) {
    // Both tables are std::map, so the walk goes by ascending id whatever the order of the rows.
    // If an id were listed twice, the first row would stay and the second would be ignored without
    // a warning.
    for (const auto& [type, name] : kPushedClasses) {
        const auto message = pushedMessage(type);
        // An assertion and not an expectation, because the lines below dereference the message.
        // The first id without a class therefore ends the whole test, and later ids go unchecked
        // in that run.
        ASSERT_TRUE(message) << name;
        // Compares the full name, so a base class or a sibling with the same format does not pass
        // for the listed class.
        EXPECT_EQ(className(*message), "velora::" + name);
        // One class answers to a different id than the one that makes it: the message made for
        // 0x387C reports 0x3880. The others report their own id.
        EXPECT_EQ(message->getResponseType(), type == 0x387C ? 0x3880 : type) << name;
        // A class missing from the request map must report 0, so the map is checked both ways. For
        // example, 0x2003 must give 0x2002, while 0x2101, which has no row, must give 0.
        EXPECT_EQ(message->getRequestType(), kRequestOf.contains(type) ? kRequestOf.at(type) : 0) << name;
    }
    // Ids without a class give no object at all: neither zero nor 0x9000, which lies just below
    // the listed 0x9001.
    EXPECT_FALSE(pushedMessage(0));
    EXPECT_FALSE(pushedMessage(0x9000));
}

// Runs every listed reader on bodies that do not fit its format. With 0xFF bytes a u16 count reads
// as 65535 and a u32 count as 4294967295, or as -1 where the reader takes it as signed, while at
// most 200 bytes are there to back it. A reader that trusted the count would loop or allocate far
// beyond the body.
TEST(PushedMessages, ShortBodiesAndHugeCountsAreHarmless) {
    for (const auto& [type, name] : kPushedClasses) {
        // The lengths stop readers at different points: 0 has nothing to read, 4 holds a single
        // u32, 9 can end in the middle of a field, and 200 lets a reader get as far as its lists.
        for (const size_t length : {0, 4, 9, 200}) {
            const auto package = rig::receivedPackage(type, rig::Wire(std::vector<uint8_t>(length, 0xFF)));
            // Each length gets a fresh message, so nothing read from one body carries over to the
            // next. The Ref is not tested for null here; the test above covers that for the same
            // ids.
            pushedMessage(type)->read(package.get());
            // Bytes may be left over, but the reader must not step past the end. If 9 bytes were
            // taken from a body of 4, the remainder of -5 would compare as a huge unsigned number
            // and fail.
            EXPECT_LE(package->getRemaining(), length) << name;
        }
    }
}

}  // namespace
}  // namespace velora
