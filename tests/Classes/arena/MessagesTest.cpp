/*
 * Checks how the arena, Brave Halls and battlefield messages turn bytes into fields and requests
 * into bytes. Each test builds a body with Wire in the order the message reads it, passes it to
 * decode and looks at the getters, or compares bodyOf a request with the bytes it must send. The
 * bodies carry no field names, so a value read at the wrong width shifts all that follows it; the
 * checks on late fields therefore guard the widths of the earlier ones too.
 */
#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/arena/records/BattlefieldMessages.h"
#include "Classes/arena/records/BraveHallsMessages.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::Wire;

// The final byte marks the player's own row. The picture is what the overview falls back on as the
// grade when the reply sends none.
Wire rankRow(uint32_t rank, uint32_t picture, const char* name, uint8_t isSelf) {
    return Wire().u32(rank).u32(picture).str("").str(name).u8(1).u16(30).u8(2).u32(900 + rank).u8(isSelf);
}

// The role id is written twice, first as the id and again in the place of the rank, so the row of
// role 12 must also decode to rank 12.
Wire playerRow(uint32_t roleId, const char* name, uint8_t isSelf) {
    return Wire().u32(roleId).str("S1").u32(5).u32(roleId).u32(52).str("").u8(0).str(name).u16(40).u8(1).u32(6).u8(
        isSelf);
}

TEST(ArenaMessages, AnOverviewInTheStandingsKeepsTheLaterOwnRowAndTheFiveRankFields) {
    // Ann and Cy both carry the own mark. A later mark replaces an earlier one, so the own row is
    // Cy's.
    const Wire rows =
        Wire().u8(3).add(rankRow(4, 11, "Ann", 1)).add(rankRow(5, 12, "Bo", 0)).add(rankRow(6, 13, "Cy", 1));
    // The byte after the top row chooses what follows the rows. With 1 it is the next grade (14,
    // Gold), the current one (13, Silver) and the text of what is still needed, before the end
    // time and the open flag.
    const Wire body = Wire().add(rankRow(1, 10, "Top", 0)).u8(1).add(rows);
    const auto overview = decode<ArenaNetMessage>(
        Wire(body).u32(14).str("Gold").u32(13).str("Silver").str("120 more").str("Sunday").u8(1));
    const ArenaData& data = *overview->getArenaData();
    EXPECT_EQ(data.getTopRank()->name, "Top");
    ASSERT_EQ(data.getRankList().size(), 3u);
    EXPECT_EQ(data.getMyRank()->name, "Cy");
    EXPECT_EQ(data.getNextRankName(), "Gold");
    EXPECT_EQ(data.getCurRankPicId(), 13u);
    EXPECT_EQ(data.getNeedRankScore(), "120 more");
    EXPECT_EQ(data.getRankOverTime(), "Sunday");
    EXPECT_EQ(overview->getIsOpen(), 1);
}

TEST(ArenaMessages, OutsideTheStandingsTheGradeIsTheOwnRowsOrElseNone) {
    const Wire head = Wire().add(rankRow(1, 10, "Top", 0)).u8(0);
    // With 0 the rows are followed by a battle count, the end time and the open flag. No grade is
    // sent, so 21 comes from the picture in Ann's row.
    const auto own = decode<ArenaNetMessage>(Wire(head).u8(1).add(rankRow(9, 21, "Ann", 1)).u8(3).str("").u8(0));
    EXPECT_EQ(own->getArenaData()->getCurRankPicId(), 21u);
    EXPECT_EQ(own->getArenaData()->getNeedBattleNum(), 3);

    // With no own row the grade must be 0, not the 10 of the top row.
    const auto none = decode<ArenaNetMessage>(Wire(head).u8(0).u8(2).str("Sunday").u8(0));
    EXPECT_EQ(none->getArenaData()->getMyRank(), nullptr);
    EXPECT_EQ(none->getArenaData()->getCurRankPicId(), 0u);

    // With 2 there is neither a grade nor a battle count: the end time follows the rows at once,
    // and reading a count here would swallow part of that string.
    const auto odd = decode<ArenaNetMessage>(Wire().add(rankRow(1, 10, "Top", 0)).u8(2).u8(0).str("Sunday").u8(1));
    EXPECT_EQ(odd->getArenaData()->getRankOverTime(), "Sunday");
    EXPECT_EQ(ArenaNetMessage().getArenaData(), nullptr);
}

