/*
 * Story nodes that stage a clash of two monsters, wait for the hero to enter a zone, wait until
 * certain monsters are beaten, and show a skip button. The first three report their end with
 * setFinish(); the button instead tells the story executor to skip. The clash is driven by
 * update() up to the camera's zoom, then by the callbacks of the camera and flash actions, and
 * returns to update() for its last step. The world can be gone at several points, so it is looked
 * up again instead of being kept by the clash.
 */
#include "Classes/story/nodes/SFBattle.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/NotificationMsg.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/story/nodes/SFDialog.h"
#include "Classes/story/records/StoryEvents.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/ScriptObjects.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/WorldMapEffect.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIButtonControl.h"
#include "ui/controls/UIContainer.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

constexpr const char* kStrikeFile = "uieffect/effect_fullscreen_suo/output/effect.xml";
constexpr const char* kStrikeId = "fullscreen_suo";
constexpr uint8_t kWhite = 255;
constexpr float kLeadInSeconds = 0.5f;
constexpr int kClashAction = 3;
constexpr int kFreezeFrame = 1;
constexpr float kZoom = 1.3f;
constexpr float kZoomSeconds = 0.8f;
constexpr float kBackSeconds = 0.01f;
constexpr float kFastAnimation = 1.5f;
constexpr float kStrikeFrameSeconds = 0.25f;
constexpr float kStrikeScale = 2.5f;
constexpr unsigned kStrikeSound = 25;
constexpr int16_t kMusicStart = 90;
constexpr int16_t kMusicStep = 5;
constexpr float kMusicInterval = 0.15f;
constexpr float kFlashDelay = 1.5f;
constexpr float kFlashSeconds = 1.5f;
constexpr const char* kBossDeathSound = "29";
constexpr int kEffectContainer = 3;
/// The clash's moves of the map's camera.
constexpr int kCameraActionTag = 7100;

constexpr const char* kButtonSet = "kjc";
constexpr uint16_t kSkipFace = 88;
constexpr uint16_t kSkipPressed = 89;
constexpr uint16_t kButtonClip = 8;
constexpr float kButtonSlide = 0.3f;
constexpr uint8_t kSkipSound = 2;

SingleMonster* findMonster(GameWorld* world, const SUnit* unit) {
    // Unit id 0 counts as no unit and is not looked up. The callers must expect null.
    return world && unit && unit->getUnitId() != 0 ? world->findUnit<SingleMonster>(unit->getUnitId()) : nullptr;
}

}  // namespace

// The slow clash

SFPlaySlowlyBattle* SFPlaySlowlyBattle::createSlowlyBattle(StoryEvent* event) {
    auto* node = new SFPlaySlowlyBattle;
    // An event of another kind leaves both fighters empty, and init() then finishes the node at
    // once.
    if (auto* battle = dynamic_cast<SESlowlyPlayBattle*>(event)) {
        node->apc_ = findMonster(node->world(), battle->getUnitApc());
        node->boss_ = findMonster(node->world(), battle->getUnitBoss());
    }
    return node;
}

SFPlaySlowlyBattle::~SFPlaySlowlyBattle() = default;

GameWorld* SFPlaySlowlyBattle::world() const {
    return GameScene::getInstance() ? GameScene::getInstance()->getGameWorld() : nullptr;
}

bool SFPlaySlowlyBattle::init() {
    StoryFactory::init();
    GameWorld* current = world();
    if (!apc_ || !boss_ || !current || !current->getGameMap()) {
        setFinish();  // nothing to stage, so the script is not left waiting
        return true;
    }
    step_ = kLeadIn;
    takeFullScreen();
    flash_ = addPanel(kWhite);
    flash_->setVisible(false);
    // Read before anything moves the camera: actionCall2() and onExit() both return to this
    // position.
    savedCamera_ = current->getGameMap()->getCurrSetCameraPos();
    ui::SimpleAnimat* strike =
        ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(true), kStrikeFile, kStrikeId);
    // The effect is optional. It waits hidden on the map, in map coordinates, until actionCall1()
    // places it, and the clash runs on without it.
    if (strike) {
        strike->setVisible(false);
        current->getGameMap()->addSprite(strike, kEffectContainer);
        effect_ = strike;
    }
    return true;
}

