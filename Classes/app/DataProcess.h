#pragma once

namespace velora {

class HttpResponsetPacket;
class NetPackage;

/// The base of the scenes that talk to servers. It drains what the network threads have received, and shows each item
/// to the scene, then to the dispatchers, then to the overlay. An item lives only until that chain ends.
class DataProcess {
public:
    virtual ~DataProcess() = default;

    virtual void processPacket(NetPackage*) {}
    virtual void processHttpPacket(HttpResponsetPacket*) {}

    /// `seconds` have passed since the previous call.
    void processAllData(float seconds);
    void processAllSocketData(float seconds);
    void processAllHTTPData(float seconds);
};

}  // namespace velora
