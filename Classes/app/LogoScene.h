#pragma once

#include "platform/engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace velora {

/// A greeting and one picture. For trying out the loading of pictures, it can also step through a series of them.
class LogoScene : public engine::Layer {
public:
    /// The scene is empty if the picture is missing.
    static engine::Scene* scene();
    static LogoScene* create() { return engine::create<LogoScene>(); }

    bool init() override;

    virtual void menuCloseCallback(engine::Object*) {}
    /// Each starts on the pictures of that colour depth, one a second, unless a series is running.
    virtual void loading8(engine::Object*) { startSeries(8); }
    virtual void loading24(engine::Object*) { startSeries(24); }

private:
    void startSeries(int series);
    void showNextPicture();

    int picture_ = 0;
    int series_ = 0;  ///< 0 while none runs
};

}  // namespace velora
