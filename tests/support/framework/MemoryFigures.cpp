#include <optional>

#include "tests/support/engine/Afresh.h"
#include "velorasoft/core/device/AndroidMemInfo.h"

namespace rig {
namespace {

// The memory reader as the program found it: the system's tree, no process named yet, and the device that the host
// reported at start. A test that made the device smaller would otherwise leave every later test short of memory, and a
// test's own figures name a folder that is gone.
void putBackTheMemoryFigures() {
    vl::AndroidMemInfo& memory = *vl::AndroidMemInfo::getAndroidMemInfo();
    // Taken at the first call, before any test, once the host has reported its device.
    static const std::optional<vl::DeviceMemory> reported = memory.device();
    memory.setDevice(reported);
    memory.setProcDirectory("/proc");
    memory.setPID(0);
}

const Afresh memoryFigures(Layer::memoryFigures, &putBackTheMemoryFigures);

}  // namespace
}  // namespace rig
