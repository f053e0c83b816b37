#pragma once

#include <cstdint>
#include <string>

namespace velora {

/// Where logins go, as section "IP" of the system configuration has it.
struct ServiceEndpoint {
    /// Without a configured address, this is the built-in one, which is then written back.
    static ServiceEndpoint load();

    std::string address;
    uint16_t port = 0;
};

}  // namespace velora
