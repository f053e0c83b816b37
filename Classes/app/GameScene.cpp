/*
 * Builds and runs the scene of one map. scene() makes it with a hidden game layer; when the entry
 * transition ends, the layers are built, the timers start, the local battle gets the new world,
 * and the player is greeted. From then on tick takes in network data and drives the story, the
 * local battle, the guide and the connection check. What must survive a change of map lies in the
 * player's record, reached through record(), not in the scene. Windows go through addUIComponent
 * into the game menu, and are dropped while there is no menu.
 */
#include "Classes/app/GameScene.h"

#include <memory>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/ShellNotifications.h"
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/arena/BattlefieldFight.h"
#include "Classes/arena/BraveHallsInfo.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/panels/CDCartoon.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/guild/LegionDefenderInfo.h"
#include "Classes/guild/LegionStrongholdScore.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/UserRebornUI.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/shop/PurchaseOutcome.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/social/RollingNotice.h"
#include "Classes/social/voice/VoiceRequest.h"
#include "Classes/story/SNStoryManager.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "Classes/story/nodes/SFBlackScreen.h"
#include "Classes/story/records/StoryEvents.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldRequests.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "Classes/world/navigation/TouchSmallMap.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

namespace act = engine::act;
using ui::UEEditDecode;

/// The z-orders of the game layer's children.
enum Depth {
    kWorldDepth = 0,
    kAttackWarningDepth = 1,
    // From this depth up to kWindowDepth, not included, liesUnderTheWindows accepts a child.
    // Anything added at 2 or 3, the map banner too, therefore joins the search for who takes a
    // touch.
    kHudDepth = 2,
    kBattlePanelDepth = 3,
    /// The banner that greets the player on a map lies over the world, the HUD and the battle panel, but under the
    /// windows and dialogs, whose words it would cover: a window that opens on arrival, such as the map that sent him,
    /// hides it.
    kMapBannerDepth = 3,
    kWindowDepth = 4,
    kTopDepth = 9,
    kNoticeDepth = 100,
};

constexpr float kTickInterval = 0.3f;
constexpr float kPingInterval = 10;
constexpr float kRaidClockDelay = 2;

constexpr int kAttackWarningTag = 1;
// A depth among the scene's own children, not the game layer's. There kMapInfoTag (5) and
// kCountDownTag (6) serve as depths too, so effects at 7 lie over both.
constexpr int kEffectsDepth = 7;
constexpr int kNoScreen = ScreenState::kNoAutoOpenUi;
constexpr int kShopScreen = 800;
constexpr int kCaravanScreen = 1002;
constexpr int kDungeonScreen = 1100;
constexpr int kRechargeScreen = 2000;
constexpr int kRunesPart = 9;

constexpr TextId kOfferToSkipStory{TextTable::Common, 400};

// The scene made last, not owned here. A former scene can still be alive when this changes, which
// is why the destructor compares before it clears anything.
GameScene* instance = nullptr;

UserData& record() {
    return *MainController::userData;
}

/// The height of the design area's top edge, from which windows hang.
float windowTop() {
    // The offset comes off twice: a used height of 768 with an offset of 64 gives 768 - 128 = 640.
    return UEEditDecode::getRealUsedScreenSize().height - 2 * UEEditDecode::getRealOffetPoint().y;
}

/// Whether a child of the game layer is laid over the world and under the windows, as the HUD and a battle map's panel.
bool liesUnderTheWindows(const engine::Node& layer) {
    return layer.getZOrder() >= kHudDepth && layer.getZOrder() < kWindowDepth;
}

/// Adds a node whose y axis points down.
void hang(engine::Node* parent, engine::Node* node, engine::Point topLeft, int depth) {
    // The flip turns only the node's inner coordinates over, so its children are laid out
    // downwards. The position itself is still in the parent's coordinates, with y pointing up.
    node->setScaleY(-1);
    node->setPosition(topLeft);
    parent->addChild(node, depth);
}

}  // namespace

GameScene* GameScene::scene() {
    // Set only when the constructor has returned: during construction getInstance still gives the
    // former scene. The layer below stays hidden until buildLayers shows it, which it does not do
    // while a story is under way.
    instance = engine::create<GameScene>();
    instance->gameLayer_ = engine::Layer::create();
    instance->gameLayer_->setVisible(false);
    instance->addChild(instance->gameLayer_);
    return instance;
}

GameScene* GameScene::getInstance() {
    return instance;
}

