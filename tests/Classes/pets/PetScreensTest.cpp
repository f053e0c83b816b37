#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/pets/PetCardSelect.h"
#include "Classes/pets/PetEvolveUI.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSpriteFightUI.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/PetSpriteMeltUI.h"
#include "Classes/pets/PetSpritePreviewUI.h"
#include "Classes/pets/PetSpriteSkillUI.h"
#include "Classes/pets/PetSpriteTakeUI.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "desktop/replay/Layout.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/text/Label.h"
#include "tests/Classes/pets/PetWire.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/RowLists.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/PanelContainer.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEGauge.h"

namespace velora {
namespace {

using rig::PetCardWire;
using rig::Wire;

const PetCardWire kEmber{.id = 1, .name = "Ember", .level = 12, .onAltar = 1};
const PetCardWire kRime{.id = 2, .name = "Rime", .level = 8};
const PetCardWire kEgg{.id = 3, .name = "Egg", .quality = 2, .power = 300, .expCard = 1};

Wire cardList(std::initializer_list<PetCardWire> cards) {
    Wire body = Wire().u16(30).u16(cards.size());
    for (const PetCardWire& card : cards) {
        body.add(card.listed());
    }
    return body;
}

Wire detailList(std::initializer_list<PetCardWire> cards) {
    Wire body = Wire().u16(cards.size());
    for (const PetCardWire& card : cards) {
        body.add(rig::petDetail(card).u8(0));
    }
    return body;
}

PetSpriteMange& pets() {
    return *PetSpriteMange::getInstance();
}

class PetTest : public rig::GameTest {
protected:
    /// Each test starts with a manager of its own, as a new session would.
    ~PetTest() override { PetSpriteMange::destoryInstance(); }

    PetSpriteFightUI* openAltar(std::initializer_list<PetCardWire> cards) {
        return openAltar(cards, detailList(cards));
    }

    /// The altar with these cards, and the details that the server tells of them.
    PetSpriteFightUI* openAltar(std::initializer_list<PetCardWire> cards, const Wire& details) {
        auto* altar = open(dynamic_cast<PetSpriteFightUI*>(pets().getPetUI(PetSpriteMange::kAltar)));
        server.expect(0x6600);
        server.reply(0x6601, cardList(cards));
        server.expect(0x6634);
        server.reply(0x6635, details);
        frames(3);
        return altar;
    }

    /// The melting page with a list of cards of these levels.
    PetSpriteMeltUI* openMelting(std::initializer_list<uint8_t> levels) {
        auto* melting = open(dynamic_cast<PetSpriteMeltUI*>(pets().getPetUI(PetSpriteMange::kMelting)));
        server.expect(0x663E);
        Wire body = Wire().u32(levels.size());
        uint64_t id = 10;
        for (const uint8_t level : levels) {
            body.add(PetCardWire{.id = id++, .level = level}.wire().u32(5).u32(50));
        }
        server.reply(0x663F, body.u32(2903).u16(12).u8(3));
        return melting;
    }

    /// Turns the picker to the page and gives what each of its five places shows in `label`, "-" for one without a
    /// card.
    std::vector<std::string> page(PetSelectScreen* picker, int page, const char* label = "jl5") {
        picker->setPageIndex(page);
        frames(2);
        std::vector<std::string> shown;
        for (int index = page * 5; index < page * 5 + 5; ++index) {
            ui::UEPFileNode* card = picker->getCardView(index);
            shown.push_back(card && card->isVisible() ? ui::Descendants(card).getText(label) : "-");
        }
        return shown;
    }

