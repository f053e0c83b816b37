#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Classes/player/records/UserDataListeners.h"
#include "platform/engine/base/Ref.h"

namespace velora {

struct TaskData;

/// The tasks that wait for their dialog. The front one has its story played and then shows, once nothing is in the way.
class TaskPopMenuManager : public engine::Object, public StoryExecutorCloseListener {
public:
    static TaskPopMenuManager* instance();

    /// A task that is waiting already keeps its place.
    void push(uint32_t taskId);
    void pushfront(uint32_t taskId);
    void popfront();
    /// 0 if none waits.
    uint32_t front() const { return held().queue.empty() ? 0 : held().queue.front(); }
    bool isWaitToPop() const { return !held().queue.empty(); }

    /// The task whose dialog is on screen, or 0.
    uint32_t getPopedTaskId() const { return held().popped; }
    /// 0 when a dialog goes, which may be after its login has ended and left nothing to reset.
    void setIsPoped(uint32_t taskId);
    bool getIsPoped() const { return held().popped != 0; }

    /// Once a frame.
    void svc();
    /// The story is ended in the next tick, since it tells of this from inside its own update.
    void setStoryOver() override;

private:
    void cbPopTaskUI(float);
    void playStory(TaskData& task, const std::string& story, int limitKind, uint8_t& played);
    void showDialog(TaskData& task);

    /// The tasks of the login that queued them: a logout ends them with the login, while the manager stays.
    struct Waiting {
        std::deque<uint32_t> queue;
        uint32_t popped = 0;
    };
    /// The login's tasks, made by what queues or shows one.
    static Waiting& waiting();
    /// The login's tasks, or none waiting: looking makes nothing, so that a dialog or a guide that goes after its
    /// login has ended asks nothing of it.
    static const Waiting& held();
};

}  // namespace velora
