#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velora {

class NetPackage;

/// A candidate in a picker: a friend, a mercenary or a guild member.
class SelectItemData {
public:
    virtual ~SelectItemData() = default;

    /// The unit id, for an entry that stands for a mercenary.
    // TODO(mercenaries): override in MercenaryData with getMercenaryInfo()->getMercenaryBaseInfo()->getUId()
    virtual std::optional<uint64_t> getMercenaryUnitId() const { return std::nullopt; }
};

/// The candidates of a picker, which it owns.
class SelectItemList {
public:
    virtual ~SelectItemList() = default;

    virtual void addSelectItemData(std::unique_ptr<SelectItemData> entry) { items_.push_back(std::move(entry)); }
    /// Takes out the first entry for the same mercenary as `member` and hands it over. Other kinds of entry stay.
    virtual std::unique_ptr<SelectItemData> removeMember(const SelectItemData* member);
    virtual std::vector<SelectItemData*> getEffectiveItemList() const;

protected:
    std::vector<std::unique_ptr<SelectItemData>> items_;
};

/// A friend in a picker.
class SelectFriendData : public SelectItemData {
public:
    void read(NetPackage* package);
    /// The form of the dungeon friend list.
    void readUC(NetPackage* package);

    uint32_t getId() const { return id_; }
    uint16_t getLv() const { return level_; }
    uint8_t getPro() const { return profession_; }
    uint8_t getGen() const { return gender_; }
    const std::string& getName() const { return name_; }
    uint8_t getHelpState() const { return helpState_; }
    /// Sent only in the dungeon form, like the seconds left.
    int32_t getstate() const { return state_; }
    int32_t getLeftSec() const { return leftSec_; }

private:
    uint32_t id_ = 0;
    uint16_t level_ = 0;
    uint8_t profession_ = 0;
    uint8_t gender_ = 0;
    std::string name_;
    uint8_t helpState_ = 0;
    int32_t state_ = -1;
    int32_t leftSec_ = 0;
};

}  // namespace velora
