#include "desktop/host/StandIns.h"
#include "tests/support/engine/Afresh.h"

namespace rig {
namespace {

// The host's recorded calls start empty for every test: what one test's code asked of the host is not the next's.
const Afresh hostCalls(Layer::hostCalls, [] { desktop::StandIns::instance().startRecording(); });

}  // namespace
}  // namespace rig
