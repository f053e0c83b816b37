/*
 * Sends a payment out of the game: the web payment as an address for the platform to open, the
 * four others through the pay template as a call into one Java class.
 */
#include "Classes/login/sdk/RechargeCallSdkFunc.h"

#include "platform/engine/base/Log.h"
#include "platform/java/Java.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

constexpr const char* kPayClass = "com/velorasoft/sdk/pay/PaySdk";

template <class... Texts>
void pay(const char* service, const char* method, const Texts&... texts) {
    // The service name serves the log alone, as the call goes to kPayClass. A doAliPay that cannot
    // be called logs Alipay.doAliPay(), and the caller is not told.
    if (!java::tryCall(kPayClass, method, texts...)) {
        engine::log("error to get methodInfo : %s.%s()", service, method);
    }
}

}  // namespace

void RechargeCallSdkFunc::doWebPay(const std::string& address) {
    vl::PlatformHelper::openURL(address, true);
}

void RechargeCallSdkFunc::doAliPay(const std::string& first, const std::string& second) {
    pay("Alipay", "doAliPay", first, second);
}

void RechargeCallSdkFunc::doUmPay(const std::string& first, const std::string& second) {
    pay("Umpay", "doUmPay", first, second);
}

void RechargeCallSdkFunc::doUPMP(const std::string& first, const std::string& second) {
    pay("UPMP", "doUPMP", first, second);
}

void RechargeCallSdkFunc::doMO9Pay(const std::string& text) {
    pay("MO9Pay", "doMO9Pay", text);
}

}  // namespace velora
