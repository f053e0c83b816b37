#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace velora {

class NetPackage;

/// A candidate in a picker: a friend, a mercenary or a guild member. A screen that shows one keeps it with a `Ref`,
/// since its list may be replaced at any time.
class SelectItemData : public engine::Object {
public:
    /// The unit id, for an entry that stands for a mercenary.
    virtual std::optional<uint64_t> getMercenaryUnitId() const { return std::nullopt; }
};

/// The candidates of a picker.
class SelectItemList {
public:
    virtual ~SelectItemList() = default;

    virtual void addSelectItemData(SelectItemData* entry) { items_.emplace_back(entry); }
    /// Takes out the first entry for the same mercenary as `member` and hands it over. Other kinds of entry stay.
    virtual engine::Ref<SelectItemData> removeMember(const SelectItemData* member);
    virtual std::vector<SelectItemData*> getEffectiveItemList() const;

protected:
    std::vector<engine::Ref<SelectItemData>> items_;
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
