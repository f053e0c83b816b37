/*
 * Registers the prompt notices for server push and decodes those with several fields. Each read
 * takes its fields strictly in wire order, so reordering two lines shifts every later value.
 */
#include "Classes/net/notices/PromptMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<TipMessageNetMsg, NewMailNetMsg, CornerInfoNetMsg, CornerInfoMarnorNetMsg, DayDayButtonMsg,
                     CountDownStartNetMsg, CountDownOverNetMsg, StoryStartNetMsg, StoryServerOverNetMsg,
                     NetMsgForceSingleStory, PlayerHelpStartNetMsg>
    kPushed;

}  // namespace

void TipMessageNetMsg::read(NetPackage* package) {
    showType_ = package->popAnByte();
    messageType_ = package->popU16();
    contentTxt_ = package->popString();
}

void CornerInfoNetMsg::read(NetPackage* package) {
    cornerId_ = package->popAnByte();
    countType_ = package->popAnByte();
    count_ = package->popU32();
}

void StoryStartNetMsg::read(NetPackage* package) {
    storyName_ = package->popString();
    // Inverted on the wire: byte 0 gives true, 1 or more gives false.
    first_ = package->popAnByte() == 0;
}

}  // namespace velora
