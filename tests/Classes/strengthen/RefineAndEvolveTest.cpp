/*
 * Plays the smithy's refine and evolve tabs from tap to redraw against a fake server, with the
 * inlay, enchant and compose tabs where a mercenary's piece or the guide needs them. A test opens
 * the smithy with worn pieces and a bag, answers what opening asks for, taps nodes by name, then
 * checks the next request and the text, tag or warning shown. The replies matter to the order: the
 * answering helpers come after openSmithy(), which brings out their requests, and before the taps
 * that rely on them. Mercenaries join the roster before the smithy opens.
 */
#include <set>

#include "Classes/mercenaries/records/MercenaryEquipMessages.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenComposeUI.h"
#include "tests/Classes/strengthen/SmithyTest.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/RowLists.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WirePiece;
using testing::HasSubstr;

// The sword has 100 health at level 2, so with answerTable() it shows 120 now and 130 at the next
// level. An attempt takes 5 stones, and plenty holds them as 3 and 9, so a payment has to cross
// from one stack into the next.
class RefineTest : public rig::SmithyTest {
protected:
    /// Each level gives 10 health.
    void answerTable(uint32_t cap = 10, bool allowsQuick = true) {
        // The count of 61 must match the loop over levels 0 to 60. Each level is its number, a
        // count of one attribute, the id 106 and the value, so level 2 carries 20.
        Wire table = Wire().u8(allowsQuick).u32(cap).u16(61);
        for (int level = 0; level <= 60; ++level) {
            table.u32(level).u16(1).u16(106).u32(10 * level);
        }
        server.expect(0x2B42);
        server.reply(0x2B43, table);
    }
    /// The sword's refine asked for, with all it needs, and refused.
    void refuseARefine(std::string_view words) {
        openSmithy(Tab::kRefineTab, {sword}, plenty);
        answerTable();
        tap("jinghuabtn");
        server.expect(0x2B44, named(sword));
        server.refuse(0x2B45, words);
    }

    const WirePiece sword{.level = 2};
    const std::vector<rig::WireItem> plenty{stack(0, kStone, 3), stack(1, kStone, 9), stack(2, kDust, 4)};
};

// The stones leave the bag before the server answers: slot 0 gives its 3 and slot 1 gives 2, so 7
// of 12 remain. The reply has no body here, so the step from level 2 to 3 is counted on this side.
TEST_F(RefineTest, AnAttemptIsPaidAtOnceAndItsResultRedraws) {
    openSmithy(Tab::kRefineTab, {sword}, plenty);
    answerTable();
    EXPECT_THAT(text("k1"), HasSubstr("2/10"));
    EXPECT_THAT(text("k1"), testing::ContainsRegex("120.*130.*\\+10"));

    tap("jinghuabtn");
    server.expect(0x2B44, named(sword));
    EXPECT_EQ(record().getPacksack()->getItem(0)->num, 0);
    server.reply(0x2B45);
    EXPECT_THAT(text("k1"), HasSubstr("3/10"));
    EXPECT_THAT(text("wpk1"), HasSubstr("7/5"));

    tap("jinghuabtn");  // 2000 coins are left
    EXPECT_TRUE(wasOffered("coins"));
    server.expectNothing();
}

// A piece's name is an outside text: markup in it is shown as its letters, at the title's own size, never laid out
// (read as markup, the alphabet at 3,000 took 45 MB).
TEST_F(RefineTest, APiecesNameShowsAsWrittenAtTheTitlesOwnSize) {
    openSmithy(Tab::kRefineTab,
               {WirePiece{.level = 2, .name = "Sword:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>"}}, plenty);
    answerTable();
    EXPECT_EQ(*rig::letterSizes(*node("k1")).rbegin(), 22) << "no larger than the title's own size";
    EXPECT_THAT(text("k1"), HasSubstr("Sword:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>"));
}

// The refusal itself fetches nothing; the detail is asked for again, with 0x2808, only when
// another tab is opened. Without a refusal the same tap on fumo sends nothing.
TEST_F(RefineTest, AFailureKeepsTheLevelAndMakesTheDetailStale) {
    refuseARefine("It broke");
    EXPECT_EQ(warning(), "It broke");
    EXPECT_THAT(text("k1"), HasSubstr("2/10"));
    server.expectNothing();

    tap("fumo");
    server.expect(0x2808);
}

