#pragma once

#include <string>

#include "Classes/story/guide/steps/PlayerHelpFactory.h"

namespace velora {

/// Waits a number of frames: n frames finish on the (n + 1)-th update.
class PFWait : public PlayerHelpFactory {
public:
    static PFWait* createWait(PlayerHelpEvent* event);
    PFWait();
    void update(float seconds) override;

private:
    int frames_ = 0;
};

/// Waits until the hero stands still.
class PFWaitToAutoRun : public PlayerHelpFactory {
public:
    static PFWaitToAutoRun* create(PlayerHelpEvent* event);
    PFWaitToAutoRun();
    void update(float seconds) override;
};

/// Waits until the task frame reports state 0 for a task.
class PFWaitToTaskComplete : public PlayerHelpFactory {
public:
    static PFWaitToTaskComplete* create();
    PFWaitToTaskComplete();
    void initFactory() override;
    void update(float seconds) override;

private:
    std::string taskId_;
};

}  // namespace velora
