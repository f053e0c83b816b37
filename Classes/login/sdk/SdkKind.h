#pragma once

#include <cstdint>

namespace velora {

/// The channels, as `ThirdSdkMgr::whichSdk` numbers them. Scripts know these numbers too.
struct SdkKind {
    enum : int {
        /// The game's own login and payment.
        kNone = 0,
        kAppStore = 1,
        kVl = 3,
        k91 = 4,
        kUc = 5,
        kDangle = 6,
        kPp = 7,
        k360 = 8,
        kTongbu = 9,
        kKy = 10,
        kBd = 11,
        k4399 = 12,
        kItools = 13,
        kXiaomi = 14,
        kLianxiang = 15,
        kWdj = 16,
        kHaima = 17,
        kIsi = 18,
        kOppo = 19,
        kYyh = 20,
        k37 = 21,
        kAmigo = 22,
        kVivo = 23,
        kAnzhi = 24,
        kPps = 25,
        kHuawei = 26,
        kMzw = 27,
        kKs = 28,
        kPptv = 29,
        kE7wan = 30,
        kXy = 31,
        kYoulong = 32,
        kAs = 33,
        kYouyou = 34,
        kKudong = 35,
        kKupai = 36,
        k56game = 37,
        kHtc = 38,
        kGfan = 39,
        kEgame = 40,
        kMmy = 41,
        kShuYou = 42,
        kXx = 43,
        kHarlo = 44,
        kTencent = 45,
        kFujia = 46,
        kWp8Ayy = 47,
    };
};

/// The channel id of the App Store edition, whose kind is `kVl` all the same.
inline constexpr uint16_t kAppStoreChannelId = 1684;

}  // namespace velora
