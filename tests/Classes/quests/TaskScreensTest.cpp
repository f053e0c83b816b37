
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "Classes/app/GameScene.h"
#include "Classes/app/Session.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/tasks/TaskDetailUIHandler.h"
#include "Classes/quests/tasks/TaskFrame.h"
#include "Classes/quests/tasks/TaskMenu_DailyReward.h"
#include "Classes/quests/tasks/TaskMenu_DetialList.h"
#include "Classes/quests/tasks/TaskMenu_MainUIList.h"
#include "Classes/quests/tasks/TaskMenu_MainUIPop.h"
#include "Classes/quests/tasks/TaskPopMenuManager.h"
#include "Classes/units/kinds/Npc.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/text/Label.h"
#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/Relogin.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/TaskWire.h"
#include "tests/support/game/Unanswered.h"
#include "tests/support/game/WorldTest.h"
#include "ui/components/CutShort.h"
#include "ui/components/UEPButton.h"
#include "ui/components/UEPComponents.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WireTask;

/// The detail of an accepted task, which rewards that many items.
Wire detail(uint32_t id, uint8_t state = 1, int items = 0, const std::string& words = "They howl",
            const std::string& name = "Wolves") {
    Wire body = Wire().u32(id).str(name).u8(state).str(words).u8(1).str("Slay them").u8(0).u8(0).str("");
    body.u32(30).u32(100).u32(0).u32(0).u32(0).u32(0).u8(items);
    for (int item = 0; item < items; ++item) {
        body.u64(1001).u16(64).u8(0).str("Potion").u16(1).u8(0).u8(0);
    }
    return body.u8(0).u8(0).u8(1);
}

Wire bounty(uint32_t id, uint8_t accepted = 0, uint8_t state = 1) {
    return detail(id, state).u8(9).u8(2).u8(accepted).u32(5);
}

Wire board(uint16_t completed, uint32_t seconds, const std::vector<Wire>& bounties) {
    Wire body = Wire().u16(completed).u16(5).u16(0).u32(seconds).u32(10).u16(bounties.size());
    for (const Wire& entry : bounties) {
        body.add(entry);
    }
    return body;
}

class TaskScreensTest : public rig::RowListsIn<rig::WorldTest> {
protected:
    void push(uint16_t type, const Wire& body) {
        server.push(type, body);
        pass(0.5f);
    }
    void give(const std::vector<WireTask>& tasks) { push(0x271B, rig::taskList(tasks)); }
    /// The first of two tasks handed in: the reply is the test's to lose.
    void handInTheFirstOfTwo() {
        give({{.id = 1, .state = 0}, {.id = 2, .sortOrder = 2}});
        quests::tasks().reqCompleteTaskById(1);
        server.expectAmongOthers(0x2706);
    }
    /// The server's list after it: the task handed in has gone when the hand-in counted.
    void listAfterTheHandIn(bool counted) {
        counted ? give({{.id = 2, .sortOrder = 2}}) : give({{.id = 1, .state = 0}, {.id = 2, .sortOrder = 2}});
    }
    void answer(uint16_t request, uint16_t response, const Wire& body) {
        server.expectAmongOthers(request);
        server.reply(response, body);
        pass(1);
    }
};

TEST_F(TaskScreensTest, TheTrackerFollowsTheListAndShowsGuidesOnlyItsFirstThreeRows) {
    give({{.id = 1, .sortOrder = 1},
          {.id = 2, .sortOrder = 2, .state = 0},
          {.id = 3, .sortOrder = 3},
          {.id = 4, .sortOrder = 4}});
    TaskFrame* frame = TaskFrame::getInstance();
    EXPECT_EQ(text("rwk[0]/ms2"), "Slay 3 wolves");
    EXPECT_EQ(frame->getTaskState("2"), 0);
    EXPECT_EQ(frame->getTaskAccept("9"), -1);
    EXPECT_NE(frame->getPlayerHelpNode("3"), nullptr);
    EXPECT_EQ(frame->getPlayerHelpNode("4"), nullptr);

    give({{.id = 4}});
    EXPECT_EQ(count("rwk"), 1u);
    give({});
    EXPECT_FALSE(sees("rwk"));
}

