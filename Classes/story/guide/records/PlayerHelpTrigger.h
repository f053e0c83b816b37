#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "platform/engine/base/Object.h"

namespace velora {

struct TaskData;

/// A task's guide that waits to be shown at the task's next step.
class TaskHelpData : public engine::Object {
public:
    TaskHelpData() = default;
    TaskHelpData(const TaskHelpData& other) = default;
    TaskHelpData& operator=(const TaskHelpData& other) = default;

    uint32_t getHelpId() const { return helpId_; }
    void setHelpId(uint32_t id) { helpId_ = id; }
    uint32_t getTaskId() const { return taskId_; }
    void setTaskId(uint32_t id) { taskId_ = id; }
    /// The lowest step of the task at which the guide may start again.
    uint8_t getHelpStep() const { return helpStep_; }
    void setHelpStep(uint8_t step) { helpStep_ = step; }
    /// The task's step as it was last seen.
    uint8_t getTaskStep() const { return taskStep_; }
    void setTaskStep(uint8_t step) { taskStep_ = step; }

private:
    uint32_t helpId_ = 0;
    uint32_t taskId_ = 0;
    uint8_t helpStep_ = 0;
    uint8_t taskStep_ = 0;
};

/// Decides when a guide starts: the guides of tasks, at each of their steps, go before those that the server pushes.
/// The task dialog queue asks it once a frame. Main thread only.
class PlayerHelpTrigger {
public:
    /// Made on first use, for the whole run.
    static PlayerHelpTrigger* getInstance();
    virtual ~PlayerHelpTrigger();

    /// Guides are off until the next login.
    virtual bool getHelpClosed() const { return helpClosed_; }
    virtual void setHelpClosed(bool closed) { helpClosed_ = closed; }
    /// The running guide that a newer one may replace, or 0.
    virtual uint32_t getCoverHelp() const { return coverHelp_; }
    virtual void setCoverHelp(uint32_t helpId) { coverHelp_ = helpId; }

    /// Where a task's guide stood: waiting to be shown, and whether the task was seen at all.
    struct TaskHelpMark {
        std::optional<TaskHelpData> waiting;
        bool registered = false;
    };

    void addTaskHelp(const TaskData* task);
    void removeTaskHelp(uint32_t taskId);
    TaskHelpMark getTaskHelpMark(uint32_t taskId) const;
    /// Puts back what `removeTaskHelp` took, unless the task has been seen again since.
    void restoreTaskHelp(uint32_t taskId, const TaskHelpMark& mark);
    void removeHelpInQueue(uint32_t key);
    /// On the way back to the login.
    void clearPlayerHelp();
    /// A guide that the server started.
    void addLevelUpHelp(uint32_t id);
    /// When the game scene goes.
    void clearLvUpHelp();

    /// Starts a guide if one is due; whether it did.
    bool tryToDoPlayerHelp();
    bool tryToDoTaskHelp();
    /// 0 for the smallest task id.
    bool doTaskHelp(uint32_t taskId);
    bool tryToDoLvUpHelp();
    bool doLevelUpHelp();

private:
    PlayerHelpTrigger();

    bool helpClosed_ = false;
    uint32_t coverHelp_ = 0;
    bool enabled_ = true;
    std::map<uint32_t, TaskHelpData> taskHelps_;
    std::map<uint32_t, uint32_t> levelUpHelps_;  ///< by guide id + kLevelUpKeyOffset
    std::map<uint32_t, uint32_t> registeredKeys_;
    bool newHelpAdded_ = false;
    uint32_t lastStartedKey_ = 0;
};

}  // namespace velora
