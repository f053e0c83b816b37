/*
 * Runs guides, the scripted lessons that lead a player through the HUD and its windows, and checks
 * what they show, which touches they take and what they report to the server. The fixture mounts a
 * Lua script under the guide's number, and the guide is started through the player's record or
 * chosen by the trigger; taps, server messages and new screen sizes then act on it while time
 * passes. Results are read from the steps on the guide layer, from globals that a script sets as
 * it gets past its waits, and from the finished reports. A script must be mounted before its guide
 * starts, or the guide ends at once with a failure.
 */
#include <gmock/gmock.h>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/TouchHeroIcon.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskData.h"
#include "Classes/quests/tasks/TaskFrame.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "Classes/story/guide/PlayerHelpScriptExecutor.h"
#include "Classes/story/guide/records/PlayerHelpEvent.h"
#include "Classes/story/guide/records/PlayerHelpScriptData.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "Classes/story/guide/steps/PFBlackScreen.h"
#include "Classes/story/guide/steps/PFShowDialog.h"
#include "Classes/story/guide/steps/PFWCreateUI.h"
#include "Classes/story/guide/steps/PFWShows.h"
#include "Classes/story/guide/steps/PFWaits.h"
#include "Classes/units/MapTouchUnit.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/TaskWire.h"
#include "tests/support/game/WorldTest.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIComponent.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {
namespace {

using rig::Wire;

// Sent by the client when a guide counts as finished, with the guide's number in the first four
// bytes. The type below it goes the other way and asks the client to start one.
constexpr uint16_t kGuideFinished = 0x341A;
constexpr uint16_t kGuideStart = 0x3419;
// Where a guide came from, as setPlayerHelpExecutor() takes it. This does not settle whether the
// player is held: guide 50001 lets him play on with either value, while guide 1 is forced when
// pushed.
constexpr uint8_t kTaskGuide = 1;
constexpr uint8_t kPushedGuide = 2;

// Holds no guide or step itself: the accessors go through the player's record on each call,
// because a guide can end inside a tap, a pass of time or a call that starts it. A null guide is
// the normal sign that it is over.
class GuideTest : public rig::WorldTest {
protected:
    /// A guide whose main function is `body`.
    static void script(uint32_t id, const std::string& body) {
        // The body runs in a coroutine, so a call such as api:wait() can suspend it and a later
        // event resume it at the next line. That is how a global set after a wait tells a test how
        // far the script has come. The api is a global too, set before the coroutine starts.
        rig::mountFiles({{vl::stringFormat("helplua/help{0%d}.lua", id),
                          "api = PlayerHelpScriptExecutorLua:getGameFunInterface()\n"
                          "createCoroutine(api, function()\n" +
                              body + "\nend)"}});
    }
    static UserData& record() { return *MainController::userData; }
    static PlayerHelpExecutor* guide() { return record().getPlayerHelpExecutor(); }
    template <class Step>
    static Step* step(int type) {
        // A step stands on the guide layer under its event type as a tag, so it is found by kind
        // and not by its place in the script. Null also means that no guide runs, which lets tests
        // use this to see that a step has gone.
        return guide() ? guide()->getGuideLayer()->getChildByTag<Step>(type) : nullptr;
    }
    static PlayerHelpTrigger& trigger() { return *PlayerHelpTrigger::getInstance(); }

    /// Starts guide 50001, which lets the player play on, with `body` as its script, and gives its words once they
    /// show: null, with a failure, when they do not.
    const PFShowDialog* wordsOfALessonThatLetsTouchesThrough(const std::string& body) {
        script(50001, body);
        record().setPlayerHelpExecutor(50001, kPushedGuide);
        pass(1);
        EXPECT_FALSE(record().isPlayerHelpMode(UserData::kForcedHelp));
        const PFShowDialog* dialog = step<PFShowDialog>(kHelpShowDialog);
        const bool shown = dialog && dialog->getPanel() && dialog->getPanel()->isVisible();
        // An ASSERT cannot stand in a function that returns a value. The failure is recorded here,
        // and null tells the caller to stop.
        EXPECT_TRUE(shown) << "the words show";
        return shown ? dialog : nullptr;
    }

    /// The lesson that lets the player play on and asks him to touch `item`, a script's expression, with `words`,
    /// through the words: `done` is true once it has been touched.
    const PFShowDialog* wordsAskingForATouch(const std::string& item, const std::string& words) {
        // waitTouch(0) sets up the wait and the yield after it suspends the script, so `done`
        // stays nil until the item is touched. The long wait at the end keeps the guide alive
        // afterwards, so that a test can still look at its words.
        return wordsOfALessonThatLetsTouchesThrough(vl::stringFormat(R"(
            local item = {0%s}
            api:showDialog("{1%s}", -1, 2, "Guide", "", 2)
            item:waitTouch(0)
            coroutine.yield()
            done = true
            api:wait(1000))",
                                                                     item, words));
    }

    /// The tracker's lesson, with its first row listing a task.
    const PFShowDialog* trackersLesson(
        const std::string& words = "The tracker lists your tasks. Touch its arrow to walk there.") {
        // The list goes out before the lesson begins, because the script asks for the tracker's
        // row 0 as its first step and the guide would end without it.
        server.push(0x271B, rig::taskList({rig::WireTask{.id = 5, .sortOrder = 1, .name = "A New Face"}}));
        return wordsAskingForATouch(R"(api:getUI(4, -1):getItem("0", -1))", words);
    }

    /// At three sizes of the screen, the tracker's lesson with `words` runs them at most half the screen wide and
    /// stands them in a box that holds them all and is no wider than they and their margins beside the face.
    void expectTheBoxFitsAndHolds(const std::string& words) {
        // These tags and the margin repeat the numbers that the dialog uses for its face, its text
        // and its layout, and have to change with them.
        constexpr int kHeadTag = 103;
        constexpr int kTextTag = 104;
        constexpr float kMargin = 20;
        const PFShowDialog* dialog = trackersLesson(words);
        ASSERT_TRUE(dialog);
        for (const auto& [width, height] : {std::pair{2400, 1080}, std::pair{800, 480}, std::pair{1280, 720}}) {
            SCOPED_TRACE(vl::stringFormat("{0%d} x {1%d}", width, height));
            engine::host::surfaceResized(width, height);
            frames(2);
            (void)passUntil([&] { return dialog->getState() == PFShowDialog::kComplete; });
            // Read again at each size, after the layout has had its frames and the words are typed
            // out.
            const ui::UIComponent* panel = dialog->getPanel();
            ASSERT_TRUE(panel && panel->isVisible());
            const auto* text = panel->getChildByTag<TextShow>(kTextTag);
            const engine::Node* head = panel->getChildByTag(kHeadTag);
            ASSERT_TRUE(text && head);
            EXPECT_EQ(text->getString(), words);
            const auto lines = static_cast<float>(text->getLineWidth());
            EXPECT_LE(lines, width * 0.5f) << "the words run at most half the screen wide";
            // The face stands on the right, and the words from a little right of the box's left edge up to it.
            const float room = panel->getContentSize().width - head->getContentSize().width - text->getPositionX();
            // Together with the next check this pins the box to its words within one point. In a
            // panel 500 wide with a face of 120 and the text at 10, the room is 500 - 120 - 10 =
            // 370, so the longest line may be at most 370 - 20 = 350 and must be at least 370 - 21
            // = 349.
            EXPECT_LE(lines, room - kMargin) << "the words run out of the side of their box";
            EXPECT_LE(room - lines, kMargin + 1) << "the box is wider than its words";
            const engine::Rect box = screenBoxOf(*panel);
            const engine::Rect typed = screenBoxOf(*text);
            // Screen coordinates grow upwards, so the smaller y is the bottom edge, where words
            // with too many lines would run out.
            EXPECT_GE(typed.getMinY(), box.getMinY()) << "the words run out of the bottom of their box";
            EXPECT_LE(typed.getMaxY(), box.getMaxY());
        }
    }

    /// How much of `part` the box of the words covers, in square points.
    static float covered(const engine::Rect& words, const engine::Rect& part) {
        // Tests compare the result with 0 exactly, so not even a sliver of overlap passes.
        const engine::Rect common = words.intersection(part);
        return common.size.width * common.size.height;
    }

    /// The guides that the server has heard of as finished since the last call.
    std::vector<uint32_t> finishedGuides() {
        std::vector<uint32_t> ids;
        // Taking the requests empties the list, so requests of other types are dropped here as
        // well. A test that wants to see those must look before it calls this.
        for (const rig::ClientFrame& request : server.takeRequests()) {
            if (request.type == kGuideFinished) {
                ids.push_back(static_cast<uint32_t>(request.body.numberAt(0, 4)));
            }
        }
        return ids;
    }
};

