/*
 * Builds the guide steps that put something on the guide layer and finish at once: a skip
 * question, a still picture, a gliding animation and a joystick lesson. The last three read their
 * record through eventAs, so setStoryEvent has to come before initFactory; without a fitting event
 * they show nothing but still call setFinish, so the script is not held up. None of them sets
 * releaseOnFinish_, so what they show stays after that. The animation then drives itself through a
 * chain of action callbacks, while the joystick lesson keeps the HUD's wheel hidden until its
 * destructor runs.
 */
#include "Classes/story/guide/steps/PFWShows.h"

#include <cmath>

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

constexpr TextId kSkipQuestion{TextTable::Common, 300};
constexpr const char* kSkipAction = "skip_playerhelp";
constexpr const char* kSkipOk = "skip_ok";
constexpr const char* kSkipNo = "skip_no";

constexpr const char* kWheelBase = "ui_edit/res/big_picture/bui/zjm_20.png";
constexpr const char* kWheelKnob = "ui_edit/res/big_picture/bui/zjm_21.png";
constexpr const char* kHand = "ui_edit/res/big_picture/teach/hand.png";
constexpr float kKnobReach = 80;
constexpr float kKnobSeconds = 0.5f;

constexpr float kGlideLead = 0.1f;
constexpr float kGlideRest = 0.8f;
constexpr int kGlideFrame = 2;
constexpr int kEndless = -1;

/// Adds a picture that stands upright in the step's y-down space; null if it is missing.
engine::Sprite* addUpright(engine::Node* parent, const std::string& path, engine::Point at, engine::Point anchor) {
    engine::Sprite* picture = ui::UIResourcesManage::create(path, false);
    if (picture) {
        // coverScreen has flipped the step itself, so a second flip turns the picture the right
        // way up. The anchor still counts upward in the picture's own space: {0, 1} is its
        // top-left corner.
        picture->setScaleY(-1);
        picture->setPosition(at);
        picture->setAnchorPoint(anchor);
        parent->addChild(picture);
    }
    return picture;
}

}  // namespace

PFWShowInfo::~PFWShowInfo() {
    if (engine::Node* node = priorityNode_) {
        engine::TouchRouter::instance().removePriorityTouchNode(node);
    }
}

void PFWShowInfo::initFactory() {
    setFinish();
}

void PFWShowInfo::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    messageAction(source, event);
}

void PFWShowInfo::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kSkipAction) {
        // The popup gets this step as its listener together with the two action names, so the
        // answer comes back through this same method.
        PopUpUI::createPopUpUI(kSkipOk, kSkipNo, kSkipQuestion.text(), this)->enqueue();
        if (engine::Node* node = priorityNode_) {
            engine::TouchRouter::instance().removePriorityTouchNode(node);
        }
    } else if (action == kSkipOk) {
        const engine::Ref<PFWShowInfo> keep(this);  // the guide's end takes its layer away, with this step
        PlayerHelpTrigger::getInstance()->setHelpClosed(true);
        MainController::userData->setPlayerHelpOver(true);
    } else if (action == kSkipNo) {
        if (engine::Node* node = priorityNode_) {
            engine::TouchRouter::instance().addPriorityTouchNode(node);
        }
    }
}

void PFWShowPic::initFactory() {
    const auto* event = eventAs<PHEShowPic>();
    // Only both zeros mean no picture; a point such as (0, 50) still shows one. The event counts
    // its anchor down from the top, so its 0 becomes 1 for the sprite, the top edge.
    if (event && (event->getX() != 0 || event->getY() != 0)) {
        const engine::Point at(static_cast<float>(event->getX()), static_cast<float>(event->getY()));
        if (engine::Sprite* picture =
                addUpright(this, event->getPicPath(), at, {event->getAnchorX(), 1 - event->getAnchorY()})) {
            // The flip is about the anchor, so a mirrored picture keeps its anchor on the same
            // point.
            if (event->getMirror()) {
                picture->setScaleX(-1);
            }
        }
    }
    setFinish();
}

void PFWShowAnime::initFactory() {
    const auto* event = eventAs<PHEShowAnime>();
    if (event && (event->getX() != 0 || event->getY() != 0)) {
        if (ui::SimpleAnimat* animation =
                ui::SimpleAnimat::createFromPathAndSrcId(event->getResPath(), event->getAnimeName())) {
            animation->setEnableCyc(true);
            origin_ = {static_cast<float>(event->getX()), static_cast<float>(event->getY())};
            animation->setPosition(origin_);
            animation->setAnchorPoint({event->getAnchorX(), 1 - event->getAnchorY()});
            if (event->getMirror()) {
                animation->setScaleX(-1);
            }
            // Has to be set, like origin_, before startPlayMoveAnim, which reads both and starts
            // nothing while animation_ is null.
            animation_ = animation;
            if (event->getMoveTimes() != 0) {
                movesLeft_ = event->getMoveTimes();
                startPlayMoveAnim();
            } else {
                animation->play(false);
            }
            addChild(animation);
        }
    }
    setFinish();
}

