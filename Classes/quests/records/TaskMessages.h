#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/quests/records/TaskDetail.h"

namespace velora {

/// The player's whole task list, asked for or pushed.
class NetMsgTaskList : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x271A;
    static constexpr uint16_t kResponse = 0x271B;

    NetMsgTaskList() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { package->popList<uint16_t>(tasks); }

    std::vector<TaskData> tasks;
};

/// Tasks have been added, updated or removed. No reply to a request changes the list; this push does.
class NetMsgTaskChanged : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x271C;

    NetMsgTaskChanged() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { package->popList<uint16_t>(records); }

    std::vector<TaskChangedData> records;
};

/// The base of the requests about one task.
class TaskRequest : public NormalNetMsg {
public:
    void write(NetPackage* package) override { package->pushU32(taskId); }

    uint32_t taskId;

protected:
    TaskRequest(uint16_t request, uint16_t response, uint32_t id) : NormalNetMsg(request, response), taskId(id) {}
};

/// Takes a task that is on offer.
class NetMsgAcceptTask : public TaskRequest {
public:
    static constexpr uint16_t kRequest = 0x2702;
    static constexpr uint16_t kResponse = 0x2703;

    explicit NetMsgAcceptTask(uint32_t taskId = 0) : TaskRequest(kRequest, kResponse, taskId) {}
};

/// Drops an accepted task.
class NetMsgGiveUpTask : public TaskRequest {
public:
    static constexpr uint16_t kRequest = 0x2704;
    static constexpr uint16_t kResponse = 0x2705;

    explicit NetMsgGiveUpTask(uint32_t taskId = 0) : TaskRequest(kRequest, kResponse, taskId) {}
};

/// Hands a task in.
class NetMsgFinishTask : public TaskRequest {
public:
    static constexpr uint16_t kRequest = 0x2706;
    static constexpr uint16_t kResponse = 0x2707;

    explicit NetMsgFinishTask(uint32_t taskId = 0) : TaskRequest(kRequest, kResponse, taskId) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override { nextTaskId = package->popU32(); }

    uint32_t nextTaskId = 0;  ///< the follow-up, or 0
};

/// The base of the two requests for a task's detail.
class TaskDetailRequest : public TaskRequest {
public:
    /// Null until a reply has been read.
    TaskDetail* getDetail() const { return detail_.get(); }

protected:
    using TaskRequest::TaskRequest;

    template <typename Detail>
    void readDetail(NetPackage* package) {
        detail_ = std::make_unique<Detail>();
        detail_->read(package);
    }

private:
    std::unique_ptr<TaskDetail> detail_;
};

/// Fetches the detail of a task that is on offer.
class NetMsgAccessTaskDetail : public TaskDetailRequest {
public:
    static constexpr uint16_t kRequest = 0x2708;
    static constexpr uint16_t kResponse = 0x2709;

    explicit NetMsgAccessTaskDetail(uint32_t taskId = 0) : TaskDetailRequest(kRequest, kResponse, taskId) {}
    void read(NetPackage* package) override { readDetail<TaskDetail_CanAccept>(package); }
};

/// Fetches the detail of an accepted task.
class NetMsgAcceptedTaskDetail : public TaskDetailRequest {
public:
    static constexpr uint16_t kRequest = 0x270F;
    static constexpr uint16_t kResponse = 0x2710;

    explicit NetMsgAcceptedTaskDetail(uint32_t taskId = 0) : TaskDetailRequest(kRequest, kResponse, taskId) {}
    void read(NetPackage* package) override { readDetail<TaskDetail_Accepted>(package); }
};

}  // namespace velora
