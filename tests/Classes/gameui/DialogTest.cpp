#include <functional>
#include <set>

#include "Classes/app/DataProcess.h"
#include "Classes/gameui/dialogs/PopUpNodeWithLink.h"
#include "Classes/gameui/dialogs/PopUpUI2.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/widgets/ColorLayers.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/ItemObtain.h"
#include "desktop/host/Device.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/engine/ClosingShade.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/Readable.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

using testing::ElementsAre;

class DialogTest : public rig::GameTest, public VLMessageListener, public WaitingListener {
protected:
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override {
        answers.push_back(actionName(event));
        lastData = event->action->getActionData();
    }
    void overTimeResult(int type) override { timedOut.push_back(type); }

    PopUpUI* ask(const std::string& question, int priority = 0, DialogFrom from = DialogFrom::game) {
        PopUpUI* dialog = PopUpUI::createPopUpUI("yes", "no", question, this);
        TopLayer::getInstance()->addQueMessage(std::make_unique<VLMessage>(dialog, this, 0, priority, 0, from));
        return dialog;
    }
    PopUpUI* invite(const std::string& question, int priority = 1) {
        return ask(question, priority, DialogFrom::player);
    }
    /// Confirms dialog after dialog, and gives their texts.
    std::vector<std::string> confirmAll() {
        std::vector<std::string> questions;
        for (frames(3); sees("but1"); frames(3)) {
            questions.push_back(text("neikuang"));
            tap("but1");
        }
        return questions;
    }

    TopMessage& overlay = *TopMessage::getInstance();
    std::vector<std::string> answers;
    std::vector<int> timedOut;
    void* lastData = nullptr;
};

TEST_F(DialogTest, ShowOneAtATimeByPriority) {
    ask("a", 0);
    ask("b", 5);
    ask("c", 5);
    ask("d", 1);
    EXPECT_THAT(confirmAll(), ElementsAre("b", "c", "d", "a"));
}

TEST_F(DialogTest, OnlyARepeatOfTheLatestIsDropped) {
    ask("a");
    ask("a")->setOkIcon(48);
    ask("b");
    ask("a");
    EXPECT_THAT(confirmAll(), ElementsAre("a", "b", "a"));

    ask("a");
    TopLayer::getInstance()->releaseMessage(true);
    ask("a");
    EXPECT_THAT(confirmAll(), ElementsAre("a"));
}

// Seventy invitations, before or after a credit, kept the 64 dialogs that a queue held to invitations alone: the
// credit was never shown.
TEST_F(DialogTest, AFloodOfQuestionsFromPlayersKeepsTheNewestAndNeverADialogOfTheGame) {
    constexpr size_t kMost = MessageQue::kMostAsked;
    ask("credited");
    for (int index = 0; index < 1000; ++index) {
        invite("q" + std::to_string(index));
    }
    ask("fee");
    ask("urgent", 5);
    const std::vector<std::string> shown = confirmAll();
    ASSERT_EQ(shown.size(), kMost + 3);
    // The credit was passed by as many as may pass it; the later questions waited behind it.
    EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 3), ElementsAre("urgent", "credited", "q984"));
    EXPECT_EQ(shown[kMost + 1], "q999");
    EXPECT_EQ(shown.back(), "fee");

    // The same question from the same player waits once; from another, or once answered, it is asked again.
    invite("Ann asks");
    invite("Bob asks");
    invite("Ann asks");
    EXPECT_THAT(confirmAll(), ElementsAre("Ann asks", "Bob asks"));
    invite("Ann asks");
    EXPECT_THAT(confirmAll(), ElementsAre("Ann asks"));
}