// The guide keeps the button that it was given and spotlights it until it is touched, while the server's lists come and
// sort the tasks anew: the button stays its task's, and a touch on it pursues that task.
TEST_F(TaskScreensTest, TheButtonGivenToTheGuideStaysItsTasksWhateverTheRowsShow) {
    const auto tasks = [](std::array<uint8_t, 3> orders) {
        return std::vector<WireTask>{{.id = 1, .sortOrder = orders[0], .name = "Wolves"},
                                     {.id = 2, .sortOrder = orders[1], .name = "Ore for Brandt"},
                                     {.id = 3, .sortOrder = orders[2], .name = "Bones"}};
    };
    give(tasks({1, 2, 3}));
    TaskFrame* frame = TaskFrame::getInstance();
    const engine::Weak<engine::Node> wolves = frame->getPlayerHelpNode("1");
    ASSERT_NE(wolves, nullptr);
    const auto shows = [&](const engine::Node* button) { return ui::Descendants(button->getParent()).getText("ms1"); };
    ASSERT_THAT(shows(wolves), testing::HasSubstr("Wolves"));

    for (const auto& orders : {std::array<uint8_t, 3>{1, 2, 3}, {3, 1, 2}, {2, 3, 1}}) {
        give(tasks(orders));
        ASSERT_NE(wolves, nullptr);
        EXPECT_THAT(shows(wolves), testing::HasSubstr("Wolves")) << int{orders[0]};
        EXPECT_EQ(frame->getPlayerHelpNode("1"), wolves.get()) << int{orders[0]};
        EXPECT_THAT(shows(frame->getPlayerHelpNode("2")), testing::HasSubstr("Ore for Brandt")) << int{orders[0]};
        EXPECT_EQ(wolves->getTag(), orders[0] - 1);
    }
}

// A title a little wider than its room, as that of the main chain's last task, is drawn a little smaller and read
// whole; only one too long to be read even so is cut short. None runs on under its row's go button.
TEST_F(TaskScreensTest, ALongTitleInTheTrackerIsReadWholeShortOfItsGoButtonAndOnlyOneFarTooLongIsCut) {
    give({{.id = 1, .sortOrder = 1, .name = "Wolves"},
          {.id = 2, .sortOrder = 2, .name = "The Road Is Safe"},
          {.id = 3, .kind = 2, .sortOrder = 3, .name = "The Old Mill Road"},
          {.id = 4, .kind = 2, .sortOrder = 4, .name = "The Long Road Through the Whispering Marsh and Beyond"}});
    EXPECT_TRUE(text("rwk[0]/ms1").ends_with("Wolves")) << text("rwk[0]/ms1");
    EXPECT_TRUE(text("rwk[1]/ms1").ends_with("The Road Is Safe")) << text("rwk[1]/ms1");
    EXPECT_TRUE(text("rwk[2]/ms1").ends_with("The Old Mill Road")) << text("rwk[2]/ms1");
    const std::string cut = text("rwk[3]/ms1");
    EXPECT_NE(cut.find("The Long Ro"), std::string::npos) << cut;
    EXPECT_TRUE(cut.ends_with("\u2026")) << cut;
    const float letters = screenBoxOf(*node<ui::UEPLabel>("rwk[0]/ms1")->getLabel()).size.height;
    for (const std::string row : {"rwk[0]", "rwk[1]", "rwk[2]", "rwk[3]"}) {
        const engine::Label* title = node<ui::UEPLabel>(row + "/ms1")->getLabel();
        ASSERT_NE(title, nullptr);
        const engine::Rect box = screenBoxOf(*title);
        EXPECT_LE(box.getMaxX(), screenBoxOf(*node(row + "/hd")).getMinX()) << row;
        // Smaller, but not too small to read.
        EXPECT_GE(box.size.height, letters * 0.75f) << row;
        // Known as cut where it is, so that it is never taken for the whole title.
        EXPECT_EQ(ui::isCutShort(*title), row == "rwk[3]") << row;
    }
}

TEST_F(TaskScreensTest, AFullFrameOfTasksBuildsOnlyTheRowsInViewAndScrollingShowsTheirTasks) {
    std::vector<WireTask> tasks;
    for (size_t size = 2;; size += tasks.back().wire().size()) {
        tasks.push_back(
            {.id = static_cast<uint32_t>(tasks.size() + 1), .name = "T" + std::to_string(tasks.size() + 1)});
        if (size + tasks.back().wire().size() > rig::kLargestBody) {
            tasks.pop_back();
            break;
        }
    }
    ASSERT_GT(tasks.size(), 1000u);
    give(tasks);
    vl::UIScrollView* view = quests::scrollView(*TaskFrame::getInstance()->getSurface(), TaskMenu_MainUIList::kPane);
    const int inView = view->getComponentCount();
    EXPECT_GT(inView, 0);
    EXPECT_LT(inView, 20);

    const float rowHeight = view->getComponentByTag(0)->getContentSize().height;
    const int kept = static_cast<int>(quests::tasks().getAllTasks().size());
    for (const int row : {700, kept - 1, 3}) {
        view->lookAt(0, static_cast<float>(row) * rowHeight, false);
        settle();
        EXPECT_LE(view->getComponentCount(), inView + 1);
        const ui::Descendants shown(view->getComponentByTag(row));
        ASSERT_NE(shown.getUENode("ms1"), nullptr) << row;
        EXPECT_THAT(shown.getText("ms1"), testing::HasSubstr(quests::tasks().getAllTasks().at(row)->name));
        EXPECT_EQ(shown.getUENode("hd")->getTag(), row);
    }
}

