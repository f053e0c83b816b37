/*
 * Keeps parsed ini documents in one map that the run's session holds, keyed by path, and answers
 * value lookups from it. The public loaders end in `findOrLoad`, which parses a path only if the
 * map does not have it yet. `getString` goes through `addConfig` and `getNumbers` through
 * `getString`, so a mere lookup may load a file. The map owns the documents, and callers get plain
 * pointers into it.
 */
#include "Classes/app/config/GlobalConfig.h"

#include <map>
#include <memory>

#include "Classes/app/Session.h"
#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

constexpr size_t kSecuredHeadSize = 8;

using Documents = std::map<std::string, std::unique_ptr<vl::IniSimpleToolA>>;

Documents& documents() {
    return *RunSession::hold<Documents>(RunStore::configs, [] { return new Documents; });
}

// A document enters the map only after `load` has returned `SI_OK`, so a failure leaves no entry
// and the next call tries again. For a path already in the map `load` is not called, and data
// passed with such a call is ignored.
template <typename Load>
vl::IniSimpleToolA* findOrLoad(const std::string& path, Load load) {
    if (const auto known = documents().find(path); known != documents().end()) {
        return known->second.get();
    }
    auto document = std::make_unique<vl::IniSimpleToolA>();
    if (load(*document) != SI_OK) {
        return nullptr;
    }
    return (documents()[path] = std::move(document)).get();
}

}  // namespace

vl::IniSimpleToolA* GlobalConfig::addConfig(const std::string& path) {
    return findOrLoad(path, [&](vl::IniSimpleToolA& document) { return document.LoadFile(path); });
}

vl::IniSimpleToolA* GlobalConfig::addConfig(const std::string& path, const void* data, unsigned int length) {
    return findOrLoad(
        path, [&](vl::IniSimpleToolA& document) { return document.LoadData(static_cast<const char*>(data), length); });
}

// The unpacked text is registered under the file's own path, so a later `getString` with that path
// finds it. Without this call first, `getString` would parse the packed bytes as plain text.
vl::IniSimpleToolA* GlobalConfig::addSecurityConfig(const std::string& path) {
    const vl::FileData text = readSecuredFile(path);
    return text ? addConfig(path, text.data(), text.size()) : addConfig(path);
}

vl::FileData GlobalConfig::readSecuredFile(const std::string& path) {
    const vl::FileData file = vl::loadData(path);
    // Nothing can follow the head in a file this short, and `subspan` needs an offset within the
    // data.
    if (file.size() <= kSecuredHeadSize) {
        return {};
    }
    // The head is skipped without being looked at. A stream that cannot be unpacked gives empty
    // data, which sends `addSecurityConfig` to the plain reading.
    return vl::UnzipArchive::unzipData(file.bytes().subspan(kSecuredHeadSize)).value_or(vl::FileData());
}

void GlobalConfig::removeConfig(const std::string& path) {
    documents().erase(path);
}

void GlobalConfig::release() {
    RunSession::drop(RunStore::configs);
}

std::string GlobalConfig::getString(const std::string& path, const std::string& section, const std::string& key,
                                    const std::string& fallback) {
    const vl::IniSimpleToolA* document = addConfig(path);
    return document ? document->GetString(section, key, fallback.c_str()) : fallback;
}

std::vector<int> GlobalConfig::getNumbers(const std::string& path, const std::string& section, const std::string& key) {
    std::vector<int> numbers;
    for (const std::string& piece : vl::stringSplit(getString(path, section, key), ",")) {
        // Pieces that are empty or not a number are dropped, so "10,,20" gives 10 and 20, and
        // positions in the result may differ from those in the text.
        if (int number = 0; !piece.empty() && vl::stringToInt(piece, number)) {
            numbers.push_back(number);
        }
    }
    return numbers;
}

}  // namespace velora
