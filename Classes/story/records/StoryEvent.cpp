#include "Classes/story/records/StoryEvent.h"

#include <utility>
#include <vector>

#include "Classes/story/StoryExecutor.h"
#include "Classes/story/script/ScriptAPI.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"

namespace velora {
namespace {

/// The registry that owns every event. A pointer, so that it outlives whatever static still holds an event.
std::vector<engine::Ref<StoryEvent>>*& registry() {
    static std::vector<engine::Ref<StoryEvent>>* events = nullptr;
    return events;
}

}  // namespace

StoryEvent::StoryEvent(StoryEventType type) : eventType_(type) {
    ++s_nStoryEventNum;
    if (!registry()) {
        registry() = new std::vector<engine::Ref<StoryEvent>>;
    }
    registry()->push_back(engine::Ref<StoryEvent>::adopt(this));
}

StoryEvent::~StoryEvent() {
    if (--s_nStoryEventNum == 0) {
        engine::log("StoryEvent Num = %d type = %d", s_nStoryEventNum, static_cast<int>(eventType_));
    }
}

void StoryEvent::releaseAll() {
    // Taken out first: a destructor must not find a half-emptied registry.
    delete std::exchange(registry(), nullptr);
}

bool StoryEvent::isStoryOverEvent() const {
    const StoryEventType type = getEventType();
    return type == kStoryOver || type == kStoryRemoveButton || type == kStoryRestoreFast;
}

void StoryEvent::setEventFinish(bool later) {
    setWaitEventFinish(false);
    if (getWait()) {
        if (later) {
            setWaitEventFinish(true);
        } else {
            resumeEvent();
        }
    }
    setWait(false);
    setActionFinish(true);
}

void StoryEvent::resumeEvent() {
    // The script may queue and finish more events while it runs; this one stays, since the registry holds it.
    if (auto* executor = dynamic_cast<StoryExecutor*>(listener_); executor && executor->getScriptAPI()) {
        executor->getScriptAPI()->eventResume(0);
    }
}

bool StoryEvent::isAllEventFinish() {
    auto* executor = dynamic_cast<StoryExecutor*>(listener_);
    if (!executor || !executor->getScriptAPI()) {
        return true;
    }
    return executor->getScriptAPI()->checkActionIsAllFinish();
}

}  // namespace velora