// The server's refusal of what a tab asked is the smithy's own line, though the tab hears no reply: over the town it
// would tell of nothing.
TEST_F(RefineTest, TheServersRefusalOfARefineGoesWithTheSmithy) {
    refuseARefine("Not enough gold");
    pass(0.5f);
    expectTheWarningGoesWithTheSmithy("Not enough gold");
}

// A tap obeys the tag, which is more than a sign of the state: 0xFFFF is ready, and once 0xFF04 is
// written over it the tap only warns, though the bag still covers the price. The user data is an
// untyped pointer to the cost, so whoever reads it must cast to exactly this type.
TEST_F(RefineTest, TheButtonsCarryTheirStateAndThePriceForWhateverLooksAtThem) {
    openSmithy(Tab::kRefineTab, {sword}, plenty);
    answerTable();
    engine::Node* group = node("nk1/an1");
    EXPECT_EQ(std::tuple(group->getTag(), node("ksqh1")->getTag()), std::tuple(0xFFFF, 0xFFFF));
    for (const engine::Node* button : {group, node("ksqh1")}) {
        ASSERT_NE(button->getUserData(), nullptr);
        EXPECT_EQ(static_cast<const StrengCostMaterial*>(button->getUserData())->money, 3000u);
    }

    group->setTag(0xFF04);  // as a script may
    tap("jinghuabtn");
    EXPECT_EQ(warning(), "It cannot be refined for now.");
    server.expectNothing();
}

// The cap equals the sword's level 2, so no attempt is possible and both tags turn to 0xFF04
// despite a full bag.
TEST_F(RefineTest, TheCapRefusesBothButtons) {
    openSmithy(Tab::kRefineTab, {sword}, plenty);
    answerTable(2);
    EXPECT_EQ(std::tuple(node("nk1/an1")->getTag(), node("ksqh1")->getTag()), std::tuple(0xFF04, 0xFF04));
    EXPECT_EQ(text("hfs1"), "At level 11");
    tap("jinghuabtn");
    tap("ksqh1");
    EXPECT_EQ(warning(), "It cannot be refined for now.");
    server.expectNothing();
}

// Both materials are short. The plain button offers the last of them, 501, where a lack of stones
// alone offers 500. On the quick button the table's ban, 0xFF03, wins over the shortage, so its
// tap offers nothing.
TEST_F(RefineTest, TheLastShortMaterialIsOfferedButAForbiddenQuickRefineOnlyWarns) {
    openSmithy(Tab::kRefineTab, {sword});
    answerTable(10, false);
    EXPECT_EQ(std::tuple(node("nk1/an1")->getTag(), node("ksqh1")->getTag()), std::tuple(0xFF05, 0xFF03));
    tap("ksqh1");
    EXPECT_TRUE(wasOffered("nil"));
    EXPECT_EQ(warning(), "It cannot be refined for now.");
    tap("jinghuabtn");
    EXPECT_TRUE(wasOffered("1301:501"));
    server.expectNothing();
}

// With no level after 60 there is nothing to compare, so the group with the button is hidden and
// k3 gives the total, 100 + 600 = 700.
TEST_F(RefineTest, APieceAtTheTopShowsOnlyItsTotals) {
    openSmithy(Tab::kRefineTab, {{.level = 60}});
    answerTable(60);
    EXPECT_FALSE(sees("nk1"));
    EXPECT_THAT(text("k3"), HasSubstr("700"));
}

