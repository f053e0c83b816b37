/*
 * Plays the trader's hire and dismissal windows against a scripted server. A test fills the bag or
 * the roster first, opens a window, checks the request that this sends, feeds the reply and reads
 * the texts and toggles that result. The bag lives in the fixture and is handed to the shared user
 * data, while hired and dismissed mercenaries are checked in the shared mercenary list. The last
 * fixture sends as many candidates as one frame holds, to see that choices survive the reuse of
 * rows while scrolling.
 */
#include <set>

#include "Classes/app/MainController.h"
#include "Classes/items/records/Pack.h"
#include "Classes/items/records/PropItemData.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/trade/MercenaryTrade.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/RowLists.h"
#include "ui/Layout.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WireMercenary;

// The requests for the candidate list, the hire and the dismissal carry this id first.
constexpr uint64_t kTrader = 3;
// The carried item and the item a hire needs share this template id, which is what lets the window
// count one against the other.
constexpr uint32_t kToken = 100;
constexpr uint32_t kLook = 3001;  // one that the sample has a model for

/// A trader and the player's bag. `openTrader` offers one candidate, Bran (template 40), for 9000 gold and two tokens.
class MercenaryHireTest : public rig::GameTest {
protected:
    // The list's result is dropped: the call is made for its effect, before a test pushes or
    // replies with mercenaries. The bag is already built here, since member initialisers run
    // before the constructor's body.
    MercenaryHireTest() {
        MercenaryList::getInstance();
        MainController::userData->setPacksack(bag);
    }

    /// The tokens are named by the server.
    MercenaryTradeUI* openTrader(const std::string& token = "Token") {
        // Opening the window sends the list request, so the request is checked before the reply is
        // fed. The window is looked up only after settling, once the reply has been drawn.
        open(MercenaryTrade::create(kTrader));
        server.expect(0x5800, Wire().u64(kTrader));
        // The leading 2 is the amount needed: with one token carried the window shows "1/2".
        const Wire need = Wire().u32(2).u32(kToken).u32(1).u32(1).str(token);
        // After the count of candidates come the mercenary, then its price in diamonds, its price
        // in gold, the VIP level, the mercenary level, the number of needed items with their
        // entries, the hired flag and a text. The mercenary's id is 9, its template 40.
        server.reply(0x5801, Wire()
                                 .u32(1)
                                 .add(WireMercenary{.id = 9, .headId = kLook}.wire())
                                 .u32(0)
                                 .u32(9000)
                                 .u32(0)
                                 .u32(0)
                                 .u32(1)
                                 .add(need)
                                 .u8(0)
                                 .str("Loyal"));
        settle();
        return node<MercenaryTradeUI>("MercenaryTradeUI");
    }

    // Puts one stack into the bag. The tests call it before openTrader, so that the first drawing
    // of the price already counts the tokens.
    void carryTokens(uint16_t count) {
        const auto item = engine::makeRef<PropItemData>();
        item->tempId = kToken;
        item->uId = 77;
        item->num = count;
        item->name = "Token";
        bag->addNewItem(item);
    }

    // The fixture holds its own reference, so a test can still add items after the bag was handed
    // to the user data.
    engine::Ref<Pack> bag = engine::makeRef<Pack>(16, tEPackBagType::Bag);
};

// One token of the two needed: the tap must end in the warning, with neither a question on the
// screen nor a message to the server.
TEST_F(MercenaryHireTest, AMissingItemStopsTheHireBeforeAnyQuestion) {
    carryTokens(1);
    const MercenaryTradeUI* window = openTrader();
    EXPECT_EQ(window->getText("szp"), "1/2");
    tap("MercenaryTradeUI/fh");
    EXPECT_EQ(warning(), "You lack Token.");
    EXPECT_FALSE(sees("PopUpUI"));
    server.expectNothing();
}

// Both tokens and more gold than the 9,000 asked are at hand, so the tap leads to the question,
// and only its first button sends the hire.
TEST_F(MercenaryHireTest, TheHiredMercenaryJoinsTheRosterUnderItsOwnId) {
    carryTokens(2);
    rig::player().setMoney(2'000'200);
    openTrader();
    EXPECT_EQ(text("sz"), "2,000,200");
    EXPECT_EQ(text("MercenaryTradeUI/hfs"), "9,000");
    tap("MercenaryTradeUI/fh");
    EXPECT_THAT(text("PopUpUI"), testing::HasSubstr("9,000"));
    tap("PopUpUI/but1");
    // The request names the candidate by its template, 40. The id 9 counts from the reply on, and
    // is the one the roster is searched by.
    server.expect(0x5802, Wire().u64(kTrader).u32(40));
    server.reply(0x5803, WireMercenary{.id = 9, .headId = kLook}.wire());
    const MercenaryData* hired = MercenaryList::getInstance()->getMercenaryDataByID(9);
    ASSERT_NE(hired, nullptr);
    // What it wears is asked about under this id.
    EXPECT_EQ(hired->getMercenaryInfo()->getMercenaryEquip()->getPack()->getControlId(), 9u);
    EXPECT_THAT(text("MercenaryTradeEmployUI"), testing::HasSubstr("Hired"));
}

