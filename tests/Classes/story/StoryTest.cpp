/*
 * Plays short Lua stories in a running test world and checks what they do to the scene, the hero,
 * the player's record and the requests that reach the server. The fixture writes a script into the
 * package and hands its path to the player's record; frames then pass so that the queued story
 * events run, and the result is read from nodes on the story layer, from Lua globals or from the
 * server's side. Several tests hold the story open with a long wait and call its ScriptAPI from
 * C++, because the story has to exist while they queue events by hand and look at them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Classes/app/MainController.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/SNStoryManager.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/nodes/SFBattle.h"
#include "Classes/story/nodes/SFBlackScreen.h"
#include "Classes/story/nodes/SFDialog.h"
#include "Classes/story/records/StoryEvents.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/SSkill.h"
#include "Classes/story/script/ScriptAPI.h"
#include "Classes/story/script/ScriptExecutor.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/units/single/SingleMonster.h"
#include "platform/engine/base/FailureReport.h"
#include "platform/engine/text/Label.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/WorldTest.h"
#include "ui/controls/UIButtonControl.h"

namespace velora {
namespace {

// Type of the request with which the client reports that a story has ended. The server's own order
// to end one is another message, 0x9024.
constexpr uint16_t kStoryOver = 0x9022;

// Looks the story up through the player's record on each call instead of keeping a pointer,
// because a story can end during any pass of time. A pointer taken before a pass should not be
// relied on after it.
class StoryTest : public rig::WorldTest {
protected:
    static UserData& record() { return *MainController::userData; }
    static StoryExecutor* story() { return record().getStoryExecutor(); }

    /// Starts a story whose main function is `body`, in the present scene.
    void play(const std::string& body) {
        package.write("luascript/test.lua",
                      "api = ScriptExecutorLua:getGameFunInterface()\n"
                      "createCoroutine1(api, function()\n" +
                          body + "\nend)\n");
        // The executor receives a path and not the text, so the file must already be in the
        // package here.
        record().setStoryExecutor("res://luascript/test.lua", false, 0, &gameScene(), nullptr, false);
        // A failed ASSERT leaves play() but not the test that called it, so a test carries on
        // after this line even when no story began.
        ASSERT_NE(story(), nullptr);
    }
    // Results come back as text: a count of one is "1", a boolean is "true" and a global that is
    // not set yet is "nil".
    static std::string lua(const std::string& code) { return rig::runLua(code); }
    static ui::UIComponent* layer() { return story() ? story()->getStoryLayer() : nullptr; }
    template <class Node>
    static Node* node(int tag) {
        // Null stands for no story as well as for no such node, so a test can poll this before a
        // step appears and after it has gone.
        return layer() ? layer()->getChildByTag<Node>(tag) : nullptr;
    }
};

TEST_F(StoryTest, ADialogStoryHidesTheHudTypesAdvancesOnTouchAndEndsWithOneStoryOver) {
    play(R"(
        api:movieModeShow()
        api:dialog("Elda", "Hello there", true, 7, 0, false)
        api:dialog("<name>", "Who<br>are you?", true, 0, 0, true)
        api:movieModeExit()
        api:storyOver()
        api:apiEnd()
    )");
    frames(15);
    EXPECT_FALSE(gameScene().getMainUI()->isVisible());
    ASSERT_TRUE(passUntil([] { return node<SFDialog>(StoryExecutor::kDialogTag) != nullptr; }, 2));
    SFDialog* dialog = node<SFDialog>(StoryExecutor::kDialogTag);
    // What a tap does depends on the dialog's step: while the line is typing a tap completes it,
    // and once the line is shown a tap moves on. The typing step has to be seen first, or the
    // first tap below could already bring the next speaker.
    ASSERT_TRUE(passUntil([&] { return dialog->getStep() == SFDialog::kTyping; }, 2));
    EXPECT_EQ(dialog->getNameLabel()->getString(), "Elda");
    EXPECT_EQ(SFDialog::portraitPath(7, nullptr), "ui_edit/res/big_picture/npc/npc_7.png");

    tapAt({480, 600});  // the whole line at once
    frames();
    EXPECT_EQ(dialog->getStep(), SFDialog::kShown);
    tapAt({480, 600});  // the next speaker
    // The step is compared with >= because the second line may be typed out already when the
    // condition is next checked.
    ASSERT_TRUE(passUntil([&] { return dialog->getDialogIndex() == 1 && dialog->getStep() >= SFDialog::kTyping; }));
    // The script gives "<name>" as the speaker, which the dialog replaces with the hero's own
    // name.
    EXPECT_EQ(dialog->getNameLabel()->getString(), hero().getUnitName());

    // Nobody taps the second line, so the story has to get past it and reach its end by itself
    // within this limit.
    ASSERT_TRUE(passUntil([] { return !record().isStoryMode(); }, 20));
    server.expectAmongOthers(kStoryOver);
    EXPECT_TRUE(gameScene().getMainUI()->isVisible());
    // The expected report was taken from the requests by the check above; another one among the
    // rest would mean the story's end was reported twice.
    for (const rig::ClientFrame& frame : server.takeRequests()) {
        EXPECT_NE(frame.type, kStoryOver);
    }
}

TEST_F(StoryTest, SkippingFinishesQueuedEventsUnplayedButStillPlaysTheClosingOnes) {
    play(R"(
        api:backupFast()
        api:createButton(1, 0, 0)
        api:waitByFrame(300)
    )");
    pass(0.4f);
    // 540 is the tag of the skip button, both when backupFast() makes it and when movie mode does.
    ASSERT_NE(node<SFButton>(540), nullptr);
    const auto* skip = node<SFButton>(540)->getButton();
    const float top = skip->getPositionY();
    NotificationStoryDialogShow::create(true, 200)->post();
    pass(0.35f);
    // The button drops by the panel's height less its own. For a button 40 high standing at 600, a
    // panel of 200 gives 600 - 200 + 40 = 440.
    EXPECT_EQ(skip->getPositionY(), top - 200 + skip->getContentSize().height) << "above the panel";
    NotificationStoryDialogShow::create(false, 200)->post();
    pass(0.35f);
    EXPECT_EQ(skip->getPositionY(), top);
    story()->getScriptAPI()->dialog("Elda", "Never shown", true, 1, 0, false);
    story()->getScriptAPI()->removeButton(1);
    // The skip falls between the two dialogs on purpose: the first dialog and the button's removal
    // are already queued, the second dialog arrives when the story is being skipped. The script
    // itself sits in a wait of 300 frames and has no storyOver(), so the end seen below can come
    // only from the skip.
    story()->setSkipAll(true);
    story()->getScriptAPI()->dialog("Elda", "Dropped", true, 1, 0, false);
    pass(0.4f);
    EXPECT_FALSE(record().isStoryMode());
    server.expectAmongOthers(kStoryOver);
}

TEST_F(StoryTest, WithTheLinkLostTheStoryOverAsksToReconnectAndOnlyUnbindingTheSceneEndsIt) {
    play("api:storyOver()");
    // Set before any frame passes, so that the end of the story finds the link already lost.
    story()->setStoryNetError(true);
    pass(0.4f);
    EXPECT_TRUE(sees("\"The server does not answer.\""));
    EXPECT_FALSE(story()->getIsStoryOver());
    server.expectNothing();

    // Unbinding the scene ends the story inside this call, with no frame in between, and the
    // report held back until now goes out.
    story()->setGameScene(nullptr);
    EXPECT_FALSE(record().isStoryMode());
    server.expectAmongOthers(kStoryOver);
}

TEST_F(StoryTest, SeveralEventsFinishedInOnePassResumeTheScriptOnce) {
    play(R"(
        resumes = 0
        api.eventResume:addScriptHandler(function() resumes = resumes + 1 end)
        local zone = api:createTriggerZone(0, 0, 1, 1)
        api:changeWeather("rain", 1)
    )");
    ScriptAPI* api = story()->getScriptAPI();
    // Together with the script's own change, three weather events wait in the queue. They finish
    // in the same pass, and the handler that counts resumes must run once for the pass and not
    // once per event.
    api->changeWeather("snow", 1);
    api->changeWeather("rain", 2);
    pass(0.4f);
    EXPECT_EQ(lua("return resumes"), "1");
}

TEST_F(StoryTest, AChangeToTheSameMapResumesInsideTheDrainAndTheScriptQueuesMore) {
    play(R"(
        local map = api:setMapData()" +
         std::to_string(record().getMapResouceId()) + R"(, 17, 28, 0)
        map:changeMap()
        coroutine.yield()
        api:changeWeather("rain", 1)
        reached = true
    )");
    // The script asks for the map the player is already on, so nothing has to load and the change
    // finishes in the pass that handles it. The script resumes within that pass and queues the
    // weather while the queue is still being worked through, so the loop over the events must cope
    // with a queue that grows under it.
    pass(0.4f);
    EXPECT_EQ(lua("return reached"), "true");
    EXPECT_TRUE(story()->isChangeMap());
    EXPECT_FALSE(story()->getCanLoading());
}

TEST_F(StoryTest, ALuaErrorLeavesTheStoryWaitingUntilItIsSkipped) {
    faults.take();
    play(R"(
        api:waitByFrame(1)
        error("broken")
    )");
    pass(1);
    faults.take();
    // The coroutine died at the error and can queue no end of its own, so the story stays in force
    // until the skip below. A guide behaves differently: there a Lua error ends it.
    EXPECT_TRUE(record().isStoryMode());
    story()->setSkipAll(true);
    pass(0.4f);
    EXPECT_FALSE(record().isStoryMode());
}

TEST_F(StoryTest, BlackScreensAreOneAndAnExitWithoutTimeEndsAtOnce) {
    play("api:waitByFrame(300)");
    story()->setBlackScreen();
    story()->setBlackScreen();
    int count = 0;
    layer()->forEachChild([&](engine::Node* child) { count += dynamic_cast<SFBlackScreen*>(child) != nullptr; });
    EXPECT_EQ(count, 1);
    // A static value shared by the stories of the whole process. With 0 here the exit is over
    // within the next 0.4 seconds, although it is called with 5.
    ScriptAPI::sm_fBlackGlobalTime = 0;
    story()->getScriptAPI()->blackScreenExit(5, false);
    pass(0.4f);
    EXPECT_EQ(node<SFBlackScreen>(StoryExecutor::kBlackScreenTag), nullptr);
    // Puts the usual time back for the tests that follow. The checks since the change are EXPECTs,
    // because a failing ASSERT would leave the test before this line.
    ScriptAPI::sm_fBlackGlobalTime = 0.3f;
}

TEST_F(StoryTest, TheServersStoryOverFadesTheBlackScreenOutWithAnEventOfTheStory) {
    play("api:waitByFrame(300)");
    story()->setBlackScreen();
    ASSERT_NE(node<SFBlackScreen>(StoryExecutor::kBlackScreenTag), nullptr);
    // Other events may already be alive, so the fade is checked as a difference of one and not as
    // an absolute count.
    const uint16_t before = StoryEvent::getLiveCount();
    server.push(0x9024, rig::Wire());
    frames();
    EXPECT_EQ(StoryEvent::getLiveCount(), before + 1);  // the registry holds the exit, as it holds every event
    pass(1.5f);
    EXPECT_EQ(node<SFBlackScreen>(StoryExecutor::kBlackScreenTag), nullptr);
}

TEST_F(StoryTest, TheScreenTouchLockIsOneBlockerThatGivesControlBack) {
    play("api:waitByFrame(300)");
    story()->closeScreenTouch(true);
    story()->closeScreenTouch(true);
    int blockers = 0;
    gameScene().getGameLayer()->forEachChild(
        [&](engine::Node* child) { blockers += child->getTag() == StoryExecutor::kTouchBlockerTag; });
    EXPECT_EQ(blockers, 1);
    EXPECT_FALSE(hero().canControl());
    // The lock does not count its calls: it was closed twice, and opening it once gives control
    // back. The blocker is then hidden rather than removed, which is why the last check can still
    // find it by its tag.
    story()->closeScreenTouch(false);
    EXPECT_TRUE(hero().canControl());
    EXPECT_FALSE(gameScene().getGameLayer()->getChildByTag(StoryExecutor::kTouchBlockerTag)->isVisible());
}

TEST_F(StoryTest, MonstersAreBornInvisibleWhenAskedAndKilledByTheRemoval) {
    play(R"(
        local wolf = api:createMonster(1001, 20, 28, 2, false, false)
        local friend = api:createAPC(1001, 21, 28, 2, true)
        api:waitByFrame(1)
        wolfId = wolf:getUnitId()
        friendId = friend:getUnitId()
        api:removeAllMonster()
        removed = true
    )");
    // The global is set after the removal and reads "nil" until then, so this waits for the script
    // to get past its last call.
    ASSERT_TRUE(passUntil([] { return lua("return removed") == "true"; }, 3));
    EXPECT_EQ(world().getSpFromId(std::stoull(lua("return wolfId"))), nullptr);
    auto* ally = world().findUnit<SingleMonster>(std::stoull(lua("return friendId")));
    // The ally outlives removeAllMonster() although its id also has the monster type, so the
    // removal does not go by the type in the id.
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(EntityId::getType(ally->getUnitId()), EntityId::kMonster);
    EXPECT_EQ(ally->getMonsterH(), 95);
}

TEST_F(StoryTest, ABossIsOfItsOwnEntityTypeAndTheDragonsLookMakesADragon) {
    play("api:waitByFrame(300)");
    ScriptAPI* api = story()->getScriptAPI();
    auto* boss = dynamic_cast<SUnitMonster*>(api->createMonster(SingleMonsterDragon::kShowId, 20, 28, 2, false, true));
    // The mark is set while the monster is only data. The unit in the world is made from that data
    // in the pass below, and its id then carries the boss type.
    boss->setBoss(true);
    auto* raider = dynamic_cast<SUnitMonster*>(api->createMonster(1001, 21, 28, 2, false, true));
    pass(0.4f);
    EXPECT_NE(world().findUnit<SingleMonsterDragon>(boss->getUnitId()), nullptr);
    EXPECT_EQ(EntityId::getType(boss->getUnitId()), EntityId::kBoss);
    auto* plain = world().findUnit<SingleMonster>(raider->getUnitId());
    ASSERT_NE(plain, nullptr);
    // The lookup as a SingleMonster would accept a dragon too, so the cast has to fail to show
    // that an ordinary look makes an ordinary monster.
    EXPECT_EQ(dynamic_cast<SingleMonsterDragon*>(plain), nullptr);
    EXPECT_EQ(EntityId::getType(raider->getUnitId()), EntityId::kMonster);
    EXPECT_TRUE(plain->isEnemy(nullptr));
    faults.take();  // the sample has no look for the dragon, which the world reports
}

TEST_F(StoryTest, AJumpLandsOnTheTileCentreAndAValueOfNoKindStillFinishes) {
    play("api:waitByFrame(300)");
    ScriptAPI* api = story()->getScriptAPI();
    auto* data = dynamic_cast<SUnitMonster*>(api->createMonster(1001, 20, 28, 2, false, true));
    pass(0.4f);
    auto* monster = world().findUnit<SingleMonster>(data->getUnitId());
    ASSERT_NE(monster, nullptr);

    api->unitJumpTo(data, 3, 4, 1);
    data->setUnitTypeValue(8, "Grim");
    // A value event of a kind that sets nothing. It must still report itself finished, or a story
    // waiting for it would stand still. The test does not delete it, as it is handed to the story,
    // which still holds it after the pass.
    auto* nothing = new SESetValue;
    nothing->setSUnit(data);
    nothing->setType(13);
    nothing->setNValue(7);
    api->addStoryEvent(nothing, false);
    pass(0.4f);

    // Tiles are 32 points wide and the unit stands in the middle of one: 3 * 32 + 16 = 112 and 4 *
    // 32 + 16 = 144.
    EXPECT_EQ(monster->getPosition(), engine::Point(112, 144));
    EXPECT_EQ(monster->getUnitName(), "Grim");
    EXPECT_TRUE(nothing->getActionFinish());
    EXPECT_TRUE(api->getStoryEvent(kStoryJumpTo)->getActionFinish());
}

TEST_F(StoryTest, ScriptObjectsKeepTheirDefaultsAndForwardWhatTheyAreGiven) {
    play("api:waitByFrame(300)");
    ScriptAPI* api = story()->getScriptAPI();
    auto* monster = dynamic_cast<SUnitMonster*>(api->createMonster(5, 1, 1, 0, false, true));
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->getLv(), 1);
    EXPECT_EQ(monster->getSpeed(), 150);
    EXPECT_EQ(monster->getHpValue(), 1000);
    EXPECT_EQ(monster->getAttackRange(), 3);
    EXPECT_EQ(monster->getAttactMax(), 100);
    EXPECT_TRUE(monster->getEnemyFlag());

    auto* skill = dynamic_cast<SSkill*>(api->createSkill());
    skill->setChargeTime(5);
    skill->setChannelTime(2);
    // Both times are set, and the channel time, given last, decides the finish action.
    EXPECT_EQ(skill->getFinishAction(), SSkill::kChannelled);
    monster->addAttackSkill(skill);
    EXPECT_EQ(skill->getId(), 250u);
    EXPECT_EQ(skill->getSkillType2(), 0u);

    auto* camera = dynamic_cast<SCamera*>(api->getCamera());
    auto* zone = dynamic_cast<STriggerZone*>(api->createTriggerZone(1, 2, 3, 4));
    // This is only the second unit made here, yet its temporary id is 4, so the number counts more
    // than units. Adding or moving a create call above may change it.
    EXPECT_EQ(dynamic_cast<SUnit*>(api->createAPC(1, 1, 1, 0, true))->getTempId(), 4);
    EXPECT_NE(camera, nullptr);
    EXPECT_EQ(zone->getTriggerZone().size(), 1u);

    auto player = dynamic_cast<SUnitPlayer*>(api->createAPCPlayer(-1, -1, 1, 1, 0));
    // With -1 for the first two arguments the choice of profession and sex is left open, so the
    // test accepts each of the possible professions instead of one value.
    EXPECT_TRUE(player->getPro() == 1 || player->getPro() == 11 || player->getPro() == 21);
    EXPECT_LE(player->getSex(), 1);
}

TEST_F(StoryTest, AWaitingCallLetsGoOfWhatWasNotWaitedForAndTheFirstStoryOffersNoSkip) {
    play("");
    ScriptAPI* api = story()->getScriptAPI();
    api->createMonster(5, 1, 1, 0, false, true);
    EXPECT_FALSE(api->checkActionIsAllFinish()) << "the monster is not born yet";
    api->waitByFrame(1);
    // The wait is finished by hand and no frame passes, so the monster's birth is still pending.
    // waitByFrame() has replaced what the script waits for, and the unfinished birth no longer
    // counts.
    api->getStoryEvent(kStoryWait)->setEventFinish(true);
    EXPECT_FALSE(api->getStoryEvent(kStoryMonsterBorn)->getActionFinish());
    EXPECT_TRUE(api->checkActionIsAllFinish()) << "only the wait was waited for";

    story()->setFirst(true);
    api->movieModeShow();
    EXPECT_EQ(api->getStoryEvent(kStoryCreateButton), nullptr);
    story()->setFirst(false);
    api->movieModeShow();
    const auto* skip = dynamic_cast<const SECreateButton*>(api->getStoryEvent(kStoryCreateButton));
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getButtonTag(), 540);
}

TEST_F(StoryTest, APortraitIsChosenByItsRoleIconOrTheHerosLook) {
    hero().setPro(2);
    hero().setGender(1);
    // An icon from 100 up splits into role and look: 305 gives 305 / 100 = 3 and 305 % 100 = 5,
    // hence role_3_5. Smaller positive icons name an NPC picture directly, -1 takes the general
    // one, and 0 takes the hero's profession and gender, here 2 and 1.
    const std::pair<int, const char*> portraits[] = {
        {305, "ui_edit/res/big_picture/npc/role_3_5.png"},   {100, "ui_edit/res/big_picture/npc/role_1_0.png"},
        {7, "ui_edit/res/big_picture/npc/npc_7.png"},        {99, "ui_edit/res/big_picture/npc/npc_99.png"},
        {-1, "ui_edit/res/big_picture/npc/npc_picture.png"}, {0, "ui_edit/res/big_picture/npc/role_2_1.png"},
    };
    for (const auto& [icon, path] : portraits) {
        EXPECT_EQ(SFDialog::portraitPath(icon, &hero()), path) << icon;
    }
    EXPECT_EQ(SFDialog::portraitPath(0, nullptr), "");
}

TEST_F(StoryTest, DialogTextIsCutAtWholeCharactersOfAnyLength) {
    const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x99\x82";  // 1, 2, 3 and 4 bytes
    // A character starts where the earlier ones end: at 0, at 1, at 1 + 2 = 3 and at 3 + 3 = 6.
    EXPECT_EQ(utf8CharacterLength(text, 0), 1u);
    EXPECT_EQ(utf8CharacterLength(text, 1), 2u);
    EXPECT_EQ(utf8CharacterLength(text, 3), 3u);
    EXPECT_EQ(utf8CharacterLength(text, 6), 4u);
    // Eight bytes keep two of the last character's four, so the length is cut to those two.
    EXPECT_EQ(utf8CharacterLength(text.substr(0, 8), 6), 2u);  // cut short: never past the end
}

TEST_F(StoryTest, OfTwoServerStoriesOnlyTheLaterPlaysOnceTheWindowsAreClosed) {
    // An open window holds server stories back. Meanwhile there is room for one, so the second
    // push replaces the first, which is why a single failure is told below.
    engine::Node* window = engine::Node::create();
    gameScene().addUIComponent(window, false);
    settle();
    server.push(0x9021, rig::Wire().str("first").u8(1));
    server.push(0x9021, rig::Wire().str("second").u8(1));
    frames(3);
    EXPECT_EQ(SNStoryManager::getInstance()->getServerStory()->getStoryName(), "second");

    gameScene().removeAllUIComponent();
    frames(3);
    // The sample has no such story: the player is told, and it is dropped for good.
    const std::vector<std::string> told = faults.take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("luascript/second.lua not found!"), std::string::npos) << told[0];
    EXPECT_EQ(SNStoryManager::getInstance()->getServerStory(), nullptr);
}

TEST_F(StoryTest, ServerStoriesThatTheDataLacksRaiseAtMostTheBoundOfBoxes) {
    settle();
    // The same missing story a thousand times, then a new missing story in each frame.
    for (int round = 0; round < 100; ++round) {
        // Rounds 0 to 49 push "lost", and rounds 50 to 99 push "lost50" to "lost99". A name
        // arrives ten times before the frames run.
        for (int push = 0; push < 10; ++push) {
            server.push(0x9021, rig::Wire().str(round < 50 ? "lost" : "lost" + std::to_string(round)).u8(1));
        }
        frames(2);
    }
    const std::vector<std::string> told = faults.take();
    ASSERT_EQ(told.size(), engine::kMostToldFailures);
    EXPECT_NE(told[0].find("luascript/lost.lua not found!"), std::string::npos) << told[0];
    // The second failure told is already about the first new name, so the repeats of "lost" did
    // not use up the bound.
    EXPECT_NE(told[1].find("luascript/lost50.lua not found!"), std::string::npos) << told[1];
}

TEST_F(StoryTest, ARunnerPublishesItsInterfaceToItsOwnThreadAndReportsMissingScripts) {
    ScriptAPIInterface interface;
    package.write("luascript/empty.lua", "");
    package.write("luascript/asks.lua", "found = ScriptExecutorLua:getGameFunInterface() ~= nil");
    // A file that is empty is reported with the same words as one that does not exist.
    for (const char* path : {"res://luascript/none.lua", "res://luascript/empty.lua"}) {
        ScriptExecutorLua().run(path, &interface);
        const std::vector<std::string> told = faults.take();
        ASSERT_EQ(told.size(), 1u) << path;
        EXPECT_NE(told[0].find(std::string(path) + " not found!"), std::string::npos) << told[0];
    }
    ScriptExecutorLua().run("res://luascript/asks.lua", &interface);
    EXPECT_EQ(lua("return found"), "true");
    // The runner was a temporary and is gone by now, yet the interface it published on this thread
    // is still there, so the interface must outlive its use by scripts.
    EXPECT_EQ(ScriptExecutorLua::getGameFunInterface(), &interface);

    // Starts out as a valid address, so that the null found after the join can only have been
    // written by the worker.
    const ScriptAPIInterface* seenByWorker = &interface;
    std::thread([&] { seenByWorker = ScriptExecutorLua::getGameFunInterface(); }).join();
    EXPECT_EQ(seenByWorker, nullptr);
}

TEST_F(StoryTest, TheBuiltInTestSceneGoesToItsMapAndWaitsForItsTrap) {
    play("api:waitByFrame(300)");
    ScriptExecutorCPP().run("", story()->getScriptAPI());
    ScriptAPI* api = story()->getScriptAPI();
    // Looked for before any frame passes, while the events are still queued.
    for (const StoryEventType type : {kStoryChangeMap, kStoryBlackScreenExit, kStoryTriggerZone}) {
        EXPECT_NE(api->getStoryEvent(type), nullptr) << type;
    }
    pass(0.4f);
    EXPECT_FALSE(record().isStoryMode());  // its end comes with the first frame
}

TEST_F(StoryTest, TextValuesOfUnitsAreNumbersButForTheName) {
    play("api:waitByFrame(300)");
    ScriptAPI* api = story()->getScriptAPI();
    auto* player = dynamic_cast<SUnitPlayer*>(api->createAPCPlayer(2, 1, 1, 1, 0));
    // Profession and sex are joined as 2 * 100 + 1 = 201, the form that the portrait lookup takes
    // apart again.
    EXPECT_EQ(player->getDialogHeadResId(), 201);
    player->setUnitTypeValue(13, "7");
    player->setUnitTypeValue(9, "120");
    player->setUnitTypeValue(8, "Ilse");
    // Kind 13 queued nothing, so the first value event is the speed.
    const auto* speed = dynamic_cast<const SESetValue*>(api->getStoryEvent(kStoryUnitSetValue));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->getType(), SUnit::kMoveSpeed);
    EXPECT_EQ(speed->getNValue(), 120);
}

}  // namespace
}  // namespace velora