TEST_F(RefineTest, FiguresBeyondWhatTheirSumsHoldShowAsTheMostOrTheLeast) {
    constexpr uint32_t kMostInt = 0x7FFFFFFF;
    // Sent unsigned, these bits stand for the int -2147483648.
    constexpr uint32_t kLeastInt = 0x80000000;
    struct Case {
        const char* what;
        WirePiece piece;
        std::vector<std::pair<uint32_t, uint32_t>> table;  // level and the health it gives
        const char* label;
        const char* shown;
    };
    // First case: the bonus 0xFFFFFFFF is held to 2147483647, adding the second leaves it there,
    // and the base 100 makes 2147483747. Second: 4294967295 + 2147483647 stays at 4294967295.
    // Third: 100 - 2147483648 shows as 0, and the gain between the levels, 4294967295, shows as
    // 2147483647, which is also the next total counted from that 0.
    const Case cases[] = {
        {"refined gains beyond an int, and summed beyond it",
         {.level = 60, .refineBonuses = {0xFFFFFFFF, kMostInt}},
         {},
         "k3",
         "2147483747"},
        {"a total beyond 32 bits", {.level = 60, .health = 0xFFFFFFFF}, {{60, kMostInt}}, "k3", "4294967295"},
        {"a gain beyond an int and a total below none",
         {.level = 2},
         {{2, kLeastInt}, {3, kMostInt}},
         "k1",
         "Health\\s+0\\s+\\S+ 2147483647\\s+\\(\\+2147483647\\)"},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.what);
        openSmithy(Tab::kRefineTab, {shown.piece}, plenty);
        Wire table = Wire().u8(1).u32(60).u16(shown.table.size());
        for (const auto& [level, health] : shown.table) {
            table.u32(level).u16(1).u16(106).u32(health);
        }
        server.expect(0x2B42);
        server.reply(0x2B43, table);
        EXPECT_THAT(text(shown.label), testing::ContainsRegex(shown.shown));
        EXPECT_THAT(text(shown.label), testing::Not(HasSubstr("-")));
        // The next case opens a smithy of its own, so this one is closed and its leftover requests
        // are taken before they can meet the next expect().
        tap("close");
        settle();
        server.takeRequests();
    }
}

// Changing tabs alone fetches nothing. The gem pushed while the smithy is open is the missed
// change, and closing then sends 0x2500.
TEST_F(RefineTest, TheBagIsFetchedAfterwardsOnlyIfItMissedAChange) {
    openSmithy(Tab::kRefineTab, {sword}, plenty);
    answerTable();
    tap("fumo");
    server.expectNothing();

    tap("jinglian");
    server.push(0x2504, Wire().u8(0).u8(0).add(rig::itemList({stack(5, kGem, 1)})));
    tap("close");
    settle();
    server.expect(0x2500);
}

// The bag's 3 stones are short of 5. The 9 that are pushed do not show at first; closing the
// shop's surface is what redraws the price as 12/5.
TEST_F(RefineTest, WhatTheShopHasGivenShowsWhenItCloses) {
    openSmithy(Tab::kRefineTab, {sword}, {stack(0, kStone, 3), stack(2, kDust, 4)});
    answerTable();
    tap("jinghuabtn");
    EXPECT_TRUE(wasOffered("1301:500"));
    server.push(0x2504, Wire().u8(0).u8(0).add(rig::itemList({stack(1, kStone, 9)})));
    EXPECT_THAT(text("wpk1"), HasSubstr("3/5"));

    ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
    decoder.closeSurface(decoder.createFromFile("shangcheng/ui_shangcheng_kuang.gui.xml")->getId());
    frames();
    EXPECT_THAT(text("wpk1"), HasSubstr("12/5"));
}

// The result is written to the worn piece in the record, whichever tab is up, while the refine
// group must not reappear over the enchant tab.
TEST_F(RefineTest, AResultThatComesAfterTheTabWasLeftStillCounts) {
    openSmithy(Tab::kRefineTab, {sword}, plenty);
    answerTable();
    tap("jinghuabtn");
    node<StrengthenMainMenu>("StrengthenMainMenu")->switchMenu(Tab::kEnchantTab);
    server.reply(0x2B45);
    EXPECT_FALSE(sees("nk1"));
    EXPECT_EQ(record().getEquipPack()->getItemAndDetail(1)->getDetailData()->equip.strengLv, 3);
}

// Part 11 sits in the fifth cell, so cell numbers are not part numbers. Choosing it hides the
// button and replaces the label, and choosing an ordinary piece must undo both.
TEST_F(RefineTest, ASpecialPartIsOnlyDescribedUntilAnotherIsChosen) {
    openSmithy(Tab::kRefineTab, {sword, {.part = 11, .id = 72}}, plenty);
    answerTable();
    tap("itemshow5");
    EXPECT_EQ(warning(), "This kind of gear cannot be refined.");
    EXPECT_THAT(text("k1"), HasSubstr("It grows by evolving."));
    EXPECT_FALSE(sees("jinghuabtn"));

    tap("itemshow1");
    EXPECT_TRUE(sees("jinghuabtn"));
    EXPECT_THAT(text("k1"), testing::Not(HasSubstr("It grows")));
}