// Questions that keep coming, one as each is answered, go ahead of the game's dialog only so many times.
TEST_F(DialogTest, QuestionsThatKeepComingPassADialogOfTheGameOnlySoOften) {
    ask("credited");
    invite("q0");
    std::vector<std::string> shown;
    for (int index = 1; index < 100 && shown.size() < 100; ++index) {
        frames(3);
        shown.push_back(text("neikuang"));
        if (shown.back() == "credited") {
            break;
        }
        tap("but1");
        invite("q" + std::to_string(index));
    }
    ASSERT_EQ(shown.size(), MessageQue::kMostAsked + 1);
    EXPECT_EQ(shown.back(), "credited");
    // Without a dialog of the game's waiting, a player's question goes first by its priority as before.
    tap("but1");
    confirmAll();
    ask("a");
    invite("b");
    EXPECT_THAT(confirmAll(), ElementsAre("b", "a"));
}

TEST_F(DialogTest, AScriptKeepsADialogItHasMadeUntilItQueuesIt) {
    ASSERT_EQ(rig::runLua("kept = PopUpUI:createPopUpUI('fine', '', 'Later', nil)"), "");
    frames(2);
    ASSERT_EQ(rig::runLua("TopLayer:getInstance():addQueMessage(VLMessage:new(kept, nil, 0, 0, 0))"), "");
    EXPECT_THAT(confirmAll(), ElementsAre("Later"));
}

TEST_F(DialogTest, ADialogThatNeverShowsGoesWithItsRecordAndOneOnScreenWithItsParent) {
    ask("a");
    const engine::Weak<PopUpUI> repeat = ask("a");
    const engine::Weak<PopUpUI> cleared = ask("b");
    cleared->setOkIcon(48);  // still there in the frame in which it was queued
    TopLayer::getInstance()->releaseMessage(false);
    frames();
    EXPECT_FALSE(repeat);
    EXPECT_FALSE(cleared);

    const engine::Weak<PopUpUI> direct = PopUpUI::createPopUpUI("ok", "", "Here", nullptr);
    direct->createUI();
    show(direct.get());
    frames();
    ASSERT_TRUE(direct);
    direct->removeFromParent();
    EXPECT_FALSE(direct);
}

TEST_F(DialogTest, AnswersOnceWithTheButtonsNameAndData) {
    auto price = std::make_shared<int>(30);
    PopUpUI* dialog = ask("Light the lantern for <a color=\"ffffd040\">30 gold</a>?");
    dialog->setCancelActionData(price);
    dialog->setShowAnimUI(true);
    settle();
    saveScreenshot("question");

    tap("but2");
    tap("but2");
    EXPECT_THAT(answers, ElementsAre("no"));
    EXPECT_EQ(lastData, price.get());
    settle();
    EXPECT_EQ(price.use_count(), 1);
}

// A question that shrinks closed fades its shade with it, rather than leave the screen dimmed around a dialog that is
// hardly there and lighten at once as it goes; over a window behind whose shade lies once it has gone, its shade stays
// whole, and the screen never lightens between the two.
TEST_F(DialogTest, AClosingQuestionsShadeFadesWithItAndStaysWholeOverAShadedWindowBehind) {
    open(ui::VLFormBase::create())->addChild(LayerColorScreen::create({255, 255, 255, 255}), -1);
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Point beside{screen.getMinX() + 4, screen.getMidY()};
    for (const bool oneBehind : {false, true}) {
        SCOPED_TRACE(oneBehind ? "over a shaded window behind" : "over the world");
        engine::Weak<ui::VLFormBase> behind;
        if (oneBehind) {
            behind = open(ui::VLFormBase::create());
            WindowShade::layUnder(*behind);
        }
        settle();
        const uint32_t before = pixel(beside);
        ask("Leave the guild?")->setShowAnimUI(true);
        settle();
        const uint32_t dimmed = pixel(beside);
        ASSERT_LT(dimmed & 0xFF, 0xC0);

        tap("but2");
        ASSERT_NO_FATAL_FAILURE(
            rig::expectTheClosingShade(*this, beside, dimmed, oneBehind, [] { return sees("but2"); }));
        settle();
        EXPECT_FALSE(sees("but2"));
        EXPECT_EQ(pixel(beside), before);
        if (behind) {
            behind->removeFromParent();
        }
    }
}