// Steps run in the order kLeadIn, kStrike, kWaitFrame, kZooming, kEnding. kZooming has no case
// here: during it the action callbacks carry the clash forward, and actionCall3() sets kEnding.
void SFPlaySlowlyBattle::update(float seconds) {
    GameWorld* current = world();
    switch (step_) {
        case kLeadIn:
            elapsed_ += seconds;
            if (elapsed_ > kLeadInSeconds) {
                step_ = kStrike;
            }
            break;
        case kStrike:
            apc_->playActionByActId(kClashAction);
            boss_->playActionByActId(kClashAction);
            step_ = kWaitFrame;
            break;
        case kWaitFrame: {
            MonsterSprite* apcSprite = apc_->getMonsterSprite();
            // Polled on each update until the first fighter's body shows frame 1; the boss's frame
            // is not consulted. A missing sprite, body or map also keeps the clash in this step.
            if (!apcSprite || !apcSprite->getBody() || apcSprite->getBody()->getCurentFrame() != kFreezeFrame ||
                !current || !current->getGameMap()) {
                break;
            }
            // Both fighters stay frozen in the blow while the camera zooms; actionCall1() lets
            // them go on.
            apcSprite->pauseAction();
            if (MonsterSprite* bossSprite = boss_->getMonsterSprite()) {
                bossSprite->pauseAction();
            }
            // Halfway between the two in x, and 50 above the first fighter in y. With the fighters
            // at x 300 and 500 and the first one at y 600, the camera goes to (400, 550).
            const engine::Point centre(apc_->getPositionX() + (boss_->getPositionX() - apc_->getPositionX()) / 2,
                                       apc_->getPositionY() - 50);
            // Relative to the map's normal scale: 0.8 becomes 1.04, not 1.3.
            const float zoom = GameWorld::gameMapScale() * kZoom;
            current->setAutoCamera(false);
            // The tag lets onExit() stop this sequence. It runs on the map, not on this node, so
            // it would not end with the node.
            current->getGameMap()->runAction(
                engine::act::sequence(engine::act::spawn(WorldMapAction::create(kZoomSeconds, zoom, zoom, centre)),
                                      engine::act::call(this, &SFPlaySlowlyBattle::actionCall1))
                    ->setTag(kCameraActionTag));
            step_ = kZooming;
            break;
        }
        case kEnding:
            if (current) {
                current->setAutoCamera(false);
            }
            setFinish();
            break;
        default:
            break;
    }
}

// Runs when the zoom is over: it releases the fighters and starts the effect, the sound, the
// music's fade and the flash together. The flash's sequence, 1.5 s of delay and 1.5 s of fading
// in, decides when actionCall2() follows.
void SFPlaySlowlyBattle::actionCall1() {
    for (SingleMonster* monster : {apc_.get(), boss_.get()}) {
        if (MonsterSprite* sprite = monster->getMonsterSprite()) {
            sprite->resumeAction();
        }
    }
    // Both take the first fighter's base speed, so that their animations run at one rate: a base
    // of 2.0 gives 3.0 for each.
    const float speed = apc_->getBaseAnimSpeed() * kFastAnimation;
    apc_->setAnimSpeed(speed);
    boss_->setAnimSpeed(speed);
    if (ui::SimpleAnimat* strike = effect_) {
        strike->setVisible(true);
        strike->setFrameInterval(kStrikeFrameSeconds);
        strike->setScale(kStrikeScale);
        strike->play(false);
        strike->setEnableCyc(false);
        strike->setPosition({apc_->getPositionX() + 200, apc_->getPositionY() - 100});
    }
    SoundController* sound = SoundController::getInstance();
    sound->playEffect(kStrikeSound, false);
    sound->setBGVolume(kMusicStart);
    // From 90 in steps of 5, silence takes 18 ticks, about 2.7 s, so the music is gone shortly
    // before the flash is complete at 3 s.
    schedule(&SFPlaySlowlyBattle::startReduceBgVolumn, kMusicInterval);
    flash_->setVisible(true);
    flash_->runAction(engine::act::sequence(engine::act::delay(kFlashDelay), engine::act::fadeIn(kFlashSeconds),
                                            engine::act::call(this, &SFPlaySlowlyBattle::actionCall2)));
}

void SFPlaySlowlyBattle::startReduceBgVolumn(float) {
    SoundController* sound = SoundController::getInstance();
    const int16_t volume = sound->getBGVolume();
    if (volume < 1) {
        return;
    }
    engine::log(">>>>>>>>>curr bg volume:%d", volume - kMusicStep);
    // The last step is clamped at zero: a volume of 3 becomes 0, not -2.
    sound->setBGVolume(volume < kMusicStep ? int16_t{0} : static_cast<int16_t>(volume - kMusicStep));
}

