/*
 * Builds the two faces of one button and swaps them by target, while an orb on the attack face
 * fills with soul energy. updateEnergyBall() sets the energy to reach, and update() moves the
 * shown energy there frame by frame. At the maximum the light and the flash come on, and
 * canUseSS() starts to allow the hyper attack. SlotMoved() then marks the slots that a drag
 * crosses, and two marks fire it. In a major city the attack face is not built and its pointers
 * stay null.
 */
#include "Classes/battle/controls/OkButton.h"

#include <algorithm>

#include "Classes/battle/controls/RightPad.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/ClippingNode.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/controls/ImageButton.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

namespace act = engine::act;
using engine::Point;
using engine::Sprite;
using hud::record;

/// By status.
constexpr const char* kStatusPictures[] = {"zjm_42.png", "zjm_17.png", "zjm_41.png", "zjm_41.png", "zjm_40.png"};
constexpr const char* kSkillFrame = "ui_edit/res/big_picture/normalattack/frame.png";
constexpr const char* kSkillPicture = "ui_edit/res/big_picture/normalattack/atk.png";
constexpr const char* kSkillLight = "ui_edit/res/big_picture/normalattack/atklight.png";
constexpr const char* kOrbRing = "ui_edit/res/big_picture/normalattack/lightframe.png";
constexpr const char* kOrbFrame = "ui_edit/res/big_picture/donghua/bgframe.png";

/// The maps on which a finger shows the drag.
constexpr uint16_t kTeachingMaps[] = {1011, 1012};
constexpr float kSlotSide = 30;
constexpr float kFlipSeconds = 0.1f;

Sprite* picture(const std::string& path) {
    return ui::UIResourcesManage::create(path);
}

bool isPeacefulMap() {
    return record().getIsMajorCity() || record().getMapType() == kMapTypeLegion;
}

// A float, so that it compares exactly with the shown and target energies, which also come to rest
// on whole numbers.
float maximumEnergy() {
    return static_cast<float>(record().getMaxSoulEnergy());
}

}  // namespace

OkButton* OkButton::create(int width, int height) {
    return engine::initialised(new OkButton(width, height), &OkButton::init);
}

bool OkButton::init() {
    // The attack face comes first: initOkFace() applies the first status, and changeSkillMode()
    // does nothing until both buttons exist. In the other order both faces would start visible.
    if ((!record().getIsMajorCity() && !initSkillFace()) || !initOkFace()) {
        return false;
    }
    scheduleUpdate();
    setEnable(true);
    observeNotifications(this, &OkButton::onNotificated);
    if (std::ranges::count(kTeachingMaps, record().getMapId()) > 0) {
        guideFinger_ = hud::createLoop("uieffect/effect_finger/output/effect.xml", "finger_2");
        hud::addCentred(this, guideFinger_, 100);
        hud::setShown(guideFinger_, false);
    }
    return true;
}

engine::Node* OkButton::addFace(ui::ImageButton* button) {
    button->setIsMultShow(true);
    button->setAction("ok", GameWorld::current());
    button->setEnable(false);  // the cluster hands it the touches
    button->setAnchorPoint(hud::kMiddle);
    button->setPosition(getContentSize().center());

    // The holder is what gets shown, hidden and turned. Anchored in its middle and placed at half
    // its own size, it has its origin on the cluster's origin, so a position means the same in
    // both.
    Node* holder = Node::create();
    holder->setContentSize(button->getContentSize());
    holder->setAnchorPoint(hud::kMiddle);
    holder->setPosition(holder->getContentSize().center());
    holder->addChild(button);
    addChild(holder, 1);
    return holder;
}

bool OkButton::initOkFace() {
    Sprite* normal = picture(hud::artPath("zjm_9.png"));
    Sprite* pressed = picture(hud::artPath("zjm_8.png"));
    if (!normal || !pressed) {
        return false;
    }
    okButton_ = ui::ImageButton::buttonWithNode(normal, pressed);
    okHolder_ = addFace(okButton_);

    std::string path;
    // Without a target statusFor() gives `kIdle` or `kAttack`, never an empty optional, so it may
    // be dereferenced here.
    switchButtonById(*statusFor(nullptr), path);
    for (Sprite* face : {normal, pressed}) {
        okIcons_.push_back(picture(path));
        hud::addCentred(face, okIcons_.back());
    }
    // Missing icons were pushed as null too, and one of them is enough to fail.
    return std::ranges::count(okIcons_, nullptr) == 0;
}

