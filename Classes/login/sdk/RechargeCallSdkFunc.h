#pragma once

#include <string>

namespace velora {

/// Hands a payment to one of the payment services that belong to no channel. The texts are the service's own.
class RechargeCallSdkFunc {
public:
    static void doWebPay(const std::string& address);
    static void doAliPay(const std::string& first, const std::string& second);
    static void doUmPay(const std::string& first, const std::string& second);
    static void doUPMP(const std::string& first, const std::string& second);
    static void doMO9Pay(const std::string& text);
};

}  // namespace velora