void PFWShowAnime::startPlayMoveAnim() {
    const auto* event = eventAs<PHEShowAnime>();
    ui::SimpleAnimat* animation = animation_;
    if (!event || !animation) {
        return;
    }
    const engine::Point start = origin_;
    animation->setVisible(true);
    animation->play(true);
    animation->setPosition(start);
    // Ends a glide still under way, so that two sequences never move the animation at once.
    animation->stopAllActions();
    namespace act = engine::act;
    // One round plays for 0.1 s, glides with a frozen frame, hides, rests for 0.8 s and lets
    // moveFinishCB decide about the next; a move time of 1 makes it 1.9 s. A positive getMoveDisY
    // glides down the screen, as the step's y runs downward.
    animation->runAction(act::sequence(
        act::delay(kGlideLead), act::call(this, &PFWShowAnime::moveWaitFinishCB),
        act::moveTo(event->getMoveUseTime(), start + engine::Point(event->getMoveDisX(), event->getMoveDisY())),
        act::call(this, &PFWShowAnime::moveFinish1CB), act::delay(kGlideRest),
        act::call(this, &PFWShowAnime::moveFinishCB)));
}

void PFWShowAnime::moveWaitFinishCB() {
    if (ui::SimpleAnimat* animation = animation_) {
        animation->stop();
        animation->setCurrentFrame(animation->getCurrentAnimate(), kGlideFrame);
    }
}

// Hidden during the rest, so that the jump back to origin_ is not seen. startPlayMoveAnim shows
// the animation again; after the last glide nothing does.
void PFWShowAnime::moveFinish1CB() {
    if (ui::SimpleAnimat* animation = animation_) {
        animation->setVisible(false);
    }
}

void PFWShowAnime::moveFinishCB() {
    const auto* event = eventAs<PHEShowAnime>();
    if (ui::SimpleAnimat* animation = animation_; animation && event) {
        animation->setPosition(origin_);
        animation->stopAllActions();
    }
    // A count of 3 falls to 2 and 1, each starting another glide, and then to 0, which with the
    // first glide makes three. -1 is not counted down and so never ends; any other negative number
    // starts no further glide here.
    if (movesLeft_ == kEndless) {
        startPlayMoveAnim();
    } else if (movesLeft_ >= 1) {
        --movesLeft_;
        if (movesLeft_ >= 1) {
            startPlayMoveAnim();
        }
    }
}

void PFWShowAnime::followScreen(const engine::Rect& before, const engine::Rect& after) {
    ui::SimpleAnimat* animation = animation_;
    if (!animation) {
        PlayerHelpFactory::followScreen(before, after);
        return;
    }
    // Worked out before coverScreen, while origin_ still means a place on the old screen; the way
    // back into the step's space needs the new placement. It starts from origin_ because a glide
    // keeps changing the animation's own position.
    const engine::Point world = followingPoint(*animation, origin_, before, after);
    coverScreen();
    origin_ = convertToNodeSpace(world);
    // movesLeft_ is not lowered here, so a glide cut short is played again in full.
    if (movesLeft_ != 0) {
        startPlayMoveAnim();  // the glide under way starts again from the new place
    } else {
        animation->setPosition(origin_);
    }
}

PFWShowMoveTeach::~PFWShowMoveTeach() {
    if (TouchWheel* wheel = hudPart(&MainUI::getTouchWheel)) {
        hud::setShown(wheel, true);
    }
}

void PFWShowMoveTeach::initFactory() {
    show();
    setFinish();
}

// The knob's actions hold fixed points of the step's space, so shifting the children as the base
// class does would leave it running to the old place. The pictures are built anew instead.
void PFWShowMoveTeach::followScreen(const engine::Rect& /*before*/, const engine::Rect& /*after*/) {
    show();
}

bool PFWShowMoveTeach::show() {
    const auto* event = eventAs<PHEShowMoveTeach>();
    TouchWheel* wheel = hudPart(&MainUI::getTouchWheel);
    // Returns before anything is removed or hidden, so a failed call leaves the step as it was.
    if (!event || !wheel) {
        return false;
    }
    // followScreen runs this again, and without the removal each new screen would add another set
    // of pictures.
    removeAllChildren(true);
    coverScreen();
    const engine::Point zero = ui::UEEditDecode::getRealZeroPositon();
    // On a screen 640 high, a wheel whose origin is 100 above the bottom gets the step's y 640 -
    // 100 = 540.
    const engine::Point origin = wheel->getOriginPoint();
    // The step stands upside down from the screen's top-left corner, its y counted down from the screen's top edge.
    const engine::Point point(origin.x - zero.x, static_cast<float>(getHeigh()) - (origin.y - zero.y));
    hud::setShown(wheel, false);

    addUpright(this, kWheelBase, point, {0.5f, 0.5f});
    if (engine::Sprite* knob = addUpright(this, kWheelKnob, point, {0.5f, 0.5f})) {
        const engine::Size knobSize = knob->getContentSize();
        if (engine::Sprite* hand = ui::UIResourcesManage::create(kHand, false)) {
            hand->setPosition(knobSize.width * 0.5f, knobSize.height * 0.5f);
            hand->setAnchorPoint({0, 1});  // the knob is upright already, so the hand hangs from its middle
            knob->addChild(hand);
        }
        // Degrees run clockwise from straight up: 0 puts the target 80 above the start, as y
        // counts down, and 90 puts it 80 to the right.
        const float angle = vl::Math::toRadian(static_cast<float>(event->getDegree()));
        const engine::Point target(point.x + kKnobReach * std::sin(angle), point.y - kKnobReach * std::cos(angle));
        namespace act = engine::act;
        // The knob jumps back instead of sliding, so each round shows only the push outward: half
        // a second moving, half a second held.
        knob->runAction(act::repeatForever(
            act::sequence(act::moveTo(kKnobSeconds, target), act::delay(kKnobSeconds), act::place(point))));
    }
    return true;
}

}  // namespace velora
