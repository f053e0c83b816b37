#pragma once

namespace engine {

/// The program as the engine sees it. The hooks run on the GL thread.
class Application {
public:
    static constexpr int kPlatformDesktop = 0;
    static constexpr int kPlatformAndroid = 3;

    virtual ~Application() = default;

    /// Once, when there is a GL surface: sets up the view and hands the director its first scene.
    virtual bool onStart() = 0;
    /// By default these pause and resume the director.
    virtual void onEnterBackground();
    virtual void onEnterForeground();
    /// In every frame, after the scheduler and before the drawing.
    virtual void onFrame() {}

    /// That of the build, unless a host or a test has set another.
    static int getTargetPlatform();
    static void setTargetPlatform(int platform);
};

}  // namespace engine
