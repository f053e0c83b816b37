/*
 * Plays a guide as a queue of events. The script that start() runs queues them through the script
 * interface, and update() takes them off in order; each event's action comes back to the executor
 * as one of its handler calls. A handler either does its work at once and finishes the event, or
 * creates a step that doFactoryAction() puts on the guide layer. setOver() turns on skipping, so
 * what is left of the queue drains unplayed, and the end of update() reports to the listener.
 * start() has to come before update(), because a guide without a layer counts as over.
 */
#include "Classes/story/guide/PlayerHelpExecutor.h"

#include <utility>

#include "Classes/app/GameScene.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/player/records/UserDataListeners.h"
#include "Classes/quests/tasks/TaskFrame.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/story/guide/PlayerHelpScriptAPI.h"
#include "Classes/story/guide/PlayerHelpScriptExecutor.h"
#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "Classes/story/guide/records/PlayerHelpUIIndex.h"
#include "Classes/story/guide/steps/PFBlackScreen.h"
#include "Classes/story/guide/steps/PFShowDialog.h"
#include "Classes/story/guide/steps/PFTouchNode.h"
#include "Classes/story/guide/steps/PFWCreateUI.h"
#include "Classes/story/guide/steps/PFWOpenUI.h"
#include "Classes/story/guide/steps/PFWShows.h"
#include "Classes/story/guide/steps/PFWaits.h"
#include "Classes/units/Unit.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/scene/Director.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {
namespace {

/// Over pop-ups.
constexpr int kGuideLayerDepth = 8;
// Used once a guide asks for the pop-up: doGetUI() moves the layer here from kGuideLayerDepth, and
// nothing moves it back.
constexpr int kGuideLayerOverPopUpDepth = 9;
// Given in both calls of setEnable(), so switching force mode during a guide leaves the layer's
// priority as start() set it.
constexpr int kLayerPriority = -128;
// Marks a name that the window resolves itself. The prefix is cut off first, so "list_item3"
// reaches the form as "item3".
constexpr std::string_view kListPrefix = "list_";

/// Over these the guide layer hides while a window is open.
bool isBehindWindows(int index) {
    // An index not listed here, such as the pop-up's, keeps the layer in view while a window is
    // open.
    switch (index) {
        case kHelpHeroPortrait:
        case kHelpTaskFrame:
        case kHelpShortcutBar:
        case kHelpRightPad:
        case kHelpChatFrame:
        case kHelpJoystick:
        case kHelpRewardIcons:
        case kHelpSmallMap:
        case kHelpNpc:
            return true;
        default:
            return false;
    }
}

// Gives null for an event of another type as well as for a null event, so a handler has one
// pointer to test before it reads the event's fields.
template <class Event>
Event* as(PlayerHelpEvent* event) {
    return dynamic_cast<Event*>(event);
}

// Tests only the part's own flag, unlike isVisibleNode(), which also climbs to the ancestors. A
// null node or a part of another type gives null too.
template <class Part>
Part* visible(engine::Node* node) {
    auto* part = dynamic_cast<Part*>(node);
    return part && part->isVisible() ? part : nullptr;
}

/// Whether the node lies in the window layer or in the HUD.
bool isOnScreen(const engine::Node* node) {
    // The search goes down from the two roots, not up from the node. Without a game scene nothing
    // counts as on screen.
    const GameScene* scene = GameScene::getInstance();
    if (!scene) {
        return false;
    }
    const engine::Node* menu = scene->getGameMenu();
    const engine::Node* hud = scene->getMainUI();
    return (menu && menu->findChildRecursion(node)) || (hud && hud->findChildRecursion(node));
}

}  // namespace

// The script interface gets a pointer to an executor still under construction, which works because
// its constructor only stores it. The listener is a plain pointer, not owned, and has to stay
// alive as long as update() may be called.
PlayerHelpExecutor::PlayerHelpExecutor(PlayerHelpExecutorCloseListener* listener, uint32_t helpId,
                                       std::string scriptPath)
    : scriptPath_(std::move(scriptPath)),
      api_(std::make_unique<PlayerHelpScriptAPI>(this)),
      listener_(listener),
      helpId_(helpId) {}

