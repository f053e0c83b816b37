// A package from the game server, through the dispatcher to the pushed message registered for it. The input is the
// index of that message among the registered ones (two bytes), the result byte, then the body.

#include <cstdint>
#include <span>
#include <vector>

#include "Classes/net/NewSendHandler.h"
#include "Classes/net/PushedMessages.h"
#include "fuzz/support/Package.h"
#include "platform/engine/base/Object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint16_t> types = velora::PushedMessage::registeredTypes();
    if (size < 3 || types.empty()) {
        return 0;
    }
    fuzz::preparePlayer();
    const uint16_t type = types[(data[0] | data[1] << 8) % types.size()];
    engine::AutoreleasePool pool;
    const auto package = fuzz::serverPackage(type, data[2], std::span(data + 3, size - 3));
    velora::NewSendHandler::checkPackages(package.get(), 0);
    return 0;
}
