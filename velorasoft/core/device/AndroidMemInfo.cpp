#include "velorasoft/core/device/AndroidMemInfo.h"

#include <unistd.h>

#include <fstream>
#include <optional>

#include "platform/engine/base/Clock.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace vl {
namespace {

constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMicrosPerSecond = 1'000'000;

/// The value of a "Name:   123 kB" line.
std::optional<int64_t> readKilobytes(const std::string& path, std::string_view name) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> parts = stringSplit(line, ":");
        if (parts.size() >= 2 && parts[0] == name) {
            return stringToU64(stringTrim(stringReplace(stringToLowerCase(parts[1]), "kb", "")));
        }
    }
    return std::nullopt;
}

}  // namespace

AndroidMemInfo* AndroidMemInfo::getAndroidMemInfo() {
    static AndroidMemInfo reader;
    return &reader;
}

std::string AndroidMemInfo::statusPath() const {
    return procDirectory_ + "/" + intToString(pid_) + "/status";
}

int64_t AndroidMemInfo::systemBytes(const char* name) const {
    return readKilobytes(procDirectory_ + "/meminfo", name).value_or(0) * kKilobyte;
}

void AndroidMemInfo::GetTotalPhys() {
    totalPhys_ = systemBytes("MemTotal");
}

void AndroidMemInfo::GetAvailPhys() {
    availPhys_ = systemBytes("MemFree");
}

void AndroidMemInfo::GetInActivePhys() {
    inactivePhys_ = systemBytes("Inactive");
}

void AndroidMemInfo::GetMenuinfo() {
    GetTotalPhys();
    GetAvailPhys();
    GetInActivePhys();
}

void AndroidMemInfo::getProcessMem() {
    processMemoryKB_ = readKilobytes(statusPath(), "VmSize").value_or(processMemoryKB_);
}

int64_t AndroidMemInfo::getCurrentMem() const {
    const int64_t resident = readKilobytes(statusPath(), "VmRSS").value_or(0) * kKilobyte;
    return resident != 0 ? resident : kFallbackMemory;
}

AndroidCpuUsage* AndroidCpuUsage::getAndroidCpuUsage() {
    static AndroidCpuUsage usage;
    return &usage;
}

int AndroidCpuUsage::getProcCPUStat(systemCPUdata* out, int pid) {
    // Places in the stat line, counted from 1.
    constexpr int kCommand = 2, kUserTime = 14, kVirtualSize = 23, kResidentPages = 24;

    std::ifstream file("/proc/" + intToString(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    // The command may hold spaces and parentheses of its own.
    int start = 0;
    int stop = 0;
    if (!stringFindRegionFILO(line, "(", ")", start, stop)) {
        return 0;
    }
    out->command = subString(line, start, stop);
    const std::vector<std::string> items = stringSplit(subString(line, stop + 1), " ");
    const int count = std::min(kCommand + static_cast<int>(items.size()), kResidentPages);
    const auto item = [&](int place) { return place <= count ? stringToU64(items[place - kCommand - 1]) : 0; };
    out->userTime = static_cast<int64_t>(item(kUserTime));
    out->systemTime = static_cast<int64_t>(item(kUserTime + 1));
    out->childrenUserTime = static_cast<int64_t>(item(kUserTime + 2));
    out->childrenSystemTime = static_cast<int64_t>(item(kUserTime + 3));
    out->virtualSize = item(kVirtualSize);
    out->residentPages = static_cast<int64_t>(item(kResidentPages));
    return count;
}

int AndroidCpuUsage::GetUsedCpu() {
    const int64_t now = engine::Clock::nowMicros();
    systemCPUdata sample = previous_;
    getProcCPUStat(&sample, getpid());
    int64_t usage = 0;
    if (previousMicros_ != 0) {
        const int64_t seconds = now / kMicrosPerSecond - previousMicros_ / kMicrosPerSecond;
        const int64_t ticks = sample.userTime + sample.systemTime - previous_.userTime - previous_.systemTime;
        usage = seconds == 0 ? -1 : ticks / seconds;
    }
    previousMicros_ = now;
    previous_ = std::move(sample);
    return static_cast<int>(usage);
}

}  // namespace vl