// The order matters: the interface is told to exit before it is destroyed, so that a script call
// during the teardown does not reach for the executor. Destroying it also releases the events, so
// from there on the queue holds pointers that may be dropped but not followed.
PlayerHelpExecutor::~PlayerHelpExecutor() {
    api_->setThreadExit();
    api_.reset();
    if (guideLayer_) {
        guideLayer_->removeFromParent(true);
    }
    const std::lock_guard lock(queueLock_);
    queue_.clear();
}

ui::UIComponent* PlayerHelpExecutor::getGuideLayer() const {
    return guideLayer_;
}

// The script runs last, because its first calls may already act on the layer, as doSetForceMode()
// does. Events it queues here are not played until the first update(). A force flag set before the
// start is applied to the new layer.
void PlayerHelpExecutor::start() {
    guideLayer_ = engine::make<ui::UIComponent>();
    coverTheScreen();
    guideLayer_->setEnable(forcepHelp_, kLayerPriority, true);
    if (GameScene* scene = GameScene::getInstance()) {
        scene->addPlayerHelpLayer(guideLayer_, kGuideLayerDepth);
    }
    resized_ = engine::NotificationCenter::instance().subscribe(engine::kEventScreenResized,
                                                                [this](engine::Object*) { followScreen(); });
    run();
}

// Also records the rectangle in screen_, which followScreen() compares with the next one. The
// casts drop fractions: a width of 1136.5 becomes 1136.
void PlayerHelpExecutor::coverTheScreen() {
    screen_ = ui::seenScreen();
    guideLayer_->setSize(static_cast<uint16_t>(screen_.size.width), static_cast<uint16_t>(screen_.size.height));
    // Its box is the screen from its top-left corner, also where the screen reaches past the design area on a wider or
    // taller one: a forced guide's layer then takes a touch anywhere on it, and lets none through to the HUD.
    guideLayer_->setAnchorPoint({0, 1});
    guideLayer_->setPosition(screen_.getMinX(), screen_.getMaxY());
}

void PlayerHelpExecutor::followScreen() {
    // Copied first, since coverTheScreen() overwrites screen_ and the steps need both the old and
    // the new rectangle. A notice that leaves the rectangle unchanged does nothing.
    const engine::Rect before = screen_;
    if (!guideLayer_ || before == ui::seenScreen()) {
        return;
    }
    // The steps stand in the layer's space, from its bottom-left corner, which moves with the screen's left and bottom
    // edges: the layer stands by its top-left corner, and takes the screen's height.
    const engine::Point was = guideLayer_->convertToWorldSpace({0, 0});
    coverTheScreen();
    // If the screen grows by 50 to the left, the layer's corner goes from (0, 0) to (-50, 0) and
    // moved is (50, 0). A step at (100, 80) goes to (150, 80), which is the same place on the
    // screen.
    const engine::Point moved = was - guideLayer_->convertToWorldSpace({0, 0});
    // A copy that holds references, so a step that leaves the layer while it is laid out neither
    // upsets the loop nor is destroyed within it.
    const std::vector<engine::Ref<engine::Node>> steps = guideLayer_->getChildren();
    for (const engine::Ref<engine::Node>& child : steps) {
        // Where the layer moved with the screen's edges, each step first stands where it stood on the screen, so that
        // it lays itself out again from what the player saw.
        child->setPosition(child->getPosition() + moved);
        // A step with a layout of its own is laid out again as every such window is.
        if (auto* step = dynamic_cast<PlayerHelpFactory*>(child.get()); step && !step->followsScreenAlone()) {
            step->followScreen(before, screen_);
        }
    }
}

// Moves the runner out of the member, so it lives for this call and serves one run. A later run()
// without a new setScriptExecutor() goes to the Lua runner.
void PlayerHelpExecutor::run() {
    std::unique_ptr<PlayerHelpScriptExecutor> runner = std::move(runner_);
    if (!runner) {
        runner = std::make_unique<PlayerHelpScriptExecutorLua>();
    }
    runner->run(scriptPath_, api_.get());
}

void PlayerHelpExecutor::setScriptExecutor(std::unique_ptr<PlayerHelpScriptExecutor> runner) {
    runner_ = std::move(runner);
}

// The lock is recursive because this can be reached from within update(), on the same thread,
// while the queue is locked. A plain mutex would hang there.
void PlayerHelpExecutor::addStoryEvent(PlayerHelpEvent* event) {
    const std::lock_guard lock(queueLock_);
    queue_.push_back(event);
}

