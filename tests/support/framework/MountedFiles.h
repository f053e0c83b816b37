#pragma once

#include <map>
#include <string>

namespace rig {

/// Makes files readable by their paths without a prefix, by mounting a pack of them. They win over the sample's files
/// and over those of earlier calls.
void mountFiles(const std::map<std::string, std::string>& contentByPath);

}  // namespace rig
