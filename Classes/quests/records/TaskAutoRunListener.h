#pragma once

#include "Classes/player/hero/HeroListeners.h"
#include "platform/engine/base/Watchable.h"

namespace velora {

class TaskDataWrap;

/// Acts on a task's target once the hero has walked there. The hero only watches it, so it may go at any time.
class TaskAutoRunListener : public engine::Watchable, public AutoRunListener {
public:
    explicit TaskAutoRunListener(TaskDataWrap& store) : store_(store) {}

    /// False if there is no task, or the run has ended short of its target.
    bool autoRunFinishCallback(void*) override;

private:
    TaskDataWrap& store_;
};

}  // namespace velora
