#pragma once

namespace velora {

class NetPackage;
class NormalNetMsg;

/// Receives completed replies and pushed messages. A listener that is destroyed is unregistered everywhere.
class NetMsgListener {
public:
    virtual ~NetMsgListener();

    /// Also called for failed replies. To keep the message after the call, store it in an `engine::Ref`.
    virtual void onReceived(NormalNetMsg* message) = 0;
};

/// Sees the packages of a type before any message reads them. A listener that is destroyed is unregistered.
class NetPackageListener {
public:
    virtual ~NetPackageListener();

    /// `package` is this listener's own copy of the body, and lives for the call.
    virtual void onReceived(NetPackage* package) = 0;
};

}  // namespace velora
