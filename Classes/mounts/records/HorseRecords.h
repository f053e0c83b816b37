#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velora {

class NetPackage;

/// One mount the player may own, or one of its skins: every form is a record of its own.
struct _HORSE_SKIN {
    uint32_t skinId = 0;  ///< 0 marks an empty record
    std::string name;     ///< "" marks an empty record
    uint32_t iconId = 0;
    uint32_t avatarId = 0;
    uint32_t riderOffset = 0;  ///< used as a signed 16-bit value
    uint8_t quality = 0;       ///< 1 to 7
    uint8_t inUse = 0;         ///< 1 for the mount the player has chosen
    uint32_t listValue = 0;
    uint8_t owned = 0;  ///< 1 when the player owns it
    uint32_t effectId = 0;

    void read(NetPackage* package);
    bool isOwned() const { return owned == 1; }
    bool isInUse() const { return inUse == 1; }
};

/// A second attribute of a mount, or a total of the unlocked ones.
struct _HORSE_SECOND_ATT {
    int32_t type = 0;
    uint32_t value = 0;

    /// The pair as the mount data and the training result carry it, with a type of one byte.
    static _HORSE_SECOND_ATT readByteTyped(NetPackage* package);
};

/// How far the four trained attributes of the current mount have come, and what training costs.
struct _HORSE_TRA_ATT {
    uint8_t attCount = 0;
    std::vector<uint32_t> attIds;
    std::vector<uint32_t> attValues;
    /// After the last training: one entry per matched row of its reply, none before one.
    std::vector<uint32_t> newValues;
    std::vector<uint8_t> critFlags;  ///< 1 where the last gain was critical
    uint32_t maxValue = 0;           ///< of every row
    uint16_t commonCount = 0;
    bool canUseCommon = false;
    uint16_t highCount = 0;
    bool canUseHigh = false;
    uint32_t highNeedDiamond = 0;
    bool isMaxQuality = false;  ///< the mount cannot advance
    uint32_t commonMetalCount = 0;
    uint32_t highMetalCount = 0;

    void read(NetPackage* package);
};

/// Everything the mount data reply says.
struct _HORSE_DATA {
    uint32_t leading = 0;  ///< stored, read by nothing
    uint32_t power = 0;
    uint8_t leadingByte = 0;  ///< stored, read by nothing
    uint32_t baseAtts[4] = {};
    uint8_t skinCount = 0;
    /// By the position in the reply, so that the order of the map is that of the reply.
    std::map<int, _HORSE_SKIN> skins;
    _HORSE_TRA_ATT traAtt;
    std::vector<_HORSE_SECOND_ATT> secondAtts;

    void read(NetPackage* package);
};

/// One sealed position of the overview.
struct _HORSE_DEBLOCKING_INFO {
    uint32_t horseId = 0;  ///< the mount that owns or opens it
    uint32_t posKey = 0;   ///< its key in the section "pos" of the attribute file
    bool isOpen = false;
};

/// The sealed positions, and the totals of what has been unlocked.
struct _HORSE_DEBLOCKING {
    std::vector<_HORSE_DEBLOCKING_INFO> infos;
    std::vector<_HORSE_SECOND_ATT> atts;

    void read(NetPackage* package);
};

/// An unlocked attribute of a position.
struct _DEBLCKING_MYSTERIOUS {
    uint8_t pos = 0;
    uint32_t attType = 0;
    uint32_t attValue = 0;
    uint8_t quality = 0;  ///< 1 to 5; 5 is gold
};

/// A slot of a position, with what it needs.
struct _HORSE_MYSTERIOUS {
    uint32_t pos = 0;
    uint32_t needValue = 0;
    uint32_t unused = 0;
};

/// One cost item.
struct _DEBLCKING_PROP {
    uint32_t itemId = 0;
    uint16_t iconId = 0;
    uint32_t needNum = 0;
    uint16_t quality = 0;

    void read(NetPackage* package);
};

