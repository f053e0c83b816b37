/*
 * Tests the mercenary window with its strip of mercenaries, its attribute and skill tabs, the
 * skill views of a trade and the view of another player's mercenary. The tests push a roster, open
 * a window, check the request it sends and answer it; what is shown is then read back by element
 * name. The roster is the shared mercenary list, which some tests also read or change directly. A
 * roster has to be there before the window opens, as the window picks its first mercenary from it
 * and asks for that one's details at once.
 */
#include <set>

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/MercenaryMainUI.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/OtherRoleMercenaryUI.h"
#include "Classes/mercenaries/pages/MercenaryAttributeDetailUI.h"
#include "Classes/mercenaries/pages/MercenaryAttributeUI.h"
#include "Classes/mercenaries/pages/MercenarySkillUI.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/records/UserData.h"
#include "desktop/probe/Probe.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/OtherRoleWire.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::combatValues;
using rig::Wire;
using rig::WireMercenary;
using testing::HasSubstr;

// The start of the attribute texts; adding a number picks one of them, and format fills in the
// value.
constexpr TextId kAttributeText{TextTable::Attribute, 0};
/// One that the sample has a model for.
constexpr uint32_t kHead = 3001;

/// A skill detail reply of an active skill that is ready every 4.5 s and cast in 2.5 s, at no cost.
Wire skillDetail(uint64_t mercenary, uint32_t skill, const std::string& name, uint32_t needQuality = 1,
                 const std::string& description = "<f>Hits hard.</f>") {
    // The mercenary and the skill come first, and the page goes by them to tell whether a reply is
    // still wanted. Times are in tenths of a second: 45 is shown as 4.5 s and 25 as 2.5 s. The
    // quality needed is the last field.
    return Wire()
        .u64(mercenary)
        .u32(skill)
        .u16(3)
        .u8(1)
        .u16(1)
        .str(name)
        .str(description)
        .str("")
        .u16(0)
        .u16(45)
        .u16(25)
        .u16(0)
        .u16(0)
        .u16(0)
        .u32(0)
        .u16(0)
        .u32(needQuality);
}

// A free function, so it finds the toggle through the static lookup of the screen fixture.
bool isChecked(std::string_view target) {
    return rig::ScreenTest::node<ui::UEPToggleButton>(target)->getSelected();
}

// Tests call enlist, then openWindow; openAttributes does both and answers the first request as
// well.
class MercenaryPagesTest : public rig::GameTest {
protected:
    MercenaryPagesTest() { MercenaryList::getInstance(); }

    /// The roster with these mercenaries, the last of which knows skills 7 and 8.
    void enlist(const std::vector<WireMercenary>& mercenaries) {
        // The body is put together by hand, not through rig::roster, because the skills differ:
        // the last mercenary gets two, the others get one.
        Wire body = Wire().u16(mercenaries.size());
        for (size_t index = 0; index < mercenaries.size(); ++index) {
            const WireMercenary& mercenary = mercenaries[index];
            body.add(mercenary.baseInfo()).add(mercenary.attributes());
            if (index + 1 == mercenaries.size()) {
                body.u16(2).add(WireMercenary::skill(7, 1)).add(WireMercenary::skill(8, 0)).u16(0);
            } else {
                body.u16(1).add(WireMercenary::skill(7, 1)).u16(0);
            }
        }
        // The values after the entries close the roster message and do not vary between the tests.
        server.push(0x6E01, body.u16(0).u16(200).u32(0).u32(1).u16(10).u16(20));
    }

    // Settles before it returns, so that the tests find the window fully laid out. The request
    // that the tab sends is left for the caller to check.
    MercenaryMainUI* openWindow(MercenaryMainUI::MenuType tab) {
        MercenaryMainUI* window = open(MercenaryMainUI::createMercenaryMainUI(tab));
        settle();
        return window;
    }

