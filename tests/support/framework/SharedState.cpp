#include "tests/support/engine/Afresh.h"
#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/files/FileSystemReader.h"

namespace rig {
namespace {

// The framework's process-wide settings, as a program finds them at its start: where the writable root lies (no card,
// the first location, no sub-folder, no renaming of paths), no mounted pack, and the inflating buffer's first limit.
// A test that moves the root to a card or a sub-folder of its own would otherwise send the next test's files into a
// folder that is gone.
void putBackTheFramework() {
    vl::FileControl::setSDCardData(false, "", "");
    if (!vl::FileControl::getWriteablePathInSD().empty()) {
        vl::FileControl::setWriteablePathInSD("");  // without a card, so no folder on one
    }
    vl::FileControl::cdUserDirectory(vl::eDirectoryLocation::Documents);
    vl::FileControl::setRootPath("");
    vl::FileControl::setPathConvertFunc(nullptr);
    // A pack that a test mounted would otherwise shadow the next test's files.
    vl::getFileSystem()->unloadAll();
    vl::UnzipArchive::setMaxBufSize(vl::UnzipArchive::kDefaultMaxBufSize);
}

const Afresh framework(Layer::framework, &putBackTheFramework);

}  // namespace
}  // namespace rig
