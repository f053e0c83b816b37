#pragma once

#include <gmock/gmock.h>

#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/ScriptedServer.h"
#include "tests/support/game/SharedState.h"
#include "tests/support/game/Unanswered.h"

namespace rig {

/// A client that is connected to a scripted server, and nothing else: for messages and stores that need no screen.
class NetTest : public testing::Test {
protected:
    NetTest() {
        startAfresh();
        player();
        velora::NetHandler::instance()->setSocketController(&connection);
        server.connectClient();
        pumpPackages();
    }
    ~NetTest() override {
        velora::NewSendHandler::cleanAllNetMsg();
        velora::NetHandler::instance()->setSocketController(nullptr);
        startAfresh();
    }

    ScriptedServer server;
    velora::SocketController connection;
};

}  // namespace rig