    /// Opens the attribute tab on a single mercenary, and answers its detail request.
    void openAttributes(const WireMercenary& mercenary) {
        // The roster goes first, since the window asks for the details of the mercenary it finds
        // there. After this the pending request is used up, and a test starts with the values on
        // the screen.
        enlist({mercenary});
        openWindow(MercenaryMainUI::kAttributes);
        server.expect(0x6E10, Wire().u64(mercenary.id));
        server.reply(0x6E11, Wire().u64(mercenary.id).add(combatValues()));
    }

    // Gives the live record, so tests can also change it. The id must be in the roster, as the
    // result of the lookup is dereferenced directly.
    static MercenaryBaseInfo& baseOf(uint64_t id) {
        return *MercenaryList::getInstance()->getMercenaryDataByID(id)->getBaseInfo();
    }
};

// State 1 marks Cora as the one in battle, so the first request is for 2 although Bran is first in
// the strip.
TEST_F(MercenaryPagesTest, TheStripStartsOnTheBattleMercenaryAndEveryTabFollowsTheChoice) {
    enlist({{.id = 1, .headId = kHead}, {.id = 2, .name = "Cora", .headId = kHead, .state = 1}});
    openWindow(MercenaryMainUI::kAttributes);
    server.expect(0x6E10, Wire().u64(2));
    server.reply(0x6E11, Wire().u64(2).add(combatValues()));
    EXPECT_EQ(std::tuple(text("ybmz"), text("gj1"), text("zt")),
              std::tuple("Cora", "30-40", mercenary::kInBattleText.text()));

    tap("txbq[0]");
    server.expect(0x6E10, Wire().u64(1));
    server.reply(0x6E11, Wire().u64(1).add(combatValues()));
    EXPECT_EQ(text("ybmz"), "Bran");
    // The skill tab asks for the first skill, 7, of the mercenary chosen on the other tab, and
    // asks again when the strip's choice changes.
    tap("jineng");
    EXPECT_FALSE(sees("MercenaryAttributeUI"));
    server.expect(0x6E22, Wire().u8(1).u64(1).u32(7));
    tap("txbq[1]");
    server.expect(0x6E22, Wire().u8(1).u64(2).u32(7));

    // This tab takes the skill page away and becomes the checked one, but sends nothing.
    tap("hufu");
    EXPECT_FALSE(sees("MercenarySkillUI"));
    EXPECT_TRUE(isChecked("hufu"));
    server.expectNothing();
}

// The count under 300 drives xbt2 and the one under 23 drives xbt1. The first is set before the
// window opens, the later changes arrive while it is open, so both ways of drawing a badge are
// covered.
TEST_F(MercenaryPagesTest, TheTabsCarryTheTrainingAndUnlockBadges) {
    rig::player().setCornerInfo(300, 2, false);
    enlist({{.id = 1, .headId = kHead}});
    openWindow(MercenaryMainUI::kSkills);
    EXPECT_EQ(std::tuple(sees("xbt1"), sees("xbt2")), std::tuple(false, true));
    NotificationCornerInfoUpdated::create(23, 1)->post();
    NotificationCornerInfoUpdated::create(300, 0)->post();
    EXPECT_EQ(std::tuple(sees("xbt1"), sees("xbt2")), std::tuple(true, false));
}

// A mercenary's unlock count is the server's 32 bits: one beyond what an int holds still shows its badge in the strip.
TEST_F(MercenaryPagesTest, AnUnlockCountBeyondWhatAnIntHoldsStillShowsTheMercenarysBadge) {
    enlist({{.id = 1, .headId = kHead}, {.id = 2, .headId = kHead}});
    // Taken as an int this count is -1, which a test for more than zero would treat as no badge.
    rig::player().setMercenaryUnlockCornerInfo(1, UINT32_MAX);
    openWindow(MercenaryMainUI::kSkills);
    EXPECT_EQ(count("ccf/xbt1"), 1u);  // the first of the two only
}