void PlayerHelpExecutor::update(float) {
    // The listener lets go of the executor when it hears of the end.
    const engine::Ref<PlayerHelpExecutor> keep(this);
    if (!queue_.empty()) {
        const std::lock_guard lock(queueLock_);
        // Loops until the queue is empty, not over the length it had at the start, so events
        // queued by an event being played are played in the same frame.
        while (!queue_.empty()) {
            // Off the queue first: playing may resume the script, which queues more.
            PlayerHelpEvent* event = queue_.front();
            queue_.erase(queue_.begin());
            event->setPlayerHelpEventActionListener(this);
            // The flag is read anew for each event. If the first of three events calls setOver(),
            // the other two are only finished, so nothing stays waiting for them; a help-over
            // event is still played.
            if (!skipHelp_ || event->isHelpOverEvent()) {
                event->doAction();
            } else {
                event->setEventFinish();
            }
        }
        queue_.shrink_to_fit();
    }
    // Comes after the queue, because a lookup played in this pass may have changed
    // currentUIIndex_.
    updateLayerVisibility();
    // A layer without a parent ends the guide too, for instance when there was no scene to put it
    // on. over_ is cleared before the listener is called, so the same setOver() is not reported
    // again by a later pass.
    if (over_ || !guideLayer_ || !guideLayer_->getParent()) {
        over_ = false;
        if (listener_) {
            // A normal end gives true. An abnormal end gives true only with sendFinish_ set, and
            // false without it.
            listener_->setPlayerHelpOver(sendFinish_ || !endedAbnormally_);
        }
    }
}

void PlayerHelpExecutor::updateLayerVisibility() {
    if (!guideLayer_) {
        return;
    }
    const GameScene* scene = GameScene::getInstance();
    // With the right pad as the current part, the layer hides when a window opens and comes back
    // when it closes. Without a scene it stays visible.
    guideLayer_->setVisible(!isBehindWindows(currentUIIndex_) || !(scene && scene->isOpenUI()));
}

// The step has its event, and its place on the layer, before initFactory() starts it. setAddNode()
// records the step on the event, which is how removeAllHelpNode() and the script's removeNode()
// find it later. A step that already has a parent is not added again.
void PlayerHelpExecutor::doFactoryAction(PlayerHelpFactory* step, PlayerHelpEvent* event) {
    if (!step) {
        return;
    }
    step->setStoryEvent(event);
    if (GameScene::getInstance() && guideLayer_ && !step->getParent()) {
        event->setAddNode(step);
        guideLayer_->addChild(step, event->getLayerIndex(), event->getEventType());
    }
    step->initFactory();
}

// Only sets flags and destroys nothing, so a handler may call it and still finish its event
// afterwards. With skipping on, the script interface also turns away new events other than a
// help-over one.
void PlayerHelpExecutor::setOver(bool abnormal) {
    over_ = true;
    endedAbnormally_ = abnormal;
    setSkipHelp(true);
}

// Empties the interface's own list through the reference, so its removeNode() no longer accepts
// these nodes afterwards. A step is reached through its node's event, so the events must still be
// alive. With removeSteps false, what stands on the layer stays there.
void PlayerHelpExecutor::removeAllHelpNode(bool removeSteps) {
    std::vector<PHENode*>& nodes = api_->getAddNodeList();
    while (!nodes.empty()) {
        PHENode* node = nodes.back();
        nodes.pop_back();
        PlayerHelpEvent* event = node->getEvent();
        if (removeSteps && event && event->getAddNode() && guideLayer_) {
            guideLayer_->removeChild(event->getAddNode(), true);
        }
    }
}

