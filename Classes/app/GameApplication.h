#pragma once

#include <string>

#include "platform/engine/scene/Application.h"

/// Where the game starts, and what it does on going to the background and coming back.
class GameApplication : public engine::Application {
public:
    /// The host's entry, on its GL thread: the first call starts the game, a later one restores a lost GL context.
    static void surfaceCreated(int width, int height);

    bool onStart() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void onFrame() override;

private:
    std::string describeMemory() const;

    std::string deviceId_;
};
