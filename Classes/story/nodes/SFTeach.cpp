/*
 * Runs three tutorial steps: moving, attacking and using a skill. Each init stops what the hero is
 * doing, builds a hint and a finger near a HUD control, and leaves it to update to see whether the
 * player has responded. The attack and skill steps share the success count in the SkillServer: the
 * first looks for a rise over the count at its start, the second compares it with fixed numbers
 * and therefore resets it.
 */
#include "Classes/story/nodes/SFTeach.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/components/UEPImageBox.h"
#include "ui/controls/ImageButton.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIButtonControl.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

constexpr const char* kFingerFile = "uieffect/effect_finger/output/effect.xml";
constexpr const char* kFingerId = "finger";
constexpr const char* kMoveHint = "ui_edit/res/big_picture/teach/movetip1.png";
constexpr const char* kKnob = "ui_edit/res/big_picture/bui/zjm_12.png";
constexpr const char* kAttackHint = "ui_edit/res/big_picture/teach/attack1.png";
constexpr const char* kHitFace = "ui_edit/res/big_picture/bui/zjm_9.png";
constexpr const char* kHitPressed = "ui_edit/res/big_picture/bui/zjm_8.png";
constexpr const char* kSkillHint = "ui_edit/res/big_picture/teach/skilltip1.png";
constexpr const char* kRuneHint = "ui_edit/res/big_picture/teach/runetip2.png";
constexpr const char* kKnowAction = "iknow";
constexpr const char* kHitAction = "iknow1";
constexpr float kStrokeInterval = 1.2f;
// Later stages find the hint and the finger by these tags, so a changed picture must keep the tag
// its step looks for.
constexpr int kHintTag = 10;
constexpr int kSecondHintTag = 11;
constexpr int kFingerTag = 12;
/// The HUD parts that the lessons bring back.
constexpr int kJoystickPart = 0;
constexpr int kOkButtonPart = 2;

User* storyHero() {
    GameScene* scene = GameScene::getInstance();
    GameWorld* world = scene ? scene->getGameWorld() : nullptr;
    return world ? world->user.get() : nullptr;
}

engine::Size layoutSize() {
    return ui::UEEditDecode::getRealUsedScreenSize();
}

/// The finger, which keeps its resource loaded.
ui::SimpleAnimat* createFinger() {
    MyResourceManager* resources = MyResourceManager::getInstance(true);
    ui::SimpleAnimat* finger = ui::SimpleAnimat::createFromPathAndSrcId(resources, kFingerFile, kFingerId);
    if (finger) {
        resources->setResourceInfo(finger->getCellResource(), true, 100, 0, false);
    }
    return finger;
}

/// A looping finger, mirrored, that points at a button.
void addPointingFinger(engine::Node* node, engine::Point point) {
    if (ui::SimpleAnimat* finger = createFinger()) {
        finger->setScaleX(-1);
        finger->setScaleY(-1);
        finger->play(false);
        finger->setEnableCyc(true);
        finger->setPosition(point);
        node->addChild(finger, 0, kFingerTag);
    }
}

// The steps turn HUD heights into layout.height - y, so their y axis is reversed and pictures need
// a vertical flip to stand upright. The result is null when the picture cannot be made; callers
// check before using it.
engine::Sprite* uprightPicture(const char* path) {
    engine::Sprite* picture = ui::UIResourcesManage::create(path, false);
    if (picture) {
        picture->setScaleY(-1);
    }
    return picture;
}

/// The first skill button of the HUD, if any.
engine::Node* firstSkillButton() {
    GameScene* scene = GameScene::getInstance();
    MainUI* hud = scene ? scene->getMainUI() : nullptr;
    RightPad* pad = hud ? hud->getRightPad() : nullptr;
    return pad ? pad->getSkillButton(0) : nullptr;
}

}  // namespace

int storySkillSuccessCount() {
    const ServerExecutor* executor = MainController::userData ? MainController::userData->getServerExecutor() : nullptr;
    return executor ? executor->getSkillServer()->getSkillSuccessCount() : 0;
}

void resetStorySkillSuccessCount() {
    if (const ServerExecutor* executor =
            MainController::userData ? MainController::userData->getServerExecutor() : nullptr) {
        executor->getSkillServer()->setSkillSuccessCount(0);
    }
}

// Moving

SFTeachMove* SFTeachMove::createTeachMove(GameScene* scene) {
    auto* node = new SFTeachMove;
    node->scene_ = scene;
    node->joystick_ = scene && scene->getMainUI() ? scene->getMainUI()->getTouchWheel() : nullptr;
    return node;
}

SFTeachMove::~SFTeachMove() {
    unschedule(&SFTeachMove::startMoveAnim);
}

