/*
 * Reads the replies of the robot challenge. One robot record serves three of them, and flags
 * passed by the reply choose its optional parts. The standing summary is read whole at the end of
 * the ranking and defence replies, but is spread between other fields in the challenge reply.
 */
#include "Classes/net/standalone/PKRobotResponses.h"

#include <utility>

#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr uint32_t kSecondsPerMinute = 60;
constexpr size_t kRobotsPerGroup = 5;

}  // namespace

// The flags must match the reply being read, as the package is not asked which parts it holds. A
// part that is switched off leaves its fields untouched.
void PKRbotData::read(NetPackage* package, bool withState, bool withDefence, bool withChallenge) {
    id = package->popU32();
    name = package->popString();
    value3 = package->popAnByte();
    value4 = package->popAnByte();
    value5 = package->popU32();
    text6 = package->popString();
    value7 = package->popU32();
    value8 = package->popU32();
    if (withState) {
        state = package->popAnByte();
    }
    if (withDefence) {
        defenceResult = package->popAnByte();
        // 3 minutes become 180 seconds; from 71582789 minutes on the product would no longer fit
        // in 32 bits, hence the clamping.
        defenceSeconds = vl::mulClamped(package->popU32(), kSecondsPerMinute);
    }
    if (withChallenge) {
        package->popEach(challengeBytes);
    }
}

void PKRobotSummary::read(NetPackage* package) {
    value1 = package->popU32();
    text2 = package->popString();
    value3 = package->popU32();
    value4 = package->popU32();
}

void PKRobotChallengeResponse::read(NetPackage* package) {
    summary.value1 = package->popU32();
    summary.text2 = package->popString();
    text2 = package->popString();
    value3 = package->popU16();
    value4 = package->popU16();
    summary.value3 = package->popU32();
    value5 = package->popI8();
    value6 = package->popU32();
    // Robots are appended further down, so a second read into the same object would otherwise add
    // to the old ones.
    groups = {};
    for (PKRobotGroup& group : groups) {
        group.value1 = package->popAnByte();
    }
    // The groups' values come by column, three of value1 and then three of value2, so these loops
    // cannot be merged.
    for (PKRobotGroup& group : groups) {
        group.value2 = package->popU16();
    }
    summary.value4 = package->popU32();
    const size_t count = package->popCount<uint8_t>();
    for (size_t i = 0; i < count; ++i) {
        PKRbotData robot;
        robot.read(package, true, false, true);
        // Robots 0 to 4 go to group 0, 5 to 9 to group 1 and 10 to 14 to group 2. Robot 15 gives
        // group 3 and is dropped, but had to be read so that text8 is found.
        if (const size_t group = i / kRobotsPerGroup; group < groups.size()) {
            groups[group].robots.push_back(std::move(robot));
        }
    }
    text8 = package->popString();
}

void PKRobotRankingListResponse::read(NetPackage* package) {
    robots.resize(package->popCount<uint8_t>());
    for (PKRbotData& robot : robots) {
        robot.read(package, false, false, false);
    }
    summary.read(package);
}

void PKRobotDefendResponse::read(NetPackage* package) {
    robots.resize(package->popCount<uint32_t>());
    for (PKRbotData& robot : robots) {
        robot.read(package, true, true, false);
    }
    summary.read(package);
}

void PKRobotResultResponse::read(NetPackage* package) {
    value1 = package->popAnByte();
    value2 = package->popU32();
    value3 = package->popU32();
    text4 = package->popString();
    value5 = package->popU32();
    value6 = package->popU32();
    text7 = package->popString();
}

}  // namespace velora
