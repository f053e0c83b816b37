#include "velorasoft/core/device/AndroidMemInfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/engine/base/Clock.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace vl {
namespace {

constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMicrosPerSecond = 1'000'000;

/// The number in the text after a name's colon, read as the game always has: "kb" in any case taken out, blanks
/// trimmed, and 0 unless what is left is a number.
int64_t kilobytesIn(std::string_view value) {
    constexpr size_t kShort = 64;
    if (value.size() > kShort) {
        return static_cast<int64_t>(stringToU64(stringTrim(stringReplace(stringToLowerCase(value), "kb", ""))));
    }
    // The figures are read every frame, so a short value is worked on in place, without the heap.
    char kept[kShort];
    size_t size = 0;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < value.size(); ++i) {
        if (i + 1 < value.size() && lower(value[i]) == 'k' && lower(value[i + 1]) == 'b') {
            ++i;
        } else {
            kept[size++] = lower(value[i]);
        }
    }
    std::string_view number(kept, size);
    constexpr std::string_view kBlanks = " \t\n\r";
    const size_t first = number.find_first_not_of(kBlanks);
    number = first == std::string_view::npos ? std::string_view()
                                             : number.substr(first, number.find_last_not_of(kBlanks) - first + 1);
    return static_cast<int64_t>(stringToU64(number));
}

/// The value of a "Name:   123 kB" line: the text between the first colon and the next.
std::optional<int64_t> valueOfLine(std::string_view line, std::string_view name) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon + 1 == line.size() || line.substr(0, colon) != name) {
        return std::nullopt;
    }
    const std::string_view rest = line.substr(colon + 1);
    return kilobytesIn(rest.substr(0, rest.find(':')));
}

/// The values of the first lines of the file that have the names, each in its place of `values`; one that is not
/// there stays empty. The file is read once, however many names are asked.
template <size_t kCount>
void readKilobytes(const char* path, const std::array<std::string_view, kCount>& names,
                   std::array<std::optional<int64_t>, kCount>& values) {
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return;
    }
    size_t missing = kCount;
    const auto take = [&](std::string_view line) {
        for (size_t i = 0; i < kCount; ++i) {
            if (!values[i]) {
                values[i] = valueOfLine(line, names[i]);
                missing -= values[i] ? 1 : 0;
            }
        }
    };
    // Line by line through a buffer on the stack; a line longer than the buffer is read in pieces.
    char buffer[4096];
    size_t kept = 0;
    for (bool ended = false; missing > 0 && !ended;) {
        const ssize_t count = read(file, buffer + kept, sizeof buffer - kept);
        ended = count <= 0;
        kept += ended ? 0 : static_cast<size_t>(count);
        std::string_view lines(buffer, kept);
        for (size_t end = lines.find('\n'); missing > 0 && end != std::string_view::npos; end = lines.find('\n')) {
            take(lines.substr(0, end));
            lines.remove_prefix(end + 1);
        }
        if (missing > 0 && (ended || lines.size() == sizeof buffer)) {
            take(lines);
            lines = {};
        }
        if (!lines.empty()) {
            std::memmove(buffer, lines.data(), lines.size());
        }
        kept = lines.size();
    }
    close(file);
}

/// The value of the first line of the file that has the name.
std::optional<int64_t> readKilobytes(const char* path, std::string_view name) {
    std::array<std::optional<int64_t>, 1> value;
    readKilobytes(path, std::array{name}, value);
    return value[0];
}

}  // namespace

AndroidMemInfo* AndroidMemInfo::getAndroidMemInfo() {
    static AndroidMemInfo reader;
    return &reader;
}

AndroidMemInfo::Path AndroidMemInfo::statusPath() const {
    Path path{};
    std::snprintf(path.data(), path.size(), "%s/%d/status", procDirectory_.c_str(), pid_.load());
    return path;
}

AndroidMemInfo::Path AndroidMemInfo::systemPath() const {
    Path path{};
    std::snprintf(path.data(), path.size(), "%s/meminfo", procDirectory_.c_str());
    return path;
}

int64_t AndroidMemInfo::systemBytes(const char* name) const {
    return readKilobytes(systemPath().data(), name).value_or(0) * kKilobyte;
}

void AndroidMemInfo::GetTotalPhys() {
    totalPhys_ = device_ ? device_->total : systemBytes("MemTotal");
}

void AndroidMemInfo::GetAvailPhys() {
    availPhys_ =
        device_ ? std::max<int64_t>(device_->freeBesideThisProcess - getCurrentMem(), 0) : systemBytes("MemFree");
}

void AndroidMemInfo::GetInActivePhys() {
    // A described device has no pages that the system may take back.
    inactivePhys_ = device_ ? 0 : systemBytes("Inactive");
}

void AndroidMemInfo::GetMenuinfo() {
    if (device_) {
        GetTotalPhys();
        GetAvailPhys();
        GetInActivePhys();
        return;
    }
    // The world asks every frame, so the three figures come from one reading of the file.
    std::array<std::optional<int64_t>, 3> values;
    readKilobytes(systemPath().data(), std::array<std::string_view, 3>{"MemTotal", "MemFree", "Inactive"}, values);
    totalPhys_ = values[0].value_or(0) * kKilobyte;
    availPhys_ = values[1].value_or(0) * kKilobyte;
    inactivePhys_ = values[2].value_or(0) * kKilobyte;
}

void AndroidMemInfo::getProcessMem() {
    processMemoryKB_ = readKilobytes(statusPath().data(), "VmSize").value_or(processMemoryKB_);
}

int64_t AndroidMemInfo::getCurrentMem() const {
    if (device_ && device_->thisProcess > 0) {
        return device_->thisProcess;
    }
    const int64_t resident = readKilobytes(statusPath().data(), "VmRSS").value_or(0) * kKilobyte;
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
