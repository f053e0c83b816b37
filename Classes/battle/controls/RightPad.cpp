/*
 * Builds the battle pad in the screen's lower right corner and ties it to the hero's slots, the
 * world and the touch system. The layout gives the positions first, the skill buttons are hung at
 * them next, and only then does the pad register for slot changes and notifications, since the
 * hints those refresh need the buttons to exist. Catchers in the corner ask the pad whether a
 * touch is its own. Soul energy travels as Parabola nodes beside the pad and comes back through
 * itemAction, which passes the total to okCluster_.
 */
#include "Classes/battle/controls/RightPad.h"

#include "Classes/battle/controls/OkButton.h"
#include "Classes/battle/controls/Parabola.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/battle/controls/TargetButton.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/battle/records/SkillNotifications.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldNotifications.h"
#include "Classes/world/navigation/WorldMapEffect.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

namespace act = engine::act;
using engine::Node;
using engine::Point;
using hud::record;

constexpr const char* kLayout = "kuang/ui_kuaijieshezhi1.gui.xml";
constexpr const char* kSkillArea = "jinengkuaijie";
constexpr const char* kWholeArea = "totalcontainers";
constexpr const char* kOkPlace = "queding";
constexpr const char* kTargetPlace = "button16";
constexpr const char* kHyperArea = "hd";
constexpr const char* kSkillPlace = "button1%d";

enum Tag { kTargetButtonTag = 13, kGlowTag = 999, kStarTag = 1000, kCatcherTag = 1587, kFirstSkillTag = 4095 };
constexpr int kFlyerDepth = 99;
constexpr float kHyperAreaLeft = 155;
constexpr uint32_t kFullEnergy = 100;
/// How far past its outermost buttons a touch still counts as the pad's: a thumb's miss.
constexpr float kThumbSlack = 16;

/// Keeps from the map a touch that lands in its corner of the screen, but only where the pad guards.
class Catcher : public vl::UICompoment {
public:
    // The catcher is added as a child of the pad it refers to, and asks it afresh at each touch,
    // so buttons shown or hidden later need no change here.
    Catcher(const RightPad& pad, uint16_t width, uint16_t height) : UICompoment(width, height), pad_(pad) {}

    bool takesTouch(const vl::TouchEvent& event) const override {
        return UICompoment::takesTouch(event) && pad_.guards(engine::Director::instance().convertToGL(event.screenPos));
    }

private:
    const RightPad& pad_;
};

/// Where a point of an area of the layout lies when that area stands in the screen's lower right corner.
Point onScreen(Point point, const Node& area) {
    const Point offset = ui::UEEditDecode::getRealOffetPoint();
    const engine::Size size = area.getContentSize();
    // Measured from the right edge: in a window 960 wide, x 200 of an area 300 wide lies 100 from
    // the edge, at 860.
    const float x = std::trunc(engine::Director::instance().getWinSize().width - (size.width - point.x));
    // The layout counts y downwards and the screen upwards, so y 72 in an area 272 high becomes
    // 200, before the offset is taken off.
    return {std::trunc(x + offset.x), std::trunc(std::trunc(size.height - point.y) - offset.y)};
}

void hang(Node* pad, Node* button, Point topLeft, int depth, int tag) {
    // Flipped about its anchor, the button hangs down from its position, which is why that is its
    // top left corner: one 60 high placed at y 200 covers 140 to 200. Upright art inside it has to
    // be flipped again.
    button->setScaleY(-1);
    button->setAnchorPoint({0, 0});
    button->setPosition(topLeft);
    pad->addChild(button, depth, tag);
}

Fast* slotAt(int index) {
    return hud::hero() ? hud::hero()->getFast(index) : nullptr;
}

bool isUsable(const Fast* slot) {
    return slot && !slot->isNull() && slot->isAvailable();
}

