#pragma once

#include "Classes/net/NormalNetMsg.h"

// The requests to leave a special map. The server answers each by moving the player.
namespace velora {

/// A request without a body, whose reply has none either.
template <uint16_t Request, uint16_t Response>
class LeaveMapNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = Request;
    static constexpr uint16_t kResponse = Response;

    LeaveMapNetMsg() : NormalNetMsg(Request, Response) {}
};

class ArenaToExitNetMsg : public LeaveMapNetMsg<0x5C2B, 0x5C2C> {};
class BattlefieldLeaveNetMsg : public LeaveMapNetMsg<0x5C0F, 0x5C30> {};
class BraveHallsLeaveNetMsg : public LeaveMapNetMsg<0x4339, 0x433A> {};
class LegionDefenderBattleLeaveMsg : public LeaveMapNetMsg<0x38B7, 0x38B8> {};
class LegionMapLeaveNetMsg : public LeaveMapNetMsg<0x3874, 0x3875> {};
class LegionStrongholdExitNetMsg : public LeaveMapNetMsg<0x389A, 0x389B> {};
class TradeRobExitNetMsg : public LeaveMapNetMsg<0x6A06, 0> {};
class TrialTowerExitNetMsg : public LeaveMapNetMsg<0x6C06, 0x6C07> {};

}  // namespace velora
