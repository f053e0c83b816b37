#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "Classes/story/miniworld/script/ScriptApiData.h"
#include "Classes/story/script/ScriptAPIInterface.h"

namespace velora {

class MiniWorldLuaExecutor;

/// What a mini-world script talks to: it makes the script's units, skills, camera and map, and hands over the waits
/// and questions that the world answers. Only the calls that the mini world plays do anything. The script's thread
/// calls it; it owns every object that it made.
class MiniWorldScriptAPI : public ScriptApiData, public ScriptAPIInterface {
public:
    enum EventType : int32_t { kWaitFrame = 0, kRemoveAllMonster = 1, kGetUserPro = 2, kBackupFast = 3 };

    class WaitFrameEvent : public Event {
    public:
        explicit WaitFrameEvent(int frames) : Event(kWaitFrame), frames(frames) {}
        int frames;
    };
    class RemoveAllMonsterEvent : public Event {
    public:
        RemoveAllMonsterEvent() : Event(kRemoveAllMonster) {}
    };
    class GetUserProEvent : public Event {
    public:
        GetUserProEvent() : Event(kGetUserPro) {}
        std::atomic<int> result = 0;
    };
    /// The shortcut slots belong to the main thread, so the backup is played there, in its turn.
    class BackupFastEvent : public Event {
    public:
        BackupFastEvent() : Event(kBackupFast) {}
    };

    explicit MiniWorldScriptAPI(MiniWorldLuaExecutor* executor);
    ~MiniWorldScriptAPI() override;

    void runScriptApi(Event* event) override;

    void waitByFrame(int frames) override;
    void waitAll() override;
    ScriptMapInterface* setMapData(int mapId, int bornX, int bornY, int mapSound) override;
    ScriptUnitInterface* getUser() override;
    ScriptUnitInterface* createMonster(int resourceId, int x, int y, int8_t direction, bool canReborn,
                                       bool show) override;
    ScriptCameraInterface* getCamera() override;
    ScriptSkillInterface* createSkill() override;
    void removeAllMonster() override;
    void backupFast() override;
    ScriptUnitInterface* createTripUnit(int lookA, int lookB, int x, int y) override;
    int getUserPro() override;

private:
    template <class Kind>
    Kind* keep(std::unique_ptr<Kind> object) {
        Kind* kept = object.get();
        objects_.push_back(std::move(object));
        return kept;
    }

    MiniWorldLuaExecutor* executor_;
    std::vector<std::unique_ptr<ScriptApiData>> objects_;
};

}  // namespace velora