// A quality level is the server's 32 bits: one of 2^31, the least int as the pages take it, has a tier like any other
// rather than one below the least.
TEST_F(MercenaryPagesTest, AQualityOfTheTopBitDrawsTheStripAndTheStars) {
    enlist({{.id = 1, .headId = kHead}});
    // Set on the record before the window opens, so that the very first drawing of the strip and
    // the stars has to cope with it.
    baseOf(1).setQualityLV(0x80000000);
    openWindow(MercenaryMainUI::kAttributes);
    server.expect(0x6E10, Wire().u64(1));
    server.reply(0x6E11, Wire().u64(1).add(combatValues()));
    EXPECT_EQ(text("ybmz"), "Bran");
    EXPECT_EQ(count("ccf"), 1u);
}

TEST_F(MercenaryPagesTest, ALongStripScrollsAndARemovalHandsTheNextMercenaryOn) {
    std::vector<WireMercenary> six;
    for (uint64_t id = 1; id <= 6; ++id) {
        // The comparison gives state 1 to the sixth mercenary and 0 to the others.
        six.push_back({.id = id, .headId = kHead, .state = static_cast<uint8_t>(id == 6)});
    }
    enlist(six);
    openWindow(MercenaryMainUI::kAttributes);
    server.expect(0x6E10, Wire().u64(6));
    server.reply(0x6E11, Wire().u64(6).add(combatValues()));
    EXPECT_EQ(count("txbq"), 5u);                                              // the entries in view
    EXPECT_EQ(std::tuple(sees("jt1"), sees("jt2")), std::tuple(true, false));  // scrolled to the one in battle
    // Pulls the strip from its lower end back to the top; the two arrows then change places, as
    // the hidden entries are now at the other end.
    drag(centre("ggfk"), centre("ggfk") + engine::Point{0, -400});
    pass(1);
    EXPECT_EQ(std::tuple(sees("jt1"), sees("jt2")), std::tuple(false, true));

    MercenaryList& roster = *MercenaryList::getInstance();
    // Builds the roster that remains: the effective list and the current mercenary, less number 3,
    // which is taken out by comparing pointers.
    std::vector<SelectItemData*> left = roster.getEffectiveItemList();
    left.push_back(roster.getCurMercenary());
    std::erase(left, roster.getMercenaryDataByID(3));
    roster.setSelectItemData(left);
    // The roster is replaced first and the page told afterwards. Index 2 was the place of
    // mercenary 3 and now belongs to 4, so the next request is for 4.
    node<MercenaryAttributeUI>("MercenaryAttributeUI")->delSelectByIndex(2);
    server.expect(0x6E10, Wire().u64(4));
    EXPECT_EQ(count("txbq"), 5u);
}