// Composing fails for want of a gem, the evolve tab because of the pushed lock. The tap lands on
// the toggle either way, so the selection has to return to the refine tab with its content in
// place.
TEST_F(RefineTest, ALockedTabAndComposingWithoutGemsSpringBack) {
    openSmithy(Tab::kRefineTab, {sword});
    answerTable();
    server.push(0x341C, Wire().u32(1).u32(1302).u32(99).u8(0).str("").u8(0));
    for (const char* tab : {"hecheng", "jinhua"}) {
        tap(tab);
        EXPECT_TRUE(node<ui::UEPToggleButton>("jinglian")->getSelected()) << tab;
        EXPECT_TRUE(sees("jinghuabtn")) << tab;
    }
}

// In the window, 0 is the hero's entry, 1 would need a mercenary and a word that is not a number
// finds nothing. On the compose tab the argument is a template id, and only gems have cells, so
// the stones give null.
TEST_F(RefineTest, TheGuideFindsARolesEntryAndAGemsCell) {
    std::vector<rig::WireItem> carried = plenty;
    carried.push_back(stack(3, kGem, 7, 3));
    openSmithy(Tab::kRefineTab, {sword}, carried);
    answerTable();
    StrengthenCommon& window = *StrengthenCommon::getInstance();
    EXPECT_EQ(window.getPlayerHelpNode("0"), node("ccf/txbq"));
    EXPECT_EQ(window.getPlayerHelpNode("1"), nullptr);
    EXPECT_EQ(window.getPlayerHelpNode("entry"), nullptr);

    tap("hecheng");
    auto& compose = *node<StrengthenComposeUI>("StrengthenComposeUI");
    EXPECT_EQ(compose.getPlayerHelpNode(std::to_string(kGem)), node("llj1/ItemShow[0]"));
    EXPECT_EQ(compose.getPlayerHelpNode(std::to_string(kStone)), nullptr);
}

/// Bran, with id 33, wears one piece in his first slot, whose detail is not known yet.
void hireBran(const WirePiece& piece) {
    const auto mercenary = engine::makeRef<MercenaryData>();
    mercenary->getBaseInfo()->setUId(33);
    mercenary->getBaseInfo()->setName("Bran");
    mercenary->getBaseInfo()->setHeadId(3001);
    mercenary->getBaseInfo()->setShowIndex(3001);
    const auto worn = engine::makeRef<MercenaryEquipNetMsg>();
    worn->pack = engine::makeRef<Pack>(12, tEPackBagType::MercenaryEquipment);
    // This is the owner id that the piece's requests and the 0x6E43 replies carry, the same as in
    // the base record above.
    worn->pack->setControlId(33);
    const auto item = engine::makeRef<PropItemData>();
    item->pos = item->icon = 1;
    item->equipPos = piece.part;
    item->uId = piece.id;
    worn->pack->addNewItem(item);
    mercenary->getMercenaryInfo()->getMercenaryEquip()->setMercenaryEquip(worn);
    MercenaryList::getInstance()->addMember(mercenary);
}

// A mercenary's detail travels as 0x6E42 and 0x6E43, led by the owner's and the piece's ids,
// unlike the hero's 0x2808.
TEST_F(RefineTest, AMercenarysSpecialPartIsDescribedFromItsOwnKindOfDetail) {
    const WirePiece charm{.part = 11, .id = 81};
    hireBran(charm);
    openSmithy(Tab::kRefineTab, {sword}, plenty);
    answerTable();
    tap("ccf_copy");
    server.expect(0x6E42);
    server.reply(0x6E43, Wire().u64(33).u64(charm.id).add(charm.detail()));
    EXPECT_THAT(text("k1"), HasSubstr("It grows by evolving."));
}