TEST_F(DialogTest, ALoneButtonIsCentred) {
    PopUpUI::createPopUpUI("fine", "", "Done.", nullptr)->enqueue();
    frames();
    EXPECT_FALSE(sees("but2"));
    EXPECT_NEAR(centre("but1").x, 480, 1);
    EXPECT_THAT(confirmAll(), ElementsAre("Done."));
}

TEST_F(DialogTest, ClosesUnansweredWhenItsTimeIsUp) {
    PopUpUI* dialog = PopUpUI::createPopUpUI("yes", "no", "Hurry", this, 7);
    dialog->setCloseTime(5);
    dialog->timeOverDelegate += [&](int id) { timedOut.push_back(id); };
    dialog->enqueue();
    pass(4.9f);
    EXPECT_TRUE(sees("but1"));
    pass(0.3f);
    EXPECT_FALSE(sees("but1"));
    EXPECT_THAT(timedOut, ElementsAre(7));
    EXPECT_THAT(answers, ElementsAre());
}

TEST_F(DialogTest, CountsDownToZeroAndStaysOpen) {
    PopUpUI2::createPopUpUIWithTime("go", "Leaving in {0%d}", 10, this)->enqueue();
    pass(2.5f);
    saveScreenshot("count_down");
    EXPECT_EQ(text("neikuang"), "Leaving in 7");
    pass(9);
    EXPECT_EQ(text("neikuang"), "Leaving in 0");
    tap("close");
    EXPECT_THAT(answers, ElementsAre("close"));
}

TEST_F(DialogTest, AScriptShowsTheArenaQueue) {
    EXPECT_EQ(rig::runLua("TopLayer:getInstance():addQueMessage("
                          "VLMessage:new(PopUpUI2:createPopUpArenaForLua(90), nil, 0, 0, 0))"),
              "");
    pass(125.5f);
    EXPECT_EQ(text("neikuang"), "Waiting for 02:05 (usually 01:30)");
    EXPECT_EQ(PopUpUI2::getTime(7200), "120:00");
}

TEST_F(DialogTest, ReportsAClickedLink) {
    auto* dialog =
        PopUpNodeWithLink::createPopUpUI("yes", "no", "<link=Ann|Ann of the North> invites you", this, nullptr);
    dialog->linkDelegate += [&](ui::UIComponent*, std::string link) { answers.push_back(link); };
    dialog->enqueue();
    frames();
    tapAt(node("TextShowParse")->convertToWorldSpace({8, 12}));
    EXPECT_THAT(answers, ElementsAre("ann"));
}

TEST_F(DialogTest, AsksOnceBeforeTheGameIsLeft) {
    TopLayer::getInstance()->addExitGamePopup();
    TopLayer::getInstance()->addExitGamePopup();
    EXPECT_EQ(count("PopUpUI"), 1);
    tap("but2");
    frames(2);
    EXPECT_FALSE(sees("PopUpUI"));
    EXPECT_FALSE(desktop::exitRequested());

    TopLayer::getInstance()->addExitGamePopup();
    tap("but1");
    frames(2);
    EXPECT_TRUE(desktop::exitRequested());
}

// Each wait runs out in its own time from when it was set, wherever it stands in the queue, where the queue once
// started a wait's time only when it came to the front: two questions that the server leaves unanswered kept the
// spinner for twice the time, and the player heard that the server does not answer only then.
TEST_F(DialogTest, OnlyTheFrontWaitIsAnsweredEachRunsOutInItsOwnTimeAndOnlyTheLastComplains) {
    overlay.setNetWaiting(0x7A01, true, this, 0);
    overlay.setNetWaiting(0x7A03, true, this, 2);
    server.refuse(0x7A03, "Too early");
    EXPECT_TRUE(overlay.hasWaits()) << "only the front wait is answered";
    pass(2.1f);
    DataProcess().processAllData(0);  // a wait whose time is up ends after the data pump's pass
    EXPECT_THAT(timedOut, ElementsAre(0x7A03));
    EXPECT_EQ(warning(), "");
    EXPECT_TRUE(overlay.getIsNetWaitting());

    pass(7.7f);
    DataProcess().processAllData(0);
    EXPECT_THAT(timedOut, ElementsAre(0x7A03));
    pass(0.3f);
    DataProcess().processAllData(0);
    EXPECT_THAT(timedOut, ElementsAre(0x7A03, 0x7A01));
    EXPECT_EQ(warning(), (TextId{TextTable::LoadingRes, 16}.text()));
    EXPECT_FALSE(overlay.getIsNetWaitting());
}