TEST_F(GuideTest, AForcedGuideSpotlightsItsButtonFollowsIntoTheWindowAndReports) {
    script(1, R"(
        local item = api:getHeroIcon():getItem("nk2", -1)
        local mask = item:setBlackScreen(0, 0, 0, 0)
        item:waitTouch(0)
        coroutine.yield()
        mask:removeNode()
        local entry = api:getUI(3, -1):getItem("1", -1)
        entry:setBlackScreen(0, 0, 0, 0)
        entry:waitTouch(0)
        coroutine.yield()
        api:closeAllMenu()
        api:apiEnd())");
    record().setPlayerHelpExecutor(1, kPushedGuide);
    ASSERT_TRUE(guide());
    EXPECT_TRUE(record().isPlayerHelpMode(UserData::kForcedHelp));
    EXPECT_EQ(rig::runLua("local guide = MainController.userData:getPlayerHelpExecutor()\n"
                          "return guide:getHelpId(), guide:getForcepHelp()"),
              "1 true");
    pass(1);

    const PFBlackScreen* mask = step<PFBlackScreen>(kHelpBlackScreen);
    ASSERT_TRUE(mask && mask->getImage());
    const engine::Point middle = centre("TouchHeroIcon/nk2");
    // The image counts its rows from the top while points count from the bottom of a screen 640
    // high, so y becomes 640 - y. A value of 0 is the clear window in the shade and 127 is the
    // shade itself.
    EXPECT_EQ(mask->getImage()->getPixel(static_cast<int>(middle.x), 640 - static_cast<int>(middle.y)), 0);
    EXPECT_EQ(mask->getImage()->getPixel(900, 600), 127);
    saveScreenshot("guide-spotlight");
    const uint32_t hole = pixel(middle);
    const uint32_t shade = pixel({880, 560});
    // Losing the graphics context throws away what was uploaded to it, so the shade has to be
    // drawn again from its image. The two pixels taken before must come back the same, one in the
    // window and one in the shade.
    loseContext();
    EXPECT_EQ(pixel(middle), hole);
    EXPECT_EQ(pixel({880, 560}), shade);

    tapAt({600, 300});  // the forced layer takes what misses the button
    pass(0.5f);
    EXPECT_TRUE(step<PFBlackScreen>(kHelpBlackScreen));

    tap("TouchHeroIcon/nk2");
    pass(2);
    // The window's entry has put up a shade of its own by now, so finding a black screen is no
    // failure. The old address is compared and not followed, because its node was removed.
    EXPECT_FALSE(step<PFBlackScreen>(kHelpBlackScreen) == mask);
    tap("MainMenuUI/1");
    pass(1);
    EXPECT_FALSE(guide());
    // A list with a single 1 shows that the guide was reported, and that it was reported once.
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(1));
}

TEST_F(GuideTest, AMissingTargetEndsTheGuideUnreportedUnlessTheScriptAskedForIt) {
    for (const bool asked : {false, true}) {
        // sendFinish() stands before the lookup because the script gets no further than the
        // missing item. What it set is then what decides whether the broken-off guide is reported.
        script(2, vl::stringFormat(R"(
            api:sendFinish({0%s})
            api:getHeroIcon():getItem("nothing", -1)
            api:wait(100))",
                                   asked ? "true" : "false"));
        record().setPlayerHelpExecutor(2, kPushedGuide);
        pass(1);
        EXPECT_FALSE(guide());
        // Both branches name the vector type, as bare braces have no common type in a conditional.
        // The braces around 2 make one element of value 2, not two elements.
        EXPECT_EQ(finishedGuides(), asked ? std::vector<uint32_t>{2} : std::vector<uint32_t>{});
    }
}

TEST_F(GuideTest, ALuaErrorEndsTheGuideNormallyAndAMissingScriptIsShown) {
    script(3, "api:wait(1)\nerror('no such step')");
    record().setPlayerHelpExecutor(3, kPushedGuide);
    pass(1);
    EXPECT_FALSE(guide());
    // An error in the script counts as an ordinary end, so the server is told and need not push
    // the same guide again for want of a report.
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(3));

    record().setPlayerHelpExecutor(4, kPushedGuide);
    EXPECT_FALSE(guide());
    // Looks for the message anywhere in the list, because the Lua error of guide 3 may have been
    // recorded before it.
    EXPECT_THAT(faults.take(), testing::Contains(testing::HasSubstr("helplua/help4.lua not found!")));
}

TEST_F(GuideTest, WaitsCountFramesAndASkippedGuideShowsNothingMore) {
    script(50001, R"(
        api:wait(30)
        waited = true
        api:showPic("helpimg/touch.png", 100, 100, 0.5, 0.5, false)
        api:wait(1000))");
    record().setPlayerHelpExecutor(50001, kTaskGuide);
    EXPECT_TRUE(record().isPlayerHelpMode(UserData::kOptionalHelp));
    EXPECT_FALSE(guide()->getGuideLayer()->isEnable());  // touches go through
    // Five frames short of the wait. A wait counted from the guide's start or from a little later
    // is still running here, so the global must not be set yet.
    frames(25);
    EXPECT_EQ(rig::runLua("return waited"), "nil");
    pass(1);
    EXPECT_EQ(rig::runLua("return waited"), "true");
    EXPECT_TRUE(step<PFWShowPic>(kHelpShowPic));

    // Skipping a guide that the player may ignore counts as finishing it, so the report below is
    // expected even though its script never reached an end.
    record().skipNonForceHelp(50001);
    pass(0.5f);
    EXPECT_FALSE(guide());
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(50001));
}

TEST_F(GuideTest, ADialogTypesItsWordsAndLetsAWaitingScriptGoOnWhenItsTimeIsUp) {
    // Unlike showDialog(), showDialog2() holds the script until the words have had their time, so
    // `talked` is set when the dialog goes and not when it opens.
    script(5, R"(
        api:showDialog2("Hello, traveller", 0, 1, "Guide", "", 1.5)
        talked = true
        api:wait(1000))");
    record().setPlayerHelpExecutor(5, kPushedGuide);
    pass(1);
    const PFShowDialog* dialog = step<PFShowDialog>(kHelpShowDialog);
    ASSERT_TRUE(dialog && dialog->getPanel());
    // After one second the line is typed out, but its 1.5 seconds are not over, so the words still
    // show and the script still waits. Two more seconds bring the total to 3, well past that time.
    EXPECT_EQ(dialog->getState(), PFShowDialog::kComplete);
    EXPECT_TRUE(dialog->getPanel()->isVisible());
    EXPECT_EQ(rig::runLua("return talked"), "nil");
    saveScreenshot("guide-dialog");
    pass(2);
    EXPECT_FALSE(dialog->getPanel()->isVisible());
    EXPECT_EQ(rig::runLua("return talked"), "true");
}

/// Words that ask for a touch of the portrait, with the number of touches made so far in `touched`.
constexpr const char* kAskedTouch = R"(
    local item = api:getHeroIcon():getItem("nk2", -1)
    api:showDialog("Your portrait opens the main menu. Touch it.", -1, 2, "Guide", "", 2)
    item:waitTouch(0)
    coroutine.yield()
    touched = 1
    api:wait(1000))";

TEST_F(GuideTest, WordsThatAskForATouchStayUntilTheTouch) {
    script(1, kAskedTouch);
    record().setPlayerHelpExecutor(1, kPushedGuide);
    pass(1);
    // Held weakly, since the step belongs to the guide's layer and the test must not keep it
    // alive.
    const engine::Weak<PFShowDialog> asking = step<PFShowDialog>(kHelpShowDialog);
    ASSERT_TRUE(asking && asking->getPanel());

    // Long after the voice's time the player has not touched yet, and can still read what to do.
    pass(20);
    EXPECT_TRUE(asking->getPanel()->isVisible());
    // With inner quotes sees() looks for shown text; without them, as with MainMenuUI, it looks
    // for a node by name.
    EXPECT_TRUE(sees("\"Touch it.\""));
    EXPECT_EQ(rig::runLua("return touched"), "nil");
    tap("TouchHeroIcon/nk2");
    pass(0.5f);
    EXPECT_EQ(rig::runLua("return touched"), "1");
    // The words go because of the touch: their own two seconds ran out long ago and did not close
    // them, since the script asked for a touch right after them.
    EXPECT_FALSE(asking->getPanel()->isVisible());
}

TEST_F(GuideTest, WordsThatAskForATouchGoWithATouchMadeBeforeTheirTime) {
    script(1, kAskedTouch);
    record().setPlayerHelpExecutor(1, kPushedGuide);
    pass(1);
    const engine::Weak<PFShowDialog> asking = step<PFShowDialog>(kHelpShowDialog);
    ASSERT_TRUE(asking && asking->getPanel());
    tap("TouchHeroIcon/nk2");
    // Only about 1.2 of the dialog's 2 seconds have passed here, so the time cannot be what closed
    // the words.
    pass(0.2f);
    EXPECT_EQ(rig::runLua("return touched"), "1");
    EXPECT_FALSE(asking->getPanel()->isVisible());
}

