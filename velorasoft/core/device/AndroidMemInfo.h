#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace vl {

/// Memory figures from /proc. Each Get call refreshes one figure, which is then read from its accessor.
class AndroidMemInfo {
public:
    /// What getCurrentMem answers when it cannot tell.
    static constexpr int64_t kFallbackMemory = 100 * 1024 * 1024;

    static AndroidMemInfo* getAndroidMemInfo();

    /// The process figures need the id, which the host reports at start.
    void setPID(int pid) { pid_ = pid; }
    /// Reads another tree than "/proc", so that a test can choose the figures.
    void setProcDirectory(std::string directory) { procDirectory_ = std::move(directory); }

    void GetTotalPhys();
    void GetAvailPhys();
    void GetInActivePhys();
    /// Forgets the process's virtual size.
    void GetActivePhys() { processMemoryKB_ = 0; }
    /// Refreshes the process's virtual size.
    void getProcessMem();
    /// Refreshes the three figures of the system.
    void GetMenuinfo();
    /// The process's resident size in bytes.
    int64_t getCurrentMem() const;

    /// In bytes.
    int64_t totalPhys() const { return totalPhys_; }
    int64_t availPhys() const { return availPhys_; }
    int64_t inactivePhys() const { return inactivePhys_; }
    int64_t processMemoryKB() const { return processMemoryKB_; }

private:
    /// A path of the figures' tree, made without the heap, since the world reads them every frame.
    using Path = std::array<char, 4096>;

    Path statusPath() const;
    Path systemPath() const;
    int64_t systemBytes(const char* name) const;

    std::string procDirectory_ = "/proc";
    std::atomic<int> pid_ = 0;
    int64_t totalPhys_ = 0;
    int64_t availPhys_ = 0;
    int64_t inactivePhys_ = 0;
    int64_t processMemoryKB_ = 0;
};

/// One sample of a process's stat line. Times are clock ticks.
struct systemCPUdata {
    int64_t userTime = 0;
    int64_t systemTime = 0;
    int64_t childrenUserTime = 0;
    int64_t childrenSystemTime = 0;
    uint64_t virtualSize = 0;  // bytes
    int64_t residentPages = 0;
    std::string command;  // in its parentheses
};

/// Measures this process's use of the processor.
class AndroidCpuUsage {
public:
    static AndroidCpuUsage* getAndroidCpuUsage();

    /// The number of items parsed, 24 for a whole line; 0 when the process has no stat file.
    static int getProcCPUStat(systemCPUdata* out, int pid);
    /// Clock ticks per second since the previous call: 0 at first, -1 within the same second.
    int GetUsedCpu();

private:
    int64_t previousMicros_ = 0;
    systemCPUdata previous_;
};

}  // namespace vl