// Two waits set together on a silent link: the player is told when the later of their own times is up, as one wait
// would tell him, and once.
TEST_F(DialogTest, TwoWaitsSetTogetherOnASilentLinkEndWhenTheirOwnTimesAreUp) {
    const std::string noAnswer = TextId{TextTable::LoadingRes, 16}.text();
    constexpr float kLineGone = 7.5f;
    const struct {
        float second;
        float toldAfter;
    } cases[] = {{0, 10}, {15, 15}, {4, 10}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.second);
        timedOut.clear();
        pass(kLineGone);
        overlay.setNetWaiting(0x7A01, true, this, 0);
        overlay.setNetWaiting(0x7A03, true, this, each.second);
        pass(each.toldAfter - 0.2f);
        DataProcess().processAllData(0);
        EXPECT_TRUE(overlay.getIsNetWaitting());
        EXPECT_NE(warning(), noAnswer);
        pass(0.3f);
        DataProcess().processAllData(0);
        EXPECT_THAT(timedOut, testing::UnorderedElementsAre(0x7A01, 0x7A03));
        EXPECT_FALSE(overlay.getIsNetWaitting());
        EXPECT_FALSE(overlay.hasWaits());
        EXPECT_EQ(warning(), noAnswer);
    }
}

// A game left running for days: a wait still runs out in its ten seconds, neither sooner nor never.
TEST_F(DialogTest, AWaitRunsOutInItsTimeAfterDaysOfPlay) {
    constexpr float kDay = 24 * 3600;
    for (const char* played : {"three days", "six days"}) {
        SCOPED_TRACE(played);
        timedOut.clear();
        overlay.update(3 * kDay);
        overlay.setNetWaiting(0x7A01, true, this, 0);
        pass(9.5f);
        DataProcess().processAllData(0);
        EXPECT_THAT(timedOut, ElementsAre());
        pass(1.2f);
        DataProcess().processAllData(0);
        EXPECT_THAT(timedOut, ElementsAre(0x7A01));
        EXPECT_EQ(warning(), (TextId{TextTable::LoadingRes, 16}.text()));
    }
}

TEST_F(DialogTest, AWaitThatRunsOutIsToldOnceWhoeverLearnsOfItAndTheNextQuestionsRunOutAnew) {
    const std::string noAnswer = TextId{TextTable::LoadingRes, 16}.text();
    overlay.setNetWaiting(0x7A01, true, this, 0);
    pass(10.1f);
    DataProcess().processAllData(0);
    EXPECT_EQ(warning(), noAnswer);
    // The window that asked learns of it later, and the line keeps its time.
    pass(3);
    warnNoAnswer();
    pass(4.2f);
    EXPECT_EQ(warning(), "");

    overlay.setNetWaiting(0x7A01, true, this, 1);
    pass(1.1f);
    DataProcess().processAllData(0);
    pass(1);
    overlay.setNetWaiting(0x7A03, true, this, 1);
    pass(1.1f);
    DataProcess().processAllData(0);
    pass(5.5f);
    EXPECT_EQ(warning(), noAnswer) << "the second question was told of its own";
}

TEST_F(DialogTest, AFailureIsSilentWithoutTheFlagOrAReason) {
    overlay.setNetWaiting(0x7A01, false, nullptr, 0);
    overlay.setNetWaiting(0x7A03, true, nullptr, 0);
    server.refuse(0x7A01, "Hidden");
    server.reply(0x7A03, {}, 1);
    EXPECT_FALSE(overlay.hasWaits());
    EXPECT_EQ(warning(), "");
}