/// The position being viewed.
struct _HORSE_DEBLOCKING_DETAIL {
    uint32_t attType = 0;
    uint32_t attValue = 0;
    uint32_t nextAddValue = 0;
    uint32_t curCount = 0;
    uint32_t maxCount = 0;
    bool isMaxLevel = false;
    std::vector<_DEBLCKING_MYSTERIOUS> mysteriousAtts;
    /// The unlocked slots first, then the sealed ones.
    std::vector<_HORSE_MYSTERIOUS> mysteriousSlots;
    std::vector<_DEBLCKING_PROP> props;

    void read(NetPackage* package);
};

/// One attribute of the re-roll window.
struct _HORSE_XILIAN_ATT {
    uint8_t pos = 0;  ///< 1 to 3
    uint32_t attType = 0;
    uint32_t attValue = 0;
    uint8_t quality = 0;  ///< 5 is gold
    uint32_t rangeHigh = 0;
    uint32_t rangeLow = 0;
};

/// The attributes that a re-roll may change, and what one costs.
struct _HORSE_XILIAN_INFO {
    std::vector<_HORSE_XILIAN_ATT> atts;
    std::vector<_DEBLCKING_PROP> props;

    void read(NetPackage* package);
};

/// The attribute file, which maps the unlocking data to places on the screens and to names.
namespace horseatt {
inline constexpr const char* kFile = "newtxt/deblockingAtt.ini";
/// The text of one key, formatted from a number; empty when it is missing.
std::string lookUp(const std::string& section, int key);
/// The label that shows a second attribute of that type; empty for one that is not shown.
std::string labelOf(int type);
/// The name of an attribute that can be unlocked.
std::string nameOf(uint32_t type);
/// The screen position of an unlocking position's key, by its leading digits; 0 without.
int screenPosition(uint32_t posKey);
}  // namespace horseatt

/// Everything the server has said of the player's mounts, until the mount screens are left. Getters give copies.
class HorseData {
public:
    virtual ~HorseData() = default;

    void initData(const _HORSE_DATA& data) { data_ = data; }
    _HORSE_DATA getAllData() const { return data_; }
    void setTraUiData(const _HORSE_TRA_ATT& trained) { data_.traAtt = trained; }
    /// Takes the values of the last training into the four base attributes.
    void updateAttData();

    /// Empty records where there is none.
    _HORSE_SKIN getSkinData(int key) const;
    _HORSE_SKIN getIsUseHorseSkin() const;
    _HORSE_SKIN getSkinDataById(uint32_t skinId) const;
    /// The position of the first skin with that id; -1 without.
    int getIndexData(uint32_t skinId) const;
    /// Replaces the skin of that id, or adds it under -1.
    void updateData(const _HORSE_SKIN& skin);
    void modificationData(const _HORSE_SKIN& skin) { updateData(skin); }

    void setHorseDeblocking(const _HORSE_DEBLOCKING& overview) { deblocking_ = overview; }
    _HORSE_DEBLOCKING getHorseDeblocking() const { return deblocking_; }
    void setHorseDeblockingDetail(const _HORSE_DEBLOCKING_DETAIL& detail) { detail_ = detail; }
    _HORSE_DEBLOCKING_DETAIL getHorseDeblockingDetail() const { return detail_; }
    void setHorseXiLianInfo(const _HORSE_XILIAN_INFO& reroll) { reroll_ = reroll; }
    _HORSE_XILIAN_INFO getHorseXiLianInfo() const { return reroll_; }

    /// The mount of the open position shown at that screen position; 0 when there is none.
    int findHorseIdByAttPos(int position) const;
    /// Whether the re-roll data holds a gold attribute in that slot.
    bool isGoldAtt(int pos) const;

private:
    _HORSE_DATA data_;
    _HORSE_DEBLOCKING deblocking_;
    _HORSE_DEBLOCKING_DETAIL detail_;
    _HORSE_XILIAN_INFO reroll_;
};

}  // namespace velora