// The holes arrive before the detail, so they have to be kept until it comes. Up to then the label
// counts the hero's sword, 0/0; afterwards one hole with one gem makes 1/1.
TEST_F(RefineTest, AMercenarysHolesAreDrawnOnceItsOwnKindOfDetailArrives) {
    const WirePiece ring{.id = 82, .gems = {kGem}};
    hireBran(ring);
    openSmithy(Tab::kInlayTab, {sword});
    server.expect(0x2B50);
    server.reply(0x2B51, Wire().u8(0));
    server.expect(0x2B4E);
    server.reply(0x2B4F, Wire().u8(1).u8(1).u8(1).u8(1));

    tap("ccf_copy");
    server.expect(0x6E42);
    server.expect(0x2B50, Wire().u64(33).u16(1).u64(ring.id));
    server.reply(0x2B51, Wire().u8(1).u8(1).u8(1).u32(kGem));
    EXPECT_THAT(text("k6"), HasSubstr("Gems 0/0"));  // still the hero's sword
    server.reply(0x6E43, Wire().u64(33).u64(ring.id).add(ring.detail()));
    EXPECT_THAT(text("k6"), HasSubstr("Gems 1/1"));
}

// The answer to a star attempt brings no new enchantment, so the detail and the star's price are
// both asked for again. Fury turns into Rage only through that second detail.
TEST_F(RefineTest, AMercenarysPieceIsDrawnFromItsOwnKindOfDetail) {
    const WirePiece axe{.id = 80, .magic = "Fury"};
    hireBran(axe);

    openSmithy(Tab::kEnchantTab, {sword});
    tap("ccf_copy");
    server.expect(0x6E42);
    server.reply(0x6E43, Wire().u64(33).u64(axe.id).add(axe.detail()));
    EXPECT_EQ(text("sz1"), "Bran");
    EXPECT_EQ(text("fmms4"), "Fury");
    frames(10);
    saveScreenshot("smithy-mercenary");

    tap("fman1");
    server.expect(0x2B63, Wire().u64(33).u16(1).u64(axe.id));
    server.reply(0x2B64, Wire().u8(1).u8(0).u32(40).u32(4).u32(9).u8(2).u8(5).add(cost(100, {})));
    settle();
    tap("jns");
    server.expect(0x2B65, Wire().u64(33).u16(1).u64(axe.id).u32(0));
    server.reply(0x2B66);
    server.expect(0x6E42);
    server.expect(0x2B63);
    server.reply(0x6E43, Wire().u64(33).u64(axe.id).add(WirePiece{.id = axe.id, .magic = "Rage"}.detail()));
    EXPECT_THAT(text("nk5"), HasSubstr("Rage"));  // the star window has passed the new detail on
}

// Each reply feeds the next tap: 4 and 8 repeat the last two numbers of the carried stack 802, the
// list names 802 as Calm, the price follows, and the tap on jnsj sends 802. The new name is read
// from a fresh 0x6E43, as the 0x2B68 answer has no body here.
TEST_F(RefineTest, AMercenarysNewEnchantmentComesFromItsOwnKindOfDetail) {
    const WirePiece axe{.id = 80, .magic = "Fury"};
    hireBran(axe);
    openSmithy(Tab::kEnchantTab, {sword}, {stack(0, 802, 1, 4, 8)});
    tap("ccf_copy");
    server.expect(0x6E42);
    server.reply(0x6E43, Wire().u64(33).u64(axe.id).add(axe.detail()));

    tap("fman2");
    server.expect(0x2B6D, Wire().u64(33).u16(1).u64(axe.id));
    server.reply(0x2B6E, Wire().u32(4).u32(8));
    settle();
    tap("xc4");
    server.expect(0x2B71);
    server.reply(0x2B72, Wire().u32(1).u32(802).u16(70).u8(1).str("Calm").str("").u8(0));
    tap("bt");
    server.expect(0x2B6B);
    server.reply(0x2B6C, Wire().u32(100).u8(0));
    tap("jnsj");
    server.expect(0x2B67, Wire().u64(33).u16(1).u64(axe.id).u32(802));
    server.reply(0x2B68);
    server.expect(0x6E42);
    server.reply(0x6E43, Wire().u64(33).u64(axe.id).add(WirePiece{.id = axe.id, .magic = "Calm"}.detail()));
    EXPECT_THAT(text("nk5"), HasSubstr("Calm"));
}

