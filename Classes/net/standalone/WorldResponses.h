#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/standalone/AbstractMessage.h"

// Maps, NPCs, under-cities and automatic battle. A field whose meaning only the server knows is numbered by its place
// in the record.
namespace velora {

/// Asks what stands in a map.
struct MapinfoRequest : Request {
    uint32_t mapId = 0;

    using Request::Request;
    void write(NetPackage* package) override;
};

/// Something that a map shows.
struct MapinfoElement {
    uint32_t id = 0;
    uint16_t kind = 0;
    uint32_t value3 = 0;
    uint16_t value4 = 0;
    std::string name;
    uint8_t x = 0;
    uint8_t y = 0;

    static constexpr uint16_t kLandmark = 1000;
    void read(NetPackage* package);
    /// The short form, whose kind is always `kLandmark`.
    void readLandmark(NetPackage* package);
};

/// What stands in a map, or why the server will not say.
struct MapinfoResponse : Response {
    bool ok = false;
    std::string message;
    std::vector<MapinfoElement> elements;
    std::vector<MapinfoElement> landmarks;
    uint16_t value5 = 0;
    uint16_t value6 = 0;
    uint8_t value7 = 0;

    static constexpr uint16_t kType = 0x3B01;

    explicit MapinfoResponse(bool succeeded) : Response(kType), ok(succeeded) {}
    void read(NetPackage* package) override;
};

/// A mission that an NPC offers.
struct Mission {
    uint32_t id = 0;
    uint8_t value2 = 0;
    std::string name;
    uint16_t value4 = 0;
    uint16_t value5 = 0;

    void read(NetPackage* package);
};

/// The missions of an NPC.
struct NpcMissionList : Response {
    std::vector<Mission> missions;

    void read(NetPackage* package) override;
};

/// Asks where an NPC can send the hero.
struct NpcTransferListRequest : Request {
    uint64_t npcId = 0;

    using Request::Request;
    void write(NetPackage* package) override;
};

/// A place that an NPC can send the hero to.
struct TransferItem {
    uint32_t id = 0;
    std::string name;
    uint32_t value3 = 0;
    uint32_t value4 = 0;

    void read(NetPackage* package);
};

/// The places, or the reason for a refusal.
struct NpcTransferListResponse : Response {
    bool success = false;  ///< set before reading
    std::vector<TransferItem> places;
    std::string message;

    void read(NetPackage* package) override;
};

/// Asks an NPC to send the hero to a place.
struct NpcTransferRequest : Request {
    uint64_t npcId = 0;
    int32_t placeId = 0;

    using Request::Request;
    void write(NetPackage* package) override;
};

/// Empty, or the reason for a refusal.
struct NpcTransferResponse : Response {
    bool success = false;  ///< set before reading
    std::string message;

    void read(NetPackage* package) override;
};

/// An under-city in the list.
struct UnderCityInfo {
    uint16_t id = 0;
    std::string name;
    uint32_t value3 = 0;
    std::array<uint32_t, 11> values{};
    bool flag5 = false;
    bool flag6 = false;
    uint32_t value7 = 0;

    void read(NetPackage* package);
};

/// The list of under-cities.
struct UnderCitiesResponse : Response {
    std::vector<UnderCityInfo> cities;
    std::array<uint32_t, 4> values{};
    bool flag3 = false;
    bool flag4 = false;
    std::string text5;
    uint32_t value6 = 0;

    void read(NetPackage* package) override;
};

/// An item in a short list.
struct SimpleItem {
    uint32_t id = 0;
    uint32_t value2 = 0;  ///< only for automatic battle
    std::string name;
    uint8_t value4 = 0;
    uint32_t value5 = 0;

    void read(NetPackage* package);
    void readForAutoBattle(NetPackage* package);
};

/// What an under-city may yield.
struct UnderCitiesQueryResponse : Response {
    std::vector<SimpleItem> items;

    void read(NetPackage* package) override;
};

/// The score of a finished under-city.
struct UnderCityScoreResponse : Response {
    int32_t mode = 0;  ///< set before reading: 1 leaves out `value8`
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    int32_t grade1 = 0;  ///< counted down from `bestGrade`
    int32_t grade2 = 0;
    uint32_t value6 = 0;
    uint32_t value7 = 0;
    uint32_t value8 = 0;
    std::array<uint32_t, 6> values{};
    int32_t bestGrade = 0;

    void read(NetPackage* package) override;
};

/// A reward card that a player has turned over.
struct UnderCityCardResponse : Response {
    std::string playerName;
    int32_t cardIndex = 0;  ///< from 0, though sent from 1
    uint8_t value3 = 0;
    uint16_t value4 = 0;
    uint32_t value5 = 0;
    uint16_t value6 = 0;
    std::string text7;

    void read(NetPackage* package) override;
};

/// One reward of an under-city.
struct UnderCityRewardEntry {
    uint8_t kind = 0;
    uint32_t amount = 0;

    void read(NetPackage* package);
};

/// The rewards of an under-city.
struct UnderCityRewardResponse : Response {
    std::array<uint32_t, 3> values{};
    std::vector<UnderCityRewardEntry> rewards;

    void read(NetPackage* package) override;
};

/// The items that automatic battle may use.
struct OnHookSelectItemResponse : Response {
    std::vector<SimpleItem> items;

    void read(NetPackage* package) override;
};

/// An item that automatic battle uses to keep the hero alive.
struct ProtectionItem {
    uint8_t enabled = 0;
    uint8_t threshold = 50;
    std::string name;
    uint32_t itemId = 0;
    uint8_t value5 = 0;
    float value6 = 0;
    uint32_t value7 = 0;
    uint32_t value8 = 0;

    void read(NetPackage* package);
};

/// The settings of automatic battle.
struct OnHookSettings {
    std::array<bool, 3> leadingFlags{};
    std::string text;
    std::array<bool, 4> middleFlags{};
    std::array<ProtectionItem, 2> protections{};
    std::array<bool, 5> trailingFlags{};  ///< only the first three are sent back

    void read(NetPackage* package);
};

/// Brings the settings of automatic battle.
struct OnHookSetResponse : Response {
    OnHookSettings settings;

    static constexpr uint16_t kType = 0x5909;

    OnHookSetResponse() : Response(kType) {}
    void read(NetPackage* package) override;
};

/// Stores the settings of automatic battle.
struct OnHookSetRequest : Request {
    OnHookSettings settings;

    using Request::Request;
    void write(NetPackage* package) override;
};

}  // namespace velora
