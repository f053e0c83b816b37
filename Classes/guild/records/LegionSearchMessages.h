#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/guild/records/GuildSearchPage.h"
#include "Classes/guild/records/LegionStateMessages.h"

namespace velora {

/// A guild in the search list.
struct LegionListItemData {
    uint64_t id = 0;
    std::string name;
    uint8_t icon = 0;  ///< counted from 0
    uint8_t level = 0;
    uint16_t memberCur = 0;
    uint16_t memberMax = 0;
    /// 0 while the player may apply; 1 and 2 are the server's two reasons for refusing him.
    uint8_t status = 0;

    void read(NetPackage* package);
};

/// One page of the guilds whose names hold a text; an empty text finds all.
class LegionListNetMsg : public GuildSearchPage {
public:
    static constexpr uint16_t kRequest = 0x3802;
    static constexpr uint16_t kResponse = 0xD06E;

    LegionListNetMsg(uint16_t first, uint8_t second, uint16_t third, std::string search)
        : GuildSearchPage(kRequest, kResponse, first, second, third, std::move(search)) {}

    void read(NetPackage* package) override;

    uint16_t getListLen() const { return static_cast<uint16_t>(legionList_.size()); }
    const std::vector<LegionListItemData>& getLegionList() const { return legionList_; }

private:
    std::vector<LegionListItemData> legionList_;
};

/// What founding a guild takes: the number of emblems to choose from and the price.
class LegionCreateInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38FE;
    static constexpr uint16_t kResponse = 0x38FF;

    LegionCreateInfoNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override {
        iconNum_ = package->popAnByte();
        diamond_ = package->popU32();
    }

    uint8_t getIconNum() const { return iconNum_; }
    uint32_t getDiamond() const { return diamond_; }

private:
    uint8_t iconNum_ = 0;
    uint32_t diamond_ = 0;
};

/// Founds a guild. The reply is the player's place in it.
class LegionCreateNetMsg : public LegionStateNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3800;
    static constexpr uint16_t kResponse = 0x3801;

    LegionCreateNetMsg(std::string name, uint8_t icon)
        : LegionStateNetMsg(kRequest, kResponse), name_(std::move(name)), icon_(icon) {}

    void write(NetPackage* package) override {
        package->pushString(name_);
        package->pushAnByte(icon_);
    }
    void read(NetPackage* package) override {
        readMembership(package);
        readIcon(package);
    }

private:
    std::string name_;
    uint8_t icon_;
};

}  // namespace velora
