#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace engine {

class Application;
class Node;
class Scene;
class StatsOverlay;

/// Runs the frames, owns the application and the running scene, and maps the design area onto the screen.
///
/// View coordinates are the screen's pixels from its top-left corner. GL (world) coordinates are design points from the
/// design area's bottom-left corner; they go on beyond that area, where nodes are drawn and touched as well.
/// GL thread only.
class Director {
public:
    /// The modes of `setViewPort`.
    static constexpr int kViewUnscaled = 1;
    static constexpr int kViewLetterbox = 2;

    static Director& instance();

    // Life cycle.

    /// Binds the GL surface, whose context must be current, and starts the application if there is one.
    bool start(Size frameSize, std::unique_ptr<Application> application);
    bool isStarted() const { return started_; }
    Application* getApplication() const { return application_.get(); }
    /// Rebuilds everything that a lost GL context took with it.
    void restoreContext();
    /// Shuts down at the next frame and asks the host to exit.
    void end() { ending_ = true; }
    /// Frees the scenes, timers, actions, input registrations and the application at once. Not from inside a frame.
    void shutDown();

    // Frames.

    /// One frame, as long as the real time since the last.
    void runFrame();
    /// One frame of a given length, which also moves a `Clock` that has been set. Without drawing, whatever nodes do
    /// in `visit` and `draw` is left out too.
    void step(float seconds, bool draw = true);

    /// From now on, each frame that is drawn notes the scissor box in force as it placed each node, for a tool that
    /// looks at what is shown: it asks the frame that the game drew rather than work out again which nodes cut which,
    /// or draw once more, which would run what nodes do in each frame that they draw. Until then a frame pays nothing.
    void noteClips() { notingClips_ = true; }
    /// Of the last frame drawn since `noteClips`: null for a node that it did not place, or that has since been added
    /// again; else the scissor box in GL points, or none for a node drawn without the scissor test.
    const std::optional<Rect>* clipWhenDrawn(const Node& node) const;

    /// While paused, frames are drawn but no timer or action runs.
    void pause() { paused_ = true; }
    void resume();
    bool isPaused() const { return paused_; }

    /// The length of the current frame in seconds, before the scheduler's time scale.
    float getDeltaTime() const { return deltaTime_; }
    unsigned getTotalFrames() const { return totalFrames_; }
    /// The seconds that the host should leave between frames.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // Scenes.

    /// Null until the first frame; during a transition, the transition.
    Scene* getRunningScene() const { return runningScene_; }
    /// Takes effect in the next frame. Without a transition, the old scene is freed before the new one enters.
    void replaceScene(Scene* scene);
    void runWithScene(Scene* scene) { replaceScene(scene); }

    // The view.

    /// Sets the design size. `kViewLetterbox` scales it uniformly, times `scale`, and centres it on the screen.
    void setViewPort(float width, float height, int mode, float scale);
    /// For a surface that has changed its size; the view is computed again.
    void setFrameSize(Size frameSize);
    /// Applies the 2D projection, the only one there is, and resets the GL viewport to the screen.
    void setProjection2D();

    /// The design size.
    Size getWinSize() const { return winSize_; }
    /// The whole screen in pixels.
    Size getUISize() const { return frameSize_; }
    /// The pixel offset of the design area from the screen's bottom-left corner, and its size in pixels.
    Point getViewPosition() const { return view_.origin; }
    Size getViewScaleSize() const { return view_.size; }
    /// The whole screen in GL coordinates.
    Rect getScreenRect() const;
    /// Gives a node the design size and a central anchor, with its position at its corner.
    void fitToWindow(Node& node) const;
    /// Texture pixels per point.
    float getContentScaleFactor() const { return 1; }

    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;
    /// Sets the scissor box from a rectangle in GL coordinates. The caller switches the test on and off.
    void setScissorInView(float x, float y, float width, float height) const;

    // The developer's overlay.

    void setDisplayStats(bool display);
    bool isDisplayStats() const { return stats_ != nullptr; }
    void setIsShowDebug(bool show) { showsDebug_ = show; }
    bool getIsShowDebug() const { return showsDebug_; }
    /// A line shown with the frame statistics.
    void setDebugInfo(std::string info) { debugInfo_ = std::move(info); }
    const std::string& getDebugInfo() const { return debugInfo_; }

private:
    Director();
    ~Director();

    void switchScene();
    void dropRunningScene();
    void drawScene();
    /// Notes the scissor box as the frame places a node.
    static void noteClip(const Node& node);
    void setGLDefaultValues();
    Point pixelsPerPoint() const;

    std::unique_ptr<Application> application_;
    Ref<Scene> runningScene_;
    Ref<Scene> nextScene_;

    Size frameSize_;
    Size winSize_;
    Rect view_;
    int viewMode_ = kViewUnscaled;
    float viewScale_ = 1;

    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    double animationInterval_ = 1.0 / 60;
    float deltaTime_ = 0;
    unsigned totalFrames_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool ending_ = false;

    /// Of the last frame drawn: a node's place among the children that it was drawn as, which tells it from a node
    /// made since at its address, and the box.
    struct ClipNote {
        uint64_t arrival = 0;
        std::optional<Rect> box;
    };
    std::unordered_map<const Node*, ClipNote> clips_;
    bool notingClips_ = false;

    std::unique_ptr<StatsOverlay> stats_;
    std::string debugInfo_;
    bool showsDebug_ = false;
};

}  // namespace engine
