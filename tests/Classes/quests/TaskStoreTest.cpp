#include <string_view>

#include "Classes/app/MainController.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/records/TaskMessages.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/NetTest.h"
#include "tests/support/game/TaskWire.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WireTask;
using testing::ElementsAre;

TEST(TaskRecords, OptionalFieldsFollowTheWalkTheScreenAndTheKind) {
    const auto list = rig::decode<NetMsgTaskList>(rig::taskList({
        {.kind = 7, .walk = WireTask::walkTo(2, 10, 20, 300), .screen = Wire().u16(1104).u8(1).u8(2).u8(3)},
        {.walk = Wire().u8(1).u32(3).u8(0).str("").u8(0), .screen = Wire().u16(1101), .helpId = 9},
    }));
    TaskData copy;
    copy.copyFrom(&list->tasks.at(0));
    EXPECT_EQ(std::tuple(copy.autoPathing.y, copy.autoPathing.targetTemplateId, copy.bountyGrade),
              std::tuple(20, 300u, 2));
    EXPECT_NE(copy.openUiData, list->tasks[0].openUiData);
    EXPECT_EQ(dynamic_cast<TaskOpenUIData_Dungeon&>(*copy.openUiData).param3, 3);
    const TaskData& second = list->tasks.at(1);
    EXPECT_EQ(std::tuple(second.autoPathing.mapId, second.openUiData, second.helpId), std::tuple(3u, nullptr, 9u));
}

TEST(TaskRecords, TheTwoDetailsOrderTheirDescriptionsOppositely) {
    const Wire item = Wire().u64(5).u16(6).u8(0).str("Sword").u16(1).u8(3).u8(0);
    const Wire reward = Wire().u32(10).u32(20).u32(30).zeros(12).u8(1).add(item).u8(2).add(item).add(item);
    const auto offered = rig::decode<NetMsgAccessTaskDetail>(
        Wire().u32(1).str("Wolves").u16(0).str("offer").str("progress").u8(0).u8(0).add(reward));
    const auto accepted = rig::decode<NetMsgAcceptedTaskDetail>(
        Wire().u32(1).str("Wolves").u8(0).str("progress").u8(0).u8(0).str("offer").add(reward).u8(0).u8(2));
    for (const TaskDetail* detail : {offered->getDetail(), accepted->getDetail()}) {
        EXPECT_EQ(std::tuple(detail->acceptDescription, detail->progressDescription, detail->reward.items.size()),
                  std::tuple("offer", "progress", 1u));
    }
    EXPECT_TRUE(accepted->getDetail()->canGiveUp);
    EXPECT_EQ(rig::bodyOf(NetMsgFinishTask(4)), Wire().u32(4).u64(0).u64(0));
}

/// Notes what each change of the list shows.
struct Tracker : TaskDataUpdateListener {
    void onTaskDataUpdated(const std::vector<TaskData*>& tasks) override {
        ids.clear();
        for (const TaskData* task : tasks) {
            ids.push_back(task->id);
        }
        bountyChanged = rig::player().getTaskData()->getCurTaskChangedData()->getRewardTaskChanged();
    }

    std::vector<uint32_t> ids;
    bool bountyChanged = false;
};

class TaskStoreTest : public rig::NetTest {
protected:
    TaskDataWrap& store = *rig::player().getTaskData();
    Tracker tracker;
};

TEST_F(TaskStoreTest, TheListIsSortedAndSurvivesAFailedReply) {
    server.push(0x271B, rig::taskList({{.id = 1, .kind = 2},
                                       {.id = 2, .accept = 0},
                                       {.id = 3, .sortOrder = 9},
                                       {.id = 4, .sortOrder = 1},
                                       {.id = 5, .accept = 0, .helpId = 7},
                                       {.id = 6, .kind = 8}}));
    EXPECT_THAT(tracker.ids, ElementsAre(6, 5, 4, 3, 2, 1));
    store.reqTaskList();
    server.refuse(0x271B, "Busy");
    EXPECT_EQ(store.getAllTasks().size(), 6u);
    MainController::refreshUserData();  // the tracker outlives its store
}

// Every bag pushed while no task is known asks for the list: while one asking is under way, no other is sent, and once
// it is answered or lost the list is asked again.
TEST_F(TaskStoreTest, TheListIsNotAskedAgainWhileItsAskingIsUnderWay) {
    for (int push = 0; push < 300; ++push) {
        store.reqTaskList();
    }
    server.expect(0x271A);
    EXPECT_EQ(NewSendHandler::heldSendings(), 1u);
    server.expectNothing();
    server.reply(0x271B, rig::taskList({}));
    store.reqTaskList();
    server.expect(0x271A);
    NewSendHandler::cleanAllNetMsg();
    store.reqTaskList();
    server.expect(0x271A);
}

