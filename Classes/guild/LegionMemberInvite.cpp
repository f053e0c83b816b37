#include "Classes/guild/LegionMemberInvite.h"

#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_jia.gui.xml";
constexpr const char* kInput = "sr";
constexpr const char* kHint = "nc";
constexpr TextId kNameMissing = guild::text(20);
constexpr TextId kInvited = guild::text(21);

}  // namespace

LegionMemberInvite* LegionMemberInvite::create() {
    return engine::initialised(new LegionMemberInvite, &LegionMemberInvite::init);
}

bool LegionMemberInvite::init() {
    NewSendHandler::listenTo<LegionMemberInviteNetMsg>(this);
    if (!loadLayout(kLayout)) {
        return false;
    }
    guild::setUpNameField(getUETextInput(kInput), this);
    const engine::Size size = getSurface()->getContentSize();
    growFrom({getSurface()->getPositionX() + size.width * 0.5f, getSurface()->getPositionY() + size.height * 0.5f});
    return true;
}

void LegionMemberInvite::attachWithIME(vl::UICompoment*) {
    setShown(kHint, false);
}

void LegionMemberInvite::detachWithIME(vl::UICompoment*) {
    name_ = getText(kInput);
    setShown(kHint, name_.empty());
}

void LegionMemberInvite::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "an1") {
        if (name_.empty()) {
            warn(kNameMissing);
        } else {
            request(new LegionMemberInviteNetMsg(name_));
        }
    }
}

void LegionMemberInvite::onReceived(NormalNetMsg* message) {
    if (message->as<LegionMemberInviteNetMsg>() && message->succeeded()) {
        // Good news, told in the yellow of a success rather than in the red that the invitation's reply was meant to
        // be told in: in red, the player read a sent invitation as a failure.
        tellGoodNews(kInvited);
        setClosed();
    }
}

}  // namespace velora
