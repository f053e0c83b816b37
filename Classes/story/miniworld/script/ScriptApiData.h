#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace velora {

class LuaExecutor;

/// The base of every object that a mini-world script is given. The script calls it on its worker thread; each call
/// that must change the world becomes an event, which the executor hands to the main thread and the object then plays
/// there.
class ScriptApiData {
public:
    /// One request of the script. Subclasses add its values.
    class Event {
    public:
        enum State : int32_t { kNew = 0, kStarted = 1, kFinished = 2 };

        explicit Event(int32_t type) : type(type) {}
        virtual ~Event() = default;
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;

        virtual void finishCallBack() { state = kFinished; }

        /// Its meaning depends on the owner's class.
        int32_t type;
        int32_t state = kNew;
        ScriptApiData* owner = nullptr;
    };

    explicit ScriptApiData(LuaExecutor* executor) : executor_(executor) {}
    ScriptApiData(const ScriptApiData&) = delete;
    ScriptApiData& operator=(const ScriptApiData&) = delete;
    /// Takes its events out of the executor's queue before they go.
    virtual ~ScriptApiData();

    virtual int32_t getDataType() const { return dataType_; }
    virtual void setDataType(int32_t type) { dataType_ = type; }
    /// Plays one of its events on the main thread.
    virtual void runScriptApi(Event* event) = 0;

    /// Keeps the event with the object's others, without handing it over.
    void pushEvent(std::unique_ptr<Event> event);
    bool isComplete() const { return events_.empty(); }
    /// Every event that it made, in order; read only under the executor's list lock while the script runs.
    const std::vector<std::unique_ptr<Event>>& getEventList() const { return events_; }
    LuaExecutor* getExecutor() const { return executor_; }

protected:
    /// Makes itself the owner, keeps the event and hands it to the main thread. Gives the event, which the object
    /// keeps.
    template <class Kind>
    Kind* handOver(std::unique_ptr<Kind> event) {
        Kind* handed = event.get();
        pushEvent(std::move(event));
        toMainThread(handed);
        return handed;
    }
    void toMainThread(Event* event);

private:
    int32_t dataType_ = 0;
    std::vector<std::unique_ptr<Event>> events_;
    LuaExecutor* executor_;
};

}  // namespace velora
