/*
 * Runs two separate HUD warnings, each held by a weak link in this file so that one instance is
 * shared. The first is a row of reminder icons beside a panel of damaged equipment: its setters
 * change what is visible and then have updatePosition close the gaps. The second is a pulsing
 * frame over the whole screen for low health, switched through setShow. What that pulse may do
 * after a fight depends on endedAt, which outlives the single calls and is cleared by switching
 * off, by a blow or by a deeper level.
 */
#include "Classes/gameui/hud/WarningIcons.h"

#include <algorithm>

#include "Classes/app/config/GameSetData.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/graphics/draw/IImage.h"

namespace velora {
namespace {

namespace act = engine::act;
using hud::record;

constexpr const char* kLayout = "kuang/ui_zhujiemian_naijiu.gui.xml";
constexpr const char* kDurability = "naijiu";
constexpr const char* kMail = "youjian";
constexpr const char* kSkill = "jiantou";
constexpr const char* kManor = "chengshu";
constexpr const char* kBetterEquipment = "zbtx";
// The order matters: updatePosition walks it, and a hidden icon shifts only those after it.
constexpr const char* kRow[] = {kMail, kSkill, kManor, kBetterEquipment};

constexpr int kContentTag = 99;
constexpr int kSkillAnimationTag = 100;
constexpr int kFirstLevelWithHint = 10;
constexpr float kBounceSeconds = 0.3f;

engine::Weak<RepairWarning> repairWarning;
engine::Weak<AttackWarning> attackWarning;
/// The level that the pulse beat at when a fight ended, 0 when none beat or it has been put out since: whatever asks
/// for it again at that level or a lesser one, a portrait rebuilt for a new screen size or a potion that heals the hero
/// short of the warning's share, the pulse stays off. A deeper level, or any blow taken after the fight, is a new
/// danger, and shows as ever.
uint8_t endedAt = 0;

// Any value but 1 and 2 gets the grey, 0 included, so undamaged slots are grey while the panel is
// up for another one.
uint32_t colorOfDamage(uint8_t damage) {
    return damage == 1 ? 0xC07007 : damage == 2 ? 0xB30F14 : 0x7B7B7B;
}

}  // namespace

RepairWarning* RepairWarning::create() {
    if (!repairWarning) {
        repairWarning = engine::create<RepairWarning>();
    }
    return repairWarning;
}

// Unlike create, this builds nothing, so it gives null while there is no panel.
RepairWarning* RepairWarning::getInstance() {
    return repairWarning;
}

bool RepairWarning::equipIconShow() {
    return std::ranges::any_of(record().equipBreakFlag, [](uint8_t damage) { return damage != 0; });
}

bool RepairWarning::init() {
    // Flipped and set at the screen's height, so that y runs downwards from the top edge.
    setScaleY(-1);
    setPosition(0, engine::Director::instance().getWinSize().height);
    surface_ = hud::addLayout(this, kLayout, this);
    if (!surface_) {
        return false;
    }
    for (const char* name : {kMail, kSkill, "lb1", "lb2"}) {
        surface_->setEnabled(name, true);
    }
    for (const char* name : {"lb1", "jyt", "lb2", "yld", kManor, kBetterEquipment}) {
        surface_->setShown(name, false);
    }
    // Read before the setters below run, because they move the icons relative to these places.
    for (const char* name : kRow) {
        if (const Node* icon = surface_->getUENode(name)) {
            homes_[name] = icon->getPosition();
        }
    }
    setMailIcon(record().mailTipCount > 0);
    setLvUpShow(record().levelUpTip);
    showManorMatureIcon(record().manorMatureTip);
    updateEquipIcon();
    scheduleUpdate();
    return true;
}

void RepairWarning::setMailIcon(bool show) {
    surface_->setShown(kMail, show);
    updatePosition();
}

void RepairWarning::setLvUpShow(bool show) {
    // Below level 10 the tip is dropped from the record as well, so it does not come back by
    // itself at level 10. Without a hero the level is not checked.
    if (show && hud::hero() && hud::hero()->getLevel() < kFirstLevelWithHint) {
        record().levelUpTip = false;
        return;
    }
    Node* icon = surface_->getUEImageBox(kSkill);
    if (!icon) {
        return;
    }
    icon->setVisible(show);
    updatePosition();
    if (!show) {
        // The animation exists only while the icon is shown. Its tag tells whether it is already
        // there, so showing the icon twice does not stack a second one.
        icon->removeChildByTag(kSkillAnimationTag);
    } else if (!icon->getChildByTag(kSkillAnimationTag)) {
        if (Node* arrow = hud::createLoop("uieffect/mainui/levelup/jineng.xml", "unamed_Sprite")) {
            arrow->setPosition(icon->getContentSize().center() + engine::Point(0, 16));
            icon->addChild(arrow, 0, kSkillAnimationTag);
        }
    }
}

void RepairWarning::showManorMatureIcon(bool show) {
    showIconAnimat(show, kManor, "uieffect/manor/shouhuo.xml", "gif");
    updatePosition();
}

void RepairWarning::setEquipChangePopupShow(bool show) {
    showIconAnimat(show && record().getMapType() == kMapTypeCommon, kBetterEquipment,
                   "uieffect/equip_change_popup/output/paimaihang.xml", "gif");
    updatePosition();
}

// An icon's animation is made when it is first shown and removed with all other children when it
// is hidden; asking again for a shown icon leaves the running one alone.
void RepairWarning::showIconAnimat(bool show, const std::string& canvas, const std::string& path,
                                   const std::string& spriteId) {
    Node* icon = surface_->getUECanvas(canvas);
    if (!icon) {
        return;
    }
    icon->setVisible(show);
    if (!show) {
        icon->removeAllChildren();
    } else if (!icon->getChildByTag(kContentTag)) {
        hud::addCentred(icon, hud::createLoop(path, spriteId), 0, kContentTag);
    }
}

void RepairWarning::updateEquipIcon() {
    const bool show = equipIconShow();
    surface_->setShown(kDurability, show);
    // The boxes are named from "1" but the flags count from 0. With flags 0, 2, 0 all three
    // pictures appear, the second in the colour for 2 and the others grey; once all are 0, the
    // pictures are removed.
    for (size_t slot = 1; slot <= record().equipBreakFlag.size(); ++slot) {
        Node* box = surface_->getUEImageBox(std::to_string(slot));
        if (box && !show) {
            box->removeAllChildren();
        } else if (auto* picture = hud::showPicture(box, vl::stringFormat("txtimg/zjm{0%d}.png", slot), kContentTag)) {
            picture->setColor(UtilExt::getColor3B(colorOfDamage(record().equipBreakFlag[slot - 1])));
        }
    }
    updatePosition();
}

// Has to follow each change of visibility. The shift is the summed width of what is hidden so far:
// with a hidden panel 60 wide and a hidden mail icon 40 wide, the skill icon stands 100 right of
// its home. Starting from the home each time keeps repeated calls from adding up.
void RepairWarning::updatePosition() {
    const Node* durability = surface_->getUENode(kDurability);
    float shift = durability && !equipIconShow() ? durability->getContentSize().width : 0;
    for (const char* name : kRow) {
        Node* icon = surface_->getUENode(name);
        if (icon && icon->isVisible()) {
            icon->setPosition(homes_[name] + engine::Point(shift, 0.0f));
        } else if (icon) {
            shift += icon->getContentSize().width;
        }
    }
}

void RepairWarning::update(float seconds) {
    Node* mail = surface_->getUENode(kMail);
    // The timer advances only while the mail icon is visible. Only y is set, from the home, so the
    // sideways shift is kept and the bounces do not drift.
    if (mail && mail->isVisible() && (bounceTimer_ += seconds) > kBounceSeconds) {
        bounceTimer_ = 0;
        mail->setPositionY(homes_[kMail].y + bounceOffset_);
        bounceOffset_ = 5 - bounceOffset_;
    }
}

AttackWarning* AttackWarning::getInstance() {
    if (!attackWarning) {
        attackWarning = engine::create<AttackWarning>();
    }
    return attackWarning;
}

// Does not build the warning just to switch it off.
void AttackWarning::dismiss() {
    if (attackWarning) {
        attackWarning->setShow(false, 3);
    }
}

void AttackWarning::endWithTheFight() {
    // A second result of the same fight, as a duel's outcome and then its score, finds the pulse already out: the level
    // that the first one ended it at still holds.
    const uint8_t level = attackWarning ? std::max(attackWarning->level_, endedAt) : 0;
    dismiss();
    endedAt = level;
}

void AttackWarning::showForBlow(uint8_t level) {
    // Cleared first, or setShow would refuse a blow at the level that the fight ended at.
    endedAt = 0;
    setShow(true, level);
}

bool AttackWarning::init() {
    auto image = vl::IImage::createFromFile("res://ui_edit/res/big_picture/atkwarning.png");
    if (!image) {
        return false;
    }
    auto frame = vl::UILayerRect::createWithImage(image.release(), vl::UILAYER_STYLE_IMAGE_BACK_4, 8);
    frame->setAutoReleaseData(true);
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    overlay_ = engine::make<ui::UEPImageBox>();
    overlay_->setLayerRect(std::move(frame));
    overlay_->setSize(vl::toExtent(screen.width), vl::toExtent(screen.height));
    overlay_->setEnableTransForm(true);
    overlay_->setAnchorPoint(hud::kMiddle);
    overlay_->setScaleY(-1);
    overlay_->setPosition(convertToNodeSpace(ui::UEEditDecode::getRealZeroPositon()) + screen.center());
    addChild(overlay_);
    // The level is 3 and not 0 because setShow returns early when nothing differs: an overlay
    // already noted as off at level 0 would then never be hidden.
    setShow(false, 3);
    return true;
}

void AttackWarning::setShow(bool show, uint8_t level) {
    if (!show) {
        endedAt = 0;
    } else if (level <= endedAt) {
        return;
    } else {
        endedAt = 0;
    }
    // The same level again leaves the running pulse alone instead of restarting it.
    if (show == shown_ && level == level_) {
        return;
    }
    shown_ = show && GameSetData::getInstance()->isOpenBloodAlert();
    // If the player's setting forbids the alert, the level is kept as 0, so a later request
    // differs from it and asks the setting again.
    level_ = shown_ ? level : 0;
    overlay_->stopAllActions();
    overlay_->setVisible(shown_);
    if (shown_) {
        // One beat lasts 0.7 seconds times the pace: 2.1 at level 1, 1.05 at level 2 and 0.7 at
        // level 3. The heart sounds as the frame jumps to full, before it fades.
        const float pace = level == 1 ? 3 : level == 2 ? 1.5f : 1;
        overlay_->setOpacity(1);
        overlay_->runAction(act::repeatForever(act::sequence(act::fadeIn(0), act::call([] { playSound(Sound::Heart); }),
                                                             act::delay(0.2f * pace), act::fadeTo(0.5f * pace, 125))));
    }
}

}  // namespace velora