TEST_F(GuideTest, WordsThatNoTouchFollowsGoWithTheirTime) {
    script(5, R"(
        api:showDialog("The road east is dangerous.", 0, 1, "Guide", "", 1)
        api:wait(1000))");
    record().setPlayerHelpExecutor(5, kPushedGuide);
    // The time of the words starts a little after the guide does, so a dialog of one second still
    // shows after the first second and is gone after the second.
    pass(1);
    EXPECT_TRUE(sees("\"dangerous\""));
    pass(1);
    EXPECT_FALSE(sees("\"dangerous\""));
}

TEST_F(GuideTest, EventsThatFinishAtOnceLetTheScriptQueueMoreInTheSamePass) {
    // The menu is opened first so that closeAllMenu() has a window to close.
    tap("TouchHeroIcon/nk2");
    pass(2);
    ASSERT_TRUE(sees("MainMenuUI"));
    script(21, R"(
        api:closeAllMenu()
        api:closeAllMenu()
        api:wait(0)
        waited = true
        api:wait(1000))");
    record().setPlayerHelpExecutor(21, kPushedGuide);
    ASSERT_TRUE(guide());
    // One pass: each close resumes the script inside it, whose next events join the queue the pass holds.
    guide()->update(0);
    ASSERT_TRUE(step<PFWait>(kHelpWait));
    EXPECT_EQ(rig::runLua("return waited"), "nil");
    frames(1);  // a wait of no frames ends on its step's first update
    EXPECT_EQ(rig::runLua("return waited"), "true");
    // The window needs time to go away, although the event that closes it was finished at once.
    pass(1);
    EXPECT_FALSE(sees("MainMenuUI"));
}

TEST_F(GuideTest, TheSpeakersFaceSitsOnItsSideAndTheWordsBesideIt) {
    constexpr int kHeadTag = 103;
    constexpr int kTextTag = 104;
    constexpr int kOnTheRight = 2;
    for (const int side : {1, kOnTheRight}) {
        // The script is written again for each side under the same number, which works because the
        // guide before it was ended.
        script(24, vl::stringFormat("api:showDialog('Hello', -1, {0%d}, 'Guide', '', 5)\napi:wait(1000)", side));
        record().setPlayerHelpExecutor(24, kPushedGuide);
        pass(0.5f);
        const PFShowDialog* dialog = step<PFShowDialog>(kHelpShowDialog);
        ASSERT_TRUE(dialog && dialog->getPanel());
        const auto* head = dialog->getPanel()->getChildByTag<engine::Sprite>(kHeadTag);
        const engine::Node* text = dialog->getPanel()->getChildByTag(kTextTag);
        ASSERT_TRUE(head && text);
        // A face with no width would let the left side's check pass without the text having been
        // moved at all.
        ASSERT_GT(head->getContentSize().width, 0);
        const float panelWidth = dialog->getPanel()->getContentSize().width;
        if (side == kOnTheRight) {
            // On the right the face is anchored by its lower right corner to the panel's width and
            // the words start at 10. On the left it is anchored at 0 and the words start where the
            // face ends: with a face 120 wide, at 120.
            EXPECT_EQ(head->getAnchorPoint(), engine::Point(1, 0));
            EXPECT_EQ(head->getPosition().x, panelWidth);
            EXPECT_EQ(text->getPosition().x, 10);
        } else {
            EXPECT_EQ(head->getAnchorPoint(), engine::Point(0, 0));
            EXPECT_EQ(head->getPosition().x, 0);
            EXPECT_EQ(text->getPosition().x, head->getContentSize().width);
        }
        // Ends the guide at once and without a report, so that the next round can start the same
        // number.
        record().setPlayerHelpOver(false);
    }
}

// A plain TEST without the fixture, because the function is static and needs no world.
TEST(GuideTypingTest, CharactersKeepTheirWholeLengthAndNeverPassTheEnd) {
    // Characters of 1, 2, 3 and 4 bytes come first. A three-byte character with only two bytes
    // left counts 2, and a stray continuation byte counts 1, so that typing gets past it.
    const std::pair<std::string, std::vector<size_t>> cases[] = {
        {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {1, 2, 3, 4}},
        {"\xE4\xB8", {2}},
        {"\x80z", {1, 1}},
    };
    for (const auto& [text, lengths] : cases) {
        std::vector<size_t> found;
        // The step of the loop is the length just found, so a length of 0 would hang here and one
        // that is too long would leave characters out of the list.
        for (size_t position = 0; position < text.size(); position += found.back()) {
            found.push_back(PFShowDialog::characterLength(text, position));
        }
        EXPECT_EQ(found, lengths) << text;
    }
}

// An accepted task that carries a guide. The state is the part the trigger treats as a step: the
// same task in a new state may show its guide again.
TaskData task(uint32_t id, uint32_t helpId, uint8_t state) {
    TaskData data;
    data.id = id;
    data.helpId = helpId;
    data.taskAccept = TaskData::kAccepted;
    data.taskState = state;
    return data;
}

TEST_F(GuideTest, TaskGuidesGoFirstOncePerStepAndHoldBackPushedOnes) {
    for (const uint32_t id : {50007, 50012, 50100}) {
        script(id, "api:wait(1)\napi:apiEnd()");
    }
    // The pushed guide arrives first and still runs last, because guides of tasks hold it back.
    server.push(kGuideStart, Wire().u32(50100));
    TaskData seven = task(7, 50007, TaskData::kUnderWay);
    const TaskData twelve = task(12, 50012, TaskData::kUnderWay);
    // Task 12 is added before task 7, yet 50007 is the first to run, so the order is not that of
    // arrival.
    trigger().addTaskHelp(&twelve);
    trigger().addTaskHelp(&seven);
    pass(2);
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(50007));  // task 7 is spent at this step, and holds the rest

    // A new state is a new step, so guide 50007 plays a second time. With its targets met the task
    // then stops holding the others back, and guide 50012 follows in the same two seconds.
    seven.taskState = TaskData::kTargetsMet;
    trigger().addTaskHelp(&seven);
    pass(2);
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(50007, 50012));

    // Task 12 is still under way and would go on holding the pushed guide back after its own guide
    // is spent; taking it out lets 50100 run.
    trigger().removeTaskHelp(12);
    pass(2);
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(50100));
}

TEST_F(GuideTest, AConfirmedSkipEndsTheGuideAndStopsAllGuidesUntilTheNextLogin) {
    script(6, "api:showInfo('skip?', 0, 0, 200, true)\napi:wait(1000)");
    script(7, "api:apiEnd()");
    record().setPlayerHelpExecutor(6, kPushedGuide);
    pass(0.5f);
    PFWShowInfo* info = step<PFWShowInfo>(kHelpShowInfo);
    ASSERT_TRUE(info);
    // The confirmation is handed straight to the step as the action its box would send, so the
    // test does not depend on where the box stands. The guide ends inside that call, and `info` is
    // not used again.
    ui::Action skip("skip_ok");
    ui::ActionEvent confirmed{nullptr, &skip};
    info->messageAction(nullptr, &confirmed);
    EXPECT_FALSE(guide());
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(6));

    // Mounted and ready to run, yet it must not start, since the confirmed skip stops the guides
    // that would follow as well.
    trigger().addLevelUpHelp(7);
    pass(1);
    EXPECT_FALSE(guide());
    EXPECT_THAT(finishedGuides(), testing::IsEmpty());
    // Stands for the next login: clearing the trigger lifts the stop. The guide is added again
    // afterwards, as the test does not count on the earlier request outlasting the clear.
    trigger().clearPlayerHelp();
    trigger().addLevelUpHelp(7);
    pass(1);
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(7));
}

TEST_F(GuideTest, TheSwitchInTheSettingsTurnsGuidesOff) {
    LoginSession::drop(LoginStore::helpTrigger);  // read the settings again
    GlobalConfig::removeConfig("res://system.ini");
    const std::string settings = "[Switch]\nNewPlayerHelper = false\n";
    // The setting is replaced before trigger() is called again, because the trigger reads it when
    // it is made anew and not for each guide.
    GlobalConfig::addConfig("res://system.ini", settings.data(), static_cast<unsigned>(settings.size()));
    script(8, "api:apiEnd()");
    trigger().addLevelUpHelp(8);
    pass(1);
    EXPECT_FALSE(guide());
    EXPECT_THAT(finishedGuides(), testing::IsEmpty());
}

TEST_F(GuideTest, EventsBelongToTheGuideAndGoWithIt) {
    script(9, "api:wait(1000)");
    record().setPlayerHelpExecutor(9, kPushedGuide);
    pass(0.5f);
    // The count covers the events of the whole process, so it shows whether an ended guide leaves
    // some behind.
    EXPECT_GT(PlayerHelpEvent::getEventNum(), 0);
    // False ends the guide without telling the server. Events and factories must be gone as soon
    // as the call returns, as no frame passes before the checks.
    record().setPlayerHelpOver(false);
    EXPECT_EQ(PlayerHelpEvent::getEventNum(), 0);
    EXPECT_EQ(PlayerHelpFactory::getPlayerHelpFactoryNum(), 0);
    EXPECT_THAT(finishedGuides(), testing::IsEmpty());
}