GameScene::GameScene() {
    // The bridge passes to this scene at once, even if the former one has not been destroyed yet.
    ThirdSdkMgr::instance()->setGameLogicBridge(this);
}

GameScene::~GameScene() {
    ConfigParameter::getInstance()->saveDynamicData();
    // If a newer scene has taken over, the instance and the bridge are its own by now and must be
    // left alone. With no instance at all the bridge may still point here, so it is cleared as
    // well.
    if (instance == this || !instance) {
        instance = nullptr;
        ThirdSdkMgr::instance()->setGameLogicBridge(nullptr);
    }
    if (TopMessage* overlay = TopMessage::existing()) {
        // The overlay can outlive the scene, and a listener left in it would be a dangling
        // pointer.
        overlay->removeListener(this);
    }
}

void GameScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    // Must come before the steps below: it makes the world that the local battle receives and the
    // HUD parts that greetMap fills in.
    buildLayers();
    schedule(&GameScene::tick, kTickInterval);
    schedule(&GameScene::pingServer, kPingInterval);
    MainController::getInstance()->onSceneChanged();
    if (ServerExecutor* executor = record().getServerExecutor()) {
        executor->setGameWorld(gameWorld_);
    }
    if (StoryExecutor* story = record().getStoryExecutor()) {
        story->changeMapFinish();
    }
    greetMap();
    // What the server sent after the arrival has waited in the queue while the map loaded. Taken in before the first
    // frame, it shows from that frame on, and the HUD does not first show what it replaces, as the town's tasks
    // where a dungeon's party frame stands, for the 0.3 s until the first tick.
    takeInData(0);
}

void GameScene::buildLayers() {
    PurchaseOutcome::instance();  // from now on it hears how each purchase of the login ends
    gameWorld_ = GameWorld::initGameWorld();
    gameLayer_->addChild(gameWorld_, kWorldDepth);
    mainMenuShown_ = 0;
    gameLayer_->addChild(GameWayArrow::GetInstance(), kHudDepth);
    MainUI* hud = MainUI::create();
    // The interface is set before init, so the HUD has it while it builds its parts. mainUI_ is
    // filled only afterwards, and until then getMainUI gives null rather than a HUD half built.
    hud->setGameFunInterface(this);
    hud->init();
    mainUI_ = hud;
    gameLayer_->addChild(hud, kHudDepth);
    gameWorld_->updateSuperscript();

    TopLayer* topLayer = TopLayer::getInstance();
    gameWorld_->setPopUpListener(topLayer);
    topLayer->adoptQueMessages(gameWorld_);
    gameLayer_->addChild(topLayer, kTopDepth);

    gameMenu_ = GameMenu::createGameMenu();
    hang(gameLayer_, gameMenu_, {0.0f, windowTop()}, kWindowDepth);
    // This has to follow the making of gameMenu_, since openWindow drops a window while there is
    // no menu. Clearing the flag makes the window open once, not again on the next map.
    if (record().getDeathFlag()) {
        record().setDeathFlag(false);
        openWindow(UserRebornUI::create());
    }
    addBattlePanel();
    addAttackWarning();
    // Comes before isStoryDoing is asked, so that a story started here is already counted. With a
    // story under way the black screen is put up and the game layer stays hidden.
    SNStoryManager::checkChangeMapStoryAndStart();
    if (record().isStoryDoing()) {
        StoryExecutor* story = record().getStoryExecutor();
        if (PublicConst::getInstance()->isSingleMode() || record().getDemoStory()) {
            story->setGameScene(this);
        }
        story->setBlackScreen();
    } else {
        setLayerVisible(true);
    }
    // The banner is shared between scenes and a node has one parent at a time, so it is hung only
    // while it has none.
    if (RollingNotice* banner = RollingNotice::getInstance(); !banner->getParent()) {
        hang(gameLayer_, banner, {0.0f, UEEditDecode::getRealUsedScreenSize().height}, kNoticeDepth);
    }
    observeNotifications(this, &GameScene::onMainMenuState);
}

void GameScene::addAttackWarning() {
    // Without its picture there is no warning, and the game goes on without it.
    if (AttackWarning* warning = AttackWarning::getInstance(); warning && !warning->getParent()) {
        gameLayer_->addChild(warning, kAttackWarningDepth, kAttackWarningTag);
    }
}

