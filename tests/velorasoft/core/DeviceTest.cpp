#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include "desktop/host/StandIns.h"
#include "desktop/services/Storage.h"
#include "desktop/services/Voice.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/services/Device.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/Logged.h"
#include "tests/velorasoft/core/StorageTest.h"
#include "velorasoft/core/device/AndroidMemInfo.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/files/FileControl.h"

namespace vl {
namespace {

using desktop::StandIns;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Device = StorageTest;
using DeviceWithScreen = rig::EngineTest;

TEST_F(Device, TheIdIsMadeOfTheAddressAndTheModel) {
    StandIns::instance().set(PlatformHelper::kHelperClass, "getLocalMacAddress", [] { return std::string("02:00"); });
    StandIns::instance().set(engine::kDeviceClass, "getDeviceModel", [] { return std::string("X"); });
    EXPECT_EQ(PlatformHelper::getDeviceUUID(), "android-eyJtYWMiOiIwMjowMCIsIm1vZGVsIjoiWCJ9");
    // With one of the two answers missing there is no id at all, not one made of the other half.
    StandIns::instance().remove(PlatformHelper::kHelperClass, "getLocalMacAddress");
    EXPECT_EQ(PlatformHelper::getDeviceUUID(), "");
    EXPECT_THAT(rig::loggedText(), HasSubstr("error to get methodInfo : VLHelper.getLocalMacAddress(long)"));
}

// Calls each service once so that it is recorded; the table at the end then compares how each was
// called. A service added to the table has to be called here as well.
TEST_F(Device, TheDesktopAnswersEveryService) {
    desktop::reportSdCard();
    EXPECT_EQ(FileControl::getSdCardPath(), disk.path("root/"));
    EXPECT_NE(AndroidMemInfo::getAndroidMemInfo()->getCurrentMem(), AndroidMemInfo::kFallbackMemory);
    EXPECT_GT(PlatformHelper::getDirFreeMemory(), 0);
    EXPECT_GT(PlatformHelper::getFreeMemory(), 0);
    EXPECT_GT(PlatformHelper::getSelfMemory(), 0u);
    EXPECT_EQ(PlatformHelper::getNetworkConnectedType(), 1);
    PlatformHelper::setScreenBrightness(40);
    EXPECT_EQ(PlatformHelper::getCurrenBrigthness(), 40);
    EXPECT_TRUE(java::call<bool>(PlatformHelper::kHelperClass, "checkClass", "com.velora.lib.VLHelper"));
    // The start of a class name is not enough; the whole name has to match.
    EXPECT_FALSE(java::call<bool>(PlatformHelper::kHelperClass, "checkClass", "com.velora.lib.VL"));
    PlatformHelper::getDeviceUUID();
    PlatformHelper::openWIFI();
    PlatformHelper::openLocalAlbums(1, 2, 3);
    PlatformHelper::openCamera(1, 2, 3);
    PlatformHelper::readUploadVoiceFile("/missing");
    PlatformHelper::pushLocalNotification(1, 2, "a", "b", "c");
    PlatformHelper::cancelLocalNotification(1);
    PlatformHelper::removeAllLocalNotification();
    PlatformHelper::clearNotificationBar();
    // Only the scheme of a refused address is expected in the log. The web address after it is
    // passed on, and its query must not be logged.
    PlatformHelper::openURL("file:///etc/passwd");
    PlatformHelper::openURL("http://shop.example/pay?sign=secret");
    EXPECT_THAT(rig::loggedText(), HasSubstr("Not a web address: file:"));
    EXPECT_THAT(rig::loggedText(), Not(HasSubstr("secret")));
    EXPECT_THAT(rig::loggedText(), Not(HasSubstr("error to get methodInfo")));

    const std::pair<const char*, const char*> signatures[] = {
        {"getLocalMacAddress", "()Ljava/lang/String;"},
        {"getDeviceModel", "()Ljava/lang/String;"},
        {"getSystemAvaialbeMemorySize", "()J"},
        {"getProcessMemoryUsed", "()J"},
        {"getCurrentDirFreeMemKB", "()I"},
        {"setScreenBrightness", "(I)V"},
        {"getScreenBrightness", "()I"},
        {"getNetworkConnectedType", "()I"},
        {"openWIFI", "()V"},
        {"openAlbums", "(III)V"},
        {"openCamera", "(III)V"},
        {"readUploadVoiceFile", "(Ljava/lang/String;)V"},
        {"pushNotification", "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"cancelLocalNotification", "(I)V"},
        {"removeAllLocalNotification", "()V"},
        {"clearNotificationBar", "()V"},
        {"openURL", "(Ljava/lang/String;)V"},
    };
    for (const auto& [method, signature] : signatures) {
        // The latest call counts, and a method that was never called fails by name before back()
        // could touch an empty list.
        const std::vector<StandIns::Call> calls = StandIns::instance().calls(method);
        ASSERT_FALSE(calls.empty()) << method;
        EXPECT_EQ(calls.back().method.signature, signature) << method;
    }
}

TEST_F(Device, APasswordDecryptsWithThePrivateKey) {
    // A 512-bit key has a modulus of 64 bytes, which is why the buffers below have 64.
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{512});
    BIGNUM* number = nullptr;
    EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &number);
    char* modulus = BN_bn2dec(number);

