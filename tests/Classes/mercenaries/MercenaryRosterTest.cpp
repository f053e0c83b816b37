/*
 * Hands bodies built field by field to the mercenary records and checks what their getters then
 * hold. Tests on the fixture start from a pushed list of two entries and send messages that mostly
 * name an entry by its id; the others decode a message or read a mounted config file on their own.
 * The roster, the player's record and the smelt table are reached through shared accessors, so a
 * test sets what it depends on before the push that reads it.
 */
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/battle/records/SkillRecords.h"
#include "Classes/mercenaries/records/MercenaryAttribute.h"
#include "Classes/mercenaries/records/MercenaryCareMessages.h"
#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"
#include "Classes/mercenaries/records/MercenarySmeltData.h"
#include "Classes/mercenaries/records/MercenaryTradeMessages.h"
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/services/NotificationCenter.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/NetTest.h"
#include "tests/support/game/RoleWire.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WireMercenary;

// Each field carries its own position as its value, so a wrong number tells which field was read
// instead. Widths vary between 8, 16 and 32 bits; the closing 43 comes out right only if
// everything before it was read at its width.
TEST(MercenaryAttributeTest, EveryNumberComesFromItsPlaceInTheBody) {
    Wire body;
    for (int place = 1; place <= 8; ++place) {
        body.u32(place);
    }
    body.u16(9).u16(10).u16(11).u16(12);
    for (int place = 13; place <= 30; ++place) {
        body.u32(place);
    }
    body.u16(31).u8(32);
    for (int place = 33; place <= 42; ++place) {
        body.u32(place);
    }
    body.u8(43);
    const auto attribute = engine::makeRef<MercenaryAttribute>();
    attribute->read(rig::receivedPackage(0, body).get());
    EXPECT_THAT((std::vector<int64_t>{
                    attribute->getGS(), attribute->getAttr_AtkMin(), attribute->getDefense(), attribute->getAttr_Str(),
                    attribute->getAttr_Endurance(), attribute->getMaxHP(), attribute->getMPRecoveryRate(),
                    attribute->getAttr_Deadliness(), attribute->getAttr_DarkDef(), attribute->getMoveSpeed(),
                    attribute->getElementType(), attribute->getAttr_DeadlinessAddittion(), attribute->getPvpRemission(),
                    attribute->getAttr_DecDodgeRate(), attribute->getEleWeather()}),
                testing::ElementsAre(5, 6, 8, 9, 12, 13, 16, 17, 30, 31, 32, 33, 38, 42, 43));
}

class MercenaryRosterTest : public rig::NetTest {
protected:
    // Entry 1 rests and entry 2 is in battle with action mode 3. The member `roster` is
    // initialised before this body runs, so the list has been obtained by the time the push goes
    // out.
    MercenaryRosterTest() {
        server.push(0x6E01, rig::roster({{.id = 1, .headId = 70000}, {.id = 2, .state = 1, .actionMode = 3}}));
    }

    // Looks the entry up on each call and dereferences it directly, so id 1 must be in the current
    // list.
    MercenaryInfo& first() { return *roster.getMercenaryDataByID(1)->getMercenaryInfo(); }
    void pushAboutFirst(uint16_t type, const Wire& rest) { server.push(type, Wire().u64(1).add(rest)); }

    MercenaryList& roster = *MercenaryList::getInstance();
};

TEST_F(MercenaryRosterTest, AListReplacesTheEntriesButNotThoseThatAScreenKeeps) {
    EXPECT_EQ(roster.getCurMercenary(), roster.getMercenaryDataByIDwithStr("2"));
    EXPECT_THAT(roster.getEffectiveItemList(), testing::ElementsAre(roster.getItemData(0)));
    EXPECT_EQ(ConfigParameter::getInstance()->getMercenaryAI(), 3u);
    // 70000 plus 5000, less 65536: the index wraps at 16 bits.
    EXPECT_EQ(first().getMercenaryBaseInfo()->getShowIndex(), 9464u);
    EXPECT_EQ(first().getMercenaryEquip()->getPack()->getControlId(), 1u);

    roster.getMercenaryListData();
    // A refusal leaves the entries alone, so index 1 is still there. The reference taken next
    // keeps that entry alive once the new list drops it.
    server.refuse(0x6E01, "Busy");
    const engine::Ref<MercenaryData> shown = roster.getItemData(1);
    server.push(0x6E01, rig::roster({{.id = 3}}, 9));
    EXPECT_EQ(std::tuple(roster.getListNum(), roster.isMyMercenary(2), roster.getMsgAutoRun()->mapId),
              std::tuple(1, false, 1u));
    EXPECT_EQ(shown->getBaseInfo()->getName(), "Bran");
}