bool SFTeachMove::init() {
    if (scene_ && scene_->getGameWorld()) {
        if (User* hero = storyHero()) {
            hero->cancelFollowAndSkill(true);
        }
        scene_->setGameMainUIVisible(kJoystickPart, true);
    }
    takeFullScreen();
    const engine::Size layout = layoutSize();
    const engine::Point origin = joystick_ ? joystick_->getOriginPoint() : engine::Point();
    // With the wheel's origin at (150, 120), a zero point of x 0 and a layout 640 high, this gives
    // (179, 535).
    teachPoint_ = {origin.x - ui::UEEditDecode::getRealZeroPositon().x + 29, layout.height - origin.y + 15};
    if (engine::Sprite* hint = uprightPicture(kMoveHint)) {
        hint->setPosition({layout.width * 0.5f, teachPoint_.y});
        addChild(hint);
    }
    // The first stroke is started by hand, as the schedule would bring it only after 1.2 seconds.
    startMoveAnim(0);
    schedule(&SFTeachMove::startMoveAnim, kStrokeInterval);
    StoryFactory::init();
    // Set last, so that update does not take a touch as the answer before the step is built.
    started_ = true;
    return true;
}

// Draws one stroke: the knob and a finger slide 80 to the right in one second, then fade for half
// a second. A stroke thus lives 1.5 seconds while a new one starts every 1.2, so two overlap for
// 0.3 seconds and each needs its own node.
void SFTeachMove::startMoveAnim(float) {
    auto* stroke = engine::make<ui::UEPImageBox>();
    stroke->setEnableTransForm(true);
    stroke->setSupportNativeAlpha(true);
    if (engine::Sprite* knob = uprightPicture(kKnob)) {
        stroke->addChild(knob);
    }
    if (ui::SimpleAnimat* finger = createFinger()) {
        finger->setScaleY(-1);
        finger->play(false);
        finger->setEnableCyc(false);
        stroke->addChild(finger);
    }
    stroke->setPosition({teachPoint_.x - 20, teachPoint_.y - 20});
    addChild(stroke);
    stroke->runAction(engine::act::sequence(engine::act::moveTo(1.0f, {teachPoint_.x + 60, teachPoint_.y - 20}),
                                            engine::act::fadeOut(0.5f),
                                            engine::act::call(this, &SFTeachMove::animFinish)));
}

// Removes the stroke that ended; without it the faded ones would pile up for as long as the step
// lasts.
void SFTeachMove::animFinish(engine::Node* node) {
    node->removeFromParent(true);
}

void SFTeachMove::update(float) {
    // Any touch that is down ends the step, wherever it is; the wheel itself need not be moved.
    if (started_ && engine::TouchRouter::instance().isCurTouchDown()) {
        setFinish();
    }
}

void SFTeachMove::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (event && event->action && event->action->action == kKnowAction) {
        setFinish();
    }
}

// Attacking

SFTeachAttack* SFTeachAttack::createTeachAttack() {
    return new SFTeachAttack;
}

bool SFTeachAttack::init() {
    GameScene* scene = GameScene::getInstance();
    if (scene && scene->getGameWorld()) {
        if (User* hero = storyHero()) {
            hero->cancelFollowAndSkill(true);
        }
        scene->setGameMainUIVisible(kOkButtonPart, true);
    }
    stage_ = 1;
    takeFullScreen();
    const engine::Size layout = layoutSize();
    if (engine::Sprite* hint = uprightPicture(kAttackHint)) {
        hint->setPosition({layout.width - 250, layout.height - 100});
        addChild(hint, 0, kHintTag);
    }
    MainUI* hud = scene ? scene->getMainUI() : nullptr;
    RightPad* pad = hud ? hud->getRightPad() : nullptr;
    ui::ImageButton* ok = pad ? pad->getOkButton() : nullptr;
    // Both axes are mirrored, since the button's position counts from the right edge. In a layout
    // of 1136 by 640 a button at (90, 80) gives (1041, 545); without a button the point is 100 in
    // from both edges.
    const engine::Point point =
        ok ? engine::Point(layout.width - ok->getPositionX() - 5, layout.height - ok->getPositionY() - 15)
           : engine::Point(layout.width - 100, layout.height - 100);
    addPointingFinger(this, point);
    // This button is unseen but can still be pressed: it lies at the finger's point, and
    // itemAction turns the press into doOk.
    if (ui::UIButtonControl* hit = ui::UIButtonControl::buttonWithFileName(kHitFace, kHitPressed, nullptr)) {
        hit->setScaleY(-1);
        hit->setOpacity(0);
        hit->setAnchorPoint({0.5f, 0.5f});
        hit->setPosition(point);
        hit->setAction(kHitAction, this);
        addChild(hit);
    }
    elapsed_ = 0;
    // The count is not reset here, so only a rise matters: a start of 5 needs 6.
    startCount_ = storySkillSuccessCount();
    return StoryFactory::init();
}

