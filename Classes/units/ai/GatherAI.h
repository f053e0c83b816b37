#pragma once

#include "platform/engine/base/Ref.h"

namespace velora {

class InteractMetiral;
struct TaskData;

/// Makes the hero gather one material after another until none is left in reach. The game world owns it. One that the
/// walk of a task began gathers for that task alone, and ends once the task is no longer under way: the hero does not
/// go on gathering, under the windows and notices that follow, what the task no longer asks for.
class GatherAI {
public:
    explicit GatherAI(TaskData* task = nullptr);

    /// Once a frame. When nothing is left, this has the world destroy the object.
    void update(float dt);
    /// Whether the hero stands by a material whose gathering ran to its end, and the server has not yet said that it is
    /// taken: the wait for its word, which holds the next gathering back.
    bool awaitsTheServer() const;

private:
    /// Whether the material last gathered to its end is still there, and the time for the server's word has not run
    /// out.
    bool awaitsTheWord() const;

    float delay_ = 0;
    bool forTask_ = false;
    engine::Weak<TaskData> task_;
    /// The material that the hero is gathering now, and the last one whose gathering ran to its end while the server
    /// has not yet taken it away.
    engine::Weak<InteractMetiral> gathering_;
    engine::Weak<InteractMetiral> unanswered_;
    float unansweredFor_ = 0;
};

}  // namespace velora
