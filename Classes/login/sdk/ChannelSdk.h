#pragma once

#include <string>
#include <vector>

#include "Classes/login/sdk/Channel.h"
#include "Classes/login/sdk/SdkBase.h"
#include "platform/java/Java.h"

namespace velora {

/// A channel that does what its row of the table says. It keeps no state: each request is one call of a Java wrapper,
/// and a method that the host lacks costs a log line.
class ChannelSdk : public SdkBase {
public:
    explicit ChannelSdk(int kind) : channel_(channelOfKind(kind)) {}

    void login(bool flag) override;
    void logout() override { perform(channel_.logout); }
    void pay(const PaySdkData& order) override;
    bool exit() override { return perform(channel_.exit) || channel_.keepsExit; }
    void userCenter() override { perform(channel_.userCenter); }

    int which() override { return channel_.kind; }
    int accountType() override;
    int loginType() override { return kChannelLogin; }
    int payType() override { return channel_.payType; }
    bool hasUserCenter() override { return channel_.hasUserCenter; }

protected:
    const char* wrapper() const { return channel_.wrapper; }
    /// Whether the call was made.
    bool perform(const ChannelCall& call) const;
    static std::string ppsServerText();

private:
    struct Request;

    static java::Value valueOf(ChannelArgument argument, const Request& request);
    bool perform(const ChannelCall& call, const Request& request) const;
    void logPayment(const PaySdkData& order) const;

    const Channel& channel_;
};

/// Calls a static void method, or logs that the host lacks it; tells which.
bool callWrapper(const char* wrapper, const char* method, const std::vector<java::Value>& arguments = {});

}  // namespace velora