// The task window's list took a row for each task of a full list; it builds a screen of them and reuses them.
TEST_F(TaskScreensTest, AFullFrameOfTasksInTheTaskWindowBuildsAScreenOfRowsAndATapFarDownSelectsItsTask) {
    std::vector<WireTask> tasks;
    for (size_t size = 2;; size += tasks.back().wire().size()) {
        const auto id = static_cast<uint32_t>(tasks.size() + 1);
        // Every tenth task is of the kind that the window never lists.
        tasks.push_back(
            {.id = id, .kind = static_cast<uint8_t>(id % 10 == 0 ? 3 : 1), .name = "T" + std::to_string(id)});
        if (size + tasks.back().wire().size() > rig::kLargestBody) {
            tasks.pop_back();
            break;
        }
    }
    ASSERT_GT(tasks.size(), 1000u);
    give(tasks);
    std::vector<const TaskData*> listed;
    for (const TaskData* task : quests::tasks().getAllTasks()) {
        if (task->kind != 3) {
            listed.push_back(task);
        }
    }
    auto* page = open(TaskMenu_DetialList::create());
    answer(0x270F, 0x2710, detail(listed[0]->id));
    const rig::Pane rows = pane(quests::scrollView(*page, "libiao"));
    expectAScreenOfRows(rows);
    const int far = static_cast<int>(listed.size()) - 2;
    for (const int entry : {far, 600, 0, far}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_THAT(row.getText("2"), testing::HasSubstr(listed[entry]->name)) << entry;
        EXPECT_EQ(row.getUEToggleButton("1")->getIsChecked(), entry == 0) << entry << ": only the first is selected";
    }
    tapIn(rows, far, "2");
    EXPECT_EQ(page->getCurSelTask(), listed[far]);
    server.expect(0x270F, Wire().u32(listed[far]->id));
    server.reply(0x2710, detail(listed[far]->id));
    EXPECT_TRUE(ui::Descendants(rows.view->getComponentByTag(far)).getUEToggleButton("1")->getIsChecked());
    const ui::Descendants first = scrollTo(rows, 0);
    EXPECT_FALSE(first.getUEToggleButton("1")->getIsChecked()) << "a reused row takes its own task's check";
    EXPECT_EQ(page->getCurSelTask(), listed[far]);
}

// A task's words come from the server: letters of a size of thousands took megabytes and seconds to draw.
TEST_F(TaskScreensTest, ATasksWordsKeepTheirLettersSmall) {
    give({{.id = 1}});
    open(TaskMenu_DetialList::create());
    desktop::StandIns::instance().startRecording();
    answer(0x270F, 0x2710, detail(1, 1, 0, "<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>"));
    int largest = 0;
    bool drawn = false;
    for (const auto& call : desktop::StandIns::instance().calls("createTextBitmapWithBG")) {
        drawn = drawn || std::get<std::string>(call.arguments[0]) == "Z";
        largest = std::max(largest, std::get<int32_t>(call.arguments[2]));
    }
    EXPECT_TRUE(drawn);
    EXPECT_LE(largest, 32);
}

TEST_F(TaskScreensTest, OutsideTheCityOnlyADungeonTaskOffersTheWayBack) {
    give({{.id = 1, .sortOrder = 1}, {.id = 2, .sortOrder = 2, .screen = Wire().u16(1101)}});
    tap("TaskFrame/hd[0]");
    EXPECT_EQ(warning(), "This task goes on in town.");
    tap("TaskFrame/hd[1]");
    pass(0.5f);
    tap("but1");
    server.expectAmongOthers(0x5004);
}

TEST_F(TaskScreensTest, AWalkMeetsItsNpcOnlyWhenItEndsNearTheTarget) {
    constexpr uint64_t kGuard = rig::entity(EntityId::kNpc, 7);
    spawn<Npc>({.id = kGuard, .tile = {16, 28}, .look = 2001});
    // The hero stands on (15, 28): the first target is six tiles off, the second two.
    give({{.id = 1, .sortOrder = 1, .walk = WireTask::walkTo(1, 21, 28, 2001), .npcAction = 1},
          {.id = 2, .sortOrder = 2, .walk = WireTask::walkTo(1, 17, 30, 2001), .npcAction = 1}});
    TaskDataWrap& tasks = quests::tasks();

    // Each walk waits for its way, under the spinner, which takes the taps until the way comes.
    const auto wayTo = [this](rig::Tile to) {
        server.expectAmongOthers(0x9300);
        server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(to.x).u16(to.y).u8(1).u64(0));
    };
    tap("TaskFrame/hd[0]");
    wayTo({21, 28});
    hero().autoMoveEnd();
    ASSERT_NE(tasks.getCurAutoRunTask(), nullptr);
    EXPECT_EQ(tasks.getCurAutoRunTask()->id, 1u);
    EXPECT_EQ(hero().getAim(), nullptr);

    tap("TaskFrame/hd[1]");
    wayTo({17, 30});
    hero().autoMoveEnd();
    pass(0.5f);
    EXPECT_EQ(tasks.getCurAutoRunTask(), nullptr);
    ASSERT_NE(hero().getAim(), nullptr);
    EXPECT_EQ(hero().getAim()->getUnitId(), kGuard);
    EXPECT_TRUE(sees("NpcMenu"));
}

