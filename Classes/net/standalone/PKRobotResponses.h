#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NetPackage.h"

// The challenge against robots. A field whose meaning only the server knows is numbered by its place in the record.
namespace velora {

/// A robot opponent.
struct PKRbotData {
    uint32_t id = 0;
    std::string name;
    uint8_t value3 = 0;
    uint8_t value4 = 0;
    uint32_t value5 = 0;
    std::string text6;
    uint32_t value7 = 0;
    uint32_t value8 = 0;
    uint8_t state = 0;
    uint8_t defenceResult = 0;
    uint32_t defenceSeconds = 0;  ///< sent in minutes
    std::array<uint8_t, 2> challengeBytes{};

    void read(NetPackage* package, bool withState, bool withDefence, bool withChallenge);
};

/// The player's own standing.
struct PKRobotSummary {
    uint32_t value1 = 0;
    std::string text2;
    uint32_t value3 = 0;
    uint32_t value4 = 0;

    void read(NetPackage* package);
};

/// Up to five opponents.
struct PKRobotGroup {
    uint8_t value1 = 0;
    uint16_t value2 = 0;
    std::vector<PKRbotData> robots;
};

/// The opponents to choose from.
struct PKRobotChallengeResponse {
    PKRobotSummary summary;
    std::string text2;
    uint16_t value3 = 0;
    uint16_t value4 = 0;
    int8_t value5 = 0;
    uint32_t value6 = 0;
    std::array<PKRobotGroup, 3> groups{};
    std::string text8;

    /// Robots that do not fit into the groups are read and dropped.
    void read(NetPackage* package);
};

/// The ranking.
struct PKRobotRankingListResponse {
    std::vector<PKRbotData> robots;
    PKRobotSummary summary;

    void read(NetPackage* package);
};

/// The attacks on the player's own robot.
struct PKRobotDefendResponse {
    std::vector<PKRbotData> robots;
    PKRobotSummary summary;

    void read(NetPackage* package);
};

/// The outcome of a challenge.
struct PKRobotResultResponse {
    uint8_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    std::string text4;
    uint32_t value5 = 0;
    uint32_t value6 = 0;
    std::string text7;

    void read(NetPackage* package);
};

}  // namespace velora