using RoleEntriesTest = rig::RowListsIn<RefineTest>;

// The roster comes in one frame, each mercenary in at least its least record. The first wears no pack, so it has no
// entry: the others' entries carry their places in the roster plus one, as the guide names them.
TEST_F(RoleEntriesTest, AFullRosterBuildsAScreenOfEntriesAndTheOneTappedFarDownIsChosen) {
    // The largest body divided by the least record is the longest roster one frame could bring.
    // Above 300, place 200 lies far from both ends of the list.
    const int hired = static_cast<int>(rig::kLargestBody / MercenaryNetMsg::kLeastRecordSize);
    ASSERT_GT(hired, 300);
    for (int index = 0; index < hired; ++index) {
        const auto mercenary = engine::makeRef<MercenaryData>();
        mercenary->getBaseInfo()->setUId(1000 + static_cast<uint64_t>(index));
        mercenary->getBaseInfo()->setName("M" + std::to_string(index));
        mercenary->getBaseInfo()->setHeadId(3001);
        mercenary->getBaseInfo()->setShowIndex(3001);
        if (index != 0) {
            const auto worn = engine::makeRef<MercenaryEquipNetMsg>();
            worn->pack = engine::makeRef<Pack>(12, tEPackBagType::MercenaryEquipment);
            worn->pack->setControlId(1000 + static_cast<uint64_t>(index));
            mercenary->getMercenaryInfo()->getMercenaryEquip()->setMercenaryEquip(worn);
        }
        MercenaryList::getInstance()->addMember(mercenary);
    }
    openSmithy(Tab::kRefineTab, {sword});
    answerTable();
    StrengthenCommon& window = *StrengthenCommon::getInstance();
    EXPECT_EQ(window.getPlayerHelpNode("0"), node("ccf/txbq"));
    const rig::Pane entries = pane(node<ui::UEPScrollPan>("ggfk")->getUIScrollView());
    expectAScreenOfRows(entries);
    const float first = node("ccf")->getPositionY() + entries.rowHeight + 2;
    // The entry of the mercenary at that place in the roster, which is listed one place before.
    const auto entryOf = [&](int hire) {
        // Place 200 lies 199 rows below the first mercenary's entry. A row far down is built only
        // when scrolled to, so the view must move and settle before the search by tag, which is
        // the place plus one, 201.
        entries.view->lookAt(0, first + static_cast<float>(hire - 1) * (entries.rowHeight + 2), false);
        settle();
        // One row more than at the top is allowed, since a view between rows cuts one at each
        // edge.
        EXPECT_LE(entries.view->getComponentCount(), entries.atTop + 1) << hire;
        return ui::Descendants(entries.view->getComponentByTag(hire + 1));
    };
    // Going from the end to the start leaves place 1 chosen last, which the checks after the loop
    // count on.
    for (const int hire : {hired - 1, 200, 1}) {
        const ui::Descendants entry = entryOf(hire);
        ASSERT_NE(entry.getUENode("txbq"), nullptr) << hire;
        EXPECT_EQ(window.getPlayerHelpNode(std::to_string(hire + 1)), entry.getUENode("txbq")) << hire;
        tapAt(desktop::probe::centreOf(entry.getUENode("txbq")));
        settle();
        EXPECT_EQ(text("sz1"), "M" + std::to_string(hire));
    }
    EXPECT_EQ(window.getPlayerHelpNode("1"), nullptr);
    // The entry chosen shows it chosen when it comes back into view, and one shown for another mercenary does not.
    EXPECT_TRUE(entryOf(1).isChecked("txbq"));
    EXPECT_FALSE(entryOf(200).isChecked("txbq"));
    server.takeRequests();
}

// A piece needs two replies on this tab: the condition with its price, then a preview of the
// evolved piece, which is asked for only once the condition has come.
class EvolveTest : public rig::SmithyTest {
protected:
    // The price is fixed at 100 coins, 5 stones and 1 dust; a required level of 0 lets any piece
    // through. The last line takes the preview's request, which the caller still has to answer or
    // refuse.
    void answerCondition(uint16_t requiredLevel) {
        server.expect(0x2B46);
        server.reply(
            0x2B47,
            Wire().u32(7).u32(70).str("Blade").u8(2).u16(requiredLevel).add(cost(100, {{kStone, 5}, {kDust, 1}})));
        server.expect(0x2B58);
    }