void SFTeachAttack::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (!event || !event->action || event->action->action != kHitAction || stage_ > 2) {
        return;
    }
    User* hero = storyHero();
    GameScene* scene = GameScene::getInstance();
    // A press while the hero cannot be controlled is dropped and the hint stays, so the player can
    // try again.
    if (!hero || !hero->canControl() || !scene || !scene->getGameWorld()) {
        return;
    }
    scene->getGameWorld()->doOk(false, false);
    // The first press that goes through clears the hint; stage 2 then makes the next update
    // finish, whether the attack succeeds or not.
    if (stage_ == 1) {
        for (int tag : {kHintTag, kSecondHintTag, kFingerTag}) {
            removeChildByTag(tag, true);
        }
        stage_ = 2;
    }
}

void SFTeachAttack::update(float seconds) {
    elapsed_ += seconds;
    // The time limit lets the story go on when the player does nothing.
    if (elapsed_ > kLimitSeconds || storySkillSuccessCount() > startCount_ || stage_ == 2) {
        setFinish();
    }
}

// Skills

SFTeachSkill* SFTeachSkill::createTeackSkill() {
    return new SFTeachSkill;
}

bool SFTeachSkill::init() {
    GameScene* scene = GameScene::getInstance();
    if (scene && scene->getGameWorld()) {
        if (User* hero = storyHero()) {
            hero->cancelFollowAndSkill(true);
            hero->setShowRunes(0, true);
            if (FastSlots* slots = hero->getAllFast()) {
                // Only a skill in the first slot is prepared and has the count set to 0. The
                // stages in update count from there.
                if (auto* skill = dynamic_cast<SkillFast*>((*slots)[0].get())) {
                    skill->resetCd(0);
                    skill->setCanCoolDown(true);
                    resetStorySkillSuccessCount();
                }
            }
        }
    }
    stage_ = 1;
    takeFullScreen();
    setEnable(false, -128, true);  // the skill button below must take the touch
    const engine::Size layout = layoutSize();
    if (engine::Sprite* hint = uprightPicture(kSkillHint)) {
        hint->setAnchorPoint({1, 0});
        hint->setPosition({layout.width - 300, layout.height - 100});
        addChild(hint, 0, kHintTag);
    }
    skillButton_ = firstSkillButton();
    const engine::Point zero = ui::UEEditDecode::getRealZeroPositon();
    engine::Point point(layout.width - 200, layout.height * 0.5f);
    if (skillButton_) {
        const engine::Size button = skillButton_->getContentSize();
        // For a button of 80 by 80 at (900, 200), a zero point of (0, 0) and a layout 640 high,
        // this gives (940, 480).
        point = {skillButton_->getPositionX() - zero.x + button.width * 0.5f,
                 zero.y + layout.height - skillButton_->getPositionY() + button.height * 0.5f};
    }
    addPointingFinger(this, point);
    return StoryFactory::init();
}

// Moves through four stages by the success count. The first success leads to stage 2, the fourth
// to stage 3, which waits until the count is back at 0, as after resetStorySkillSuccessCount;
// stage 4 finishes one update later. Each update moves on by one stage at most, so a count that
// jumps from 0 to 4 takes two updates to reach stage 3.
void SFTeachSkill::update(float) {
    const int count = storySkillSuccessCount();
    switch (stage_) {
        case 1:
            if (count > 0) {
                for (int tag : {kFingerTag, kHintTag}) {
                    if (engine::Node* child = getChildByTag(tag)) {
                        // Hidden and not removed: goStep2 takes the old hint's position and shows
                        // the same finger again.
                        child->setVisible(false);
                    }
                }
                stage_ = 2;
            }
            break;
        case 2:
            if (count > 3) {
                goStep2();
            }
            break;
        case 3:
            if (count == 0) {
                stage_ = 4;
            }
            break;
        case 4:
            setFinish();
            break;
        default:
            break;
    }
}

void SFTeachSkill::goStep2() {
    stage_ = 3;
    if (engine::Node* old = getChildByTag(kHintTag)) {
        // The old hint goes only when its replacement was made, and only after its position has
        // been read.
        if (engine::Sprite* rune = uprightPicture(kRuneHint)) {
            rune->setAnchorPoint({1, 0});
            rune->setPosition(old->getPosition());
            old->removeFromParent(true);
            addChild(rune, 0, kSecondHintTag);
        }
    }
    if (engine::Node* finger = getChildByTag(kFingerTag)) {
        finger->setVisible(true);
    }
}

}  // namespace velora