/// Made on first use. It stands still and upright.
Node* runeMark(Node* button, const char* path, int tag, Point scale) {
    if (!button->getChildByTag(tag)) {
        engine::Sprite* mark = engine::Sprite::create(path);
        // A blank sprite takes the place of art that is missing, so the lookup by tag below still
        // finds a node.
        hud::addCentred(button, mark ? mark : engine::Sprite::create(), tag, tag);
    }
    Node* mark = button->getChildByTag(tag);
    mark->setScaleX(scale.x);
    mark->setScaleY(scale.y);
    // Clears the endless actions of an earlier call, which would otherwise run on while hidden or
    // add up with new ones.
    mark->stopAllActions();
    mark->setRotation(0);
    return mark;
}

void showRuneMarks(Node* button, bool show) {
    Node* star = runeMark(button, "txtimg/star.png", kStarTag, {1, -1});
    Node* glow = runeMark(button, "txtimg/light.png", kGlowTag, {1.2f, 1.2f});
    star->setVisible(show);
    glow->setVisible(show);
    if (show) {
        // Twelve jumps of 30 degrees, one every 0.125 seconds, make a full turn in 1.5 seconds,
        // the time the glow takes for its own.
        star->runAction(act::repeatForever(act::sequence(act::delay(0.125f), act::rotateBy(0, -30))));
        // The turn and the three half-second parts of the fade both last 1.5 seconds, so each
        // round starts with no pause in either.
        glow->runAction(act::repeatForever(
            act::spawn(act::rotateBy(1.5f, -360),
                       act::sequence(act::delay(0.5f), act::fadeTo(0.5f, 10), act::fadeTo(0.5f, 128)))));
    }
}

}  // namespace

bool RightPad::init() {
    // Has to come first: it fills slotPositions_, where initFastButton hangs the buttons, and
    // creates okCluster_. Without a layout the pad is not built at all.
    if (!initAllComponentPos()) {
        return false;
    }
    initFastButton();
    if (User* hero = hud::hero()) {
        hero->setFastChangeListner(this);
    }
    // Energy may already be full when the pad is built, so the skill face is set here rather than
    // on the next change.
    if (okCluster_ && record().getCurSoulEnergy() == kFullEnergy) {
        okCluster_->changeSkillMode(OkButton::kSkillFace);
    }
    observeNotifications(this, &RightPad::onLevelUp, &RightPad::onLearnInfo, &RightPad::onNormalAttack);
    return true;
}

bool RightPad::initAllComponentPos() {
    const ui::UESurfaceNode* layout = ui::UEEditDecode::getInstance()->createFromFile(kLayout);
    // A missing part is logged and the whole layout stands in for it, so the pad is still built,
    // with that piece out of place. The fallback needs a layout, which is why the null test below
    // comes before the first call.
    const auto part = [layout](const std::string& name) -> const Node& {
        const Node* found = layout->getUENode(name);
        if (!found) {
            engine::log("The pad's layout lacks %s", name.c_str());
        }
        return found ? *found : *layout;
    };
    if (!layout) {
        return false;
    }
    const Node& skillArea = part(kSkillArea);
    for (int index = 0; index < kSlotCount; ++index) {
        // The names run from button11 to button15 for the indexes 0 to 4.
        slotPositions_[index] = onScreen(part(engine::format(kSkillPlace, index + 1)).getPosition(), skillArea);
    }

    const Node& okPlace = part(kOkPlace);
    okCluster_ =
        OkButton::create(vl::toExtent(okPlace.getContentSize().width), vl::toExtent(okPlace.getContentSize().height));
    // The cluster may be null from here on, so its users in this class test it first.
    if (okCluster_) {
        hang(this, okCluster_, onScreen(okPlace.getPosition(), part(kWholeArea)), 1, kNoTag);
    }
    addHyperSlot(onScreen({kHyperAreaLeft, 0.0f}, skillArea), part(kHyperArea));

    addCatcher(170, 190, kCatcherTag);
    addCatcher(100, 272, kNoTag);
    // The three catchers share one corner and this widest one covers the others. It alone reports
    // to the pad, which turns its moves into the drag of the hyper attack.
    addCatcher(240, 272, kCatcherTag)->addTouchListener(this);
    hang(this, TargetButton::create(), onScreen(part(kTargetPlace).getPosition(), skillArea), 0, kTargetButtonTag);
    return true;
}

