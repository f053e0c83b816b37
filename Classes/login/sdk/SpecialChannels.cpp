/*
 * Carries out what four channels do beyond the common channel object: role data for two of them,
 * and Facebook state, logout and sharing for a third. Role facts come from the shared
 * `ThirdSdkMgr`, so the game must have set them there before an event arrives. They go to the
 * channel's Java wrapper as text.
 */
#include "Classes/login/sdk/SpecialChannels.h"

#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "platform/engine/base/Log.h"

namespace velora {

void Sdk_uc::onUpateDataToSdk() {
    const SdkGameInfo role = ThirdSdkMgr::instance()->getSdkGameInfo();
    // The wrapper gets bare strings without names, so their order is the contract: role id, role
    // name, level, server id, server name.
    const java::Strings facts{std::to_string(static_cast<int32_t>(role.getRoleId())), role.getRoleName(),
                              std::to_string(role.getLevel()), std::to_string(role.getLogicSvrID()),
                              role.getServerName()};
    java::call(wrapper(), "ucSdkSubmitExtendData", facts);
}

// Enter, logout and level-up all end here, told apart by the event number alone. Reaching level 30
// sends "3", "30" and the role's name.
void Sdk_youyou::lvup(int event) {
    const SdkGameInfo role = ThirdSdkMgr::instance()->getSdkGameInfo();
    const std::string eventText = std::to_string(event);
    const std::string level = std::to_string(role.getLevel());
    if (java::tryCall(wrapper(), "lvup", eventText, level, role.getRoleName())) {
        engine::log("ok to get methodInfo -=----------%s,====%s-------%s", eventText.c_str(), level.c_str(),
                    role.getRoleName().c_str());
    } else {
        engine::log("error to get methodInfo -=----------");
    }
}

bool Sdk_harlo::isFacebookLogin() {
    // An empty result means that the host could not be asked, which is logged and then counts as
    // not logged in.
    const auto loggedIn = java::tryCall<bool>(wrapper(), "isFacebookLogin");
    if (!loggedIn) {
        engine::log("error to get methodInfo : %s.isFacebookLogin()", wrapper());
    }
    return loggedIn.value_or(false);
}

void Sdk_harlo::logoutFB() {
    engine::log("logoutFB to get methodInfo : logoutFB");
    // A failed query also reads as false, so no logout is sent then.
    if (isFacebookLogin()) {
        perform({"facebookLogout"});
    }
}

void Sdk_harlo::share() {
    if (perform({"facebookShare"})) {
        engine::log("into : facebookShare");
    }
}

}  // namespace velora
