/*
 * Runs the black panel's fade in both directions on one pair of values: update moves elapsed_ up
 * to duration_ while fading in and down to 0 after setBlackScreenExit, and showFade turns their
 * ratio into opacity. The node finishes at either end, but releaseFactory passes the release on
 * only once the exit has begun.
 */
#include "Classes/story/nodes/SFBlackScreen.h"

#include "Classes/app/GameScene.h"
#include "Classes/story/records/StoryEvents.h"
#include "ui/controls/UIContainer.h"

namespace velora {
namespace {

constexpr uint8_t kBlack = 0;

// An event of another type, or null, counts as no time, so its fade ends at the first update.
float secondsOf(StoryEvent* event) {
    auto* timed = dynamic_cast<SETime*>(event);
    return timed ? timed->getTime() : 0;
}

}  // namespace

SFBlackScreen::SFBlackScreen() {
    takeFullScreen();
    panel_ = addPanel(kBlack);
}

SFBlackScreen* SFBlackScreen::createBlackScreen(StoryEvent* event) {
    auto* node = new SFBlackScreen;
    node->duration_ = secondsOf(event);
    return node;
}

void SFBlackScreen::setBlackScreenExit(GameScene* scene, StoryEvent* event) {
    if (scene) {
        scene->setLayerVisible(true);
    }
    fadingIn_ = false;
    // Starts full and counts down: 0.5 s into a 2 s exit the share is 0.75 and the opacity 191.
    elapsed_ = secondsOf(event);
    duration_ = elapsed_;
}

void SFBlackScreen::update(float seconds) {
    if (fadingIn_) {
        elapsed_ += seconds;
        if (elapsed_ >= duration_) {
            elapsed_ = duration_;
            setFinish();
            if (duration_ == 0) {
                panel_->setOpacity(255);
                return;
            }
        }
    } else {
        elapsed_ -= seconds;
        if (elapsed_ <= 0) {
            elapsed_ = 0;
            setFinish();
        }
    }
    showFade();
}

void SFBlackScreen::showFade() {
    // A fade of no length is over: black when showing, and gone when leaving.
    const float share = duration_ > 0 ? elapsed_ / duration_ : (fadingIn_ ? 1.0f : 0.0f);
    panel_->setOpacity(static_cast<uint8_t>(static_cast<unsigned>(share * 255) & 0xFF));
}

void SFBlackScreen::releaseFactory() {
    if (!fadingIn_) {
        StoryFactory::releaseFactory();
    }
}

}  // namespace velora
