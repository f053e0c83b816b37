#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/NotificationMsg.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One entry of a map's description.
struct WorldMapElementData {
    enum Kind : uint8_t { kNpc = 0, kFoe = 1, kUnmarked = 2, kExit = 3 };

    uint32_t id = 0;  ///< the template; 0 for an exit
    std::string name;
    uint8_t kind = kNpc;
    uint16_t level = 0;
    uint32_t mapId = 0;     ///< where it stands; for an exit, the map that a run to it is sent to
    std::string extraText;  ///< not shown
    uint32_t funcFlags = 0;
    uint8_t tileX = 0;
    uint8_t tileY = 0;
};

/// What there is on one map.
struct WorldMapDetailData {
    uint32_t mapId = 0;
    std::vector<WorldMapElementData> elements;  ///< the exits last
    uint16_t widthTiles = 0;
    uint16_t heightTiles = 0;
    std::string mapName;  ///< from the configuration

    /// Keeps its own name.
    void copyFrom(const WorldMapDetailData& other);
};

/// One map of the overview.
struct WorldMapBigMapSlotData {
    enum State : uint8_t { kOpen = 0, kLocked = 1 };

    uint32_t mapId = 0;
    uint8_t state = kOpen;
    uint32_t extraValue = 0;  ///< not used
    std::string lockText;
    // From the configuration.
    uint16_t buttonIndex = 0;
    std::string mapName;

    void read(NetPackage* package);
};

/// The overview of all maps.
struct WorldMapBigMapData {
    std::vector<WorldMapBigMapSlotData> slots;
};

/// The guild that holds a map.
class MapHoldInfoData : public engine::Object {
public:
    static constexpr int kNobody = -1;

    static MapHoldInfoData* create() { return engine::make<MapHoldInfoData>(); }
    /// Among those that the player's record knows; null if no guild holds the map.
    static const MapHoldInfoData* ofMap(uint32_t mapId);

    uint32_t getMapId() const { return mapId_; }
    void setMapId(uint32_t mapId) { mapId_ = mapId; }
    /// The number of its flag, or `kNobody`.
    int getLegionIcon() const { return legionIcon_; }
    void setLegionIcon(int icon) { legionIcon_ = icon; }
    const std::string& getLegionName() const { return legionName_; }
    void setLegionName(std::string name) { legionName_ = std::move(name); }

private:
    uint32_t mapId_ = 0;
    int legionIcon_ = kNobody;
    std::string legionName_;
};

/// Fetches the description of a map.
class NetMsgWorldMapDetail : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3B00;
    static constexpr uint16_t kResponse = 0x3B01;

    explicit NetMsgWorldMapDetail(uint32_t mapId = 0) : NormalNetMsg(kRequest, kResponse), mapId(mapId) {}
    void write(NetPackage* package) override { package->pushU32(mapId); }
    void read(NetPackage* package) override;

    uint32_t mapId;
    std::optional<WorldMapDetailData> detailData;
};

/// Fetches the overview. It waits without a time limit.
class NetMsgWorldMapBigMap : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3B02;
    static constexpr uint16_t kResponse = 0x3B03;

    NetMsgWorldMapBigMap() : NormalNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    void read(NetPackage* package) override { package->popList<uint16_t>(bigMapData.emplace().slots); }

    std::optional<WorldMapBigMapData> bigMapData;
};

/// Fetches which guilds hold which maps.
class WorldMapHoldInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD09B;
    static constexpr uint16_t kResponse = 0xD09C;
    using Holds = std::vector<engine::Ref<MapHoldInfoData>>;

    WorldMapHoldInfoNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    const Holds& getLegionHoldInfos() const { return holds_; }
    void setLegionHoldInfos(Holds holds) { holds_ = std::move(holds); }

private:
    Holds holds_;
};

/// The cache's answer about one map.
class NotificationWorldMapDetail : public TypedNotification<NotificationWorldMapDetail, 10> {
public:
    explicit NotificationWorldMapDetail(const WorldMapDetailData* detail = nullptr) : detailData(detail) {}

    const WorldMapDetailData* detailData;  ///< good for the broadcast only
};

/// The cache's answer about all maps.
class NotificationWorldMapBigMap : public TypedNotification<NotificationWorldMapBigMap, 11> {
public:
    explicit NotificationWorldMapBigMap(const WorldMapBigMapData* overview = nullptr) : bigMapData(overview) {}

    const WorldMapBigMapData* bigMapData;  ///< good for the broadcast only
};

/// Has the hero run to an NPC, by its template, and talk to it; or, with an `npcId` of 0, to a tile.
class NotificationWorldMapAutoPath : public TypedNotification<NotificationWorldMapAutoPath, 12> {
public:
    explicit NotificationWorldMapAutoPath(uint32_t mapId = 0, uint32_t npcId = 0, uint16_t x = 0, uint16_t y = 0)
        : mapId(mapId), npcId(npcId), tileX(x), tileY(y) {}

    uint32_t mapId;
    uint32_t npcId;
    uint16_t tileX;
    uint16_t tileY;
};

}  // namespace velora