// Plays behind the full flash: the camera returns to its saved place and normal scale in 0.01 s, a
// jump that the white screen covers.
void SFPlaySlowlyBattle::actionCall2() {
    flash_->setOpacity(255);
    GameWorld* current = world();
    // Without a map there is no action to call back, so the last stage is called directly;
    // otherwise the node would never finish.
    if (!current || !current->getGameMap()) {
        actionCall3();
        return;
    }
    const float zoom = GameWorld::gameMapScale();
    current->setAutoCamera(false);
    // Same tag as the zoom, so that onExit() can stop whichever of the two is running.
    current->getGameMap()->runAction(
        engine::act::sequence(engine::act::spawn(WorldMapAction::create(kBackSeconds, zoom, zoom, savedCamera_)),
                              engine::act::call(this, &SFPlaySlowlyBattle::actionCall3))
            ->setTag(kCameraActionTag));
}

void SFPlaySlowlyBattle::onExit() {
    GameWorld* current = world();
    // kZooming lasts from the start of the zoom until actionCall3(), so this covers the strike and
    // the way back as well. In the other steps no camera action of the clash is pending.
    if (GameMap* map = current ? current->getGameMap() : nullptr; map && step_ == kZooming) {
        // Its callbacks would play the strike after the story; the camera goes where the clash would have left it.
        map->stopActionByTag(kCameraActionTag);
        // Set directly, with no action, because the callbacks must not run any more.
        map->scaleMap(GameWorld::gameMapScale(), savedCamera_);
        step_ = kIdle;
    }
    StoryFactory::onExit();
}

// Returns the fighters to normal speed, shakes the camera and covers the screen in white.
void SFPlaySlowlyBattle::actionCall3() {
    const float speed = apc_->getBaseAnimSpeed();
    apc_->setAnimSpeed(speed);
    boss_->setAnimSpeed(speed);
    if (GameWorld* current = world()) {
        current->setAutoCamera(true);
        current->setIsCameraAutoToUser(false);
        current->cameraEarthQuick(0.08f, 10, 20);
    }
    // The node does not finish inside the action's callback; the next update() sees kEnding, turns
    // the automatic camera off and calls setFinish().
    step_ = kEnding;
    if (rootNode_) {
        const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
        ui::UIContainer* white = ui::UIContainer::containerWithSize(screen.width, screen.height);
        white->setColor({kWhite, kWhite, kWhite});
        white->setEnable(true, -128, true);
        white->setOpacity(255);
        white->setVisible(true);
        white->setPosition(ui::UEEditDecode::getRealZeroPositon());
        white->setAnchorPoint({0, 0});
        rootNode_->addChild(white);
    }
}

void SFPlaySlowlyBattle::actionCallGo5() {
    step_ = kStrikeOver;
    if (MonsterSprite* sprite = boss_ ? boss_->getMonsterSprite() : nullptr) {
        sprite->toDead();
    }
    SoundController::getInstance()->playBossSoundEffect(kBossDeathSound);
}

// The trigger zone

SFTriggerZone* SFTriggerZone::createTriggerZone(GameScene* scene) {
    auto* node = new SFTriggerZone;
    if (scene) {
        node->world_ = scene->getGameWorld();
        node->joystick_ = scene->getMainUI() ? scene->getMainUI()->getTouchWheel() : nullptr;
    }
    return node;
}

bool SFTriggerZone::init() {
    return StoryFactory::init();
}

// Does nothing until the event, its zone data and the hero are all there, so an incomplete setup
// keeps waiting instead of finishing.
void SFTriggerZone::update(float) {
    auto* event = dynamic_cast<SETriggerZone*>(getStoryEvent());
    User* hero = world_ ? world_->user.get() : nullptr;
    if (!event || !event->getSTriggerZone() || !hero) {
        return;
    }
    // Positions are in pixels and zones in tiles of 32 pixels: x 415 is tile 12, x 416 is tile 13.
    const int tileX = static_cast<int>(hero->getPositionX() / 32);
    const int tileY = static_cast<int>(hero->getPositionY() / 32);
    for (const engine::Rect& zone : event->getSTriggerZone()->getTriggerZone()) {
        const int x = static_cast<int>(zone.origin.x);
        const int y = static_cast<int>(zone.origin.y);
        // The far edges are exclusive. A zone at x 10 with width 3 holds tiles 10, 11 and 12, and
        // one with no width or height holds none.
        if (x <= tileX && tileX < x + static_cast<int>(zone.size.width) && y <= tileY &&
            tileY < y + static_cast<int>(zone.size.height)) {
            if (joystick_) {
                joystick_->setMoveStop(true);
            }
            // Aim, automatic running, following and skills are all cancelled before control is
            // taken away, so that the hero does not walk on by himself. Nothing in this node gives
            // control back.
            hero->removeAim();
            hero->cancelAutoRun();
            hero->cancelFollowAndSkill(true);
            hero->setCanControl(false);
            setFinish();
            StoryExecutor* executor = MainController::userData ? MainController::userData->getStoryExecutor() : nullptr;
            if (closeTouchMove_ && executor) {
                executor->closeScreenTouch(true);
            }
            // One hit is enough; without this, overlapping zones would finish the node twice in
            // one update.
            return;
        }
    }
}

