#include <GLES2/gl2.h>
#include <SDL.h>

#include <set>
#include <thread>

#include "Classes/app/media/VideoPlay.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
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
        // The log finds its method once for each thread.
        for (int i = 0; i < kManyCalls; ++i) {
            engine::log("a line from a native thread");
        }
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

/// Gives the calling thread a current GL context on a window that nobody sees, as a GL view does for its renderer.
extern "C" JNIEXPORT jstring JNICALL Java_com_tarvo2_TarvoII2X_openSurface(JNIEnv* env, jclass, jint width,
                                                                           jint height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return java::newString(env, std::string("no video: ") + SDL_GetError() + "\n");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("jvm", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        return java::newString(env, std::string("no OpenGL ES context: ") + SDL_GetError() + "\n");
    }
    return java::newString(env, "");
}

/// Gives a line for each sign missing that the game started and drew its first screen.
extern "C" JNIEXPORT jstring JNICALL Java_com_tarvo2_TarvoII2X_checkFrames(JNIEnv* env, jclass, jint width, jint height,
                                                                           jint frames) {
    std::string failures;
    const engine::Director& director = engine::Director::instance();
    if (director.getRunningScene() == nullptr) {
        failures += "no scene runs\n";
    }
    if (director.getTotalFrames() < static_cast<unsigned>(frames)) {
        failures += "only " + std::to_string(director.getTotalFrames()) + " frames were drawn\n";
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (std::set<uint32_t>(pixels.begin(), pixels.end()).size() < 2) {
        failures += "the screen is one colour\n";
    }
    return java::newString(env, failures);
}

/// Gives a line if a login saved while the key store answers nothing comes back as one to be tried as it is.
extern "C" JNIEXPORT jstring JNICALL Java_com_tarvo2_TarvoII2X_trySavedLogin(JNIEnv* env, jclass) {
    velora::AccountData saved;
    saved.setUserAccount("annette");
    saved.setPassWord("secret1");
    saved.saveToLocal(velora::LastLoginSavedData::kCredentials);
    velora::AccountData next;
    next.loadFromLocal();
    const bool asked = next.getUserAccount() == "annette" && next.getPassWord().empty() && !next.isFastLoginValid();
    return java::newString(env, asked ? "" : "a saved login without a key is tried as it is\n");
}

/// Keeps the VM from finding the game's load hook through this library and running it again.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    return JNI_VERSION_1_4;
}