    static bool marked(const PetSelectScreen* picker, int index) {
        ui::UEPFileNode* card = picker->getCardView(index);
        const vl_uiedit::UEComponent* mark = card ? ui::Descendants(card).getUENode("bsa") : nullptr;
        return mark && mark->isVisible();
    }
};

TEST_F(PetTest, TheAltarSelectsTheFirstCardFromItsCacheAndReturnsToTheSameCardAfterARefresh) {
    PetSpriteFightUI* altar = openAltar({kEmber, kRime});
    EXPECT_EQ(altar->getSelectedCardId(), 1u);
    EXPECT_EQ(text("PetSpriteFightUI/rolelevel1"), "12");
    EXPECT_EQ(text("PetSpriteFightUI/ks"), "2/30");
    server.expectNothing();  // the detail list filled the cache

    altar->changeSelectByIndex(1);
    pass(1);
    EXPECT_EQ(altar->getSelectedCardId(), 2u);
    EXPECT_EQ(text("PetSpriteFightUI/rolelevel1"), "8");

    pets().getPetList(altar, true);
    server.expect(0x6600);
    server.reply(0x6601, cardList({kEgg, kEmber, kRime}));
    server.expect(0x6634);
    server.reply(0x6635, detailList({kEgg, kEmber, kRime}));
    frames(3);
    EXPECT_EQ(altar->getSelectedIndex(), 2);
    EXPECT_EQ(altar->getSelectedCardId(), 2u);
}

// The player turns the row by swiping sideways wherever its cards show, the large front card among them, with a finger
// that glides or one that jumps to where it ends; a touch that moves nothing leaves the front card as it was.
TEST_F(PetTest, ASidewaysSwipeOnTheFrontCardTurnsTheRowWhetherTheFingerGlidesOrJumps) {
    const PetCardWire kSoot{.id = 4, .name = "Soot", .level = 5};
    PetSpriteFightUI* altar = openAltar({kEmber, kRime, kSoot});
    ASSERT_TRUE(sees("PetSpriteFightUI/1"));
    const engine::Point front = centre("PetSpriteFightUI/1");
    const engine::Point left = front - engine::Point(180, 0);
    const engine::Point right = front + engine::Point(180, 0);
    const struct {
        const char* way;
        engine::Point from, to;
        int steps;
        int selected;
    } swipes[] = {
        {"a glide to the left", front, left, 8, 1},
        {"a jump to the left", front, left, 1, 2},
        {"a jump to the right", front, right, 1, 1},
        {"a jump that starts on the next card", front + engine::Point(170, 0), front, 1, 2},
        {"a glide to the right", front, right, 8, 1},
        {"a touch that moves nothing", front, front, 1, 1},
        {"another jump to the right", front, right, 1, 0},
    };
    for (const auto& swipe : swipes) {
        SCOPED_TRACE(swipe.way);
        drag(swipe.from, swipe.to, swipe.steps);
        frames(45);  // the row moves as it is drawn
        EXPECT_EQ(altar->getSelectedIndex(), swipe.selected);
    }
    for (const auto& swipe : swipes) {
        SCOPED_TRACE(std::string(swipe.way) + " in one frame");
        for (auto [phase, point] : {std::pair{engine::TouchPhase::Began, swipe.from},
                                    {engine::TouchPhase::Moved, swipe.to},
                                    {engine::TouchPhase::Ended, swipe.to}}) {
            const engine::Point view = engine::Director::instance().convertToUI(point);
            engine::host::touch(phase, view.x, view.y);
        }
        frames(45);
        EXPECT_EQ(altar->getSelectedIndex(), swipe.selected);
        EXPECT_TRUE(sees("PetSpriteFightUI/1")) << "the front card did not come back";
        EXPECT_EQ(text("PetSpriteFightUI/1/mz"), std::vector<std::string>({"Ember", "Rime", "Soot"})[swipe.selected]);
    }
}

// The large front card acts on nothing: a tap anywhere on it reaches the selected card that the row draws as large
// beneath it, not the card before it whose own place lies under its left part, and leaves the row where it is; one on a
// card beside it turns the row to that card.
TEST_F(PetTest, ATapOnTheFrontCardLeavesTheRowWhereItIs) {
    const PetCardWire kSoot{.id = 4, .name = "Soot", .level = 5};
    PetSpriteFightUI* altar = openAltar({kEmber, kRime, kSoot});
    const engine::Point front = centre("PetSpriteFightUI/1");
    drag(front, front - engine::Point(180, 0));
    frames(45);
    ASSERT_EQ(altar->getSelectedIndex(), 1);
    for (const engine::Point offset : {engine::Point(-105, -140), engine::Point(-105, 0), engine::Point(-60, -100),
                                       engine::Point(0, 0), engine::Point(105, 140)}) {
        SCOPED_TRACE(testing::Message() << "a tap at " << offset.x << ", " << offset.y << " from its middle");
        tapAt(front + offset);
        frames(45);
        EXPECT_EQ(altar->getSelectedIndex(), 1);
        EXPECT_EQ(text("PetSpriteFightUI/1/mz"), "Rime");
    }
    tapAt(front + engine::Point(170, 0));
    frames(45);
    EXPECT_EQ(altar->getSelectedIndex(), 2) << "a tap on the card beside it did not turn the row";
}

/// Where on the screen the row draws the card at a list position: moved and scaled as its panel draws it.
engine::Rect drawnBox(PetSpriteFightUI& altar, int index) {
    const ui::UEPFileNode* view = altar.getCardView(index);
    const vl::PanelContainer* panel = altar.getUEScrollPan("cwxk")->getUIScrollView()->getPanContainer();
    if (!view || !view->isVisible() || !panel) {
        return {};  // the player sees no card there
    }
    const vl::PanelContainer::DrawnChange change = panel->drawnChange(*view);
    if (!change.drawn || !panel->drawsChild(*view)) {
        return {};
    }
    const engine::Point anchor = view->nodeToParentTransform().apply(view->getAnchorPointInPoints());
    const engine::Point at = panel->convertToWorldSpace(anchor);
    const engine::Point drawnAt = panel->convertToWorldSpace(anchor - engine::Point(change.shift, 0));
    const engine::Rect box = screenBoxOf(*view);
    return {drawnAt + (box.origin - at) * change.factor, box.size * change.factor};
}

// The row finds the card under a tap where it draws it, the selected one larger in its page and the others moved aside
// for it: a tap lands on the card that the player sees there, at its edges too. The large card over the selected one
// pictures it, and a tap on it is one on the selected card, which turns nothing.
TEST_F(PetTest, ATapLandsOnTheCardWhereTheRowDrawsItAtItsEdgesToo) {
    const PetCardWire kSoot{.id = 4, .name = "Soot", .level = 5};
    const PetCardWire kFern{.id = 5, .name = "Fern", .level = 3};
    PetSpriteFightUI* altar = openAltar({kEmber, kRime, kSoot, kFern});
    const engine::Rect row = screenBoxOf(*altar->getUEScrollPan("cwxk")->getUIScrollView());
    const engine::Rect large = screenBoxOf(*altar->getUEFileNode("1"));
    constexpr float kIn = 3;
    for (int card = 0; card < 4; ++card) {
        for (int edge = 0; edge < 5; ++edge) {
            altar->changeSelectByIndex(1);
            frames(45);
            ASSERT_EQ(altar->getSelectedIndex(), 1);
            const engine::Rect drawn = drawnBox(*altar, card).intersection(row);
            if (drawn.size.width <= 2 * kIn || drawn.size.height <= 2 * kIn) {
                continue;
            }
            const engine::Point points[] = {{drawn.getMinX() + kIn, drawn.getMidY()},
                                            {drawn.getMaxX() - kIn, drawn.getMidY()},
                                            {drawn.getMidX(), drawn.getMinY() + kIn},
                                            {drawn.getMidX(), drawn.getMaxY() - kIn},
                                            {drawn.getMidX(), drawn.getMidY()}};
            const engine::Point at = points[edge];
            if (card != 1 && large.containsPoint(at)) {
                continue;  // the large card shows there
            }
            SCOPED_TRACE(testing::Message() << "card " << card << ", a tap at " << at.x << ", " << at.y);
            tapAt(at);
            frames(45);
            EXPECT_EQ(altar->getSelectedIndex(), card);
        }
    }
}

TEST_F(PetTest, TheTutorialFindsACardByItsTemplateAmongTheFirstFive) {
    PetCardWire marked = kRime;
    marked.templateId = 777;
    PetSpriteFightUI* altar = openAltar({kEmber, marked});
    engine::Node* found = altar->getPlayerHelpNode("777");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(ui::UEEditDecode::getParentFileNode(found)->getTag(), 1);
    EXPECT_EQ(ui::UEEditDecode::getParentFileNode(altar->getPlayerHelpNode("12"))->getTag(), 0);
}

/// A full frame of cards, each named by its position; the one at `fighting` is out to fight, the one at `locked`
/// locked.
struct FullAltar {
    rig::FullFrame frame;
    static PetCardWire card(int index) {
        return {.id = static_cast<uint64_t>(100 + index),
                .templateId = static_cast<uint32_t>(600 + index),
                .name = "C" + std::to_string(index),
                .level = static_cast<uint8_t>(1 + index % 200)};
    }
};

FullAltar fullAltar(int fighting, int locked) {
    return {rig::fullFrame(4, [=](int index) {
        PetCardWire card = FullAltar::card(index);
        card.locked = index == locked ? 1 : 0;
        return card.listed(index == fighting ? 1 : 0);
    })};
}

// The carousel keeps views only for the cards near its page and the first five, and a view that comes back for another
// card shows that card: its name, its badge, its full opacity.
TEST_F(PetTest, AFullFrameOfCardsBuildsTheViewsNearThePageAndAFarCardIsSelectedAndActedOn) {
    auto* altar = open(dynamic_cast<PetSpriteFightUI*>(pets().getPetUI(PetSpriteMange::kAltar)));
    server.expect(0x6600);
    const int far = 1200;
    const FullAltar cards = fullAltar(far - 1, far);
    ASSERT_GT(cards.frame.count, 1500);
    server.reply(0x6601, Wire().u16(3000).u16(cards.frame.count).add(cards.frame.entries));
    server.expect(0x6634);
    server.reply(0x6635, detailList({FullAltar::card(0)}));
    frames(40);
    vl::UIScrollView* carousel = altar->getUEScrollPan("cwxk")->getUIScrollView();
    // A screen of cards with one to spare on each side, and the first five.
    constexpr int kFew = 14;
    EXPECT_LE(carousel->getComponentCount(), kFew);
    EXPECT_EQ(altar->getSelectedCardId(), 100u);
    EXPECT_EQ(altar->getCardView(0), altar->getUEFileNode("c1"));
    for (int index = 0; index < 5; ++index) {
        ASSERT_NE(altar->getCardView(index), nullptr) << index;
        EXPECT_EQ(ui::Descendants(altar->getCardView(index)).getText("mz"), "C" + std::to_string(index));
    }

    // Turned far on, the carousel selects the card of the page it reaches and asks for its detail.
    carousel->setPageIndex(vl::UIScrollView::kAxisX, far, false);
    frames(15);  // the view dims, then the detail card comes back for the card reached
    EXPECT_EQ(altar->getSelectedIndex(), far);
    server.expect(0x6602, Wire().u64(100 + far));
    PetCardWire shown = FullAltar::card(far);
    shown.locked = 1;
    server.reply(0x6603, rig::petDetail(shown).u8(0));
    frames(3);
    EXPECT_EQ(altar->getSelectedCardId(), static_cast<uint64_t>(100 + far));
    EXPECT_EQ(text("PetSpriteFightUI/rolelevel1"), std::to_string(1 + far % 200));
    EXPECT_EQ(text("PetSpriteFightUI/1/mz"), "C" + std::to_string(far));
    EXPECT_TRUE(sees("PetSpriteFightUI/xsd2"));
    for (int index = far - 1; index <= far + 2; ++index) {
        ui::UEPFileNode* view = altar->getCardView(index);
        ASSERT_NE(view, nullptr) << index;
        EXPECT_EQ(ui::Descendants(view).getText("mz"), "C" + std::to_string(index));
        EXPECT_EQ(ui::Descendants(view).getUENode("zt")->isVisible(), index == far - 1) << index;
        EXPECT_EQ(view->getOpacity(), 255) << index;
        EXPECT_EQ(view->getTag(), index);
    }
    EXPECT_LE(carousel->getComponentCount(), kFew);

    // The unlock names the card far on, and the guide still finds the first five.
    tap("PetSpriteFightUI/xsd2");
    server.expect(0x660E, Wire().u64(100 + far).u8(1));
    engine::Node* guide = altar->getPlayerHelpNode("603");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(ui::UEEditDecode::getParentFileNode(guide), altar->getCardView(3));
    EXPECT_EQ(ui::UEEditDecode::getParentFileNode(guide)->getTag(), 3);
    EXPECT_EQ(ui::UEEditDecode::getParentFileNode(altar->getPlayerHelpNode(std::to_string(600 + far))),
              altar->getCardView(0));

    // Back at the start, the first cards show as they did.
    carousel->setPageIndex(vl::UIScrollView::kAxisX, 1, false);
    frames(15);
    EXPECT_EQ(altar->getSelectedIndex(), 1);
    EXPECT_EQ(ui::Descendants(altar->getCardView(1)).getText("mz"), "C1");
    EXPECT_FALSE(ui::Descendants(altar->getCardView(1)).getUENode("zt")->isVisible());
    EXPECT_LE(carousel->getComponentCount(), kFew);
}

// A view that showed a new pet card and is turned to an experience card, which leaves the mark as it finds it, shows
// the mark no more than a fresh copy of the card does; later lists, shorter or empty, leave no pages of it to turn to.
TEST_F(PetTest, AViewTurnedToAnExperienceCardShowsNoNewMarkAndALaterListLeavesNoPagesOfTheLongOne) {
    auto* altar = open(dynamic_cast<PetSpriteFightUI*>(pets().getPetUI(PetSpriteMange::kAltar)));
    server.expect(0x6600);
    constexpr int kCards = 40;
    constexpr int kNewPets = 20;
    Wire body = Wire().u16(30).u16(kCards);
    for (int index = 0; index < kCards; ++index) {
        PetCardWire card = FullAltar::card(index);
        card.expCard = index < kNewPets ? 0 : 1;
        body.add(card.listed(0, index < kNewPets ? 1 : 0));
    }
    server.reply(0x6601, body);
    server.expect(0x6634);
    server.reply(0x6635, detailList({FullAltar::card(0)}));
    frames(20);
    server.expect(0x6602, Wire().u64(100));  // the first card, new, is asked again
    const auto marked = [altar](int index) {
        return ui::Descendants(altar->getCardView(index)).getUENode("new")->isVisible();
    };
    vl::UIScrollView* carousel = altar->getUEScrollPan("cwxk")->getUIScrollView();
    carousel->setPageIndex(vl::UIScrollView::kAxisX, 10, false);
    frames(15);
    server.expect(0x6602, Wire().u64(110));
    server.reply(0x6603, rig::petDetail(FullAltar::card(10)).u8(0));
    frames(3);
    for (int index = 9; index <= 12; ++index) {
        ASSERT_NE(altar->getCardView(index), nullptr) << index;
        // New pet cards, whose views go back to the pool as the carousel turns; the one whose detail was shown is seen.
        EXPECT_EQ(marked(index), index != 10) << index;
    }
    carousel->setPageIndex(vl::UIScrollView::kAxisX, 30, false);
    frames(15);
    ASSERT_EQ(altar->getSelectedIndex(), 30);
    server.expect(0x6602, Wire().u64(130));
    for (int index = 28; index <= 33; ++index) {
        ASSERT_NE(altar->getCardView(index), nullptr) << index;
        EXPECT_FALSE(marked(index)) << index;
    }
    carousel->setPageIndex(vl::UIScrollView::kAxisX, 11, false);
    frames(15);
    server.expect(0x6602, Wire().u64(111));
    ASSERT_NE(altar->getCardView(10), nullptr);
    EXPECT_FALSE(marked(10));  // seen on this list, though its view showed other cards since
    EXPECT_TRUE(marked(12));

    // A shorter list without the card shown turns back to the first card, and the views beyond it leave the carousel.
    pets().getPetList(altar, true);
    server.expect(0x6600);
    server.reply(0x6601, cardList({FullAltar::card(7), FullAltar::card(8), FullAltar::card(9)}));
    server.expect(0x6634);
    server.reply(0x6635, detailList({FullAltar::card(7), FullAltar::card(8), FullAltar::card(9)}));
    frames(15);
    EXPECT_EQ(altar->getSelectedIndex(), 0);
    EXPECT_EQ(altar->getSelectedCardId(), 107u);
    EXPECT_EQ(text("PetSpriteFightUI/1/mz"), "C7");
    EXPECT_EQ(carousel->getComponentCount(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(ui::Descendants(altar->getCardView(index)).getText("mz"), "C" + std::to_string(7 + index));
        EXPECT_FALSE(marked(index)) << index;
    }

    pets().getPetList(altar, true);
    server.expect(0x6600);
    server.reply(0x6601, cardList({}));
    server.expect(0x6634);
    server.reply(0x6635, detailList({}));
    frames(3);
    EXPECT_EQ(text("PetSpriteFightUI/ks"), "0/30");
    EXPECT_LE(carousel->getMaxPageNum(vl::UIScrollView::kAxisX), 2);
}

TEST_F(PetTest, ALockIsAskedForAndARefusedLockChangesNothing) {
    openAltar({kEmber});
    tap("PetSpriteFightUI/xsd1");
    frames();
    tap("PopUpUI/but1");
    server.expect(0x660E, Wire().u64(1).u8(0));
    server.refuse(0x660F, "Not now");
    EXPECT_TRUE(sees("PetSpriteFightUI/xsd1"));

    tap("PetSpriteFightUI/xsd1");
    frames();
    tap("PopUpUI/but1");
    server.expect(0x660E, Wire().u64(1).u8(0));
    server.reply(0x660F);
    EXPECT_TRUE(sees("PetSpriteFightUI/xsd2"));
    EXPECT_TRUE(sees("PetSpriteFightUI/1/gss"));

    tap("PetSpriteFightUI/xsd2");
    server.expect(0x660E, Wire().u64(1).u8(1));
}

// What the altar tells of its cards goes as the altar closes: over the town it would tell of a card not shown.
TEST_F(PetTest, TheAltarsWarningGoesWithTheAltar) {
    const engine::Weak<PetSpriteFightUI> altar(openAltar({kEmber, kRime}));
    altar->changeSelectByIndex(1);
    pass(1);
    tap("PetSpriteFightUI/zjn1");
    ASSERT_EQ(warning(), "Put the card on the altar first.");
    altar->closeAsThePlayerDoes();
    settle();
    ASSERT_FALSE(sees("PetSpriteFightUI"));
    EXPECT_EQ(warning(), "");
}

TEST_F(PetTest, OnlyACardOnTheAltarIsCalledOutAndTheFightingOneStaysOnIt) {
    PetSpriteFightUI* altar = openAltar({kEmber, kRime});
    altar->changeSelectByIndex(1);
    pass(1);
    tap("PetSpriteFightUI/zjn1");
    EXPECT_EQ(warning(), "Put the card on the altar first.");
    EXPECT_FALSE(altar->isChecked("zjn1"));
    server.expectNothing();

    altar->changeSelectByIndex(0);
    pass(1);
    tap("PetSpriteFightUI/zjn1");
    server.expect(0x6606, Wire().u64(1).u8(1));
    server.refuse(0x6607, "Not now");
    EXPECT_FALSE(altar->isChecked("zjn1"));
    EXPECT_FALSE(sees("PetSpriteFightUI/1/zt"));

    tap("PetSpriteFightUI/zjn1");
    server.expect(0x6606, Wire().u64(1).u8(1));
    server.reply(0x6607);
    EXPECT_TRUE(altar->isChecked("zjn1"));
    EXPECT_TRUE(sees("PetSpriteFightUI/1/zt"));
    tap("PetSpriteFightUI/zjn5");
    EXPECT_EQ(warning(), "Call the pet back before it leaves the altar.");
    EXPECT_TRUE(altar->isChecked("zjn5"));
    server.expectNothing();
}

TEST_F(PetTest, ThePanelDrawsBonusesModifierAndLevelOfAPetCardAndOnlyTheValueOfAnExperienceCard) {
    PetCardWire strong = kEmber;
    strong.level = 149;
    strong.modifier = 103;
    PetCardWire weak = kRime;
    weak.level = 150;
    weak.modifier = 98;
    PetSpriteFightUI* altar =
        openAltar({strong, weak, kEgg}, Wire()
                                            .u16(3)
                                            .add(rig::petDetail(strong, 30, 100, 0, 1, 1, 25, 40).u8(0))
                                            .add(rig::petDetail(weak, 60, 200, 0, 3).u8(0))
                                            .add(rig::petDetail(kEgg).u8(0)));

    EXPECT_THAT(text("PetSpriteFightUI/kxwz_cas"),
                testing::AllOf(testing::HasSubstr("Fire attack +25"), testing::HasSubstr("Fire guard +40")));
    EXPECT_EQ(text("PetSpriteFightUI/sxz1"), "Favoured");
    EXPECT_EQ(text("PetSpriteFightUI/jyms"), "30/100");
    EXPECT_TRUE(sees("PetSpriteFightUI/zjn4"));
    EXPECT_FALSE(sees("PetSpriteFightUI/zjn7"));
    tap("PetSpriteFightUI/zjn6");
    EXPECT_EQ(warning(), "Its element grows stronger at level 150.");

    altar->changeSelectByIndex(1);
    pass(1);
    EXPECT_EQ(text("PetSpriteFightUI/kxwz_cas"), "");  // the bonuses of the card before are gone
    EXPECT_EQ(text("PetSpriteFightUI/sxz1"), "Opposed");
    EXPECT_TRUE(sees("PetSpriteFightUI/zjn7"));
    tap("PetSpriteFightUI/zjn6");
    EXPECT_EQ(warning(), "Its element has grown as strong as it can.");
    tap("PetSpriteFightUI/zjn4");
    EXPECT_EQ(warning(), "This card cannot evolve any further.");

    altar->changeSelectByIndex(2);
    pass(1);
    EXPECT_TRUE(sees("PetSpriteFightUI/sxk1"));
    EXPECT_FALSE(sees("PetSpriteFightUI/ajk"));
    EXPECT_EQ(text("PetSpriteFightUI/jl5"), "+300");
    EXPECT_FALSE(sees("PetSpriteFightUI/xsd1"));
    EXPECT_FALSE(sees("PetSpriteFightUI/xsd2"));
    server.expectNothing();
}

// A card turned to whose detail has not come shows at once what its list record tells, level, element and its place on
// the altar, and nothing of the card before: no experience, no bonuses, no feed, skills or evolve, and toggles that act
// on nothing, in the fade and while its detail is asked under the spinner. The detail, however late, fills the rest.
TEST_F(PetTest, ACardWhoseDetailIsSlowShowsWhatItsListTellsAndNothingActsOnTheCardBefore) {
    PetCardWire frost = kRime;
    frost.element = 2;
    frost.modifier = 98;
    frost.onAltar = 1;
    // The server tells the details of the first card only.
    PetSpriteFightUI* altar =
        openAltar({kEmber, frost}, Wire().u16(1).add(rig::petDetail(kEmber, 30, 100, 0, 1, 1, 25, 40).u8(0)));
    ASSERT_EQ(text("PetSpriteFightUI/rolelevel1"), "12");
    ASSERT_TRUE(sees("PetSpriteFightUI/zjn2"));

    altar->changeSelectByIndex(1);
    frames(2);  // the large card fades in for a fifth of a second
    for (const char* moment : {"as the card fades in", "while its detail is asked"}) {
        SCOPED_TRACE(moment);
        EXPECT_EQ(altar->getSelectedCardId(), 2u);
        EXPECT_EQ(text("PetSpriteFightUI/rolelevel1"), "8");
        EXPECT_EQ(text("PetSpriteFightUI/sxz"), "Water");
        EXPECT_EQ(text("PetSpriteFightUI/sxz1"), "Opposed");
        EXPECT_EQ(text("PetSpriteFightUI/kxwz_cas"), "");
        EXPECT_EQ(text("PetSpriteFightUI/jyms"), "");
        EXPECT_FALSE(sees("PetSpriteFightUI/exp"));
        for (const char* action : {"zjn2", "zjn3", "zjn4", "zjn7"}) {
            EXPECT_FALSE(sees(std::string("PetSpriteFightUI/") + action)) << action;
        }
        EXPECT_TRUE(altar->isChecked("zjn5")) << "the list puts it on the altar";
        tap("PetSpriteFightUI/zjn1");
        tap("PetSpriteFightUI/zjn5");
        EXPECT_FALSE(altar->isChecked("zjn1"));
        EXPECT_TRUE(altar->isChecked("zjn5"));
        EXPECT_EQ(warning(), "");
        pass(0.3f);
    }
    server.expect(0x6602, Wire().u64(2));  // and no call nor altar request for either card
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting());

    server.reply(0x6603, rig::petDetail(frost, 60, 130, 0, 2, 1, 0, 16).u8(0));
    frames(2);
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    EXPECT_TRUE(sees("PetSpriteFightUI/exp"));
    EXPECT_EQ(text("PetSpriteFightUI/jyms"), "60/130");
    EXPECT_THAT(text("PetSpriteFightUI/kxwz_cas"), testing::HasSubstr("Water guard +16"));
    EXPECT_TRUE(sees("PetSpriteFightUI/zjn2"));
    EXPECT_TRUE(sees("PetSpriteFightUI/zjn7"));
    tap("PetSpriteFightUI/zjn1");
    server.expect(0x6606, Wire().u64(2).u8(1));
}

// Every element's name, with either word on its strength or with none, fits its box in the panel at every size of
// screen, as the layout check reads it.
TEST_F(PetTest, EveryElementsNameAndItsStrengthFitThePanelAtEverySize) {
    PetSpriteFightUI* altar = openAltar({kEmber});
    for (const auto [width, height] : {std::pair(960, 640), {800, 480}, {1280, 720}, {2400, 1080}}) {
        resizeWindow(width, height);
        for (uint8_t element = 1; element <= 5; ++element) {
            for (const uint8_t modifier : {100, 103, 98}) {
                SCOPED_TRACE(testing::Message() << width << " x " << height << ", element " << int(element)
                                                << ", modifier " << int(modifier) - 100);
                PetCardWire card = kEmber;
                card.element = element;
                card.modifier = modifier;
                altar->fillDetailData(rig::decode<PetCardDetailNetMsg>(rig::petDetail(card).u8(0), 1));
                frames(2);
                ASSERT_EQ(text("PetSpriteFightUI/sxz"), pets().getElementText(element));
                EXPECT_THAT(desktop::seenIn(*altar).faults, testing::IsEmpty());
            }
        }
    }
}

// Feed, skills and evolve stand side by side from the row's start whichever of them the card shows: a card without
// skills, or one that can be fed no more, leaves no hole among them.
TEST_F(PetTest, TheActionsCloseUpOverAButtonThatTheCardDoesNotShow) {
    const Wire skill = Wire().u8(1).u32(61).u16(18).u8(0).u8(2);
    PetCardWire capped = kRime;
    capped.id = 3;
    capped.level = 40;
    PetSpriteFightUI* altar =
        openAltar({kEmber, kRime, capped}, Wire()
                                               .u16(3)
                                               .add(rig::petDetail(kEmber).add(skill))
                                               .add(rig::petDetail(kRime).u8(0))
                                               .add(rig::petDetail(capped, 0, 100, 0, 1, 0).add(skill)));
    const auto left = [](const char* name) { return screenBoxOf(*node(std::string("PetSpriteFightUI/") + name)); };
    const float first = left("zjn2").getMinX();
    const float second = left("zjn3").getMinX();
    const float third = left("zjn4").getMinX();
    ASSERT_LT(first, second);

    altar->changeSelectByIndex(1);  // no skills
    pass(1);
    ASSERT_FALSE(sees("PetSpriteFightUI/zjn3"));
    EXPECT_FLOAT_EQ(left("zjn2").getMinX(), first);
    EXPECT_FLOAT_EQ(left("zjn4").getMinX(), second);

    altar->changeSelectByIndex(2);  // at its level's cap, with a skill
    pass(1);
    ASSERT_FALSE(sees("PetSpriteFightUI/zjn2"));
    EXPECT_FLOAT_EQ(left("zjn3").getMinX(), first);
    EXPECT_FLOAT_EQ(left("zjn4").getMinX(), second);

    altar->changeSelectByIndex(0);  // all three again, where the layout puts them
    pass(1);
    EXPECT_FLOAT_EQ(left("zjn2").getMinX(), first);
    EXPECT_FLOAT_EQ(left("zjn3").getMinX(), second);
    EXPECT_FLOAT_EQ(left("zjn4").getMinX(), third);
}

/// The words that the player reads on a node and below it: those shown and not faded, by their own alpha or by any
/// above.
void wordsRead(engine::Node& node, bool faded, std::set<std::string>& words) {
    if (!node.isVisible()) {
        return;
    }
    if (const auto* widget = dynamic_cast<const vl::UICompoment*>(&node)) {
        faded = faded || widget->getAlpha() == 0;
    }
    if (const std::optional<std::string> text = desktop::probe::textOf(&node); text && !text->empty() && !faded) {
        words.insert(*text);
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        wordsRead(*child, faded, words);
    }
}

std::set<std::string> wordsReadOn(ui::UEPFileNode* view) {
    std::set<std::string> words;
    wordsRead(*view, false, words);
    return words;
}

// At rest the large card covers the selected one, and the row's start leaves only the edge of the card before it: that
// edge shows its ground, and a tap on it turns the row back to that card, but no word or mark of it, which would stand
// cut there beside the large card. As the row turns, the card shows whole again.
TEST_F(PetTest, TheCardBeforeTheSelectedOneShowsItsEdgeWithoutItsWordsAndTakesATap) {
    PetSpriteFightUI* altar = openAltar({kEmber, kRime, kEgg});
    altar->changeSelectByIndex(2);
    pass(1);
    ASSERT_TRUE(sees("PetSpriteFightUI/1"));
    for (const int before : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "card " << before);
        EXPECT_TRUE(altar->getCardView(before)->isVisible());
        EXPECT_THAT(wordsReadOn(altar->getCardView(before)), testing::IsEmpty());
    }