engine::Node* GameScene::takerUnderTheWindows(const engine::Touch& touch) const {
    const auto& layers = gameLayer_->getChildren();
    // Runs from the last child to the first, because the last is drawn in front. The first layer
    // with a taker ends the search, so a battle panel hides the HUD behind it from the touch.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (engine::Node* taker = liesUnderTheWindows(**layer) ? (*layer)->takerOf(touch) : nullptr) {
            return taker;
        }
    }
    return nullptr;
}

// Finds the layer again by the same question as takerUnderTheWindows, so `taker` must be its
// answer for this very touch. It must not be null, or a layer that takes nothing would match. If
// the layers changed meanwhile and none gives that taker, nothing happens.
void GameScene::beginTouchUnderTheWindows(engine::Touch* touch, const engine::Node* taker) const {
    // The reference keeps the layer alive while it handles the touch, even if the handler removes
    // it from the game layer.
    if (const engine::Ref<engine::Node> layer = gameLayer_->firstFromFront([&](engine::Node* each) {
            return liesUnderTheWindows(*each) && each->takerOf(*touch) == taker ? each : nullptr;
        })) {
        layer->on_touchBegan(touch);
    }
}

bool GameScene::isUnderTheWindows(const engine::Node* node) const {
    // Climbs to the direct child of the game layer, because the depths mean something only there.
    // Null, the game layer itself and nodes outside it give false.
    for (; node && node->getParent(); node = node->getParent()) {
        if (node->getParent() == gameLayer_) {
            return liesUnderTheWindows(*node);
        }
    }
    return false;
}

void GameScene::addBattlePanel() {
    // The panels outlive the scene. Each is the existing instance, or else is made and retained; a timed one is made
    // with what is left of getBattleShowTime() since the loading and getBattleShowTimeLimit(), each held within an int.
    engine::Node* panel = nullptr;
    switch (record().getMapType()) {
        case kMapTypeArena:
        case kMapTypeBravehalls: {
            // Both times become doubles before the subtraction, so the result can fall below zero
            // without wrapping. With a show time of 300 s and loading 12 s ago, 288 are left;
            // after 310 s the panel is given -10.
            const double sinceLoading =
                static_cast<double>(engine::Clock::nowSeconds()) - static_cast<double>(record().getLoadingTime());
            panel = BraveHallsInfo::keep(record().getMapType(),
                                         vl::clampTo<int>(record().getBattleShowTime() - sinceLoading),
                                         vl::clampTo<int>(record().getBattleShowTimeLimit()));
            break;
        }
        case kMapTypeBattlefield:
            panel = BattlefieldFight::keep();
            break;
        case kMapTypeLegionRaid:
            // This map gets no panel. The request leaves 2 s after the arrival, and its callback
            // captures nothing of the scene.
            runAction(act::sequence(act::delay(kRaidClockDelay),
                                    act::call([] { NewSendHandler::sendNetMsg(new LegionRiadTimeRushMsg); })));
            break;
        case kMapTypeLegionhold:
            panel = LegionStrongholdScore::keep();
            break;
        case kMapTypeLegionDefender: {
            const double sinceLoading =
                static_cast<double>(engine::Clock::nowSeconds()) - static_cast<double>(record().getLoadingTime());
            panel = LegionDefenderInfo::keep(vl::clampTo<int>(record().getBattleShowTime() - sinceLoading),
                                             vl::clampTo<int>(record().getBattleShowTimeLimit()));
            break;
        }
        default:
            // A map without a case of its own lets go of the kept panels and the show time, so the
            // next battle starts afresh. Moving straight from one battle map to another does not
            // come through here, and the earlier panel stays kept.
            BattlefieldFight::releaseKept();
            BraveHallsInfo::releaseKept();
            LegionStrongholdScore::releaseKept();
            LegionDefenderInfo::releaseKept();
            record().setBattleShowTime(0);
    }
    if (panel) {
        // A kept panel may still hang in the former scene's layer. Its own retained reference
        // keeps it alive between leaving that parent and joining this one.
        panel->removeFromParent();
        hang(gameLayer_, panel, {0.0f, UEEditDecode::getRealUsedScreenSize().height}, kBattlePanelDepth);
    }
}