TEST_F(GuideTest, AnOpenWindowIsFoundAtOnceAndThePopUpLiftsTheGuideLayer) {
    tap("TouchHeroIcon/nk2");
    pass(2);
    script(10, "api:getUI(3, -1)\nfound = true\nlocal popUp = api:getPopUp()\nlifted = true\napi:wait(1000)");
    record().setPlayerHelpExecutor(10, kPushedGuide);
    pass(0.5f);
    // Window 3, the main menu, is already open and is found at once. getPopUp() then holds the
    // script because no box is up, so the second global is still nil.
    EXPECT_EQ(rig::runLua("return found, lifted"), "true nil");
    PopUpUI::createPopUpUI("ok", "", "A question", nullptr)->enqueue();
    pass(1);
    EXPECT_EQ(rig::runLua("return lifted"), "true");
    // The guide's layer is raised once the box is found, so that steps pointing at the box can lie
    // over it.
    EXPECT_EQ(guide()->getGuideLayer()->getZOrder(), 9);
}

TEST_F(GuideTest, AFoundWindowSettlesAfterTheNetworkWaitAndALastWindowOfTag5IsWaitedFor) {
    tap("TouchHeroIcon/nk2");
    pass(2);
    // Puts up the wait for a server reply. A window that is found but still waits for its data
    // must not be handed to the script yet.
    TopMessage::getInstance()->setNetWaiting(0x7A01, false, nullptr, 0);
    script(22, "api:getUI(3, -1)\nsettled = true\napi:wait(1000)");
    record().setPlayerHelpExecutor(22, kPushedGuide);
    pass(1);
    EXPECT_EQ(rig::runLua("return settled"), "nil");  // open, but still waiting for the server
    TopMessage::getInstance()->closeNetWaiting();
    pass(0.5f);
    EXPECT_EQ(rig::runLua("return settled"), "true");
    record().setPlayerHelpOver(false);

    // A window under tag 5, the one the script meets when it asks for the last window with
    // getUI(0, -1).
    gameScene().addUIComponent(engine::make<MenuController>(), 0, 5, false);
    settle();
    script(23, "api:getUI(0, -1)\nfollowed = true\napi:wait(1000)");
    record().setPlayerHelpExecutor(23, kPushedGuide);
    pass(1);
    EXPECT_EQ(guide()->getCurrentUIIndex(), 5);
    EXPECT_EQ(rig::runLua("return followed"), "nil");  // it looks for the window that this one opens
    // No further window ever opens here, so the search runs out during this second and the script
    // goes on with what it has.
    pass(1);
    EXPECT_EQ(rig::runLua("return followed"), "true");
}

TEST_F(GuideTest, ItemsAreFoundByListNameAndAnNpcNeedsANumber) {
    /// Answers for its list rows.
    struct Rows : MenuController {
        // Returns itself for whatever name is asked, so the item is found and visible, and the
        // name that arrived can be checked.
        engine::Node* getPlayerHelpNode(const std::string& name) override {
            asked = name;
            return this;
        }
        std::string asked;
    };
    auto* rows = engine::make<Rows>();
    gameScene().addUIComponent(rows, 0, 77, false);
    settle();
    // The prefix "list_" sends the lookup to the window's own rows, and only "3" is passed on. The
    // second line asks for an NPC by a word instead of a number, which ends the guide.
    script(11, R"(
        seen = api:getUI(77, -1):getItem("list_3", -1):isVisible()
        api:getNpc("elder"):getItem("elder", -1)
        api:wait(1000))");
    record().setPlayerHelpExecutor(11, kPushedGuide);
    pass(2);
    EXPECT_EQ(rows->asked, "3");
    EXPECT_EQ(rig::runLua("return seen"), "true");
    EXPECT_FALSE(guide());  // no NPC: the guide ends abnormally, unreported
    EXPECT_THAT(finishedGuides(), testing::IsEmpty());
}

TEST_F(GuideTest, ARemovalBeforeTheStepIsPlayedRemovesNothingAndATouchStepGivesUp) {
    // The picture is queued and its removal is asked for before a frame has played it, so the
    // removal finds no node and the picture appears all the same.
    script(12, R"(
        local pic = api:showPic("helpimg/touch.png", 100, 100, 0.5, 0.5, false)
        pic:removeNode()
        local item = api:getHeroIcon():getItem("nk2", -1)
        item:waitTouch(1)
        coroutine.yield()
        gaveUp = true
        api:wait(1000))");
    record().setPlayerHelpExecutor(12, kPushedGuide);
    pass(0.5f);
    EXPECT_TRUE(step<PFWShowPic>(kHelpShowPic));
    // waitTouch(1) gives up after its second, while the 0 used elsewhere waits without a limit.
    // Half a second in it still waits; after two and a half it has given up with nobody touching
    // the portrait.
    EXPECT_EQ(rig::runLua("return gaveUp"), "nil");
    pass(2);
    EXPECT_EQ(rig::runLua("return gaveUp"), "true");
}

TEST_F(GuideTest, AGlidePlaysItsCountOrForEver) {
    // 3 glides a set number of times; -1 glides on until the guide ends.
    for (const int times : {3, -1}) {
        script(13, vl::stringFormat(R"(
            api:showAnime("uieffect/effect_finger/output/effect.xml", "finger_2", 100, 100, 0.5, 0.5, false,
                          {0%d}, 50, 0, 0.2)
            api:wait(1000))",
                                    times));
        record().setPlayerHelpExecutor(13, kPushedGuide);
        pass(0.5f);
        const PFWShowAnime* anime = step<PFWShowAnime>(kHelpShowAnime);
        ASSERT_TRUE(anime && anime->getAnimation());
        pass(2);
        // Two and a half seconds in, two of the three glides are over, which leaves 3 - 2 = 1. Two
        // seconds later none is left. The endless one keeps -1 as its count throughout, so the
        // count is not run down below zero.
        EXPECT_EQ(anime->getMovesLeft(), times == 3 ? 1 : -1);
        pass(2);
        EXPECT_EQ(anime->getMovesLeft(), times == 3 ? 0 : -1);
        // Compares two truths: an action still runs on the animation exactly when it glides for
        // ever.
        EXPECT_EQ(anime->getAnimation()->numberOfRunningActions() > 0, times == -1);
        record().setPlayerHelpOver(false);
    }
}

TEST_F(GuideTest, AReplaceableGuideGivesWayToANewOneAndIsReported) {
    script(14, "api:setCanCover(true)\napi:wait(1000)");
    script(15, "api:wait(1000)");
    record().setPlayerHelpExecutor(14, kPushedGuide);
    pass(0.5f);
    // Declaring itself replaceable makes the guide known to the trigger by its number; 0 means
    // that no running guide may be replaced.
    EXPECT_EQ(trigger().getCoverHelp(), 14u);
    trigger().addLevelUpHelp(15);
    pass(0.5f);
    ASSERT_TRUE(guide());
    EXPECT_EQ(guide()->getHelpId(), 15u);
    EXPECT_EQ(trigger().getCoverHelp(), 0u);
    // The guide that gave way is reported as finished although its script was still waiting, and
    // the new one is not reported yet.
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(14));
}

TEST_F(GuideTest, RectanglesTruncateTowardZero) {
    PlayerHelpExecutor executor(nullptr, 16, "");
    // Not deleted here: an event belongs to the guide whose api it is made with and goes when that
    // guide goes.
    auto* rect = new PHERect(executor.getApi());
    rect->setUiItemRect({12.9f, -12.9f, 40.5f, 0.4f});
    EXPECT_EQ(rect->getPositionX(), 12);
    // -12.9 becomes -12; rounding down would give -13. The width of 40.5 loses its half, and 0.4
    // becomes 0.
    EXPECT_EQ(rect->getPositionY(), -12);
    EXPECT_EQ(rect->getContentSizeWidth(), 40);
    EXPECT_EQ(rect->getContentSizeHeight(), 0);
}

