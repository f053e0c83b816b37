#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace velora {

/// One game server, as the account service lists it.
struct ServerData {
    enum State : uint8_t { kStopped = 0, kOpen = 1, kBusy = 2, kFull = 3 };
    enum Badge : uint8_t { kNew = 1, kRecommended = 2 };

    /// What the service knows of the account's role on this server.
    struct RoleInfo {
        uint32_t number = 0;
        uint8_t first = 0;
        uint8_t second = 0;
        uint8_t third = 0;
    };

    bool isStopped() const { return state == kStopped; }
    bool isSame(const ServerData& other) const { return zoneId == other.zoneId && serverId == other.serverId; }
    /// Compares all but the name and the role info.
    bool equals(const ServerData& other) const;
    int getStatePic() const;
    void setRoleInfo(uint32_t number, uint8_t first, uint8_t second, uint8_t third) {
        roleInfo = {number, first, second, third};
    }

    uint8_t state = kStopped;
    uint8_t badge = 0;
    int zoneId = 0;
    /// Unique within the zone.
    int serverId = 0;
    /// The id by which the game protocol knows the server.
    int logicServerId = 0;
    int icon = 0;
    std::string host = {};
    int port = 0;
    bool open = true;
    /// Shown in place of a login while the server is stopped.
    std::string notice = {};
    RoleInfo roleInfo = {};
    std::string name = {};
};

/// A group of servers, in the order of the list.
class ServerZoneData {
public:
    int getZoneID() const { return zoneId_; }
    void setZoneID(int zoneId) { zoneId_ = zoneId; }
    int getIcon() const { return icon_; }
    void setIcon(int icon) { icon_ = icon; }

    void addServer(ServerData server);
    const std::vector<ServerData>& getSvrs() const { return servers_; }
    std::vector<ServerData>& getSvrs() { return servers_; }

private:
    int zoneId_ = 0;
    int icon_ = 0;
    std::vector<ServerData> servers_;
};

/// Is told when a list of servers has changed.
class ServerListUpdateListener {
public:
    virtual ~ServerListUpdateListener() = default;
    virtual void serverListUpdated() = 0;
};

/// All servers by zone, and the recommended ones. Each new list replaces the records, so keep copies and not pointers.
class ServerDataWrap {
public:
    enum UpdateType { kNeverRefreshed = 0, kUnchanged = 1, kChanged = 2 };
    /// The list of a login reply makes the saved server the current one; a refresh does so unless the player has
    /// chosen another meanwhile.
    enum class Source { LoginReply, Refresh };

    /// The run's list (`RunSession`).
    static ServerDataWrap* instance();

    /// A list is records joined by "||", each of fields joined by ",". See docs/login.md.
    void parseSvrList(const std::string& text, Source source = Source::LoginReply);
    /// Does nothing if the text is the same as last time.
    void parseRecommendSvrList(const std::string& text);
    /// Takes only the states and badges of servers that are known already.
    void refreshSvrList(const std::string& text);
    void clearZoneList() { zones_.clear(); }
    void clearRecommendList() { recommended_.clear(); }

    /// In order of first appearance.
    const std::vector<ServerZoneData>& getSvrZoneList() const { return zones_; }
    const std::vector<ServerData>& getRecommendSvrList() const { return recommended_; }
    /// Null if the server is not listed.
    ServerData* getSvrData(int zoneId, int serverId);

    /// There is one listener, which is watched: the window that was opened last.
    ServerListUpdateListener* getUpdateListener() const { return listener_; }
    void setUpdateListener(ServerListUpdateListener* listener) { listener_ = listener; }
    UpdateType getUpdateType() const { return updateType_; }
    bool getRecomUpdate() const { return recommendedChanged_; }

private:
    ServerZoneData& zoneFor(int zoneId, int icon);
    void tellListener() const;

    std::vector<ServerZoneData> zones_;
    std::vector<ServerData> recommended_;
    std::string recommendedText_ = "first";
    engine::Weak<ServerListUpdateListener> listener_;
    UpdateType updateType_ = kNeverRefreshed;
    bool recommendedChanged_ = false;
};

}  // namespace velora
