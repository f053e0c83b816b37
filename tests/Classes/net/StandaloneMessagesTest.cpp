/*
 * Checks how single replies are read and requests written, field by field, without any connection.
 * Bodies are put together by hand with Wire, parse turns them into a reply, and written gives back
 * the bytes of a request for comparison. Runs of zeros stand for fields that a test does not look
 * at, but their lengths must still match the layout.
 */
#include "Classes/net/standalone/PKRobotResponses.h"
#include "Classes/net/standalone/ShopResponses.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/net/standalone/SkillResponses.h"
#include "Classes/net/standalone/SocialResponses.h"
#include "Classes/net/standalone/WorldResponses.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::Wire;

// The reply can be handed in prepared, for types whose reading depends on a mode or a constructor
// argument. It is taken by value, so the caller's object stays as it was and can serve for several
// bodies.
template <typename Reply>
Reply parse(const Wire& body, Reply reply = {}) {
    rig::readWhole(body, [&](NetPackage* package) { reply.read(package); });
    return reply;
}

Wire written(AbstractMessage& request) {
    const auto package = NetPackage::packWithAutoSize();
    request.write(package.get());
    return rig::bodyOf(*package);
}

TEST(StandaloneMessages, OnlyTheMoveCanBeMadeByType) {
    EXPECT_EQ(AbstractMessage::createMessage(0x2006)->gettype(), 1);
    EXPECT_FALSE(AbstractMessage::createMessage(0x2007));
}

TEST(StandaloneMessages, TheAttributesOfASimulatedUnit) {
    SingleAttributeResponse response;
    rig::readWhole(Wire().u32(10).u32(20).zeros(20).u32(80).zeros(8).u32(1).u32(2),
                   [&](NetPackage* p) { response.readPlayer(p); });
    // A reference into the response, so after readMonster it shows the new defense, 5 in place of
    // 80, without being fetched again.
    const SingleAttackAttribute& attack = response.attribute.attack;
    EXPECT_EQ(std::tuple(attack.getAttackMin(), attack.getAttackMax(), attack.getDefense()), std::tuple(10, 20, 80));
    rig::readWhole(Wire().zeros(17).str("Rat").zeros(6).str("").zeros(28).u32(5).zeros(11),
                   [&](NetPackage* p) { response.readMonster(p); });
    EXPECT_EQ(std::tuple(response.attribute.name, attack.getDefense()), std::tuple("Rat", 5));
}

TEST(StandaloneMessages, RobotsFillThreeGroupsOfFiveAndNoMore) {
    // Ids count from 0, so the second group starts with 5. Of 12 robots two are left for the last
    // group; of 17, the last two find no room.
    for (const auto& [count, inLastGroup] : {std::pair(12, 2u), std::pair(17, 5u)}) {
        Wire body = Wire().u32(1).str("me").str("").zeros(2 + 2 + 4 + 1 + 4 + 3 + 6 + 4).u8(count);
        for (int id = 0; id < count; ++id) {
            body.u32(id).str("R").zeros(6).str("").zeros(8 + 1 + 2);
        }
        const auto reply = parse<PKRobotChallengeResponse>(body.str("end"));
        EXPECT_EQ(reply.groups[1].robots.at(0).id, 5u);
        EXPECT_EQ(reply.groups[2].robots.size(), inLastGroup);
    }
    // Minutes sent, seconds kept: a time beyond what 32 bits hold is the longest they do.
    for (const auto& [minutes, seconds] : {std::pair(3u, 180u), std::pair(0x4444444u, 0xFFFFFFF0u),
                                           std::pair(0x4444445u, UINT32_MAX), std::pair(UINT32_MAX, UINT32_MAX)}) {
        // 0x4444444 minutes are 71582788, which makes 4294967280 seconds and still fits. One
        // minute more makes 4294967340, which would come round to 44.
        const Wire defender = Wire().u32(1).str("R").zeros(6).str("").zeros(8 + 2).u32(minutes);
        const auto reply = parse<PKRobotDefendResponse>(Wire().u32(1).add(defender).u32(0).str("").zeros(8));
        EXPECT_EQ(reply.robots.at(0).defenceSeconds, seconds) << minutes;
    }
}

