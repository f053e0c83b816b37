/*
 * Drives the role windows against a scripted server: a test opens a window, checks the request it
 * sends, hands back a reply or push built field by field, and reads the texts and nodes on show.
 * Small builders make the hero's sheet, and a shared opening step brings the hero's page to the
 * state that several tests start from. Order matters, since a window is filled by the reply to its
 * request and needs time to pass before some changes can be read. Some checks decode a message
 * directly and look at its records with no window. User data and function limits live outside the
 * windows, so tests set them beforehand.
 */
#include "Classes/app/MainController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/player/UserRebornUI.h"
#include "Classes/player/attributes/AttributeDetailUI.h"
#include "Classes/player/attributes/PersonalAttributeUI.h"
#include "Classes/player/inspect/OtherRoleCombat.h"
#include "Classes/player/inspect/OtherRoleMessages.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "Classes/player/records/UserData.h"
#include "desktop/probe/Probe.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/OtherRoleWire.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UELabel.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::attributeBlock;
using rig::Wire;
using rig::WireItem;
using testing::HasSubstr;

/// A hero's sheet with that many titles, whose entries follow in `titles`.
Wire heroSheetWith(uint16_t strength, uint32_t count, const Wire& titles, uint32_t attack = 0) {
    // The attack is written twice, as the lower and the upper figure, so the page shows one number
    // on both sides of its dash.
    Wire body = Wire().str("Recruit").zeros(12).u16(strength).zeros(6 + 8).u32(attack).u32(attack);
    body.zeros(17 * 4).u8(0).zeros(40).str("").u32(900);
    // The count is written apart from the entries and nothing here compares them, so the caller
    // must pass the number of entries that `titles` really holds.
    return body.u32(1).u32(count).add(titles).u16(0).u32(0xFFFFFFFF);
}

// One entry of the sheet's title list. The id is what the client sends back in 0x6402 when the
// entry is chosen.
Wire title(uint32_t id, const std::string& name) {
    return Wire().u32(id).str(name).u8(0).str("");
}

// Numbers the titles from 1 in the order given: with three names, the one at index 2 gets id 3. An
// empty vector gives a count of 0 and no entries.
Wire heroSheet(uint16_t strength, const std::vector<std::string>& titles, uint32_t attack = 0) {
    Wire entries;
    for (size_t index = 0; index < titles.size(); ++index) {
        entries.add(title(static_cast<uint32_t>(index + 1), titles[index]));
    }
    return heroSheetWith(strength, static_cast<uint32_t>(titles.size()), entries, attack);
}

class RoleWindowsTest : public rig::WorldTest {
public:
    // Opens the page and answers its request with a strength of 12. The "sxxq" button must stay
    // out of sight until the sheet has come, so that check has to stand between the request and
    // the reply.
    void openPage(const std::vector<std::string>& titles) {
        open(PersonalAttributeUI::createPersonalAttributeUI());
        server.expect(0x3500);
        EXPECT_FALSE(sees("sxxq"));
        server.reply(0x3501, heroSheet(12, titles));
    }
};

// The hero's own guild line names his guild, and says that he is in none where he is in none.
TEST_F(RoleWindowsTest, TheGuildLineNamesTheGuildOrSaysThatThereIsNone) {
    for (const auto& [guild, shown] : {std::pair("", "No guild"), std::pair("Iron Wolves", "Iron Wolves")}) {
        SCOPED_TRACE(shown);
        // The sheet is the same in both rounds, so the line can differ only through the user data,
        // which is set before the page opens.
        MainController::userData->setLegionName(guild);
        PersonalAttributeUI* page = open(PersonalAttributeUI::createPersonalAttributeUI());
        server.expect(0x3500);
        server.reply(0x3501, heroSheet(12, {}));
        EXPECT_EQ(text("jtmz"), shown);
        // The first page is closed and gone before the next round, so that the next text is read
        // from the new page.
        page->setClosed();
        settle();
    }
}

