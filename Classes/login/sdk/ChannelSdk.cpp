#include "Classes/login/sdk/ChannelSdk.h"

#include "Classes/login/sdk/ChannelCallbacks.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/shop/records/PaySdkData.h"
#include "platform/engine/base/Log.h"

#include <algorithm>
#include <limits>

namespace velora {
namespace {

/// The other channels' account types count on from here.
constexpr int kKindOfAccountTypeZero = 3;

}  // namespace

/// What the game passed with a request.
struct ChannelSdk::Request {
    bool flag = false;
    PaySdkData order = {};
};

bool callWrapper(const char* wrapper, const char* method, const std::vector<java::Value>& arguments) {
    const bool called = java::invoke({wrapper, method, java::signatureOf({}, arguments)}, arguments).has_value();
    if (!called) {
        engine::log("error to get methodInfo : %s.%s()", wrapper, method);
    }
    return called;
}

void ChannelSdk::login(bool flag) {
    perform(channel_.login, {.flag = flag});
}

void ChannelSdk::pay(const PaySdkData& order) {
    logPayment(order);
    // A wrapper that takes the amount as a Java int cannot be handed a larger charge: cut, it would charge another
    // sum, and wrapped a negative one. Such an order is refused the way a missing pay method is, with no Java call.
    const ChannelCall& call = channel_.pay;
    const bool takesAnInt = std::ranges::find(call.arguments, ChannelArgument::Amount) != call.arguments.end();
    if (call.method && takesAnInt && order.getMoney() > uint32_t{std::numeric_limits<int32_t>::max()}) {
        engine::log("pay refused : %s.%s() takes no amount of %u", call.wrapper ? call.wrapper : channel_.wrapper,
                    call.method, order.getMoney());
        return;
    }
    perform(call, {.order = order});
}

int ChannelSdk::accountType() {
    return channel_.kind == SdkKind::kVl ? channel_callbacks::kOwnAccountType : channel_.kind - kKindOfAccountTypeZero;
}

bool ChannelSdk::perform(const ChannelCall& call) const {
    return perform(call, {});
}

bool ChannelSdk::perform(const ChannelCall& call, const Request& request) const {
    if (!call.method) {
        return false;
    }
    std::vector<java::Value> values;
    for (const ChannelArgument argument : call.arguments) {
        values.push_back(valueOf(argument, request));
    }
    return callWrapper(call.wrapper ? call.wrapper : channel_.wrapper, call.method, values);
}

std::string ChannelSdk::ppsServerText() {
    return engine::format("ppsmobile_s%d", ThirdSdkMgr::instance()->getSdkGameInfo().getLogicSvrID());
}

java::Value ChannelSdk::valueOf(ChannelArgument argument, const Request& request) {
    const PaySdkData& order = request.order;
    // Only an amount that fits reaches here as a number (`pay`); as text it is the figure whole.
    const auto amount = static_cast<int32_t>(order.getMoney());
    switch (argument) {
        using enum ChannelArgument;
            // clang-format off
        case Flag:          return request.flag;
        case FlagAsIndex:   return request.flag ? 0 : 1;
        case RoleName:      return ThirdSdkMgr::instance()->getSdkGameInfo().getRoleName();
        case ServerIdText:  return std::to_string(ThirdSdkMgr::instance()->getSdkGameInfo().getLogicSvrID());
        case PpsServerText: return ppsServerText();
        case Order:         return order.getOrder();
        case Amount:        return amount;
        case AmountText:    return std::to_string(order.getMoney());
        case UserId:        return order.getUserID();
        case UserName:      return order.getUserName();
        case AccessToken:   return order.getAccessToken();
        case Extra:         return order.getOtherParam();
        case Level:         return int32_t{order.getLv()};
        case VipLevel:      return int32_t{order.getVipLv()};
        case Balance:       return order.getBalanc();
        case ServerName:    return order.getServename();
        case ItemId:        return static_cast<int32_t>(order.getItemId());
            // clang-format on
    }
    return {};
}

// Never the access token or the extra parameter, which may be a signature.
void ChannelSdk::logPayment(const PaySdkData& order) const {
    switch (channel_.kind) {
        case SdkKind::kHtc:
            engine::log("pay : SDKhtc.payhtcSDK() init");
            engine::log("amount %u, item %u, order %s", order.getMoney(), order.getItemId(), order.getOrder().c_str());
            break;
        case SdkKind::kXiaomi:
            engine::log("call Sdk_xiaomi:  lv = %d,vip=%d,uid = %s,uname=%s,b = %s,server=%s", order.getLv(),
                        order.getVipLv(), order.getUserID().c_str(), order.getUserName().c_str(),
                        order.getBalanc().c_str(), order.getServename().c_str());
            break;
        case SdkKind::kTencent:
            engine::log("====================JNI pay===============");
            break;
        case SdkKind::kDangle:
        case SdkKind::kHuawei:
        case SdkKind::kMzw:
        case SdkKind::k37:
        case SdkKind::kWp8Ayy:
            engine::log("%s: order %s", channel_.name, order.getOrder().c_str());
            break;
        default:
            break;
    }
}

}  // namespace velora
