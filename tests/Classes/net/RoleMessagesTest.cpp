/*
 * Checks the player's own messages, from the attribute sheet and titles to death, gains and
 * equipment locks, and the lists from which a friend or mercenary is picked. Bodies are built with
 * Wire and read through decode, while readInto feeds a second body to an existing message to show
 * what a repeated reply replaces. Reading the sheet has a side effect, a title notification, so
 * its observer must be in place before the message is decoded.
 */
#include "Classes/net/role/DeathMessages.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/net/role/FriendListMessages.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/net/role/ProgressMessages.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;

// Makes one title entry; its flag and closing text are the same for every title.
Wire title(uint32_t id, const char* text) {
    return Wire().u32(id).str(text).u8(2).str("");
}

/// Every number is its own place in the body.
Wire sheet(const Wire& titles) {
    // Values count up with their place, so a getter's expected number says where it is read. The
    // texts take places 1 and 42, and the title block takes 44.
    Wire body = Wire().str("Knight").u32(2).u32(3).u32(4).u16(5).u16(6).u16(7).u16(8);
    for (int place = 9; place <= 27; ++place) {
        body.u32(place);
    }
    body.u16(28).u16(29).u32(30).u8(31);
    for (int place = 32; place <= 41; ++place) {
        body.u32(place);
    }
    // Two fields follow the titles, so a title block read too short or too long spoils the legion
    // icon id, 46.
    return body.str("Gold").u32(43).add(titles).u16(45).u32(46);
}

TEST(RoleMessages, TheAttributeSheetAnswersTheGetterInterface) {
    // The smallest title block: current id 0 and a count of 0.
    const auto message = decode<PersonalAttributeNetMsg>(sheet(Wire().u32(0).u32(0)));
    // Going through the interface checks the overrides that its other users would get.
    const LuaUserAttrGetterInterface& a = *message;
    EXPECT_THAT((std::vector{a.getAttr_Str(), a.getAttr_Endurance(), a.getAttr_AtkMin(), a.getAttr_Accuracy(),
                             a.getAttr_FireAtk(), a.getAttr_DarkAtk(), a.getAttr_FireDef(), a.getAttr_DarkDef(),
                             a.getAttr_DeadlinessAddittion(), a.getAttr_PVPRemission(), a.getAttr_DecDodgeRate()}),
                testing::ElementsAre(5, 8, 11, 17, 18, 22, 23, 27, 32, 37, 41));
    EXPECT_EQ(std::tuple(message->getGS(), message->getElementType(), message->getLegionIconId()),
              std::tuple(4u, 31, 46u));
}

TEST(RoleMessages, TheSheetAnnouncesItsTitleAndAnOpenListKeepsItsEntries) {
    std::vector<std::string> announced;
    // The subscription is held for the whole test, so that it covers both reads.
    const auto subscription =
        engine::NotificationCenter::instance().subscribe("observer_notification", [&](engine::Object* object) {
            // Casting to a reference throws if another kind of object arrives, so a wrong
            // notification cannot pass unnoticed.
            auto& notification = dynamic_cast<NotificationUpdateTitle&>(*object);
            EXPECT_EQ(notification.getMsgType(), 34);
            announced.push_back(notification.title);
        });
    // The current id is 3, and two entries have it; the first of them, "b", is the one announced.
    const auto message = decode<PersonalAttributeNetMsg>(
        sheet(Wire().u32(3).u32(3).add(title(1, "a")).add(title(3, "b")).add(title(3, "c"))));
    // Keeps hold of an entry of the first list, to look at it after the second read has replaced
    // that list.
    const auto shown = message->getTitleListNetMsg()->getTitleList()[0];
    rig::readInto(*message, sheet(Wire().u32(0).u32(1).add(title(0, "none"))));

    // There is one announcement per read. Current id 0 announces an empty title, although the list
    // has an entry with id 0 and getCurTitle(true) returns its text, "none".
    EXPECT_THAT(announced, testing::ElementsAre("b", ""));
    EXPECT_EQ(message->getTitleListNetMsg()->getCurTitle(true), "none");
    EXPECT_EQ(std::tuple(shown->getTitle(), shown->getIsNew()), std::tuple("a", false));
}

TEST(RoleMessages, DeathAndRebirth) {
    const auto data =
        decode<UserDeathNetMsg>(Wire().u32(30).u8(1).u32(5).u32(6).str("Vale").str("Rat"))->getReliveData();
    EXPECT_EQ(std::tuple(data.getCost(), data.getIcon(), data.getKillerName()), std::tuple(5u, 6u, "Rat"));
    EXPECT_EQ(bodyOf(UserRebornSelectNetMsg(1)), Wire().u8(1));
    // The message is constructed with type 1, and the reply's 0 overwrites it.
    EXPECT_EQ(decode<UserRebornSelectNetMsg>(Wire().u8(0), 1)->getType(), 0);
}