    void answerBoth(uint16_t requiredLevel = 0) {
        answerCondition(requiredLevel);
        server.reply(0x2B59, WirePiece{.health = 150}.detail());
    }

    const WirePiece sword{.level = 5};
};

// A refused reply is not kept, so choosing the piece again repeats just the request that failed:
// first the condition, later the preview alone. With both in hand, leaving the tab and returning
// asks for nothing.
TEST_F(EvolveTest, FailedRepliesAreAskedForAgainAndGoodOnesAreKept) {
    openSmithy(Tab::kEvolveTab, {sword});
    server.expect(0x2B46, named(sword));
    server.refuse(0x2B47, "Busy");
    tap("itemshow1");
    answerCondition(0);
    server.refuse(0x2B59, "Busy");
    EXPECT_FALSE(sees("nk3"));

    tap("itemshow1");
    server.expect(0x2B58);
    server.reply(0x2B59, WirePiece{.health = 150}.detail());
    EXPECT_THAT(text("qhxms"), testing::ContainsRegex("100.*150.*\\+50"));
    tap("fumo");
    tap("jinhua");
    EXPECT_TRUE(sees("nk3"));
    server.expectNothing();
}

// The rise is 4294967295 - 100 = 4294967195, which would read as -101 in an int, so it is held to
// 2147483647.
TEST_F(EvolveTest, AnEvolvedFigureBeyondWhatAChangeHoldsRisesByTheMostAChangeShows) {
    openSmithy(Tab::kEvolveTab, {sword});
    answerCondition(0);
    server.reply(0x2B59, WirePiece{.health = 0xFFFFFFFF}.detail());
    EXPECT_THAT(text("qhxms"), testing::ContainsRegex("100.*\\(\\+2147483647\\)"));
    EXPECT_THAT(text("qhxms"), testing::Not(HasSubstr("-")));
}

// The preview waits for the condition, so each of the two requests has to be outwaited in its own
// turn.
TEST_F(EvolveTest, RepliesThatComeVeryLateAreStillDrawn) {
    openSmithy(Tab::kEvolveTab, {sword});
    server.expect(0x2B46, named(sword));
    outwaitTimedRequests();
    // Given up, each is asked once more, and the late reply answers that.
    server.expect(0x2B46, named(sword));
    server.reply(0x2B47, Wire().u32(7).u32(70).str("Blade").u8(2).u16(0).add(cost(100, {{kStone, 5}})));
    server.expect(0x2B58);
    outwaitTimedRequests();
    server.expect(0x2B58);
    server.reply(0x2B59, WirePiece{.health = 150}.detail());
    EXPECT_EQ(text("gfc2"), "Blade");
    server.expectNothing();
}

// After the role and a count of 3 come pairs of part and number, and a number above 0 earns a
// badge. Part 2 has a cell of its own; part 6 falls back to xbt1.
TEST_F(EvolveTest, BadgesShowOnTheCellsOfTheirPartsOnlyWhileEvolving) {
    openSmithy(Tab::kEvolveTab, {sword});
    answerBoth();
    // Parts 2 and 6 deserve a badge, part 4 does not.
    server.push(0x2B60, Wire().u32(1).u64(hero().getRoleId()).u32(3).u32(2).u32(3).u32(6).u32(1).u32(4).u32(0));
    settle();
    EXPECT_TRUE(sees("xnk/xbt2"));
    EXPECT_TRUE(sees("xnk/xbt1"));  // where the parts without a cell of their own go
    EXPECT_FALSE(sees("xnk/xbt7"));

    tap("fumo");
    EXPECT_FALSE(sees("xnk/xbt2"));
    EXPECT_FALSE(sees("xnk/xbt1"));
}

