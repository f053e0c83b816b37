#pragma once

namespace engine {
class Node;
}

namespace velora {

class NetPackage;
class NormalNetMsg;

/// Receives completed replies and pushed messages. A listener that is destroyed is unregistered everywhere.
class NetMsgListener {
public:
    virtual ~NetMsgListener();

    /// Also called for failed replies. To keep the message after the call, store it in an `engine::Ref`.
    virtual void onReceived(NormalNetMsg* message) = 0;
    /// Once for a sending of a request of which this is one of its own listeners, when no reply is to be expected any
    /// more: the wait for it ran out or was closed ten seconds before, it has waited six minutes, or the link that it
    /// was written on ended (a reconnect, a logout, a new connection). Unless the request's owner keeps it (its auto
    /// release is off), the listener is then off that sending, so that a reply that still comes never reaches it after
    /// it was told so; the request itself and the listeners of the id still get it.
    virtual void onUnanswered(NormalNetMsg* /*request*/) {}
    /// Each time a request that expects a reply is sent with this as its listener, once it has left, and when this is
    /// added to the own listeners of one that waits for its reply.
    virtual void onAsked(NormalNetMsg* /*request*/) {}
    /// The window, or a part of one, for which this listener asks now: the server's refusal of what it asks is that
    /// window's warning, which goes with it. The listener itself where it is a node, as a window or its panel; a hub
    /// or a cache that asks for a window names it; null for a question of no window's, as the world's.
    virtual const engine::Node* askingNode() const;
};

/// Sees the packages of a type before any message reads them. A listener that is destroyed is unregistered.
class NetPackageListener {
public:
    virtual ~NetPackageListener();

    /// `package` is this listener's own copy of the body, and lives for the call.
    virtual void onReceived(NetPackage* package) = 0;
};

}  // namespace velora