void RightPad::addHyperSlot(Point corner, const Node& area) {
    corner.y -= area.getPositionY();
    if (okCluster_) {
        okCluster_->setHyperSlotPosition(corner, area.getContentSize());
    }
    energySink_ = hud::createLoop("uieffect/effect_energysink/output/effect.xml", "energysink_1");
    if (energySink_) {
        hang(this, energySink_, {corner.x, corner.y - area.getPositionY() + 77}, 0, kNoTag);
        // Set after hang, which has just put the vertical scale at -1; the minus sign here keeps
        // the effect the same way up as the other parts.
        energySink_->setScaleX(1.1f);
        energySink_->setScaleY(-1.1f);
        // Asks for the mark, but showSlot still hides it unless the hyper attack can be used.
        showSlot(true);
    }
}

vl::UICompoment* RightPad::addCatcher(uint16_t width, uint16_t height, int tag) {
    const Point offset = ui::UEEditDecode::getRealOffetPoint();
    auto* catcher = engine::make<Catcher>(*this, width, height);
    catcher->setEnable(true);
    catcher->setClipBounds(true);
    // Anchored at its lower right, the catcher grows leftwards and upwards from the screen's
    // corner. It is not flipped as the buttons are.
    catcher->setAnchorPoint({1, 0});
    catcher->setPosition(engine::Director::instance().getWinSize().width + offset.x, -offset.y);
    addChild(catcher, 0, tag);
    return catcher;
}

bool RightPad::initFastButton() {
    for (int index = 0; index < kSlotCount; ++index) {
        Fast* slot = slotAt(index);
        // The first call makes the buttons and later ones refresh them. On a refresh a null slot
        // is passed over, so that button keeps what it had.
        if (!getSkillButton(index)) {
            hang(this, SkillButton::createSkillButton(slot), slotPositions_[index], 0, kFirstSkillTag + index);
        } else if (slot) {
            getSkillButton(index)->updateFast(slot);
        }
        getSkillButton(index)->addActionListener(GameWorld::current());
    }
    // Has to follow the slots, because a hint is chosen by whether the button has an icon.
    updateHints();
    // The last slot gets no hint from updateHints, so it is hidden while it has nothing to use.
    if (!isUsable(slotAt(kSlotCount - 1))) {
        hud::setShown(getSkillButton(kSlotCount - 1), false);
    }
    // Comes last, so that in a major city it overrides what was shown above.
    if (record().getIsMajorCity()) {
        showSkillButton(false);
    }
    return true;
}

void RightPad::updateHints() {
    // The last slot is not for a skill that can be learnt.
    for (int index = 0; index < kSlotCount - 1; ++index) {
        getSkillButton(index)->updateFastCanLearn(index);
    }
}

SkillButton* RightPad::getSkillButton(int index) const {
    // Buttons are found by tag, 4095 to 4099. An index outside 0 to 4 gives null, so a number from
    // a script or the hero can be passed in unchecked.
    return index >= 0 && index < kSlotCount ? getChildByTag<SkillButton>(kFirstSkillTag + index) : nullptr;
}

ui::ImageButton* RightPad::getOkButton() const {
    return okCluster_ ? okCluster_->getOkBtn() : nullptr;
}

Node* RightPad::getPlayerHelpNode(const std::string& name) const {
    if (name == "ok") {
        return okCluster_;
    }
    // Numbers count from zero, so "0" is the first button. Text that is no number, an index out of
    // range and a button that does not show all give null.
    int index = -1;
    Node* button = vl::stringToInt(name, index) ? getSkillButton(index) : nullptr;
    return shows(button) ? button : nullptr;
}

