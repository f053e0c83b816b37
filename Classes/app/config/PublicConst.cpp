/*
 * Fills the run's shared constants: `freshTotalMemory` works out the memory budget and `initText`
 * loads the names from the text tables and an ini file. The lookups below turn the game's codes
 * into positions in those arrays, so they have names to give only after `initText`. A code out of
 * range gets a marker text, the name for other countries or -1, never an access outside an array.
 */
#include "Classes/app/config/PublicConst.h"

#include <algorithm>
#include <span>

#include "Classes/app/Session.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/TextId.h"
#include "velorasoft/core/device/AndroidMemInfo.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace velora {
namespace {

constexpr int kMegabyteShift = 20;
constexpr int64_t kSmallestBudget = 256;

/// In the order of their names in the text table.
constexpr std::array<int8_t, 3> kProfessions{1, 21, 11};

constexpr TextId kFirstProfessionName{TextTable::Attribute, 1};
constexpr TextId kFirstElementName{TextTable::Attribute, 51};
constexpr TextId kFirstRankName{TextTable::UtilExt, 79};
constexpr TextId kFirstCampName{TextTable::Menu, 144};
constexpr TextId kFirstFaceCode{TextTable::Chat, 1001};
constexpr TextId kFirstCountryName{TextTable::UtilExt, 173};
constexpr TextId kOtherCountryName{TextTable::UtilExt, 175};
constexpr const char* kItemNamesFile = "newtxt/item.ini";

// The entries must have consecutive ids in the table, as many as the span is long; the first goes
// to position 0.
void readNames(std::span<std::string> names, TextId first) {
    for (int index = 0; std::string & name : names) {
        name = (first + index++).text();
    }
}

// The keys in the section are the positions themselves: "0", "1" and so on.
void readNames(std::span<std::string> names, const vl::IniSimpleToolA& file, const char* section) {
    for (int index = 0; std::string & name : names) {
        name = file.GetString(section, std::to_string(index++));
    }
}

}  // namespace

PublicConst* PublicConst::getInstance() {
    return RunSession::hold<PublicConst>(RunStore::constants, [] { return new PublicConst; });
}

void PublicConst::release() {
    RunSession::drop(RunStore::constants);
}

void PublicConst::freshTotalMemory() {
    vl::AndroidMemInfo* memory = vl::AndroidMemInfo::getAndroidMemInfo();
    memory->GetTotalPhys();
    // The halving is done in bytes and the comparison in megabytes. A device with 4096 MB gets
    // 2048, while one with 400 MB gets 256 rather than 200.
    const int64_t budget = std::max((memory->totalPhys() / 2) >> kMegabyteShift, kSmallestBudget);
    m_pTotalMemory = budget;
    freeBytes_ = (budget << kMegabyteShift) - memory->getCurrentMem();
}

void PublicConst::countMemeOnUsed() {
    vl::AndroidMemInfo* memory = vl::AndroidMemInfo::getAndroidMemInfo();
    memory->getProcessMem();
    memory->GetMenuinfo();
}

int PublicConst::getFreeMemory() const {
    // The shift rounds down, also below zero: one byte beyond the budget reads as -1 MB, so
    // `getOnusedMemory` then reports one megabyte more than the budget.
    return static_cast<int>(freeBytes_ >> kMegabyteShift);
}

void PublicConst::initText() {
    readNames(professionNames_, kFirstProfessionName);
    readNames(elementNames_, kFirstElementName);
    readNames(RANK_NAME, kFirstRankName);
    // Position 0 has no entry in the table and stays empty. The `subspan` makes camp 1 take id 144
    // and camp 2 id 145.
    CAMP_NAME[0].clear();
    readNames(std::span(CAMP_NAME).subspan(1), kFirstCampName);

    const vl::IniSimpleToolA* itemNames = GlobalConfig::addConfig(kItemNamesFile);
    if (!itemNames) {
        return;
    }
    readNames(EQUIP_PARTNAME, *itemNames, "equip_part");
    readNames(EQUIP_TYPENAME, *itemNames, "equip_type");
    readNames(FACE_INDEX, kFirstFaceCode);
}

// The position in `kProfessions` is the position of the name, so that array must keep the table's
// order: 21 stands at position 1 and takes the text with id 2, while 11 takes id 3.
std::string PublicConst::getRecommendProfession(int8_t profession) const {
    const auto found = std::ranges::find(kProfessions, profession);
    return found != kProfessions.end() ? professionNames_[found - kProfessions.begin()] : "ProErr";
}

// Elements count from 1 and the array from 0, so element 5 reads position 4.
std::string PublicConst::getElementAttributeName(int8_t element) const {
    return element >= 1 && element <= std::ssize(elementNames_) ? elementNames_[element - 1] : "ElementAttributeErr";
}

// Country 1 reads id 173 and 2 reads 174; every other value, 0 and negative ones included, gets id
// 175.
std::string PublicConst::getCountry(char country) const {
    return (country == 1 || country == 2 ? kFirstCountryName + (country - 1) : kOtherCountryName).text();
}

int PublicConst::getFaceIndex(int8_t first, int8_t second) const {
    const auto found = std::ranges::find_if(FACE_INDEX, [=](const std::string& code) {
        // The casts make both sides signed bytes, so that a code byte above 127 compares equal
        // whether the platform's `char` is signed or not. The test for an empty code comes first
        // because `code[1]` needs at least one character; after a single one it reads the
        // terminating zero.
        return !code.empty() && static_cast<int8_t>(code[0]) == first && static_cast<int8_t>(code[1]) == second;
    });
    return found != FACE_INDEX.end() ? static_cast<int>(found - FACE_INDEX.begin()) : -1;
}

}  // namespace velora
