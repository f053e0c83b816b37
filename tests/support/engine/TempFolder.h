#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rig {

/// A folder of the test's own, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The absolute path of a name in the folder; without a name, of the folder, ending in "/".
    std::string path(std::string_view name = "") const { return root_ / name; }
    /// Creates the file and its folders, and gives its absolute path.
    std::string write(std::string_view name, std::string_view content) const;
    /// Empty when there is no such file. What is there and not a plain file (a folder, a FIFO) fails the test, and
    /// reads as `kNotAFile`.
    std::string read(std::string_view name) const;
    static constexpr std::string_view kNotAFile = "(not a plain file)";
    bool has(std::string_view name) const { return std::filesystem::exists(root_ / name); }

private:
    std::filesystem::path root_;
};

/// The absolute path of something that the build made, such as "sample/package".
std::string builtPath(std::string_view name);

}  // namespace rig
