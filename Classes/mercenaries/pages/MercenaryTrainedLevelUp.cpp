/*
 * Plays the level-up show as a chain of stages, each of which draws its part and names its
 * successor through then(). The count is the exception: it advances in update() and moves on when
 * it reaches its target. A tap during the show sets skipping_ and runs the chain again from
 * lightUp without delays, so the stages from there on must bear being run twice. Once skipping_ is
 * set, by that tap or by finish, the next tap closes the window.
 */
#include "Classes/mercenaries/pages/MercenaryTrainedLevelUp.h"

#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "yongbing/ui_yongbing_peiyang2.gui.xml";
constexpr const char* kSkillLayout = "yongbing/ui_yongbing_peiyang3.gui.xml";
constexpr TextId kQualityCaption = mercenary::text(101);
constexpr TextId kStarCount = mercenary::text(102);
constexpr TextId kCountCaption = mercenary::text(103);

constexpr float kPause = 0.1f;
constexpr float kShort = 0.2f;
constexpr float kLong = 0.3f;
constexpr float kLingerSeconds = 3;
constexpr float kRise = 15;
constexpr uint32_t kCountSteps = 10;

/// By tier: white, blue, purple, pink, gold, each drawn in the readable form of its hue on the show's dark panel. The
/// deep blue and the purple that the tiers are named in sank into the panel as the item qualities' old blue did; the
/// same door that lightens a colour sent in a rich text lightens these, so the blue tier reads as the blue items do.
vl::Color tierColor(int quality) {
    constexpr uint32_t kColours[] = {0xFFFFFF, 0x3D84DB, 0x9E1FF0, 0xFFADAD, 0xFFD600};
    const int tier = mercenary::tierOf(quality);
    // A tier outside the table falls back to the first colour, white.
    const uint32_t colour = kColours[tier >= 0 && tier < std::ssize(kColours) ? tier : 0];
    return vl::Color::fromARGB(0xFF000000 | UtilExt::readableOn(colour, 0x000000));
}

void setOpacityOf(engine::Node* node, uint8_t opacity) {
    if (auto* colorable = dynamic_cast<engine::Colorable*>(node)) {
        colorable->setOpacity(opacity);
    }
}

/// Lets a component scale about its centre, where it is.
void pivotAtCentre(vl_uiedit::UEComponent& component) {
    component.setEnableTransForm(true);
    // Moving the anchor alone would shift the picture, so the position moves by half the size as
    // well: at (100, 40) with size 60 by 20 it becomes (130, 50). The test keeps a second call, as
    // when the show is skipped, from shifting it again.
    if (component.getAnchorPoint().x != 0.5f) {
        component.setPosition(component.getPosition() + component.getContentSize().center());
        component.setAnchorPoint({0.5f, 0.5f});
    }
}

}  // namespace

bool MercenaryTrainedLevelUp::init(MercenaryTrainedNetMsg* reply) {
    // The reply is held for the whole show, because later stages and quality() read from it.
    reply_ = reply;
    if (!reply || !loadLayout(reply->skills.empty() ? kLayout : kSkillLayout)) {
        return false;
    }
    initMySurfaceNode();
    reveal(getUENode("nk"), kShort);
    then(kShort, &MercenaryTrainedLevelUp::growBackdrop);
    return true;
}

void MercenaryTrainedLevelUp::initMySurfaceNode() const {
    for (const char* name : {"nk", "tx", "xxxk", "dw", "dw1", "jn1"}) {
        if (vl_uiedit::UEComponent* component = getUENode(name)) {
            component->setEnableTransForm(true);
        }
    }
    for (const char* name :
         {"tx", "xxxk", "dw", "dw1", "sfd1", "sfd2", "sfd3", "sfd4", "sfd5", "jn1", "xht1", "xht2"}) {
        setShown(name, false);
    }
}

// When skipping, the next stage runs inside this call, so the chain unwinds at once as far as
// startCount. Otherwise the wait is an action on the surface, which is why stopping the surface's
// actions cancels the pending stage.
void MercenaryTrainedLevelUp::then(float seconds, Stage next) {
    if (skipping_) {
        (this->*next)();
    } else {
        getSurface()->runAction(act::sequence(act::delay(seconds), act::call([this, next] { (this->*next)(); })));
    }
}

void MercenaryTrainedLevelUp::reveal(engine::Node* node, float seconds, float rise) const {
    if (!node) {
        return;
    }
    node->setVisible(true);
    // Stops a fade left over from the first pass, which would otherwise go on changing the opacity
    // set below.
    node->stopAllActions();
    setOpacityOf(node, skipping_ ? 255 : 0);
    if (!skipping_) {
        // The offset and the move cancel out: with a rise of 15, a node at 200 starts at 215 and
        // ends at 200.
        node->setPositionY(node->getPositionY() + rise);
        node->runAction(act::spawn(act::fadeIn(seconds), act::moveBy(seconds, {0, -rise})));
    }
}

void MercenaryTrainedLevelUp::growBackdrop() {
    for (const char* name : {"dw", "dw1"}) {
        if (vl_uiedit::UEComponent* picture = getUENode(name)) {
            pivotAtCentre(*picture);
            picture->setScale(0);
            picture->setVisible(true);
            picture->runAction(act::scaleTo(kShort, 1));
        }
    }
    then(kShort, &MercenaryTrainedLevelUp::lightUp);
}