// The walk to a herb in town leaves the meadow by its portal; in town the hero is a new one, who tells the world of the
// walk's end, and the herb there is gathered all the same.
TEST_F(TaskScreensTest, AWalkToAHerbOnAnotherMapGathersItThere) {
    constexpr uint64_t kHerb = rig::entity(EntityId::kMaterial, 8);
    const auto route = [](rig::Tile from, rig::Tile to, bool ends) {
        return Wire().u16(2).u16(from.x).u16(from.y).u16(to.x).u16(to.y).u8(ends).u64(0);
    };
    give({{.id = 2, .sortOrder = 1, .name = "Kingsleaf", .walk = WireTask::walkTo(1, 40, 29, 6001)}});
    tap("TaskFrame/hd[0]");
    server.expectAmongOthers(0x9300);
    server.reply(0x9301, route({15, 28}, {13, 34}, false));
    ASSERT_TRUE(passUntil([] { return hero().getIsSendChangeMap(); }));
    server.expectAmongOthers(0x9004);

    travel(rig::townMap());
    spawn({.id = kHerb, .tile = {41, 29}, .look = 6001, .name = "Kingsleaf"});
    server.reply(0x9301, route({37, 29}, {40, 29}, true));
    ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; })) << "the hero stands by the herb";
    EXPECT_EQ(server.expectAmongOthers(0x910E).body, Wire().u64(kHerb).u16(3003));
    EXPECT_EQ(hero().getAim()->getUnitId(), kHerb);
    EXPECT_EQ(quests::tasks().getCurAutoRunTask(), nullptr);
}

TEST_F(TaskScreensTest, ARefusedCheckOnlyShowsItsReason) {
    give({{.id = 1}});
    quests::record().setMajorCity(true);
    quests::record().setMapType(kMapTypeUndercity);
    tap("TaskFrame/hd");
    server.expectAmongOthers(0x2735);
    server.refuse(0x2736, "Not here");
    pass(0.5f);
    EXPECT_EQ(warning(), "Not here");
    EXPECT_FALSE(sees("TaskMenu_MainUIPop"));
}

TEST_F(TaskScreensTest, DialogsWaitForWindowsAndAFailedDetailFreesTheQueue) {
    give({{.id = 1, .state = 0}, {.id = 2, .state = 0}});
    auto* window = open(ui::VLFormBase::create());
    for (const uint32_t id : {7, 1, 2, 1}) {
        TaskPopMenuManager::instance()->push(id);
    }
    pass(0.5f);
    EXPECT_EQ(TaskPopMenuManager::instance()->front(), 1u);

    window->removeFromParent();
    frames(2);
    server.expectAmongOthers(0x270F);
    server.refuse(0x2710, "Gone");
    pass(1);
    EXPECT_EQ(TaskPopMenuManager::instance()->getPopedTaskId(), 2u);
    answer(0x270F, 0x2710, detail(2, 0));
    tap("js");
    server.expectAmongOthers(0x2706);
    EXPECT_TRUE(quests::tasks().getCreateNewDetail());
    EXPECT_FALSE(TaskPopMenuManager::instance()->isWaitToPop());
}

TEST_F(TaskScreensTest, ATouchOnAPopUpsBodyStaysWithIt) {
    give({{.id = 1, .state = 0}});
    TaskPopMenuManager::instance()->push(1);
    pass(0.5f);
    answer(0x270F, 0x2710, detail(1, 0));
    ASSERT_TRUE(sees("TaskMenu_MainUIPop"));
    const engine::Point standing = hero().getPosition();
    tapAt(centre("rwmc"));
    pass(1);
    EXPECT_EQ(hero().getPosition(), standing) << "the touch on the pop-up walked the hero";
    EXPECT_TRUE(sees("TaskMenu_MainUIPop"));
}

TEST_F(TaskScreensTest, AnAutomaticTaskWithARefusedStoryIsHandedInUnseen) {
    give({{.id = 1, .state = 0, .completeStory = "../escape"}});
    quests::tasks().getTaskById(1)->flags = 2;
    TaskPopMenuManager::instance()->push(1);
    pass(0.5f);
    server.expectAmongOthers(0x2706);
    EXPECT_FALSE(gameScene().isOpenUI());
    EXPECT_FALSE(TaskPopMenuManager::instance()->getIsPoped());
}

