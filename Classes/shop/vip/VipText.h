#pragma once

#include <string>

namespace velora::viptext {

/// An entry of the VIP pages' text file, in its section "HomePage"; a missing key shows where it is missing.
std::string entry(const std::string& key);
/// The picture of a VIP level, below the layouts' folder.
std::string levelPicture(int level);
/// The picture of the gift bag of a VIP level, below the layouts' folder.
std::string giftPicture(int level);

}  // namespace velora::viptext