TEST_F(MercenaryRosterTest, AListAnnouncesTheBattleMercenaryOnlyWhenThePlayerHasOne) {
    struct Hud : engine::Object {
        void onRoster(NotificationUpdateMercenaryData& update) {
            shown.push_back(update.data ? update.data->getBaseInfo()->getUId() : 0);
        }
        std::vector<uint64_t> shown;
    };
    const auto hud = engine::makeRef<Hud>();
    observeNotifications(hud.get(), &Hud::onRoster);
    // With 0 there is no battle mercenary and no announcement. 1 is listed and announced with its
    // record. 5 is set but not listed, so the announcement carries null, which the handler notes
    // as 0.
    for (const uint64_t inBattle : {0, 1, 5}) {
        rig::player().setCurBattleMercenaryID(inBattle);
        server.push(0x6E01, rig::roster({{.id = 1}}));
    }
    EXPECT_THAT(hud->shown, testing::ElementsAre(1u, 0u));
}

TEST_F(MercenaryRosterTest, PushesUpdateTheirEntryInPlace) {
    engine::Clock::set(1'000'000);
    const MercenaryBaseInfo& base = *first().getMercenaryBaseInfo();
    pushAboutFirst(0x6E15, Wire().u16(1).u64(60));
    // Kind 5 must disturb neither the death nor the 60 seconds that kind 1 started. After 61
    // seconds the getter gives 60 - 61 = -1: it does not stop at 0.
    pushAboutFirst(0x6E15, Wire().u16(5).u64(7));
    engine::Clock::advance(61);
    EXPECT_EQ(std::tuple(base.getDeathState(), base.getRebornTimeForLua()), std::tuple(1, -1));
    pushAboutFirst(0x6E15, Wire().u16(4).u64(30));
    EXPECT_EQ(std::tuple(base.getMercenaryState(), base.getRebornTimeForLua()), std::tuple(2u, 30));
    // A revival time of any 64-bit figure is the longest that the scripts' count-down holds, never a wrapped one.
    for (const uint64_t seconds : {uint64_t{0x80000000}, uint64_t{UINT64_MAX}}) {
        // 0x80000000 is one more than INT32_MAX, the first figure to turn negative in a signed
        // 32-bit number; UINT64_MAX would wrap as soon as a current time was added to it.
        pushAboutFirst(0x6E15, Wire().u16(4).u64(seconds));
        EXPECT_EQ(base.getRebornTimeForLua(), INT32_MAX) << seconds;
    }

    pushAboutFirst(0x6E14, WireMercenary{.hp = 77}.attributes());
    // No entry has id 99, so this body must be dropped and not land in entry 1.
    server.push(0x6E14, Wire().u64(99).add(WireMercenary().attributes()));
    EXPECT_EQ(first().getMercenaryAttribute()->getMaxHP(), 77u);

    MercenarySkill& skills = *first().getMercenarySkill();
    // Skill 8 is sent first, yet index 0 gives level 4, which is skill 7's: the index does not
    // follow the order of arrival.
    pushAboutFirst(0x6E25, Wire().u16(2).add(WireMercenary::skill(8, 1)).add(WireMercenary::skill(7, 4)));
    EXPECT_EQ(std::tuple(skills.getAllSkillData().size(), skills.getSkillDataByIndex(0)->getLv()), std::tuple(2u, 4));

    pushAboutFirst(0x6E73,
                   rig::WireSkill().wire().u8(3).u8(3).u8(1).zeros(3).u8(7).u8(2).add(rig::WireSkill().inSlot(4)));
    pushAboutFirst(0x6E72, Wire().u8(4).u8(0).u8(25));
    // Nothing stands under key 5, and a cooldown for it must not create an entry: the keys stay 4
    // and 23.
    pushAboutFirst(0x6E72, Wire().u8(5).u8(0).u8(25));
    EXPECT_THAT(skills.getAllSkillFast(), testing::ElementsAre(testing::Key(4), testing::Key(23)));
    EXPECT_EQ(skills.getAllSkillFast().at(4)->getCdNow(), 25);
}