// Four candidates, each with one thing that sets it apart, go out in one list; the rows are then
// read by their index, 0 to 3, in the same order.
TEST_F(MercenaryHireTest, EachCandidateRowShowsItsPriceAndWhatThePlayerLacks) {
    // Hired; priced in diamonds; for VIP 3; for level 99 with an item besides.
    const Wire token = Wire().u32(2).u32(kToken).u32(1).u32(1).str("Token");
    const struct {
        uint32_t diamonds, gold, vip, level;
        bool withItem;
        uint8_t hired;
    } candidates[] = {
        {0, 100, 0, 0, false, 1}, {2000, 5000, 0, 0, false, 0}, {0, 100, 3, 0, false, 0}, {0, 100, 0, 99, true, 0}};
    Wire list = Wire().u32(std::size(candidates));
    // The ids run from 1 to 4, and the fields must be written in the same order as in openTrader's
    // reply.
    for (uint64_t id = 1; const auto& c : candidates) {
        list.add(WireMercenary{.id = id++, .headId = kLook}.wire()).u32(c.diamonds).u32(c.gold).u32(c.vip).u32(c.level);
        // A count of 0 is followed by no item at all, so the empty Wire adds nothing and the hired
        // flag comes next.
        list.u32(c.withItem ? 1 : 0).add(c.withItem ? token : Wire()).u8(c.hired).str("");
    }
    open(MercenaryTrade::create(kTrader));
    server.expect(0x5800, Wire().u64(kTrader));
    server.reply(0x5801, list);
    settle();

    // A hired candidate shows its mark and loses the price field.
    EXPECT_TRUE(sees("MercenaryTradeEmployUI/1[0]/dwk2"));
    EXPECT_FALSE(sees("MercenaryTradeEmployUI/1[0]/mq"));
    EXPECT_EQ(text("MercenaryTradeEmployUI/1[1]/je"), "2,000");
    EXPECT_TRUE(sees("MercenaryTradeEmployUI/1[1]/hb1"));
    EXPECT_FALSE(sees("MercenaryTradeEmployUI/1[1]/hb"));
    EXPECT_EQ(text("MercenaryTradeEmployUI/1[2]/dwk1"), "VIP 3");
    // This candidate needs an item too, but the unmet level takes the line in which an item's name
    // would otherwise stand.
    EXPECT_EQ(text("MercenaryTradeEmployUI/1[3]/mms"), "Needs level 99");
    EXPECT_FALSE(sees("MercenaryTradeEmployUI/1[3]/mq"));
}

// The item that a hire needs is named by the server: a name, shown as written whatever signs it holds, in the row's
// own style (the alphabet at 3,000 took 45 MB).
TEST_F(MercenaryHireTest, TheItemThatAHireNeedsShowsItsNameAsWrittenInTheRowsOwnStyle) {
    const std::string name = "Token:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>";
    openTrader(name);
    // The set is sorted, so its last element is the largest letter. Had the name's own markup been
    // obeyed, that would be 3000 instead of 22.
    const std::set<float> sizes = rig::letterSizes(*node("MercenaryTradeEmployUI/1[0]/mms"));
    EXPECT_EQ(*sizes.rbegin(), 22) << "the row's own markup";
    EXPECT_THAT(text("MercenaryTradeEmployUI/1[0]/mms"), testing::HasSubstr(name));
}

