#pragma once

#include <cstdint>
#include <memory>

#include "Classes/gameui/SelectItemList.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The base of the requests for the friends that a picker offers.
class FriendChoiceNetMsg : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;
    void read(NetPackage* package) override;

    /// Holds `SelectFriendData`. Null until a reply has been read.
    SelectItemList* getList() const { return list_.get(); }

private:
    std::unique_ptr<SelectItemList> list_;
};

/// Friends for any purpose.
class CommonFriendListNetMsg : public FriendChoiceNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD001;
    static constexpr uint16_t kResponse = 0xD002;

    CommonFriendListNetMsg() : FriendChoiceNetMsg(kRequest, kResponse) {}
};

/// Friends who can join a trade run.
class TradeFriendListNetMsg : public FriendChoiceNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6A11;
    static constexpr uint16_t kResponse = 0xD080;

    TradeFriendListNetMsg() : FriendChoiceNetMsg(kRequest, kResponse) {}
};

/// Friends who can join a robbery.
class RobFriendListNetMsg : public FriendChoiceNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD089;
    static constexpr uint16_t kResponse = 0xD08A;

    RobFriendListNetMsg() : FriendChoiceNetMsg(kRequest, kResponse) {}
};

}  // namespace velora
