// The handlers of the events that work on the scene: nodes, the camera, the map, weather, buttons and the shortcut bar.

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/nodes/SFBattle.h"
#include "Classes/story/nodes/SFBlackScreen.h"
#include "Classes/story/nodes/SFDialog.h"
#include "Classes/story/nodes/SFMoveTo.h"
#include "Classes/story/nodes/SFMovieMode.h"
#include "Classes/story/nodes/SFTeach.h"
#include "Classes/story/nodes/SFWait.h"
#include "Classes/story/records/StoryEvents.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/ScriptAPI.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/weather/WeatherManager.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIComponent.h"

namespace velora {
namespace {

// A float here, so the products and the half tile in tileCentre are worked out in floating point
// without casts.
constexpr float kTile = 32;

// Turns a tile index into the map point in the middle of that tile, not at its corner: tile (2, 3)
// gives 2 * 32 + 16 = 80 and 3 * 32 + 16 = 112.
engine::Point tileCentre(int x, int y) {
    return {x * kTile + kTile / 2, y * kTile + kTile / 2};
}

// Dereferences the pointer directly, so the user data has to exist before a backup or restore
// event runs.
UserData& record() {
    return *MainController::userData;
}

}  // namespace

// A null layer gives a null result, which lets handlers such as doDialog and doDirectoryCue look
// for a node without testing storyLayer_ themselves.
template <class Node>
static Node* childOf(ui::UIComponent* layer, int tag) {
    return layer ? layer->getChildByTag<Node>(tag) : nullptr;
}

// Leaves the event unfinished here and passes it to doFactoryAction together with the node, as the
// handlers with lasting work do; handlers whose work is done at once call setEventFinish(true)
// themselves.
void StoryExecutor::doMovieModeShow(StoryEvent* event) {
    doFactoryAction(SFMovieMode::createMovieMode(gameScene_), event, 0);
}

void StoryExecutor::doMovieModeExit(StoryEvent* event) {
    if (!storyLayer_) {
        return;
    }
    // The exit is played by the very node that is on the layer, found by its tag, so no second one
    // is made.
    if (auto* movie = childOf<SFMovieMode>(storyLayer_, kMovieModeTag)) {
        doFactoryAction(movie, event, 0);
    } else {
        // With no movie mode on the layer there is no node to carry the event, so it is finished
        // on the spot.
        event->setEventFinish(true);
    }
}

void StoryExecutor::doWait(StoryEvent* event) {
    doFactoryAction(SFWait::createWait(event), event, 0);
}

// Runs the same code as doWait; a difference between the two kinds of waiting can only come from
// the event that createWait receives.
void StoryExecutor::doWaitAll(StoryEvent* event) {
    doFactoryAction(SFWait::createWait(event), event, 0);
}

void StoryExecutor::doBlackScreenShow(StoryEvent* event) {
    doFactoryAction(SFBlackScreen::createBlackScreen(event), event, 0);
}

void StoryExecutor::doBlackScreenExit(StoryEvent* event) {
    if (!storyLayer_) {
        return;
    }
    // An exit may arrive when no black screen is up. One is then put up first, and the lookup is
    // repeated below because setBlackScreen's result is not taken from the call.
    if (!childOf<SFBlackScreen>(storyLayer_, kBlackScreenTag)) {
        setBlackScreen();
    }
    if (auto* black = childOf<SFBlackScreen>(storyLayer_, kBlackScreenTag)) {
        // The exit is set before the node is handed over, so the node already knows its scene and
        // event when doFactoryAction gets it.
        black->setBlackScreenExit(gameScene_, event);
        doFactoryAction(black, event, 0);
    }
}

// Reuses the open panel when there is one, so that successive lines go through a single SFDialog;
// a new panel is made only when none is open or the old one is closing.
void StoryExecutor::doDialog(StoryEvent* event) {
    auto* dialog = childOf<SFDialog>(storyLayer_, kDialogTag);
    if (dialog && dialog->isClosing()) {
        // A panel on its way out would swallow the lines unseen; it goes on closing under no tag.
        dialog->setTag(engine::Node::kNoTag);
        dialog = nullptr;
    }
    if (!dialog) {
        dialog = SFDialog::create();
    }
    if (GameWorld* world = getGameWorld()) {
        // The hero is given to the panel before setData, so he is already there when the lines are
        // set.
        dialog->setUser(world->user);
    }
    // The second argument tells the panel whether movie mode is on. Only the presence of the node
    // counts, so it is looked up as a plain StoryFactory.
    dialog->setData(event, childOf<StoryFactory>(storyLayer_, kMovieModeTag) != nullptr);
    doFactoryAction(dialog, event, 0);
}

// Makes a new node for each event, unlike doDialog, which looks for an open panel first.
void StoryExecutor::doDialogScreen(StoryEvent* event) {
    doFactoryAction(SFDialogScreen::createDialogScreen(event), event, 0);
}

void StoryExecutor::doMoveTo(StoryEvent* event) {
    doFactoryAction(SFMoveTo::createSFMoveTo(getGameWorld()), event, 0);
}

void StoryExecutor::doCameraMove(StoryEvent* event) {
    if (!storyLayer_) {
        return;
    }
    // A camera node left by an earlier move is used again, so a series of moves is carried by one
    // node under kCameraTag until doRestoreCamera takes it away.
    auto* camera = childOf<SFCamera>(storyLayer_, kCameraTag);
    if (!camera) {
        camera = SFCamera::createSFCamera(getGameWorld());
    }
    doFactoryAction(camera, event, 0);
}

// Undoes doCameraMove: the camera node leaves the layer first, and only then is the view set on
// the hero, so no story camera is left beside the restored view.
void StoryExecutor::doRestoreCamera(StoryEvent* event) {
    if (auto* camera = childOf<SFCamera>(storyLayer_, kCameraTag); camera && camera->getParent()) {
        camera->removeFromParent(true);
    }
    // Finished before the world is looked at, so the story goes on even when there is no world to
    // restore.
    event->setEventFinish(true);
    GameWorld* world = getGameWorld();
    if (world && world->getGameMap() && world->user) {
        world->getGameMap()->setCamera(world->user->getPosition());
    }
    if (world) {
        // Asks only for a world, so the follow target is reset even if the map or the hero is
        // absent and the view above could not be set.
        world->cameraFocusFollowTarget(nullptr, 0, 0);
    }
}

void StoryExecutor::doCameraShake(StoryEvent* event) {
    auto* shake = dynamic_cast<SECameraShake*>(event);
    if (GameWorld* world = getGameWorld(); world && shake) {
        world->cameraEarthQuick(shake->getDuration(), shake->getTimes(), shake->getStrengthX());
    }
    // The event ends as soon as the shake has been requested; the handler does not wait for its
    // duration, so the next event need not wait either.
    event->setEventFinish(true);
}

void StoryExecutor::doScreenAddEffect(StoryEvent* event) {
    event->setEventFinish(true);
}

void StoryExecutor::doOpenScreenTouchMove(StoryEvent* event) {
    closeScreenTouch(false);
    event->setEventFinish(true);
}

// The event says whether the user can control the hero, while closeScreenTouch takes the opposite
// sense, hence the negation: true in the event becomes closeScreenTouch(false), the same call that
// doOpenScreenTouchMove makes.
void StoryExecutor::doSetUserControl(StoryEvent* event) {
    if (auto* control = dynamic_cast<SESetUserControl*>(event)) {
        closeScreenTouch(!control->getUserCanControl());
    }
    event->setEventFinish(true);
}

void StoryExecutor::doTriggerZone(StoryEvent* event) {
    SFTriggerZone* zone = SFTriggerZone::createTriggerZone(gameScene_);
    if (auto* trigger = dynamic_cast<SETriggerZone*>(event)) {
        // Set before the zone is handed over; an event of another type leaves the zone with its
        // own default.
        zone->setCloseTouchMove(trigger->getCloseTouchMove());
    }
    doFactoryAction(zone, event, 0);
}

void StoryExecutor::doCheckKillAllMonster(StoryEvent* event) {
    doFactoryAction(SFCheckKillAllMonster::createCheckKillAllMonster(getGameWorld()), event, 0);
}

void StoryExecutor::doTeachMove(StoryEvent* event) {
    doFactoryAction(SFTeachMove::createTeachMove(gameScene_), event, 0);
}

void StoryExecutor::doTeachAttack(StoryEvent* event) {
    SFTeachAttack* lesson = SFTeachAttack::createTeachAttack();
    auto* teach = dynamic_cast<SETeachAttack*>(event);
    // The target is optional. For a unit made by the story, the id read here is the one its create
    // handler wrote into the record, so that unit has to be created before the lesson.
    if (teach && teach->getTargetUnit()) {
        lesson->setTargetUnitId(teach->getTargetUnit()->getUnitId());
        lesson->setTargetActList(teach->getTargetActionList());
    }
    doFactoryAction(lesson, event, 0);
}

void StoryExecutor::doTeachSkill(StoryEvent* event) {
    doFactoryAction(SFTeachSkill::createTeackSkill(), event, 0);
}

// A cue already on the layer is given the new direction and time instead of being joined by a
// second one; doRemoveDirectoryCue finds it by the same tag.
void StoryExecutor::doDirectoryCue(StoryEvent* event) {
    auto* cue = childOf<SFDirectoryCue>(storyLayer_, kDirectoryCueTag);
    if (!cue) {
        cue = SFDirectoryCue::createDirectoryCue(getGameWorld());
    }
    if (auto* direction = dynamic_cast<SEDirectoryCue*>(event)) {
        cue->setCurDir(direction->getDir());
        cue->setCurTime(direction->getTime());
    }
    doFactoryAction(cue, event, 0);
}

void StoryExecutor::doRemoveDirectoryCue(StoryEvent* event) {
    if (engine::Node* cue = storyLayer_ ? storyLayer_->getChildByTag(kDirectoryCueTag) : nullptr) {
        cue->removeFromParent(true);
    }
    event->setEventFinish(true);
}

void StoryExecutor::doMapAddEffect(StoryEvent* event) {
    auto* effect = dynamic_cast<SEMapAddEffect*>(event);
    GameWorld* world = getGameWorld();
    if (effect && world && world->getGameMap()) {
        ui::SimpleAnimat* animation = ui::SimpleAnimat::createFromPathAndSrcId(
            MyResourceManager::getInstance(true), effect->getFileName(), effect->getEffectId());
        // An effect that cannot be created is left out, and the event still finishes.
        if (animation) {
            animation->play(false);
            animation->setEnableCyc(true);
            // The target is used as it stands, without tileCentre, so the story gives map
            // coordinates here and not tile numbers as it does for a portal.
            animation->setPosition({effect->getTargetX(), effect->getTargetY()});
            world->getGameMap()->addSprite(animation, 0, 0);
        }
    }
    event->setEventFinish(true);
}

void StoryExecutor::doChangeWeather(StoryEvent* event) {
    if (auto* weather = dynamic_cast<SEChangeWeather*>(event)) {
        WeatherManager::getInstance()->changeWeather(weather->getWeather(), weather->getLeavel());
    }
    event->setEventFinish(true);
}

void StoryExecutor::doSetTerrianBlock(StoryEvent* event) {
    auto* block = dynamic_cast<SETerrianBlock*>(event);
    GameWorld* world = getGameWorld();
    if (block && world && world->getGameMap() && world->getGameMap()->getMap()) {
        world->getGameMap()->getMap()->setBlock(block->getX(), block->getY(), block->getW(), block->getH());
    }
    event->setEventFinish(true);
}

void StoryExecutor::doAddPortalEffect(StoryEvent* event) {
    auto* portal = dynamic_cast<SEAddPortalEffect*>(event);
    GameWorld* world = getGameWorld();
    if (portal && world && world->getGameMap()) {
        // The portal is given in tiles and placed at the tile's centre: tile (10, 5) becomes the
        // point (336, 176).
        world->getGameMap()->addPortalEffect2(tileCentre(portal->getX(), portal->getY()), portal->getName(),
                                              portal->getInfo(), static_cast<uint32_t>(portal->getInfoColor()), true,
                                              true);
    }
    event->setEventFinish(true);
}

void StoryExecutor::doBackupFast(StoryEvent* event) {
    record().backupAllFast();
    event->setEventFinish(true);
}

// Counterpart of doBackupFast. Nothing here checks that a backup was made, so the backup event has
// to come earlier in the story.
void StoryExecutor::doRestoreFast(StoryEvent* event) {
    record().restoreAllFast();
    event->setEventFinish(true);
}

// A button outlives its event, which is finished at once so the story does not wait for a press.
// The tag identifies the button: a second event with a tag already in use adds nothing, and
// doRemoveButton needs the same tag to find it.
void StoryExecutor::doCreateButton(StoryEvent* event) {
    auto* create = dynamic_cast<SECreateButton*>(event);
    if (create && storyLayer_ && !childOf<SFButton>(storyLayer_, create->getButtonTag())) {
        doFactoryAction(SFButton::create(), event, create->getButtonTag());
    }
    event->setEventFinish(true);
}

void StoryExecutor::doRemoveButton(StoryEvent* event) {
    auto* remove = dynamic_cast<SERemoveButton*>(event);
    if (auto* button = remove ? childOf<SFButton>(storyLayer_, remove->getButtonTag()) : nullptr) {
        // Goes through releaseFactory, not removeFromParent as the camera and the cue do.
        button->releaseFactory();
    }
    event->setEventFinish(true);
}

void StoryExecutor::doChangeMapNoLoading(StoryEvent* event) {
    doFactoryAction(SFChangeMapNoLoad::createChangeMapNoLoad(event), event, 0);
}

void StoryExecutor::doSlowlyPlayBattle(StoryEvent* event) {
    SFPlaySlowlyBattle* battle = SFPlaySlowlyBattle::createSlowlyBattle(event);
    // The battle node gets the script interface and the layer before it is handed over, since
    // doFactoryAction passes it only the event and the tag.
    battle->setStoryApi(api_.get());
    battle->setRootNode(storyLayer_);
    doFactoryAction(battle, event, 0);
}

}  // namespace velora
