/*
 * Drives the frames and maps the design area onto the surface. A step advances the clock and the
 * timers, calls the application, switches scenes, draws, and then drains the autorelease pool.
 * start comes first, since steps before it draw nothing; restoreContext serves a new GL context in
 * a program that is already running. The coordinate methods rest on view_, which setViewPort
 * computes, and on pixelsPerPoint, which derives the scale from it.
 */
#include "platform/engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <array>
#include <glm/ext/matrix_clip_space.hpp>

#include "platform/engine/base/Clock.h"
#include "platform/engine/input/Accelerometer.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Resources.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/StatsOverlay.h"
#include "platform/engine/scene/Transition.h"
#include "platform/engine/services/Device.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/services/Settings.h"
#include "platform/java/Java.h"

namespace engine {
namespace {

constexpr float kDepthRange = 1024;

// Drops the fraction, so a caller that wants rounding adds 0.5 first: 1619.7 + 0.5 gives 1620.
float wholePixels(float pixels) {
    return std::trunc(std::clamp(pixels, 0.0f, 65535.0f));
}

}  // namespace

Director::Director() = default;
Director::~Director() = default;

Director& Director::instance() {
    // The object is never deleted, so destructors that run at exit can still reach it.
    static auto& director = *new Director;
    return director;
}

bool Director::start(Size frameSize, std::unique_ptr<Application> application) {
    started_ = true;
    frameSize_ = frameSize;
    renderer::contextCreated();
    // A provisional view of one point per pixel, so that onStart already finds a valid projection.
    // onStart may replace it with a design size of its own.
    setViewPort(frameSize.width, frameSize.height, kViewUnscaled, 1);
    setGLDefaultValues();
    application_ = std::move(application);
    return !application_ || application_->onStart();
}

void Director::restoreContext() {
    renderer::contextCreated();
    if (const auto& reloadTextures = resourceHooks().reloadTextures) {
        reloadTextures();
    }
    // Posted after the textures are back, so that listeners can use them. The GL defaults follow,
    // and so override state that a listener has left behind.
    NotificationCenter::instance().post(kEventComeToForeground);
    setGLDefaultValues();
}

void Director::shutDown() {
    dropRunningScene();
    nextScene_ = nullptr;
    stats_.reset();
    TouchDispatcher::instance().reset();
    TouchRouter::instance().reset();
    accelerometer::setListener(nullptr);
    Scheduler::instance().reset();
    // Drained while the application still exists, and again after its destructor, which may
    // autorelease objects of its own.
    AutoreleasePool::current().drain();
    application_.reset();
    AutoreleasePool::current().drain();
    settings::flush();
    lastFrame_.reset();
    clips_.clear();
    started_ = paused_ = ending_ = notingClips_ = false;
}

void Director::runFrame() {
    const auto now = std::chrono::steady_clock::now();
    // The first frame, and the first after a resume or a shutdown, has no predecessor and so lasts
    // 0 seconds.
    const std::chrono::duration<float> length = now - lastFrame_.value_or(now);
    lastFrame_ = now;
    step(length.count());
}

void Director::step(float seconds, bool draw) {
    // Handled before the frame's work, so that no timer or node is running while its object is
    // freed. shutDown clears started_, so the next check ends this step if exitProcess returns.
    if (ending_) {
        shutDown();
        exitProcess();
    }
    if (!started_) {
        return;
    }
    deltaTime_ = paused_ ? 0 : seconds;
    // The clock moves on even while paused, unlike the timers and deltaTime_.
    Clock::advance(seconds);
    if (!paused_) {
        Scheduler::instance().tick(seconds);
    }
    if (application_) {
        application_->onFrame();
    }
    // After the timers and onFrame, so a scene that they ask for is entered and drawn in this same
    // step.
    switchScene();
    if (draw) {
        drawScene();
    }
    TouchRouter::instance().endFrame();
    ++totalFrames_;
    AutoreleasePool::current().drain();
    settings::flush(settings::When::AfterAPause);
}

void Director::resume() {
    if (std::exchange(paused_, false)) {
        // The time spent paused is not a frame.
        lastFrame_.reset();
    }
}

void Director::setAnimationInterval(double seconds) {
    animationInterval_ = seconds;
    java::call(kDeviceClass, "setAnimationInterval", seconds);
}

// Only stores the request: of several calls before the switch the last one wins, and null
// withdraws a pending one.
void Director::replaceScene(Scene* scene) {
    nextScene_ = scene;
}

void Director::switchScene() {
    auto* finishing = dynamic_cast<Transition*>(runningScene_.get());
    // A finished transition hands over to its incoming scene, unless a scene asked for explicitly
    // is waiting, which takes precedence.
    if (!nextScene_ && finishing && finishing->isOver()) {
        nextScene_ = std::move(finishing->incoming_);
    }
    // Taken out of nextScene_ before the scene enters, so that a replaceScene call made from
    // enterScene is kept for the next step.
    const Ref<Scene> scene = std::move(nextScene_);
    if (!scene || scene == runningScene_) {
        return;
    }
    if (auto* transition = dynamic_cast<Transition*>(scene.get())) {
        // The transition takes over the old scene, which is therefore neither exited nor cleaned
        // up here.
        transition->outgoing_ = std::move(runningScene_);
    } else {
        dropRunningScene();
    }
    runningScene_ = scene;
    scene->enterScene();
    scene->settleInScene();
}

void Director::dropRunningScene() {
    if (runningScene_) {
        runningScene_->exitScene();
        runningScene_->cleanup();
        runningScene_ = nullptr;
    }
}

const std::optional<Rect>* Director::clipWhenDrawn(const Node& node) const {
    // The node's address is only a key and entries are never dereferenced, so one left by a freed
    // node does no harm. The pointer returned lasts until clips_ is next cleared.
    const auto noted = clips_.find(&node);
    return noted != clips_.end() && noted->second.arrival == node.arrival_ ? &noted->second.box : nullptr;
}

void Director::noteClip(const Node& node) {
    Director& director = instance();
    ClipNote& note = director.clips_[&node];
    note = {node.arrival_, std::nullopt};
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        // The box is in the surface's pixels, set from GL points as `setScissorInView` does.
        std::array<GLint, 4> box{};
        glGetIntegerv(GL_SCISSOR_BOX, box.data());
        const Point scale = director.pixelsPerPoint();
        // Undoes the mapping of setScissorInView: with an origin of 150 and a scale of 1.5, pixel
        // 300 becomes point 100.
        note.box = Rect((static_cast<float>(box[0]) - director.view_.origin.x) / scale.x,
                        (static_cast<float>(box[1]) - director.view_.origin.y) / scale.y,
                        static_cast<float>(box[2]) / scale.x, static_cast<float>(box[3]) / scale.y);
    }
}