void GameScene::greetMap() {
    if (record().getMapType() != kMapTypeUndercity) {
        record().setMaxCombo(0);
    }
    if (TouchSmallMap* smallMap = hudPart(&MainUI::getSmallMap)) {
        smallMap->updateWeatherIcon(record().getSceneWIconId());
    }
    if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons)) {
        icons->setVisible(record().getIsMajorCity());
        if (icons->isVisible()) {
            icons->refreshIconShowState();
        }
    }
    // The demonstration story is spared the world map and the window chosen for the arrival. The
    // chosen id is not used up then and remains in the record.
    if (!(record().isStoryMode() && record().getDemoStory())) {
        WorldMapWrap::openUI(false, 0);
        autoOpenGameUI();
    }
    if (record().getIsCloseMapWeatherPrompt()) {
        // The flag holds back a single banner. The prompt type is not reset on this path, only in
        // showChangeMapPrompt.
        record().setIsCloseMapWeatherPrompt(false);
    } else {
        showChangeMapPrompt(record().getMapPromptType());
    }
    if (record().getDemoStory() && record().getIsNeedShowSkipPop()) {
        PopUpUI::createPopUpUI(kSkipStory, kContinueStory, kOfferToSkipStory.text(), this)->enqueue();
        record().setIsNeedShowSkipPop(false);
    }
}

void GameScene::autoOpenGameUI() {
    // The id is used up even if no window opened: when the recharge window could not be made, or
    // the dungeon's state is not 1, the next map does not try again.
    switch (const int screen = record().getAutoOpenUiId()) {
        case kNoScreen:
            return;
        case kRechargeScreen:
            if (RechargeOfficial* recharge = RechargeNode::create(0)) {
                addUIComponent(recharge);
            }
            break;
        case kCaravanScreen:
            LuaCodeExecutor::runFunction("DailyTaskMainUI.showMainUIForm", 3);
            break;
        case kDungeonScreen:
            if (record().getRaidSate() == 1) {
                LuaCodeExecutor::runFunction("UnderCityMainUICCB.showUnderCityMainUIForm", 0, 0, -1, 0);
            }
            break;
        default:
            GotoUI::withMainAndSubIndex(screen);
    }
    record().setAutoOpenUiId(kNoScreen);
}

void GameScene::showChangeMapPrompt(int type) {
    if (type != 0) {
        if (PassMapPrompt* prompt = PassMapPrompt::createPassMapPromptUI(type)) {
            // Centres the banner: on a screen 1024 wide, a prompt 400 wide starts at (1024 - 400)
            // / 2 = 312.
            const float left = (UEEditDecode::getRealUsedScreenSize().width - prompt->getMySize().width) / 2;
            hang(gameLayer_, prompt, {left, windowTop()}, kMapBannerDepth);
        }
        // Reset even when no prompt could be made, so that one type is not announced on two maps.
        record().setMapPromptType(0);
    }
}

void GameScene::takeInData(float seconds) {
    if (!PublicConst::getInstance()->isSingleMode()) {
        processAllData(seconds);
        VoiceRequest::getInstance()->processResponseData();
    }
}

void GameScene::tick(float seconds) {
    takeInData(seconds);
    // The executors are fetched from the record at each tick and not kept in the scene, since the
    // packages just handled may have changed them.
    if (StoryExecutor* story = record().getStoryExecutor()) {
        story->update(seconds);
    }
    // A mini world runs its local battle in its own frames; a second run here would double its pace.
    if (ServerExecutor* executor = record().getServerExecutor(); executor && !executor->getMiniWorld()) {
        executor->update(seconds);
    }
    if (PlayerHelpExecutor* guide = record().getPlayerHelpExecutor()) {
        guide->update(seconds);
    }
    // Last, so that packages which had already arrived are handled before a lost connection is
    // dealt with.
    checkConnection();
}

void GameScene::onExit() {
    if (StoryExecutor* story = record().getStoryExecutor(); story && !record().getHasChangMapStory()) {
        story->setGameScene(nullptr);
    }
    // The executor belongs to the record and can go on after this scene, so it must not keep a
    // pointer to a world that goes with it.
    if (ServerExecutor* executor = record().getServerExecutor()) {
        executor->setGameWorld(nullptr);
    }
    if (record().isPlayerHelpMode()) {
        record().setPlayerHelpOver(false);
    }
    // A login that never made its trigger has no guides queued in it: none is made only to be cleared, as when the
    // scene leaves a login that has closed before its world ran.
    if (auto* help = LoginSession::existing<PlayerHelpTrigger>(LoginStore::helpTrigger)) {
        help->clearLvUpHelp();
    }
    unschedule(&GameScene::pingServer);
    MainController::getInstance()->setClearFlag(false);
    Scene::onExit();
}

// The two calls bracket the drawing of the whole scene. A return added between them would leave
// the resource manager's rendering open.
void GameScene::visit() {
    MyResourceManager* resources = MyResourceManager::getInstance(true);
    resources->beginRender();
    Scene::visit();
    resources->endRender();
}

