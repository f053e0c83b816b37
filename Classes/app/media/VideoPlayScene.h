#pragma once

#include <string>

#include "Classes/app/media/VideoPlay.h"
#include "platform/engine/scene/Layer.h"

namespace engine {
class Scene;
}

/// Plays the opening movie, or skips it, and then goes to the login scene.
class VideoPlayScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static VideoPlayScene* create() { return engine::create<VideoPlayScene>(); }
    ~VideoPlayScene() override;

    bool init() override;
    void onExit() override;

    void onTouchCallBack(const std::string& path, VideoPlay::Event event);
    void messageCallBack(int button);
    void changeSenceTimer();

private:
    void playOpening();
    void askBeforeSkipping();

    bool logoDone_ = false;
};