// The first name looks like format placeholders and must reach the label unchanged.
TEST_F(RoleWindowsTest, TitlesAreNeverFormatsAndAPushClosesTheirList) {
    // Sets a corner mark of 2 under key 24; opening the title list must bring it back to 0.
    rig::player().setCornerInfo(24, 2, false);
    openPage({"{0%s}{5%s}", "Second", "Off"});
    EXPECT_EQ(text("xnk"), "{0%s}{5%s}");
    tap("titleshow");
    settle();
    EXPECT_EQ(rig::player().getCornerInfo(24), 0);
    // The index counts from 0, so this is the third entry, "Off", with id 3. Once the server
    // confirms that id, the line reads "No title" and not the entry's name.
    tap("TitleDDL/nk[2]");
    server.expect(0x6402, Wire().u32(3));
    server.reply(0x6403, Wire().u32(3));
    settle();
    EXPECT_EQ(text("xnk"), "No title");

    tap("titleshow");
    settle();
    // A new sheet arrives while the list is open. The list must close, since its entries belong to
    // the old sheet, while the page itself stays.
    server.push(0x3501, heroSheet(12, {"Off"}));
    settle();
    EXPECT_FALSE(sees("TitleDDL"));
    EXPECT_TRUE(sees("fdcc1"));
}