void Director::drawScene() {
    renderer::beginFrame();
    if (notingClips_) [[unlikely]] {
        clips_.clear();
        Node::placedForDrawing_ = &Director::noteClip;
    }
    if (runningScene_) {
        runningScene_->visit();
    }
    // Cleared before the overlay is drawn, so that only the scene's own visit is noted.
    Node::placedForDrawing_ = nullptr;
    if (stats_) {
        stats_->draw(deltaTime_);
    }
    // Quads may still be waiting in the batch; without this they would miss the frame.
    batch::flush();
}

void Director::setViewPort(float width, float height, int mode, float scale) {
    winSize_ = {width, height};
    viewMode_ = mode;
    viewScale_ = scale;
    view_ = {{}, frameSize_};
    if (mode == kViewLetterbox && width > 0 && height > 0) {
        // The smaller ratio keeps the whole design visible. For 960 x 640 on a 1920 x 1080 surface
        // at scale 1, fit is min(2, 1.6875), so the view is 1620 x 1080 with its origin at (150,
        // 0).
        const float fit = std::min(frameSize_.width / width, frameSize_.height / height) * scale;
        view_.size = {wholePixels(width * fit + 0.5f), wholePixels(height * fit + 0.5f)};
        view_.origin = {wholePixels((frameSize_.width - view_.size.width) / 2),
                        wholePixels((frameSize_.height - view_.size.height) / 2)};
    }
    setProjection2D();
}

void Director::setFrameSize(Size frameSize) {
    frameSize_ = frameSize;
    setViewPort(winSize_.width, winSize_.height, viewMode_, viewScale_);
}

void Director::setProjection2D() {
    const Rect screen = getScreenRect();
    // Waiting quads belong to the old viewport and projection, so they are drawn before either
    // changes.
    batch::flush();
    glViewport(0, 0, static_cast<GLsizei>(frameSize_.width), static_cast<GLsizei>(frameSize_.height));
    projection().load(
        glm::ortho(screen.getMinX(), screen.getMaxX(), screen.getMinY(), screen.getMaxY(), -kDepthRange, kDepthRange));
    modelView().loadIdentity();
}

void Director::setGLDefaultValues() {
    gl::setBlendFunc(kBlendPremultiplied);
    batch::flush();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    setProjection2D();
}

void Director::fitToWindow(Node& node) const {
    node.ignoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(winSize_);
}

Point Director::pixelsPerPoint() const {
    // Before the sizes are known, one pixel counts as one point, which spares the callers a
    // division by zero.
    if (view_.size.width <= 0 || view_.size.height <= 0 || winSize_.width <= 0 || winSize_.height <= 0) {
        return {1, 1};
    }
    return {view_.size.width / winSize_.width, view_.size.height / winSize_.height};
}

Rect Director::getScreenRect() const {
    const Point scale = pixelsPerPoint();
    // In the 1620 x 1080 example the margins count too: x starts at -150 / 1.6875, about -88.9,
    // and the width is about 1137.8 points.
    return {convertToGL({0, frameSize_.height}), {frameSize_.width / scale.x, frameSize_.height / scale.y}};
}

Point Director::convertToGL(const Point& viewPoint) const {
    const Point scale = pixelsPerPoint();
    // View y runs down and GL y runs up, hence the subtraction from the frame height. In the same
    // example pixel (960, 540) becomes (480, 320), the centre of the design.
    return {(viewPoint.x - view_.origin.x) / scale.x, (frameSize_.height - viewPoint.y - view_.origin.y) / scale.y};
}

Point Director::convertToUI(const Point& glPoint) const {
    const Point scale = pixelsPerPoint();
    return {view_.origin.x + glPoint.x * scale.x, frameSize_.height - view_.origin.y - glPoint.y * scale.y};
}

void Director::setScissorInView(float x, float y, float width, float height) const {
    const Point scale = pixelsPerPoint();
    // The edges are rounded, not the size, so that boxes which touch leave no gap.
    const auto column = [&](float at) { return static_cast<GLint>(std::lround(view_.origin.x + at * scale.x)); };
    const auto row = [&](float at) { return static_cast<GLint>(std::lround(view_.origin.y + at * scale.y)); };
    // Waiting quads must be drawn under the old box.
    batch::flush();
    // A negative size would make glScissor fail and leave the old box in force, so it becomes an
    // empty box.
    glScissor(column(x), row(y), std::max(0, column(x + width) - column(x)), std::max(0, row(y + height) - row(y)));
}

void Director::setDisplayStats(bool display) {
    stats_ = display ? std::make_unique<StatsOverlay>() : nullptr;
}

}  // namespace engine