// The strip took an entry, with its head and frame, for every mercenary of a full roster.
TEST_F(MercenaryPagesTest, AFullRosterBuildsAStripOfTheEntriesInViewAndOneTappedFarDownIsChosen) {
    // What follows the entries in a roster message. Its size and the two bytes of the count are
    // kept free, so that the whole message still fits one frame.
    const Wire tail = Wire().u16(0).u16(200).u32(0).u32(1).u16(10).u16(20);
    // A position counted from 0, so this mercenary has the id 151. It must lie below the roster's
    // count, which the assertion on more than 200 entries ensures.
    const int inBattle = 150;
    const rig::FullFrame roster = rig::fullFrame(2 + tail.size(), [&](int index) {
        const auto id = static_cast<uint64_t>(index + 1);
        return WireMercenary{.id = id,
                             .name = "M" + std::to_string(index),
                             .headId = kHead,
                             .state = static_cast<uint8_t>(index == inBattle)}
            .wire();
    });
    ASSERT_GT(roster.count, 200);
    server.push(0x6E01, Wire().u16(static_cast<uint16_t>(roster.count)).add(roster.entries).add(tail));
    // Ids start at 1, so the count is also the id of the last mercenary, the only one to get a
    // badge.
    rig::player().setMercenaryUnlockCornerInfo(roster.count, 3);
    openWindow(MercenaryMainUI::kAttributes);
    server.expect(0x6E10, Wire().u64(inBattle + 1));
    server.reply(0x6E11, Wire().u64(inBattle + 1).add(combatValues()));
    vl::UIScrollView* strip = node<vl_uiedit::UEScrollPan>("ggfk")->getUIScrollView();
    // The number of entries built, not of mercenaries: fewer than 12 stand for more than 200, and
    // the later checks compare with this number.
    const int inView = strip->getComponentCount();
    EXPECT_LT(inView, 12);
    EXPECT_EQ(text("ybmz"), "M" + std::to_string(inBattle));
    // Finds an entry by its position in the roster, which is its tag. Callers ask again after
    // scrolling, because an entry may by then stand for another mercenary.
    const auto button = [&](int position) {
        return ui::Descendants(strip->getComponentByTag(position)).getUEToggleButton("txbq");
    };
    ASSERT_NE(button(inBattle), nullptr) << "the one in battle is in view";
    EXPECT_TRUE(button(inBattle)->getSelected());
    EXPECT_TRUE(sees("jt1"));
    EXPECT_TRUE(sees("jt2"));

    // The height of one entry: position times pitch is the offset that brings an entry to the
    // start of the view.
    const float pitch = strip->getComponentByTag(inBattle)->getContentSize().height;
    // The last but one, so the last, which carries the badge, is in view next to it.
    const int far = roster.count - 2;
    // Going down, up and down again makes the entries change hands in both directions.
    for (const int position : {far, 0, far}) {
        strip->lookAt(0, static_cast<float>(position) * pitch, false);
        settle();
        // One entry more is allowed, since the view can cut an entry at either end.
        EXPECT_LE(strip->getComponentCount(), inView + 1) << position;
        ASSERT_NE(button(position), nullptr) << position;
        // Position 0 holds id 1, so the id is one above the position. This checks the mercenary
        // bound to the button, not just its looks.
        EXPECT_EQ(MercenaryChildUI::mercenaryOf(button(position))->getBaseInfo()->getUId(), position + 1u) << position;
        EXPECT_FALSE(button(position)->getSelected()) << position;
        EXPECT_EQ(count("xbt1"), position == far ? 1u : 0u) << position << ": only the last has its badge";
    }
    // The first tap on a reused entry: the request must name the mercenary it now stands for, far
    // + 1, and not one it held before.
    tapAt(desktop::probe::centreOf(button(far)));
    server.expect(0x6E10, Wire().u64(far + 1));
    server.reply(0x6E11, Wire().u64(far + 1).add(combatValues()));
    EXPECT_EQ(text("ybmz"), "M" + std::to_string(far));
    EXPECT_TRUE(button(far)->getSelected());
    strip->lookAt(0, static_cast<float>(inBattle) * pitch, false);
    settle();
    EXPECT_FALSE(button(inBattle)->getSelected()) << "a reused entry takes its own mercenary's check";
}