// A hand-in whose reply is lost may have counted all the same: once the server's list shows the task gone, the player
// is told as a granted hand-in tells him, and only then; a list that still holds the task tells nothing, nor does a
// later one.
TEST_F(TaskScreensTest, AHandInLostWithItsReplyIsToldOnceTheListShowsItCounted) {
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted ? "counted" : "not counted");
        handInTheFirstOfTwo();
        rig::leaveUnanswered(rig::Unanswered::agesOut);
        pass(3);
        ASSERT_FALSE(sees("PlayEffectData"));
        listAfterTheHandIn(counted);
        ASSERT_EQ(sees("PlayEffectData"), counted);
        if (counted) {
            EXPECT_EQ(node<PlayEffectData>("PlayEffectData")->getEffectType(), kEffectMissionComplete);
        }
        pass(3);
        give({{.id = 2, .sortOrder = 2}});
        EXPECT_FALSE(sees("PlayEffectData")) << "told again";
        pass(3);
    }
}

// A hand-in lost with a login that ended, the player back at the login and in again (no reconnect), is told at the
// role's next login once its first list shows the task gone, and only then: a list that still holds the task tells
// nothing, nor does a login of another role.
TEST_F(TaskScreensTest, AHandInLostWithItsLoginIsToldAtTheRolesNextLogin) {
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted ? "counted" : "not counted");
        handInTheFirstOfTwo();
        const auto firstList = [&] {
            server.takeRequests();
            listAfterTheHandIn(counted);
        };
        rig::logInAs(*this, 2);
        firstList();
        EXPECT_FALSE(sees("PlayEffectData")) << "told to another role";
        rig::logInAgain(*this, {.heroId = rig::entity(3, 40)});  // the server names the hero anew: the same role
        firstList();
        ASSERT_EQ(sees("PlayEffectData"), counted);
        if (counted) {
            EXPECT_EQ(node<PlayEffectData>("PlayEffectData")->getEffectType(), kEffectMissionComplete);
        }
        pass(3);
        rig::logInAgain(*this);
        firstList();
        EXPECT_FALSE(sees("PlayEffectData")) << "told again";
        pass(3);
    }
}

// A role of the hero's id on another game server is another role: a hand-in lost with the hero's login is told to the
// hero alone, at his next login on his game server, whichever entry of the server list leads there.
TEST_F(TaskScreensTest, AHandInLostWithItsLoginIsToldOnlyToItsRoleOnThatServer) {
    static constexpr rig::WireServer kHeroServer{.zone = 1, .id = 1, .logic = 11};
    static constexpr rig::WireServer kHeroServerMerged{.zone = 3, .id = 5, .logic = 11};
    static constexpr rig::WireServer kOtherServer{.zone = 2, .id = 1, .logic = 21};
    rig::listServers({kHeroServer, kOtherServer, kHeroServerMerged});
    for (const rig::WireServer& back : {kHeroServer, kHeroServerMerged}) {
        SCOPED_TRACE(back.zone);
        rig::logInAgain(*this, {}, {}, [] { rig::chooseServer(kHeroServer); });
        handInTheFirstOfTwo();
        const auto firstListOn = [&](const rig::WireServer& entry) {
            rig::logInAgain(*this, {}, {}, [entry] { rig::chooseServer(entry); });
            server.takeRequests();
            listAfterTheHandIn(true);
        };
        firstListOn(kOtherServer);
        EXPECT_FALSE(sees("PlayEffectData")) << "told to another server's role";
        pass(3);
        firstListOn(back);
        EXPECT_TRUE(sees("PlayEffectData"));
        pass(3);
    }
}

// A login that the server ends itself (the account entered elsewhere) ends the hand-in's wait with it, the login's
// server forgotten as the game goes back to the login: the hand-in is still the role's on that server, told at its
// next login there.
TEST_F(TaskScreensTest, AHandInLostAsTheServerEndsTheLoginIsToldAtTheRolesNextLoginOnItsServer) {
    static constexpr rig::WireServer kHeroServer{.zone = 1, .id = 1, .logic = 11};
    rig::listServers({kHeroServer});
    rig::logInAgain(*this, {}, {}, [] { rig::chooseServer(kHeroServer); });
    handInTheFirstOfTwo();
    server.push(0x1105, Wire());
    ASSERT_TRUE(passUntil([] { return LoginSession::isOpen() && !GameScene::getInstance(); }));
    pass(1);
    faults.take();
    rig::chooseServer(kHeroServer);
    server.connectClient();
    enterWorld();
    server.takeRequests();
    listAfterTheHandIn(true);
    EXPECT_TRUE(sees("PlayEffectData")) << "the hand-in was lost with its login";
}