// A phone's screen that changes its size during the lesson: the shade, the layer that takes the touches and the words
// spread over the whole new screen, and the window in the shade and the picture round the portrait follow it to where
// the HUD puts it; the portrait still opens the menu.
TEST_F(GuideTest, OnANewScreenSizeTheLessonCoversItAllAndPointsWhereThePortraitNowStands) {
    // The script works out the ring's place once, from the portrait's rectangle at the first size:
    // the left edge plus half the width, and the same for the height. It does not run again at a
    // resize, so the step itself has to carry the ring along with the portrait.
    script(1, R"(
        local portrait = api:getHeroIcon():getItem("nk2", -1)
        local rect = portrait:getRect()
        local x = rect:getPositionX() + rect:getContentSizeWidth() / 2
        local y = rect:getPositionY() + rect:getContentSizeHeight() / 2
        local mask = portrait:setBlackScreen(0, 0, 0, 0)
        local ring = api:showPic("ui_edit/res/big_picture/teach/hand.png", x, y, 0.5, 0.5, false)
        api:showDialog("Touch your portrait.", -1, 2, "Guide", "", 4)
        portrait:waitTouch(0)
        coroutine.yield()
        mask:removeNode()
        ring:removeNode()
        api:wait(1000))");
    record().setPlayerHelpExecutor(1, kPushedGuide);
    pass(1);
    // The last size is 960 x 640, the size of the design area, so the tap after the loop is made
    // on a screen that has been changed and changed back.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 480}, std::pair{960, 640}}) {
        SCOPED_TRACE(vl::stringFormat("{0%d} x {1%d}", width, height));
        engine::host::surfaceResized(width, height);
        frames(2);
        const engine::Rect screen = ui::seenScreen();
        const engine::Point portrait = centre("TouchHeroIcon/nk2");
        ASSERT_LT(portrait.x, screen.getMinX() + 120) << "the HUD keeps the portrait by the left edge";

        // A touch at the far edges is the lesson's, where the HUD now stands beyond the design area.
        for (const engine::Point edge : {engine::Point(screen.getMinX() + 2, screen.getMidY()),
                                         engine::Point(screen.getMaxX() - 2, screen.getMidY())}) {
            press(edge);
            // Asked between press and lift, because the router names a touching node only while
            // the finger is down.
            EXPECT_EQ(engine::TouchRouter::instance().getTouchingNode(), guide()->getGuideLayer()) << edge.x;
            lift(edge);
        }

        const PFBlackScreen* mask = step<PFBlackScreen>(kHelpBlackScreen);
        ASSERT_TRUE(mask && mask->getImage());
        const engine::Image& shade = *mask->getImage();
        // Checked with an ASSERT because the pixels read below are addressed by this width.
        ASSERT_EQ(shade.getWidth(), static_cast<int>(screen.size.width));
        // Turns a point on the screen into a pixel of the shade, whose first column is the
        // screen's left edge and whose first row is its top. On a screen from x = -80 the point x
        // = 20 is column 20 - (-80) = 100.
        const auto shadeAt = [&](engine::Point at) {
            return shade.getPixel(static_cast<int>(at.x - screen.getMinX()), static_cast<int>(screen.getMaxY() - at.y));
        };
        EXPECT_EQ(shadeAt(portrait), 0) << "the window in the shade is round the portrait";
        EXPECT_EQ(shadeAt({screen.getMaxX() - 4, screen.getMidY()}), 127) << "the shade reaches the right edge";

        const auto* ring = step<PFWShowPic>(kHelpShowPic);
        ASSERT_TRUE(ring && !ring->getChildren().empty());
        const std::optional<engine::Rect> drawn = ui::drawnBox(*ring->getChildren().front());
        ASSERT_TRUE(drawn);
        EXPECT_NEAR(drawn->getMidX(), portrait.x, 2);
        EXPECT_NEAR(drawn->getMidY(), portrait.y, 2);

        const PFShowDialog* words = step<PFShowDialog>(kHelpShowDialog);
        ASSERT_TRUE(words && words->getPanel());
        const std::optional<engine::Rect> panel = ui::drawnBox(*words->getPanel());
        ASSERT_TRUE(panel);
        // In a forced lesson the words span the whole width of the screen. Lessons that let
        // touches through use a narrower box, which leaves the controls free.
        EXPECT_NEAR(panel->getMinX(), screen.getMinX(), 1);
        EXPECT_NEAR(panel->getMaxX(), screen.getMaxX(), 1);
        EXPECT_NEAR(panel->getMinY(), screen.getMinY(), 1) << "the words stand on the bottom of the new screen";
    }
    tap("TouchHeroIcon/nk2");
    pass(1.5f);
    EXPECT_TRUE(sees("MainMenuUI"));
    EXPECT_FALSE(step<PFBlackScreen>(kHelpBlackScreen));
}

// On a screen much wider than the design area the forced lesson's layer is the whole screen, from its top-left corner:
// a touch by either edge is its own, and its steps still lie over what the player sees.
TEST_F(GuideTest, OnAWideScreenTheForcedLessonsLayerIsTheWholeScreen) {
    engine::host::surfaceResized(2400, 1080);
    frames(2);
    script(1, R"(
        local portrait = api:getHeroIcon():getItem("nk2", -1)
        portrait:setBlackScreen(0, 0, 0, 0)
        portrait:waitTouch(0))");
    record().setPlayerHelpExecutor(1, kPushedGuide);
    pass(1);
    const engine::Rect screen = ui::seenScreen();
    // Guards the rest of the test. Fitted by height to 640, a screen of 2400 x 1080 is about 1422
    // wide, which leaves some 231 points on either side of a design area 960 wide; without that
    // margin the edge touches would prove nothing.
    ASSERT_LT(screen.getMinX(), -100) << "the screen reaches well past the design area's left edge";
    const ui::UIComponent* layer = guide()->getGuideLayer();
    // The layer's own origin is its bottom left corner, so together with its size this fixes the
    // layer to the whole screen.
    const engine::Point bottomLeft = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(bottomLeft.x, screen.getMinX(), 1);
    EXPECT_NEAR(bottomLeft.y, screen.getMinY(), 1);
    EXPECT_NEAR(layer->getContentSize().width, screen.size.width, 1);
    EXPECT_NEAR(layer->getContentSize().height, screen.size.height, 1);
    for (const engine::Point edge : {engine::Point(screen.getMinX() + 2, screen.getMidY()),
                                     engine::Point(screen.getMaxX() - 2, screen.getMidY())}) {
        press(edge);
        EXPECT_EQ(engine::TouchRouter::instance().getTouchingNode(), layer) << edge.x;
        lift(edge);
    }
    const PFBlackScreen* mask = step<PFBlackScreen>(kHelpBlackScreen);
    ASSERT_TRUE(mask && mask->getImage());
    // A step counts from the top left, unlike the layer under it, so its origin is compared with
    // the screen's top. A shift of the layer that its steps did not follow would show here.
    const engine::Point corner = mask->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, screen.getMinX(), 1) << "the shade's step stands over the screen, not beside it";
    EXPECT_NEAR(corner.y, screen.getMaxY(), 1);
    const engine::Point portrait = centre("TouchHeroIcon/nk2");
    EXPECT_EQ(mask->getImage()->getPixel(static_cast<int>(portrait.x - screen.getMinX()),
                                         static_cast<int>(screen.getMaxY() - portrait.y)),
              0)
        << "the window in the shade is round the portrait";
    tap("TouchHeroIcon/nk2");
    pass(1);
    EXPECT_FALSE(step<PFBlackScreen>(kHelpBlackScreen));
}

// The joystick lesson and an animation by a corner follow a new screen size as the HUD does: the lesson's pictures
// stand over the joystick where the HUD now puts it, and the animation keeps its distance to the corner it is near.
TEST_F(GuideTest, OnANewScreenSizeTheJoystickLessonAndAnAnimationStayWhereTheyPoint) {
    // The animation is placed at (900, 600) from the top left of a 960 x 640 screen, so it stands
    // 60 from the right edge and 40 above the bottom, nearest to the bottom right corner.
    script(1, R"(
        api:showMoveTeach(90)
        api:showAnime("uieffect/effect_finger/output/effect.xml", "finger_2", 900, 600, 0.5, 0.5, false, 0, 0, 0, 0)
        api:wait(1000))");
    record().setPlayerHelpExecutor(1, kPushedGuide);
    pass(1);
    const TouchWheel* wheel = hudPart(&MainUI::getTouchWheel);
    const PFWShowMoveTeach* teach = step<PFWShowMoveTeach>(kHelpShowMoveTeach);
    const PFWShowAnime* anime = step<PFWShowAnime>(kHelpShowAnime);
    ASSERT_TRUE(wheel && teach && anime && anime->getAnimation());
    // Measured anew from the corner at each size. The distance to the bottom right has to stay the
    // same, while the position itself changes with the width.
    const auto animationFromBottomRight = [&] {
        const engine::Point at = anime->convertToWorldSpace(anime->getAnimation()->getPosition());
        const engine::Rect screen = ui::seenScreen();
        return engine::Point(screen.getMaxX() - at.x, at.y - screen.getMinY());
    };
    const engine::Point fromBottomRight = animationFromBottomRight();
    // Asks the wheel for its place each time, because the HUD moves it at a resize.
    const auto joystickNow = [&] { return wheel->convertToWorldSpace(wheel->getOriginPoint()); };
    // Each new size moves the joystick from where it stood, so that a lesson left where it was would miss it.
    for (const auto& [width, height] :
         {std::pair{1280, 720}, std::pair{800, 480}, std::pair{2400, 1080}, std::pair{960, 640}, std::pair{800, 600}}) {
        SCOPED_TRACE(vl::stringFormat("{0%d} x {1%d}", width, height));
        const engine::Point stood = joystickNow();
        engine::host::surfaceResized(width, height);
        frames(2);
        const engine::Point joystick = joystickNow();
        // Without a real move a lesson that stayed behind would pass the checks below by standing
        // still.
        ASSERT_GT(joystick.distanceTo(stood), 10) << "the resize moves the joystick";
        ASSERT_FALSE(teach->getChildren().empty());
        // The first child is the base of the drawn joystick, which has to lie on the real one's
        // centre.
        const engine::Point base = teach->convertToWorldSpace(teach->getChildren().front()->getPosition());
        EXPECT_NEAR(base.x, joystick.x, 1);
        EXPECT_NEAR(base.y, joystick.y, 1);
        // The real joystick is hidden while the lesson draws its own. Laying the HUD out anew must
        // not bring it back, or two would show.
        EXPECT_FALSE(wheel->isVisible()) << "the lesson still stands in for the joystick";
        EXPECT_NEAR(animationFromBottomRight().x, fromBottomRight.x, 1);
        EXPECT_NEAR(animationFromBottomRight().y, fromBottomRight.y, 1);
    }
    record().setPlayerHelpOver(false);
}

