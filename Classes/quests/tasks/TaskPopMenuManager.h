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
    uint32_t front() const { return waiting().queue.empty() ? 0 : waiting().queue.front(); }
    bool isWaitToPop() const { return !waiting().queue.empty(); }

    /// The task whose dialog is on screen, or 0.
    uint32_t getPopedTaskId() const { return waiting().popped; }
    void setIsPoped(uint32_t taskId) { waiting().popped = taskId; }
    bool getIsPoped() const { return waiting().popped != 0; }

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
    static Waiting& waiting();
};

}  // namespace velora
