/*
 * Turns the command line into an `Options` value, or into one line of error text. A single pass
 * fills a local `Options` through two tables that map option names to its members, and stops at
 * the first error. The finished set is then checked for what is missing, unless help was asked
 * for.
 */
#include "desktop/program/Options.h"

#include "desktop/program/Usage.h"

#include <charconv>
#include <map>
#include <string_view>

namespace desktop {
namespace {

constexpr int kLargestSide = 8192;

template <class Number>
bool parseNumber(std::string_view text, Number& number) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "12x" stops at the x and fails, as does a value too large
    // for the type.
    return status == std::errc() && end == text.data() + text.size();
}

bool parseSize(std::string_view text, Options& options) {
    const size_t cross = text.find('x');
    const auto side = [](std::string_view part, int& length) {
        return parseNumber(part, length) && length > 0 && length <= kLargestSide;
    };
    // "1280x720x2" splits at the first x and fails on "720x2". A good width is stored even if the
    // height then fails.
    return cross != text.npos && side(text.substr(0, cross), options.width) &&
           side(text.substr(cross + 1), options.height);
}

std::string whatIsMissing(const Options& options) {
    std::error_code ignored;
    if (options.package.empty()) {
        return "--package DIR is needed; ./run supplies the sample's";
    }
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // folder.
    if (!is_directory(options.package, ignored)) {
        return "there is no folder " + options.package.string();
    }
    if (options.headless && options.replay.empty()) {
        return "--headless needs --replay FILE, since nobody could play";
    }
    return {};
}

}  // namespace

const char* const Options::kUsage = kUsageText;

std::optional<Options> Options::parse(std::span<char* const> arguments, std::string& error) {
    Options options;
    const std::map<std::string_view, bool*> switches = {{"--headless", &options.headless},
                                                        {"--strict", &options.strict},
                                                        {"--verbose", &options.verbose},
                                                        {"--help", &options.help}};
    const std::map<std::string_view, std::filesystem::path*> paths = {{"--package", &options.package},
                                                                      {"--data", &options.data},
                                                                      {"--replay", &options.replay},
                                                                      {"--screenshots", &options.screenshots}};

    for (size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        const std::string name = arguments[i];
        if (switches.contains(name)) {
            *switches.at(name) = true;
        } else if (!paths.contains(name) && name != "--size" && name != "--seed") {
            // Past this branch the name is known to take a value, so the next condition steps `i`
            // on to it. That value is taken as it stands: "--data --strict" names a folder
            // "--strict".
            error = "unknown option " + name + "; try --help";
        } else if (++i == arguments.size() || *arguments[i] == '\0') {
            error = name + " needs a value";
        } else if (paths.contains(name)) {
            *paths.at(name) = std::filesystem::absolute(arguments[i]);
        } else if (name == "--size" && !parseSize(arguments[i], options)) {
            // `emplace` below engages the seed before it is parsed, which does no harm, since a
            // failure returns no options.
            error = "--size takes a width and a height, such as 1280x720";
        } else if (name == "--seed" && !parseNumber(arguments[i], options.seed.emplace())) {
            error = "--seed takes a whole number";
        }
    }
    if (error.empty() && !options.help) {
        error = whatIsMissing(options);
    }
    return error.empty() ? std::optional(options) : std::nullopt;
}

}  // namespace desktop