// Code 15 turns the refusal into an answer that is remembered: choosing the piece again sends
// nothing, warns of nothing and must not add a second cell.
TEST_F(EvolveTest, AFullyEvolvedPieceShowsAloneAndOnce) {
    openSmithy(Tab::kEvolveTab, {sword});
    server.expect(0x2B46);
    server.refuse(0x2B47, "Final", 15);
    tap("itemshow1");
    EXPECT_EQ(count("uy1/ItemShow"), 1u);
    EXPECT_EQ(warning(), "");
    server.expectNothing();
}

// The piece's level that is too low is told of in the smithy, and the line goes as the smithy closes.
TEST_F(EvolveTest, ALevelTooLowIsToldWhileTheSmithyShowsAndGoesWithIt) {
    openSmithy(Tab::kEvolveTab, {sword, {.part = 2, .id = 72, .level = 8}});
    answerBoth(8);
    tap("fh1");
    pass(0.5f);
    expectTheWarningGoesWithTheSmithy("Refine it further first.");
}

// The tag names the first thing missing: 9 the level, 15 the first material, 25 the second. The
// sword at level 5 fails the required 8 before its price counts; the piece of part 2 meets it, so
// its stones are offered. Once 5 stones are pushed only the dust is short, and the number after
// the colon moves from 500 to 501.
TEST_F(EvolveTest, TheLevelComesBeforeMaterialsAndTheFirstShortMaterialIsOffered) {
    openSmithy(Tab::kEvolveTab, {sword, {.part = 2, .id = 72, .level = 8}, {.part = 11, .id = 73}});
    answerBoth(8);
    EXPECT_EQ(node("nk3/an1")->getTag(), 9);
    tap("fh1");
    EXPECT_EQ(warning(), "Refine it further first.");

    tap("itemshow2");
    answerBoth(8);
    EXPECT_EQ(node("nk3/an1")->getTag(), 15);
    // Compared by address: the button carries the very item of the first price cell.
    EXPECT_EQ(node("nk3/an1")->getUserData(), StrengthenCommon::getUnitCostItem(node<vl_uiedit::UEComponent>("kw1")));
    tap("fh1");
    EXPECT_TRUE(wasOffered("1363:500"));

    server.push(0x2504, Wire().u8(0).u8(0).add(rig::itemList({stack(0, kStone, 5)})));
    tap("itemshow5");
    answerBoth();
    tap("fh1");
    EXPECT_TRUE(wasOffered("5001:501"));
    tap("itemshow2");
    EXPECT_EQ(node("nk3/an1")->getTag(), 25);
    tap("fh1");
    EXPECT_TRUE(wasOffered("1302:501"));
}

// The evolve tab hears its reply itself; its refusal is the smithy's line as well.
TEST_F(EvolveTest, TheServersRefusalOfAnEvolveGoesWithTheSmithy) {
    openSmithy(Tab::kEvolveTab, {sword}, {stack(0, kStone, 5), stack(1, kDust, 1)});
    answerBoth();
    tap("fh1");
    server.expect(0x2B48, named(sword));
    server.refuse(0x2B49, "Not enough gold");
    pass(0.5f);
    expectTheWarningGoesWithTheSmithy("Not enough gold");
}

// A tap right after the reply sends nothing, and 1.1 seconds later the button works again. The bag
// holds one price and no push refills it, yet the second evolve goes out: unlike a refine, an
// evolve does not take its materials from the bag at the tap.
TEST_F(EvolveTest, TheButtonRestsUntilTheBurstWhichMayFindTheWindowGone) {
    openSmithy(Tab::kEvolveTab, {sword}, {stack(0, kStone, 5), stack(1, kDust, 1)});
    answerBoth();
    const engine::Node* group = node("nk3/an1");
    EXPECT_EQ(group->getTag(), 0);
    ASSERT_NE(group->getUserData(), nullptr);
    EXPECT_EQ(static_cast<const StrengCostMaterial*>(group->getUserData())->money, 100u);
    const auto evolve = [&] {
        tap("fh1");
        server.expect(0x2B48, named(sword));
        server.reply(0x2B49);
    };
    evolve();
    tap("fh1");
    server.expectNothing();
    pass(1.1f);
    evolve();
    // The second burst is still due when the window closes, and it must cope with that during
    // these 2 seconds. Nothing is compared; getting through without a crash is the check.
    tap("close");
    pass(2);
}

}  // namespace
}  // namespace velora
