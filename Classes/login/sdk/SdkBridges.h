#pragma once

#include <string>

// The ways by which a channel's SDK reaches the game. `ThirdSdkMgr` borrows one of each, so whoever registers one takes
// it away again before it dies.
namespace velora {

/// The player has logged in with the channel; the account service is still to be asked.
class Sdk2GameBridge_Login {
public:
    virtual void onReqLogin(char accountType, std::string account, std::string addInfo, std::string sdkVersion) = 0;

protected:
    ~Sdk2GameBridge_Login() = default;
};

/// The player has logged out of the channel, or switched accounts there.
class Sdk2GameBridge_Logout {
public:
    virtual void onReqLogout() = 0;

protected:
    ~Sdk2GameBridge_Logout() = default;
};

/// The player has confirmed leaving in the channel's own dialog.
class Sdk2GameBridge_Exit {
public:
    virtual void onReqExit() = 0;

protected:
    ~Sdk2GameBridge_Exit() = default;
};

/// The channel's update step is over.
class Sdk2GameBridge_Update {
public:
    virtual void onReqUpdateFinish() = 0;

protected:
    ~Sdk2GameBridge_Update() = default;
};

/// The channel's own screens lead into the game's.
class Sdk2GameBridge_Logic {
public:
    virtual void onReqGotoUIShop() = 0;

protected:
    ~Sdk2GameBridge_Logic() = default;
};

}  // namespace velora
