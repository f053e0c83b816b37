#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace rig {

/// The bytes of a pack of these files, all at one version.
std::string packOf(const std::map<std::string, std::string>& contentByPath, int64_t version);

/// Makes files readable by their paths without a prefix, by mounting a pack of them. They win over the sample's files
/// and over those of earlier calls.
void mountFiles(const std::map<std::string, std::string>& contentByPath);

}  // namespace rig
