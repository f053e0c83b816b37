#include <gmock/gmock.h>

#include <cstdlib>

#include "desktop/host/Memory.h"
#include "desktop/host/StandIns.h"
#include "tests/support/engine/Afresh.h"

namespace {

// Every test starts from what the rig's layers put back, whether the program runs whole or one test at a time.
class StartAfresh : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { rig::startAfresh(); }
};

}  // namespace

int main(int argc, char** argv) {
    desktop::keepLargeBlocksOutOfTheHeap();
    testing::InitGoogleMock(&argc, argv);
    // Tests run side by side, so the software renderer's own threads would only get in each other's way.
    setenv("LP_NUM_THREADS", "0", 0);
    java::setHost(&desktop::StandIns::instance());
    desktop::StandIns::instance().startRecording();
    // What the host's classes listed as the program started is what every test finds there.
    desktop::StandIns::instance().keepTable();
    testing::UnitTest::GetInstance()->listeners().Append(new StartAfresh);
    const int result = RUN_ALL_TESTS();
    desktop::StandIns::instance().shutDown();
    return result;
}
