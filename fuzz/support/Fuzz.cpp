/*
 * Supplies what the fuzz targets share: the set-up that replaces the log, a line splitter, and an
 * input written to disk for readers that want a path. An InputFile makes its folders and file when
 * constructed and takes them away when destroyed.
 */
#include "fuzz/support/Fuzz.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/host/StandIns.h"
#include "platform/engine/services/Device.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    desktop::StandIns::instance().set(engine::kDeviceClass, "log", [](const std::string&, int32_t) {});
    return 0;
}

namespace fuzz {

std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> found;
    // Text that ends in a line break gives no empty last line: "a\r\nb\n" yields "a" and "b",
    // while "\n\n" yields two empty lines.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        found.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return found;
}

InputFile::InputFile(std::span<const uint8_t> bytes, std::string_view name) {
    // The process id keeps targets that run side by side out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velora-fuzz-" + std::to_string(getpid()));
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    path_ = path.string();
    folder_ = folder.string();
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

InputFile::~InputFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    std::filesystem::path folder = path_;
    // Climbs from the file's folder to folder_, so the name must be relative. For "newtxt/a.ini"
    // it removes newtxt and then the folder itself; a folder that still holds another file stays.
    do {
        folder = folder.parent_path();
        std::filesystem::remove(folder, ignored);  // once it is empty
    } while (folder != folder_);
}

}  // namespace fuzz
