/*
 * Defines the messages that fetch and change the player's lists of friends, blacklisted players
 * and enemies, along with those for nearby players and friend notices. Each request carries a pair
 * of codes, one for itself and one for its reply; messages the server sends unasked have 0 as
 * their request code. The constructor stores what write sends, and where a class has its own read,
 * that fills the same object from the reply, so the getters for received values give just defaults
 * until then. The item classes hold one entry each and are shared between lists where the format
 * is the same.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The player's lists of other players.
enum FriendListType : uint8_t { kFriendList = 0, kBlackList = 1, kEnemyList = 3 };

/// A player on one of the lists.
class FriendItemData {
public:
    // Takes the fields in the order they are declared below, so a reordering here has to be
    // matched in the package format.
    void read(NetPackage* package);

    uint32_t getId() const { return id_; }
    const std::string& getName() const { return name_; }
    bool getOnline() const { return online_; }
    const std::string& getMapName() const { return mapName_; }
    uint8_t getpro() const { return pro_; }
    uint16_t getLv() const { return lv_; }
    uint8_t getSex() const { return sex_; }
    uint32_t getOfflineTime() const { return offlineTime_; }
    uint32_t getIntimacyLv() const { return intimacyLv_; }
    const std::string& getIntimacyName() const { return intimacyName_; }
    uint8_t getFactionPicId() const { return factionPicId_; }
    const std::string& getFactionName() const { return factionName_; }

private:
    uint32_t id_ = 0;
    std::string name_;
    bool online_ = false;
    std::string mapName_;
    uint8_t pro_ = 0;
    uint16_t lv_ = 0;
    uint8_t sex_ = 0;
    // Read for online players too, because the package holds it whatever online_ says.
    uint32_t offlineTime_ = 0;
    uint32_t intimacyLv_ = 0;
    std::string intimacyName_;
    uint8_t factionPicId_ = 0;  ///< the guild's flag
    std::string factionName_;
};

/// A notice about a friend.
class FriendReplyData {
public:
    // Each entry is a kind of notice, then the role it concerns by id and name.
    void read(NetPackage* package);

    uint8_t getInfoType() const { return infoType_; }
    uint32_t getRoleId() const { return roleId_; }
    const std::string& getName() const { return name_; }

private:
    uint8_t infoType_ = 0;
    uint32_t roleId_ = 0;
    std::string name_;
};

/// A player nearby.
class NearItemData {
public:
    // Not interchangeable with FriendItemData's read: there is no online flag, map or intimacy,
    // and the shared fields come in another order.
    void read(NetPackage* package);

    uint32_t getTempId() const { return tempId_; }
    const std::string& getName() const { return name_; }
    uint16_t getLv() const { return lv_; }
    uint8_t getpro() const { return pro_; }
    uint8_t getSex() const { return sex_; }
    const std::string& getFactionName() const { return factionName_; }
    uint8_t getFactionPicId() const { return factionPicId_; }
    uint8_t getRealtionFlag() const { return realtionFlag_; }

private:
    uint32_t tempId_ = 0;  ///< the role id
    std::string name_;
    uint16_t lv_ = 0;
    uint8_t pro_ = 0;
    uint8_t sex_ = 0;
    std::string factionName_;
    uint8_t factionPicId_ = 0;
    uint8_t realtionFlag_ = 0;
};

/// Fetches the friends or the blacklist.
class FriendListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD004;
    static constexpr uint16_t kResponse = 0xD005;

    explicit FriendListNetMsg(uint8_t listType) : NormalNetMsg(kRequest, kResponse), listType_(listType) {}

    void write(NetPackage* package) override;
    // Friends and blacklist share one pair of codes, so the code alone can't tell which request a
    // reply belongs to. The list type does: a request for list 1 asks about 1, and a reply that
    // begins with 1 answers it.
    std::optional<uint64_t> asksAbout() const override { return listType_; }
    // Takes the same first byte that read takes as the list type, so both need the package at the
    // start of the reply's fields.
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popAnByte(); }
    void read(NetPackage* package) override;

    uint8_t getListType() const { return listType_; }
    const std::vector<FriendItemData>& getFriends() const { return friends_; }
    // The limit comes from the server with the list and is independent of how many entries
    // arrived.
    uint16_t getListMaxLimit() const { return listMaxLimit_; }
    // Counted from the entries received, in 16 bits, so it holds for up to 65535 of them.
    uint16_t getListNum() const { return static_cast<uint16_t>(friends_.size()); }

private:
    uint8_t listType_ = 0;
    std::vector<FriendItemData> friends_;
    uint16_t listMaxLimit_ = 0;
};

/// Fetches the enemies.
class EnemyListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x221C;
    static constexpr uint16_t kResponse = 0x221D;

    // Takes no list type, as these codes serve the enemies alone. That is also why there is no
    // asksAbout here, unlike in FriendListNetMsg.
    EnemyListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // The reply starts directly with the entries, without the list type that comes first in
    // FriendListNetMsg.
    void read(NetPackage* package) override;

    const std::vector<FriendItemData>& getEnemyListData() const { return enemies_; }
    uint16_t getListMaxLimit() const { return listMaxLimit_; }
    uint16_t getListNum() const { return static_cast<uint16_t>(enemies_.size()); }

private:
    std::vector<FriendItemData> enemies_;
    uint16_t listMaxLimit_ = 0;
};

/// Invites a player to be a friend, or puts them on the blacklist. A good reply's text is the warning text.
class FriendInviteNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2200;
    static constexpr uint16_t kResponse = 0x2201;

    // For a player known only by name: the id goes out as 0 and the flag tells that the name
    // counts. The list type chooses between friends and blacklist.
    static FriendInviteNetMsg* createFriendInviteByName(uint8_t listType, std::string name) {
        return new FriendInviteNetMsg(listType, true, 0, std::move(name));
    }
    // The counterpart for a known role id, which sends an empty name.
    static FriendInviteNetMsg* createFriendInviteById(uint8_t listType, uint32_t roleId) {
        return new FriendInviteNetMsg(listType, false, roleId, {});
    }

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { setWarningText(package->popString()); }

private:
    // Private so that the flag always agrees with the value filled in; the two create functions
    // are the way to make one.
    FriendInviteNetMsg(uint8_t listType, bool byName, uint32_t roleId, std::string name)
        : NormalNetMsg(kRequest, kResponse),
          listType_(listType),
          byName_(byName),
          roleId_(roleId),
          name_(std::move(name)) {}

    uint8_t listType_;
    bool byName_;
    uint32_t roleId_;
    std::string name_;
};

/// Takes a player off a list.
class FriendDeleteNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2202;
    static constexpr uint16_t kResponse = 0x2203;

    FriendDeleteNetMsg(uint8_t listType, uint32_t roleId)
        : NormalNetMsg(kRequest, kResponse), roleId_(roleId), listType_(listType) {}

    void write(NetPackage* package) override;
    // The reply overwrites the list type but not the role id, so after it getRoleId still names
    // the player given in the request.
    void read(NetPackage* package) override { listType_ = package->popAnByte(); }

    uint32_t getRoleId() const { return roleId_; }
    uint8_t getListType() const { return listType_; }

private:
    uint32_t roleId_ = 0;
    uint8_t listType_ = 0;
};

/// Lists the players nearby.
class NearListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x220A;
    static constexpr uint16_t kResponse = 0x220B;

    // Nothing is passed in and no write is overridden, so the request has no fields of its own
    // here.
    NearListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { package->popList<int16_t>(nearList_); }

    const std::vector<NearItemData>& getNearList() const { return nearList_; }

private:
    std::vector<NearItemData> nearList_;
};

/// Answers an invitation. A good reply's text is the warning text.
class FriendReplyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2216;
    static constexpr uint16_t kResponse = 0x2217;

    // The reply is taken as a plain number and not checked against the two values below.
    FriendReplyNetMsg(uint32_t roleId, uint8_t reply)
        : NormalNetMsg(kRequest, kResponse), reply_(reply), roleId_(roleId) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { setWarningText(package->popString()); }

    uint8_t getm_nReply() const { return reply_; }
    uint32_t getRoleId() const { return roleId_; }

    // The values to pass as the constructor's `reply`.
    static constexpr uint8_t kAccept = 3;
    static constexpr uint8_t kDecline = 4;

private:
    uint8_t reply_ = 0;
    uint32_t roleId_ = 0;
};

/// Forgives an enemy.
class FriendEnemyRemoveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x221E;
    static constexpr uint16_t kResponse = 0x221F;

    // The id is kept after sending, so whoever handles the reply can tell which enemy was meant.
    explicit FriendEnemyRemoveNetMsg(uint32_t roleId) : NormalNetMsg(kRequest, kResponse), roleId_(roleId) {}

    // There is no matching read, so this class stores nothing from the reply.
    void write(NetPackage* package) override { package->pushU32(roleId_); }

    uint32_t getRoleId() const { return roleId_; }

private:
    uint32_t roleId_ = 0;
};

/// Puts a price on an enemy's head.
class FriendEnemyWantedNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2220;
    static constexpr uint16_t kResponse = 0x2221;

    // Sends just the enemy's id, with no sum or other terms.
    explicit FriendEnemyWantedNetMsg(uint32_t roleId) : NormalNetMsg(kRequest, kResponse), roleId_(roleId) {}

    void write(NetPackage* package) override { package->pushU32(roleId_); }

    uint32_t getRoleId() const { return roleId_; }

private:
    uint32_t roleId_ = 0;
};

/// Fetches the notices about friends.
class FriendReplyListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD008;
    static constexpr uint16_t kResponse = 0xD009;

    FriendReplyListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // Reads the notices first and the separate number after them.
    void read(NetPackage* package) override;

    const std::vector<FriendReplyData>& getNotices() const { return notices_; }
    // Sent by the server beside the list, not counted from it, so it need not equal the size of
    // getNotices.
    uint32_t getInfoNum() const { return infoNum_; }

private:
    std::vector<FriendReplyData> notices_;
    uint32_t infoNum_ = 0;
};

/// How many notices about friends are waiting.
class FriendInfoNumNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0xD00A;

    // With 0 as the request code this is only ever received; it brings the number alone, and the
    // notices themselves come through FriendReplyListNetMsg.
    FriendInfoNumNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override { infoNum_ = package->popU32(); }

    uint32_t getInfoNum() const { return infoNum_; }

private:
    uint32_t infoNum_ = 0;
};

/// Somebody wants to be the player's friend.
class FriendInvitePopupNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0xD00D;

    FriendInvitePopupNetMsg() : NormalNetMsg(0, kResponse) {}

    // Reads the id and then the name of the player who asks.
    void read(NetPackage* package) override;

    uint32_t getRoleId() const { return roleId_; }
    const std::string& getName() const { return name_; }

private:
    uint32_t roleId_ = 0;
    std::string name_;
};

}  // namespace velora
