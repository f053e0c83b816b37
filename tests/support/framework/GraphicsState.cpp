#include "tests/support/engine/Afresh.h"
#include "tests/support/engine/EngineState.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

namespace rig {
namespace {

// The framework's pictures, as a program finds them when it starts.
void putBackTheGraphics() {
    // A test may stand in for a GPU of another kind.
    vl::VLTexture2DManager::forgetSupportCompressedFormats();
    // The texture manager routes the engine's pictures through the framework, as the game has it from its start to its
    // end; the engine's put-back keeps that in place of whatever a test set.
    vl::VLTexture2DManager::getInstance();
    keepResourceHooks();
}

const Afresh graphics(Layer::graphics, &putBackTheGraphics);

}  // namespace
}  // namespace rig
