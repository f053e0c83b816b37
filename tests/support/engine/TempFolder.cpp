#include "tests/support/engine/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rig {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = fs::temp_directory_path() / "velora-test-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), pattern);
    }
    root_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TempFolder::write(std::string_view name, std::string_view content) const {
    const fs::path file = root_ / name;
    fs::create_directories(file.parent_path());
    // The name may be a link to one of the sample's files, which must stay as it is.
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string TempFolder::read(std::string_view name) const {
    std::ostringstream content;
    content << std::ifstream(root_ / name, std::ios::binary).rdbuf();
    return content.str();
}

std::string builtPath(std::string_view name) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}

}  // namespace rig
