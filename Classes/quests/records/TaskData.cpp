/*
 * Decodes tasks and pushed changes, and works out from a task's fields which step it is at and
 * where it sorts. Several parts of the wire format are conditional: the walk, the screen arguments
 * and the bounty bytes are present only when an earlier field says so. Those earlier fields must
 * therefore be read first, and a wrong condition misreads the rest of the package.
 */
#include "Classes/quests/records/TaskData.h"

#include <tuple>

#include "Classes/net/NetPackage.h"

namespace velora {
namespace {

constexpr uint16_t kDungeonScreen = 1100;
constexpr uint16_t kSecondDungeonScreen = 1104;
constexpr uint8_t kFirstUnofferedKind = 4;
constexpr uint8_t kSecondUnofferedKind = 5;

}  // namespace

void TaskCondition::read(NetPackage* package) {
    text = package->popString();
    code = package->popAnByte();
}

void TaskAutoPathingData::read(NetPackage* package) {
    enabled = package->popAnByte() != 0;
    // A disabled walk is a single byte on the wire; the other fields keep what they held.
    if (!enabled) {
        return;
    }
    mapId = package->popU32();
    spareByte = package->popAnByte();
    spareText = package->popString();
    // A second flag: a walk may name a map without a tile or target.
    if (package->popAnByte() != 0) {
        x = package->popAnByte();
        y = package->popAnByte();
        targetTemplateId = package->popU32();
    }
}

void TaskOpenUIData_Dungeon::read(NetPackage* package) {
    // Each argument is one byte here, though the fields are wider for values given to the
    // constructor.
    param1 = package->popAnByte();
    param2 = package->popAnByte();
    param3 = package->popAnByte();
}

void TaskOpenUIData_Dungeon::copyFrom(const TaskOpenUIData* source) {
    if (const auto* dungeon = dynamic_cast<const TaskOpenUIData_Dungeon*>(source)) {
        *this = *dungeon;
    }
}

void TaskData::read(NetPackage* package) {
    id = package->popU32();
    taskAccept = package->popAnByte();
    kind = package->popAnByte();
    sortOrder = package->popAnByte();
    taskState = package->popAnByte();
    name = package->popString();
    acceptStory = package->popString();
    completeStory = package->popString();
    package->popList<uint8_t>(conditions);
    package->popList<uint8_t>(extraConditions);
    npcAction = package->popAnByte();
    autoPathing.read(package);
    openUiId = package->popU16();
    // Needs openUiId already set, as it decides whether argument bytes follow at all.
    readOpenUIData(package, nullptr);
    if (kind == kBounty) {
        bountyGrade = package->popAnByte();
        bountyExtra = package->popAnByte();
    }
    helpId = package->popU32();
    popMode = package->popAnByte();
    minLevel = package->popU16();
    flags = package->popAnByte();
}

void TaskData::copyFrom(const TaskData* source) {
    if (source != nullptr) {
        *this = *source;
        // The assignment above leaves both tasks sharing one openUiData through the shared_ptr;
        // this gives the copy its own object.
        readOpenUIData(nullptr, source->openUiData.get());
    }
}

void TaskData::readOpenUIData(NetPackage* package, const TaskOpenUIData* source) {
    std::shared_ptr<TaskOpenUIData> data;
    if (openUiId == kDungeonScreen || openUiId == kSecondDungeonScreen) {
        data = std::make_shared<TaskOpenUIData_Dungeon>();
        if (package != nullptr) {
            data->read(package);
        } else {
            data->copyFrom(source);
        }
    }
    // For any other screen `data` is null, which clears arguments left from an earlier read.
    openUiData = std::move(data);
}

bool TaskData::popsUpToAccept() const {
    const bool offeredKind = kind != kFirstUnofferedKind && kind != kSecondUnofferedKind;
    return offeredKind && taskAccept == kOffered && (popMode == kPopToAccept || popMode == kPopAlways);
}

uint8_t TaskData::getTaskStep() const {
    if (taskAccept == kOffered) {
        // A story counts as pending only if it is named and not yet played: once acceptStoryPlayed
        // is 1, the step moves from 0 to 1.
        return !acceptStory.empty() && acceptStoryPlayed != 1 ? kBeforeAcceptStory : kToAccept;
    }
    if (taskAccept != kAccepted) {
        return kNoStep;
    }
    if (taskState != kTargetsMet) {
        return kWorking;
    }
    return !completeStory.empty() && completeStoryPlayed != 1 ? kBeforeCompleteStory : kToHandIn;
}

bool taskReorderRule(const TaskData* lhs, const TaskData* rhs) {
    // Forecasts go last. Two forecasts give false both ways and so count as equal, which sorting
    // needs. Otherwise the lower kind leads, and within a kind the higher helpId: 5 comes before
    // 0.
    if (lhs->kind == TaskData::kForecast || rhs->kind == TaskData::kForecast) {
        return rhs->kind != TaskData::kForecast;
    }
    // The two middle keys go from large to small.
    return std::tie(lhs->kind, rhs->helpId, rhs->taskAccept, lhs->sortOrder) <
           std::tie(rhs->kind, lhs->helpId, lhs->taskAccept, rhs->sortOrder);
}

void TaskChangedData::read(NetPackage* package) {
    changeKind = package->popAnByte();
    // A removal carries just five bytes, so the rest of `task` keeps its defaults and should not
    // be relied on.
    if (changeKind == kRemoved) {
        task.id = package->popU32();
        task.kind = package->popAnByte();
    } else {
        task.read(package);
    }
}

}  // namespace velora