// A full list of titles took an entry, with its rich text, for each.
TEST_F(RoleWindowsTest, AFullFrameOfTitlesBuildsTheEntriesInViewAndOneChosenFarDownIsThatTitle) {
    // Adding 10'000 keeps the names equally long: index 0 gives "T10000" and index 2999 gives
    // "T12999".
    const auto nameOf = [](int index) { return "T" + std::to_string(10'000 + index); };
    const rig::FullFrame titles = rig::fullFrame(
        heroSheet(12, {}).size(), [&](int index) { return title(static_cast<uint32_t>(index + 1), nameOf(index)); });
    ASSERT_GT(titles.count, 3000);
    openPage({});
    // The page was opened without titles, so the full list reaches it as a push. The entries are
    // already built, hence the call that takes the count separately.
    server.push(0x3501, heroSheetWith(12, static_cast<uint32_t>(titles.count), titles.entries));
    settle();
    tap("titleshow");
    settle();
    vl::UIScrollView* list = node<vl_uiedit::UEScrollPan>("TitleDDL/gun")->getUIScrollView();
    // Rows that exist now, with the list at its top: fewer than 30 for more than 3000 titles, so
    // rows are built for the view and not for the whole list.
    const int inView = list->getComponentCount();
    EXPECT_GT(inView, 1);
    EXPECT_LT(inView, 30);

    // A row's tag is its title's index, and its offset is that index times the height of one row,
    // so row 0 gives the measure for the others.
    const float height = list->getComponentByTag(0)->getContentSize().height;
    const int far = titles.count - 3;
    // Jumps down, back to the middle and top, to the end and up again, so rows are dropped and
    // rebuilt in both directions. With 3001 titles the stops are 2998, 1500, 0, 3000 and 2998.
    // Ending on `far` leaves that row in view for the tap below.
    for (const int index : {far, titles.count / 2, 0, titles.count - 1, far}) {
        list->lookAt(0, static_cast<float>(index) * height, false);
        settle();
        // One row more than at the top is allowed, as a scrolled view can cut through a row at
        // either edge.
        EXPECT_LE(list->getComponentCount(), inView + 1) << index;
        engine::Node* entry = list->getComponentByTag(index);
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_THAT(desktop::probe::textsIn(entry), testing::ElementsAre(nameOf(index))) << index;
        // The "xian" node shows on every row but the last.
        EXPECT_EQ(ui::Descendants(entry).getUENode("xian")->isVisible(), index != titles.count - 1) << index;
    }
    tapAt(desktop::probe::centreOf(ui::Descendants(list->getComponentByTag(far)).getUENode("nk")));
    server.expect(0x6402, Wire().u32(static_cast<uint32_t>(far + 1)));
}

TEST_F(RoleWindowsTest, AnotherPlayersMercenaryKeepsOnlyItsEquipmentInABagOfItsOwner) {
    const Wire smelting = Wire().u8(0).u32(0).u32(0).u32(0);
    Wire body = Wire().u32(9).str("Kit").u8(1).u16(30).u8(0).u32(5).u16(0).u16(0).u32(350).u8(1).add(attributeBlock());
    // Two items are sent, each followed by its smelting block, but only the one with equipPos 12
    // may count in the bag, whose size must be 1.
    body.u16(2).add(WireItem{.pos = 0, .equipPos = 12}.wire()).add(smelting);
    body.add(WireItem{.pos = 1, .uId = 2, .equipPos = 13}.wire()).add(smelting);
    // The 7 passed here differs from the 9 in the body, so the bag's id shows which of the two it
    // was taken from.
    const auto reply = rig::decode<OtherRoleMercenaryNetMsg>(body.str("Knight").u32(4), 7);
    const Pack& bag = *reply->getPackEquip();
    EXPECT_EQ(std::tuple(bag.getPackType(), bag.getPackId(), bag.getPackSize()),
              std::tuple(tEPackBagType::OtherMercenaryEquipment, 9u, 1));  // named for the owner in the reply
    EXPECT_EQ(std::tuple(reply->getMencenaryInfo()->getProName(), reply->getMencenaryInfo()->getQualityLV()),
              std::tuple("Knight", 4u));
}

TEST_F(RoleWindowsTest, TheDetailsFollowAPushAndKeepTheirRowsWhileElementsAreLocked) {
    openPage({});
    UtilExt::setFunctionLimitInfo(nullptr);
    tap("sxxq");
    settle();
    EXPECT_THAT(text("nrk"), HasSubstr("Strength 12 Attack +24"));
    // The push comes while the detail is open, and its rows must follow: the attack shown is twice
    // the strength, +24 for 12 and +30 for 15.
    server.push(0x3501, heroSheet(15, {}));
    tap("an3");
    EXPECT_THAT(text("nrk"), HasSubstr("Strength 15 Attack +30"));
    EXPECT_EQ(node<AttributeDetailUI>("AttributeDetailUI")->getCurrentLabel(), 0);
    // The helper takes tenths: -5 becomes "-0.5", and 120 becomes "12" with no decimal part.
    EXPECT_EQ(AttributeDetailUI::getINT2STR(-5) + " " + AttributeDetailUI::getINT2STR(120), "-0.5 12");
}

// The locked elements tab is told of in the detail, and the line goes with it: over the hero's page it would tell of a
// tab that is not there.
TEST_F(RoleWindowsTest, TheLockedElementsTabIsToldAndTheLineGoesWithTheDetail) {
    openPage({});
    // One gate, for function 4000 at level 99. The same 4000 picks the warning text below.
    const Wire gates = Wire().u32(1).u32(4000).u32(99).u8(0).str("").u8(0);
    UtilExt::setFunctionLimitInfo(&*rig::decode<GameFunctionLimitNetMsg>(gates)->getFunctionLimitInfo());
    tap("sxxq");
    settle();
    tap("an3");
    const std::string locked = TextId{TextTable::LimitAlert, 4000}.text();
    // Without this check, a missing text would equal the empty string that `warning()` gives when
    // no line is up, and the comparison would pass with nothing shown.
    ASSERT_FALSE(locked.empty());
    pass(0.5f);
    EXPECT_EQ(warning(), locked);
    EXPECT_EQ(node<AttributeDetailUI>("AttributeDetailUI")->getCurrentLabel(), 0);

    tap("AttributeDetailUI/close");
    settle();
    EXPECT_FALSE(sees("AttributeDetailUI"));
    EXPECT_EQ(warning(), "");
}

TEST_F(RoleWindowsTest, AnAttackBeyondWhatAnIntHoldsShowsAsTheMostAndNeverAsANegativeFigure) {
    open(PersonalAttributeUI::createPersonalAttributeUI());
    server.expect(0x3500);
    // 0x80000000 is 2147483648, one more than an int holds. It must stop at 2147483647 instead of
    // wrapping to a negative number.
    server.reply(0x3501, heroSheet(12, {}, 0x80000000));
    EXPECT_EQ(text("gj1"), "2147483647-2147483647");
    EXPECT_EQ(MainController::userData->getPersonalAttribute()->getAttr_AtkMax(), 0x7FFFFFFF);  // as scripts read it

    // The same limit holds for another player's sheet, where 0xFFFFFFFF would turn into -1 if it
    // were merely cast.
    const auto player =
        rig::decode<OtherRolePersionNetMsg>(rig::otherPerson("", {}, attributeBlock(0x80000000, 0xFFFFFFFF)));
    EXPECT_EQ(std::pair(player->getPersionInfo()->getAttr_AtkMin(), player->getPersionInfo()->getAttr_AtkMax()),
              std::pair(0x7FFFFFFF, 0x7FFFFFFF));
}

TEST_F(RoleWindowsTest, ANewPowerReplacesTheLastNoticeAndCountsToItsValue) {
    // Both pushes arrive with no time between them. A second later the one text left must be 1045,
    // so the first notice is gone and the count has finished; after two more seconds the notice
    // has closed.
    server.push(0x3526, Wire().u32(0).u32(1000).u32(990));
    server.push(0x3526, Wire().u32(45).u32(1000).u32(1045));
    pass(1);
    EXPECT_THAT(texts("FightValueChangeInfo"), testing::ElementsAre("1045"));
    pass(2);
    EXPECT_FALSE(sees("FightValueChangeInfo"));
}

TEST_F(RoleWindowsTest, WornItemsAreSortedByTheirPart) {
    const std::vector<WireItem> items{{.pos = 1, .equipPos = 12}, {.pos = 2, .equipPos = 13}};
    const auto player = rig::decode<OtherRolePersionNetMsg>(rig::otherPerson("", items));
    // Items are looked up by `pos`, while `equipPos` decides the pack: 12 goes to the equipment
    // and 13 to the fashion pack.
    EXPECT_TRUE(player->getPackEquip()->getItem(1));
    EXPECT_TRUE(player->getPackFashionEquip()->getItem(2));
    EXPECT_EQ(player->getPackFashionEquip()->getPackId(), 7u);
    EXPECT_EQ(player->getPersionInfo()->getAttr_Defense(), 9);
    EXPECT_EQ(player->getPersionInfo()->getAttr_DarkDef(), 24);
    EXPECT_EQ(player->getPersionInfo()->getAttr_PVPRemission(), 34);

    const Wire head = Wire().u32(7).str("Kit").zeros(17).add(attributeBlock());
    // The u16 is the number of items, 0 here, and the pack still reports its 5 places. `head` is
    // copied because the builder appends to the object it is called on.
    const auto mercenary = rig::decode<OtherRoleMercenaryNetMsg>(Wire(head).u16(0).str("Knight").u32(15));
    EXPECT_EQ(mercenary->getMencenaryInfo()->getMencenaryCourage(), 28);
    EXPECT_EQ(mercenary->getMencenaryInfo()->getQualityLV(), 15u);
    EXPECT_EQ(mercenary->getPackEquip()->getTotalPackSize(), 5);
}

TEST_F(RoleWindowsTest, EachShowingOfAPageAsksAgainAndReplacesWhatItShowed) {
    // Starts on page 2, the pet, for role 7.
    open(ViewOtherRoleMainMenu::create(2, 7));
    server.expect(0x221A, Wire().u32(7));
    server.reply(0x221B, rig::otherPet(100));
    EXPECT_EQ(count("xx2"), 2u);  // beside the figure and on the card
    EXPECT_FALSE(sees("xx3") || sees("x3") || sees("yskm"));
    // This button belongs to the page already on show, so no second request may go out.
    tap("bt3");
    server.expectNothing();

    tap("ViewOtherRoleMainMenu/bt1");
    server.expect(0x2206, Wire().u32(7));
    server.reply(0x2207, rig::otherPerson("{1%s}"));
    EXPECT_EQ(text("xj4"), "{1%s}");
    EXPECT_EQ(text("gj1"), "7-8");

    // Coming back to the pet page asks again, and the new 250 must take the place of the earlier
    // 100.
    tap("bt3");
    server.expect(0x221A);
    server.reply(0x221B, rig::otherPet(250));
    EXPECT_EQ(text("sz3"), "250");
}

TEST_F(RoleWindowsTest, AnotherPlayersDetailsOutliveTheReplyThatTheyShow) {
    auto* view = open(ViewOtherRoleMainMenu::create(0, 7));
    server.expect(0x2206);
    server.reply(0x2207, rig::otherPerson(""));
    tap("sxxq");
    settle();
    // Leaving the page and returning sends new requests while the detail, filled from the first
    // reply, is still open.
    view->switchMenu(2);
    view->switchMenu(0);
    // Page 2 has asked for the pet too, so this request is not the only one waiting. The pet's
    // reply then arrives after its page has been left.
    server.expectAmongOthers(0x2206);
    server.reply(0x221B, rig::otherPet(1));
    server.reply(0x2207, rig::otherPerson(""));
    pass(0.5f);
    tap("an2");
    EXPECT_THAT(text("nrk"), HasSubstr("Healing 25"));
}

TEST_F(RoleWindowsTest, TheAfterDeathGuideAsksForTheRoleBeforeTheMountAndStaysOpenBehindWhatItOpens) {
    auto* guide = open(UserRebornUI::create());
    // The gates have different levels, 99 for function 100 and 98 for 104, so the level named in
    // the refusal tells which one was asked.
    const Wire gates = Wire().u32(2).u32(100).u32(99).u8(0).str("").u8(0).u32(104).u32(98).u8(0).str("").u8(0);
    UtilExt::setFunctionLimitInfo(&*rig::decode<GameFunctionLimitNetMsg>(gates)->getFunctionLimitInfo());
    tap("tr3");
    settle();
    const std::vector<std::string> refusals = texts("PopUpUI");
    // The hero's lock, in its own words; the mount's lock is not asked.
    EXPECT_THAT(refusals, testing::ElementsAre("Your hero's pages open at level 99."));
    EXPECT_FALSE(sees("ChildMenuUI"));

    const std::vector<FuncionLimitInfo> nothingLocked;
    UtilExt::setFunctionLimitInfo(&nothingLocked);
    // The test has not closed the refusal, which may lie over the button, so the touch is handed
    // straight to the guide.
    guide->onTouchFromUEComp("tr3", nullptr);
    settle();
    EXPECT_TRUE(sees("ChildMenuUI"));
    EXPECT_TRUE(sees("UserRebornUI"));
}

TEST_F(RoleWindowsTest, CombatPowerListsEverySourceAndClosesOnARefusal) {
    open(OtherRoleCombat::create(7));
    server.expect(0x2222, Wire().u32(7));
    // After the player's name and power come three groups of flag, name and power. The pet's flag
    // is 0, so "Cinder" gives way to "Pet: none", though its power of 7 is still listed.
    server.reply(0x2223, Wire()
                             .str("Ann")
                             .u32(9)
                             .u8(1)
                             .str("Kit")
                             .u32(8)
                             .u8(0)
                             .str("Cinder")
                             .u32(7)
                             .u8(1)
                             .str("Wind")
                             .u32(6)
                             .u32(15)
                             .u32(0)
                             .u32(99));
    settle();
    EXPECT_THAT(texts("zms2"), testing::UnorderedElementsAre("Kit", "Wind"));
    EXPECT_THAT(texts("zms"), testing::UnorderedElementsAre("Ann", "Pet: none"));
    EXPECT_THAT(texts("sz3"), testing::UnorderedElementsAre("9", "8", "7", "6"));
    // Each colour channel may differ by one, which leaves room for rounding.
    const engine::Color3B blue = node<vl_uiedit::UELabel>("zms2[0]")->getLabel()->getColor();
    EXPECT_THAT(std::vector<int>({blue.r, blue.g, blue.b}),
                testing::ElementsAre(testing::AllOf(testing::Ge(61), testing::Le(62)),
                                     testing::AllOf(testing::Ge(132), testing::Le(133)),
                                     testing::AllOf(testing::Ge(219), testing::Le(220))));

    // The rows are used again, and a number standing in a label gives way to the power.
    for (engine::Node* power : desktop::probe::findAll("sz3")) {
        // Puts a false number in each power label, so the next reply has to overwrite it. The cast
        // to a reference throws if a node found is not a label.
        dynamic_cast<vl_uiedit::UELabel&>(*power).setText("000");
    }
    node<OtherRoleCombat>("OtherRoleCombat")->requsetData();
    server.expect(0x2222);
    // All three flags are 0 this time, so the names in "zms2" from the first reply must vanish
    // while the four powers are replaced.
    server.reply(0x2223,
                 Wire().str("Ann").u32(5).u8(0).str("").u32(4).u8(0).str("").u32(3).u8(0).str("").u32(2).zeros(12));
    settle();
    EXPECT_THAT(texts("sz3"), testing::UnorderedElementsAre("5", "4", "3", "2"));
    EXPECT_FALSE(sees("zms2"));

    node<OtherRoleCombat>("OtherRoleCombat")->requsetData();
    server.expect(0x2222);
    // A refusal in place of the reply must close the window and not leave the old figures
    // standing.
    server.refuse(0x2223, "Gone");
    settle();
    EXPECT_FALSE(sees("OtherRoleCombat"));
}

// The player's, the pet's and the mount skin's names are the server's: markup, brackets and the signs of the span
// markup in them are their letters, shown as written in their rows at the rows' own size.
TEST_F(RoleWindowsTest, CombatPowerShowsTheNamesAsWritten) {
    const std::string player = "Ann<f size=\"3000\">X</f>";
    const std::string pet = "[Cinder]|<b>";
    const std::string skin = "Wind</f><f size=\"3000\">Y";
    open(OtherRoleCombat::create(7));
    server.expect(0x2222, Wire().u32(7));
    server.reply(
        0x2223,
        Wire().str(player).u32(9).u8(0).str("").u32(8).u8(1).str(pet).u32(7).u8(1).str(skin).u32(6).u32(15).u32(0).u32(
            99));
    settle();
    EXPECT_THAT(texts("zms"), testing::Contains(player));
    EXPECT_THAT(texts("zms2"), testing::UnorderedElementsAre(pet, skin));
    // Takes the largest letter size in the window. If the markup in a name were obeyed, 3000 would
    // turn up here.
    EXPECT_LE(*rig::letterSizes(*node("OtherRoleCombat")).rbegin(), 26);
}

}  // namespace
}  // namespace velora
