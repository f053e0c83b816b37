#include "tests/support/engine/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Opened without waiting and read only if it is a plain file: a FIFO left where a file belongs, as a regression
    // would leave it, fails the test instead of keeping it waiting for a writer until its time runs out.
    const int descriptor = open((root_ / name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return {};
    }
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        ADD_FAILURE() << root_ / name << " is not a plain file";
        return std::string(kNotAFile);
    }
    std::string content;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof(buffer))) != 0;) {
        if (got > 0) {
            content.append(buffer, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(descriptor);
    return content;
}

std::string builtPath(std::string_view name) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}

}  // namespace rig
