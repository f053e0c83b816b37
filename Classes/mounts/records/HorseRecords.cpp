/*
 * Parses the mount replies into records and answers the screens' questions about them. The read
 * functions pop fields in wire order, which is not always the order of the struct, and clear the
 * lists they fill by loop, so a record can be read into again. HorseData holds the finished
 * records and searches them by key, id or map position. Training values reach the base attributes
 * only through updateAttData, after the trained record has been set. Unlocking positions are
 * turned into screen positions through the attribute file.
 */
#include "Classes/mounts/records/HorseRecords.h"

#include <algorithm>

#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NetPackage.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

// Six 32-bit fields and three single bytes make 27, which leaves 3 for the name.
constexpr uint32_t kSkinBytes = 30;
// Must equal the length of baseAtts, because updateAttData uses it as the bound for writing there.
constexpr int kBaseAttributes = 4;
constexpr uint8_t kGold = 5;

/// The leading decimal digits of a text; 0 without.
int leadingNumber(const std::string& text) {
    int number = 0;
    for (const char c : text) {
        // A sign or a blank ends the number too, so "-3" gives 0.
        if (c < '0' || c > '9') {
            break;
        }
        // For "12a" the number goes from 1 to 1 * 10 + 2 = 12, and the letter ends the loop.
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

_HORSE_SECOND_ATT _HORSE_SECOND_ATT::readByteTyped(NetPackage* package) {
    _HORSE_SECOND_ATT att;
    att.type = package->popAnByte();
    att.value = package->popU32();
    return att;
}

void _HORSE_SKIN::read(NetPackage* package) {
    skinId = package->popU32();
    // Second on the wire although it is the last member of the struct.
    effectId = package->popU32();
    name = package->popString();
    iconId = package->popU32();
    avatarId = package->popU32();
    riderOffset = package->popU32();
    quality = package->popAnByte();
    inUse = package->popAnByte();
    listValue = package->popU32();
    owned = package->popAnByte();
}

void _HORSE_TRA_ATT::read(NetPackage* package) {
    attCount = package->popCount<uint8_t>(8);
    attIds.clear();
    attValues.clear();
    for (int row = 0; row < attCount; ++row) {
        attIds.push_back(package->popU32());
        attValues.push_back(package->popU32());
    }
    // These two are not in the reply; they describe the last training. Emptied, they make
    // updateAttData change nothing until new values are set.
    newValues.clear();
    critFlags.clear();
    maxValue = package->popU32();
    commonCount = package->popU16();
    canUseCommon = package->popFlag();
    highCount = package->popU16();
    canUseHigh = package->popFlag();
    highNeedDiamond = package->popU32();
    isMaxQuality = package->popFlag();
    commonMetalCount = package->popU32();
    highMetalCount = package->popU32();
}

// Leaves traAtt alone, as the trained attributes come in a reply of their own.
void _HORSE_DATA::read(NetPackage* package) {
    leading = package->popU32();
    power = package->popU32();
    leadingByte = package->popAnByte();
    for (uint32_t& value : baseAtts) {
        value = package->popU32();
    }
    // Only the low byte of the count counts; what the body cannot hold is not read.
    skinCount = static_cast<uint8_t>(package->popU32() & 0xFF);
    // With 3 skins announced and 65 bytes left, 65 / 30 allows 2 to be read, while skinCount still
    // says 3.
    const uint32_t readable = std::min<uint32_t>(skinCount, package->getRemaining() / kSkinBytes);
    skins.clear();
    for (uint32_t position = 0; position < readable; ++position) {
        skins[static_cast<int>(position)].read(package);
    }
    secondAtts.clear();
    for (uint8_t count = package->popCount<uint8_t>(5); count > 0; --count) {
        secondAtts.push_back(_HORSE_SECOND_ATT::readByteTyped(package));
    }
}

void _HORSE_DEBLOCKING::read(NetPackage* package) {
    infos.clear();
    for (int32_t count = package->popCount<int32_t>(9); count > 0; --count) {
        _HORSE_DEBLOCKING_INFO& info = infos.emplace_back();
        info.horseId = package->popU32();
        info.posKey = package->popU32();
        info.isOpen = package->popFlag();
    }
    atts.clear();
    // The type takes four bytes here, so a row has 8 and readByteTyped, which pops a single byte
    // for it, does not fit.
    for (int32_t count = package->popCount<int32_t>(8); count > 0; --count) {
        _HORSE_SECOND_ATT& att = atts.emplace_back();
        att.type = package->popI32();
        att.value = package->popU32();
    }
}

void _DEBLCKING_PROP::read(NetPackage* package) {
    itemId = package->popU32();
    iconId = package->popU16();
    needNum = package->popU32();
    quality = package->popU16();
}

void _HORSE_DEBLOCKING_DETAIL::read(NetPackage* package) {
    attType = package->popU32();
    attValue = package->popU32();
    nextAddValue = package->popU32();
    curCount = package->popU32();
    maxCount = package->popU32();
    isMaxLevel = package->popFlag();
    mysteriousAtts.clear();
    for (uint8_t count = package->popCount<uint8_t>(10); count > 0; --count) {
        // The reference holds only until the next emplace_back, which may move the elements.
        _DEBLCKING_MYSTERIOUS& att = mysteriousAtts.emplace_back();
        att.pos = package->popAnByte();
        att.attType = package->popU32();
        att.attValue = package->popU32();
        att.quality = package->popAnByte();
    }
    mysteriousSlots.clear();
    for (int32_t count = package->popCount<int32_t>(12); count > 0; --count) {
        _HORSE_MYSTERIOUS& slot = mysteriousSlots.emplace_back();
        slot.pos = package->popU32();
        slot.needValue = package->popU32();
        // Has to be popped even though it is unused, or the next slot and the costs would be read
        // four bytes too early.
        slot.unused = package->popU32();
    }
    package->popList<uint8_t>(props);
}

void _HORSE_XILIAN_INFO::read(NetPackage* package) {
    atts.clear();
    // Four 32-bit numbers and two single bytes make the 18 of a row.
    for (int32_t count = package->popCount<int32_t>(18); count > 0; --count) {
        _HORSE_XILIAN_ATT& att = atts.emplace_back();
        att.pos = package->popAnByte();
        att.attType = package->popU32();
        att.attValue = package->popU32();
        att.quality = package->popAnByte();
        att.rangeLow = package->popU32();  // the low end comes first
        att.rangeHigh = package->popU32();
    }
    package->popList<uint8_t>(props);
}

namespace horseatt {

std::string lookUp(const std::string& section, int key) {
    return UtilExt::getGlobalConfigString(kFile, section, vl::stringFormat("{0%d}", key), "");
}

std::string labelOf(int type) {
    return lookUp("attPos", type);
}

std::string nameOf(uint32_t type) {
    // Names sit 100 above their type: type 3 is looked up under key 103.
    return lookUp("horseAttName", static_cast<int>(type + 100));
}

int screenPosition(uint32_t posKey) {
    // A missing key gives an empty text and so 0, the same as a text that starts with "0".
    return leadingNumber(lookUp("pos", static_cast<int>(posKey)));
}

}  // namespace horseatt

void HorseData::updateAttData() {
    const _HORSE_TRA_ATT& trained = data_.traAtt;
    // Ids and new values pair up by row, and the shorter list ends the loop. Ids {0, 2} with
    // values {50, 70} set baseAtts[0] to 50 and baseAtts[2] to 70; the values replace the old ones
    // and are not added.
    for (size_t row = 0; row < trained.attIds.size() && row < trained.newValues.size(); ++row) {
        // Other ids have no place in the array, and writing them would run past its end.
        if (trained.attIds[row] < kBaseAttributes) {
            data_.baseAtts[trained.attIds[row]] = trained.newValues[row];
        }
    }
}

_HORSE_SKIN HorseData::getSkinData(int key) const {
    const auto found = data_.skins.find(key);
    return found == data_.skins.end() ? _HORSE_SKIN() : found->second;
}

_HORSE_SKIN HorseData::getIsUseHorseSkin() const {
    for (const auto& [key, skin] : data_.skins) {
        if (skin.isInUse()) {
            return skin;
        }
    }
    return {};
}

_HORSE_SKIN HorseData::getSkinDataById(uint32_t skinId) const {
    // A position in map order, not a key, so it must not be passed to getSkinData. With the keys
    // -1, 0 and 1, position 1 is the skin under key 0.
    const int position = getIndexData(skinId);
    return position < 0 ? _HORSE_SKIN() : std::next(data_.skins.begin(), position)->second;
}

int HorseData::getIndexData(uint32_t skinId) const {
    int position = 0;
    for (const auto& [key, skin] : data_.skins) {
        if (skin.skinId == skinId) {
            return position;
        }
        ++position;
    }
    return -1;
}

void HorseData::updateData(const _HORSE_SKIN& skin) {
    // By the key of the skin with that id, not its position: once a skin sits under -1 the two differ, and the
    // position would overwrite the skin after it.
    const auto found =
        std::ranges::find_if(data_.skins, [&skin](const auto& entry) { return entry.second.skinId == skin.skinId; });
    // Key -1 sorts before the skins of the reply, so adding one there moves their positions up by
    // one. A further skin with an unknown id takes the place of the one already there.
    data_.skins[found != data_.skins.end() ? found->first : -1] = skin;
}

int HorseData::findHorseIdByAttPos(int position) const {
    for (const _HORSE_DEBLOCKING_INFO& info : deblocking_.infos) {
        // Sealed positions are passed over, and the first open match in the order of the reply
        // wins.
        if (info.isOpen && horseatt::screenPosition(info.posKey) == position) {
            return static_cast<int>(info.horseId);
        }
    }
    return 0;
}

bool HorseData::isGoldAtt(int pos) const {
    // False as long as no re-roll data has been set, since the list is then empty.
    return std::ranges::any_of(reroll_.atts, [pos](const _HORSE_XILIAN_ATT& att) {
        return static_cast<uint8_t>(pos) == att.pos && att.quality == kGold;
    });
}

}  // namespace velora