// The check for the monsters' end

SFCheckKillAllMonster* SFCheckKillAllMonster::createCheckKillAllMonster(GameWorld* world) {
    auto* node = new SFCheckKillAllMonster;
    node->world_ = world;
    return node;
}

// Takes the list once, so monsters that appear later are not waited for. Those that can be reborn
// are left out, as their death would not be final. Ids are kept instead of pointers, so that a
// removed monster is simply not found later.
bool SFCheckKillAllMonster::init() {
    if (world_) {
        for (const engine::Ref<Unit>& unit : world_->getAllSprite()) {
            auto* monster = dynamic_cast<SingleMonster*>(unit.get());
            if (monster && !monster->getCanReborn()) {
                watched_.push_back(monster->getUnitId());
            }
        }
    }
    return StoryFactory::init();
}

// Finishes in the first update that meets no living enemy on the list; an empty list finishes at
// once.
void SFCheckKillAllMonster::update(float) {
    for (size_t index = 0; index < watched_.size();) {
        auto* monster = world_ ? world_->findUnit<SingleMonster>(watched_[index]) : nullptr;
        if (!monster) {
            // The index stays, because the next id moves into this place. With ids 5, 6 and 7 and
            // monster 5 gone, the list becomes 6, 7 and index 0 is now 6.
            watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (monster->isEnemy(nullptr) && monster->isLive()) {
            // One living enemy settles the answer for this update, so the rest of the list is left
            // for a later one.
            return;
        }
        // A dead monster still in the world, or one that is not an enemy, stays listed and is
        // tested again each time, so it counts again if its state changes.
        ++index;
    }
    setFinish();
}

// Buttons

SFButton::SFButton() {
    takeFullScreen();
    // Paired with the destructor's call, which must stay: otherwise notifications could still be
    // sent to a destroyed button.
    observeNotifications(this, &SFButton::onNotificated);
}

SFButton* SFButton::create() {
    return new SFButton;
}

SFButton::~SFButton() {
    stopObservingNotifications(this);
}

bool SFButton::init() {
    auto* event = dynamic_cast<SECreateButton*>(getStoryEvent());
    // Other button types show nothing, yet init() still succeeds. The check of button_ keeps a
    // second init() from adding another button.
    if (!event || event->getButtonType() != SECreateButton::kSkipButton || button_) {
        return true;
    }
    engine::Size size;
    ui::UEEditDecode* decoder = ui::UEEditDecode::getInstance();
    // Only this call fills size, so the normal face decides the button's size; it must come before
    // setContentSize().
    auto face = decoder->createUILayoutRectFromAtlas(atlas::kPath, kButtonSet, kSkipFace,
                                                     vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER, kButtonClip, &size);
    auto pressed = decoder->createUILayoutRectFromAtlas(atlas::kPath, kButtonSet, kSkipPressed,
                                                        vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER, kButtonClip);
    button_ = ui::UIButtonControl::create();
    button_->setContentSize(size);
    button_->setLayerRect(std::move(face));
    button_->setSelectLayerOut(std::move(pressed));
    // The anchor is the button's far corner in both axes, placed on the node's far corner.
    // onNotificated() moves the same anchor point, so its y must be reckoned from there.
    button_->setAnchorPoint({1, 1});
    button_->setPosition({getContentSize().width, getContentSize().height});
    button_->setAction(kSkipAction, this);
    addChild(button_);
    return true;
}

void SFButton::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (!event || !event->action || event->action->action != kSkipAction) {
        return;
    }
    SoundController::getInstance()->playOggEffectEffectByIndex(kSkipSound);
    // Without user data or an executor, the press only makes its sound.
    if (StoryExecutor* executor = MainController::userData ? MainController::userData->getStoryExecutor() : nullptr) {
        executor->setSkipAll(true);
    }
}

// Moves the button as a story dialog opens or closes. Other notifications, and those that come
// before init() has made the button, are ignored.
void SFButton::onNotificated(NotificationMsg& notification) {
    auto* dialog = dynamic_cast<NotificationStoryDialogShow*>(&notification);
    if (notification.getMsgType() != NotificationStoryDialogShow::kType || !dialog || !button_) {
        return;
    }
    const float height = getContentSize().height;
    // With a node height of 640, a dialog of 200 and a button of 40, the button slides to y 480
    // when the dialog shows, and back to 640, its place from init(), when it hides.
    const float y = dialog->shown ? height - dialog->height + button_->getContentSize().height : height;
    button_->runAction(engine::act::moveTo(kButtonSlide, {button_->getPositionX(), y}));
}

}  // namespace velora
