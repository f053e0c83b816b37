#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share. Each target is a program with libFuzzer's entry point
//
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
//
// that hands the bytes to one reader of outside input. This library gives them libFuzzer's set-up, which silences the
// log: writing it would take most of the time. See docs/fuzzing.md.
namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// The lines of a text, without their ends.
std::vector<std::string> lines(std::string_view text);

/// The input as a file in a folder of this process's own, removed again with the object. The name may begin with
/// folders, which are made and then removed once they are empty.
class InputFile {
public:
    InputFile(std::span<const uint8_t> bytes, std::string_view name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& path() const { return path_; }
    /// The folder of this process's own, where the name begins.
    const std::string& folder() const { return folder_; }

private:
    std::string path_;
    std::string folder_;
};

}  // namespace fuzz
