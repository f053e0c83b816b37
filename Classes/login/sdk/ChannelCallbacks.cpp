/*
 * Holds the helpers behind the wrappers' native methods: it encodes login texts as hexadecimal or
 * JSON and passes update results and store purchases on. hexText fills a stack buffer through
 * Bytes2String, and jsonObject quotes each name and value with jsonString. The other two work
 * through singletons: ThirdSdkMgr hears of the update, and PublicConst gives the channel id for
 * the order message.
 */
#include "Classes/login/sdk/ChannelCallbacks.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/shop/records/RechargeOrderGooglePlay.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

constexpr int kHexTextCapacity = 200;

enum Update91Result { kUpdateOver = 0, kMustExit = 2 };

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char byte : text) {
        if (byte == '"' || byte == '\\') {
            quoted += {'\\', byte};
        } else if (static_cast<uint8_t>(byte) < ' ') {
            quoted += engine::format("\\u%04x", byte);
        } else {
            quoted += byte;
        }
    }
    return quoted + '"';
}

}  // namespace

int Bytes2String(const unsigned char* bytes, int count, char* text, int capacity) {
    if (!text || capacity <= 0) {
        return 0;
    }
    *text = '\0';
    // Two digits per byte and the final zero must fit: with a capacity of 200, 99 bytes need 199
    // places and pass, while 100 need 201 and leave the text empty. The 64-bit product cannot
    // overflow.
    if (!bytes || count <= 0 || int64_t{2} * count >= capacity) {
        return 0;
    }
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (int index = 0; index < count; ++index) {
        *text++ = kDigits[bytes[index] >> 4];
        *text++ = kDigits[bytes[index] & 0x0F];
    }
    *text = '\0';
    return 2 * count;
}

namespace channel_callbacks {

std::string hexText(std::string_view text) {
    char digits[kHexTextCapacity];
    Bytes2String(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), digits,
                 kHexTextCapacity);
    return digits;
}

std::string jsonObject(std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    std::string list;
    for (const auto& [name, value] : members) {
        list += (list.empty() ? "" : ",") + jsonString(name) + ":" + jsonString(value);
    }
    return "{" + list + "}";
}

void update91Result(int result) {
    if (result == kUpdateOver) {
        ThirdSdkMgr::instance()->onReqUpdateFromSdk();
    } else if (result == kMustExit) {
        ThirdSdkMgr::instance()->onReqExitFromSdk();
    }
}

void rechargeCallBackPH(const std::string& first, const std::string& second, int amount) {
    const uint16_t channelId = PublicConst::getInstance()->getChannelId();
    NewSendHandler::sendNetMsg(new RechargeOrderGooglePlay(channelId, first, second, static_cast<uint32_t>(amount)));
}

}  // namespace channel_callbacks
}  // namespace velora