TEST(RoleMessages, Gains) {
    // The byte picks where the amount goes: 1 means gold, 0 means experience. With 2 no amount
    // follows, and experience stays 0.
    const auto gold = decode<ShowGoldAndExpNetMsg>(Wire().u64(1).u8(1).u32(9));
    EXPECT_EQ(std::tuple(gold->getGold(), gold->getExp()), std::tuple(9u, 0u));
    EXPECT_EQ(decode<ShowGoldAndExpNetMsg>(Wire().u64(1).u8(0).u32(9))->getExp(), 9u);
    EXPECT_EQ(decode<ShowGoldAndExpNetMsg>(Wire().u64(1).u8(2))->getExp(), 0u);

    // After 16 bytes come three groups, each with its own count: 0, 2 and 0. An empty group still
    // takes its place, so the runes sit at index 1.
    const auto runes =
        decode<GetSkillRuneNetMsg>(Wire().zeros(16).u16(0).u16(2).u32(1).str("a").u32(2).str("b").u16(0));
    EXPECT_THAT(runes->runeCounts, testing::ElementsAre(0, 2, 0));
    EXPECT_EQ(runes->runeLists[1][1].name, "b");
}

TEST(RoleMessages, EquipmentLocksAndSlotConditions) {
    EXPECT_EQ(bodyOf(MercenaryItemLockAndUnlockNetMsg(1, 0, 2)), Wire().u64(1).u8(0).u64(2));
    // The reply repeats the request's fields and adds one byte, where 2 means locked.
    EXPECT_TRUE(decode<MercenaryItemLockAndUnlockNetMsg>(Wire().u64(1).u8(0).u64(2).u8(2), 0, 0, 0)->getIsLock());
    const auto slots = decode<MercenaryUnlockSlotDetailNetMsg>(Wire().u32(1).u32(2).u32(40).u32(0));
    EXPECT_EQ(slots->getMercenaryUnlockEquipConditionList().at(0).level, 40u);
}

TEST(SelectLists, AFriendListIsReplacedByEachReply) {
    const auto message = decode<TradeFriendListNetMsg>(Wire().u16(1).u32(7).str("Ann").u8(1).u16(20).u8(2).u8(3));
    const auto& ann = dynamic_cast<SelectFriendData&>(*message->getList()->getEffectiveItemList().at(0));
    // This reply carries no state, so getstate stays at -1.
    EXPECT_EQ(std::tuple(ann.getName(), ann.getLv(), ann.getHelpState(), ann.getstate()), std::tuple("Ann", 20, 3, -1));
    // A friend has no mercenary id to match, so nothing is removed, even though the object is in
    // the list.
    EXPECT_EQ(message->getList()->removeMember(&ann), nullptr);
    rig::readInto(*message, Wire().u16(0));
    EXPECT_TRUE(message->getList()->getEffectiveItemList().empty());

    SelectFriendData bo;
    // This layout puts the name after the level and adds a state and the seconds left.
    rig::readWhole(Wire().u32(8).u8(1).u16(21).u8(2).str("Bo").u8(4).u16(90), [&](NetPackage* p) { bo.readUC(p); });
    EXPECT_EQ(std::tuple(bo.getName(), bo.getstate(), bo.getLeftSec()), std::tuple("Bo", 4, 90));
}

TEST(SelectLists, OnlyTheFirstEntryOfAMercenaryIsRemoved) {
    struct Hired : SelectItemData {
        explicit Hired(uint64_t unitId) : id(unitId) {}
        std::optional<uint64_t> getMercenaryUnitId() const override { return id; }
        uint64_t id;
    };
    SelectItemList list;
    for (const uint64_t id : {1, 2, 2}) {
        list.addSelectItemData(engine::makeRef<Hired>(id));
    }
    // A copy of the list as it was, so the indexes below still hold after the removal.
    const auto before = list.getEffectiveItemList();
    const Hired stranger(3);
    EXPECT_EQ(list.removeMember(&stranger), nullptr);
    // Entries match by mercenary id and not by address: passing the third entry removes and
    // returns the second, the first one with id 2.
    EXPECT_EQ(list.removeMember(before[2]).get(), before[1]);
    EXPECT_THAT(list.getEffectiveItemList(), testing::ElementsAre(before[0], before[2]));
}

}  // namespace
}  // namespace velora