    std::string hex;
    // PKCS#1 padding takes at least 11 of the 64 bytes, which leaves 53 for the text, so 54 are
    // one too many.
    EXPECT_FALSE(PlatformHelper::RSAEnCrypto(std::string(54, 'x'), hex, "65537", modulus));
    // An empty modulus, a zero and one with a letter in it all have to be refused without a
    // result.
    for (const char* badModulus : {"", "0", "12x"}) {
        EXPECT_FALSE(PlatformHelper::RSAEnCrypto("pässword", hex, "65537", badModulus));
    }
    EXPECT_TRUE(PlatformHelper::RSAEnCrypto("pässword", hex, "65537", modulus));

    uint8_t cipher[64]{};
    uint8_t plain[64]{};
    // Used twice: the conversion from hex stores the cipher's length here, then decryption takes
    // it as the room in `plain` and replaces it with the text's length.
    size_t size = 0;
    OPENSSL_hexstr2buf_ex(cipher, sizeof(cipher), &size, hex.c_str(), '\0');
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_decrypt_init(context);
    EXPECT_EQ(EVP_PKEY_decrypt(context, plain, &size, cipher, sizeof(cipher)), 1);
    EXPECT_EQ(std::string(plain, plain + size), "pässword");

    EVP_PKEY_CTX_free(context);
    // The decimal text and the number were allocated by OpenSSL for the caller, so each is
    // released with OpenSSL's matching function.
    OPENSSL_free(modulus);
    BN_free(number);
    EVP_PKEY_free(key);
}

TEST_F(Device, MemoryFiguresPassFourGigabytes) {
    // The total is 16 GB, which 32 bits can't hold in bytes. "Inactive(anon)" comes before
    // "Inactive" and must not be mistaken for it.
    disk.write("meminfo", "MemTotal:  16777216 kB\nMemFree: 2 kB\nInactive(anon): 9 kB\nInactive: 3 kB\n");
    disk.write("7/status", "Name:\tgame\nVmSize:\t 9000 kB\nVmRSS:\t5242880 kB\n");
    AndroidMemInfo info;
    info.setProcDirectory(disk.path());
    // No process id is set yet, so a fixed 100 MB is answered instead of a figure from a file.
    EXPECT_EQ(info.getCurrentMem(), 104857600);
    info.setPID(7);
    info.GetMenuinfo();
    info.getProcessMem();
    EXPECT_EQ(info.totalPhys(), int64_t{16} << 30);
    EXPECT_EQ(info.availPhys(), 2048);
    EXPECT_EQ(info.inactivePhys(), 3072);
    // This figure is VmSize and stays in kilobytes, while getCurrentMem gives VmRSS in bytes:
    // 5,242,880 kB is 5 GB.
    EXPECT_EQ(info.processMemoryKB(), 9000);
    EXPECT_EQ(info.getCurrentMem(), int64_t{5} << 30);
}

TEST_F(Device, ADescribedDeviceStandsInForTheSystemsFigures) {
    disk.write("meminfo", "MemTotal: 25165824 kB\nMemFree: 20971520 kB\nInactive: 3 kB\n");
    disk.write("7/status", "VmSize:\t 900000 kB\nVmRSS:\t204800 kB\n");
    AndroidMemInfo info;
    info.setProcDirectory(disk.path());
    info.setPID(7);
    // A thisProcess of 0 means that the real use is subtracted: 700 MB less the 204,800 kB = 200
    // MB of VmRSS leaves 500 MB. The system's own 24 GB total is ignored.
    info.setDevice(
        DeviceMemory{.total = int64_t{1} << 30, .freeBesideThisProcess = int64_t{700} << 20, .thisProcess = 0});
    info.GetMenuinfo();
    EXPECT_EQ(info.totalPhys(), int64_t{1} << 30);
    EXPECT_EQ(info.availPhys(), int64_t{500} << 20);
    EXPECT_EQ(info.inactivePhys(), 0);
    // Refreshing a single figure has to keep to the described device just as refreshing them all
    // does.
    info.GetTotalPhys();
    info.GetAvailPhys();
    EXPECT_EQ(info.totalPhys(), int64_t{1} << 30);
    EXPECT_EQ(info.availPhys(), int64_t{500} << 20);
    // The process's own figures stay its real ones; what it holds beyond the free memory leaves none.
    info.getProcessMem();
    EXPECT_EQ(info.processMemoryKB(), 900000);
    // 819,200 kB are 800 MB, more than the 700 MB free, so the result stops at 0 and doesn't turn
    // negative.
    disk.write("7/status", "VmRSS:\t819200 kB\n");
    info.GetAvailPhys();
    EXPECT_EQ(info.availPhys(), 0);
    // A run that must not depend on what it holds names that too.
    info.setDevice(DeviceMemory{
        .total = int64_t{1} << 30, .freeBesideThisProcess = int64_t{700} << 20, .thisProcess = int64_t{300} << 20});
    info.GetMenuinfo();
    // The named 300 MB replace the 800 MB in the status file, both as the process's own use and in
    // the subtraction 700 - 300 = 400.
    EXPECT_EQ(info.getCurrentMem(), int64_t{300} << 20);
    EXPECT_EQ(info.availPhys(), int64_t{400} << 20);
}

TEST_F(Device, TheDesktopIsAPhoneOfOneGigabyte) {
    desktop::reportSdCard();
    AndroidMemInfo& memory = *AndroidMemInfo::getAndroidMemInfo();
    memory.GetMenuinfo();
    EXPECT_EQ(memory.totalPhys(), int64_t{1} << 30);
    const int64_t resident = memory.getCurrentMem();
    // The test's own memory can change between two readings, so the figures only have to agree
    // within 16 MB.
    EXPECT_NEAR(static_cast<double>(memory.availPhys()), static_cast<double>((int64_t{700} << 20) - resident),
                16 << 20);
    EXPECT_NEAR(static_cast<double>(PlatformHelper::getFreeMemory()), static_cast<double>(memory.availPhys()),
                16 << 20);
    // What a run names for itself, the host's services report too.
    memory.setDevice(DeviceMemory{
        .total = int64_t{1} << 30, .freeBesideThisProcess = int64_t{700} << 20, .thisProcess = int64_t{300} << 20});
    EXPECT_EQ(PlatformHelper::getSelfMemory(), uint64_t{300} << 20);
    EXPECT_EQ(PlatformHelper::getFreeMemory(), int64_t{400} << 20);
}

TEST_F(Device, TheSystemFiguresAreFoundInAnyOrderAndAMissingOneIsZero) {
    disk.write("meminfo", "MemTotal: 8 kB\nMemFree: 2 kB\nInactive: 3 kB\n");
    AndroidMemInfo info;
    info.setProcDirectory(disk.path());
    info.GetMenuinfo();
    // MemFree is gone, so its figure has to fall to 0 and not keep the 2,048 bytes read before.
    // "MemTotalX" is another name, and of the two MemTotal lines the first counts: 4 kB = 4,096
    // bytes.
    disk.write("meminfo", "Inactive: 5 kB\nMemTotalX: 9 kB\nMemTotal: 4 kB\nMemTotal: 6 kB\n");
    info.GetMenuinfo();
    EXPECT_EQ(info.totalPhys(), 4096);
    EXPECT_EQ(info.availPhys(), 0);
    EXPECT_EQ(info.inactivePhys(), 5120);
}

TEST_F(Device, AMemoryFigureIsTheFirstLineOfItsName) {
    // The unit may be written "KB" and the last line may lack its newline; long lines and wide
    // gaps do no harm. A doubled colon or a unit other than kilobytes gives 0.
    const struct {
        std::string status;
        int64_t kilobytes;
    } cases[] = {
        {"Name:\tgame\nVmSize:\t 12 KB", 12},
        {std::string(5000, 'x') + "\nVmSize: 34 kB\n", 34},
        {"VmSizeX: 9 kB\nVmSize: 7 kB\nVmSize: 8 kB\n", 7},
        {"VmSize:" + std::string(70, ' ') + "8 kB\n", 8},
        {"VmSize::5\n", 0},
        {"VmSize: 9 MB\n", 0},
    };
    for (const auto& [status, kilobytes] : cases) {
        disk.write("7/status", status);
        AndroidMemInfo info;
        info.setProcDirectory(disk.path());
        info.setPID(7);
        info.getProcessMem();
        EXPECT_EQ(info.processMemoryKB(), kilobytes) << status.substr(0, 40);
    }
}

TEST_F(Device, ProcessorUseNeedsTwoSamplesSecondsApart) {
    systemCPUdata sample;
    EXPECT_EQ(AndroidCpuUsage::getProcCPUStat(&sample, 0), 0);
    EXPECT_EQ(AndroidCpuUsage::getProcCPUStat(&sample, getpid()), 24);
    // The name keeps the brackets it has in /proc, and it is the test program's own, so renaming
    // that program breaks this line.
    EXPECT_EQ(sample.command, "(test_core)");
    EXPECT_GT(sample.residentPages, 0);

    AndroidCpuUsage usage;
    engine::Clock::set(5000);
    // The first call only takes a sample and gives 0. A second at the same moment has no time to
    // divide by and gives -1; after the clock moves on there is a real figure.
    EXPECT_EQ(usage.GetUsedCpu(), 0);
    EXPECT_EQ(usage.GetUsedCpu(), -1);
    engine::Clock::advance(2);
    EXPECT_GE(usage.GetUsedCpu(), 0);
}

TEST_F(DeviceWithScreen, AVoiceClipIsHandedOverAndPlaysForItsLength) {
    std::vector<std::string> heard;
    desktop::voiceCallbacks() = {
        [&](const std::string&, const std::string& seconds) { heard.push_back("recorded " + seconds); },
        [&](const std::vector<uint8_t>& clip) { heard.push_back("upload " + std::to_string(clip.size())); },
        [&](const std::string&) { heard.push_back("played"); },
        [&](int error) { heard.push_back("failed " + std::to_string(error)); }};
    const std::string clip = data.path("voice/clip");
    // The first recording is thrown away and the second kept. The check at the top of the second
    // round shows that the first left no file, and only one "recorded" is heard.
    for (const int keep : {0, 1}) {
        EXPECT_FALSE(data.has("voice/clip"));
        PlatformHelper::startRecording(clip);
        pass(2);
        EXPECT_GT(PlatformHelper::getVoicePercent(), 0);
        PlatformHelper::stopRecording(keep);
    }
    // Stopped at once, so "played" must not be heard even after three seconds, longer than the
    // clip lasts.
    PlatformHelper::startPlayVoice(clip);
    PlatformHelper::stopPlayVoice();
    pass(3);
    PlatformHelper::startPlayVoice(clip);
    pass(1);
    EXPECT_THAT(heard, ElementsAre("recorded 2", "upload 2000"));
    // One second was too early for a clip of two; at 2.5 seconds it has ended.
    pass(1.5f);
    EXPECT_THAT(heard, ElementsAre("recorded 2", "upload 2000", "played"));
}

TEST_F(DeviceWithScreen, ASavedScreenIsForTheUserAlone) {
    using std::filesystem::perms;
    PlatformHelper::saveScreenShotToAlbums();
    frames();
    EXPECT_TRUE(data.read("album/screen-001.png").starts_with("\x89PNG"));
    // Read and write for the owner and nothing for anyone else; the comparison is exact, so any
    // further permission fails.
    EXPECT_EQ(std::filesystem::status(data.path("album/screen-001.png")).permissions(),
              perms::owner_read | perms::owner_write);
}

// A link where the album belongs is replaced by a folder, and nothing is written where it led.
TEST_F(DeviceWithScreen, ASavedScreenStaysInTheDataFolder) {
    const rig::TempFolder outside;
    const std::string victim = outside.write("victim", "outside bytes");
    // The album's place is taken by a link to the outside folder, which holds just the victim
    // file.
    rig::putObstacle(rig::Obstacle::LinkToFolder, data.path("album"), victim);
    PlatformHelper::saveScreenShotToAlbums();
    frames();
    // symlink_status doesn't follow links, so a link left in place would show as one and not as
    // the folder it leads to.
    EXPECT_EQ(std::filesystem::symlink_status(data.path("album")).type(), std::filesystem::file_type::directory);
    EXPECT_TRUE(data.read("album/screen-001.png").starts_with("\x89PNG"));
    // One entry means that the outside folder still holds the victim and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path()), std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(data.has("album/screen-001.png.new"));
}

}  // namespace
}  // namespace vl
