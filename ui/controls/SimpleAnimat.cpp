/*
 * Steps a sprite through its frames from a scheduled update, counting plays, pauses and life time.
 * play schedules the update, and each tick either steps a frame or, on the last one, lets
 * stayOnLastFrame decide whether to wait, restart or stop. Settings and progress are kept apart,
 * so a restart can clear the progress alone. Ending the life tells the callbacks and then has the
 * node removed.
 */
#include "ui/controls/SimpleAnimat.h"

#include <cstdlib>

#include "platform/engine/base/Log.h"
#include "ui/components/LayoutComponent.h"
#include "ui/resources/MyResInfo.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/editor/ResourceManager.h"

namespace ui {

SimpleAnimat* SimpleAnimat::createFromResource(vl::CellResource* resource, const std::string& spriteId) {
    vl::CSpriteMeta* meta = resource ? resource->getSpriteMeta(spriteId) : nullptr;
    return meta ? engine::make<SimpleAnimat>(meta, resource) : nullptr;
}

SimpleAnimat* SimpleAnimat::createFromPathAndSrcId(const std::string& path, const std::string& spriteId) {
    // The caller owns this resource. It moves into the animation on success, and is destroyed on
    // return if the sprite is missing.
    std::unique_ptr<vl::CellResource> resource = vl::ResourceManager().createResource(path, false, false);
    SimpleAnimat* animation = createFromResource(resource.get(), spriteId);
    if (animation) {
        animation->ownResource_ = std::move(resource);
    }
    return animation;
}

SimpleAnimat* SimpleAnimat::createFromPathAndSrcId(vl::ResourceManager* manager, const std::string& path,
                                                   const std::string& spriteId) {
    return createFromResource(manager ? manager->addResource(path, false) : nullptr, spriteId);
}

SimpleAnimat::SimpleAnimat(vl::CSpriteMeta* meta, vl::CellResource* resource)
    : CCellSprite(meta), resource_(resource) {}

SimpleAnimat::~SimpleAnimat() {
    // The body runs before the members are destroyed, so a resource owned by the animation is
    // still there to be marked.
    if (auto* cached = dynamic_cast<MyResInfo*>(resource_.get())) {
        cached->inUse = false;
    }
}

void SimpleAnimat::initValue() {
    settings_ = {};
    progress_ = {};
}

void SimpleAnimat::play(bool fromStart) {
    if (fromStart) {
        // Plays and pauses start over, but the life time is carried on, so replaying does not
        // prolong the life.
        progress_ = {.lifeTime = progress_.lifeTime};
        setCurrentFrame(getCurrentAnimate(), 0);
        if (settings_.reverse) {
            // Stepping back from frame 0 wraps to the last frame, where a reverse play begins.
            prewCycFrame();
        }
    }
    scheduleUpdate();
    playing_ = true;
}

void SimpleAnimat::stop() {
    unscheduleUpdate();
    playing_ = false;
}

void SimpleAnimat::setAnimateWithIndex(int index) {
    setCurrentAnimate(std::abs(index));
}

void SimpleAnimat::setReversePlay(bool reverse) {
    settings_.reverse = reverse;
    if (reverse && getCurrentFrame() == 0) {
        prewCycFrame();
    }
}

void SimpleAnimat::setRandRestart(int min, int max) {
    settings_.minPause = min;
    settings_.maxPause = max;
}

uint8_t SimpleAnimat::getOpacity() const {
    return toOpacity(mAlpha);
}

bool SimpleAnimat::isLastFrame() const {
    return settings_.reverse ? getCurrentFrame() == 0 : isEndFrame();
}

void SimpleAnimat::playNextFrame() {
    // Leaving the frame lets the next arrival at the end be counted and told again.
    progress_.endFrameTold = false;
    if (settings_.reverse) {
        prewCycFrame();
    } else {
        nextCycFrame();
    }
    progress_.pauseTime = progress_.frameTime = 0;
}

void SimpleAnimat::lifeEnd() {
    // A callback may release the node before the calls below are done.
    const engine::KeepAlive self(this);
    // There is one more update before the removal, which must not end the life again.
    settings_.life.reset();
    onEndLife_(this);
    eventEndLift(this);
    safeRemoveFromParent(true);
}

void SimpleAnimat::update(float seconds) {
    progress_.frameTime += seconds;
    const bool mayStep = !isLastFrame() || stayOnLastFrame(seconds);
    // At most one frame is stepped in a tick, and the surplus time is dropped. With an interval of
    // 0.05 and ticks of 0.016 the step comes at the fourth tick, at 0.064, and the count restarts
    // from 0.
    if (mayStep && progress_.frameTime >= settings_.frameInterval) {
        if (getCurrentFrame() == 0) {
            onPlayStart_(this);
        }
        eventPlayStart(this);
        playNextFrame();
    }
    // Life is counted here alone, so it stands still while the animation is stopped.
    if (settings_.life) {
        progress_.lifeTime += seconds;
        if (progress_.lifeTime >= *settings_.life) {
            lifeEnd();
        }
    }
}

// Runs at every tick spent on the last frame. With one play, the first tick counts it and tells of
// the end, and the second finds no plays left and stops.
bool SimpleAnimat::stayOnLastFrame(float seconds) {
    bool mayRestart = false;
    if (hasPlaysLeft()) {
        progress_.pauseTime += seconds;
        mayRestart = progress_.pauseTime >= settings_.pause;
        if (mayRestart) {
            drawRandomPause();
        }
    } else {
        progress_.pauseTime = progress_.frameTime = 0;
        stop();
        if (settings_.endsWithPlays) {
            lifeEnd();
        }
    }
    if (!std::exchange(progress_.endFrameTold, true)) {
        ++progress_.plays;
        onEndFrame_(this);
        eventEndFrame(this);
        // The count has just gone up, so the answer found above may no longer hold.
        return mayRestart && hasPlaysLeft();
    }
    return mayRestart;
}

void SimpleAnimat::drawRandomPause() {
    if (settings_.minPause != 0 && settings_.maxPause != 0) {
        settings_.pause = static_cast<float>(vl::getRandomI(settings_.minPause, settings_.maxPause));
        engine::log("SimpleAnimat Restart Rand %.f", settings_.pause);
    }
}

void SimpleAnimat::onEnter() {
    // Draws the first pause only. Entering does not start the animation, so one that left the
    // scene needs play again.
    drawRandomPause();
    CCellSprite::onEnter();
}

void SimpleAnimat::onExit() {
    stop();
    CCellSprite::onExit();
}

void SimpleAnimat::visit() {
    if (auto* cached = dynamic_cast<MyResInfo*>(resource_.get())) {
        ++cached->render_count;
        ++cached->total_render_count;
        cached->inUse = true;
        // An unloaded resource has to be back before the base class draws from it. Resources of
        // other kinds skip the bookkeeping.
        if (cached->isUnload()) {
            cached->reload();
        }
    }
    CCellSprite::visit();
}

}  // namespace ui