// The roster holds Bran (1) and Cora (2), but the trader takes back only Cora, so the window
// starts on her although she is second.
TEST_F(MercenaryHireTest, ADismissalRemovesOnlyAMercenaryThatTheTraderTakesBack) {
    server.push(0x6E01, rig::roster({{.id = 1, .headId = kLook}, {.id = 2, .name = "Cora", .headId = kLook}}));
    const auto takesBack = engine::makeRef<MercenaryDismissListTradeRequest>(kTrader);
    takesBack->setMercenaryList({engine::makeRef<MercenaryData>()});
    // The trader's record is a bare one with nothing but the id set, so the match with the roster
    // rests on the id alone.
    takesBack->getMercenaryList().front()->getBaseInfo()->setUId(2);
    open(MercenaryTradeDisMissUI::create(kTrader, takesBack));
    EXPECT_EQ(text("MercenaryTradeDisMissUI/ybmz"), "Cora");

    tap("MercenaryTradeDisMissUI/txbq[0]");
    EXPECT_EQ(text("MercenaryTradeDisMissUI/ybmz"), "Bran");
    tap("MercenaryTradeDisMissUI/zdds1");
    tap("PopUpUI/but1");
    server.expect(0x5806, Wire().u64(kTrader).u64(1));
    // The reply has no body: which mercenary it concerns follows from the request before it. Bran
    // stays in the roster, as he is not on the trader's list.
    server.reply(0x5807);
    EXPECT_NE(MercenaryList::getInstance()->getMercenaryDataByID(1), nullptr);

    tap("MercenaryTradeDisMissUI/txbq[1]");
    tap("MercenaryTradeDisMissUI/zdds1");
    tap("PopUpUI/but1");
    server.expect(0x5806, Wire().u64(kTrader).u64(2));
    server.reply(0x5807);
    EXPECT_EQ(MercenaryList::getInstance()->getMercenaryDataByID(2), nullptr);
    // With Cora gone the window falls back on the mercenary that is left.
    EXPECT_EQ(text("MercenaryTradeDisMissUI/ybmz"), "Bran");
}

/// A trader whose candidates fill a frame; each costs its index, less than a thousand, plus one in gold.
class FullTraderTest : public rig::RowListTest {
protected:
    // Runs from 1 to 900 and starts again: index 899 costs 900, index 900 costs 1. Below a
    // thousand no separator is shown, so a plain std::to_string matches the label.
    static uint32_t priceOf(int index) { return static_cast<uint32_t>(index % 900 + 1); }

    // Returns how many candidates were sent, which depends on how many entries fit into the frame.
    int openFullTrader() {
        MercenaryList::getInstance();
        open(MercenaryTrade::create(kTrader));
        server.expect(0x5800, Wire().u64(kTrader));
        // Four bytes are kept free for the count that goes before the entries.
        const rig::FullFrame candidates = rig::fullFrame(4, [](int index) {
            return Wire()
                .add(WireMercenary{.id = static_cast<uint64_t>(index + 1), .headId = kLook}.wire())
                .u32(0)
                .u32(priceOf(index))
                .u32(0)
                .u32(0)
                .u32(0)
                .u8(0)
                .str("");
        });
        server.reply(0x5801, Wire().u32(candidates.count).add(candidates.entries));
        settle();
        return candidates.count;
    }

    /// The entries in view from `entry` on whose rows are checked.
    static std::vector<int> checkedFrom(const rig::Pane& rows, int entry) {
        // Both ends are included, so atTop + 1 rows are looked at. A row is found by its entry's
        // index, which is its tag.
        std::vector<int> checked;
        for (int shown = entry; shown <= entry + rows.atTop; ++shown) {
            if (ui::Descendants(rows.view->getComponentByTag(shown)).isChecked("nk")) {
                checked.push_back(shown);
            }
        }
        return checked;
    }
};

// The candidates' toggles are one group, and the check stayed with the row: scrolled away, it showed on another
// candidate, whose tap the group then ignored as a tap on the checked one.
TEST_F(FullTraderTest, TheChosenCandidatesCheckStaysWithItAsTheListScrollsAndAFarTapChoosesItsCandidate) {
    const int count = openFullTrader();
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("MercenaryTradeEmployUI/xznk")->getUIScrollView());
    expectAScreenOfRows(rows);
    EXPECT_EQ(checkedFrom(rows, 0), std::vector<int>{0});
    // The last entry from which a full check still ends inside the list: with 100 candidates and
    // atTop 5 it is 94, and rows 94 to 99 are read.
    const int far = count - rows.atTop - 1;
    scrollTo(rows, far);
    // The chosen candidate 0 is out of view, so none of the reused rows may show its check.
    EXPECT_EQ(checkedFrom(rows, far), std::vector<int>{});
    tapIn(rows, far, "nk");
    EXPECT_EQ(checkedFrom(rows, far), std::vector<int>{far});
    // The price proves that the tap chose the far candidate itself and did not just check its row.
    EXPECT_EQ(text("MercenaryTradeUI/hfs"), std::to_string(priceOf(far)));
    scrollTo(rows, 0);
    EXPECT_EQ(checkedFrom(rows, 0), std::vector<int>{});
}

}  // namespace
}  // namespace velora
