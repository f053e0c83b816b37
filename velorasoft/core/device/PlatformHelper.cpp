/*
 * Forwards requests for device services to static host methods, found by class and method name.
 * They pass through `ask`, which logs a failed call and hands the empty result back, so that each
 * method can choose its own default; only the device model comes from the engine instead. Traffic
 * from the host enters through nativeCheckSDCard, which spreads its storage report over
 * FileControl, AndroidMemInfo and the remembered free space kept here.
 */
#include "velorasoft/core/device/PlatformHelper.h"

#include <atomic>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/Device.h"
#include "platform/java/Java.h"
#include "velorasoft/core/crypto/Base64.h"
#include "velorasoft/core/device/AndroidMemInfo.h"
#include "velorasoft/core/files/FileControl.h"

namespace vl {
namespace {

// Written by getDirFreeMemory and by nativeCheckSDCard, which may run on another thread, hence
// atomic.
std::atomic<int> dirFreeMemoryKB = 0;
PlatformHelper::EventListener eventListener;

/// Calls the host; when the method is missing, logs `complaint`.
template <class Result = void, class... Args>
auto ask(std::string_view complaint, const char* className, const char* method, const Args&... args) {
    // The argument types help select the host method, so a changed parameter type here needs the
    // same change on the host's side.
    auto result = java::tryCall<Result>(className, method, args...);
    if (!result) {
        // A string_view need not end in a zero, which "%s" requires, so the text is copied first.
        engine::log("%s", std::string(complaint).c_str());
    }
    return result;
}

}  // namespace

std::string PlatformHelper::getDeviceUUID() {
    const auto mac = ask<std::string>("error to get methodInfo : VLHelper.getLocalMacAddress(long)", kHelperClass,
                                      "getLocalMacAddress");
    if (!mac) {
        return {};
    }
    const std::string model = getDeviceModel();
    // The identifier is the Base64 of this exact text, so changing the key order, the spacing or
    // the spelling would give every device a new one. As the text starts with {"mac", each
    // identifier starts with "android-eyJtYWMi".
    const std::string json = R"({"mac":")" + *mac + R"(","model":")" + model + R"("})";
    engine::log("%s", model.c_str());
    engine::log("DeviceUUID : %s", json.c_str());
    return "android-" + base64Encode(json);
}

std::string PlatformHelper::getDeviceModel() {
    return engine::getDeviceModel();
}

int64_t PlatformHelper::getFreeMemory() {
    // The method is looked up by this spelling; a correction must be made on the host's side at
    // the same time.
    return ask<int64_t>("error to get methodInfo : VLHelper.getSystemAvaialbeMemorySize()", kHelperClass,
                        "getSystemAvaialbeMemorySize")
        .value_or(0);
}

uint64_t PlatformHelper::getSelfMemory() {
    return ask<int64_t>("error to get methodInfo : VLHelper.getProcessMemoryUsed()", kHelperClass,
                        "getProcessMemoryUsed")
        .value_or(0);
}

int PlatformHelper::getDirFreeMemory() {
    const auto freeKB = ask<int32_t>("error to get methodInfo : CommonFunction.getCurrentDirFreeMemKB()", kAssetsClass,
                                     "getCurrentDirFreeMemKB");
    if (!freeKB) {
        return 0;
    }
    // Stored only after an answer, so a failed call returns 0 but leaves the last known figure for
    // getRememberedDirFreeMemory.
    dirFreeMemoryKB = *freeKB;
    engine::log("=============dirFreeMem=%d/%d", getRememberedDirFreeMemory(), *freeKB);
    return *freeKB;
}

int PlatformHelper::getRememberedDirFreeMemory() {
    return dirFreeMemoryKB;
}

void PlatformHelper::setScreenBrightness(int level) {
    ask("error to get methodInfo : VLHelper.setScreenBrightness()", kHelperClass, "setScreenBrightness", level);
}

int PlatformHelper::getCurrenBrigthness() {
    // The host method asked for is getScreenBrightness, while the log names getCurrenBrigthness; a
    // search for one will not find the other.
    return ask<int32_t>("error to get methodInfo : VLHelper.getCurrenBrigthness()", kHelperClass, "getScreenBrightness")
        .value_or(0);
}

// The flag has no effect here. The host gets the whole address, whereas the complaint is cut at
// the first '?': "page?id=5" is logged as "page". Without a '?', find gives npos and the whole
// text is kept.
void PlatformHelper::openURL(const std::string& url, bool) {
    // The query may hold the player's credentials, so it stays out of the log.
    ask("error to get methodInfo: VLHelper.openURL(" + url.substr(0, url.find('?')) + ")", kHelperClass, "openURL",
        url);
}

int PlatformHelper::getNetworkConnectedType() {
    // A failed call gives 0, which differs from kWifi, so callers that test for Wi-Fi take it as
    // not connected that way.
    return ask<int32_t>("error to get methodInfo : VLHelper.getNetworkConnectedType()", kHelperClass,
                        "getNetworkConnectedType")
        .value_or(0);
}

void PlatformHelper::openWIFI() {
    ask("error to get methodInfo : VLHelper.openWIFI()", kHelperClass, "openWIFI");
}

bool PlatformHelper::RSAEnCrypto(const std::string& text, std::string& out, const std::string& exponent,
                                 const std::string& modulus) {
    const auto encrypted = ask<std::string>("error to get methodInfo: VLHelper.RSAEnCrypto", kHelperClass,
                                            "RSAEnCrypto", text, exponent, modulus);
    if (!encrypted) {
        return false;
    }
    // `out` keeps its old content when the call fails, but is overwritten when the host answers
    // with an empty text. Callers should go by the returned flag, which is false in both cases.
    out = *encrypted;
    return !out.empty();
}

void PlatformHelper::openLocalAlbums(int first, int second, int third) {
    ask("error to get methodInfo: VLAlbumManager.openAlbums()", kAlbumClass, "openAlbums", first, second, third);
}

void PlatformHelper::openCamera(int first, int second, int third) {
    ask("error to get methodInfo: VLAlbumManager.openCamera()", kAlbumClass, "openCamera", first, second, third);
}

void PlatformHelper::saveScreenShotToAlbums() {
    ask("error to get methodInfo: VLAlbumManager.saveScreenToAlbums()", kAlbumClass, "saveScreenToAlbums");
}

void PlatformHelper::startRecording(const std::string& file) {
    ask("error to get methodInfo : PlatformHelper::startRecording ", kVoiceClass, "startRecording", file);
}

void PlatformHelper::stopRecording(int keep) {
    ask("error to get methodInfo : PlatformHelper::stopRecording ", kVoiceClass, "stopRecording", keep);
}

void PlatformHelper::startPlayVoice(const std::string& file) {
    ask("error to get methodInfo : PlatformHelper::startPlayVoice ", kVoiceClass, "startPlayVoice", file);
}

void PlatformHelper::stopPlayVoice() {
    ask("error to get methodInfo : PlatformHelper::stopPlayVoice ", kVoiceClass, "stopPlayVoice");
}

int PlatformHelper::getVoicePercent() {
    // A result of 0 may be the host's own figure or stand for a failed call; only the log tells
    // them apart.
    return ask<int32_t>("error to get methodInfo : PlatformHelper::getVoicePercent ", kVoiceClass,
                        "getRecordingVoicePercent")
        .value_or(0);
}

void PlatformHelper::readUploadVoiceFile(const std::string& file) {
    ask("error to get methodInfo : PlatformHelper::readUploadVoiceFile ", kVoiceClass, "readUploadVoiceFile", file);
}

void PlatformHelper::pushLocalNotification(int id, int time, const std::string& first, const std::string& second,
                                           const std::string& third) {
    // The host method takes two integers and then three strings, in this order. As the strings
    // share one type, swapping two of them would still compile and call the same method.
    ask("error to get methodInfo : VLNotification.pushNotification()", kNotificationClass, "pushNotification", id, time,
        first, second, third);
}

void PlatformHelper::cancelLocalNotification(int id) {
    ask("error to get methodInfo : VLNotification.cancelLocalNotification()", kNotificationClass,
        "cancelLocalNotification", id);
}

void PlatformHelper::removeAllLocalNotification() {
    ask("error to get methodInfo : VLNotification.removeAllLocalNotification()", kNotificationClass,
        "removeAllLocalNotification");
}

void PlatformHelper::clearNotificationBar() {
    ask("error to get methodInfo : VLNotification.clearNotificationBar()", kNotificationClass, "clearNotificationBar");
}

void PlatformHelper::setEventListener(EventListener listener) {
    eventListener = std::move(listener);
}

void PlatformHelper::fireEvent(std::string name, std::string value) {
    // Runs a copy, so a listener that calls setEventListener does not destroy the function while
    // it is executing. With no listener set, the event is dropped and not kept for a later one.
    if (const EventListener listener = eventListener) {
        listener(std::move(name), std::move(value));
    }
}

void nativeCheckSDCard(bool mounted, const std::string& first, const std::string& second, int pid, int freeKB) {
    engine::log("%s", first.c_str());
    FileControl::setSDCardData(mounted, first, second);
    // AndroidMemInfo puts this id into the path of the process's status file. Until it is set the
    // id is 0, which names no process, and getCurrentMem answers with its fallback unless a
    // described device gives the figure.
    AndroidMemInfo::getAndroidMemInfo()->setPID(pid);
    // Lets getRememberedDirFreeMemory answer before getDirFreeMemory has ever been called.
    dirFreeMemoryKB = freeKB;
}

}  // namespace vl
