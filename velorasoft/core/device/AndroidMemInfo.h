#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace vl {

/// A device's memory as a host describes it, for a host that stands in for a device smaller than the machine it runs
/// on. In bytes.
struct DeviceMemory {
    int64_t total = 0;
    /// What would be free if this process held nothing: its own resident memory is taken from it.
    int64_t freeBesideThisProcess = 0;
    /// What this process holds, for a run that must not depend on it, such as a test under the sanitizers, which
    /// holds several times what the game would; 0 takes the process's own figure.
    int64_t thisProcess = 0;
};

/// Memory figures from /proc, the one place where the game learns how much memory the device has and how much the
/// game holds. Each Get call refreshes one figure, which is then read from its accessor.
class AndroidMemInfo {
public:
    /// What getCurrentMem answers when it cannot tell.
    static constexpr int64_t kFallbackMemory = 100 * 1024 * 1024;

    static AndroidMemInfo* getAndroidMemInfo();

    /// The process figures need the id, which the host reports at start.
    void setPID(int pid) { pid_ = pid; }
    /// Reads another tree than "/proc", so that a test can choose the figures.
    void setProcDirectory(std::string directory) { procDirectory_ = std::move(directory); }
    /// From then on the system's figures are those of this device, and not what the system's file says. The
    /// process's own figures stay its real ones, but for its resident size when the device names one.
    void setDevice(std::optional<DeviceMemory> device) { device_ = device; }
    const std::optional<DeviceMemory>& device() const { return device_; }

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
    std::optional<DeviceMemory> device_;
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