TEST_F(MercenaryRosterTest, NewEquipmentFetchesItsSmeltTableOnce) {
    const auto piece = [](uint16_t pos) {
        return rig::WireItem{.pos = pos, .itemType = 15}.wire().u8(0).u32(0).u32(1).u32(40);
    };
    // Both pieces carry 40, the id that the table below is listed under, and share one request.
    pushAboutFirst(0x6E48, Wire().u8(0).u16(2).add(piece(0)).add(piece(3)));
    EXPECT_EQ(first().getMercenaryEquip()->getPack()->getPackSize(), 2);
    EXPECT_EQ(std::ranges::count(server.takeRequests(), 0x6EA9, &rig::ClientFrame::type), 1);

    Wire table = Wire().u32(3);
    for (const auto& [level, maxExp] : {std::pair{1, 100}, {2, 200}, {3, 0}}) {
        table.u32(40).u32(level).u32(0).u32(maxExp).str("5|6").str("Attack").u32(0);
    }
    server.reply(0x6EAA, table);
    const MercenarySmeltData& smelt = *MercenarySmeltData::getInstance();
    // Level 1 takes 100 and level 2 takes 200. From 30, adding 69 makes 99 and stays at level 1;
    // adding 70 makes exactly 100 and moves up; adding 270 fills both levels, and null comes back.
    EXPECT_EQ(smelt.getPreviewSmeltItem(40, 1, 30, 69)->getLevel(), 1u);
    EXPECT_EQ(smelt.getPreviewSmeltItem(40, 1, 30, 70)->getLevel(), 2u);
    EXPECT_EQ(smelt.getPreviewSmeltItem(40, 1, 30, 270), nullptr);
    // Experience beyond what 32 bits hold fills every bar: past the last level, not back in the first.
    EXPECT_EQ(smelt.getPreviewSmeltItem(40, 1, 0xFFFFFFF0, 0x20), nullptr);
    // The sum ends with the table, 100 + 200 + 0, however high the last level asked for.
    EXPECT_EQ(smelt.getTotalSmeltItemExp(40, 1, 0xFFFFFFFF), 300u);
    EXPECT_THAT(smelt.getSmeltItemEffect(40, 3), testing::ElementsAre("Attack", "5|6"));
    EXPECT_EQ(smelt.getLastSmeltItem(41), nullptr);

    // Levels whose experience adds up beyond 32 bits total the most that 32 bits hold, not what a wrap leaves.
    const auto wider = rig::WireItem{.pos = 4, .itemType = 15}.wire().u8(0).u32(0).u32(1).u32(41);
    pushAboutFirst(0x6E48, Wire().u8(0).u16(1).add(wider));
    // The table received so far has no 41, so this piece asks again.
    server.expect(0x6EA9);
    Wire wide = Wire().u32(2);
    for (const uint32_t level : {1u, 2u}) {
        wide.u32(41).u32(level).u32(0).u32(0x80000000).str("").str("").u32(0);
    }
    server.reply(0x6EAA, wide);
    // Both ends of the span count: 1 to 1 is a single bar, while 1 to 2 adds up to 0x100000000,
    // whose low 32 bits are 0.
    EXPECT_EQ(smelt.getTotalSmeltItemExp(41, 1, 1), 0x80000000u);
    EXPECT_EQ(smelt.getTotalSmeltItemExp(41, 1, 2), UINT32_MAX);
}