TEST(ArenaMessages, QueueRequestsSendTheNullEntityAndAZeroByte) {
    EXPECT_EQ(bodyOf(PVPRequestToQueueUp()), Wire().u64(0).u8(0));
    EXPECT_EQ(bodyOf(PVPRemateRequestToQueueUp()), Wire().u64(0).u8(0));
    EXPECT_EQ(bodyOf(PVPFinalRequestToQueueUp()), Wire().u64(0).u8(0));
    EXPECT_EQ(bodyOf(PVPRequestToQuitQueueUp()), Wire().u8(4));
    EXPECT_EQ(bodyOf(PVPRemateRequestToQuitQueueUp()), Wire().u8(1));
    EXPECT_EQ(PVPFinalRequestToQuitQueueUp().getRequestType(), 0x5C42);

    // The class that writes the request also reads its reply, the average wait first and the time
    // left second.
    const auto accepted = decode<PVPRequestToQueueUp>(Wire().u32(30).u32(90));
    EXPECT_EQ(accepted->getAverageWaitTime(), 30u);
    EXPECT_EQ(accepted->getRemainTime(), 90u);
}

TEST(ArenaMessages, TheFlashKeepsOnlyFighterRecords) {
    const Wire fighter = Wire().u32(7).str("Ann").u16(30).u16(11).u8(1).u32(5).str("Brave").u32(4200);
    const auto flash = decode<PVPNotifyEnterFlashInfo>(Wire(fighter).add(fighter));
    ASSERT_TRUE(flash->getArenaFlashData());
    EXPECT_EQ(flash->getArenaFlashData()->getFighter2()->fightPower, 4200u);
    // The map type is set on the pair but read from a fighter, so the setter has to pass it on.
    flash->getArenaFlashData()->setMapType(10);
    EXPECT_EQ(flash->getArenaFlashData()->getFighter1()->mapType, 10);

    // An object of another message class must become a null fighter instead of being cast blindly,
    // and must not cost the pair its valid second fighter.
    const auto notFighter = engine::makeRef<PVPRequestToQueueUp>();
    const ArenaFlashData mixed(notFighter.get(), flash->getArenaFlashData()->getFighter1());
    EXPECT_EQ(mixed.getFighter1(), nullptr);
    EXPECT_EQ(mixed.getFighter2()->name, "Ann");
}

TEST(ArenaMessages, TheOwnRowsPlaceCountsAmongTheDrawnRows) {
    const auto rematch = [](uint8_t ownIndex) {
        // The time is written as unsigned bits and must come back signed, as -5.
        Wire body = Wire().str("Go").u32(-5).u8(1).u32(3);
        for (uint8_t index = 0; index < 3; ++index) {
            body.add(playerRow(10 + index, "S1.Ann", index == ownIndex)).u32(50);
        }
        return decode<ArenaRematchUINetMsg>(body);
    };
    // The place is the row's index less one, because the first row is not drawn: index 0 gives -1
    // and index 2 gives 1. Index 9 marks none of the three rows, which leaves the rank at 0.
    EXPECT_EQ(rematch(0)->getposition1(), -1);
    EXPECT_EQ(rematch(2)->getposition1(), 1);
    EXPECT_EQ(rematch(2)->getRank(), 12u);
    EXPECT_EQ(rematch(9)->getRank(), 0u);
    EXPECT_EQ(rematch(9)->gettime(), -5);
    EXPECT_EQ(rematch(9)->rows[1].value1, 5u);
}

TEST(ArenaMessages, FinalRowsCarryTheirBoutsAndOutliveTheirReply) {
    const Wire champion = Wire().add(playerRow(1, "S1.Champ", 0)).u8(0).u32(3).u32(4).u8(0).u8(0);
    // The 3 after the last zero is the number of bouts, each a stage, a match and a result. Here
    // stands (1, 0, 3); the two added below are (2, 0, 1) and (2, 1, 0).
    Wire own = Wire().add(playerRow(2, "S1.Ann", 1)).u8(0).u32(8).u32(9).u8(0).u8(3).u8(1).u8(0).u8(3);
    auto final = decode<ArenaFinalUINetMsg>(
        Wire().str("Notice").u32(60).u32(16).u8(1).u8(2).str("Second").u32(2).add(champion).add(
            own.u8(2).u8(0).u8(1).u8(2).u8(1).u8(0)));
    EXPECT_EQ(final->curChampion, "S1.Champ");
    EXPECT_EQ(final->position, 0);
    EXPECT_EQ(final->rows[0]->rounds.size(), 0u);
    // The row is shared, so it must keep its bouts after the reply that decoded it is released on
    // the next line.
    const std::shared_ptr<_FinalList> kept = final->rows[1];
    final = nullptr;
    ASSERT_EQ(kept->rounds.size(), 3u);
    EXPECT_EQ(kept->rounds[2].stage, 2);
    EXPECT_EQ(kept->eggs, 9u);
    EXPECT_EQ(kept->shortName("whole"), "Ann");
}

