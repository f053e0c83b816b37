// The native methods of the channels' Java wrappers, which call them on the GL thread. Names and account types are
// those that the wrappers and the account service have always used, oddities included. The texts are credentials: never
// log them.

#include "Classes/login/sdk/ChannelCallbacks.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/java/Jni.h"

using namespace velora::channel_callbacks;
using velora::ThirdSdkMgr;

namespace {

// The fixed answer of get91LoginResult. No outcome is stored on this side; the account of a 91
// login arrives through req91Login.
constexpr jint kNo91LoginResult = -100;

// Each LOGIN_ export ends here, and the manager takes over. The account type is a char, and the
// largest in use, kOwnAccountType with 100, fits even where char is signed. Types are not unique
// to a wrapper: dangle, mzw and hw all send 3, so the type alone does not tell which of them
// logged in.
void logIn(char accountType, const std::string& account, const std::string& extra, const char* sdkVersion) {
    ThirdSdkMgr::instance()->onReqLoginFromSdk(accountType, account, extra, sdkVersion);
}

// Carries no account, so after a switch of account the new one is known only once a login export
// delivers it.
void logOut() {
    ThirdSdkMgr::instance()->onReqLogoutFromSdk();
}

// Leaves the exit to the manager, unlike endGame. A 91 update result of 2 takes the same road,
// through update91Result.
void confirmExit() {
    ThirdSdkMgr::instance()->onReqExitFromSdk();
}

// Goes straight to the director, without telling ThirdSdkMgr. The action given to EVENT decides
// what happens, not the export's name: the am and yyh exports called onLogout are bound to this
// one.
void endGame() {
    engine::Director::instance().end();
}

void openShop() {
    ThirdSdkMgr::instance()->onReqGotoUIShop();
}

// Writes a log line and no more: ThirdSdkMgr is not told, so no login, logout or exit follows.
// Cancel and failure share the text and cannot be told apart in the log.
void noteNoLogin() {
    engine::log("The channel's login was cancelled or has failed");
}

}  // namespace

// A login with one, two or three Java texts, which the arguments of `logIn` know as `first`, `second` and `third`.
#define LOGIN_1(name, ...)                                        \
    JNIEXPORT void JNICALL name(JNIEnv* env, jclass, jstring a) { \
        const std::string first = java::toString(env, a);         \
        logIn(__VA_ARGS__);                                       \
    }
// The arguments after the name are pasted in behind the two conversions, so they may use first and
// second, even inside nested calls. For Wdj, the texts 7 and AB send type 13, account 7 and the
// extra text {"token":"4142"}, as hexText writes A as 41 and B as 42. jsonObject takes views, but
// the strings from hexText live until the whole logIn expression ends, and its result is a string
// of its own.
#define LOGIN_2(name, ...)                                                                 \
    JNIEXPORT void JNICALL name(JNIEnv* env, jclass, jstring a, jstring b) {               \
        const std::string first = java::toString(env, a), second = java::toString(env, b); \
        logIn(__VA_ARGS__);                                                                \
    }
// Serves a wrapper that delivers three texts. For vivo, the texts Ann, 17 and t give account 17
// and the extra text {"access_token":"t","name":"Ann"}: the second text is the account, the third
// and first fill the object. They go in as plain JSON strings, escaped but not turned into
// hexadecimal.
#define LOGIN_3(name, ...)                                                                 \
    JNIEXPORT void JNICALL name(JNIEnv* env, jclass, jstring a, jstring b, jstring c) {    \
        const std::string first = java::toString(env, a), second = java::toString(env, b); \
        const std::string third = java::toString(env, c);                                  \
        logIn(__VA_ARGS__);                                                                \
    }
// Makes an export without Java arguments whose whole work is one call of the helper named as
// action. The Java runtime finds the export by its name, which is built from package, class and
// method, so renaming one here alone breaks the link. The jclass parameter is that of a static
// Java method.
#define EVENT(name, action)                        \
    JNIEXPORT void JNICALL name(JNIEnv*, jclass) { \
        action();                                  \
    }