bool OkButton::initSkillFace() {
    Sprite* normal = picture(kSkillFrame);
    Sprite* pressed = picture(kSkillFrame);
    skillIcon_ = picture(kSkillPicture);
    if (!normal || !skillIcon_) {
        return false;
    }
    skillButton_ = ui::ImageButton::buttonWithNode(normal, pressed);
    skillHolder_ = addFace(skillButton_);

    initOrb(normal);
    fullFlash_ = hud::createLoop("uieffect/effect_skillflash/output/effect.xml", "skillflash");
    if (fullFlash_) {
        fullFlash_->setScale(1.2f);
    }
    light_ = picture(kSkillLight);
    if (light_) {
        // One blink lasts a second, half of it fading out and half fading in.
        light_->runAction(act::repeatForever(act::sequence(act::fadeOut(0.5f), act::fadeIn(0.5f))));
    }
    for (Node* part : std::initializer_list<Node*>{fullFlash_, skillIcon_, light_, picture(kOrbRing)}) {
        hud::addCentred(normal, part);
    }
    hud::addCentred(pressed, picture(kSkillPicture));

    // The orb starts dark and empty. updateEnergyBall() without a jump merely records the current
    // energy, and update() then raises the fill to it from 0.
    showReady(false);
    placeFill(0);
    showFill(false, false);
    updateEnergyBall(record().getCurSoulEnergy(), false);
    return true;
}

void OkButton::initOrb(Node* face) {
    Sprite* orb = picture(kOrbFrame);
    if (!orb) {
        return;
    }
    orbSize_ = orb->getContentSize();
    hud::addCentred(face, orb);

    // A picture of its own, because the clip's origin is the orb's corner and not the face's.
    Sprite* stencil = picture(kOrbFrame);
    stencil->setPosition(orbSize_.center());
    auto* clip = engine::ClippingNode::create(stencil);
    // Stencil pixels with almost no alpha are cut away, so the fill keeps to the orb's outline
    // instead of its square picture.
    clip->setAlphaThreshold(0.05f);
    clip->setContentSize(orbSize_);
    hud::addCentred(face, clip);

    const auto addFill = [clip](const char* path, const char* spriteId, Point anchor) {
        ui::SimpleAnimat* fill = hud::createLoop(path, spriteId);
        if (fill) {
            fill->setAnchorPoint(anchor);
            fill->setScaleY(-1);
            clip->addChild(fill);
        }
        // May be null. placeFill() and update() test for that before they move a fill.
        return fill;
    };
    fillBody_ = addFill("vista2d/effect/effect_attack1/output/effect.xml.bin", "attack1", hud::kMiddle);
    fillSurface_ = addFill("vista2d/effect/effect_attack2/output/effect.xml.bin", "attack2", {0.5f, 0});
}

std::optional<OkButton::Status> OkButton::statusFor(const Unit* target) {
    if (!target) {
        return isPeacefulMap() ? kIdle : kAttack;
    }
    // Tested before the type, so a hostile NPC is attacked and not talked to.
    if (target->isEnemy()) {
        return kAttack;
    }
    switch (target->getUnitType()) {
        case EntityId::kNpc:
            return kTalk;
        case EntityId::kPlayer:
        case EntityId::kRobot:
        case EntityId::kMercenary:
            return isPeacefulMap() ? kInspect : kAttack;
        case EntityId::kMaterial:
            return kGather;
        default:
            // No status: updateContent() then leaves the face, the icon's picture and the stored
            // status as they were.
            return std::nullopt;
    }
}

void OkButton::updateContent(Unit* target, bool show) {
    const std::optional<Status> status = show ? statusFor(target) : std::nullopt;
    std::string path;
    if (status) {
        switchButtonById(*status, path);
    }
    for (Sprite* icon : okIcons_) {
        icon->setVisible(show);
        // When both faces exist, `kAttack` has just hidden these icons, so their picture is left
        // alone. Without a status the path is empty and must not be loaded.
        if (status && status != kAttack) {
            icon->initWithFile(path);
        }
    }
}

void OkButton::updateSkillContent(bool show) {
    hud::setShown(skillHolder_, show);
}

void OkButton::switchButtonById(uint8_t status, std::string& picture) {
    // A status of 5 or more changes nothing, not even the caller's string. Status 3, for example,
    // gives zjm_41.png and brings up the OK face.
    if (status < std::size(kStatusPictures)) {
        // The pad of a login that has ended, whose hero leaves the scene with it, writes nothing for the next login.
        if (LoginSession::isOpen()) {
            sm_uButtonStatus = status;
        }
        changeSkillMode(status == kAttack ? kSkillFace : kOkFace);
        picture = hud::artPath(kStatusPictures[status]);
    }
}

