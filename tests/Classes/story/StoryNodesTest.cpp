/*
 * Plays story events one by one in a running world and checks the nodes that act them out: movie
 * mode, dialogs, walks, cameras, fades, lessons and changes of map. The fixture keeps a story
 * alive with a script that does nothing but wait; a test makes an event, queues it through the
 * ScriptAPI and steps the StoryExecutor, which puts a node on the story layer where one is needed.
 * The event's getActionFinish then tells when the script could go on. Tests of skipping or of the
 * next story's start end the running story with setSkipAll.
 */
#include <gtest/gtest.h>

#include "Classes/app/MainController.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/SNStoryManager.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/nodes/SFBattle.h"
#include "Classes/story/nodes/SFDialog.h"
#include "Classes/story/nodes/SFMoveTo.h"
#include "Classes/story/nodes/SFMovieMode.h"
#include "Classes/story/nodes/SFTeach.h"
#include "Classes/story/nodes/SFWait.h"
#include "Classes/story/records/StoryEvents.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/SSkill.h"
#include "Classes/story/script/ScriptAPI.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "platform/engine/text/Label.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/WorldTest.h"
#include "ui/controls/UIButtonControl.h"
#include "ui/controls/UIContainer.h"

namespace velora {
namespace {

/// Drives the nodes of a story that only waits, so that each test plays the events it makes itself.
class StoryNodesTest : public rig::WorldTest {
protected:
    // The script has to be in the package before the executor is given its name. Its wait of
    // 100000 frames far outlasts the tests, so the story does not end by itself, and the frame at
    // the end lets it start.
    StoryNodesTest() {
        package.write("luascript/idle.lua",
                      "api = ScriptExecutorLua:getGameFunInterface()\n"
                      "createCoroutine1(api, function() api:waitByFrame(100000) end)\n");
        record().setStoryExecutor("res://luascript/idle.lua", false, 0, &gameScene(), nullptr, false);
        frames();
    }
    static UserData& record() { return *MainController::userData; }
    static StoryExecutor& story() { return *record().getStoryExecutor(); }
    static ScriptAPI& api() { return *story().getScriptAPI(); }
    /// Plays the event as the executor's drain would, waited for by the script.
    static void play(StoryEvent* event) {
        api().addStoryEvent(event, true);
        // A step of zero plays the queued event without letting time pass, so a timed node starts
        // from its beginning.
        story().update(0);
    }
    // The tag is either the event's own type, such as kStoryMoveTo, or one of the StoryExecutor's
    // constants. A null result is how the tests see that a node has left the layer.
    template <class Node>
    static Node* node(int tag) {
        return story().getStoryLayer()->getChildByTag<Node>(tag);
    }
    /// A monster of the story, born and played; `data` gets its script object.
    SingleMonster* bornMonster(int tileX, int tileY, bool enemy, bool canReborn, SUnit** data = nullptr) {
        // A friend is made by createAPC, which takes no rebirth flag, so canReborn counts for
        // enemies alone.
        auto* monster = dynamic_cast<SUnitMonster*>(enemy ? api().createMonster(1001, tileX, tileY, 2, canReborn, true)
                                                          : api().createAPC(1001, tileX, tileY, 2, true));
        story().update(0);
        if (data) {
            *data = monster;
        }
        // The script object and the unit in the world are two objects joined by the unit id.
        // Events take the script object or the id, while position, facing and alpha are read from
        // the unit.
        return world().findUnit<SingleMonster>(monster->getUnitId());
    }
    /// A clash of a friend and a foe, played; null if either could not be born.
    SESlowlyPlayBattle* playClash() {
        SUnit* apc = nullptr;
        SUnit* boss = nullptr;
        // The two stand three tiles apart in the same row.
        if (!bornMonster(20, 28, false, false, &apc) || !bornMonster(23, 28, true, false, &boss)) {
            return nullptr;
        }
        auto* clash = new SESlowlyPlayBattle;
        clash->setUnitApc(apc);
        clash->setUnitBoss(boss);
        play(clash);
        return clash;
    }
};

TEST_F(StoryNodesTest, MovieModeTakesElevenFramesEachWayAndBringsTheHudBackWhenItGoes) {
    // The HUD is hidden as soon as the event is played, before the first of the eleven frames. Ten
    // frames leave the event unfinished and the next one finishes it.
    auto* show = new SEMovieMode(kStoryMovieModeShow);
    play(show);
    EXPECT_FALSE(gameScene().getMainUI()->isVisible());
    frames(10);
    EXPECT_FALSE(show->getActionFinish());
    frames();
    EXPECT_TRUE(show->getActionFinish());
    frames(3);
    ASSERT_NE(node<SFMovieMode>(StoryExecutor::kMovieModeTag), nullptr);  // it stays while the scene plays

    auto* exit = new SEMovieMode(kStoryMovieModeExit);
    play(exit);
    frames(10);
    EXPECT_FALSE(exit->getActionFinish());
    // The first of these frames completes the eleven; the others give the node time to leave the
    // layer.
    frames(3);
    EXPECT_TRUE(exit->getActionFinish());
    EXPECT_EQ(node<SFMovieMode>(StoryExecutor::kMovieModeTag), nullptr);
    frames();
    EXPECT_TRUE(gameScene().getMainUI()->isVisible());

    // With no movie mode on the screen there is nothing to undo, and the event finishes at once
    // instead of holding the script.
    auto* lone = new SEMovieMode(kStoryMovieModeExit);
    play(lone);
    EXPECT_TRUE(lone->getActionFinish());
}

TEST_F(StoryNodesTest, WaitsCountThirtyFramesASecondAndTheWaitForAllEndsWhenNothingIsWaitedFor) {
    // A time of 30 is one second at thirty frames a second: still running after 0.95 seconds, over
    // after 1.05.
    auto* second = new SETime(kStoryWait);
    second->setTime(30);
    play(second);
    pass(0.95f);
    EXPECT_FALSE(second->getActionFinish());
    pass(0.1f);
    EXPECT_TRUE(second->getActionFinish());

    // This event is started by hand with the story as its listener, instead of being queued
    // through play().
    auto* all = new SETime(kStoryWaitAll);
    all->setWait(true);
    all->setStoryEventActionListener(&story());
    all->doAction();
    frames(2);
    EXPECT_FALSE(all->getActionFinish());  // the script's own wait is still running
    // Emptying the list ends the script's own wait as far as this event can see, so nothing is
    // left to wait for.
    api().changeMapResetEventList();
    frames(2);
    EXPECT_TRUE(all->getActionFinish());
}

TEST_F(StoryNodesTest, DialogLinesOfOneSpeakerFollowEachOtherAndThePanelStaysForTheNextEvent) {
    // One event with two lines by the same speaker; the panel goes through them by index, and the
    // event finishes after the last.
    auto* first = new SEDialog;
    for (const char* words : {"One", "Two"}) {
        auto line = std::make_unique<StoryDialogItem>();
        line->setName("Elda");
        line->setDialog(words);
        line->setRoleIcon(3);
        first->addDialogData(std::move(line));
    }
    play(first);
    SFDialog* panel = node<SFDialog>(StoryExecutor::kDialogTag);
    ASSERT_NE(panel, nullptr);
    // Each line takes some time to reach kShown. The test waits for that so that nextStep moves on
    // to the next line.
    ASSERT_TRUE(passUntil([&] { return panel->getStep() == SFDialog::kShown; }, 2));
    engine::Sprite* portrait = panel->getRolePicture();
    panel->nextStep();
    EXPECT_EQ(panel->getDialogIndex(), 1);
    EXPECT_EQ(panel->getRolePicture(), portrait);  // the same speaker's portrait stays
    ASSERT_TRUE(passUntil([&] { return panel->getStep() == SFDialog::kShown; }, 2));
    panel->nextStep();
    EXPECT_EQ(panel->getStep(), SFDialog::kDone);
    EXPECT_TRUE(first->getActionFinish());
    frames(2);

    auto* second = new SEDialog;
    auto line = std::make_unique<StoryDialogItem>();
    line->setDialog("Three");
    second->addDialogData(std::move(line));
    second->setCloseDialog(true);
    // The event before did not ask to close, so its panel is still there and takes over these
    // lines. That leaves the event itself with a dialog size of 0.
    play(second);
    EXPECT_EQ(node<SFDialog>(StoryExecutor::kDialogTag), panel);
    EXPECT_EQ(second->getDialogSize(), 0);
    // Nobody calls nextStep here: the line goes on by itself within ten seconds, and the close
    // flag then removes the panel.
    ASSERT_TRUE(passUntil([&] { return second->getActionFinish(); }, 10));
    frames(2);
    EXPECT_EQ(node<SFDialog>(StoryExecutor::kDialogTag), nullptr);
}

TEST_F(StoryNodesTest, ADialogPlayedInTheFrameThePanelClosedOpensAPanelOfItsOwn) {
    // Makes an event with a single line. The flag decides whether its panel closes afterwards or
    // stays for the next event.
    auto dialogOf = [](const char* name, bool close) {
        auto* event = new SEDialog;
        auto line = std::make_unique<StoryDialogItem>();
        line->setName(name);
        line->setDialog("Hm.");
        event->addDialogData(std::move(line));
        event->setCloseDialog(close);
        return event;
    };
    SEDialog* first = dialogOf("Elda", true);
    play(first);
    SFDialog* closed = node<SFDialog>(StoryExecutor::kDialogTag);
    ASSERT_TRUE(passUntil([&] { return closed->getStep() == SFDialog::kShown; }, 2));
    closed->nextStep();
    ASSERT_TRUE(passUntil([&] { return first->getActionFinish(); }, 2));

    // The closed panel leaves only in the next frame; the script's next line is played before that.
    SEDialog* second = dialogOf("Brann", false);
    play(second);
    SFDialog* panel = node<SFDialog>(StoryExecutor::kDialogTag);
    ASSERT_NE(panel, nullptr);
    // If the second line were given to the panel that is about to leave, it would vanish with it
    // in the next frame.
    EXPECT_NE(panel, closed);
    ASSERT_TRUE(passUntil([&] { return panel->getStep() == SFDialog::kShown; }, 2));
    // The line is fully shown, but the event still waits for the player to go on.
    EXPECT_FALSE(second->getActionFinish());
    EXPECT_EQ(panel->getNameLabel()->getString(), "Brann");
    EXPECT_TRUE(panel->getNameLabel()->isVisible());
    EXPECT_EQ(panel->getNameLabel()->getStyle().alignment, engine::TextAlignment::Left);
}

TEST_F(StoryNodesTest, WalksEndOnTheTilesCornerFacingTheGivenWayAndTheHerosTakesTheScreen) {
    SUnit* data = nullptr;
    SingleMonster* scout = bornMonster(18, 28, false, false, &data);
    ASSERT_NE(scout, nullptr);
    // The target is given in tiles. The walk ends at the tile's corner, so column 17 and row 30
    // mean the point 544, 960.
    auto walk = [](uint64_t unitId, int x, int y, int8_t direction) {
        auto* event = new SEMoveTo(kStoryMoveTo);
        event->setTargetUnitId(unitId);
        event->setTargetX(x);
        event->setTargetY(y);
        event->setDirection(direction);
        return event;
    };
    SEMoveTo* heroWalk = walk(hero().getUnitId(), 17, 30, SpriteBase::kDownLeft);
    play(heroWalk);
    auto* walking = node<SFMoveTo>(kStoryMoveTo);
    ASSERT_NE(walking, nullptr);
    // The hero's walk node is enabled, which is how it takes the screen's touches while he is led.
    EXPECT_TRUE(walking->isEnable());
    EXPECT_FALSE(heroWalk->getActionFinish());
    ASSERT_TRUE(passUntil([&] { return heroWalk->getActionFinish(); }, 5));
    EXPECT_EQ(hero().getDirection(), SpriteBase::kDownLeft);
    EXPECT_LT(hero().getPosition().distanceTo({17 * 32, 30 * 32}), 12);  // the centre lies 22 pixels off

    SEMoveTo* scoutWalk = walk(data->getUnitId(), 20, 27, SpriteBase::kUpRight);
    play(scoutWalk);
    ASSERT_TRUE(passUntil([&] { return scoutWalk->getActionFinish(); }, 5));
    EXPECT_LT(scout->getPosition().distanceTo({20 * 32, 27 * 32}), 8);  // within its last step
    EXPECT_EQ(scout->getDirection(), SpriteBase::kUpRight);
}

TEST_F(StoryNodesTest, AMapChangeWithoutLoadingCarriesTheHeroAndTheKeptMonsterAtTheirOffsets) {
    SUnit* data = nullptr;
    SingleMonster* kept = bornMonster(18, 28, true, false, &data);
    ASSERT_NE(kept, nullptr);
    // The mark is set on the script object and the story stepped once before the second monster is
    // born. That one stays unmarked and is lost with the old map.
    data->setUnitTypeValue(SUnit::kKeepLoaded, "1");
    story().update(0);
    SingleMonster* other = bornMonster(19, 28, true, false);
    const engine::Point hero0 = hero().getPosition();
    const engine::Point kept0 = kept->getPosition();
    // The camera is placed off the hero on purpose, so that his offset from it can be seen in the
    // new map.
    const engine::Point camera(hero0.x + 40, hero0.y - 20);

    auto* change = new SEChangeMapNoLoading;
    change->setSceneId("1");  // the town
    change->setMapId("1");
    change->setCameraX(static_cast<int>(camera.x));
    change->setCameraY(static_cast<int>(camera.y));
    change->setBornX(600);
    change->setBornY(500);
    play(change);
    // During the change the hero and the kept monster hang in the top layer, outside the map that
    // is being replaced.
    EXPECT_EQ(hero().getParent(), TopLayer::getInstance());
    EXPECT_EQ(kept->getParent(), TopLayer::getInstance());
    EXPECT_EQ(world().getSpFromId(other->getUnitId()), nullptr);

    ASSERT_TRUE(passUntil([&] { return change->getActionFinish(); }, 4));
    // The born point is where the camera's point lands, and units keep their offset from it, cut
    // to whole pixels. The hero was 40 left of the camera and 20 above it in y, so he arrives at
    // 560, 520.
    EXPECT_EQ(hero().getPosition(),
              engine::Point(600 - std::trunc(camera.x - hero0.x), 500 - std::trunc(camera.y - hero0.y)));
    EXPECT_EQ(kept->getPosition(),
              engine::Point(600 + std::trunc(kept0.x - camera.x), 500 + std::trunc(kept0.y - camera.y)));
    EXPECT_NE(hero().getParent(), TopLayer::getInstance());
    // Both are back under the same parent, and the hero's scale is what it was before the stay in
    // the top layer.
    EXPECT_EQ(hero().getParent(), kept->getParent());
    EXPECT_EQ(hero().getScale(), 1);
}

TEST_F(StoryNodesTest, ASkipDuringAMapChangeWithoutLoadingPutsTheHeroBackOnTheMap) {
    const engine::Point start = hero().getPosition();
    for (float fade : {0.5f, 1.5f}) {  // before the change of map, and after it
        auto* change = new SEChangeMapNoLoading;
        // The camera stands on the hero and the born point 64 to his right, so his final position
        // tells whether the skip came before or after the change of map.
        change->setSceneId("2");
        change->setMapId("2");
        change->setCameraX(static_cast<int>(start.x));
        change->setCameraY(static_cast<int>(start.y));
        change->setBornX(static_cast<int>(start.x) + 64);
        change->setBornY(static_cast<int>(start.y));
        play(change);
        ASSERT_EQ(hero().getParent(), TopLayer::getInstance());
        pass(fade);
        story().setSkipAll(true);
        // Gives the skip time to end the story; the check on isStoryMode makes sure it has.
        pass(0.4f);
        ASSERT_FALSE(record().isStoryMode());
        EXPECT_NE(world().getGameMap()->findChildRecursion(&hero()), nullptr) << fade;
        EXPECT_EQ(hero().getScale(), 1) << fade;
        EXPECT_EQ(hero().getPosition(), fade < 1 ? start : engine::Point(start.x + 64, start.y)) << fade;
        // The skip ended the story, so the second round needs a new one to play its event in.
        record().setStoryExecutor("res://luascript/idle.lua", false, 0, &gameScene(), nullptr, false);
        frames();
    }
}

TEST_F(StoryNodesTest, ATriggerZoneHoldsItsLeftAndTopTilesNotItsRightAndBottomOnesAndTheHeroUntilTheEnd) {
    // Positions are in pixels and zones in tiles of 32. The first zone starts two tiles left of
    // the hero and is two wide: with him on column 17 it holds 15 and 16, and his own tile lies
    // just past its right edge.
    const engine::Point tile(std::floor(hero().getPositionX() / 32), std::floor(hero().getPositionY() / 32));
    auto* zone = dynamic_cast<STriggerZone*>(
        api().createTriggerZone(static_cast<int>(tile.x) - 2, static_cast<int>(tile.y), 2, 1));
    auto* event = new SETriggerZone;
    event->setSTriggerZone(zone);
    play(event);
    frames(3);
    EXPECT_FALSE(event->getActionFinish());
    // A second area is added to the same zone while the event is waiting. It is the hero's tile
    // alone, and the event notices it without being played again.
    zone->addZone(static_cast<int>(tile.x), static_cast<int>(tile.y), 1, 1);
    frames(2);
    EXPECT_TRUE(event->getActionFinish());
    // Reaching the zone takes control from the hero, and it is not given back when the event
    // finishes.
    EXPECT_FALSE(hero().canControl());

    story().setSkipAll(true);  // before the script gives the hero back
    pass(0.4f);
    EXPECT_FALSE(record().isStoryMode());
    EXPECT_TRUE(hero().canControl());
}

TEST_F(StoryNodesTest, TheKillCheckIgnoresFriendsAndMonstersThatAreBornAgain) {
    // Three monsters are alive, but one is a friend and one can be born again. They stay
    // throughout, so the check can finish only because the first foe is gone.
    SingleMonster* foe = bornMonster(20, 28, true, false);
    ASSERT_NE(bornMonster(21, 28, false, false), nullptr);
    ASSERT_NE(bornMonster(22, 28, true, true), nullptr);
    ASSERT_NE(foe, nullptr);
    auto* check = new SEMovieMode(kStoryCheckKillAllMonster);
    play(check);
    frames(3);
    EXPECT_FALSE(check->getActionFinish());
    world().removeSp(foe);  // gone counts as killed
    frames(2);
    EXPECT_TRUE(check->getActionFinish());
}

TEST_F(StoryNodesTest, UnitActionsKeepTheFacingForDirectionFiveAndFadeOnlyWithATime) {
    SUnit* unit = nullptr;
    SingleMonster* monster = bornMonster(20, 28, true, false, &unit);
    ASSERT_NE(monster, nullptr);
    // A known facing is set first, so that the hide event can be seen to leave it alone.
    monster->getRoleShow()->changeDir(SpriteBase::kDownLeft);

    auto* hide = new SEUnitAction;
    hide->setUnit(unit);
    hide->setAction(SEUnitAction::kHide);
    hide->setDirection(SEUnitAction::kKeepDirection);
    // No time is set, so the unit is hidden in the same step and the event is already finished.
    play(hide);
    EXPECT_TRUE(hide->getActionFinish());
    EXPECT_EQ(monster->getDirection(), SpriteBase::kDownLeft);

    auto* show = new SEUnitAction;
    show->setUnit(unit);
    show->setAction(SEUnitAction::kShow);
    show->setDirection(SpriteBase::kUpRight);
    // With a time the facing still changes at once, while the event waits for the fade of half a
    // second.
    show->setTime(0.5f);
    play(show);
    EXPECT_FALSE(show->getActionFinish());
    EXPECT_EQ(monster->getDirection(), SpriteBase::kUpRight);
    pass(0.6f);
    EXPECT_TRUE(show->getActionFinish());
}

TEST_F(StoryNodesTest, AKnockBackOfNoTilesShiftsByHalfATileAwayFromTheFacing) {
    SingleMonster* monster = bornMonster(20, 28, true, false);
    ASSERT_NE(monster, nullptr);
    // No number of tiles is set, and the shift is then half a tile, 16 of 32 pixels. Its sign
    // depends on the facing.
    const std::pair<int16_t, float> cases[] = {{SpriteBase::kUpRight, 16}, {SpriteBase::kDownLeft, -16}};
    for (const auto& [direction, shift] : cases) {
        monster->getRoleShow()->changeDir(direction);
        // Measured anew in each round, because the monster has already been moved by the round
        // before.
        const float before = monster->getPositionX();
        auto* repel = new SEPlayRepelEffect;
        repel->setUnitId(monster->getUnitId());
        play(repel);
        EXPECT_EQ(monster->getPositionX() - before, shift) << direction;
    }
}

TEST_F(StoryNodesTest, ACameraWithoutSpeedJumpsAndOneWithSpeedLandsOnItsTarget) {
    GameMap* map = world().getGameMap();
    const engine::Point target = hero().getPosition() + engine::Point(200, 60);
    // Without a speed the camera is on its target within the call to play. The expected value
    // comes from getWillCamera, the map's own answer for where the camera stands for that point.
    auto* jump = SECamera::createCamera();
    jump->setTargetX(target.x);
    jump->setTargetY(target.y);
    play(jump);
    EXPECT_TRUE(jump->getActionFinish());
    EXPECT_EQ(map->getMap()->getCurrentLayer()->getMapCamera(), map->getWillCamera(target));

    auto* pan = SECamera::createCamera();
    pan->setTargetX(hero().getPositionX());
    pan->setTargetY(hero().getPositionY());
    // The comparison at the end is exact, so the last step of the pan has to stop on the target
    // and not short of it or beyond it.
    pan->setMoveSpeed(7);
    play(pan);
    ASSERT_TRUE(passUntil([&] { return pan->getActionFinish(); }, 5));
    EXPECT_EQ(map->getMap()->getCurrentLayer()->getMapCamera(), map->getWillCamera(hero().getPosition()));
}

TEST_F(StoryNodesTest, BlackScreensFadeByTheSharedTimeAndNotTheScriptsOwn) {
    // The script asks for two seconds, yet the event is finished after 0.35. The black node
    // remains on the layer to cover the scene.
    api().blackScreenShow(2.0f, true);
    story().update(0);
    pass(0.35f);
    auto* black = story().getStoryLayer()->getChildByTag(StoryExecutor::kBlackScreenTag);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(api().getStoryEvent(kStoryBlackScreenShow)->getActionFinish(), true);
}

TEST_F(StoryNodesTest, AnEnteredMapsStoryStartsAheadOfTheServersAndOutlivesTheWorld) {
    story().setSkipAll(true);
    pass(0.4f);
    ASSERT_FALSE(record().isStoryMode());
    // The two stories are kept apart: the map's is set through a static call, the server's is
    // added to the manager's instance. That is why clearMsg drops the second and leaves the first.
    auto mapStory = engine::makeRef<StoryStartNetMsg>();
    mapStory->setStoryName("missing_map_story");
    SNStoryManager::setChangeMapStory(mapStory);
    auto server = engine::makeRef<StoryStartNetMsg>();
    server->setStoryName("missing_server_story");
    SNStoryManager::getInstance()->addServerStoryNetMsg(server);
    SNStoryManager::clearMsg();
    EXPECT_EQ(SNStoryManager::getInstance()->getServerStory(), nullptr);
    EXPECT_EQ(SNStoryManager::getChangeMapStory(), mapStory.get());

    // The server's story was cleared above and has to be added again, so that both are waiting
    // when the start is checked.
    SNStoryManager::getInstance()->addServerStoryNetMsg(server);
    SNStoryManager::getInstance()->checkServerStoryAndStart();
    // Neither script exists, so trying to start one reports a fault with its name. The single
    // fault shows that the map's story was tried first and the server's was not touched.
    const std::vector<std::string> told = faults.take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("missing_map_story"), std::string::npos);
    // The map's story is used up by the attempt, even though it failed, and the server's is still
    // waiting.
    EXPECT_EQ(SNStoryManager::getChangeMapStory(), nullptr);
    EXPECT_EQ(SNStoryManager::getInstance()->getServerStory(), server.get());
}

TEST_F(StoryNodesTest, AMapWithoutAStoryDropsTheStoryOfTheMapBefore) {
    story().setSkipAll(true);
    pass(0.4f);
    ASSERT_FALSE(record().isStoryMode());
    gameScene().addUIComponent(engine::Node::create(), false);  // a window holds the map's story back
    rig::WireMap map;
    map.story = "unplayed_map_story";
    record().enterMapProcess(rig::decode<EnterMapNetMsg>(map.wire()));
    ASSERT_NE(SNStoryManager::getChangeMapStory(), nullptr);
    EXPECT_EQ(SNStoryManager::getChangeMapStory()->getStoryName(), "unplayed_map_story");

    // The second map names no story. Entering it has to clear the one held back, or that story
    // would start in the wrong map.
    map.story.clear();
    record().enterMapProcess(rig::decode<EnterMapNetMsg>(map.wire()));
    EXPECT_EQ(SNStoryManager::getChangeMapStory(), nullptr);
    // With the window gone nothing holds a story back any more. The absence of faults shows that
    // the dropped name was not tried.
    gameScene().removeAllUIComponent();
    frames(3);
    EXPECT_TRUE(faults.take().empty());
}

TEST_F(StoryNodesTest, AUnitFadeEndsAtExactlyNoneOrFullAndEndsEarlyWhenTheUnitIsGone) {
    SUnit* data = nullptr;
    SingleMonster* monster = bornMonster(20, 28, true, false, &data);
    ASSERT_NE(monster, nullptr);
    const SpriteExt1* body = monster->getRoleShow()->getBody();
    ASSERT_NE(body, nullptr);
    // Each fade takes half a second. The event is returned so that its end can be compared with
    // the body's alpha.
    auto fade = [&](int8_t action) {
        auto* event = new SEUnitAction;
        event->setUnit(data);
        event->setAction(action);
        event->setTime(0.5f);
        play(event);
        return event;
    };

    SEUnitAction* hide = fade(SEUnitAction::kHide);
    pass(0.25f);
    EXPECT_GT(body->getAlpha(), 0);
    EXPECT_LT(body->getAlpha(), 1);
    EXPECT_FALSE(hide->getActionFinish());
    // Now 0.55 seconds have passed, a little more than the fade. The alpha must be exactly 0,
    // since a rest left by uneven frames would keep the unit faintly visible.
    pass(0.3f);
    EXPECT_EQ(body->getAlpha(), 0);
    EXPECT_TRUE(hide->getActionFinish());

    SEUnitAction* show = fade(SEUnitAction::kShow);
    pass(0.55f);
    EXPECT_EQ(body->getAlpha(), 1);
    EXPECT_TRUE(show->getActionFinish());

    SEUnitAction* lost = fade(SEUnitAction::kHide);
    frames();
    // The unit is removed one frame into its fade. The event must then end within two frames, as a
    // script waiting for a unit that is gone would otherwise stand still.
    world().spRemove(monster->getUnitId());
    frames(2);
    EXPECT_TRUE(lost->getActionFinish());
}

TEST_F(StoryNodesTest, TheMoveLessonStrokesUntilAFingerTouchesTheScreenAnywhere) {
    auto* lesson = new SEMovieMode(kStoryTeachMove);
    play(lesson);
    ASSERT_NE(node<SFTeachMove>(kStoryTeachMove), nullptr);
    // Time alone does not end this lesson, unlike the attack lesson, which gives up after eight
    // seconds.
    pass(3);
    EXPECT_FALSE(lesson->getActionFinish());
    press({900, 100});  // far from the joystick
    frames();           // the director reports a touch that began in the frame before
    EXPECT_TRUE(lesson->getActionFinish());
    lift({900, 100});
    EXPECT_EQ(node<SFTeachMove>(kStoryTeachMove), nullptr);
}

TEST_F(StoryNodesTest, TheAttackLessonsButtonAnswersOnlyWhileTheHeroMayBeControlled) {
    auto* attack = new SETeachAttack;
    play(attack);
    // The reference keeps the lesson alive after it has left the layer, so its stage can still be
    // read at the end.
    const engine::Ref<SFTeachAttack> lesson(node<SFTeachAttack>(kStoryTeachAttack));  // it leaves once finished
    ASSERT_NE(lesson, nullptr);
    const ui::UIButtonControl* hit = nullptr;
    // The button is found by its type among the lesson's direct children.
    lesson->forEachChild([&](engine::Node* child) {
        if (auto* button = dynamic_cast<ui::UIButtonControl*>(child)) {
            hit = button;
        }
    });
    ASSERT_NE(hit, nullptr);
    const engine::Size size = hit->getContentSize();
    // The middle is worked out in the button's own space and has to be turned into world
    // coordinates for the tap.
    const engine::Point middle = hit->convertToWorldSpace({size.width / 2, size.height / 2});

    // The same tap is made twice and only the hero's state differs: without control it leaves the
    // lesson in stage 1, with control it leads to stage 2 and finishes the event.
    hero().setCanControl(false);
    tapAt(middle);
    frames();
    EXPECT_EQ(lesson->getStage(), 1);
    EXPECT_FALSE(attack->getActionFinish());

    hero().setCanControl(true);
    tapAt(middle);
    frames();
    EXPECT_EQ(lesson->getStage(), 2);
    EXPECT_TRUE(attack->getActionFinish());
}

TEST_F(StoryNodesTest, ADirectionCueStartsTheWorldsArrowsAndFinishesAtOnce) {
    // True as soon as one arrow is visible. The arrows belong to GameWayArrow and not to the story
    // layer.
    auto arrowsShown = [] {
        bool shown = false;
        GameWayArrow::GetInstance()->forEachChild([&](engine::Node* arrow) { shown = shown || arrow->isVisible(); });
        return shown;
    };
    // The arrows are shared by the world, so the test first makes sure that none is showing
    // already.
    ASSERT_FALSE(arrowsShown());
    auto* cue = new SEDirectoryCue;
    cue->setDir(1);
    cue->setTime(3);
    play(cue);
    // The cue does not hold the script for its time of 3: the event is over at once, the arrows go
    // on without it, and no node stays on the story layer.
    EXPECT_TRUE(cue->getActionFinish());
    EXPECT_TRUE(arrowsShown());
    frames();
    EXPECT_EQ(story().getStoryLayer()->getChildByTag(kStoryDirectoryCue), nullptr);
}

TEST_F(StoryNodesTest, ASlowClashWithoutBothFightersEndsAtOnceAndWithThemLeavesTheScreenWhite) {
    // Neither fighter is set, so there is nothing to stage and the script goes straight on.
    auto* alone = new SESlowlyPlayBattle;
    play(alone);
    EXPECT_TRUE(alone->getActionFinish());

    SESlowlyPlayBattle* clash = playClash();
    ASSERT_NE(clash, nullptr);
    ASSERT_TRUE(passUntil([&] { return clash->getActionFinish(); }, 10));
    // The white screen is the one UIContainer among the layer's children. It stays after the clash
    // has finished, and exactly one is expected.
    int whitePanels = 0;
    story().getStoryLayer()->forEachChild(
        [&](engine::Node* child) { whitePanels += dynamic_cast<ui::UIContainer*>(child) != nullptr; });
    EXPECT_EQ(whitePanels, 1);
}

TEST_F(StoryNodesTest, ASkipDuringTheSlowClashGivesTheMapItsScaleBack) {
    // The scale is taken before the clash, because the zoom changes it on the map itself.
    const float scale = world().getGameMap()->getMap()->getScaleX();
    SESlowlyPlayBattle* clash = playClash();
    ASSERT_NE(clash, nullptr);
    auto* staged = node<SFPlaySlowlyBattle>(kStorySlowlyPlayBattle);
    ASSERT_TRUE(passUntil([&] { return staged->getStep() == SFPlaySlowlyBattle::kZooming; }, 5));
    pass(0.4f);  // half way in
    // Makes sure the skip comes while the map is enlarged; otherwise the last check would hold
    // without anything being restored.
    EXPECT_GT(world().getGameMap()->getMap()->getScaleX(), scale);
    story().setSkipAll(true);
    pass(5);
    EXPECT_FALSE(record().isStoryMode());
    EXPECT_FLOAT_EQ(world().getGameMap()->getMap()->getScaleX(), scale);
}

TEST_F(StoryNodesTest, TheSkillLessonWaitsForFourUsesThenTheRunesAndTheAttackLessonForEightSeconds) {
    SkillServer* server = record().getServerExecutor()->getSkillServer();
    auto* skill = new SEMovieMode(kStoryTeachSkill);
    play(skill);
    auto* lesson = node<SFTeachSkill>(kStoryTeachSkill);
    ASSERT_NE(lesson, nullptr);
    // Pairs of successful uses and the stage expected after them, in an order that matters. One
    // use leads to stage 2, three still leave it there, and four lead to stage 3. Falling back to
    // 2 uses does not undo that, but a count of 0 now leads to stage 4, although the same 0 left
    // the lesson in stage 1 at the start.
    const std::pair<int, int> uses[] = {{0, 1}, {1, 2}, {3, 2}, {4, 3}, {2, 3}, {0, 4}};
    for (const auto& [count, stage] : uses) {
        server->setSkillSuccessCount(count);
        frames();
        EXPECT_EQ(lesson->getStage(), stage) << count;
    }
    // The last stage needs one more frame before the event is finished.
    frames();
    EXPECT_TRUE(skill->getActionFinish());

    auto* attack = new SETeachAttack;
    play(attack);
    // Nobody taps the button here. The lesson is still waiting at 7.9 seconds and has ended by
    // itself at 8.1.
    pass(7.9f);
    EXPECT_FALSE(attack->getActionFinish());
    pass(0.2f);
    EXPECT_TRUE(attack->getActionFinish());
}

}  // namespace
}  // namespace velora
