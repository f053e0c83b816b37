#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velorasoft/core/math/Bounded.h"

namespace velora {

class NetPackage;

/// One attribute line of an item: a value, or a range.
struct ITEM_ATRRIBUTE {
    std::string name;  ///< never sent: the windows name an attribute by its type
    uint32_t attrType = 0;
    uint32_t value = 0;
    uint32_t maxValue = 0;  ///< equal to `value` unless this is a range

    static constexpr uint32_t kRangeMinimum = 104;
    static constexpr uint32_t kRangeMaximum = 105;
    void read(NetPackage* package);
    int32_t mean() const {
        return static_cast<int32_t>((int64_t{static_cast<int32_t>(value)} + static_cast<int32_t>(maxValue)) / 2);
    }
};

/// A hole for a gem.
struct ITEM_HOLE {
    uint32_t slotType = 0;
    uint32_t gemTempId = 0;  ///< 0 while empty
    std::string gemName;
    uint8_t gemByte = 0;
    uint16_t gemIcon = 0;
    uint8_t gemLv = 0;
    std::vector<ITEM_ATRRIBUTE> gemAttrs;

    void read(NetPackage* package);
};

/// A piece or a bonus of a suit.
struct SUIT_PART {
    std::string text;
    bool active = false;

    void read(NetPackage* package);
};

/// The suit that a piece belongs to.
struct SuitAttrbute {
    std::string suitName;
    uint8_t suitValue = 0;
    std::vector<SUIT_PART> parts;
    std::vector<SUIT_PART> effects;

    void read(NetPackage* package);
};

/// The enchantment of a piece.
struct MagicInfo {
    uint8_t magicKind = 0;
    std::string magicName;
    uint8_t magicValueA = 0;  ///< 0 when there is none to show
    uint8_t magicValueB = 0;
    std::vector<ITEM_ATRRIBUTE> attrs;

    void read(NetPackage* package);
};

/// What the detail of a piece of equipment says beyond that of any item.
struct EquipAttrbute {
    uint8_t equipPos = 0;
    uint16_t subType = 0;
    uint8_t needSex = 0;  ///< or `kEitherSex`
    uint8_t proNum = 0;
    std::vector<uint8_t> pros;  ///< the professions that may wear it
    std::string proText;        ///< never sent
    uint32_t valueA = 0;
    uint32_t valueB = 0;
    uint32_t basePower = 0;
    uint8_t strengLv = 0;
    uint32_t strengPower = 0;
    std::vector<ITEM_ATRRIBUTE> baseAttrs;  ///< a detail record moves these to its own `attrs`
    std::vector<ITEM_ATRRIBUTE> strengAttrs;
    uint8_t holeMax = 0;
    uint32_t extraPower = 0;
    std::vector<ITEM_HOLE> holes;
    bool hasSuit = false;
    SuitAttrbute suit;
    std::vector<std::string> desLines;  ///< state effects
    uint8_t starLv = 0;
    MagicInfo magic;

    static constexpr uint8_t kEitherSex = 2;
    void read(NetPackage* package);
    /// Held at the most a u32 holds, as the parts are the server's.
    uint32_t getGearScore() const { return vl::addClamped(vl::addClamped(basePower, strengPower), extraPower); }
};

}  // namespace velora