// A task that the player gives up after its hand-in was lost leaves the list for that: its leaving tells of no task
// done.
TEST_F(TaskScreensTest, ALostHandInIsNotToldForATaskGivenUpAfterIt) {
    handInTheFirstOfTwo();
    rig::leaveUnanswered(rig::Unanswered::agesOut);
    pass(3);
    quests::tasks().reqGiveUpTaskById(1);
    server.expectAmongOthers(0x2704);
    server.reply(0x2705, Wire());
    pass(0.1f);
    give({{.id = 2, .sortOrder = 2}});
    EXPECT_FALSE(sees("PlayEffectData")) << "a task given up was told as done";
}

TEST_F(TaskScreensTest, ThePageReplacesRewardsAndFallsBackToItsFirstRow) {
    give({{.id = 1}, {.id = 2, .kind = 2, .name = "Ore"}, {.id = 3, .kind = 3}});
    auto* page = open(TaskMenu_DetialList::create());
    answer(0x270F, 0x2710, detail(1, 1, 2));
    EXPECT_EQ(count("libiao/2"), 2u);
    EXPECT_FALSE(sees("js"));

    tap("libiao/2[1]");
    answer(0x270F, 0x2710, detail(2, 1, 1));
    EXPECT_EQ(page->getCurSelTask()->id, 2u);
    EXPECT_EQ(count("nk2/ItemShow"), 1u);

    give({{.id = 1}});
    EXPECT_EQ(page->getCurSelTask()->id, 1u);
    EXPECT_EQ(count("libiao/2"), 1u);
}

TEST_F(TaskScreensTest, TheFunctionButtonFollowsTheTaskAndKeepsItsMeaningWhileHidden) {
    struct Case {
        uint8_t accept;
        uint8_t state;
        bool walks;
        bool shown;
        int meaning;
        bool captioned;
    };
    const Case cases[] = {
        {0, 1, false, true, TaskDetailUIHandler::kAccept, true},
        {1, 1, false, false, TaskDetailUIHandler::kAccept, true},
        {1, 0, false, true, TaskDetailUIHandler::kHandIn, true},
        {1, 1, true, true, TaskDetailUIHandler::kGo, true},
        {1, 2, false, true, TaskDetailUIHandler::kGo, false},
    };
    const ui::UEPButton* button = nullptr;
    uint32_t id = 0;
    for (const Case& expected : cases) {
        ++id;
        give({{.id = id,
               .accept = expected.accept,
               .state = expected.state,
               .walk = expected.walks ? WireTask::walkTo(1, 5, 5) : Wire().u8(0)}});
        if (!button) {
            button = open(TaskMenu_DetialList::create())->getUEButton("js");
        }
        if (expected.accept == 0) {
            answer(0x2708, 0x2709, Wire().u32(id).str("Wolves").u16(0).str("").str("").zeros(28));
        } else {
            answer(0x270F, 0x2710, detail(id));
        }
        EXPECT_EQ(button->isVisible(), expected.shown) << id;
        EXPECT_EQ(button->getTag(), expected.meaning) << id;
        EXPECT_EQ(button->getImgTextUp() != nullptr, expected.captioned) << id;
    }
}

TEST_F(TaskScreensTest, TheBoardKeepsTheLimitCountsDownAndDropsSurplusRows) {
    open(TaskMenu_DailyReward::create());
    answer(0x2740, 0x2741, board(4, 4, {bounty(20, 1), bounty(21), bounty(22)}));
    EXPECT_TRUE(sees("fh1"));
    tap("rewn[0]");
    EXPECT_EQ(warning(), "You cannot take another bounty.");

    EXPECT_FALSE(sees("freeRefresh"));
    pass(4);
    tap("freeRefresh");
    answer(0x2749, 0x2750, Wire().str("Sure?"));
    tap("but1");
    answer(0x2742, 0x2741, board(4, 3662, {bounty(23, 1, 0)}));
    EXPECT_EQ(count("rwm"), 1u);
    EXPECT_TRUE(text("sysj1").starts_with("01:01:0"));

    tap("rewn1");
    answer(0x2745, 0x2746, bounty(23, 1, 11));
    EXPECT_TRUE(sees("rwwc"));
    EXPECT_EQ(text("rw1"), "5/5");
    EXPECT_TRUE(sees("freeRefresh1"));
}

