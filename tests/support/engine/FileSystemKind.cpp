#include <optional>

#include "platform/engine/services/DataFolder.h"
#include "tests/support/engine/Afresh.h"

namespace rig {
namespace {

// A test that plays a memory card sets the kind of every file system; the next finds each one's own again.
const Afresh fileSystems(Layer::engine, [] { engine::files::setFileSystemType(std::nullopt); });

}  // namespace
}  // namespace rig