// Without a menu, as before the entry transition has ended, the window is not added and nothing
// here keeps it.
void GameScene::addUIComponent(engine::Node* window, bool hidesOthers) {
    if (window && gameMenu_) {
        gameMenu_->addComponent(window, hidesOthers);
    }
}

void GameScene::addUIComponent(engine::Node* window, int zOrder, int tag, bool hidesOthers) {
    if (window && gameMenu_) {
        gameMenu_->addComponent(window, zOrder, tag, hidesOthers);
    }
}

void openWindow(engine::Node* window) {
    if (instance) {
        instance->addUIComponent(window);
    }
}

bool GameScene::isOpenUI() const {
    // Windows that are hidden count too, and so do those that removeAllUIComponent has dismissed
    // but that have yet to go.
    return gameMenu_ && gameMenu_->getChildrenCount() > 0;
}

void GameScene::removeAllUIComponent() {
    if (!gameMenu_) {
        return;
    }
    // The windows are not taken out during the walk itself, so one of them may call this from its
    // own handler without being destroyed under it.
    gameMenu_->forEachChild([](engine::Node* window) {
        if (auto* node = dynamic_cast<vl::VLBaseNode*>(window)) {
            node->safeRemoveFromParent(true);
        } else {
            window->runAction(act::removeSelf());
        }
    });
}

void GameScene::addQueMsgAtTopLayer(PopUpUIBase* popUp) {
    // Null is ignored, as in addUIComponent, so a factory's result can be passed directly.
    if (popUp) {
        TopLayer::getInstance()->addQueMessage(std::make_unique<VLMessage>(popUp, nullptr));
    }
}

void GameScene::createSocialUI() {
    addUIComponent(ChildMenuUI::createChildMenuUI(ChildMenuUI::kSocialFrame, 0));
}

void GameScene::createMailUI() {
    addUIComponent(ChildMenuUI::createChildMenuUI(ChildMenuUI::kSocialFrame, ChildMenuUI::kMail));
}

void GameScene::onReqGotoUIShop() {
    GotoUI::withMainAndSubIndex(kShopScreen);
}

void GameScene::hideAllUI(bool visible) {
    if (gameMenu_) {
        // Hiding does not close: the windows stay in the menu, and isOpenUI still reports them.
        gameMenu_->setVisible(visible);
    }
    MainUI::setNodeVisible(mainUI_, visible);
}

void GameScene::showMoveAndSkillUI(bool visible) {
    if (mainUI_) {
        mainUI_->showUINode(visible, true, true, true, false, false, false, false, false);
    }
}

void GameScene::setGameMainUIVisible(int type, bool visible) {
    if (type != kRunesPart) {
        if (mainUI_) {
            mainUI_->setUiVisibleByType(type, visible);
        }
    } else if (gameWorld_ && gameWorld_->user) {
        // The runes belong to the hero, who exists only with a world. They take 0 for shown and -1
        // for hidden, not 1 and 0.
        gameWorld_->user->setShowRunes(visible ? 0 : -1, 1);
    }
}

void GameScene::setLayerVisible(bool visible) {
    gameLayer_->setVisible(visible);
}

void GameScene::showMainMenu() {
    // Keeps a second menu from opening over the first. mainMenuClosed brings the HUD back but does
    // not reset this state; that comes from the notification, setIsShowMainMenuUI or a new
    // buildLayers.
    if (mainMenuShown_ == 0) {
        LuaCodeExecutor::runFunction("MainMenuUI.showUIForm");
        mainMenuShown_ = 1;
    }
}

void GameScene::mainMenuClosed() {
    MainUI::setNodeVisible(mainUI_, true);
    if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons)) {
        icons->setRewardIconVisible(true);
    }
    showMoveAndSkillUI(true);
}

void GameScene::onMainMenuState(NotificationShowMainMenuUIState& notification) {
    // The notification's state replaces whatever showMainMenu set, so 0 lets the menu open again.
    mainMenuShown_ = notification.getState();
}

bool GameScene::isNeedHideActivityBoad() const {
    return record().getDemoStory();
}

void GameScene::createCountDown(int count, int x, int y) {
    if (count < 1) {
        removeChildByTag(kCountDownTag);
    } else if (!getChildByTag(kCountDownTag)) {
        CDCartoon* dial = CDCartoon::node(count);
        dial->setAnchorPoint({0.5f, 0.5f});
        dial->setTag(kCountDownTag);
        dial->start();
        hang(this, dial, engine::Point(x, y), kCountDownTag);
    }
}

