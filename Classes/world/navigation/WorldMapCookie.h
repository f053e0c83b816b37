#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/config/CookiePool.h"
#include "Classes/player/hero/HeroListeners.h"
#include "Classes/world/navigation/WorldMapMessages.h"

namespace velora {

/// Serves the world map's windows, asking the server once for each map, and starts the runs that they ask for. An
/// answer from memory is posted before the request's own post returns.
class WorldMapCookie : public LocalCookie, public AutoRunListener {
public:
    /// A change of map makes the world the listener of any run. This ends the one that the world map has started, and
    /// ignores any other.
    static void finishCarriedRun(void* target);

    WorldMapCookie();

    int cookieType() const override { return kWorldMapCookie; }
    void onNotificated(engine::Object* notification) override;
    void onReceived(NormalNetMsg* message) override;
    /// An auto path whose goal map's detail goes unanswered never starts: the map no longer waits to open for it.
    void onUnanswered(NormalNetMsg* request) override;
    bool autoRunFinishCallback(void* target) override;

    // Null until received.
    const WorldMapDetailData* getDetailById(uint32_t mapId) const;
    const WorldMapBigMapData* getBigMapData() const { return bigMap_ ? &*bigMap_ : nullptr; }

    void insertDetail(uint32_t mapId, const WorldMapDetailData& detail);
    void setBigMapData(const WorldMapBigMapData* overview);
    /// A map's name, its button on the overview and its two pictures.
    const std::vector<std::string>& getConfigById(uint32_t mapId);

private:
    void processNetRequest(NormalNetMsg* message);
    void processAutoPath(const NotificationWorldMapAutoPath& goal);
    void processBigMapSlot();
    static void postDetail(const WorldMapDetailData* detail);
    static void postBigMap(const WorldMapBigMapData* overview);

    static bool arriveAt(uint32_t templateId);
    /// The detail that the auto path waits for does not come: the run and the world map wait no more.
    void giveUpAutoPath();

    /// The template of whom the last run was to reach, until it has; a logout ends it with the login's run.
    static uint32_t& soughtId();
    /// The map whose detail an auto path waits for.
    std::optional<uint32_t> pathMapAsked_;

    std::map<uint32_t, WorldMapDetailData> details_;
    std::optional<WorldMapBigMapData> bigMap_;
    std::map<uint32_t, std::vector<std::string>> configCache_;
};

}  // namespace velora
