#include <gmock/gmock.h>

#include <filesystem>

#include "desktop/host/StandIns.h"
#include "desktop/services/Voice.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/EngineTest.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/files/FileControl.h"

namespace {

/// The desktop's voice service, as the game calls it to send a recorded clip.
class VoiceTest : public rig::EngineTest {
public:
    VoiceTest() {
        desktop::voiceCallbacks().uploadData = [this](const std::vector<uint8_t>& clip) {
            sent.emplace_back(clip.begin(), clip.end());
        };
        desktop::voiceCallbacks().storageFailed = [this](int error) { failures.push_back(error); };
    }
    ~VoiceTest() override {
        desktop::voiceCallbacks().uploadData = nullptr;
        desktop::voiceCallbacks().storageFailed = nullptr;
    }

    void send(const std::string& name) {
        vl::PlatformHelper::readUploadVoiceFile(vl::FileControl::fullWritePathFromRelative(name));
        desktop::StandIns::instance().runPosted();
    }

    std::vector<std::string> sent;
    std::vector<int> failures;
    rig::TempFolder outside;
};

TEST_F(VoiceTest, OnlyAClipOfTheDataFolderIsSent) {
    data.write("voice/clip.amr", "words");
    std::filesystem::create_symlink(outside.write("private", "not the player's words"), data.path("voice/linked.amr"));
    send("voice/clip.amr");
    send("voice/linked.amr");
    EXPECT_THAT(sent, testing::ElementsAre("words"));
    EXPECT_THAT(failures, testing::IsEmpty());  // a link is no clip, not a failing storage
}

// A clip that is there but cannot be read is no missing clip: the player hears that the storage fails, whether it was
// to be sent or played. One that is not there is not told.
TEST_F(VoiceTest, AClipThatCannotBeReadTellsTheStorageFailsAndAMissingOneDoesNot) {
    send("voice/none.amr");
    EXPECT_THAT(failures, testing::IsEmpty());
    const rig::FailingFile failing(data.path("voice/clip.amr"));
    if (!failing.isMounted()) {
        GTEST_SKIP() << "no right to mount a failing file here";
    }
    send("voice/clip.amr");
    vl::PlatformHelper::startPlayVoice(vl::FileControl::fullWritePathFromRelative("voice/clip.amr"));
    desktop::StandIns::instance().runPosted();
    EXPECT_THAT(sent, testing::IsEmpty());
    EXPECT_THAT(failures, testing::ElementsAre(EIO, EIO));
}

}  // namespace
