#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Watchable.h"

namespace velora {

class NetPackage;

/// One target line of a task.
struct TaskCondition {
    std::string text;    ///< may hold markup
    uint8_t code = 255;  ///< only carried along

    void read(NetPackage* package);
};

/// Where the automatic walk of a task goes.
struct TaskAutoPathingData {
    bool enabled = false;
    uint32_t mapId = 0;
    uint8_t spareByte = 0;
    std::string spareText;
    uint8_t x = 0;  ///< in tiles
    uint8_t y = 0;
    uint32_t targetTemplateId = 0;  ///< the NPC or material to face on arrival, or 0

    void read(NetPackage* package);
};

/// The arguments of a screen that a task or a link opens.
class TaskOpenUIData {
public:
    virtual ~TaskOpenUIData() = default;
    virtual void read(NetPackage* package) = 0;
    /// Ignores null, and data of another kind.
    virtual void copyFrom(const TaskOpenUIData* source) = 0;
};

/// The three arguments of the dungeon screen.
class TaskOpenUIData_Dungeon : public TaskOpenUIData {
public:
    TaskOpenUIData_Dungeon() = default;
    TaskOpenUIData_Dungeon(uint16_t first, uint16_t second, uint16_t third)
        : param1(first), param2(second), param3(third) {}

    void read(NetPackage* package) override;
    void copyFrom(const TaskOpenUIData* source) override;

    uint16_t param1 = 0;
    uint16_t param2 = 0;
    uint16_t param3 = 0;
};

/// One task in the player's list. The store owns it; screens watch it with a `Weak`, or keep its id.
struct TaskData : engine::Watchable {
    enum Accept : uint8_t { kOffered = 0, kAccepted = 1 };
    enum State : uint8_t { kTargetsMet = 0, kUnderWay = 1 };
    enum Kind : uint8_t { kMain = 1, kSide = 2, kBounty = 7, kForecast = 8 };
    /// What arriving at an NPC does.
    enum NpcAction : uint8_t { kSelectNpc = 0, kOpenNpcMenu = 1 };
    /// When the task's dialog may pop up by itself.
    enum PopMode : uint8_t { kPopToAccept = 0, kPopAlways = 1, kPopNever = 2, kPopToHandIn = 3 };
    /// How far the player has come, as the guides see it.
    enum Step : uint8_t {
        kBeforeAcceptStory = 0,
        kToAccept = 1,
        kWorking = 2,
        kBeforeCompleteStory = 3,
        kToHandIn = 4,
        kNoStep = 255,
    };

    void read(NetPackage* package);
    void copyFrom(const TaskData* source);
    /// Makes the data that `openUiId` calls for, and fills it from the package or else from `source`.
    void readOpenUIData(NetPackage* package, const TaskOpenUIData* source);

    bool isCompleted() const { return taskAccept == kAccepted && taskState == kTargetsMet; }
    bool isOpenUI() const { return taskState == kUnderWay && openUiId != 0; }
    bool isAutoPathing() const { return autoPathing.enabled; }
    bool isAutoAccept() const { return (flags & 1) != 0; }
    bool isAutoComplete() const { return (flags & 2) != 0; }
    bool popsUpToAccept() const;
    bool popsUpToHandIn() const { return isCompleted() && (popMode == kPopAlways || popMode == kPopToHandIn); }
    uint8_t getTaskStep() const;

    uint32_t id = 0;
    uint8_t taskAccept = kOffered;
    uint8_t kind = 0;
    uint8_t sortOrder = 0;
    uint8_t taskState = kTargetsMet;
    uint8_t npcAction = kSelectNpc;
    std::string name;
    std::string acceptStory;  ///< played before the dialog; as the server named it, or empty
    std::string completeStory;
    uint16_t openUiId = 0;  ///< a main index of the screen router, or 0
    std::shared_ptr<TaskOpenUIData> openUiData;
    std::vector<TaskCondition> conditions;       ///< the first is the line shown in lists
    std::vector<TaskCondition> extraConditions;  ///< not shown
    TaskAutoPathingData autoPathing;
    uint8_t bountyGrade = 0;
    uint8_t bountyExtra = 0;
    uint32_t helpId = 0;            ///< the guide linked to the task, or 0
    uint8_t acceptStoryPlayed = 0;  ///< like the next, the client's own note
    uint8_t completeStoryPlayed = 0;
    uint8_t popMode = kPopAlways;
    uint16_t minLevel = 0;
    uint8_t flags = 0;
};

/// The order of the task list: whether `lhs` comes first.
bool taskReorderRule(const TaskData* lhs, const TaskData* rhs);

/// One entry of a pushed change.
struct TaskChangedData {
    enum Kind : uint8_t { kAdded = 0, kUpdated = 1, kRemoved = 2 };

    uint8_t changeKind = kAdded;
    TaskData task;  ///< of a removal, only the id and the kind

    void read(NetPackage* package);
};

}  // namespace velora