TEST_F(MercenaryRosterTest, RestingAndTheRevivePriceReachTheRecords) {
    rig::player().setCurBattleMercenaryID(2);
    // A flag of 0 leaves the battle mercenary in place; only the 1 below clears it to 0.
    rig::decode<MercenaryReleaseNetMsg>(Wire().u64(2).u8(0), 2, 0);
    EXPECT_EQ(rig::player().getCurBattleMercenaryID(), 2u);
    rig::decode<MercenaryReleaseNetMsg>(Wire().u64(2).u8(1), 2, 1);
    EXPECT_EQ(rig::player().getCurBattleMercenaryID(), 0u);
    rig::decode<MercenaryReliveDiamondNetMsg>(Wire().u64(1).u32(35), 1);
    EXPECT_EQ(first().getMercenaryBaseInfo()->getReliveDiamond(), 35u);
}

TEST(MercenaryMessages, AnEndedDutyTellsTheDungeonOrTheTradeRunAndNoOneElse) {
    std::vector<std::pair<int, uint32_t>> told;
    const auto subscription =
        engine::NotificationCenter::instance().subscribe("observer_notification", [&](engine::Object* object) {
            // Both kinds of notification arrive under the same name, so the cast tells them apart.
            // Duty kind 3 goes to the dungeon and 4 to the trade run; 5 and 0 are still read in
            // full but announce nothing.
            if (const auto* dungeon = dynamic_cast<NotificationRefreshUnderCity*>(object)) {
                told.emplace_back(dungeon->getMsgType(), dungeon->value);
            } else if (const auto* trade = dynamic_cast<NotificationRefreshTrade*>(object)) {
                told.emplace_back(trade->getMsgType(), trade->value);
            }
        });
    for (const auto& [kind, value] : {std::pair{3, 11u}, {4, 12u}, {5, 13u}, {0, 14u}}) {
        const auto reply = rig::decode<MercenaryBusyFinishNetMsg>(Wire().u64(7).u8(kind).u32(value), 7);
        EXPECT_EQ(std::tuple(reply->getMercenaryId(), reply->getKind(), reply->getValue()),
                  std::tuple(7u, kind, value));
    }
    EXPECT_EQ(told, (std::vector<std::pair<int, uint32_t>>{{39, 11}, {38, 12}}));
}

TEST_F(MercenaryRosterTest, AMoveCarriesItsTypeInTheHeadAndItsCorrectionComesWithAnyResult) {
    NewSendHandler::sendNetMsg(new MercenaryMoveNetMsg(5, 2, 100, 200, 3, -1, 220, 90));
    // The type -1 is missing from the body and travels as the head's result byte, 0xFF.
    EXPECT_EQ(server.expect(0xA001, Wire().u64(5).u16(2).u16(100).u16(200).u8(3).u16(220).u16(90)).result, 0xFF);
    rig::Inbox inbox;
    NewSendHandler::listenTo<MercenaryMoveErrorNetMsg>(&inbox);
    // The trailing 1 is the result in the head; the correction must reach its listener despite it.
    server.push(0xA002, Wire().u64(1).u64(5).u16(64).u16(96).u8(2), 1);
    EXPECT_EQ(inbox.last<MercenaryMoveErrorNetMsg>()->getY(), 96);
}

TEST_F(MercenaryRosterTest, ARefusedSkillDetailKeepsOnlyItsReason) {
    MercenarySkillDetailData detail(1, 1, 7);
    // The message lives on the stack and is read after the refusal, so it must not be released by
    // the handler.
    detail.setAutoRelease(false);
    NewSendHandler::sendNetMsg(&detail);
    server.expect(0x6E22, Wire().u8(1).u64(1).u32(7));
    server.refuse(0x6E23, "Unknown skill");
    EXPECT_EQ(std::tuple(detail.reason, detail.skillId, detail.name), std::tuple("Unknown skill", 7u, ""));
}

