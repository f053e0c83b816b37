#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// One line of a replay.
struct Step {
    /// "file:line".
    std::string place;
    std::string command;
    /// The rest of the line as it was written.
    std::string rest;
    /// The same, split at spaces outside double quotes. The quotes stay.
    std::vector<std::string> words;
};

/// Reads a replay with everything that it includes. Gives nothing, and the reason, when a file cannot be read.
std::optional<std::vector<Step>> readReplay(const std::filesystem::path& file, std::string& error);

}  // namespace desktop
