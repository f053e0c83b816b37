#include "Classes/login/account/ServerDataWrap.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "Classes/app/Session.h"
#include "Classes/login/account/AccountData.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

enum Field : size_t {
    kZoneId = 0,
    kZoneIcon = 1,
    kServerId = 2,
    kLogicServerId = 3,
    kState = 4,
    kBadge = 5,
    kName = 6,
    kHost = 8,
    kPort = 9,
    kLastRequired = 10,
    kRoleNumber = 11,
    kRoleSecond = 12,
    kRoleThird = 13,
    kRoleFirst = 14,
    kOpenFlag = 15,
    kNotice = 16,
};

/// The fields of one server in a list.
struct Record {
    bool has(Field field) const { return field < fields.size(); }
    int number(Field field) const { return vl::stringToInt(fields[field]); }
    uint8_t byte(Field field) const { return static_cast<uint8_t>(number(field)); }

    std::vector<std::string> fields;
};

/// Those that reach as far as `last`.
std::vector<Record> recordsOf(const std::string& text, Field last) {
    std::vector<Record> records;
    for (const std::string& line : vl::stringSplit(text, "||")) {
        if (Record record{vl::stringSplit(line, ",")}; record.has(last)) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

ServerData serverOf(const Record& record) {
    ServerData server;
    server.zoneId = record.number(kZoneId);
    server.serverId = record.number(kServerId);
    server.logicServerId = record.number(kLogicServerId);
    server.state = record.byte(kState);
    server.badge = record.byte(kBadge);
    server.name = record.fields[kName];
    server.host = vl::stringTrim(record.fields[kHost]);
    server.port = record.number(kPort);
    if (record.has(kRoleFirst)) {
        server.setRoleInfo(record.number(kRoleNumber), record.byte(kRoleFirst), record.byte(kRoleSecond),
                           record.byte(kRoleThird));
    }
    if (record.has(kNotice)) {
        server.notice = record.fields[kNotice];
    }
    return server;
}

/// The saved login has no address of its own.
void updateSavedServer(const ServerData& server, ServerDataWrap::Source source) {
    UserServerInfo& last = *accountData().getLastLoginServerInfo();
    if (last.getZoneID() != server.zoneId || last.getSvrID() != server.serverId) {
        return;
    }
    last.setServerIP(server.host);
    last.setPort(static_cast<uint16_t>(server.port));
    UserServerInfo& current = *accountData().getCurrentLoginServerInfo();
    // The selection screens refresh the list every ten seconds, also while a server that the player has just chosen
    // is being selected: that choice must not turn back into the last server under the login's feet.
    const bool choseAnother =
        current.getSvrID() != 0 && (current.getZoneID() != last.getZoneID() || current.getSvrID() != last.getSvrID());
    if (source == ServerDataWrap::Source::LoginReply || !choseAnother) {
        current.copyFrom(last);
    }
}

}  // namespace

bool ServerData::equals(const ServerData& other) const {
    const auto compared = [](const ServerData& server) {
        return std::tie(server.logicServerId, server.icon, server.host, server.port, server.open, server.state,
                        server.badge, server.notice);
    };
    return isSame(other) && compared(*this) == compared(other);
}

int ServerData::getStatePic() const {
    switch (state) {
        case kStopped:
            return 48;
        case kBusy:
            return 46;
        case kFull:
            return 16;
        default:
            return 47;
    }
}

void ServerZoneData::addServer(ServerData server) {
    server.zoneId = zoneId_;
    servers_.push_back(std::move(server));
}

ServerDataWrap* ServerDataWrap::instance() {
    return RunSession::hold<ServerDataWrap>(RunStore::serverList, [] { return new ServerDataWrap; });
}

void ServerDataWrap::parseSvrList(const std::string& text, Source source) {
    if (!zones_.empty()) {
        refreshSvrList(text);
    }
    clearZoneList();
    for (const Record& record : recordsOf(text, kLastRequired)) {
        const ServerData server = serverOf(record);
        updateSavedServer(server, source);
        zoneFor(server.zoneId, record.number(kZoneIcon)).addServer(server);
    }
    tellListener();
}

void ServerDataWrap::parseRecommendSvrList(const std::string& text) {
    recommendedChanged_ = std::exchange(recommendedText_, text) != text;
    if (!recommendedChanged_) {
        return;
    }
    clearRecommendList();
    for (const Record& record : recordsOf(text, kOpenFlag)) {
        recommended_.emplace_back(serverOf(record)).open = record.number(kOpenFlag) > 0;
    }
    tellListener();
}

void ServerDataWrap::refreshSvrList(const std::string& text) {
    updateType_ = kUnchanged;
    for (const Record& record : recordsOf(text, kBadge)) {
        ServerData* server = getSvrData(record.number(kZoneId), record.number(kServerId));
        if (server && (server->state != record.byte(kState) || server->badge != record.byte(kBadge))) {
            server->state = record.byte(kState);
            server->badge = record.byte(kBadge);
            updateType_ = kChanged;
        }
    }
    if (updateType_ == kChanged) {
        tellListener();
    }
}

ServerData* ServerDataWrap::getSvrData(int zoneId, int serverId) {
    const auto zone = std::ranges::find(zones_, zoneId, &ServerZoneData::getZoneID);
    if (zone == zones_.end()) {
        return nullptr;
    }
    const auto server = std::ranges::find(zone->getSvrs(), serverId, &ServerData::serverId);
    return server == zone->getSvrs().end() ? nullptr : &*server;
}

ServerZoneData& ServerDataWrap::zoneFor(int zoneId, int icon) {
    if (const auto known = std::ranges::find(zones_, zoneId, &ServerZoneData::getZoneID); known != zones_.end()) {
        return *known;
    }
    ServerZoneData& zone = zones_.emplace_back();
    zone.setZoneID(zoneId);
    zone.setIcon(icon);
    return zone;
}

void ServerDataWrap::tellListener() const {
    if (listener_) {
        listener_->serverListUpdated();
    }
}

}  // namespace velora