void MercenaryTrainedLevelUp::lightUp() {
    if (ui::SimpleAnimat* light = mercenary::sunshineOn(getUENode("dw"))) {
        light->play(false);
    }
    // Taps are ignored until here, the stage from which a skip restarts the chain.
    takesTaps_ = true;
    then(kPause, &MercenaryTrainedLevelUp::showPortrait);
}

void MercenaryTrainedLevelUp::showPortrait() {
    for (engine::Node* picture : mercenary::showPortrait(*this, reply_->entry.now.templateId, quality())) {
        reveal(picture, kLong);
    }
    for (int star = 1; star <= mercenary::kStars; ++star) {
        // The newest star is left unearned for earnStar: with three stars, 1 and 2 are drawn as
        // earned and 3 is not.
        mercenary::showStar(getUENode(mercenary::starName(star)), quality(), star < mercenary::starsOf(quality()));
    }
    setShown("tx", true);
    reveal(getUENode("xxxk"), kLong);
    then(kLong + kPause, &MercenaryTrainedLevelUp::earnStar);
}

void MercenaryTrainedLevelUp::earnStar() {
    if (vl_uiedit::UEComponent* slot = getUENode(mercenary::starName(mercenary::starsOf(quality())))) {
        mercenary::showStar(slot, quality(), true);
        pivotAtCentre(*slot);
        slot->stopAllActions();
        // A skip can cut the pulse off at a larger scale, so the size is put back before anything
        // else.
        slot->setScale(1);
        if (!skipping_) {
            slot->runAction(act::sequence(act::scaleTo(kLong, 2), act::scaleTo(kLong, 1)));
        }
    }
    then(kLong + kLong + kShort, &MercenaryTrainedLevelUp::nameQuality);
}

void MercenaryTrainedLevelUp::nameQuality() {
    setText("sfd1", kQualityCaption);
    setText("sfd2", UtilExt::getMercenaryQualityStr(quality()), tierColor(quality()));
    setText("sfd3", kStarCount.format(mercenary::starsOf(quality())), tierColor(quality()));
    // The three rise together from the caption's line.
    const engine::Node* caption = getUENode("sfd1");
    // Read once before the loop, because reveal moves the caption by kRise. Reading it again for
    // the second label would start that one 15 further off.
    const float line = caption ? caption->getPositionY() : 0;
    for (const char* name : {"sfd1", "sfd2", "sfd3"}) {
        engine::Node* label = getUENode(name);
        if (label && caption && !skipping_) {
            label->setPositionY(line);
        }
        reveal(label, kShort, kRise);
    }
    then(kShort, &MercenaryTrainedLevelUp::nameCount);
}

void MercenaryTrainedLevelUp::nameCount() {
    setText("sfd4", kCountCaption);
    engine::Node* caption = getUENode("sfd4");
    reveal(caption, kShort, kRise);
    if (const engine::Node* count = getUENode("sfd5"); skipping_ && caption && count) {
        caption->setPositionY(count->getPositionY());
    }
    then(kShort, &MercenaryTrainedLevelUp::startCount);
}

void MercenaryTrainedLevelUp::startCount() {
    if (getUENode("sfd5")) {
        setShown("sfd5", true);
        // From here the chain is driven by update(), even when skipping, so the stages after the
        // count follow on a later frame.
        scheduleUpdate();
    }
}

void MercenaryTrainedLevelUp::update(float) {
    const uint32_t target = reply_->countTarget;
    // Each step adds a tenth of the target, at least 1 and at most what is left. A target of 57
    // goes up by 5 eleven times and then by 2; a target of 4 goes up by 1. Since the count never
    // passes the target, the unsigned difference cannot wrap.
    counted_ += skipping_ ? target - counted_ : std::min(target - counted_, std::max(1u, target / kCountSteps));
    setText("sfd5", counted_);
    if (counted_ == target) {
        unscheduleUpdate();
        showSkill();
    }
}

void MercenaryTrainedLevelUp::showSkill() {
    if (reply_->skills.empty()) {
        finish();
        return;
    }
    const MercenaryTrainedSkill& skill = reply_->skills.front();
    // A skip can bring the chain here a second time, and the first picture must not stay
    // underneath.
    mercenary::clear(getUENode("jn1"));
    setShown("jn1", true);
    setText("xht2", skill.name);
    reveal(mercenary::addCentred(getUENode("jn1"), mercenary::skillPicture(skill.icon)), kShort);
    reveal(getUENode("xht1"), kShort);
    reveal(getUENode("xht2"), kShort);
    then(kShort, &MercenaryTrainedLevelUp::finish);
}

void MercenaryTrainedLevelUp::finish() {
    skipping_ = true;
    getSurface()->runAction(act::sequence(act::delay(kLingerSeconds), act::call([this] { closeSlef(); })));
}

void MercenaryTrainedLevelUp::onTouchFromUEComp(const std::string&, vl::UICompoment*) {
    if (skipping_) {
        closeSlef();
    } else if (takesTaps_) {
        // The flag comes first, so that then() runs the stages directly. The pending stage and the
        // count are stopped before the restart, or the old chain would go on beside the new one.
        skipping_ = true;
        unscheduleUpdate();
        getSurface()->stopAllActions();
        lightUp();
    }
}

}  // namespace velora