extern "C" {

// clang-format off
// Export, account type, account, extra information, SDK version
LOGIN_1(Java_com_tarvo3_sdk_lianxiang_SDKLianxiang_reqDangleLogin, 12, "0", first, "1.1")
LOGIN_1(Java_com_tarvo3_sdk_dangle_SDKdangle_reqDangleLogin, 3, first, "", "1.1")
LOGIN_1(Java_com_tarvo3_sdk_mzw_SDKmzw_reqDangleLogin, 3, first, "", "1.1")
LOGIN_1(Java_com_tarvo3_sdk_v360_SDK360_req360Login, 5, first, "", "2.0")
LOGIN_1(Java_com_tarvo3_sdk_uc_UCSDK_reqUCLogin, 2, first, "", "1.0")
LOGIN_1(Java_com_velorasoft_tarvo3_sdk_harlo_FacebookSDK_reqFacebookLoginCallBackPH, 41, first, "", "")
LOGIN_2(Java_com_tarvo3_sdk_mmy_SdkMMY_reqMMYLogin, 38, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_htc_SDKhtc_reqHtcLogin, 35, first, second, "1.1")
LOGIN_2(Java_com_tarvo3_sdk_pptv_SdkPPTV_reqPPTVLogin, 26, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_kudong_SDKKuDong_reqLogin, 32, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_kupai_SDKKuPai_reqLogin, 33, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_am_SDKAmgio_reqLogin, 17, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_xmw_SdkAS_reqASLogin, 30, first, second, "")
LOGIN_2(Java_com_velorasoft_sdk_hw_SDKHw_reqDangleLogin, 3, "0",
        jsonObject({{"access_token", hexText(first)}}), "1.1")
LOGIN_2(Java_com_tarvo3_sdk_e7wan_SDKE7WAN_reqLogin, 27, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_ks_SdkKS_reqKSLogin, 25, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_youlong_SDKYouLong_reqLogin, 29, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_yyh_SDKYYH_reqLogin, 17, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_pps_SDKPPS_reqLogin, 22, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_vl_VLSDK_reqLogin, kOwnAccountType, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_xiaomi_SDKXiaomi_reqDangleLogin, 11, first, second, "1.1")
LOGIN_2(Java_com_tarvo3_sdk_youyou_SDKyouyou_reqDangleLogin, 31, first,
        jsonObject({{"uname", hexText(second)}}), "1.1")
LOGIN_2(Java_com_tarvo3_sdk_v91_ND91Sdk_req91Login, 1, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_Wdj_SDKWdj_reqWdjLogin, 13, first,
        jsonObject({{"token", hexText(second)}}), "1.1")
LOGIN_2(Java_com_tarvo3_sdk_v37_SDK37_req37Login, 18, first, second, "1.1")
LOGIN_2(Java_com_tarvo3_sdk_egame_SdkEGAME_reqSdkLogin, 36, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_anzhi_SDKAnzhi_reqDangleLogin, 18, first,
        jsonObject({{"sid", second}}), "1.1")
LOGIN_2(Java_com_tarvo3_sdk_oppo_SDKOPPO_reqOPPOLogin, 16, first, second, "1.1")
LOGIN_2(Java_com_tencent_tmgp_tarvo3_sdk_TencentSDK_MSDKLoginCallBack, 41, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_shuyou_SDKShuYou_reqShuYouLogin, 39, first, second, "4.0")
LOGIN_2(Java_com_tarvo3_sdk_gfan_SdkGfan_reqGfanLogin, 36, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_v56Game_SDK56Game_req56GameSDK, 34, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_v4399_V4399Sdk_req4399Sdk, 9, first, second, "")
LOGIN_2(Java_com_velorasoft_tarvo3_sdk_harlo_VLSDK_reqLogin, kOwnAccountType, first, second, "")
LOGIN_2(Java_com_tarvo3_sdk_bd_SDKDuoku_reqDKLodin, 8, first, second, "3.0")
LOGIN_3(Java_com_tarvo3_sdk_vivo_SDKVivo_reqDangleLogin, 12, second,
        jsonObject({{"access_token", third}, {"name", first}}), "1.1")

EVENT(Java_com_tarvo3_sdk_mmy_SdkMMY_reqLoginOut, logOut)
EVENT(Java_com_tarvo3_sdk_kudong_SDKKuDong_onLogout, logOut)
EVENT(Java_com_tarvo3_sdk_kupai_SDKKuPai_onLogout, logOut)
EVENT(Java_com_tarvo3_sdk_dangle_SDKdangle_logoutDangle, logOut)
EVENT(Java_com_velorasoft_sdk_hw_SDKHw_Logouthw, logOut)
EVENT(Java_com_tarvo3_sdk_e7wan_SDKE7WAN_onLogout, logOut)
EVENT(Java_com_tarvo3_sdk_ks_SdkKS_reqKSLogout, logOut)
EVENT(Java_com_tarvo3_sdk_youlong_SDKYouLong_onLogout, logOut)
EVENT(Java_com_tarvo3_sdk_pps_SDKPPS_onLogout, logOut)
EVENT(Java_com_tarvo3_sdk_vl_VLSDK_onLogout, logOut)
EVENT(Java_com_tarvo3_sdk_v91_ND91Sdk_onLogOut91, logOut)
EVENT(Java_com_tarvo3_sdk_v37_SDK37_logout37, logOut)
EVENT(Java_com_tarvo3_sdk_anzhi_SDKAnzhi_LogoutAnzhi, logOut)
EVENT(Java_com_tarvo3_sdk_oppo_SDKOPPO_logoutOPPO, logOut)
EVENT(Java_com_tarvo3_sdk_uc_UCSDK_onLogoutUC, logOut)
EVENT(Java_com_tarvo3_sdk_v56Game_SDK56Game_onLogOut, logOut)
EVENT(Java_com_tarvo3_sdk_v4399_V4399Sdk_onLogout, logOut)
EVENT(Java_com_tarvo3_sdk_bd_SDKDuoku_onLogOut, logOut)

// For the game, a switch of account is a logout.
EVENT(Java_com_tarvo3_sdk_yyh_SDKYYH_changeAccount, logOut)
EVENT(Java_com_tarvo3_sdk_v56Game_SDK56Game_changeUser56Game, logOut)
EVENT(Java_com_tarvo3_sdk_bd_SDKDuoku_changeUserDuoku, logOut)

EVENT(Java_com_tarvo3_sdk_pptv_SdkPPTV_reqPPTVExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_lianxiang_SDKLianxiang_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_vivo_SDKVivo_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_dangle_SDKdangle_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_xmw_SdkAS_reqASExit, confirmExit)
EVENT(Java_com_velorasoft_sdk_hw_SDKHw_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_mzw_SDKmzw_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_ks_SdkKS_reqKSExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_xiaomi_SDKXiaomi_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_youyou_SDKyouyou_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_v360_SDK360_req360Exit, confirmExit)
EVENT(Java_com_tarvo3_sdk_Wdj_SDKWdj_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_v37_SDK37_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_egame_SdkEGAME_reqSdkExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_anzhi_SDKAnzhi_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_oppo_SDKOPPO_reqDangleExit, confirmExit)
EVENT(Java_com_tarvo3_sdk_shuyou_SDkShuYou_reqShuYouExit, confirmExit)

EVENT(Java_com_tarvo3_sdk_kudong_SDKKuDong_onExit, endGame)
EVENT(Java_com_tarvo3_sdk_kupai_SDKKuPai_onExit, endGame)
EVENT(Java_com_tarvo3_sdk_am_SDKAmgi_onLogout, endGame)
EVENT(Java_com_tarvo3_sdk_e7wan_SDKE7WAN_onExit, endGame)
EVENT(Java_com_tarvo3_sdk_youlong_SDKYouLong_onExit, endGame)
EVENT(Java_com_tarvo3_sdk_yyh_SDKYYH_onLogout, endGame)
EVENT(Java_com_tarvo3_sdk_pps_SDKPPS_onExit, endGame)
EVENT(Java_com_tarvo3_sdk_vl_VLSDK_onExit, endGame)
EVENT(Java_com_tarvo3_sdk_uc_UCSDK_onExitUC, endGame)
EVENT(Java_com_tarvo3_sdk_bd_SDKDuoku_onExit, endGame)

EVENT(Java_com_tarvo3_sdk_v91_ND91Sdk_cancel91Login, noteNoLogin)
EVENT(Java_com_tarvo3_sdk_v91_ND91Sdk_failure91Login, noteNoLogin)
EVENT(Java_com_tarvo3_sdk_bd_SDKDuoku_cancelLogin, noteNoLogin)
EVENT(Java_com_tarvo3_sdk_bd_SDKDuoku_failureLogin, noteNoLogin)

EVENT(Java_com_tarvo3_sdk_yyh_SDKYYH_onOpenShop, openShop)
// clang-format on

JNIEXPORT void JNICALL Java_com_tarvo3_sdk_v91_ND91Sdk_update91Result(JNIEnv*, jclass, jint result) {
    // The number passes on unchanged: 0 reports the end of the update, 2 asks for the exit, and
    // any other, 1 for instance, does nothing. The call finds the helper in channel_callbacks
    // through the using-directive, as the export itself has the long Java name.
    update91Result(result);
}

// Answers the same on each call, whether or not a login has taken place, so Java code cannot learn
// an outcome from it.
JNIEXPORT jint JNICALL Java_com_tarvo3_sdk_v91_ND91Sdk_get91LoginResult(JNIEnv*, jclass) {
    return kNo91LoginResult;
}

// Ignores its two objects, yet has to exist: a Java call to a native method without a matching
// export throws UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_tarvo3_sdk_uc_UCSDK_accountVerification(JNIEnv*, jclass, jobject, jobject) {}

// Constant as well, and independent of any login that reqUCLogin has passed on.
JNIEXPORT jint JNICALL Java_com_tarvo3_sdk_uc_UCSDK_getLoginResult(JNIEnv*, jclass) {
    return 0;
}

JNIEXPORT void JNICALL Java_com_tarvo3_sdk_uc_UCSDK_setisUCVip(JNIEnv*, jclass, jboolean vip) {
    // A jboolean is an unsigned 8-bit number, so the comparison turns each non-zero value into
    // true. This is the road by which the answer to SdkBase::isUCVip comes back.
    ThirdSdkMgr::instance()->setIsUCVip(vip != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_velorasoft_tarvo3_sdk_harlo_GooglePlaySDK_rechargeCallBackPH(JNIEnv* env, jclass,
                                                                                             jstring first,
                                                                                             jstring second,
                                                                                             jint amount) {
    // The jstring references belong to this native call, so both texts are first turned into C++
    // strings, which live until the helper returns. The helper looks up the channel id itself,
    // since Java passes just the two texts and the amount.
    rechargeCallBackPH(java::toString(env, first), java::toString(env, second), amount);
}

}  // extern "C"
