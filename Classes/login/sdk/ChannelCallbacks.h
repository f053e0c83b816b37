#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace velora {

/// Writes two upper-case hexadecimal digits for each byte, and a final zero; gives the number of digits. Where they do
/// not fit, the text is empty and the result 0.
int Bytes2String(const unsigned char* bytes, int count, char* text, int capacity);

/// What the wrappers' native methods do beyond telling `ThirdSdkMgr`. ChannelCallbacksJni.cpp lists them all.
namespace channel_callbacks {

/// The account type of the game's own account SDK.
inline constexpr char kOwnAccountType = 100;

/// Empty for 100 bytes or more.
std::string hexText(std::string_view text);
/// Without spaces, and with the members in this order.
std::string jsonObject(std::initializer_list<std::pair<std::string_view, std::string_view>> members);

void update91Result(int result);
/// A purchase in the overseas edition's store is complete.
void rechargeCallBackPH(const std::string& first, const std::string& second, int amount);

}  // namespace channel_callbacks
}  // namespace velora