// A skill's description is the server's markup: the alphabet at 3,000 took 45 MB.
TEST_F(MercenaryPagesTest, ASkillsDescriptionShowsNoLargerThanAChatLine) {
    enlist({{.id = 1, .headId = kHead}});
    openWindow(MercenaryMainUI::kSkills);
    server.expect(0x6E22, Wire().u8(1).u64(1).u32(7));
    server.reply(0x6E23, skillDetail(1, 7, "Cleave", 1,
                                     "<f size=\"20\">Hits:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f></f>"));
    // The size 20 is kept while 3000 is brought down to 32, and no letter of the text is lost.
    EXPECT_EQ(rig::letterSizes(*node("ms1")), (std::set<float>{20, 32}));
    EXPECT_EQ(text("ms1"), "Hits:ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(MercenaryPagesTest, OnlyTheReplyForTheSkillChosenLastIsShown) {
    enlist({{.id = 1, .headId = kHead}});
    openWindow(MercenaryMainUI::kSkills);
    server.expect(0x6E22, Wire().u8(1).u64(1).u32(7));
    // Skill 7 is already chosen when the page opens, so tapping it again sends nothing.
    tap("1/jnq");
    server.expectNothing();

    tap("2/jnq");
    server.expect(0x6E22, Wire().u8(1).u64(1).u32(8));
    // A late answer for skill 7, after 8 was chosen, must not be shown.
    server.reply(0x6E23, skillDetail(1, 7, "Cleave"));
    EXPECT_NE(text("jnmc1"), "Cleave");
    server.reply(0x6E23, skillDetail(1, 8, "Guard", 2));
    // The last text is empty because the reply names no cost.
    EXPECT_EQ(std::tuple(text("jnmc1"), text("xt1"), text("xt3"), text("xt2")),
              std::tuple("Guard", "Ready every 4.5 s", "Cast in 2.5 s", ""));
    // The reply for Guard asks for quality 2 instead of the usual 1, which brings up the line on
    // what is needed.
    EXPECT_THAT(text("xxts1"), HasSubstr("Needs"));
    EXPECT_EQ(baseOf(1).getCurSkillId(), 8u);

    tap("1/jnq");
    server.expect(0x6E22, Wire().u8(1).u64(1).u32(7));
    // A refusal leaves the last skill that was shown in place, though another has been chosen
    // since.
    server.refuse(0x6E23, "Unknown skill");
    EXPECT_EQ(text("jnmc1"), "Guard");
}

// The leading byte says what the id means: 0 with the template 40 for a candidate, 1 with the
// roster id 1 for a mercenary the player owns.
TEST_F(MercenaryPagesTest, ATradeViewAsksByTemplateForACandidateAndLeavesTheRecordAlone) {
    enlist({{.id = 1, .headId = kHead}});
    MercenaryData* mercenary = MercenaryList::getInstance()->getItemData(0);
    open(MercenaryTradeSkillUI::create(mercenary, kMercenaryHire));
    server.expect(0x6E22, Wire().u8(0).u64(40).u32(7));
    tap("2/jnq");
    server.expect(0x6E22, Wire().u8(0).u64(40).u32(8));
    // Browsing skills as for a candidate must not write the choice into the mercenary's record,
    // unlike on the window's own skill tab.
    EXPECT_EQ(baseOf(1).getCurSkillId(), 0u);

    open(MercenaryTradeSkillUI::create(mercenary, kMercenaryDismiss));
    server.expect(0x6E22, Wire().u8(1).u64(1).u32(7));
}

// The toggle shows the server's state: a tap sends a request but leaves the check as it is until
// the answer comes.
TEST_F(MercenaryPagesTest, TheBattleToggleChangesOnlyWithTheServersAnswer) {
    openAttributes({.id = 1, .headId = kHead, .actionMode = 4});
    EXPECT_TRUE(isChecked("zd"));  // checked while it rests

    tap("zd");
    // The last byte is the opposite of the present check: 0 is asked of a checked toggle, 1 of an
    // unchecked one.
    server.expect(0x6E80, Wire().u64(1).u8(0));
    EXPECT_TRUE(isChecked("zd"));
    server.reply(0x6E81, Wire().u64(1).u8(0));
    EXPECT_EQ(std::tuple(isChecked("zd"), text("zt"), baseOf(1).getMercenaryState()),
              std::tuple(false, mercenary::kInBattleText.text(), uint32_t{MercenaryBaseInfo::kInBattle}));

    tap("zd");
    server.expect(0x6E80, Wire().u64(1).u8(1));
    server.refuse(0x6E81, "Not now");
    // The refusal leaves the mercenary in battle, so the toggle stays unchecked.
    EXPECT_FALSE(isChecked("zd"));

    // The mode is 4 at first, which shows jnk1; tapping it asks for 5, and the answer swaps the
    // button for jnk.
    tap("jnk1");
    server.expect(0x6E1A, Wire().u64(1).u8(5));
    server.reply(0x6E1B, Wire().u64(1).u8(5));
    EXPECT_EQ(std::tuple(sees("jnk"), sees("jnk1"), text("gjzt")), std::tuple(true, false, mercenary::text(14).text()));
    tap("jnk");
    server.expect(0x6E1A, Wire().u64(1).u8(4));
    // The server answers with 2 although 4 was asked for. The page follows the answer, and 2 shows
    // the same button as 4.
    server.reply(0x6E1B, Wire().u64(1).u8(2));
    EXPECT_EQ(std::tuple(sees("jnk"), sees("jnk1")), std::tuple(false, true));
}

TEST_F(MercenaryPagesTest, ARefusedSummonPutsTheToggleBackByTheStateBeforeAnyDetailHasCome) {
    enlist({{.id = 1, .headId = kHead}});
    openWindow(MercenaryMainUI::kAttributes);
    server.expect(0x6E10, Wire().u64(1));
    // With the detail request refused, the page has only the roster's state to go by.
    server.refuse(0x6E11, "Busy");
    node<ui::UEPToggleButton>("zd")->setChecked(false);  // as a layout may start it

    tap("zd");
    server.expect(0x6E80, Wire().u64(1).u8(1));
    // Still as set above: the tap itself has not turned the toggle.
    EXPECT_FALSE(isChecked("zd"));
    server.refuse(0x6E81, "Not now");
    EXPECT_TRUE(sees("zd"));
    EXPECT_TRUE(isChecked("zd"));  // a free mercenary's toggle is checked
}

TEST_F(MercenaryPagesTest, AFallenMercenaryCountsDownToOneSecondAndRevivesForDiamonds) {
    enlist({{.id = 1, .headId = kHead}});
    // Reports mercenary 1 as dead, with 30 seconds until it revives.
    server.push(0x6E15, Wire().u64(1).u16(1).u64(30));
    // The time runs on while no window is open, so about 25 seconds are left when it opens.
    pass(5);
    openWindow(MercenaryMainUI::kAttributes);
    server.expect(0x6E10, Wire().u64(1));
    server.reply(0x6E11, Wire().u64(1).add(combatValues()));
    EXPECT_EQ(std::tuple(sees("zd"), sees("an"), text("hp1"), text("zt")),
              std::tuple(false, true, "0/500", mercenary::kDeadText.text()));
    // Words the time with the game's own function, so the test checks the seconds and not the
    // wording.
    const auto inWords = [](int seconds) {
        return UtilExt::secondToString(seconds, kTimeUnitSecond, kTimeLanguageChinese, kTimeUnitDay);
    };
    pass(1.5f);
    const int left = baseOf(1).getRebornTimeForLua();
    EXPECT_EQ(std::tuple(left < 25, text("fhsy1")), std::tuple(true, inWords(left)));
    // Longer than the time that is left: the label stops at one second, since the revival comes
    // from the server and not from the countdown.
    pass(40);
    EXPECT_EQ(text("fhsy1"), inWords(1));

    tap("fh");
    tap("but1");
    server.expect(0x6E92, Wire().u64(1));
    server.reply(0x6E93, Wire().u64(1));
    // State 0 reports the mercenary alive again, and the toggle returns in place of the revival
    // button.
    server.push(0x6E15, Wire().u64(1).u16(0).u64(0));
    EXPECT_EQ(std::tuple(sees("zd"), sees("an")), std::tuple(true, false));
}

TEST_F(MercenaryPagesTest, TheDetailPanelListsTheValuesOfTheLastDetailReply) {
    openAttributes({.id = 1, .headId = kHead});
    tap("sxxq");
    settle();
    // 40 is the upper end of the attack range shown as "30-40" on the attribute page.
    EXPECT_THAT(text("nrk"), HasSubstr((kAttributeText + 24).format(40)));
    EXPECT_THAT(text("nrk"), testing::Not(HasSubstr((kAttributeText + 20).format(0))));
    tap("an3");
    // This list does name a value of 0.
    EXPECT_THAT(text("nrk"), HasSubstr((kAttributeText + 35).format(0)));

    int closings = 0;
    auto* panel = node<MercenaryAttributeDetailUI>("MercenaryAttributeDetailUI");
    // Added before the tap so that the one closing is counted. The panel is gone after settling,
    // so the pointer must not be used from then on.
    panel->eventClose += [&closings](int) { ++closings; };
    tap("MercenaryAttributeDetailUI/close");
    settle();
    EXPECT_EQ(std::tuple(closings, sees("MercenaryAttributeDetailUI")), std::tuple(1, false));
}

TEST_F(MercenaryPagesTest, AnotherPlayersMercenaryShowsItsDefenceRangeAndItsMinimumInThePanel) {
    // Here the refresh is called by the test, and the request names the other player by the id
    // given to create.
    open(OtherRoleMercenaryUI::create(7))->refreshUIData();
    server.expect(0x2218, Wire().u32(7));
    server.reply(0x2219, rig::otherMercenary(kHead));
    EXPECT_EQ(std::tuple(text("xj1"), text("xj2"), text("gj1"), text("fy1"), text("hp1")),
              std::tuple("Kit", "Knight", "7-8", "9-10", "1/2"));

    tap("sxxq");
    settle();
    // The page shows the defence as the range "9-10"; the panel lists its lower end on a line of
    // its own.
    EXPECT_THAT(text("nrk"), HasSubstr((kAttributeText + 25).format(9)));
    tap("an3");
    EXPECT_THAT(text("nrk"), HasSubstr((kAttributeText + 35).format(20)));
    tap("OtherRoleMercenaryAttrUI/close");
    settle();
    EXPECT_FALSE(sees("OtherRoleMercenaryAttrUI"));
}

/// On a map where players may fight.
class MercenaryFieldTest : public rig::WorldTest {
protected:
    // Mercenary 2 is in battle and 1 is free. The window opens on 2 and its detail request is
    // answered here, so a test begins with nothing pending.
    MercenaryFieldTest() {
        MercenaryList::getInstance();
        server.push(0x6E01, rig::roster({{.id = 1, .headId = kHead}, {.id = 2, .headId = kHead, .state = 1}}));
        open(MercenaryMainUI::createMercenaryMainUI(MercenaryMainUI::kAttributes));
        server.expect(0x6E10, Wire().u64(2));
        server.reply(0x6E11, Wire().u64(2).add(combatValues()));
    }
};

TEST_F(MercenaryFieldTest, RestingIsAskedFirstAFreeMercenaryCannotBeSummonedAndAShutTabStaysShut) {
    // The question before resting depends on the map, so the test makes sure first that it stands
    // on one with fighting.
    ASSERT_TRUE(MainController::userData->getCanPK());
    tap("zd");
    EXPECT_THAT(text("PopUpUI"), HasSubstr(mercenary::text(84).text()));
    // The second button declines: nothing is sent and the mercenary stays in battle.
    tap("PopUpUI/but2");
    settle();
    server.expectNothing();
    EXPECT_FALSE(isChecked("zd"));

    tap("txbq[0]");
    server.expect(0x6E10, Wire().u64(1));
    server.reply(0x6E11, Wire().u64(1).add(combatValues()));
    // For a free mercenary on such a map another button takes the toggle's place, and tapping it
    // gives only a warning.
    EXPECT_EQ(std::tuple(sees("zd"), sees("zdds1")), std::tuple(false, true));
    tap("zdds1");
    EXPECT_EQ(warning(), mercenary::text(83).text());
    server.expectNothing();

    // Makes sure that the feature behind this tab is shut for the player; the tap must then leave
    // both the page and the checked tab as they were.
    ASSERT_FALSE(UtilExt::canOpenGameUI(204, false));
    tap("peiyang");
    EXPECT_EQ(std::tuple(sees("MercenaryAttributeUI"), isChecked("shuxing"), isChecked("peiyang")),
              std::tuple(true, true, false));
}

}  // namespace
}  // namespace velora