bool RightPad::shows(const Node* control) const {
    // A child keeps its own visible flag while the pad is hidden, so heldBack_ has to be tested as
    // well.
    return !heldBack_ && control && control->isVisible();
}

void RightPad::holdBackWhileDead(bool dead) {
    if (std::exchange(heldBack_, dead) != dead) {
        // Goes to the base class, so that shownAsAsked_ is kept. If a window hides the pad while
        // the hero is dead, the stored wish becomes false and the pad stays hidden when he rises.
        Layer::setVisible(shownAsAsked_ && !dead);
    }
}

void RightPad::setVisible(bool visible) {
    // Every way of showing the pad passes here, the HUD's own rules, a window that gave back what it hid, a script:
    // what it asks is kept for the hero's rising while he lies dead.
    shownAsAsked_ = visible;
    Layer::setVisible(visible && !heldBack_);
}

void RightPad::showSkillButton(bool show) {
    for (int index = 0; index < kSlotCount; ++index) {
        // Hiding applies to all five, while showing passes over slots that are empty or not
        // available.
        hud::setShown(getSkillButton(index), show && isUsable(slotAt(index)));
    }
    hud::setShown(getChildByTag(kTargetButtonTag), show);
}

void RightPad::showOkButton(bool show) {
    hud::setShown(okCluster_, show);
}

void RightPad::updateOkBtn(Unit* target, bool show) {
    if (okCluster_) {
        okCluster_->updateContent(target, show);
        okCluster_->updateSkillContent(show);
        // Asked after both updates, so that the mark follows the cluster's new state.
        showSlot(okCluster_->isShowSkillBtn());
    }
}

void RightPad::fastChanged(Fast* fast, uint8_t index) {
    SkillButton* button = getSkillButton(index);
    if (!button) {
        return;
    }
    button->updateFast(fast);
    if (fast && !fast->isNull()) {
        hud::setShown(button, true);
        if (index > 2) {
            hud::setShown(getChildByTag(kCatcherTag), true);
        }
    }
    // Follows updateFast, since the hint depends on the icon that it has just set or removed.
    button->updateFastCanLearn(index);
    // Hides again what the lines above may have shown, as skill buttons stay hidden in a major
    // city.
    if (record().getIsMajorCity()) {
        showSkillButton(false);
    }
}

void RightPad::fastNumChanged(int count, uint8_t index) {
    if (SkillButton* button = getSkillButton(index)) {
        button->updateNum(count);
    }
}

void RightPad::showSkillRunnes(bool show) {
    // Only a real change goes on; asking twice for the same state would copy the slots again.
    if (std::exchange(runesShown_, show) == show) {
        return;
    }
    for (int index = 0; index < kSlotCount; ++index) {
        auto* skill = dynamic_cast<SkillFast*>(slotAt(index));
        // A rune id of 0 means that the skill has no variant, so its button stays as it is.
        if (!skill || !skill->isSkillFast() || skill->getRunnesSkillId() == 0) {
            continue;
        }
        WorldMapEffect::getInstance()->resetEffect();
        WorldMapEffect::userunPause();
        showRuneMarks(getSkillButton(index), show);
        // The slot object stays, because the hero and the world point at it.
        if (SkillFast* variant = show ? skill->getRunnesFast() : skill->getOwnFast()) {
            // The variant takes over the remaining cool-down before it is copied into the slot.
            // With 3 seconds left, the slot still has 3 after the switch; in the other order the
            // variant's own value would replace it.
            variant->setCdNow(skill->getCdNow());
            variant->setCanCoolDown(true);
            skill->fastCopy(variant);
            // The same slot object now holds other contents, so the button has to fetch its icon
            // again.
            getSkillButton(index)->updateFast(skill);
        }
    }
}

