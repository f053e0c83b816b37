#include <thread>

#include "Classes/app/media/VideoPlay.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "platform/java/Jni.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/thread/TaskManager.h"

namespace {

constexpr const char* kActivity = VideoPlayAndroid::kActivityClass;
constexpr const char* kWide = "剑😀";
/// More than the VM allows local references, so that a leaked one shows.
constexpr int kManyCalls = 200;

struct NamingTask : vl::Runnable {
    void run(const std::string& name) override { ranAs = name; }
    std::string ranAs;
};

/// Keeps the latest login as "type|account|extra|version".
struct LoginSpy final : velora::Sdk2GameBridge_Login {
    void onReqLogin(char type, std::string account, std::string extra, std::string version) override {
        login = std::to_string(type) + "|" + account + "|" + extra + "|" + version;
    }
    std::string login;
};

/// The wrappers in com/tarvo3/sdk answer a login at once.
std::string loginThrough(uint16_t channelId) {
    LoginSpy spy;
    velora::ThirdSdkMgr::instance()->initSdk(0, channelId);
    velora::ThirdSdkMgr::instance()->loginSdk(&spy, true);
    velora::ThirdSdkMgr::instance()->clean();
    return spy.login;
}

}  // namespace

/// Gives a line for each check that failed.
extern "C" JNIEXPORT jstring JNICALL Java_com_tarvo2_TarvoII2X_tryCalls(JNIEnv* env, jclass) {
    std::string failures;
    const auto check = [&](bool holds, const std::string& what) { failures += holds ? "" : what + " failed\n"; };

    check(vl::FileControl::getSdCardPath().find(kWide) != std::string::npos, "text from Java");
    check(java::call<int32_t>(kActivity, "countCharacters", kWide) == 2, "text to Java");
    check(java::call<java::Ints>(kActivity, "echo", java::Ints{-1, 2}) == java::Ints{-1, 2}, "an array");
    for (int i = 0; i < kManyCalls; ++i) {
        check(java::call<std::string>(kActivity, "describe", true, -7, int64_t{1} << 40, 0.5f, java::Strings{"a", ""},
                                      java::Bytes{255}) == "true -7 1099511627776 0.5 [a, ][-1]",
              "every kind of argument");
    }

    check(!java::tryCall<int32_t>(kActivity, "fail"), "an exception");
    check(!java::tryCall(kActivity, "missing"), "a missing method");
    check(!java::tryCall("com/example/Missing", "missing"), "a missing class");
    std::thread([&] {
        check(java::call<int32_t>(kActivity, "countCharacters", "abc") == 3, "a native thread");
    }).join();

    NamingTask task;
    vl::TaskManager::getInstance()->executeTask(&task, kWide, false, 0);
    check(task.ranAs == kWide, "a task on a Java thread");

    engine::Object receiver;
    int button = 0;
    VideoPlay::getInstance()->setMessageCallBack(&receiver, [&](int pressed) { button = pressed; });
    VideoPlayAndroid::showMessage("a", "bc");
    check(button == 3, "a call back from inside a call");

    check(loginThrough(1377) == "12|0|ticket|1.1", "a channel's login with one text");
    check(loginThrough(1144) == R"(13|ann|{"token":"616263"}|1.1)", "a channel's login with two texts");
    check(loginThrough(1391) == R"(12|id|{"access_token":"a\"b","name":"Ann"}|1.1)", "a channel's login with three");

    return java::newString(env, failures);
}

/// Keeps the VM from finding the game's load hook through this library and running it again.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    return JNI_VERSION_1_4;
}