// A layout that the lesson puts up spreads over the new screen at a resize, as a window's layout does.
TEST_F(GuideTest, OnANewScreenSizeALayoutOfTheLessonSpreadsOverTheNewScreen) {
    script(1, R"(
        api:createUI("shangcheng/ui_shangcheng_kuang.gui.xml", true)
        api:wait(1000))");
    record().setPlayerHelpExecutor(1, kPushedGuide);
    pass(1);
    const PFWCreateUI* made = step<PFWCreateUI>(kHelpCreateUI);
    ASSERT_TRUE(made && !made->getChildren().empty());
    // The layout is the step's first child. The cast also tells apart a layout that was loaded
    // from some other node put in its place.
    const auto* layout = dynamic_cast<const ui::UESurfaceNode*>(made->getChildren().front().get());
    ASSERT_TRUE(layout);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 480}, std::pair{960, 640}}) {
        SCOPED_TRACE(vl::stringFormat("{0%d} x {1%d}", width, height));
        engine::host::surfaceResized(width, height);
        frames(2);
        // Compared without a tolerance: the layout takes its size from the screen directly and not
        // through a scale.
        EXPECT_EQ(layout->getContentSize(), ui::seenScreen().size);
    }
    record().setPlayerHelpOver(false);
}

TEST_F(GuideTest, TheNativeHintLeadsFromThePortraitIntoTheMainMenu) {
    // The last argument supplies a runner written in C++, so no script is mounted for this guide.
    // Its steps go through the same layer and end with the same report as those of a Lua guide.
    record().setPlayerHelpExecutor(2, kPushedGuide, std::make_unique<PlayerHelpScriptExecutorCPP>());
    pass(1);
    EXPECT_TRUE(step<PFBlackScreen>(kHelpBlackScreen));
    EXPECT_TRUE(step<PFWShowPic>(kHelpShowPic));
    tap("TouchHeroIcon/nk2");
    pass(3);
    tap("MainMenuUI/1");
    pass(1);
    EXPECT_FALSE(guide());
    EXPECT_THAT(finishedGuides(), testing::ElementsAre(2));
}

TEST_F(GuideTest, TheJoystickLessonStandsInForTheJoystickAndTheLayerGivesWayToWindows) {
    // The first three calls have nothing to wait for here and must let the script through: the
    // joystick step and `ready` come after them.
    script(17, R"(
        api:waitToAutoRun()
        api:waitToTaskComplete("")
        api:getRightPad()
        api:showMoveTeach(90)
        ready = true
        api:wait(1000))");
    record().setPlayerHelpExecutor(17, kPushedGuide);
    pass(2);
    EXPECT_EQ(rig::runLua("return ready"), "true");
    // 8 is the number of the right pad, the last part of the HUD that the script asked for before
    // the joystick lesson.
    EXPECT_EQ(guide()->getCurrentUIIndex(), 8);
    EXPECT_FALSE(hudPart(&MainUI::getTouchWheel)->isVisible());
    EXPECT_TRUE(step<PFWShowMoveTeach>(kHelpShowMoveTeach));

    tap("TouchHeroIcon/nk2");  // a forced guide's layer lets the player open nothing else
    pass(1);
    EXPECT_FALSE(sees("MainMenuUI"));
    // Added directly, because the forced layer lets no tap through that would open a window. The
    // layer hides while the window is open, so that the player can use and close it, and comes
    // back after.
    gameScene().addUIComponent(engine::make<MenuController>(), 0, 78, false);
    pass(0.5f);
    EXPECT_FALSE(guide()->getGuideLayer()->isVisible());
    gameScene().removeAllUIComponent();
    pass(0.5f);
    EXPECT_TRUE(guide()->getGuideLayer()->isVisible());

    record().setPlayerHelpOver(false);
    // Ending the guide must give the hidden joystick back, also when the lesson is broken off from
    // outside.
    EXPECT_TRUE(hudPart(&MainUI::getTouchWheel)->isVisible());
}

TEST_F(GuideTest, AnNpcIsFoundOnceTheHeroStandsStillAndATouchOnTheMapAnswersForIt) {
    // The NPC stands on the map, so the item the script waits for is a unit and not a button of a
    // window.
    Unit* npc = spawn({.id = rig::entity(0, 1), .tile = {20, 28}, .name = "Tutor"});
    ASSERT_TRUE(npc);
    script(18, R"(
        api:getNpc("2001"):getItem("2001", -1):waitTouch(0)
        coroutine.yield()
        touched = true
        api:wait(1000))");
    record().setPlayerHelpExecutor(18, kPushedGuide);
    pass(2);
    EXPECT_EQ(rig::runLua("return touched"), "nil");
    // The touch goes to the unit through the map, and the guide has to recognise it as the touch
    // on its item.
    tapUnit(npc);
    pass(1);
    EXPECT_EQ(rig::runLua("return touched"), "true");
}

TEST_F(GuideTest, DuringAForcedGuideTheMapTakesATouchOnlyOnAUnitThatShows) {
    Unit* goblin = spawn({.id = rig::entity(1, 5), .tile = {18, 28}, .name = "Goblin"});
    ASSERT_TRUE(goblin);
    script(20, "api:wait(1000)");
    record().setPlayerHelpExecutor(20, kPushedGuide);
    pass(0.5f);
    ASSERT_TRUE(record().isPlayerHelpMode(UserData::kForcedHelp));

    // The unit's touch box is given from its top left corner and relative to the unit, so its
    // middle is half a width to the right and half a height down. A box at (-20, 60) of 40 x 60
    // has its middle at (0, 30).
    const engine::Rect box = goblin->getUnitTouch();
    const engine::Point onGoblin =
        onScreen(goblin->getPosition() + box.origin + engine::Point(box.size.width, -box.size.height) / 2);
    const auto claims = [](engine::Point at) {
        // A touch is made from UI coordinates, which count y from the top, while the points here
        // count it from the bottom.
        auto* touch = engine::make<engine::Touch>(0, engine::Director::instance().convertToUI(at));
        return MapTouchUnit::getInstance()->claims(*touch);
    };
    EXPECT_TRUE(claims(onGoblin));
    goblin->setVisible(false);
    // The goblin still stands there, but a unit the player cannot see must not take his touch from
    // the guide.
    EXPECT_FALSE(claims(onGoblin));
    goblin->setVisible(true);
    // A point 300 above the goblin is bare ground, which the map leaves alone while a forced guide
    // runs.
    EXPECT_FALSE(claims(onGoblin + engine::Point(0, 300)));
}

TEST_F(GuideTest, AScriptMovesAndHidesWhatItFoundAndWaitsForATask) {
    // Task 7 is in the list but not complete, so that waitToTaskComplete("7") really waits.
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 7}}));
    script(19, R"(
        api:createUnableTouchUI()
        local portrait = api:getHeroIcon()
        portrait:getItem("nk2", -1):setItemPosition(300, 200, 0.5, 0.5)
        portrait:setVisible(false)
        api:waitToTaskComplete("7")
        done = true
        api:wait(1000))");
    record().setPlayerHelpExecutor(19, kPushedGuide);
    pass(2);
    const PFWCreateUI* screen = step<PFWCreateUI>(kHelpCreateUI);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isEnable());  // an empty screen takes every touch
    const engine::Node* button = UtilExt::getUESurfaceNode(hudPart(&MainUI::getHeroPortrait))->getUENode("nk2");
    // The button's position is relative to its parent, so it is turned into a point on the screen
    // before it is compared.
    const engine::Point placed = button->getParent()->convertToWorldSpace(button->getPosition());
    EXPECT_NEAR(placed.x, 300, 1);
    // The script counts from the top left, so its y of 200 lies at 640 - 200 = 440 from the
    // bottom.
    EXPECT_NEAR(placed.y, 640 - 200, 1);
    EXPECT_EQ(button->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_FALSE(hudPart(&MainUI::getHeroPortrait)->isVisible());
    EXPECT_EQ(rig::runLua("return done"), "nil");

    // The server sends the same task again with state 0, which is what the script's wait takes as
    // complete.
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 7, .state = 0}}));
    pass(1);
    EXPECT_EQ(rig::runLua("return done"), "true");
}

