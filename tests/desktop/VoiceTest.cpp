#include <gmock/gmock.h>

#include <filesystem>

#include "desktop/host/StandIns.h"
#include "desktop/services/Voice.h"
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
    }
    ~VoiceTest() override { desktop::voiceCallbacks().uploadData = nullptr; }

    void send(const std::string& name) {
        vl::PlatformHelper::readUploadVoiceFile(vl::FileControl::fullWritePathFromRelative(name));
        desktop::StandIns::instance().runPosted();
    }

    std::vector<std::string> sent;
    rig::TempFolder outside;
};

TEST_F(VoiceTest, OnlyAClipOfTheDataFolderIsSent) {
    data.write("voice/clip.amr", "words");
    std::filesystem::create_symlink(outside.write("private", "not the player's words"), data.path("voice/linked.amr"));
    send("voice/clip.amr");
    send("voice/linked.amr");
    EXPECT_THAT(sent, testing::ElementsAre("words"));
}

}  // namespace
