#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace desktop {

/// The command line.
struct Options {
    static const char* const kUsage;

    /// Gives nothing, and one line that says why, for a command line that cannot be followed.
    static std::optional<Options> parse(std::span<char* const> arguments, std::string& error);

    std::filesystem::path package;
    /// Empty for the default place.
    std::filesystem::path data;
    std::filesystem::path replay;
    std::filesystem::path screenshots = ".";
    int width = 960;
    int height = 640;
    std::optional<uint32_t> seed;
    bool headless = false;
    bool strict = false;
    /// The terminal shows the whole log.
    bool verbose = false;
    bool help = false;
};

}  // namespace desktop