// A lesson names a task of the tracker: when a list from the server sorts the tasks anew while it waits, its spotlight
// moves to the row of that task, whose touch ends it.
TEST_F(GuideTest, ATaskLessonsSpotlightFollowsItsTaskToAnotherRow) {
    // Task 1 keeps the sort order 2 while task 5 gets the given one: with 3 it stands in the
    // second row, with 1 it moves up to the first.
    const auto tasks = [](uint8_t mainOrder) {
        return rig::taskList({rig::WireTask{.id = 1, .sortOrder = 2, .name = "Ore for Brandt"},
                              rig::WireTask{.id = 5, .sortOrder = mainOrder, .name = "First Steps"}});
    };
    server.push(0x271B, tasks(3));
    // "5" is the number of the task, not of a row. Other lessons ask for the row "0" and so stay
    // with whichever task is on top.
    script(21, R"(
        local task = api:getUI(4, -1):getItem("5", -1)
        local mask = task:setBlackScreen(0, 0, 0, 0)
        task:waitTouch(0)
        coroutine.yield()
        mask:removeNode()
        done = true
        api:wait(1000))");
    record().setPlayerHelpExecutor(21, kPushedGuide);
    pass(1);
    const PFBlackScreen* mask = step<PFBlackScreen>(kHelpBlackScreen);
    ASSERT_TRUE(mask && mask->getImage());
    const auto shade = [&](engine::Point point) {
        // The screen is 640 high here and has its left edge at 0, so a point needs no shift in x,
        // only the turn of its y into a row counted from the top.
        return mask->getImage()->getPixel(static_cast<int>(point.x), 640 - static_cast<int>(point.y));
    };
    const auto middleOf = [](const engine::Node* button) {
        return button->convertToWorldSpace(button->getContentSize().center());
    };
    const engine::Point second = middleOf(TaskFrame::getInstance()->getPlayerHelpNode("5"));
    EXPECT_EQ(shade(second), 0u);

    server.push(0x271B, tasks(1));
    pass(0.5f);
    // Looked up again, since the new list may show the task through another row's button.
    const engine::Node* button = TaskFrame::getInstance()->getPlayerHelpNode("5");
    ASSERT_NE(button, nullptr);
    const engine::Point first = middleOf(button);
    // Makes sure that the row really moved up, or the window and the shade would be checked at the
    // same place.
    ASSERT_GT(first.y, second.y + 10);
    EXPECT_EQ(shade(first), 0u);
    // The old row must be shaded again: the window moves with the task and leaves no second one
    // behind.
    EXPECT_EQ(shade(second), 127u);

    tapAt(first);
    pass(1);
    EXPECT_EQ(rig::runLua("return done"), "true");
}

// The tracker's lesson lets the player play on while its words show, and asks him to touch the tracker's arrow, which
// stays within reach. A tap on the words themselves is the box's own: it walks the hero nowhere and aims at nobody
// under them.
TEST_F(GuideTest, ATapOnTheWordsOfALessonThatLetsTouchesThroughStaysWithTheWords) {
    // The list has to be there before the script asks for row 0 of the tracker.
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 5, .sortOrder = 1, .name = "A New Face"}}));
    const PFShowDialog* dialog = wordsOfALessonThatLetsTouchesThrough(R"(
        local task = api:getUI(4, -1):getItem("0", -1)
        local mask = task:setBlackScreen(0, 0, 8, 8)
        api:showDialog("The tracker lists your tasks. Touch its arrow to walk there.", -1, 2, "Guide", "", 2)
        task:waitTouch(0)
        coroutine.yield()
        mask:removeNode()
        done = true
        api:wait(1000))");
    ASSERT_TRUE(dialog);
    const ui::UIComponent* panel = dialog->getPanel();
    const engine::Point one = panel->convertToWorldSpace({0, 0});
    const engine::Point other =
        panel->convertToWorldSpace(engine::Point(panel->getContentSize().width, panel->getContentSize().height));
    // Built from two opposite corners with min and abs, so it comes out right whichever way the
    // panel's own axes run.
    const engine::Rect box(std::min(one.x, other.x), std::min(one.y, other.y), std::abs(other.x - one.x),
                           std::abs(other.y - one.y));
    ASSERT_GT(box.size.height, 100);
    // Someone stands on the ground under the words, where the box's middle lies.
    const engine::Point words(box.getMidX(), box.getMidY());
    Unit* farmer = spawn({.id = rig::entity(0, 3), .tile = {20, 28}, .name = "Farmer"});
    ASSERT_TRUE(farmer);
    // The farmer is put right under the middle of the words, so a tap that fell through the box
    // would aim at him as well as walk the hero.
    farmer->setPosition(farmer->getParent()->convertToNodeSpace(words));
    pass(0.2f);
    // The middle of the box and two points 20 in from opposite corners, so that a box catching
    // touches only around its text would fail.
    for (const engine::Point at : {words, engine::Point(box.getMinX() + 20, box.getMinY() + 20),
                                   engine::Point(box.getMaxX() - 20, box.getMaxY() - 20)}) {
        SCOPED_TRACE(vl::stringFormat("({0%d}, {1%d})", static_cast<int>(at.x), static_cast<int>(at.y)));
        tapAt(at);
        pass(0.5f);
        EXPECT_FALSE(hero().isMoving()) << "the tap walked the hero";
        EXPECT_EQ(hero().getAim(), nullptr) << "the tap aimed at the one under the words";
        EXPECT_TRUE(dialog->getPanel()->isVisible());
    }
    EXPECT_EQ(rig::runLua("return done"), "nil");
    // Above the words the ground still takes a tap, and what the words ask for is still there to be touched.
    tapAt(engine::Point(box.getMidX(), box.getMaxY() + 60));
    pass(0.2f);
    // A short pass, so that the hero is seen while he is still on his way. This also shows that
    // the earlier taps did not fail to move him because the guide held him in place.
    EXPECT_TRUE(hero().isMoving()) << "the ground above the words should take the tap";
    tap("TaskFrame/hd[0]");
    pass(1);
    EXPECT_EQ(rig::runLua("return done"), "true");
    EXPECT_FALSE(dialog->getPanel()->isVisible());
}

// The box of the words hides the world under it: a townsperson and his name standing there leave no trace through it,
// from its middle out to its rounded corners, at the sizes a player plays at.
TEST_F(GuideTest, TheBoxOfTheWordsHidesTheNameAndFigureUnderIt) {
    const PFShowDialog* dialog = trackersLesson();
    ASSERT_TRUE(dialog);
    Unit* farmer = spawn({.id = rig::entity(0, 3), .tile = {20, 28}, .name = "Farmer Tobin"});
    ASSERT_TRUE(farmer);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(vl::stringFormat("{0%d} x {1%d}", width, height));
        // The window itself is resized, because this test compares pixels of screenshots and not
        // positions of nodes.
        resizeWindow(width, height);
        frames(2);
        (void)passUntil([&] { return dialog->getState() == PFShowDialog::kComplete; });
        const ui::UIComponent* panel = dialog->getPanel();
        ASSERT_TRUE(panel && panel->isVisible());
        const engine::Rect box = screenBoxOf(*panel);
        farmer->setVisible(true);
        farmer->setPosition(farmer->getParent()->convertToNodeSpace({box.getMidX(), box.getMidY()}));
        pass(0.1f);
        // No time passes between the two screenshots, so nothing but the farmer's visibility can
        // make their pixels differ.
        const desktop::Screenshot withTheFarmer = screenshot();
        farmer->setVisible(false);
        const desktop::Screenshot without = screenshot();
        // Inside the rounded corners of its frame, every pixel of the box is its own.
        constexpr float kCorner = 16;
        // Screenshots count rows from the top, so the box's upper left corner comes from its
        // greatest y and its lower right from its smallest.
        const engine::Point top = engine::Director::instance().convertToUI({box.getMinX(), box.getMaxY()});
        const engine::Point bottom = engine::Director::instance().convertToUI({box.getMaxX(), box.getMinY()});
        int through = 0;
        int looked = 0;
        for (int y = static_cast<int>(top.y + kCorner); y < static_cast<int>(bottom.y - kCorner); ++y) {
            for (int x = static_cast<int>(top.x + kCorner); x < static_cast<int>(bottom.x - kCorner); ++x) {
                ++looked;
                // Any difference counts, however faint: a box that is only nearly opaque would let
                // the name shimmer through.
                through += withTheFarmer.at(x, y) != without.at(x, y) ? 1 : 0;
            }
        }
        // A box that came out too small would leave the loops with nothing to compare and a count
        // of 0, which would look like success.
        ASSERT_GT(looked, 10000);
        EXPECT_EQ(through, 0) << "what stands under the box shows through it";
    }
}

