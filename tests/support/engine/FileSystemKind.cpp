#include <optional>

#include "platform/engine/services/DataFolder.h"
#include "tests/support/engine/Afresh.h"

namespace rig {
namespace {

// A test that plays a memory card says how every file system keeps owners; the next asks each one again.
const Afresh fileSystems(Layer::fileSystems, [] { engine::files::setOwnersKept(std::nullopt); });

}  // namespace
}  // namespace rig
