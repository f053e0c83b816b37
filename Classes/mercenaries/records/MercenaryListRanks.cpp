/*
 * Turns a mercenary's level into the way it is shown. The level is looked up in ranges from the
 * configuration, which gives a rank, and the rank picks a colour, a quality text and a quality
 * name. Nothing is kept between calls, so each look-up goes through the settings again. The two
 * label setters at the end build on the same path.
 */
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/records/MercenaryList.h"

#include <iterator>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/TextId.h"
#include "platform/engine/base/Log.h"
#include "ui/components/UEPComponents.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

constexpr TextId kFirstRankText{TextTable::Mercenary, 500};
constexpr TextId kFirstRankName{TextTable::Mercenary, 110};

// The index is the rank. The size of this table also bounds the offsets added to both first text
// ids, so a new row needs a text in each of those two series as well.
constexpr struct {
    vl::Color color;
    uint32_t rgb;
} kLooks[] = {
    // The last rank's names take the readable red of the hue of the pure red they were meant in.
    {vl::COLOR_WHITE, 0xFFFFFF}, {vl::COLOR_CYAN, 0x00FFFF},   {vl::COLOR_MAGENTA, 0xFF00FF},
    {vl::COLOR_PINK, 0xFFADAD},  {vl::COLOR_YELLOW, 0xFFFF00}, {UtilExt::kTextRed, UtilExt::kTextRed},
};

/// A rank beyond the table looks like the first.
int lookOf(uint32_t rank) {
    return rank < std::size(kLooks) ? static_cast<int>(rank) : 0;
}

struct Rank {
    uint32_t number = 0;
    uint32_t lastLevel = 0;
};

std::string setting(const std::string& key) {
    return GlobalConfig::getString("newtxt/mercenaryconfig.ini", "mercenaryConfig", key);
}

// Both ends of a range count, and the first match wins. With "0" set to "1,10" and "1" to "11,20",
// level 11 gives rank 1 with last level 20. An entry without two parts is passed over but still
// uses up its number.
Rank findRank(uint32_t level) {
    const int count = vl::stringToInt(setting("MAX"));
    for (int number = 0; number < count; ++number) {
        const auto ends = vl::stringSplit(setting(std::to_string(number)), ",");
        if (ends.size() < 2) {
            continue;
        }
        const auto first = static_cast<uint32_t>(vl::stringToInt(ends[0]));
        const auto last = static_cast<uint32_t>(vl::stringToInt(ends[1]));
        if (first <= level && level <= last) {
            return {static_cast<uint32_t>(number), last};
        }
    }
    return {};
}

}  // namespace

// The number is not limited to the looks: a configured rank 6 is returned as 6, yet is coloured as
// rank 0.
uint32_t MercenaryList::getMercenaryCurRank(uint32_t level) {
    return findRank(level).number;
}

uint32_t MercenaryList::getMercenaryCurMaxRankLv(uint32_t level) {
    return findRank(level).lastLevel;
}

vl::Color MercenaryList::getMercenaryColorByRank(uint32_t rank) {
    return kLooks[lookOf(rank)].color;
}

vl::Color MercenaryList::getMercenaryColor(uint32_t level) {
    return getMercenaryColorByRank(getMercenaryCurRank(level));
}

uint32_t MercenaryList::getMercenaryColorU32(uint32_t level) {
    return kLooks[lookOf(getMercenaryCurRank(level))].rgb;
}

std::string MercenaryList::getMercenaryColorString(uint32_t level) {
    // The padding to six digits keeps leading zeros: cyan, 0x00FFFF, becomes "0xff00ffff".
    return engine::format("0xff%06x", getMercenaryColorU32(level));
}

std::string MercenaryList::getMercenaryQualityText(uint32_t level) {
    return (kFirstRankText + lookOf(getMercenaryCurRank(level))).text();
}

std::string MercenaryList::getMercenaryQualityNameString(uint32_t level) {
    return (kFirstRankName + lookOf(getMercenaryCurRank(level))).text();
}

ui::UEPLabel* MercenaryList::setMercenaryLv(engine::Node* node, uint32_t level) {
    return setMercenaryName(node, std::to_string(level), level);
}

ui::UEPLabel* MercenaryList::setMercenaryName(engine::Node* node, const std::string& name, uint32_t level) {
    // The cast also gives null for a null node, so callers may pass the result of a failed search.
    auto* label = dynamic_cast<ui::UEPLabel*>(node);
    if (label != nullptr) {
        label->setTextColor(getMercenaryColor(level));
        label->setText(name);
    }
    return label;
}

}  // namespace velora
