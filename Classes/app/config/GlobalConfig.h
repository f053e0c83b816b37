#pragma once

#include <string>
#include <vector>

namespace vl {
class FileData;
class IniSimpleToolA;
}  // namespace vl

namespace velora {

/// The ini files that have been loaded, one document for each path as it is spelled. An `add` gives the registered
/// document if there is one, and null if the file cannot be loaded; failures are not remembered. GL thread only.
class GlobalConfig {
public:
    static vl::IniSimpleToolA* addConfig(const std::string& path);
    static vl::IniSimpleToolA* addConfig(const std::string& path, const void* data, unsigned int length);
    /// For a secured file, which is 8 bytes of head and a zlib stream. Any other file is read as plain text.
    static vl::IniSimpleToolA* addSecurityConfig(const std::string& path);
    /// What a secured file holds; empty for any other.
    static vl::FileData readSecuredFile(const std::string& path);

    /// Both delete documents, so that earlier results dangle. The end of the run (`RunSession`) deletes them all, as
    /// `release` does; scripts may call either.
    static void removeConfig(const std::string& path);
    static void release();

    /// A text of a plain ini file; `fallback` if the file or the key is missing.
    static std::string getString(const std::string& path, const std::string& section, const std::string& key,
                                 const std::string& fallback = {});
    /// A value that is a list of integers with commas between them.
    static std::vector<int> getNumbers(const std::string& path, const std::string& section, const std::string& key);
};

}  // namespace velora
