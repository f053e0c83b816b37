#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

class LegionMemberInviteNetMsg;

/// Invites a player into the guild by name. It stays open after a refusal, for another name.
class LegionMemberInvite : public MenuController, public vl::IMEListener {
public:
    static LegionMemberInvite* create();

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void attachWithIME(vl::UICompoment*) override;
    void detachWithIME(vl::UICompoment* input) override;

private:
    bool init() override;

    std::string name_;
};

}  // namespace velora