TEST_F(DialogTest, AWarningReplacesTheLastStaysFiveSecondsAndFades) {
    warn("First");
    pass(4);
    warn("Second");
    pass(6.8f);
    EXPECT_EQ(warning(), "Second");
    pass(0.4f);
    EXPECT_EQ(warning(), "");
}

// Where a window's controls leave no place clear, as a dungeon's cards do, the line of warning and the boss's line
// still show, for their time: a failure that no one sees is one the player never hears of.
TEST_F(DialogTest, AWarningShowsWhereNoPlaceIsClearOfTheWindows) {
    // A control over all the screen, whichever way its layer's y points.
    vl::UICompoment* everywhere = engine::make<vl::UICompoment>(960, 640);
    everywhere->setEnable(true);
    TopLayer::getInstance()->addChild(everywhere);
    frames();
    ASSERT_EQ(whatTheWindowsShow(nullptr).size(), 1u) << "no place is clear";
    warn("The server did not answer.");
    overlay.setBossWarning("The warden wakes", 0xffa000, 2);
    frames(3);
    EXPECT_TRUE(sees("\"The server did not answer.\""));
    EXPECT_TRUE(sees("\"The warden wakes\""));
    pass(7.5f);
    EXPECT_EQ(warning(), "");
    EXPECT_FALSE(sees("\"The warden wakes\""));
    everywhere->removeFromParent();
}

// A notice gives way to what the windows show as little as it can: up or down to the nearest clear place, else sideways
// beside what fills its band, clear of the icons too where it can be, else on them. Where none is clear it goes to the
// nearest place that lies on the fewest words, then the fewest controls, then the fewest icons, and says so.
TEST_F(DialogTest, ANoticeGoesToTheNearestClearPlaceUpDownOrSidewaysElseWhereItLiesOnTheFewest) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Point o = screen.origin;
    const engine::Rect box{o.x + 100, o.y + 300, 200, 40};
    const engine::Rect all = screen;
    const struct {
        const char* kind;
        Kept taken;
        engine::Point to;
        bool clear;
    } cases[] = {
        {"clear where it is", {{{o.x + 400, o.y + 300, 50, 50}}, {}, {}}, {100, 300}, true},
        {"below, the nearer", {{{o.x + 50, o.y + 295, 300, 60}}, {}, {}}, {100, 251}, true},
        {"above, as below is taken too",
         {{{o.x + 50, o.y + 295, 300, 60}, {o.x, o.y + 200, 960, 60}}, {}, {}},
         {100, 359},
         true},
        {"sideways, beside a column", {{{o.x + 50, o.y, 300, screen.size.height}}, {}, {}}, {354, 300}, true},
        {"on the fewest, off the cell", {{all, {o.x + 100, o.y + 310, 200, 40}}, {}, {}}, {100, 266}, false},
        {"off the words onto the controls beside them, rather than on as many",
         {{all, {o.x + 360, o.y, 600, screen.size.height}}, {{o.x + 50, o.y, 300, screen.size.height}}, {}},
         {354, 300},
         false},
        {"where it is, as every place lies on one", {{all}, {}, {}}, {100, 300}, false},
        {"off an icon, as a currency's, to the nearest place clear of it too",
         {{}, {}, {{o.x + 250, o.y + 310, 30, 30}}},
         {100, 266},
         true},
        {"off the cell onto an icon, where every place clear of the cell lies on one",
         {{{o.x + 50, o.y + 295, 300, 60}}, {}, {all}},
         {100, 251},
         true},
        {"off the cell onto the fewest icons, where every place clear of it lies on one",
         {{{o.x + 50, o.y + 295, 300, 60}}, {}, {all, {o.x + 150, o.y + 260, 20, 20}}},
         {100, 359},
         true},
        {"on the fewest, off the icon too", {{all}, {}, {{o.x + 100, o.y + 310, 20, 20}}}, {124, 300}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind);
        const Placement placed = placeClearOf(box, test.taken);
        EXPECT_EQ(placed.box.origin - o, test.to);
        EXPECT_EQ(placed.box.size, box.size);
        EXPECT_EQ(placed.clear, test.clear);
    }
}