// A board's stars and reward cell are its row's own, however often the row is taken for another task.
TEST_F(TaskScreensTest, AFullBoardBuildsAScreenOfRowsAndATapFarDownTakesThatBounty) {
    const auto nameOf = [](int index) { return "B" + std::to_string(10'000 + index); };
    const auto starsOf = [](int index) { return static_cast<uint8_t>(index % 4); };
    const rig::FullFrame bounties = rig::fullFrame(
        16,
        [&](int index) {
            return detail(static_cast<uint32_t>(40'000 + index), 1, 1, "They howl", nameOf(index))
                .u8(2)
                .u8(starsOf(index))
                .u8(0)
                .u32(5);
        },
        0xFFFF);
    ASSERT_GT(bounties.count, 300);
    TaskMenu_DailyReward* window = open(TaskMenu_DailyReward::create());
    answer(0x2740, 0x2741,
           Wire().u16(0).u16(5).u16(0).u32(4).u32(10).u16(static_cast<uint16_t>(bounties.count)).add(bounties.entries));
    const rig::Pane rows = pane(node<vl_uiedit::UEScrollPan>("gdk")->getUIScrollView());
    expectAScreenOfRows(rows);

    const int far = bounties.count - 2;
    for (const int entry : {far, bounties.count / 2, 3, 0, far}) {
        const ui::Descendants row = scrollTo(rows, entry);
        EXPECT_THAT(row.getText("rwm"), testing::EndsWith(nameOf(entry))) << entry;
        int shown = 0;
        for (const auto& star : row.getUENode("stars")->getChildren()) {
            shown += star->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(shown, starsOf(entry) + 1) << entry;
        EXPECT_EQ(row.getUENode("wpk")->getChildrenCount(), 1) << entry << ": one reward cell, not one a fill";
    }
    // Back and forth: a row's stars are reused, not added again each time it is taken for another task.
    for (int turn = 0; turn < 8; ++turn) {
        scrollTo(rows, turn % 2 ? far : turn);
    }
    for (const auto& row : rows.view->getComponents()) {
        EXPECT_LE(ui::Descendants(row.get()).getUENode("stars")->getChildrenCount(), 4) << row->getTag();
    }
    scrollTo(rows, far);
    EXPECT_EQ(window->getPlayerHelpNode(std::to_string(far)),
              ui::Descendants(rows.view->getComponentByTag(far)).getUEButton("rewn"))
        << "the guide finds the button of a row in view";
    tapIn(rows, far, "rewn");
    server.expect(0x2743, Wire().u32(static_cast<uint32_t>(40'000 + far)));
}

/// Whether two boxes share more than an edge's rounding.
bool lieOnEachOther(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect common = a.intersection(b);
    return common.size.width > 2 && common.size.height > 2;
}

/// Whether `box` lies on a part of `control` and leaves the rest of it in view.
bool cutsInPart(const engine::Rect& box, const engine::Rect& control) {
    return lieOnEachOther(box, control) &&
           !(box.containsPoint(control.origin) && box.containsPoint({control.getMaxX(), control.getMaxY()}));
}

engine::Node* skillButton() {
    return MainUI::current()->getRightPad()->getSkillButton(0);
}

/// Moves the node so that its middle lies on that point of the screen.
void centreOn(engine::Node& node, engine::Point point) {
    const engine::Node& parent = *node.getParent();
    node.setPosition(node.getPosition() + parent.convertToNodeSpace(point) -
                     parent.convertToNodeSpace(screenBoxOf(node).center()));
}

/// Where the offer's box stands: clear of all that the screen shows, of its controls only, or holding back those it
/// cuts.
enum class Stands { clear, clearOfTheControls, holdingBack };

struct OfferCase {
    const char* name;
    /// The size of the screen as the box shows.
    engine::Size screen;
    /// Changes the screen before the box shows.
    void (*before)();
    /// Changes the screen once it shows.
    void (*after)(TaskMenu_MainUIPop& offer);
    Stands stands;
    /// Whether it finds its place in the frames after the change, before its next look at the controls a quarter of a
    /// second on: a new size of the screen is its own cue.
    bool atOnce = false;
};

void nothing() {}
void nothingOnceShown(TaskMenu_MainUIPop&) {}

// The skill pad, the aim and the joystick leave no room on the screen of 960 x 640 for a box of the offer's size, on
// the map of these tests, and a wide screen leaves it room.
const OfferCase kOfferCases[] = {
    {"RoomOnTheScreen", {1280, 720}, nothing, nothingOnceShown, Stands::clear},
    {"WordsOverAllTheScreen",
     {1280, 720},
     [] {
         // A line of the HUD across the whole screen, as words that no place leaves.
         engine::Label* line = hud::createCaption("Across the screen", 20);
         MainUI::current()->addChild(line);
         const engine::Rect seen = ui::seenScreen();
         const engine::Rect drawn = screenBoxOf(*line);
         line->setScaleX(line->getScaleX() * seen.size.width * 2 / drawn.size.width);
         line->setScaleY(line->getScaleY() * seen.size.height * 2 / drawn.size.height);
         centreOn(*line, seen.center());
     },
     nothingOnceShown,
     Stands::clearOfTheControls},
    {"AControlOverAllTheScreen",
     {1280, 720},
     [] {
         // The skill's button grown over the whole screen, which the box cannot but cut.
         engine::Node* button = skillButton();
         button->setScale(button->getScale() * 40);
         centreOn(*button, ui::seenScreen().center());
     },
     nothingOnceShown,
     Stands::holdingBack},
    {"NoRoomOnASmallerScreen", {960, 640}, nothing, nothingOnceShown, Stands::holdingBack},
    {"ResizedToASmallerScreen",
     {1280, 720},
     nothing,
     [](TaskMenu_MainUIPop&) { engine::host::surfaceResized(960, 640); },
     Stands::holdingBack,
     true},
    {"ResizedToAWiderScreen",
     {960, 640},
     nothing,
     [](TaskMenu_MainUIPop&) { engine::host::surfaceResized(1280, 720); },
     Stands::clear,
     true},
    {"AControlComeUnderItsCorner",
     {1280, 720},
     nothing,
     [](TaskMenu_MainUIPop& offer) {
         // As a control that the game shows while the box stands.
         const engine::Rect box = screenBoxOf(*offer.getSurface()->getMainRoot());
         centreOn(*skillButton(), {box.getMinX() + 15, box.getMinY() + 15});
     },
     Stands::clear},
};

class TheOffersBox : public TaskScreensTest, public testing::WithParamInterface<OfferCase> {};

// The offer's box stands where it lies on nothing that the screen shows; where no such place is, on none of the
// controls; where not even that is, it holds back the controls that it cuts in part, and gives them back as it closes.
// It looks again after a resize, and when a control comes under it.
TEST_P(TheOffersBox, StandsClearOfWhatTheScreenShowsOrOfTheControlsOrHoldsBackThoseItCuts) {
    const OfferCase& each = GetParam();
    engine::host::surfaceResized(static_cast<int>(each.screen.width), static_cast<int>(each.screen.height));
    give({{.id = 1, .state = 0}});
    ASSERT_TRUE(skillButton() && skillButton()->isVisible());
    each.before();
    const std::vector<HudControl> showing = controlsOfTheHud();
    TaskPopMenuManager::instance()->push(1);
    pass(0.5f);
    answer(0x270F, 0x2710, detail(1, 0));
    auto* offer = dynamic_cast<TaskMenu_MainUIPop*>(gameScene().getGameMenu()->getChildByTag(5));
    ASSERT_NE(offer, nullptr);
    // Once it has grown and looked at the controls, as the player sees it standing.
    pass(0.5f);
    each.after(*offer);
    frames(2);
    if (!each.atOnce) {
        pass(0.5f);
    }

    const engine::Rect box = screenBoxOf(*offer->getSurface()->getMainRoot());
    const engine::Rect screen = ui::seenScreen();
    EXPECT_TRUE(screen.containsPoint(box.origin) && screen.containsPoint({box.getMaxX(), box.getMaxY()}))
        << "the box at " << box.getMinX() << ", " << box.getMinY() << " leaves the screen";
    const Kept shown = whatTheScreenShows(offer);
    const auto liesOn = [&](const std::vector<engine::Rect>& boxes) {
        return std::ranges::any_of(boxes, [&](const engine::Rect& other) { return lieOnEachOther(box, other); });
    };
    const auto cuts = [&](const std::vector<engine::Rect>& boxes) {
        return std::ranges::any_of(boxes, [&](const engine::Rect& other) { return cutsInPart(box, other); });
    };
    // The controls that showed before, hidden now: where they stand now.
    std::vector<engine::Rect> held;
    for (const HudControl& control : showing) {
        if (!control.node->isVisible()) {
            held.push_back(screenBoxOf(boxOfControl(*control.node)));
        }
    }
    switch (each.stands) {
        case Stands::clear:
            EXPECT_FALSE(liesOn(shown.controls) || liesOn(shown.words) || liesOn(shown.icons))
                << "it lies on what the screen shows at " << box.getMinX() << ", " << box.getMinY() << ": controls "
                << liesOn(shown.controls) << " words " << liesOn(shown.words) << " icons " << liesOn(shown.icons);
            EXPECT_TRUE(held.empty()) << "it holds controls back though a place leaves them";
            break;
        case Stands::clearOfTheControls:
            EXPECT_FALSE(liesOn(shown.controls))
                << "it lies on a control at " << box.getMinX() << ", " << box.getMinY();
            EXPECT_TRUE(liesOn(shown.words)) << "the words over all the screen";
            EXPECT_TRUE(held.empty()) << "it holds controls back though a place leaves them";
            break;
        case Stands::holdingBack:
            EXPECT_FALSE(cuts(shown.controls)) << "it cuts a control that shows";
            EXPECT_FALSE(held.empty()) << "it holds back none of the controls that it lies on";
            EXPECT_TRUE(std::ranges::all_of(held, [&](const engine::Rect& control) {
                return cutsInPart(box, control);
            })) << "it holds back a control that it leaves whole";
            break;
    }

    tap("close");
    pass(1);
    ASSERT_FALSE(sees("TaskMenu_MainUIPop"));
    for (const HudControl& control : showing) {
        EXPECT_TRUE(control.node->isVisible()) << "a control held back is given back as the box closes";
    }
}

INSTANTIATE_TEST_SUITE_P(TaskScreensTest, TheOffersBox, testing::ValuesIn(kOfferCases),
                         [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velora