TEST(ArenaMessages, RankRecordsAreNumberedFromTheLast) {
    const Wire placed = Wire().u8(1).u8(9).str("Ann").u8(2);
    const auto ranks =
        decode<ArenaRematchRankNetMsg>(Wire().u8(2).u32(1).u32(2).u32(3).add(placed).u32(4).u32(5).u32(6).u8(0));
    // The newest record comes first, so a record's number is the count less its index: 2 - 0 = 2,
    // then 2 - 1 = 1.
    EXPECT_EQ(ranks->records[0].number, 2);
    EXPECT_EQ(ranks->records[1].number, 1);
    EXPECT_EQ(ranks->records[0].placed.at(0).name, "Ann");
    EXPECT_EQ(ranks->getcount(), 2);
}

TEST(ArenaMessages, SupportSendsItsTypeAndTheFinalist) {
    EXPECT_EQ(bodyOf(ArenaRematchSupportNetMsg(2, 77)), Wire().u8(2).u32(77));
    const Wire body = Wire().u32(77).u8(1).u8(0).str("S1.Ann").u32(3).str("S1").u32(1).u32(2).u32(3).u32(4).u8(2);
    const auto support = decode<ArenaRematchSupportNetMsg>(Wire(body).u8(2).str("one").str("two"), 0, 77);
    EXPECT_EQ(support->getstate(), 2);
    EXPECT_THAT(support->getLines(), testing::ElementsAre("one", "two"));
}

TEST(BraveHallsMessages, FriendsHaveATwoByteIconAndAMedalIsAddedOnlyByOne) {
    const auto friends = decode<BraveHallsFriendsNetMsg>(Wire().u32(3).u16(700).str("Squire").u32(50).u32(8));
    EXPECT_EQ(friends->getRankIcon(), 700);
    EXPECT_EQ(friends->getFriendCount(), 8u);

    // The bytes after "Knight" are 2, 2, 3 and 5. None is 1, so no medal is added, although they
    // are not zero.
    const Wire result = Wire().u8(1).u32(5).u32(6).u32(7).u32(8).u32(9).str("Squire").u32(10).str("Knight").u8(2);
    const auto over = decode<BraveHallsResultNetMsg>(Wire(result).u8(2).u8(3).u8(5).u32(44).str("Ann"));
    EXPECT_FALSE(over->getBraveResultInfo().getMedalAdd());
    EXPECT_EQ(over->getBraveResultInfo().getRankNext(), "Knight");
    EXPECT_EQ(over->getBraveResultInfo().getRoleName(), "Ann");

    EXPECT_EQ(bodyOf(BraveHallsFightApplyNetMsg(7)), Wire().u8(7));
    EXPECT_EQ(bodyOf(BraveHallsCountDownNetMsg()), Wire());
}

TEST(BraveHallsMessages, OpponentsKeepTheServersOrder) {
    // A count of 200 does not fit a signed byte, where it would turn negative and leave the list
    // empty.
    Wire body = Wire().u8(200);
    for (int index = 0; index < 200; ++index) {
        body.str(std::to_string(index)).u8(1).u8(2).u8(0).u32(3).str("Squire").u32(4);
    }
    const auto offered = decode<BraveHallsPlayerSelNetMsg>(body);
    ASSERT_EQ(offered->getPlayerList().size(), 200u);
    EXPECT_EQ(offered->getPlayerList()[199].getName(), "199");
    EXPECT_EQ(decode<BraveHallsPlayerSelNetMsg>(Wire().u8(0))->getPlayerList().size(), 0u);
}

TEST(BattlefieldMessages, TheResultReadsItsLinesAndProgressHasTwoBytes) {
    const auto result = decode<BattlefieldResultNetMsg>(
        Wire().u8(1).u32(2).str("Won").u32(3).u8(2).str("Ann").u32(4).u32(5).u8(1).str("Bo").u32(6).u32(7).u8(2));
    ASSERT_EQ(result->getResultInfo()->list.size(), 2u);
    EXPECT_EQ(result->getResultInfo()->list[1]->name, "Bo");
    // No lines still gives a result record, with an empty list in it.
    EXPECT_EQ(decode<BattlefieldResultNetMsg>(Wire().u8(1).u32(2).str("").u32(3).u8(0))->getResultInfo()->list.size(),
              0u);

    // The largest two-byte value must stay 65535; read as signed it would be -1.
    EXPECT_EQ(decode<BattlefieldProgressNetMsg>(Wire().u8(2).u16(65535))->getValue(), 65535);
    const auto joined = decode<BattlefieldQueueJoinNetMsg>(Wire().u32(1).u32(2).u32(3));
    EXPECT_EQ(joined->getAverageWaitTime(), 3u);
}

}  // namespace
}  // namespace velora
