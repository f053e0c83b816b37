#include "desktop/host/GameLog.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/engine/TempFolder.h"

namespace {

using desktop::GameLog;
using engine::LogLevel;
using testing::HasSubstr;
using testing::Not;

// The log is a file of the data folder like any other: a link planted where it goes is not written through, and a
// game left running does not fill the disk with it.
TEST(GameLogTest, TheLogFileFollowsNoLinkAndStopsAtItsLimit) {
    const rig::TempFolder folder;
    folder.write("data/.keep", "");
    folder.write("theirs", "not the game's");
    std::filesystem::create_symlink(folder.path("theirs"), folder.path("data/velora.log"));

    std::string error;
    ASSERT_TRUE(GameLog::keepIn(folder.path("data"), "velora.log", error, 100)) << error;
    for (int line = 0; line < 10; ++line) {
        GameLog::write("line " + std::to_string(line) + " of the trace, twenty-nine", LogLevel::kDebug);
    }
    GameLog::flush();

    EXPECT_EQ(folder.read("theirs"), "not the game's");
    struct stat status{};
    ASSERT_EQ(::lstat(folder.path("data/velora.log").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const std::string kept = folder.read("data/velora.log");
    EXPECT_THAT(kept, HasSubstr("line 3 of"));
    EXPECT_THAT(kept, HasSubstr("The log is full"));
    EXPECT_THAT(kept, Not(HasSubstr("line 4 of")));
    EXPECT_LT(kept.size(), 200u);
}

}  // namespace