bool RightPad::guards(Point glPoint) const {
    if (heldBack_) {
        return false;
    }
    // The drag that fires the hyper attack crosses the wheel's slots and may start anywhere on the pad.
    if (useSkillButton()) {
        return true;
    }
    const std::optional<engine::Rect> buttons = buttonsBox();
    // buttonsBox answers in the pad's space, so the point is brought there too.
    const Point point = convertToNodeSpace(glPoint);
    // The slack is added on each side, hence twice in the size: a box from 800 to 900 takes
    // touches from 784 to 916. With no button showing there is no box and the touch goes to the
    // map.
    return buttons && engine::Rect(buttons->getMinX() - kThumbSlack, buttons->getMinY() - kThumbSlack,
                                   buttons->size.width + 2 * kThumbSlack, buttons->size.height + 2 * kThumbSlack)
                          .containsPoint(point);
}

std::optional<engine::Rect> RightPad::buttonsBox() const {
    std::optional<engine::Rect> box;
    forEachChild([&](const Node* child) {
        // Catchers and the energy effect are children too but must not count, or the box would
        // grow to the whole corner and the map there would get no touches.
        if (!shows(child) ||
            !(dynamic_cast<const SkillButton*>(child) || child == okCluster_ || child->getTag() == kTargetButtonTag)) {
            return;
        }
        box = box ? box->unionWith(child->boundingBox()) : child->boundingBox();
    });
    return box;
}

bool RightPad::useSkillButton() const {
    return okCluster_ && okCluster_->canUseSS();
}

void RightPad::showSlot(bool show) {
    hud::setShown(energySink_, show && useSkillButton());
}

void RightPad::createSoulEnergy(Point point, unsigned value) {
    // The point is given in the space of the hero's parent, so without a hero it cannot be
    // converted and nothing is sent.
    const Node* ground = hud::hero() ? hud::hero()->getParent() : nullptr;
    if (!okCluster_ || !ground || !getParent()) {
        return;
    }
    const Point half = okCluster_->getContentSize().center();
    const auto action = engine::makeRef<ui::Action>("SoulEnergy");
    action->setTag(value);
    // The glow is added beside the pad, not in it, so hiding the pad does not hide it. Its start
    // is in world space and its goal in the pad's space, so both must agree with the space of the
    // pad's parent.
    getParent()->addChild(Parabola::create(ground->convertToWorldSpace(point),
                                           okCluster_->getPosition() + Point(half.x, -half.y), this, action),
                          kFlyerDepth);
}

void RightPad::clearEnergy() {
    if (!getParent()) {
        return;
    }
    getParent()->forEachChild([](Node* sibling) {
        if (auto* flyer = dynamic_cast<Parabola*>(sibling)) {
            // The glow flies on, but reports 0 on arrival instead of the total it set out with.
            flyer->setCurrentPoint(0);
        }
    });
}

void RightPad::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    // A Parabola sends no source and may carry a null action, so only the action is looked at.
    if (okCluster_ && event->action) {
        okCluster_->updateEnergyBall(event->action->getTag(), false);
    }
}

void RightPad::onTouchMoved(vl::UICompoment* source, const vl::TouchEvent* event) {
    const Point local(event->localPos.x, event->localPos.y);
    // A finger that leaves the catcher past either of these edges counts as lifted, which resets
    // the cluster.
    if (local.x <= 0 || local.y <= 0) {
        onTouchEnded(source, event);
    } else if (okCluster_) {
        // The cluster gets the point in world space, as its own space differs from the catcher's.
        okCluster_->SlotMoved(source->convertToWorldSpace(local));
    }
}

void RightPad::onTouchEnded(vl::UICompoment*, const vl::TouchEvent*) {
    if (okCluster_) {
        okCluster_->resetMe();
    }
}

void RightPad::onLearnInfo(NotificationSkillLearnInfoUpdated&) {
    if (!record().getIsMajorCity()) {
        updateHints();
    }
}

void RightPad::onNormalAttack(NotificationNormalAttackSkillUpdated&) {
    if (okCluster_) {
        // The total is read from the record, not from the notification.
        okCluster_->updateEnergyBall(record().getCurSoulEnergy(), false);
    }
}

}  // namespace velora