void GameScene::createMapInfo(engine::Node* node) {
    // The node given may be the one already shown. Removing it could then drop its last reference,
    // and addChild would receive a destroyed object.
    const engine::Ref<engine::Node> keep = node;
    removeChildByTag(kMapInfoTag);
    addChild(node, kMapInfoTag, kMapInfoTag);
}

EffectManage* GameScene::getEffectManage() {
    if (!effectManage_) {
        effectManage_ = EffectManage::createEffectManage(UEEditDecode::getRealUsedScreenSize());
        effectManage_->setPosition(effectManage_->getPosition() + UEEditDecode::getRealZeroPositon());
        // From here the scene holds it as a child; effectManage_ is a plain pointer that relies on
        // the child not being removed.
        addChild(effectManage_, kEffectsDepth);
    }
    return effectManage_;
}

void GameScene::addEffect(int kind, int value) {
    getEffectManage()->addEffect(kind, value);
}

std::vector<engine::Rect> GameScene::resultsOnScreen() const {
    // Asks the member and not getEffectManage, which would make the manager. Before the first
    // effect the list is simply empty.
    return effectManage_ ? effectManage_->shownOnScreen() : std::vector<engine::Rect>{};
}

void GameScene::windowsOnScreen(std::vector<const engine::Node*>& windows) const {
    // The pointers put in are borrowed and hold only until the children next change. While the
    // game layer is hidden nothing in it is seen, so the list stays empty.
    windows.clear();
    if (!gameLayer_ || !gameLayer_->isVisible()) {
        return;
    }
    // The windows, then what the top layer lays over them: its queued dialogs, as a team's or a friend's invitation,
    // the question before the game is left, and the overlay with its lines of warning and its spinner.
    for (const engine::Node* layer :
         {static_cast<const engine::Node*>(gameMenu_), static_cast<const engine::Node*>(TopLayer::existing())}) {
        // The top layer is shared, so it counts only while it hangs in this scene's game layer.
        if (!layer || !layer->isVisible() || layer->getParent() != gameLayer_) {
            continue;
        }
        for (const engine::Node* window : layer->getChildren()) {
            if (window->isVisible()) {
                windows.push_back(window);
            }
        }
    }
    // And the notice banner at the top, which the game layer draws over them all while a notice shows.
    for (const engine::Node* child : gameLayer_->getChildren()) {
        // Looked for among the children, so that a banner hanging elsewhere is not counted.
        if (dynamic_cast<const RollingNotice*>(child) && child->isVisible()) {
            windows.push_back(child);
        }
    }
}

void GameScene::closeBlackScreen() {
    StoryExecutor* story = record().getStoryExecutor();
    ui::UIComponent* layer = story ? story->getStoryLayer() : nullptr;
    // With no story, no story layer or no black screen in it, there is nothing to close and the
    // call does nothing.
    if (auto* black = layer ? layer->getChildByTag<SFBlackScreen>(kBlackScreenTag) : nullptr) {
        // Owned by the story's registry of events, like every other event.
        auto* exit = new SETime(kStoryBlackScreenExit);
        exit->setTime(1);
        exit->setLayerIndex(kStoryBlackScreenExit);
        black->setBlackScreenExit(this, exit);
        // The exit event is the screen's story event only while init runs again, and is withdrawn
        // straight after. The registry goes on owning it, so it must not be deleted here.
        black->setStoryEvent(exit);
        black->init();
        black->setStoryEvent(nullptr);
    }
}

// No notice shows while the story's demonstration plays.
void GameScene::postMessage(const std::string& text, bool flag, int kind) {
    if (!record().getDemoStory()) {
        // The kind is narrowed to a byte, so it must lie within 0 to 255: 256 would arrive as 0.
        RollingNotice::getInstance()->postMessage(text, flag, static_cast<uint8_t>(kind));
    }
}

void GameScene::postChatLine(const std::string& text, int kind) {
    if (!record().getDemoStory()) {
        RollingNotice::getInstance()->postChatLine(text, static_cast<uint8_t>(kind));
    }
}

void GameScene::addPlayerHelpLayer(engine::Node* node, int zOrder) {
    // The z-order is on the scale of Depth. At 2 or 3 the node would be asked for touches together
    // with the HUD; from 4 on it would not.
    gameLayer_->addChild(node, zOrder);
}

void GameScene::addWeatherLayer(engine::Node* node) {
    gameLayer_->addChild(node);
}

}  // namespace velora
