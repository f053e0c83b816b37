/*
 * Asks the server about an NPC by its unit id and keeps the replies for the asker, next to a plain
 * record for one menu entry. In both messages write sends the id alone, and read takes the reply
 * apart into members that the getters expose, so these give empty or zero values until read has
 * run.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Fetches what an NPC says, and its portrait.
class NpcDialogNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3606;
    static constexpr uint16_t kResponse = 0x3607;

    explicit NpcDialogNetMsg(uint64_t npcUnitId) : NormalNetMsg(kRequest, kResponse), npcUnitId_(npcUnitId) {}
    void write(NetPackage* package) override { package->pushU64(npcUnitId_); }
    void read(NetPackage* package) override {
        // Popped in the order of the reply, the text and then the portrait: swapping the two would
        // misread both.
        dialog_ = package->popString();
        icon_ = package->popU16();
    }

    const std::string& getNpcDialog() const { return dialog_; }
    uint16_t getNpcIcon() const { return icon_; }

private:
    uint64_t npcUnitId_;
    std::string dialog_;
    uint16_t icon_ = 0;
};

/// Fetches the entries that the server adds to an NPC's menu. The menu type is only kept for the asker.
class NpcMenuNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3604;
    static constexpr uint16_t kResponse = 0x3605;

    NpcMenuNetMsg(uint64_t npcUnitId, int8_t menuType)
        : NormalNetMsg(kRequest, kResponse), npcUnitId_(npcUnitId), menuType_(menuType) {}
    void write(NetPackage* package) override { package->pushU64(npcUnitId_); }
    void read(NetPackage* package) override {
        // Each entry is an id followed by its name, so the two lists grow in step and one index
        // serves both. Entries are appended: reading a second reply into the same message would
        // add to the first.
        for (auto left = package->popCount<uint8_t>(sizeof(uint32_t)); left > 0; --left) {
            ids_.push_back(package->popU32());
            names_.push_back(package->popString());
        }
    }

    int8_t getMenuType() const { return menuType_; }
    // The narrowing fits a count that is read as one byte, so up to 255; a list of 256 would come
    // out as 0.
    uint8_t getMenuNum() const { return static_cast<uint8_t>(ids_.size()); }
    const std::vector<uint32_t>& getMenuId() const { return ids_; }
    const std::vector<std::string>& getMenuName() const { return names_; }

private:
    uint64_t npcUnitId_;
    int8_t menuType_;
    std::vector<uint32_t> ids_;
    std::vector<std::string> names_;
};

/// One entry of an NPC's menu. Its type is the number of the NPC's function.
class NpcMenuItem {
public:
    // The type has no default, so an entry must be given one, while the icon and the id stay 0 and
    // the name empty until set.
    explicit NpcMenuItem(int8_t type) : type_(type) {}

    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int32_t getIcon() const { return icon_; }
    void setIcon(int32_t icon) { icon_ = icon; }
    int8_t getType() const { return type_; }
    void setType(int8_t type) { type_ = type; }

private:
    uint32_t id_ = 0;
    std::string name_;
    int32_t icon_ = 0;
    int8_t type_;
};

}  // namespace velora