    const engine::Point front = centre("PetSpriteFightUI/1");
    press(front);
    for (int step = 1; step <= 4; ++step) {
        moveTo(front + engine::Point(20.0f * static_cast<float>(step), 0));
    }
    EXPECT_FALSE(sees("PetSpriteFightUI/1"));
    EXPECT_THAT(wordsReadOn(altar->getCardView(1)), testing::Contains("Rime")) << "as the row turns";
    for (int step = 5; step <= 8; ++step) {
        moveTo(front + engine::Point(20.0f * static_cast<float>(step), 0));
    }
    lift(front + engine::Point(160, 0));
    frames(45);
    ASSERT_EQ(altar->getSelectedIndex(), 1);
    EXPECT_THAT(wordsReadOn(altar->getCardView(0)), testing::IsEmpty());
    EXPECT_THAT(wordsReadOn(altar->getCardView(2)), testing::Contains("Egg"));

    const engine::Rect row = screenBoxOf(*altar->getUEScrollPan("cwxk")->getUIScrollView());
    const engine::Rect edge = drawnBox(*altar, 0).intersection(row);
    ASSERT_GT(edge.size.width, 6) << "the row shows the edge of the card before";
    tapAt({edge.getMidX(), edge.getMidY()});
    frames(45);
    EXPECT_EQ(altar->getSelectedIndex(), 0) << "a tap on the edge of the card before turns the row back to it";
    EXPECT_EQ(text("PetSpriteFightUI/1/mz"), "Ember");
}

// A tap on another card turns the row to it, and the card is selected where the row rests. Until then nothing in the
// panel acts: Feed, Skills and Evolve are hidden and the lock button with the large card, also when the detail of the
// card before comes in the turn, so a tap where they stood opens nothing for the card before. At rest they come back
// beside the large card, for the card tapped.
TEST_F(PetTest, NothingInThePanelActsWhileTheRowTurnsToAnotherCard) {
    PetSpriteFightUI* altar = openAltar({kEmber, kRime, kEgg});
    ASSERT_EQ(altar->getSelectedIndex(), 0);
    const engine::Point feed = centre("PetSpriteFightUI/zjn2");
    const engine::Point lock = centre("PetSpriteFightUI/xsd1");
    const engine::Point fight = centre("PetSpriteFightUI/zjn1");
    pets().lookDetail(kEmber.id, altar, false);  // its detail asked again, as for a new card
    server.expect(0x6602, Wire().u64(kEmber.id));

    const engine::Rect row = screenBoxOf(*altar->getUEScrollPan("cwxk")->getUIScrollView());
    const engine::Rect rime = drawnBox(*altar, 1).intersection(row);
    ASSERT_GT(rime.size.width, 6);
    tapAt({rime.getMidX(), rime.getMidY()});
    frames(1);
    PetCardWire grown = kEmber;
    grown.level = 13;
    server.reply(0x6603, rig::petDetail(grown).u8(0));
    frames(1);
    ASSERT_EQ(altar->getSelectedIndex(), 0) << "the row still turns";
    ASSERT_EQ(text("PetSpriteFightUI/rolelevel1"), "13") << "the detail came in the turn";
    EXPECT_FALSE(sees("PetSpriteFightUI/1"));
    for (const char* control : {"zjn2", "zjn3", "zjn4", "xsd1", "xsd2"}) {
        EXPECT_FALSE(sees(std::string("PetSpriteFightUI/") + control)) << control;
    }
    tapAt(feed);
    tapAt(lock);
    tapAt(fight);
    frames(1);
    EXPECT_FALSE(sees("PetSpritePreviewUI")) << "Feed opened a window for the card before";
    EXPECT_FALSE(sees("PopUpUI")) << "the lock asked of the card before";
    server.expectNothing();  // nor was it called back from the fight

    frames(45);
    ASSERT_EQ(altar->getSelectedIndex(), 1);
    EXPECT_TRUE(sees("PetSpriteFightUI/1"));
    EXPECT_TRUE(sees("PetSpriteFightUI/xsd1"));
    tap("PetSpriteFightUI/zjn2");
    frames(1);
    ASSERT_TRUE(sees("PetSpritePreviewUI/ksxz"));
    EXPECT_EQ(text("PetSpritePreviewUI/mz"), "Rime");
}

TEST_F(PetTest, TheSkillScreenAsksForEverySkillInOrderAndRaisesTheSelectedOne) {
    const Wire skills = Wire().u8(3).u32(61).u16(18).u8(0).u8(2).u32(62).u16(8).u8(0).u8(0).u32(63).u16(4).u8(1).u8(1);
    const auto detail = rig::decode<PetCardDetailNetMsg>(rig::petDetail(kEmber).add(skills), 1);
    open(PetSpriteSkillUI::create(detail));
    for (const uint32_t skill : {63u, 61u, 62u, 63u}) {  // the last is selected first, with the spinner
        server.expect(0x661C, Wire().u64(1).u32(skill));
    }
    const Wire about = Wire().str("Thick Hide").str("<f>Takes less harm.</f>").u16(4).u16(0).u16(35).u16(0).u32(0);
    for (int reply = 0; reply < 4; ++reply) {
        server.reply(0x661D, about);
    }
    EXPECT_EQ(text("PetSpriteSkillUI/jnmc1"), "Thick Hide");
    EXPECT_EQ(text("PetSpriteSkillUI/xt4"), "Ready every 3 s");
    EXPECT_FALSE(sees("PetSpriteSkillUI/xt1"));
    tap("PetSpriteSkillUI/jnsj");
    server.expect(0x661E, Wire().u64(1).u32(63));
    server.reply(0x661F);
    server.expect(0x661C, Wire().u64(1).u32(63));
}

// A skill's description is the server's markup: the alphabet at 3,000 took 45 MB.
TEST_F(PetTest, ASkillsDescriptionShowsNoLargerThanAChatLine) {
    const Wire skills = Wire().u8(1).u32(61).u16(18).u8(0).u8(2);
    open(PetSpriteSkillUI::create(rig::decode<PetCardDetailNetMsg>(rig::petDetail(kEmber).add(skills), 1)));
    server.expect(0x661C, Wire().u64(1).u32(61));
    server.reply(0x661D, Wire()
                             .str("Thick Hide")
                             .str("<f size=\"24\">Takes:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f></f>")
                             .u16(4)
                             .u16(0)
                             .u16(35)
                             .u16(0)
                             .u32(0));
    EXPECT_EQ(rig::letterSizes(*node("PetSpriteSkillUI/ms1")), (std::set<float>{24, 32}));
    EXPECT_EQ(text("PetSpriteSkillUI/ms1"), "Takes:ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(PetTest, AChatLinkOpensNothingForARefusedDetailAndCanBeFollowedAgain) {
    auto* holder = open(PetSpriteSkillUI::create(rig::decode<PetCardDetailNetMsg>(rig::petDetail(kRime).u8(0), 2)));
    const size_t children = holder->getChildrenCount();
    pets().checkPetSpriteSkill(holder, "  12345x");
    pets().checkPetSpriteSkill(holder, "7");
    server.expect(0x6602, Wire().u64(12345));
    server.refuse(0x6603, "No such card");
    EXPECT_EQ(holder->getChildrenCount(), children);

    pets().checkPetSpriteSkill(holder, "abc");
    server.expect(0x6602, Wire().u64(0));
    server.reply(0x6603, rig::petDetail(kEmber).u8(0));
    EXPECT_EQ(holder->getChildrenCount(), children + 1);
}

TEST_F(PetTest, MeltingAsksAboveLevel19AndAnEmptyMeltSendsNoIds) {
    openMelting({3, 20, 5});
    tap("PetSpriteMeltUI/ksrl");
    server.expect(0x6640, Wire().u32(0));
    server.reply(0x6641);

    // After a melt the list is gone: the first touch only fetches it.
    tap("PetSpriteMeltUI/ksxz");
    server.expect(0x663E);
    server.reply(0x663F,
                 Wire().u32(1).add(PetCardWire{.id = 10, .level = 20}.wire().u32(5).u32(50)).u32(1).u16(1).u8(1));
    EXPECT_FALSE(sees("PetSpriteMeltUI/fpk1"));
    tap("PetSpriteMeltUI/ksxz");
    EXPECT_TRUE(sees("PetSpriteMeltUI/fpk1"));
    EXPECT_EQ(text("PetSpriteMeltUI/jbs"), "50");
    tap("PetSpriteMeltUI/ksrl");
    frames();
    tap("PopUpUI/but1");
    server.expect(0x6640, Wire().u32(1).u64(10));
}

TEST_F(PetTest, TheMeltPickerTakesAtMostFiveAndHandsItsChoiceBack) {
    PetSpriteMeltUI* melting = openMelting({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    tap("PetSpriteMeltUI/ts1");
    frames();
    auto* picker = node<PetMeltSelectUI>("PetMeltSelectUI");
    EXPECT_FALSE(sees("PetMeltSelectUI/tp1"));  // the first of three pages
    EXPECT_TRUE(sees("PetMeltSelectUI/tp2"));
    picker->setPageIndex(2);
    picker->updateLeftRightFlag();
    EXPECT_TRUE(sees("PetMeltSelectUI/tp1"));
    EXPECT_FALSE(sees("PetMeltSelectUI/tp2"));
    picker->quickSelect();
    EXPECT_EQ(picker->getPicked().size(), 5u);
    frames();
    picker->setPageIndex(0);
    frames();
    picker->cardTouchSelect(picker->getCardView(0), true);
    EXPECT_EQ(picker->getPicked().size(), 4u);
    tap("PetMeltSelectUI/titleshow");
    EXPECT_EQ(melting->getSelection().size(), 4u);
    EXPECT_EQ(melting->getYieldTotal(), 20);

    // A shorter list drops every view that the longer one left.
    const std::vector<PetMeltInfo*> shorter(melting->getSelection().begin(), melting->getSelection().begin() + 3);
    picker->fillUIData(shorter);
    EXPECT_EQ(picker->getUEScrollPan("k")->getUIScrollView()->getComponentCount(), 3);
}

// As many cards to melt as the frame holds, each yielding its place in the list plus one: five are chosen from the
// first page, a card far on is refused while five are, and taken once one is given back.
TEST_F(PetTest, AFullFrameOfCardsToMeltBuildsAPageOfCardsAndTheLimitHoldsFarOn) {
    auto* melting = open(dynamic_cast<PetSpriteMeltUI*>(pets().getPetUI(PetSpriteMange::kMelting)));
    server.expect(0x663E);
    const rig::FullFrame cards = rig::fullFrame(11, [](int index) {
        return PetCardWire{.id = static_cast<uint64_t>(10 + index)}.wire().u32(index + 1).u32(1);
    });
    ASSERT_GT(cards.count, 1000);
    server.reply(0x663F, Wire().u32(cards.count).add(cards.entries).u32(2903).u16(12).u8(3));
    tap("PetSpriteMeltUI/ts1");
    frames();
    auto* picker = node<PetMeltSelectUI>("PetMeltSelectUI");
    EXPECT_EQ(picker->getUEScrollPan("k")->getUIScrollView()->getComponentCount(), 5);
    picker->quickSelect();
    const int far = cards.count - 2;
    EXPECT_EQ(page(picker, far / 5)[far % 5], std::to_string(far + 1));
    const auto tapCard = [&](int index) {
        tapAt(desktop::probe::centreOf(ui::Descendants(picker->getCardView(index)).getUENode("totalcontainers")));
    };
    tapCard(far);
    EXPECT_EQ(warning(), pets::text("warning", "3", 5));
    EXPECT_FALSE(marked(picker, far));
    EXPECT_EQ(page(picker, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    tapCard(4);
    EXPECT_FALSE(marked(picker, 4));
    page(picker, far / 5);
    tapCard(far);
    EXPECT_TRUE(marked(picker, far));
    EXPECT_LE(picker->getUEScrollPan("k")->getUIScrollView()->getComponentCount(), 10);
    tap("PetMeltSelectUI/titleshow");
    EXPECT_EQ(melting->getYieldTotal(), 1 + 2 + 3 + 4 + far + 1);
}

// A card's melt yield and cost are 32 bits without a sign, the pickers' figures and the page's totals ints: a sum
// beyond what an int holds is held at its most, neither negative nor undefined.
TEST_F(PetTest, MeltTotalsBeyondWhatAnIntHoldsAreHeldAtItsMost) {
    auto* melting = open(dynamic_cast<PetSpriteMeltUI*>(pets().getPetUI(PetSpriteMange::kMelting)));
    server.expect(0x663E);
    Wire body = Wire().u32(2);
    body.add(PetCardWire{.id = 10}.wire().u32(UINT32_MAX).u32(0x80000000));
    body.add(PetCardWire{.id = 11}.wire().u32(UINT32_MAX).u32(UINT32_MAX));
    server.reply(0x663F, body.u32(2903).u16(12).u8(3));
    tap("PetSpriteMeltUI/ts1");
    frames();
    node<PetMeltSelectUI>("PetMeltSelectUI")->quickSelect();
    EXPECT_EQ(text("PetMeltSelectUI/jl2"), "+2147483647");
    EXPECT_EQ(text("PetMeltSelectUI/jl4"), "2147483647");
    tap("PetMeltSelectUI/titleshow");
    EXPECT_EQ(melting->getYieldTotal(), INT32_MAX);
    EXPECT_EQ(text("PetSpriteMeltUI/jbs"), "2,147,483,647");
}

class PetFeedTest : public PetTest {
protected:
    /// Materials worth these amounts of experience, each at this cost.
    PetSpritePreviewUI* openFeeding(uint32_t cap, std::initializer_list<uint32_t> experience, uint32_t cost = 10) {
        Wire materials;
        uint64_t id = 20;
        for (const uint32_t value : experience) {
            materials.add(PetCardWire{.id = id++, .quality = 1}.wire().u32(value).u32(cost));
        }
        return openFeeding(cap, static_cast<uint16_t>(experience.size()), materials);
    }

    PetSpritePreviewUI* openFeeding(uint32_t cap, uint16_t count, const Wire& materials) {
        const auto detail = rig::decode<PetCardDetailNetMsg>(rig::petDetail(kEmber, 30, 100, cap).u8(0), 1);
        detail_ = detail;
        auto* screen = open(PetSpritePreviewUI::create(&detail->getDetail(), PetSpritePreviewUI::kUpgrade, nullptr));
        tap("PetSpritePreviewUI/ksxz");
        server.expect(0x6612, Wire().u64(1));
        server.reply(0x6613, Wire().u16(count).add(materials));
        return screen;
    }

    engine::Ref<PetCardDetailNetMsg> detail_;
};

// As many materials as the frame holds, each worth its place in the list plus one: the picker builds the cards of the
// pages in view, and a card chosen far on stays chosen, and marked, on its own card as the pages turn.
TEST_F(PetFeedTest, AFullFrameOfMaterialsBuildsAPageOfCardsAndAChoiceFarOnStaysWithItsCard) {
    const rig::FullFrame materials = rig::fullFrame(2, [](int index) {
        return PetCardWire{.id = static_cast<uint64_t>(100 + index), .quality = 1}.wire().u32(index + 1).u32(10);
    });
    ASSERT_GT(materials.count, 1000);
    openFeeding(0, static_cast<uint16_t>(materials.count), materials.entries);
    server.expect(0x6614, Wire().u64(1).u32(0));
    server.reply(0x6615, Wire().u64(1).u8(0).u32(0).u32(0).u32(0).u32(0));
    tap("PetSpritePreviewUI/ts1");
    frames();
    auto* picker = node<PetCardSelectCard>("PetCardSelectCard");
    vl::UIScrollView* view = picker->getUEScrollPan("k")->getUIScrollView();
    EXPECT_EQ(view->getComponentCount(), 5);
    const int pages = (materials.count + 4) / 5;
    EXPECT_EQ(view->getMaxPageNum(vl::UIScrollView::kAxisX), pages);
    EXPECT_FALSE(sees("PetCardSelectCard/tp1"));
    EXPECT_TRUE(sees("PetCardSelectCard/tp2"));

    // The last page, left part empty, and one far on.
    std::vector<std::string> last;
    for (int index = (pages - 1) * 5; index < (pages - 1) * 5 + 5; ++index) {
        last.push_back(index < materials.count ? std::to_string(index + 1) : "-");
    }
    EXPECT_EQ(page(picker, pages - 1), last);
    picker->updateLeftRightFlag();
    EXPECT_TRUE(sees("PetCardSelectCard/tp1"));
    EXPECT_FALSE(sees("PetCardSelectCard/tp2"));
    const int far = 5 * (pages / 2) + 3;
    EXPECT_EQ(page(picker, pages / 2)[3], std::to_string(far + 1));
    EXPECT_LE(view->getComponentCount(), 10);

    const vl_uiedit::UEComponent* body = ui::Descendants(picker->getCardView(far)).getUENode("totalcontainers");
    ASSERT_NE(body, nullptr);
    tapAt(desktop::probe::centreOf(body));
    EXPECT_EQ(picker->getPicked().size(), 1u);
    EXPECT_EQ(text("PetCardSelectCard/jl2"), "+" + std::to_string(far + 1));
    EXPECT_TRUE(marked(picker, far));

    // No card of the first page is marked, whichever view shows it; back on its page, the card is.
    page(picker, 0);
    for (int index = 0; index < 5; ++index) {
        EXPECT_FALSE(marked(picker, index)) << index;
    }
    page(picker, pages / 2);
    EXPECT_TRUE(marked(picker, far));
    EXPECT_FALSE(marked(picker, far - 1));
    EXPECT_LE(view->getComponentCount(), 10);
    tap("PetCardSelectCard/titleshow");
    server.expect(0x6614, Wire().u64(1).u32(far + 1));
}

// The views of the first page, where no material is worth any experience, show those of the second, where each is.
TEST_F(PetFeedTest, ACardSwipedInShowsItsExperienceWhereTheCardBeforeItInItsViewHadNone) {
    openFeeding(0, {0, 0, 0, 0, 0, 7, 7, 7, 7, 7});
    server.expect(0x6614, Wire().u64(1).u32(0));
    server.reply(0x6615, Wire().u64(1).u8(0).u32(0).u32(0).u32(0).u32(0));
    tap("PetSpritePreviewUI/ts1");
    frames();
    auto* picker = node<PetCardSelectCard>("PetCardSelectCard");
    EXPECT_FALSE(sees("PetCardSelectCard/copy_1/jl5"));
    EXPECT_EQ(page(picker, 1), std::vector<std::string>(5, "7"));
    for (int index = 5; index < 10; ++index) {
        const vl_uiedit::UEComponent* experience = ui::Descendants(picker->getCardView(index)).getUENode("jl5");
        EXPECT_TRUE(experience && experience->isVisible()) << index;
    }
}

TEST_F(PetFeedTest, QuickSelectTakesTheMaterialThatPassesTheCapAndNoneWithACapOf0) {
    PetSpritePreviewUI* screen = openFeeding(1000, {400, 400, 400, 400});
    EXPECT_EQ(screen->getSelected().size(), 3u);
    server.expect(0x6614, Wire().u64(1).u32(1200));
    EXPECT_TRUE(sees("PetSpritePreviewUI/fpk3"));
    EXPECT_FALSE(sees("PetSpritePreviewUI/fpk4"));
}

// A cap of 2^31 or more is the most that the picker holds, not a negative one that would take nothing.
TEST_F(PetFeedTest, ACapBeyondWhatAnIntHoldsLetsThePickerTakeEveryMaterial) {
    openFeeding(UINT32_MAX, {400, 400});
    server.expect(0x6614, Wire().u64(1).u32(800));
    server.reply(0x6615, Wire().u64(1).u8(0).u32(0).u32(0).u32(0).u32(0));
    tap("PetSpritePreviewUI/ts3");  // an empty slot
    frames();
    auto* picker = node<PetCardSelectCard>("PetCardSelectCard");
    picker->quickSelect();
    EXPECT_EQ(picker->getPicked().size(), 2u);
}

// The chosen materials' experience and cost add up beyond 32 bits: each sum is the most that 32 bits hold, so the
// choice stops at the cap and the preview asks for what was chosen, not for what a wrap leaves.
TEST_F(PetFeedTest, ChosenExperienceAndCostBeyondWhat32BitsHoldAreTheMost) {
    PetSpritePreviewUI* screen = openFeeding(UINT32_MAX, {0x80000000, 0x80000000, 400}, 0x80000000);
    EXPECT_EQ(screen->getSelected().size(), 2u);
    server.expect(0x6614, Wire().u64(1).u32(UINT32_MAX));
    EXPECT_EQ(text("PetSpritePreviewUI/hfs"), "4,294,967,295");
}

// The picker's choice adds up beyond 32 bits when it is confirmed: the preview asks for the most that 32 bits hold and
// the cost shows it, not what a wrap leaves.
TEST_F(PetFeedTest, APickedChoiceBeyondWhat32BitsHoldAsksForTheMost) {
    openFeeding(0, {0x80000000, 0x80000000}, 0x80000000);  // no cap: quick select takes none, the picker takes both
    server.expect(0x6614, Wire().u64(1).u32(0));
    server.reply(0x6615, Wire().u64(1).u8(0).u32(0).u32(0).u32(0).u32(0));
    tap("PetSpritePreviewUI/ts1");
    frames();
    node<PetCardSelectCard>("PetCardSelectCard")->quickSelect();
    tap("PetCardSelectCard/titleshow");
    server.expect(0x6614, Wire().u64(1).u32(UINT32_MAX));
    EXPECT_EQ(text("PetSpritePreviewUI/hfs"), "4,294,967,295");
}

TEST_F(PetFeedTest, ARefusedUpgradeRefusesQuickSelectButLeavesTheUpgradeButtonWorking) {
    PetSpritePreviewUI* screen = openFeeding(0, {400});
    EXPECT_TRUE(screen->getSelected().empty());
    server.expect(0x6614, Wire().u64(1).u32(0));
    server.reply(0x6615, Wire().u64(1).u8(0).u32(0).u32(0).u32(0).u32(0));
    tap("PetSpritePreviewUI/ck");
    server.expect(0x6616, Wire().u64(1).u16(0));
    server.refuse(0x6617, "Nothing to feed");
    EXPECT_FALSE(screen->isIdle());
    EXPECT_FALSE(screen->isComplete());

    tap("PetSpritePreviewUI/ksxz");
    server.expectNothing();
    tap("PetSpritePreviewUI/ck");
    server.expect(0x6616, Wire().u64(1).u16(0));
}

TEST_F(PetFeedTest, AnUpgradeWithLevelsGainedShowsThePanelForASecond) {
    PetSpritePreviewUI* screen = openFeeding(5000, {400});
    server.expect(0x6614, Wire().u64(1).u32(400));
    server.reply(0x6615, Wire().u64(1).u8(2).u32(0).u32(80).u32(0).u32(16));
    tap("PetSpritePreviewUI/ck");
    server.expect(0x6616, Wire().u64(1).u16(1).u64(20));
    server.reply(0x6617, rig::petDetail({.id = 1, .level = 14}, 10, 120).u8(0));
    pass(0.5f);
    EXPECT_TRUE(sees("\"Level 14!\""));
    pass(1.2f);
    EXPECT_FALSE(sees("\"Level 14!\""));
    EXPECT_TRUE(screen->isComplete());
    EXPECT_TRUE(screen->isIdle());
}

// Two levels of 2^31 experience each: the gauge runs round twice, where a sum in 32 bits came back to where it began.
TEST_F(PetFeedTest, AnUpgradeOfLevelsBeyondWhat32BitsHoldRunsTheGaugeRoundForEach) {
    openFeeding(5000, {400});
    server.expect(0x6614, Wire().u64(1).u32(400));
    server.reply(0x6615, Wire().u64(1).u8(2).u32(0).u32(80).u32(0).u32(16));
    tap("PetSpritePreviewUI/ck");
    server.expect(0x6616, Wire().u64(1).u16(1).u64(20));
    server.reply(0x6617, rig::petDetail({.id = 1, .level = 14}, 10, 0x80000000).u8(0));
    const auto* gauge = node<vl_uiedit::UEGauge>("PetSpritePreviewUI/exp");
    float fullest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        pass(1.0f / 60);
        fullest = std::max(fullest, gauge->getValue() / gauge->getMax());
    }
    EXPECT_GT(fullest, 0.9f);
}

// The preview adds the power gained to the card's power: beyond 32 bits it is written whole, where a sum in 32 bits
// wrapped to a little.
TEST_F(PetFeedTest, APreviewOfPowerBeyondWhat32BitsHoldWritesItWhole) {
    openFeeding(5000, {400});
    server.expect(0x6614, Wire().u64(1).u32(400));
    server.reply(0x6615, Wire().u64(1).u8(0).u32(0).u32(UINT32_MAX).u32(0).u32(0));
    std::string power;
    for (const auto& child : node("PetSpritePreviewUI/sjw2")->getChildren()) {
        if (const auto* shown = dynamic_cast<const TextShow*>(child.get())) {
            power = shown->getLayer()->getText().toString();
        }
    }
    EXPECT_EQ(power, "4294968495");
}

TEST_F(PetTest, TheUpgradePickerTakesTheCardThatPassesTheCapAndThenRefuses) {
    std::vector<std::unique_ptr<PetCardInfoUpgrade>> materials;
    std::vector<PetCardInfo*> cards;
    for (const uint32_t experience : {900u, 500u, 100u, 50u}) {
        auto& material = materials.emplace_back(std::make_unique<PetCardInfoUpgrade>());
        material->cardId = cards.size() + 1;
        material->experience = experience;
        cards.push_back(material.get());
    }
    std::vector<PetCardInfo*> chosen;
    auto* picker = open(PetCardSelectCard::create(cards, &chosen, 6, 500));
    picker->quickSelect();  // 50, 100, then 500 while under the cap
    EXPECT_EQ(picker->getPicked().size(), 3u);
    EXPECT_EQ(picker->getFirstTotal(), 650);
    tap("PetCardSelectCard/copy_1[0]/totalcontainers");
    EXPECT_EQ(warning(), "That is all the experience it can take. At most 6 cards.");
    EXPECT_EQ(picker->getPicked().size(), 3u);
}

// The owner's choice of 600, 600 and, on the second page, 300 under a cap of 1000: the last is refused as it is
// restored, stays chosen but is neither marked nor counted, and is taken once the experience falls below the cap.
TEST_F(PetTest, AChoiceRestoredPastTheCapKeepsTheRefusedCardChosenUnmarkedOnItsPage) {
    std::vector<std::unique_ptr<PetCardInfoUpgrade>> materials;
    std::vector<PetCardInfo*> cards;
    for (int index = 0; index < 10; ++index) {
        auto& material = materials.emplace_back(std::make_unique<PetCardInfoUpgrade>());
        material->cardId = static_cast<uint64_t>(index + 1);
        material->experience = index < 2 ? 600 : 300;
        cards.push_back(material.get());
    }
    std::vector<PetCardInfo*> chosen{cards[0], cards[1], cards[7]};
    auto* picker = open(PetCardSelectCard::create(cards, &chosen, 6, 1000));
    EXPECT_EQ(warning(), "That is all the experience it can take. At most 6 cards.");
    EXPECT_EQ(picker->getPicked().size(), 3u);
    EXPECT_EQ(picker->getFirstTotal(), 1200);
    page(picker, 0);
    EXPECT_TRUE(marked(picker, 0));
    EXPECT_TRUE(marked(picker, 1));
    page(picker, 1);
    EXPECT_FALSE(marked(picker, 7));

    page(picker, 0);
    picker->cardTouchSelect(picker->getCardView(0), true);
    EXPECT_EQ(picker->getFirstTotal(), 600);
    page(picker, 1);
    picker->cardTouchSelect(picker->getCardView(7), true);
    EXPECT_TRUE(marked(picker, 7));
    EXPECT_EQ(picker->getFirstTotal(), 900);
    EXPECT_EQ(picker->getPicked(), (std::vector<PetCardInfo*>{cards[1], cards[7]}));
}

// A material's experience and cost are 32 bits without a sign, the picker's figures ints: each beyond what an int holds
// is its most on the card and in the totals, and a total beyond it has reached a cap of an int's most.
TEST_F(PetTest, TheUpgradePickersFiguresBeyondWhatAnIntHoldsAreHeldAtItsMost) {
    std::vector<std::unique_ptr<PetCardInfoUpgrade>> materials;
    const auto offer = [&](std::initializer_list<uint32_t> experience, uint32_t cost) {
        std::vector<PetCardInfo*> cards;
        for (const uint32_t value : experience) {
            auto& material = materials.emplace_back(std::make_unique<PetCardInfoUpgrade>());
            material->cardId = materials.size();
            material->experience = value;
            material->cost = cost;
            cards.push_back(material.get());
        }
        return cards;
    };
    std::vector<PetCardInfo*> chosen;
    auto* picker = open(PetCardSelectCard::create(offer({UINT32_MAX}, UINT32_MAX), &chosen, 6, 0));
    picker->quickSelect();
    EXPECT_EQ(text("PetCardSelectCard/copy_1/jl5"), "2147483647");
    EXPECT_EQ(text("PetCardSelectCard/jl2"), "+2147483647");
    EXPECT_EQ(text("PetCardSelectCard/jl4"), "2147483647");

    picker = open(PetCardSelectCard::create(offer({0x40000000, 0x40000000, 0x40000000}, 0), &chosen, 6, INT32_MAX));
    picker->quickSelect();  // two reach 2^31, which is past the cap
    EXPECT_EQ(picker->getPicked().size(), 2u);
    EXPECT_EQ(picker->getFirstTotal(), INT32_MAX);
}

TEST_F(PetTest, TheUpgradePickersQuickSelectTakesLowQualityFirstThenLessExperience) {
    std::vector<std::unique_ptr<PetCardInfo>> records;
    std::vector<PetCardInfo*> cards;
    for (const auto& [quality, experience] : {std::pair(1, 50u), {3, 10u}, {1, 20u}, {2, 5u}}) {
        auto material = std::make_unique<PetCardInfoUpgrade>();
        material->quality = static_cast<uint8_t>(quality);
        material->experience = experience;
        cards.push_back(records.emplace_back(std::move(material)).get());
    }
    cards.push_back(records.emplace_back(std::make_unique<PetCardInfo>()).get());  // no material: quality 0
    std::vector<PetCardInfo*> chosen;
    auto* picker = open(PetCardSelectCard::create(cards, &chosen, 6, 0));
    picker->quickSelect();
    const std::vector<PetCardInfo*> expected{cards[4], cards[2], cards[0], cards[3], cards[1]};
    EXPECT_EQ(picker->getPicked(), expected);
}

TEST_F(PetTest, TheEvolveScreenShowsThreeCostsInTheirColoursAndKeepsTheLowByteOfALevel) {
    const auto detail = rig::decode<PetCardDetailNetMsg>(rig::petDetail(kEmber).u8(0), 1);
    auto* screen = open(PetEvolveUI::create(&detail->getDetail(), nullptr));
    server.expect(0x6628, Wire().u64(1));
    const Wire side = Wire().u8(3).u8(2).u16(4001).u16(300).u16(40).str("Ember").u32(900).u8(1);
    Wire costs = Wire().u32(4);
    for (const uint32_t owned : {3u, 5u, 1u, 1u}) {
        costs.u32(2901).u16(68).u32(5).u32(owned).u8(2);
    }
    server.reply(0x6629, Wire().u64(1).add(side).add(side).u8(1).add(costs).str(""));
    EXPECT_EQ(screen->getBefore().level, 44);
    EXPECT_EQ(warning(), "Evolving keeps its quality and its stars.");
    EXPECT_TRUE(sees("PetEvolveUI/shdj3"));
    EXPECT_EQ(text("PetEvolveUI/shsl1"), "3/5");
    // Short: the readable red.
    EXPECT_EQ(node<ui::UEPLabel>("PetEvolveUI/shsl1")->getLabel()->getColor(),
              engine::Color3B(velora::UtilExt::kTextRed));
    EXPECT_EQ(node<ui::UEPLabel>("PetEvolveUI/shsl2")->getLabel()->getColor().g, 255);
    tap("PetEvolveUI/titleshow1");
    server.expect(0x662C, Wire().u64(1));

    // A second preview replaces the cells of the first.
    const Wire one = Wire().u32(1).u32(2901).u16(68).u32(5).u32(5).u8(2);
    screen->fillPreViewInfo(
        rig::decode<PetCardEvoPreviewNetMsg>(Wire().u64(1).add(side).add(side).u8(0).add(one).str(""), 1));
    EXPECT_FALSE(sees("PetEvolveUI/shdj2"));
    EXPECT_TRUE(sees("PetEvolveUI/titleshow2"));
}

Wire evolvePreview(uint8_t canEvolve) {
    const Wire side = Wire().u8(3).u8(2).u16(4001).u16(17).u16(40).str("Ember").u32(900).u8(1);
    return Wire().u64(1).add(side).add(side).u8(canEvolve).u32(0).str("");
}

TEST_F(PetTest, TheEvolveScreenClosesThreeSecondsAfterItsSuccessOrAtATouchOnThePanel) {
    const auto detail = rig::decode<PetCardDetailNetMsg>(rig::petDetail(kEmber).u8(0), 1);
    for (const bool touched : {false, true}) {
        const engine::Weak<PetEvolveUI> screen = open(PetEvolveUI::create(&detail->getDetail(), nullptr));
        server.expect(0x6628, Wire().u64(1));
        server.reply(0x6629, evolvePreview(1));
        tap("PetEvolveUI/titleshow1");
        server.expect(0x662C, Wire().u64(1));
        server.refuse(0x662D, "Not enough stones");
        EXPECT_FALSE(screen->isComplete());
        tap("PetEvolveUI/titleshow1");  // a refused evolve leaves the button working
        server.expect(0x662C, Wire().u64(1));
        server.reply(0x662D, rig::petDetail(kEmber).u8(0));
        EXPECT_TRUE(screen->isComplete());
        pass(1);
        ASSERT_TRUE(screen);
        if (touched) {
            tap("PetEvolveUI/xg1");  // the success panel behind the new card
        } else {
            pass(2);
        }
        pass(1);  // the window's closing
        EXPECT_TRUE(!screen || !screen->getParent()) << touched;
    }
}

TEST_F(PetTest, TheEvolveTypeEvolvesWithNoCardChosenAndStaysOpenWhenTheCardCanEvolveAgain) {
    const auto detail = rig::decode<PetCardDetailNetMsg>(rig::petDetail(kEmber).u8(0), 1);
    const engine::Weak<PetSpritePreviewUI> screen =
        open(PetSpritePreviewUI::create(&detail->getDetail(), PetSpritePreviewUI::kEvolve, nullptr));
    server.expect(0x6628, Wire().u64(1));
    server.reply(0x6629, evolvePreview(1));
    EXPECT_FALSE(sees("PetSpritePreviewUI/titleshow1"));
    tap("PetSpritePreviewUI/ksxz");
    server.expect(0x662A, Wire().u64(1));
    server.reply(0x662B, Wire().u16(1).add(PetCardWire{.id = 20}.wire()));
    EXPECT_TRUE(sees("PetSpritePreviewUI/titleshow1"));
    EXPECT_TRUE(screen->getSelected().empty());
    tap("PetSpritePreviewUI/titleshow1");
    frames(2);
    tap("PetSpritePreviewUI/ksfb");
    server.expect(0x002C, Wire().u64(1).u16(0));
    server.reply(0x002D, rig::petDetail(kEmber).u8(0));
    EXPECT_TRUE(screen->isComplete());
    server.expect(0x6628, Wire().u64(1));  // the new card's preview
    server.reply(0x6629, evolvePreview(1));
    pass(4);
    ASSERT_TRUE(screen);
    EXPECT_NE(screen->getParent(), nullptr);
}

TEST_F(PetTest, ACardViewShowsStarsInItsSlotsAndAnExperienceCardItsValue) {
    openMelting({1});
    ui::UEPFileNode* view = node<PetSpriteMeltUI>("PetSpriteMeltUI")->getUEFileNode("fpk1");
    view->setVisible(true);
    PetCardListItem card;
    card.quality = 3;
    card.stars = 2;
    card.fighting = 1;
    card.isNew = 1;
    pets().fillCard(view, &card, false, 0, false);
    for (const auto& [name, shown] : {std::pair("xx1", true),
                                      {"xx2", true},
                                      {"xx3", false},
                                      {"x2", true},
                                      {"x3", false},
                                      {"jl5", false},
                                      {"zt", true},
                                      {"new", true}}) {
        EXPECT_EQ(sees(std::string("PetSpriteMeltUI/fpk1/") + name), shown) << name;
    }
    pets().fillCard(view, &card, false, 120, false);
    EXPECT_EQ(ui::Descendants(view).getText("jl5"), "120");  // and stays hidden

    card.expCard = 1;
    card.isNew = 0;
    card.power = 500;
    pets().fillCard(view, &card, false, 0, true);
    EXPECT_EQ(text("PetSpriteMeltUI/fpk1/jl5"), "+500");
    EXPECT_FALSE(sees("PetSpriteMeltUI/fpk1/xx1"));
    EXPECT_TRUE(sees("PetSpriteMeltUI/fpk1/new"));  // an experience card leaves the mark alone
}

class PetDrawTest : public PetTest {
protected:
    static Wire information(uint32_t wait1 = 0, uint8_t freeCount = 1, uint32_t wait2 = 0) {
        return Wire().u32(0).u32(9000).u32(wait1).u32(100).u32(900).u8(0).u32(wait2).u8(freeCount).u8(3);
    }

    PetSpriteTakeUI* openDraws(uint32_t wait1 = 0, uint8_t freeCount = 1, uint32_t wait2 = 0) {
        auto* draws = open(dynamic_cast<PetSpriteTakeUI*>(pets().getPetUI(PetSpriteMange::kDraw)));
        server.expect(0x6608);
        server.reply(0x6609, information(wait1, freeCount, wait2));
        return draws;
    }

    Wire tenCards() {
        Wire body = Wire().u16(10);
        for (uint64_t id = 1; id <= 10; ++id) {
            body.add(PetCardWire{.id = id, .quality = 1}.wire());
        }
        return body;
    }
};

TEST_F(PetDrawTest, TheDrawInformationShowsFreeDrawsAndCountsDownToTheNextOnce) {
    EXPECT_EQ(PetSpriteTakeUI::secondToString(3725), "01:02:05");
    EXPECT_EQ(PetSpriteTakeUI::secondToString(360000), "100:00:00");
    openDraws(2, 0);
    EXPECT_EQ(text("PetSpriteTakeUI/hfs1"), "Free");
    EXPECT_TRUE(sees("PetSpriteTakeUI/hfh1"));
    EXPECT_EQ(text("PetSpriteTakeUI/kpc8"), "Free now");
    EXPECT_EQ(text("PetSpriteTakeUI/mfts3"), "Free in 00:00:02");
    pass(2.5f);
    server.expect(0x6608);
    pass(2);
    server.expectNothing();
}

// A wait of 2^32 seconds shows as the longest that the clock shows, and goes on showing it.
TEST_F(PetDrawTest, AWaitBeyondWhatAnIntHoldsShowsTheLongestClock) {
    openDraws(UINT32_MAX, 0, UINT32_MAX);
    EXPECT_EQ(text("PetSpriteTakeUI/mfts3"), "Free in 596523:14:07");
    EXPECT_EQ(text("PetSpriteTakeUI/kpc8"), "Free in 596523:14:07");
    pass(1.5f);
    EXPECT_EQ(text("PetSpriteTakeUI/mfts3"), "Free in 596523:14:07");
    server.expectNothing();
}

TEST_F(PetDrawTest, AWaitThatIsOverEndsItsCountdownWhileTheOtherKindStillCounts) {
    PetSpriteTakeUI* draws = openDraws(0, 1, 100);
    EXPECT_EQ(text("PetSpriteTakeUI/kpc8"), "Free in 00:01:40");
    pets().getTakeInfomation(draws);
    server.expect(0x6608);
    server.reply(0x6609, information(5, 0, 0));  // kind 2 is free now, kind 1 waits
    EXPECT_EQ(text("PetSpriteTakeUI/kpc8"), "Free now");
    EXPECT_EQ(text("PetSpriteTakeUI/mfts3"), "Free in 00:00:05");
    pass(2.5f);
    EXPECT_EQ(text("PetSpriteTakeUI/kpc8"), "Free now");
    pass(3);
    server.expect(0x6608);  // for kind 1 only
    server.reply(0x6609, information());
    EXPECT_FALSE(sees("PetSpriteTakeUI/mfts3"));
    pass(120);
    server.expectNothing();

    pets().getTakeInfomation(draws);
    server.expect(0x6608);
    server.reply(0x6609, information(0, 0));  // the free draws of kind 1 are used up
    EXPECT_EQ(text("PetSpriteTakeUI/mfts3"), "No free draw left today");
}

TEST_F(PetDrawTest, ASingleDrawReloadsBothListsAndATenDrawOnlyTheAltars) {
    openDraws();
    pets().setUpdateListOnNodeEnter(false);
    pets().setUpdateMeltListOnNodeEnter(false);
    tap("PetSpriteTakeUI/ck3");
    server.expect(0x660A, Wire().u8(2));
    server.reply(0x660B, PetCardWire{.quality = 2}.wire());
    server.expect(0x6608);  // a draw of kind 2 asks again at once
    server.reply(0x6609, information());
    EXPECT_TRUE(pets().isUpdateListOnNodeEnter());
    EXPECT_TRUE(pets().isUpdateMeltListOnNodeEnter());
    pass(9);  // the result closes by itself

    pets().setUpdateListOnNodeEnter(false);
    pets().setUpdateMeltListOnNodeEnter(false);
    tap("PetSpriteTakeUI/ck4");
    server.expect(0x660C, Wire().u8(2));
    server.reply(0x660D, tenCards());
    server.expect(0x6608);
    EXPECT_TRUE(pets().isUpdateListOnNodeEnter());
    EXPECT_FALSE(pets().isUpdateMeltListOnNodeEnter());
}

TEST_F(PetDrawTest, ANewDrawFromAShownResultClosesItFirst) {
    PetSpriteTakeUI* draws = openDraws();
    tap("PetSpriteTakeUI/fh2");
    server.expect(0x660C, Wire().u8(1));
    server.reply(0x660D, tenCards());
    EXPECT_TRUE(draws->isBusy());
    tap("PetSpriteTakeUI/ck4");
    server.expectNothing();  // touches wait for the reveal
    pass(6);
    ASSERT_FALSE(draws->isBusy());
    ASSERT_TRUE(draws->hasResult());
    tap("but1");
    EXPECT_FALSE(draws->hasResult());
    server.expect(0x6608);
    server.expect(0x660C, Wire().u8(1));
    server.reply(0x660D, tenCards());
    pass(3);
    EXPECT_TRUE(draws->hasResult());
    pass(7);
    EXPECT_FALSE(draws->hasResult());
}

// A ten-draw shows ten cards in two rows of five, revealed one after the other: a reply of a full frame of cards would
// lay out rows far below the result and reveal them for minutes.
TEST_F(PetDrawTest, ATenDrawOfAFullFrameOfCardsShowsAndRevealsTheFirstTen) {
    const rig::FullFrame cards = rig::fullFrame(
        2, [](int index) { return PetCardWire{.id = static_cast<uint64_t>(index + 1), .quality = 1}.wire(); });
    ASSERT_GT(cards.count, 1000);
    PetSpriteTakeUI* draws = openDraws();
    tap("PetSpriteTakeUI/fh2");
    server.expect(0x660C, Wire().u8(1));
    server.reply(0x660D, Wire().u16(cards.count).add(cards.entries));
    pass(6);
    EXPECT_FALSE(draws->isBusy());
    EXPECT_TRUE(draws->hasResult());
    EXPECT_EQ(count("ckk/totalcontainers"), 10u);
    EXPECT_EQ(desktop::probe::findAll("ckk/copy_1").size(), 9u);
}

TEST_F(PetDrawTest, ASingleResultClosesByItsButtonsWithItsCarrier) {
    PetSpriteTakeUI* draws = openDraws();
    for (const char* button : {"close", "but1"}) {
        tap("PetSpriteTakeUI/fh1");
        server.expect(0x660A, Wire().u8(1));
        server.reply(0x660B, PetCardWire{.quality = 3}.wire());
        pass(3);
        ASSERT_FALSE(draws->isBusy());
        ASSERT_TRUE(draws->hasResult());
        tap(button);
        frames(2);
        EXPECT_FALSE(draws->hasResult()) << button;
        EXPECT_EQ(draws->getChildByTag(350), nullptr) << button;
        server.expect(0x6608);
        server.reply(0x6609, information());
        if (std::string(button) == "but1") {
            server.expect(0x660C, Wire().u8(1));
        }
    }
}

TEST_F(PetTest, TheManagerKeepsOnePageOfEachTypeUntilItIsDestroyed) {
    MenuController* draws = pets().getPetUI(PetSpriteMange::kDraw);
    EXPECT_EQ(pets().getPetUI(PetSpriteMange::kDraw), draws);
    EXPECT_EQ(pets().getPetUI(PetSpriteMange::kAll), nullptr);
    pets().setUpdateListOnNodeEnter(false);
    pets().getPetUI(PetSpriteMange::kMelting);
    EXPECT_TRUE(pets().isUpdateListOnNodeEnter());
    PetSpriteMange::destoryInstance();
    EXPECT_NE(pets().getPetUI(PetSpriteMange::kDraw), nullptr);
    EXPECT_EQ(pets().getElementText(3), "Dark");
}

}  // namespace
}  // namespace velora