TEST_F(TaskStoreTest, ChangesKeepThePlayedStoriesAndTheWalkFollowsItsTask) {
    const WireTask done{.id = 1, .state = 0, .completeStory = "end"};
    server.push(0x271B, rig::taskList({done, {.id = 2}}));
    EXPECT_EQ(store.getTaskById(1)->getTaskStep(), TaskData::kBeforeCompleteStory);
    store.getTaskById(1)->completeStoryPlayed = 1;

    server.push(0x271C, Wire()
                            .u16(4)
                            .u8(1)
                            .add(done.wire())
                            .u8(2)
                            .u32(2)
                            .u8(1)
                            .u8(2)
                            .u32(99)
                            .u8(1)
                            .u8(0)
                            .add(WireTask{.id = 3, .kind = 7}.wire()));
    EXPECT_THAT(tracker.ids, ElementsAre(1, 3));
    EXPECT_TRUE(tracker.bountyChanged);
    EXPECT_FALSE(store.getCurTaskChangedData()->getRewardTaskChanged());
    EXPECT_EQ(store.getTaskById(1)->getTaskStep(), TaskData::kToHandIn);

    store.setCurAutoRunTask(store.getTaskById(3));  // the hero walks for it
    server.push(0x271B, rig::taskList({{.id = 3, .name = "Renamed"}}));
    EXPECT_EQ(store.getCurAutoRunTask()->name, "Renamed");
    server.push(0x271B, rig::taskList({}));
    EXPECT_EQ(store.getCurAutoRunTask(), nullptr);
}

// Giving a task up dropped its guide as it was sent, and a refusal or a lost reply left the task with no guide.
TEST_F(TaskStoreTest, AGiveUpThatIsRefusedOrLostPutsTheTasksGuideBack) {
    PlayerHelpTrigger& help = *PlayerHelpTrigger::getInstance();
    const auto waits = [&] { return help.getTaskHelpMark(5).waiting.has_value(); };
    for (const std::string_view way : {"refused", "lost", "granted"}) {
        SCOPED_TRACE(std::string(way));
        help.clearPlayerHelp();
        server.push(0x271B, rig::taskList({{.id = 5, .helpId = 7}}));
        help.addTaskHelp(store.getTaskById(5));
        ASSERT_TRUE(waits());

        store.reqGiveUpTaskById(5);
        server.expect(0x2704, Wire().u32(5));
        EXPECT_FALSE(waits());
        if (way == "refused") {
            server.refuse(0x2705, "Not now");
        } else if (way == "lost") {
            rig::leaveUnanswered(rig::Unanswered::agesOut);
        } else {
            server.reply(0x2705, Wire().u32(5));
            rig::leaveUnanswered(rig::Unanswered::agesOut);
        }
        EXPECT_EQ(waits(), way != "granted");
        EXPECT_EQ(help.getTaskHelpMark(5).registered, way != "granted");
        if (way == "lost") {
            // It may have been given up all the same: the list is asked again, and holds what the server did.
            server.expect(0x271A);
            server.reply(0x271B, rig::taskList({}));
            EXPECT_EQ(store.getTaskById(5), nullptr);
        }
        server.expectNothing();
    }
}

// Added tasks were appended with no look for their id: a task sent again showed twice, and a server could fill the
// phone with copies.
TEST_F(TaskStoreTest, AnAddedTaskWithTheIdOfOneKeptReplacesItAndTheListIsCapped) {
    server.push(0x271B, rig::taskList({{.id = 1}, {.id = 2, .name = "Boars"}}));
    server.push(0x271C,
                Wire().u16(2).u8(0).add(WireTask{.id = 2, .name = "Bears"}.wire()).u8(0).add(WireTask{.id = 3}.wire()));
    EXPECT_THAT(tracker.ids, ElementsAre(1, 2, 3));
    EXPECT_EQ(store.getTaskById(2)->name, "Bears");

    const auto added = [](uint32_t first, uint32_t count) {
        Wire body = Wire().u16(count);
        for (uint32_t id = first; id < first + count; ++id) {
            body.u8(0).add(WireTask{.id = id, .name = ""}.wire());
        }
        return body;
    };
    for (uint32_t first = 100; first < 100 + 3 * 600; first += 600) {
        server.push(0x271C, added(first, 600));
    }
    EXPECT_EQ(store.getAllTasks().size(), TaskDataWrap::kMostTasks);
    server.push(0x271C, added(100, 600));  // the same again
    EXPECT_EQ(store.getAllTasks().size(), TaskDataWrap::kMostTasks);
}

