/*
 * Draws the bubble of a voice clip and turns taps into playing and stopping. Before playing, the
 * bubble registers itself with the shared VoiceCallBackManager. A cached clip then plays and the
 * wave moves at once; for any other the manager is set to listen for the download, and the wave
 * stays still for now.
 */
#include "Classes/social/voice/VoiceRoomShow.h"

#include "Classes/social/voice/VoiceCallBackManager.h"
#include "Classes/social/voice/VoiceResManager.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/Label.h"
#include "ui/controls/SimpleAnimat.h"

namespace velora {
namespace {

using engine::Point;

constexpr const char* kWaveEffect = "uieffect/effect_soundwave/output/effect.xml";
constexpr int kStillFrame = 4;
constexpr float kWaveScale = 0.7f;
constexpr float kWaveInset = 50;
constexpr float kLengthRoom = 50;
constexpr float kLengthGap = 5;
constexpr float kLengthFontSize = 26;

}  // namespace

// The component is wider than the given size to leave room for the length: a width of 200 gives
// 250.
VoiceRoomShow::VoiceRoomShow(std::string fileName, const std::string& seconds, engine::Size size, bool waveOnLeft)
    : UIComponent(vl::toExtent(size.width + kLengthRoom), vl::toExtent(size.height)), fileName_(std::move(fileName)) {
    addWave(size, waveOnLeft);
    if (!seconds.empty()) {
        addLength(seconds, size, waveOnLeft);
    }
    setEnable(!fileName_.empty());
}

void VoiceRoomShow::addWave(engine::Size size, bool onLeft) {
    wave_ = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(true), kWaveEffect, "soundwave");
    if (!wave_) {
        return;
    }
    wave_->setEnableCyc(true);
    showStillFrame();
    // A negative horizontal scale mirrors the wave for bubbles that face the other way.
    wave_->setScaleX(onLeft ? kWaveScale : -kWaveScale);
    wave_->setScaleY(kWaveScale);
    wave_->setAnchorPoint(Point(onLeft ? 0 : 1, 0.5));
    wave_->setPosition(onLeft ? kWaveInset : size.width - kWaveInset, size.height / 2);
    addChild(wave_);
}

void VoiceRoomShow::addLength(const std::string& seconds, engine::Size size, bool waveOnLeft) {
    auto* length = engine::Label::create(seconds + '"', "song", kLengthFontSize);
    length->setAnchorPoint(Point(waveOnLeft ? 0 : 1, 0.5));
    // At a width of 200 the text starts at 205, or ends at 0 when the wave is on the right.
    length->setPosition(waveOnLeft ? size.width + kLengthGap : 0, size.height / 2);
    length->setScaleY(-1);
    addChild(length);
}

bool VoiceRoomShow::isAnimating() const {
    return wave_ && wave_->isPlayed();
}

void VoiceRoomShow::onTouchBegan(const vl::TouchEvent*) {
    if (isAnimating()) {
        // A second tap on a moving wave only stops it; the clip does not start again.
        stopPlay();
    } else if (wave_ && !VoiceCallBackManager::getInstance()->closeAllPlayingVoice()) {
        startPlay();
    }
}

void VoiceRoomShow::startPlay() {
    // A refused path must end here, as the empty path it yields below would pass for a clip still
    // to be downloaded.
    if (fileName_.empty() || !VoiceResManager::checkClipPath(fileName_)) {
        return;
    }
    const std::string path = VoiceResManager::getVoicePathWithName(fileName_);
    engine::log("prepare go to play path:%s", path.c_str());
    VoiceCallBackManager* player = VoiceCallBackManager::getInstance();
    player->addVoicePlayShow(this);
    if (path.empty()) {
        engine::log("need download....");
        VoiceRequest::getInstance()->addRequestListener(player);
    } else {
        player->startPlay(path);
        startPlayAnim();
    }
}

void VoiceRoomShow::stopPlay() {
    endPlayAnim();
    VoiceCallBackManager::getInstance()->stopPlay();
}

void VoiceRoomShow::startPlayAnim() {
    if (wave_) {
        wave_->play();
    }
}

void VoiceRoomShow::endPlayAnim() {
    if (isAnimating()) {
        wave_->stop();
        showStillFrame();
    }
}

void VoiceRoomShow::showStillFrame() {
    // Needs a wave, so callers check for one first.
    wave_->setCurrentFrame(wave_->getCurrentAnimate(), kStillFrame);
}

}  // namespace velora