// Words that let the player play on and ask him to touch what they cover, as the attack button once they are laid over
// it, leave it within his reach: the box gives way to what it asks for, and takes the taps beside it.
TEST_F(GuideTest, WhatTheWordsOfALessonThatLetsTouchesThroughAskForStaysWithinReachUnderThem) {
    const PFShowDialog* dialog = wordsAskingForATouch(R"(api:getUI(8, -1):getItem("ok", -1))",
                                                      "The attack button strikes your target. Touch it.");
    ASSERT_TRUE(dialog);
    const RightPad* pad = hudPart(&MainUI::getRightPad);
    engine::Node* attack = pad ? pad->getPlayerHelpNode("ok") : nullptr;
    ASSERT_NE(attack, nullptr);
    const engine::Rect button = screenBoxOf(*attack);
    ui::UIComponent* panel = dialog->getPanel();
    const engine::Rect before = screenBoxOf(*panel);
    // Moves the panel by the distance between the two middles, worked out on the screen and turned
    // back into its parent's space. With the panel at (300, 100), its middle at (480, 150) and the
    // button's at (880, 80), the shift is (400, -70) and the panel lands at (700, 30).
    const engine::Point at = panel->getParent()->convertToWorldSpace(panel->getPosition());
    panel->setPosition(panel->getParent()->convertToNodeSpace(at + button.center() - before.center()));
    // Measured again, since the box moved; the ASSERTs below make sure that one point lies on
    // words and button and the other on the words alone.
    const engine::Rect words = screenBoxOf(*panel);
    ASSERT_TRUE(words.containsPoint(button.center())) << "the words cover the attack button";
    const engine::Point beside(words.getMinX() + 20, words.getMidY());
    ASSERT_FALSE(button.containsPoint(beside));
    tapAt(beside);
    pass(0.5f);
    // A tap on the words beside the button must neither finish the lesson nor reach the ground.
    EXPECT_EQ(rig::runLua("return done"), "nil");
    EXPECT_FALSE(hero().isMoving()) << "a tap on the words beside the button walked the hero";
    tapAt(button.center());
    pass(1);
    // The same box lets this tap through, because the touched point belongs to the item that the
    // script waits for.
    EXPECT_EQ(rig::runLua("return done"), "true") << "the attack button under the words took no touch";
    EXPECT_FALSE(dialog->getPanel()->isVisible());
}

// A lesson that lets the player play on leaves him the joystick and the chat bar while it speaks, in view and within
// reach: its words stand beside the one and on the other, the joystick walks the hero and the chat button opens the
// chat, while a tap on the words still walks him nowhere.
TEST_F(GuideTest, TheWordsOfALessonThatLetsTouchesThroughLeaveTheJoystickAndTheChatBarInViewAndInReach) {
    const PFShowDialog* dialog = trackersLesson();
    ASSERT_TRUE(dialog);
    // The places of the words and the controls are taken once, as the screen keeps its size in
    // this test.
    const engine::Rect words = screenBoxOf(*dialog->getPanel());
    const engine::Point origin = TouchWheel::getInstance()->getOriginPoint();
    const engine::Point chat = desktop::probe::centreOf(TouchChat::getInstance()->getChatButton());
    const engine::Rect ring = screenBoxOf(*TouchWheel::getInstance()->getPlayerHelpNode(""));
    const engine::Rect bar = screenBoxOf(*TouchChat::getInstance());
    // Overlap is measured as an area and must be nothing at all, because the box draws over what
    // it covers.
    EXPECT_EQ(covered(words, ring), 0) << "the words cover the joystick";
    EXPECT_EQ(covered(words, bar), 0) << "the words cover the chat bar";
    EXPECT_EQ(covered(words, screenBoxOf(*TouchChat::getInstance()->getChatButton())), 0)
        << "the words cover the top of the chat button, which stands out of the bar";

    const engine::Point start = hero().getPosition();
    press(origin);
    // Drags from the joystick's centre 200 to the right. The hero needs to gain more than 40 in
    // 0.3 seconds, which shows walking and not a slight shift.
    moveTo(origin + engine::Point(200, 0));
    pass(0.3f);
    EXPECT_GT(hero().getPositionX(), start.x + 40) << "the joystick under the words walked the hero nowhere";
    // Lifted where the finger has got to, and followed by a pass, so that the hero stands still
    // before the words are tapped.
    lift(origin + engine::Point(200, 0));
    pass(0.5f);
    EXPECT_FALSE(hero().isMoving());

    tapAt(engine::Point(words.getMidX(), words.getMidY()));
    pass(0.5f);
    EXPECT_FALSE(hero().isMoving()) << "a tap on the words beside the joystick walked the hero";

    tapAt(chat);
    settle();
    EXPECT_TRUE(sees("ChildMenuUI")) << "the chat button under the words opened no chat";
    // Neither the joystick, the words nor the chat button is the tracker's arrow, so the script
    // must still be waiting.
    EXPECT_EQ(rig::runLua("return done"), "nil") << "the lesson's own touch is still to make";
}

// Nor do the words hide the buttons that the player fights with while they speak, at any size of screen: the attack
// button and the skills shown beside it stay in view, and the attack button takes a tap.
TEST_F(GuideTest, TheWordsOfALessonThatLetsTouchesThroughLeaveTheAttackButtonAndTheSkillsInViewAndInReach) {
    const PFShowDialog* dialog = trackersLesson();
    ASSERT_TRUE(dialog);
    const RightPad* pad = hudPart(&MainUI::getRightPad);
    ASSERT_NE(pad, nullptr);
    for (const auto& [width, height] : {std::pair{960, 640}, std::pair{800, 480}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(vl::stringFormat("{0%d} x {1%d}", width, height));
        engine::host::surfaceResized(width, height);
        frames(2);
        ASSERT_TRUE(dialog->getPanel() && dialog->getPanel()->isVisible());
        const engine::Rect words = screenBoxOf(*dialog->getPanel());
        int skills = 0;
        for (int index = 0; index < RightPad::kSlotCount; ++index) {
            // A slot that shows no skill gives null and is passed over, so the skills are counted
            // as they are checked.
            if (const engine::Node* skill = pad->getPlayerHelpNode(std::to_string(index))) {
                ++skills;
                EXPECT_EQ(covered(words, screenBoxOf(*skill)), 0) << "the words cover skill " << index;
            }
        }
        // Guards the loop: with no skill found it would have checked nothing and still passed.
        EXPECT_GT(skills, 0) << "skills show beside the attack button";
        const engine::Node* attack = pad->getPlayerHelpNode("ok");
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(covered(words, screenBoxOf(*attack)), 0) << "the words cover the attack button";
        // Keeping clear of the buttons must not be bought by squeezing the words into a sliver:
        // the box stays wider than a third of the layer.
        EXPECT_GT(words.size.width, screenBoxOf(*guide()->getGuideLayer()).size.width / 3);
    }
    // The loop leaves the screen at 2400 x 1080, so the button's middle is asked for again at that
    // size.
    tapAt(desktop::probe::centreOf(pad->getPlayerHelpNode("ok")));
    pass(0.5f);
    EXPECT_TRUE(dialog->getPanel()->isVisible()) << "the tap on the attack button was the words'";
}

// The words fill the room that the speaker's face leaves in their box, and the box holds them all, also where it stands
// narrow between the joystick and the attack button: a wide screen shows no empty half of a box, a small one no words
// below its edge.
TEST_F(GuideTest, TheWordsRunHalfTheScreenWideInABoxThatFitsThemAndHoldsThemAll) {
    // Long enough to need several lines, so the limit of half the screen and the height of the box
    // are both put to the test.
    expectTheBoxFitsAndHolds(
        "Follow the road east past the old mill, cross the bridge by the ford, and speak with the "
        "captain at the gate, who will tell you where the goblins were last seen in the meadow.");
}

TEST_F(GuideTest, AFewWordsStandInABoxAsNarrowAsThey) {
    // Short enough to fit one line, so here the box has to shrink to its words instead of keeping
    // the width it has room for.
    expectTheBoxFitsAndHolds("Touch its arrow.");
}

TEST_F(GuideTest, AScriptAsksAtOnceAboutWindowsAndTasks) {
    server.push(0x271B, rig::taskList({rig::WireTask{.id = 7}}));
    tap("TouchHeroIcon/nk2");
    pass(2);
    // The answers are joined before the script's first wait, and the check follows the start with
    // no pass of time, so these calls must answer directly and not suspend the script.
    script(20, R"(
        answers = table.concat({api:getCurrentUIId(), tostring(api:checkUIOpen(3)), tostring(api:checkUIOpen(4)),
                                api:getTaskAccept("7"), api:getTaskState("7"), api:getTaskState("8")}, " ")
        api:wait(1000))");
    record().setPlayerHelpExecutor(20, kPushedGuide);
    // In order: window 3 is the current one, 3 is open, 4 is not, task 7 is accepted and in state
    // 1, and -1 stands for task 8, which the list does not hold.
    EXPECT_EQ(rig::runLua("return answers"), "3 true false 1 1 -1");
}

}  // namespace
}  // namespace velora
