#pragma once

#include <string_view>

#include "Classes/guild/LegionMember.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "tests/support/game/GameTest.h"

namespace velora {

/// Leaves the guild as the player does from its members' list: a row's menu, "Leave guild", yes in the box that asks,
/// and the server's agreement; then lets the windows go.
inline void leaveThroughTheBox(rig::GameTest& test, LegionMember& members, std::string_view row) {
    test.tap(row);
    members.functionMenuCallBack(nullptr, kFunctionLegionLeave, 0);
    test.frames();
    test.tap("but1");
    test.server.expect(0x380C);
    test.server.reply(0x380D);
    test.settle();
}

}  // namespace velora