// An added task was made the walk's task whatever the hero did: a bounty taken at the board claimed the next walk from
// the map to somebody else, which then ended with nothing done. A task sent again under the id of the one walked for
// goes on being walked for under its new record.
TEST_F(TaskStoreTest, AnAddedTaskIsWalkedForOnlyInThePlaceOfTheRecordItReplaces) {
    const auto add = [this](std::initializer_list<uint32_t> ids) {
        Wire body = Wire().u16(static_cast<uint16_t>(ids.size()));
        for (const uint32_t id : ids) {
            body.u8(0).add(WireTask{.id = id, .kind = 7, .name = "Round " + std::to_string(id)}.wire());
        }
        server.push(0x271C, body);
    };
    server.push(0x271B, rig::taskList({{.id = 1}}));
    add({20});
    EXPECT_EQ(store.getCurAutoRunTask(), nullptr) << "nobody walks for a bounty just taken";

    store.setCurAutoRunTask(store.getTaskById(1));
    add({21, 1});
    ASSERT_NE(store.getCurAutoRunTask(), nullptr);
    EXPECT_EQ(store.getCurAutoRunTask(), store.getTaskById(1));
    EXPECT_EQ(store.getCurAutoRunTask()->name, "Round 1");

    // Removed and added again in one batch, the task is still the one walked for, under its new record.
    server.push(0x271C, Wire().u16(2).u8(2).u32(1).u8(7).u8(0).add(
                            WireTask{.id = 1, .kind = 7, .name = "Round 1, sent anew"}.wire()));
    ASSERT_NE(store.getCurAutoRunTask(), nullptr) << "the walk lost its task";
    EXPECT_EQ(store.getCurAutoRunTask(), store.getTaskById(1));
    EXPECT_EQ(store.getCurAutoRunTask()->name, "Round 1, sent anew");
}

// A count of 65,535 before bytes of 0xFF: the first task's name takes the whole body, and every other task was read
// from nothing and kept, and the tracker laid out a row for each.
TEST_F(TaskStoreTest, AListWhoseCountRunsPastItsBodyKeepsOnlyTheTasksThatBeginInIt) {
    for (const uint16_t type : {NetMsgTaskList::kResponse, NetMsgTaskChanged::kResponse}) {
        Wire body = Wire().u16(0xFFFF);
        while (body.size() < 0xFFFF - 5) {
            body.u8(0xFF);
        }
        server.push(type, body);
        EXPECT_LE(store.getAllTasks().size(), 1u) << std::hex << type;
        EXPECT_LE(tracker.ids.size(), 1u) << std::hex << type;
    }
}

class TaskDetailTest : public rig::GameTest {};

TEST_F(TaskDetailTest, ARefusalAndATimeOutBothGiveNoDetail) {
    struct Dialog : TaskDetailUpdateListener {
        void onUpdateTaskDetail(const std::vector<TaskDetail*>& details) override { counts.push_back(details.size()); }
        std::vector<size_t> counts;
    } dialog;
    TaskDataWrap& store = *rig::player().getTaskData();
    store.setDetailUpdateListener(&dialog);
    server.push(0x271B, rig::taskList({{.id = 1}, {.id = 2, .accept = 0}}));

    store.reqTaskDetailById(99);
    store.reqTaskDetailById(2);
    server.expect(0x2708, Wire().u32(2));
    server.reply(0x2709, Wire().u32(2).str("Wolves").u16(0).str("").str("").zeros(28));
    store.reqTaskDetailById(1);
    server.expect(0x270F, Wire().u32(1));
    server.refuse(0x2710, "Gone");
    EXPECT_EQ(warning(), "Gone");
    store.reqTaskDetailById(1);
    pass(31);
    EXPECT_THAT(dialog.counts, ElementsAre(1, 0, 0));
    store.setDetailUpdateListener(nullptr);
}

TEST_F(TaskStoreTest, OnlyTasksThatMayPopUpAreOfferedNext) {
    server.push(0x271B, rig::taskList({{.id = 1, .state = 0, .popMode = 0},
                                       {.id = 2, .accept = 0, .popMode = 3},
                                       {.id = 3, .accept = 0, .kind = 4, .popMode = 1},
                                       {.id = 4, .accept = 0, .kind = 6, .popMode = 0},
                                       {.id = 5, .kind = 6, .state = 0, .popMode = 3}}));
    EXPECT_EQ(store.getNextCanTakeTask()->id, 4u);
    EXPECT_EQ(store.getNextCompletedTask()->id, 5u);
    store.setCreateNewDetail(true);
    store.setCanPopTaskDetail(false);
    EXPECT_FALSE(store.willPopNextTaskMenu());
    EXPECT_FALSE(store.getCreateNewDetail());
}

}  // namespace
}  // namespace velora
