#pragma once

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Tells the server that the player leaves. On the reply, the game world goes back to the login scene.
class ExitGameNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2008;
    static constexpr uint16_t kResponse = 0x2009;

    ExitGameNetMsg() : NormalNetMsg(kRequest, kResponse) {}
};

}  // namespace velora