// The notices that may wait, a gain's and the overlay's banners, wait unseen where no place is clear, their time
// standing still, and show for their whole time once one is.
TEST_F(DialogTest, TheNoticesThatMayWaitWaitUnseenWhereNoPlaceIsClearAndShowOnceOneIs) {
    const struct {
        const char* shown;
        std::function<void()> show;
        float seconds;
    } cases[] = {
        {"\"Goblin Fang\"", [this] { open(ItemObtain::creat(ItemObtain::kItem, 1, 2, "Goblin Fang", 2, 0)); }, 1.5f},
        {"\"The gate opens at dawn.\"", [this] { overlay.setInfo("The gate opens at dawn."); }, 3},
        {"\"Opens after: 5 minutes\"", [this] { overlay.setXMLWarning("<f size=\"20\">Opens after: 5 minutes</f>"); },
         3},
    };
    // Where the game lays the overlay's warnings, under the HUD's top row.
    overlay.setDrawWarningY(200);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.shown);
        vl::UICompoment* everywhere = engine::make<vl::UICompoment>(960, 640);
        everywhere->setEnable(true);
        TopLayer::getInstance()->addChild(everywhere);
        frames();
        test.show();
        frames(3);
        EXPECT_FALSE(sees(test.shown));
        pass(10);
        EXPECT_FALSE(sees(test.shown)) << "it waits" << overlay.sameWarning("Opens after: 5 minutes");
        everywhere->removeFromParent();
        pass(test.seconds - 0.5f);
        EXPECT_TRUE(sees(test.shown)) << "it shows, for its whole time";
        pass(4);
        EXPECT_FALSE(sees(test.shown)) << "and goes";
    }
}

// A failure is told in red, on the line's dark backing and in the black outline of its letters: pure red sank into
// them, and the line read dark red on dark.
TEST_F(DialogTest, AFailureIsToldInARedThatCanBeReadInItsOutline) {
    warn("There is no such player.");
    frames();
    const auto* line = node<TextShow>("\"There is no such player.\"");
    ASSERT_TRUE(line && line->getLayer());
    const vl::TextLayer& layer = *line->getLayer();
    ASSERT_GT(layer.getBorderWidth(), 0);
    ASSERT_FALSE(layer.getText().getAttributes().empty());
    EXPECT_TRUE(rig::isReadableRedIn(layer.getText().getAttributes().front().color.toARGB() & 0xFFFFFF,
                                     layer.getBorderColor().toARGB() & 0xFFFFFF));
}

// A dungeon's warning of how it opens is the server's markup: the alphabet at 3,000 took 45 MB.
TEST_F(DialogTest, ARichWarningShowsNoLargerThanAChatLine) {
    overlay.setXMLWarning("<f size=\"20\">Opens after:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f></f>");
    EXPECT_EQ(rig::letterSizes(overlay), (std::set<float>{20, 32}));
    EXPECT_TRUE(sees("\"Opens after:ABCDEFGHIJKLMNOPQRSTUVWXYZ\""));
}

TEST_F(DialogTest, BannersOpenBeforeTheyCloseAndLastThreeSeconds) {
    overlay.setXMLWarning("<f size=\"20\">Night falls</f>");
    overlay.closeWarning("");
    frames(3);
    EXPECT_TRUE(sees("\"Night falls\""));
    frames(1);
    EXPECT_FALSE(sees("\"Night falls\""));

    overlay.setInfo("The gates are open");
    overlay.setBossWarning("The warden wakes", 0xffa000, 2);
    pass(1);
    saveScreenshot("banners");
    pass(1.5f);
    EXPECT_FALSE(sees("\"The warden wakes\""));
    EXPECT_TRUE(sees("\"The gates are open\""));
    pass(0.6f);
    EXPECT_FALSE(sees("\"The gates are open\""));
}

}  // namespace
}  // namespace velora