TEST(StandaloneMessages, SomeValuesAreStoredShifted) {
    // The third figure counts the entries that follow, eight bytes each. The empty slots are the
    // first figure less that count, 8 - 1 = 7, and the locked ones the second less the first, 20 -
    // 8 = 12.
    const auto pack = parse<SoulSkillListResponse>(Wire().u32(8).u32(20).u32(1).zeros(8));
    EXPECT_EQ(std::tuple(pack.emptySlots, pack.lockedSlots), std::tuple(7, 12));
    EXPECT_EQ(parse<SoulSkillResponse>(Wire().zeros(8).u8(255).u8(0).u32(0)).value3, 256);
    EXPECT_EQ(parse<UnderCityCardResponse>(Wire().str("Ann").u8(1).zeros(9).str("")).cardIndex, 0);

    UnderCityScoreResponse score;
    EXPECT_EQ(parse(Wire().zeros(8).u32(1).u32(4).zeros(36), score).grade1, 4);
    // The mode has to be set before reading, as it decides the layout: the body for mode 1 is four
    // bytes shorter.
    score.mode = 1;
    EXPECT_EQ(parse(Wire().zeros(8).u32(1).u32(4).zeros(32), score).grade2, 1);

    // Differences of two figures sent stop where an int32 does, and do not come round to a small one.
    const auto beyond = parse(Wire().zeros(8).u32(6).u32(UINT32_MAX).zeros(32), score);
    // The grades agree with five less the figure sent: 5 - 6 is -1, while 5 - UINT32_MAX lies
    // below what an int32 holds and stops at its minimum.
    EXPECT_EQ(std::tuple(beyond.grade1, beyond.grade2), std::tuple(-1, INT32_MIN));
    const auto slots = parse<SoulSkillListResponse>(Wire().u32(0).u32(UINT32_MAX).u32(1).zeros(8));
    EXPECT_EQ(std::tuple(slots.emptySlots, slots.lockedSlots), std::tuple(-1, INT32_MAX));
    const auto none = parse<SoulSkillListResponse>(Wire().u32(UINT32_MAX).u32(0).u32(0));
    EXPECT_EQ(std::tuple(none.emptySlots, none.lockedSlots), std::tuple(INT32_MAX, INT32_MIN));
}

TEST(StandaloneMessages, NestedLists) {
    const Wire offer =
        Wire().u16(7).str("Box").u8(0).str("").zeros(16).u16(1).u32(3).str("Gem").u16(2).u8(0).u16(1).zeros(4 + 7);
    // With at(), a count read wrongly throws on an empty list, where an index in brackets would be
    // undefined.
    EXPECT_EQ(parse<ShoppingDetailResponse>(Wire().u16(1).str("Hot").u16(1).add(offer)).offers.at(0).items.at(0).name,
              "Gem");
    const Wire skill = Wire().u8(0).str("Slash").zeros(4).u8(1).zeros(2).u32(9).str("Fire").zeros(11);
    EXPECT_EQ(parse<SkillListReponse>(Wire().u16(0).u8(1).add(skill).zeros(4)).skills.at(0).runes.at(0).id, 9u);
    const Wire info =
        Wire().str("Slash").str("").str("").zeros(2).str("").zeros(13).u16(0).u16(1).str("line").u16(0).zeros(11);
    // Three counted lists stand in a row and only the middle one has an entry, so a line put into
    // the wrong list would show.
    EXPECT_EQ(parse<SkillInfoReponse>(info).lines[1].at(0), "line");
    const Wire quiz = Wire().zeros(3).str("").str("").zeros(10).u8(1).str("Why?").u8(1).str("So").u8(0);
    EXPECT_EQ(parse<ActivityAnswerResponse>(quiz).programs.at(0).options.at(0).text, "So");

    EXPECT_EQ(parse(Wire().str("No"), MapinfoResponse(false)).message, "No");
    const auto map =
        parse(Wire().u16(1).zeros(11).str("Ida").zeros(2).u16(1).zeros(2).str("Gate").zeros(5), MapinfoResponse(true));
    // Apart from its name the landmark's entry is all zeros, so the kind of 1000 comes from the
    // reading and not from the body.
    EXPECT_EQ(std::tuple(map.elements.at(0).name, map.landmarks.at(0).kind), std::tuple("Ida", 1000));
}

TEST(StandaloneMessages, AMailSaysWhetherItCarriesGoods) {
    SendMailRequest mail;
    mail.receiverName = "Bo";
    EXPECT_EQ(written(mail), Wire().u32(0).str("Bo").u8(1).str("").str("").u16(0).u32(0).u32(0));
    // Three are attached but two are written: the count says 2, and the third is left out without
    // an error.
    mail.attachments = {{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(written(mail),
              Wire().u32(0).str("Bo").u8(2).str("").str("").u16(2).u64(1).u16(2).u64(3).u16(4).u32(0).u32(0));
}

TEST(StandaloneMessages, AutoBattleSettingsGoBackInTheirShortForm) {
    const Wire item = Wire().u8(1).u8(30).str("Potion").u32(9).zeros(13);
    OnHookSetRequest request;
    request.settings =
        parse<OnHookSetResponse>(Wire({1, 2, 0}).str("s").u32(1).add(item).add(item).add(Wire({0, 0, 1, 1, 1})))
            .settings;
    // An item goes back as its two leading bytes and its number, without the name and the 13 bytes
    // after it. The 2 in the opening bytes returns as 0, and of the five closing bytes three
    // remain.
    EXPECT_EQ(written(request),
              Wire({1, 0, 0}).str("s").u32(1).u8(1).u8(30).u32(9).u8(1).u8(30).u32(9).add(Wire({0, 0, 1})));
}

}  // namespace
}  // namespace velora
