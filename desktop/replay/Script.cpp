/*
 * Turns a replay file into one flat list of steps, line by line. Included files are read
 * recursively into the same list, so their steps stand where the include was but keep their own
 * file and line. The first file that fails ends the whole reading.
 */
#include "desktop/replay/Script.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace desktop {
namespace {

// The first file has depth 0, so includes may nest 16 deep; a cycle ends at the 17th.
constexpr int kDeepestInclude = 16;
// With `\r` here, CRLF line ends do not stick to the last word.
constexpr const char* kSpaces = " \t\r";

/// Splits a line into a step. A comment starts with a word that starts with '#', except in Lua, where that is code.
Step parseLine(const std::string& line) {
    Step step;
    size_t restStart = line.npos;
    for (size_t start = line.find_first_not_of(kSpaces); start != line.npos;) {
        if (line[start] == '#' && step.command != "lua") {
            break;
        }
        size_t end = start;
        for (bool quoted = false; end < line.size() && (quoted || !std::strchr(kSpaces, line[end])); ++end) {
            // A quote left open takes the rest of the line into its word.
            quoted ^= line[end] == '"';
        }
        if (step.command.empty()) {
            step.command = line.substr(start, end - start);
        } else {
            restStart = std::min(restStart, start);
            // Cut anew at each word: `tap a  b # c` gives `a  b`, inner spaces kept, comment gone.
            step.rest = line.substr(restStart, end - restStart);
            step.words.push_back(line.substr(start, end - start));
        }
        start = line.find_first_not_of(kSpaces, end);
    }
    return step;
}

bool append(const std::filesystem::path& file, int depth, std::vector<Step>& steps, std::string& error) {
    std::ifstream input(file);
    if (!input || depth > kDeepestInclude) {
        error = input ? file.string() + " includes itself" : "cannot read " + file.string();
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(input, line);) {
        Step step = parseLine(line);
        step.place = file.string() + ":" + std::to_string(++number);
        if (step.command == "include") {
            // Relative paths start from the including file's folder.
            if (!append(file.parent_path() / step.rest, depth + 1, steps, error)) {
                return false;
            }
        } else if (!step.command.empty()) {
            steps.push_back(std::move(step));
        }
    }
    return true;
}

}  // namespace

std::optional<std::vector<Step>> readReplay(const std::filesystem::path& file, std::string& error) {
    std::vector<Step> steps;
    return append(file, 0, steps, error) ? std::optional(std::move(steps)) : std::nullopt;
}

}  // namespace desktop
