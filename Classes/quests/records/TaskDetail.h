#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/quests/records/TaskData.h"

namespace velora {

/// One item of a task's reward.
struct TaskRewardItem {
    uint64_t itemId = 0;
    uint16_t iconId = 0;
    std::string name;
    uint16_t count = 0;
    uint8_t quality = 0;
    uint8_t spareByte = 0;

    void read(NetPackage* package);
};

/// What a task pays. The panels show the first two amounts.
struct TaskReward {
    uint32_t amount1 = 0;
    uint32_t amount2 = 0;
    uint32_t amount3 = 0;
    std::vector<TaskRewardItem> items;

    void read(NetPackage* package);
};

/// All that a dialog shows of one task.
class TaskDetail : public engine::Watchable {
public:
    enum Type { kAccepted = 1, kCanAccept = 2, kBounty = 3 };

    virtual void read(NetPackage* package) = 0;
    virtual int type() const = 0;

    uint32_t taskId = 0;
    std::string name;
    std::string progressDescription;  ///< shown once the task is accepted
    std::string acceptDescription;    ///< shown before
    TaskReward reward;
    bool canGiveUp = false;
    uint8_t progressState = 0;  ///< 0 with the targets met, 11 once handed in
    uint16_t spareWord = 0;
    std::vector<TaskCondition> conditions;
    std::vector<TaskCondition> extraConditions;
};

/// The detail of a task that the player has taken.
class TaskDetail_Accepted : public TaskDetail {
public:
    void read(NetPackage* package) override;
    int type() const override { return kAccepted; }
};

/// The detail of a task that is on offer.
class TaskDetail_CanAccept : public TaskDetail {
public:
    void read(NetPackage* package) override;
    int type() const override { return kCanAccept; }
};

}  // namespace velora
