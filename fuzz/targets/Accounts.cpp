// A reply of the account service: to a login (with its server list and recommendations) or to a registration, chosen
// by the first byte. The rest is the reply's elements, as they come without a root.

#include <cstdint>
#include <string>

#include "Classes/login/account/HttpServiceController.h"
#include "Classes/login/account/ResultParsers.h"
#include "fuzz/support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool login = data[0] % 2 == 0;
    const velora::HttpResponsetPacket reply(login ? velora::kHttpLogin : velora::kHttpRegister,
                                            std::string(fuzz::text(data + 1, size - 1)));
    std::string message;
    if (login) {
        velora::LoginResultParser_Official().parse(&reply, message);
    } else {
        velora::RegisterResultParser_Official().parse(&reply, message);
    }
    return 0;
}