void OkButton::changeSkillMode(int mode) {
    // With a single face there is nothing to swap, and it must stay visible.
    if (!okButton_ || !skillButton_) {
        return;
    }
    if (mode == kSkillFace || mode == kFlipToSkillFace) {
        skillHolder_->setVisible(true);
        okHolder_->setVisible(false);
        // Switching to the OK face hides the flash, so it has to be restored here if the orb is
        // still full. The exact comparison works because update() stops precisely on its target.
        if (shownEnergy_ == maximumEnergy()) {
            hud::setShown(fullFlash_, true);
        }
    }
    if (mode == kFlipToSkillFace) {
        skillHolder_->runAction(
            act::sequence(act::orbit(kFlipSeconds, 90, -90), act::call(this, &OkButton::ShowSkillBtnEnd)));
    } else if (mode == kOkFace) {
        okHolder_->setVisible(true);
        skillHolder_->setVisible(false);
        hud::setShown(fullFlash_, false);
    } else if (mode == kFlipOkFace) {
        // Turns the holder without changing which face is visible.
        okHolder_->runAction(act::orbit(kFlipSeconds, 270, 90));
    }
}

void OkButton::showFill(bool body, bool surface) {
    hud::setShown(fillBody_, body);
    hud::setShown(fillSurface_, surface);
}

void OkButton::placeFill(float share) {
    if (!fillBody_) {
        return;
    }
    // A share of 1 centres the body on the orb, and 0 puts it a whole orb height lower, outside
    // the clip. With a height of 100 and a share of 0.25, the body sits at 50 - 75 = -25 and the
    // surface at -25 + 50 = 25, a quarter of the way up.
    fillBody_->setPosition(orbSize_.center() + Point(0.0f, (share - 1) * orbSize_.height));
    if (fillSurface_) {
        fillSurface_->setPosition(fillBody_->getPosition() +
                                  Point(fillBody_->getContentSize().width / 2, orbSize_.height / 2));
    }
}

void OkButton::showReady(bool ready) {
    hud::setShown(light_, ready);
    hud::setShown(fullFlash_, ready);
    hud::setShown(guideFinger_, ready && !record().getShowUnderCityGrade());
}

void OkButton::ShowSkillBtnEnd() {
    // A full orb has no liquid edge to show, so the surface is hidden.
    showFill(true, false);
    if (Sprite* burst = picture(kSkillPicture)) {
        hud::addCentred(skillIcon_, burst);
        // The burst has faded after 0.2 seconds, finishes growing after 0.3 and then removes
        // itself, so repeated calls leave no pictures behind.
        burst->runAction(
            act::sequence(act::fadeIn(0), act::spawn(act::scaleTo(0.3f, 3), act::fadeOut(0.2f)), act::removeSelf()));
    }
    showReady(true);
    if (RightPad* pad = hudPart(&MainUI::getRightPad)) {
        pad->showSlot(true);
    }
}

void OkButton::updateEnergyBall(unsigned value, bool jump) {
    targetEnergy_ = static_cast<float>(value);
    const bool full = value == record().getMaxSoulEnergy();
    // The ready signs go out at once, even if the orb has yet to drain.
    if (light_ && !full) {
        showReady(false);
    }
    // Without a jump, update() does the rest over the next frames.
    if (!jump || !fillBody_) {
        return;
    }
    shownEnergy_ = targetEnergy_;
    placeFill(hud::percentOf(value, record().getMaxSoulEnergy()) / 100);
    if (full) {
        ShowSkillBtnEnd();
    } else {
        showFill(value != 0, value != 0);
    }
}

void OkButton::initEnergy() {
    // The shown energy is left alone, so the orb drains visibly instead of emptying at once.
    targetEnergy_ = 0;
    showReady(false);
}