// A button that is visible itself but lies in a hidden panel gives false, as does null.
bool PlayerHelpExecutor::isVisibleNode(const engine::Node* node) {
    if (!node) {
        return false;
    }
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

int PlayerHelpExecutor::doGetTaskAccept(const std::string& taskId) {
    const TaskFrame* frame = hudPart(&MainUI::getTaskFrame);
    return frame ? frame->getTaskAccept(taskId) : -1;
}

int PlayerHelpExecutor::doGetTaskState(const std::string& taskId) {
    const TaskFrame* frame = hudPart(&MainUI::getTaskFrame);
    return frame ? frame->getTaskState(taskId) : -1;
}

int PlayerHelpExecutor::doGetCurrentUIId() {
    const GameScene* scene = GameScene::getInstance();
    const engine::Node* last = ui::VLFormBase::sm_pLastAddedNode;
    // A last added node alone does not show that a window is open, so the scene is asked as well.
    if (!scene || !scene->isOpenUI() || !last) {
        return -1;
    }
    return last->getTag();
}

// May come before start(): the flag is kept, and start() applies it when it makes the layer.
void PlayerHelpExecutor::doSetForceMode(bool forced) {
    forcepHelp_ = forced;
    if (guideLayer_) {
        guideLayer_->setEnable(forced, kLayerPriority, true);
    }
}

// Like the other handlers that only create a step, it does not finish the event here; that is left
// to the step.
void PlayerHelpExecutor::doWait(PlayerHelpEvent* event) {
    doFactoryAction(PFWait::createWait(event), event);
}

void PlayerHelpExecutor::doWaitToAutoRun(PlayerHelpEvent* event) {
    doFactoryAction(PFWaitToAutoRun::create(event), event);
}

void PlayerHelpExecutor::doWaitToTaskComplete(PlayerHelpEvent* event) {
    doFactoryAction(PFWaitToTaskComplete::create(), event);
}

// Finishes the event even without a scene, because the script waits for this one.
void PlayerHelpExecutor::doCloseAllMenu(PlayerHelpEvent* event) {
    if (GameScene* scene = GameScene::getInstance()) {
        scene->removeAllUIComponent();
        scene->mainMenuClosed();
    }
    event->setEventFinish();
}

void PlayerHelpExecutor::doGetUI(PlayerHelpEvent* event) {
    auto* lookup = as<PHEGetUI>(event);
    if (!lookup) {
        event->setEventFinish();
        return;
    }
    const int index = lookup->getUIIndex();
    // This index stands for whichever window was added last, so the window's own tag becomes the
    // current index. If there is none, the event finishes and currentUIIndex_ keeps its value.
    if (index == kHelpLastWindow) {
        engine::Node* last = ui::VLFormBase::sm_pLastAddedNode;
        if (!last) {
            event->setEventFinish();
            return;
        }
        currentUIIndex_ = last->getTag();
        doFactoryAction(PFWOpenUI::createPFWOpenUI(), event);
        return;
    }
    if (index == kHelpPopUp && guideLayer_ && guideLayer_->getParent()) {
        // Over the pop-ups.
        guideLayer_->removeFromParent(false);
        if (GameScene* scene = GameScene::getInstance()) {
            scene->addPlayerHelpLayer(guideLayer_, kGuideLayerOverPopUpDepth);
        }
    }
    currentUIIndex_ = index;
    doFactoryAction(PFWOpenUI::createPFWOpenUI(), event);
}

engine::Node* PlayerHelpExecutor::findLayoutItem(engine::Node* node, const std::string& name, int childIndex) const {
    // The prefix counts only for a form; on another node the whole name is looked up in its
    // layout.
    if (auto* form = dynamic_cast<ui::VLFormBase*>(node); form && name.starts_with(kListPrefix)) {
        engine::Node* item = form->getPlayerHelpNode(name.substr(kListPrefix.size()));
        return isVisibleNode(item) ? item : nullptr;
    }
    const ui::UESurfaceNode* surface = UtilExt::getUESurfaceNode(node);
    engine::Node* item = surface ? surface->getUENode(name) : nullptr;
    // An index of -1 asks for the item itself, and one past the end falls back to it: with four
    // children, 2 gives the third child and 7 gives the item.
    if (item && childIndex != -1 && childIndex >= 0 && childIndex < item->getChildrenCount()) {
        engine::Node* child = item->getChildren()[static_cast<size_t>(childIndex)];
        // An empty item cell counts as not found, so doGetUIItem() ends the guide instead of
        // pointing at a blank slot.
        if (const auto* cell = dynamic_cast<const ItemShow*>(child); cell && cell->isEmpty()) {
            return nullptr;
        }
        item = child;
    }
    return isVisibleNode(item) ? item : nullptr;
}

// Each HUD part resolves names in its own way, and childIndex counts only in the default case. The
// chat frame ignores the name, since its button is the one target it offers. The joystick,
// shortcut bar and small map are not tested for visibility here.
engine::Node* PlayerHelpExecutor::findUIItem(engine::Node* node, int index, const std::string& name,
                                             int childIndex) const {
    switch (index) {
        case kHelpTaskFrame: {
            auto* frame = visible<TaskFrame>(node);
            return frame ? frame->getPlayerHelpNode(name) : nullptr;
        }
        case kHelpShortcutBar:
        case kHelpSmallMap: {
            const ui::UESurfaceNode* surface = node ? UtilExt::getUESurfaceNode(node) : nullptr;
            return surface ? surface->getUENode(name) : nullptr;
        }
        case kHelpRightPad: {
            auto* pad = visible<RightPad>(node);
            return pad ? pad->getPlayerHelpNode(name) : nullptr;
        }
        case kHelpChatFrame: {
            auto* chat = visible<TouchChat>(node);
            return chat ? chat->getChatButton() : nullptr;
        }
        case kHelpJoystick: {
            auto* wheel = dynamic_cast<TouchWheel*>(node);
            return wheel ? wheel->getPlayerHelpNode(name) : nullptr;
        }
        case kHelpNpc: {
            // For an NPC the name is a number and the node is not used. -1 is turned away before
            // the cast, which would make it 4294967295.
            const int templateId = vl::stringToInt(name);
            const GameWorld* world = GameWorld::current();
            return templateId != -1 && world ? world->getSpFromTemId(static_cast<uint32_t>(templateId)) : nullptr;
        }
        default:
            return node ? findLayoutItem(node, name, childIndex) : nullptr;
    }
}

// Called straight from the script interface, not through the queue, so the item is filled in when
// this returns. A target that is missing or disabled ends the guide as abnormal, since the player
// could not carry out the step.
void PlayerHelpExecutor::doGetUIItem(PlayerHelpEvent* event) {
    auto* lookup = as<PHEGetUIItem>(event);
    if (!lookup || !lookup->getUI() || !lookup->getUIItem()) {
        setOver(true);
        event->setEventFinish();
        return;
    }
    const PHEUi* ui = lookup->getUI();
    engine::Node* node = ui->getUINode();
    const int index = ui->getUIIndex();
    // The node was found by an earlier lookup, and its window may have closed since. The pop-up is
    // exempt from this test.
    if (node && index != kHelpPopUp && !isOnScreen(node)) {
        node = nullptr;  // it has closed
    }
    engine::Node* item = findUIItem(node, index, lookup->getTouchName(), lookup->getTouchChildIndex());
    // Stored before the test below, also when it is null, so the script's object reflects this
    // lookup even if the guide ends. An item that is no UICompoment has no enabled state to test
    // and passes.
    lookup->getUIItem()->setItemNode(item);
    if (const auto* component = dynamic_cast<const vl::UICompoment*>(item);
        !item || (component && !component->isEnable())) {
        setOver(true);
    }
    event->setEventFinish();
}

void PlayerHelpExecutor::doTouchNode(PlayerHelpEvent* event) {
    doFactoryAction(PFTouchNode::createPFTouchNode(), event);
}

void PlayerHelpExecutor::doSetBlackScreenShow(PlayerHelpEvent* event) {
    doFactoryAction(PFBlackScreen::createPFBlackScreen(), event);
}

void PlayerHelpExecutor::doRemoveNode(PlayerHelpEvent* event) {
    if (auto* removal = as<PHERemoveNode>(event)) {
        // A node without a parent has already left the layer, so there is nothing to take away;
        // the event finishes all the same.
        if (engine::Node* node = removal->getAddPHENode(); node && node->getParent()) {
            node->removeFromParent(true);
        }
    }
    event->setEventFinish();
}

void PlayerHelpExecutor::doShowInfo(PlayerHelpEvent* event) {
    doFactoryAction(PFWShowInfo::createPFWShowInfo(), event);
}

void PlayerHelpExecutor::doShowPic(PlayerHelpEvent* event) {
    doFactoryAction(PFWShowPic::createPFWShowPic(), event);
}

void PlayerHelpExecutor::doCreateUI(PlayerHelpEvent* event) {
    doFactoryAction(PFWCreateUI::createPFWCreateUI(), event);
}

void PlayerHelpExecutor::doSetUiItemPosition(PlayerHelpEvent* event) {
    auto* placing = as<PHESetUiItemPosition>(event);
    engine::Node* node = placing && placing->getUIItem() ? placing->getUIItem()->getItemNode() : nullptr;
    if (node && node->getParent()) {
        node->setAnchorPoint({placing->getAnchorX(), placing->getAnchorY()});
        const engine::Point zero = ui::UEEditDecode::getRealZeroPositon();
        const float screenHeight = ui::UEEditDecode::getRealUsedScreenSize().height;
        // The script counts y downwards from the top, the engine upwards from the bottom. With a
        // used height of 640 and a zero point of (30, 0), a script position of (200, 100) becomes
        // (230, 540).
        const engine::Point world(static_cast<float>(placing->getX()) + zero.x,
                                  screenHeight - static_cast<float>(placing->getY()) + zero.y);
        // A position is relative to the parent, so the world point is converted into the parent's
        // space first.
        node->setPosition(node->getParent()->convertToNodeSpace(world));
    }
    event->setEventFinish();
}

void PlayerHelpExecutor::doUiVisible(PlayerHelpEvent* event) {
    if (auto* showing = as<PHEUIVisible>(event); showing && showing->getUI()) {
        if (engine::Node* node = showing->getUI()->getUINode()) {
            node->setVisible(showing->getVisible());
        }
    }
    event->setEventFinish();
}

void PlayerHelpExecutor::doGetItemRect(PlayerHelpEvent* event) {
    auto* measuring = as<PHEGetItemRect>(event);
    PHERect* rect = measuring ? measuring->getRect() : nullptr;
    if (!rect) {
        event->setEventFinish();
        return;
    }
    PHEUiItem* item = rect->getUiItem();
    engine::Node* node = item ? item->getItemNode() : nullptr;
    // The rectangle is reset, so the script does not read values from an earlier measurement.
    if (!node) {
        rect->setUiItemRect({});
        event->setEventFinish();
        return;
    }
    // The position is in the parent's space, so the parent converts it, not the node itself.
    engine::Point world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    if (auto* unit = dynamic_cast<Unit*>(node)) {
        // The rectangle stands on the unit's feet.
        const engine::Size size = unit->getRect().size;
        // Set on the unit because the size is read back through getContentSize() below. The
        // position is then moved from the feet to the top-left corner: a unit of 80 by 120 at
        // (400, 200) gives (360, 320).
        unit->setContentSize(size);
        world.y += size.height;
        world.x -= size.width * 0.5f;
    }
    const engine::Point zero = ui::UEEditDecode::getRealZeroPositon();
    const float screenHeight = ui::UEEditDecode::getRealUsedScreenSize().height;
    const engine::Size size = node->getContentSize();
    const PlayerHelpRect& offset = item->getOffsetRect();
    const double x = world.x - zero.x;
    // Turns the engine's y back into the script's, the reverse of doSetUiItemPosition(): with a
    // used height of 640 and a zero point at 0, a world y of 540 gives 100.
    const double y = screenHeight - world.y + zero.y;
    rect->setUiItemRect({static_cast<float>(x + (offset.x - offset.width * 0.5)),
                         static_cast<float>(y - (offset.y - offset.height * 0.5)),
                         static_cast<float>(size.width + offset.width * 0.5),
                         static_cast<float>(size.height + offset.height * 0.5)});
    event->setEventFinish();
}

void PlayerHelpExecutor::doShowAnime(PlayerHelpEvent* event) {
    doFactoryAction(PFWShowAnime::createPFWShowAnime(), event);
}

// The regular end, which the listener hears as true. update() plays this event even while it skips
// the others.
void PlayerHelpExecutor::doHelpOver(PlayerHelpEvent*) {
    setOver(false);
}

void PlayerHelpExecutor::doShowMoveTeach(PlayerHelpEvent* event) {
    doFactoryAction(PFWShowMoveTeach::createPFWShowMoveTeach(), event);
}

void PlayerHelpExecutor::doShowDialog(PlayerHelpEvent* event) {
    doFactoryAction(PFShowDialog::createPFShowDialog(), event);
}

}  // namespace velora
