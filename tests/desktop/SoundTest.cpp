#include <SDL.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/host/LogWriter.h"
#include "platform/engine/services/Audio.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class SoundTest : public rig::EngineTest {
protected:
    /// What the process writes to its standard error while the action runs. The log writes from a thread of its own,
    /// so it is flushed as well as the C stream.
    template <class Action>
    std::string errorOutput(Action action) {
        desktop::LogWriter::standardError().flush();
        std::fflush(stderr);
        const int kept = dup(STDERR_FILENO);
        FILE* const capture = std::fopen(data.path("stderr").c_str(), "w");
        dup2(fileno(capture), STDERR_FILENO);
        action();
        desktop::LogWriter::standardError().flush();
        std::fflush(stderr);
        dup2(kept, STDERR_FILENO);
        close(kept);
        std::fclose(capture);
        return data.read("stderr");
    }
};

TEST_F(SoundTest, AMachineWithoutASoundDeviceOnlyLosesTheSound) {
    // Whatever the machine has, this names a device that the ALSA library cannot find.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_OVERRIDE);
    setenv("AUDIODEV", "velora-no-such-device", 1);

    // Once more after the sound has ended: the device is looked for again, as at the start.
    for (int round = 0; round < 2; ++round) {
        unsigned effect = 1;
        const std::string output = errorOutput([&] { effect = engine::audio::playEffect("sound/ogg/button.mp3"); });

        EXPECT_EQ(effect, 0u);
        EXPECT_FALSE(engine::audio::isMusicPlaying());
        EXPECT_THAT(output, HasSubstr("There will be no sound")) << round;
        EXPECT_THAT(output, Not(HasSubstr("ALSA lib"))) << output;
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        engine::audio::end();
    }
}

}  // namespace