TEST(MercenaryRanks, TheFirstRangeThatHoldsALevelGivesItsRank) {
    // Level 10 lies in both 1-10 and 5-20, and the lower key wins; 11 is left to rank 3. Upper
    // bounds are included, as 80 shows. An empty value or a lone number is no range, so 30 finds
    // none and gives 0 for both rank and last level. A rank of 0 alone therefore does not tell a
    // match from a miss; the last level does.
    rig::mountFiles({{"newtxt/mercenaryconfig.ini", "[mercenaryConfig]\nMAX=8\n0=1,10\n1=\n2=30\n3=5,20\n7=70,80\n"}});
    for (const auto& [level, rank, last] :
         {std::array{0u, 0u, 0u}, {10, 0, 10}, {11, 3, 20}, {30, 0, 0}, {80, 7, 80}}) {
        EXPECT_EQ(MercenaryList::getMercenaryCurRank(level), rank) << level;
        EXPECT_EQ(MercenaryList::getMercenaryCurMaxRankLv(level), last) << level;
    }
    EXPECT_EQ(MercenaryList::getMercenaryColorString(11), "0xffffadad");
    EXPECT_EQ(MercenaryList::getMercenaryColor(80), vl::COLOR_WHITE);
}

TEST(MercenaryMessages, TheHireListOutlivesItsReply) {
    const Wire need = Wire().u32(1).u32(2).u32(100).u32(3).u32(4).str("Token");
    MercenaryTradeList list;
    // The decoded reply is a temporary that ends with this statement, so the checks below read
    // what the list itself keeps.
    list.init(rig::decode<MercenaryTradeRequest>(
        Wire().u32(1).add(WireMercenary().wire()).u32(50).u32(9000).u32(1).u32(20).add(need).u8(2).str("Loyal")));
    auto& candidate = dynamic_cast<MercenaryTradeMember&>(*list.getEffectiveItemList().at(0));
    EXPECT_EQ(std::tuple(candidate.getNeedDiamond(), candidate.getNeedMoney(), candidate.getIsEmployed(),
                         candidate.getItemNeed().at(0).getTempId(), candidate.getIntro()),
              std::tuple(50u, 9000u, true, 100u, "Loyal"));
    EXPECT_EQ(rig::bodyOf(MercenaryEmployTradeRequest(8, 40)), Wire().u64(8).u32(40));
}

TEST(MercenaryMessages, LongBodiesAreReadToTheirEnd) {
    // The leading 3 does not limit the entries: sixteen follow, and the last must be reached.
    Wire all = Wire().u16(3);
    for (uint64_t id = 1; id <= 16; ++id) {
        all.add(WireMercenary{.id = id}.baseInfo());
    }
    EXPECT_EQ(rig::decode<AllMercenariesNetMsg>(all)->getInfoList().back()->getUId(), 16u);

    // The same entry goes into both training replies. In the second, more fields follow it, and
    // they come out right only if the entry was read to its exact length.
    const Wire entry = Wire().zeros(96).u32(0).u32(0).u32(40).u32(5).u32(0).u32(3).u32(10).u8(0);
    EXPECT_EQ(rig::decode<MercenaryTrainedUINetMsg>(Wire().u32(1).add(entry))->heldAmount, 40u);
    const auto step = rig::decode<MercenaryTrainedNetMsg>(
        Wire().zeros(8).u8(1).add(entry).u32(11).u32(250).u32(1).u32(7).u32(2).str("Bash"), 1);
    EXPECT_EQ(std::tuple(step->entry.maxProgress, step->qualityLV, step->skills.at(0).icon), std::tuple(10u, 11u, 2u));

    const auto state = rig::decode<MercenarySaveDataNetMsg>(Wire()
                                                                .u64(1)
                                                                .str("Bran")
                                                                .zeros(3)
                                                                .u8(12)
                                                                .u32(4)
                                                                .zeros(24)
                                                                .u16(220)
                                                                .u16(0)
                                                                .u16(6)
                                                                .add(rig::WireSkill().wire())
                                                                .u8(0));
    // The look 4 becomes 5004 by the same added 5000 as in the list.
    EXPECT_EQ(std::tuple(state->getShowIndex(), state->getWeaponId(), state->getAllFast().size()),
              std::tuple(5004u, 6, 1u));
}

}  // namespace
}  // namespace velora
