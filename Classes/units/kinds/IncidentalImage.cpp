/*
 * Fades copies of an avatar in two ways: the plain image lowers its alpha at each update, while
 * the Ex variant leaves the whole course to an action run on the copy. Both end in doFinish.
 */
#include "Classes/units/kinds/IncidentalImage.h"

#include <algorithm>

#include "Classes/units/avatars/SpriteBase.h"
#include "platform/engine/actions/Actions.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr float kFaintestAlpha = 0.1f;
constexpr uint8_t kEchoOpacity = 125;

}  // namespace

IncidentalImage* IncidentalImage::initIncidentalImage(SpriteBase* copy, float alpha) {
    auto* image = engine::create<IncidentalImage>(copy);
    image->alpha_ = alpha;
    image->scheduleUpdate();
    return image;
}

bool IncidentalImage::init(SpriteBase* copy) {
    image_ = copy;
    addChild(copy);
    return true;
}

void IncidentalImage::update(float) {
    doAlpha();
    if (image_) {
        image_->setAlpha(alpha_);
    }
    // Stays last, since removal may free this object. From alpha 0.5 in steps of 0.01 this takes
    // about 40 updates, whatever time passes between them.
    if (alpha_ <= kFaintestAlpha) {
        doFinish();
    }
}

void IncidentalImage::doAlpha() {
    alpha_ = std::max(0.0f, alpha_ - alphaStep_);
}

// Call it after initIncidentalImage, whose alpha it replaces; from 1 in steps of 0.05 the image
// lasts about 18 updates.
void IncidentalImage::doInGameAnimation() {
    alpha_ = 1;
    alphaStep_ = 0.05f;
}

// image_ and alpha_ stay unset, so the empty update override is needed: the inherited one would
// find alpha 0 and remove the echo at once.
bool IncidentalImageEx::init(SpriteBase* copy, float scale, float duration) {
    addChild(copy);
    // The fades reach the copy through setOpacity: it drops to 125 of 255, about half, then fades
    // to 0 while it scales. The removal comes after both.
    copy->runAction(act::easeExponentialOut(
        act::sequence(act::fadeTo(0, kEchoOpacity), act::spawn(act::scaleBy(duration, scale), act::fadeTo(duration, 0)),
                      act::call([this] { doFinish(); }))));
    return true;
}

}  // namespace velora