void OkButton::update(float /*seconds*/) {
    if (!fillBody_ || !fillSurface_ || shownEnergy_ == targetEnergy_) {
        return;
    }
    // A fifth of the gap, held between 0.1 and 1, so the fill slows as it arrives: a gap of 100
    // moves 1 and a gap of 2 moves 0.4. Draining takes 1 more per frame. The min and max below
    // prevent an overshoot, without which the equality tests would fail.
    const float step = std::clamp(std::abs(targetEnergy_ - shownEnergy_) / 5, 0.1f, 1.0f);
    shownEnergy_ = shownEnergy_ < targetEnergy_ ? std::min(shownEnergy_ + step, targetEnergy_)
                                                : std::max(shownEnergy_ - step - 1, targetEnergy_);
    const float maximum = maximumEnergy();
    // A maximum of 0 must be caught here, before the divisions by it further down.
    if (shownEnergy_ == 0 || maximum == 0) {
        showFill(false, false);
    } else if (shownEnergy_ == maximum) {
        ShowSkillBtnEnd();
    } else {
        // The surface is widest where the orb is.
        const float fromNearerPole = shownEnergy_ < std::floor(maximum / 2) ? shownEnergy_ : maximum - shownEnergy_;
        fillSurface_->setScale(std::max(fromNearerPole / (maximum / 2) + 0.1f, 1.0f));
        showFill(true, true);
    }
    placeFill(maximum > 0 ? shownEnergy_ / maximum : 0);
}

bool OkButton::canUseSS() const {
    // Both energies must be at the maximum: the target drops as soon as energy is spent, and the
    // shown one lags while the orb fills.
    return light_ && targetEnergy_ == maximumEnergy() && shownEnergy_ == targetEnergy_ && !isPeacefulMap();
}

bool OkButton::isShowSkillBtn() const {
    return fullFlash_ && fullFlash_->isVisible();
}

void OkButton::setHyperSlotPosition(Point point, engine::Size size) {
    // The first layout stays; later calls change neither the slots nor the finger.
    if (!slots_.empty()) {
        return;
    }
    const Point area = convertToNodeSpace(point);
    // The first and fourth corners depend on the size: at a height of 150 the first slot starts
    // 120 above the area's origin. The fourth has a fixed height of -45 in the cluster's space.
    for (const Point corner :
         {area + Point(0.0f, size.height - kSlotSide), area + Point(10, 50), area + Point(50, 10),
          Point(area.x + size.width - kSlotSide, -45.0f), area + Point(80, 40), area + Point(50, 70)}) {
        slots_.push_back({engine::Rect(corner, {kSlotSide, kSlotSide})});
    }
    if (guideFinger_) {
        guideFinger_->setPosition(area.x, area.y + size.height + 5);
    }
}

void OkButton::SlotMoved(Point worldPoint) {
    if (!skillHolder_ || !hud::hero() || hud::hero()->isAIRunning()) {
        return;
    }
    const Point point = skillHolder_->convertToNodeSpace(worldPoint);
    for (TouchRect& slot : slots_) {
        // A mark stays after the finger moves on, so the slots may be crossed one after another.
        // resetMe() clears it.
        slot.touched = slot.touched || slot.rect.containsPoint(point);
    }
    useHyperSkill();
}

void OkButton::useHyperSkill() {
    if (std::ranges::count_if(slots_, &TouchRect::touched) >= 2 && canUseSS() && isShowSkillBtn() && hud::hero()) {
        hud::hero()->useHyperNormal();
        // Without this, the next move of the same drag would still count two crossed slots.
        resetMe();
    }
}

void OkButton::resetMe() {
    for (TouchRect& slot : slots_) {
        slot.touched = false;
    }
}

bool OkButton::isInsideWheelCircle(Point point) const {
    if (!skillButton_) {
        return false;
    }
    // The face sits in the middle of the cluster.
    const float radius = std::trunc(skillButton_->getContentSize().width / 2 + 30);
    return point.distanceTo(getContentSize().center()) <= radius;
}

ui::ImageButton* OkButton::shownButton() const {
    // The OK button takes precedence if both holders are visible, and is the answer wherever there
    // is no attack face.
    return okHolder_->isVisible() || !skillButton_ ? okButton_ : skillButton_;
}

void OkButton::onTouchBegan(const vl::TouchEvent* event) {
    shownButton()->onTouchBegan(event);
}

void OkButton::onTouchEnded(const vl::TouchEvent* event) {
    ui::ImageButton* shown = shownButton();
    // The face may have changed under the finger.
    if (ui::ImageButton* other = shown == okButton_ ? skillButton_ : okButton_) {
        // Cancelled before the shown face gets the release, so a press that began on the other
        // face does not linger there.
        other->onTouchCancelled(event);
    }
    shown->onTouchEnded(event);
}

void OkButton::onNotificated(NotificationShowUnderCityGrade&) {
    // showReady() checks the grade just when it is called, so a finger already on screen must be
    // hidden here.
    hud::setShown(guideFinger_, false);
}

}  // namespace velora
